#pragma once
// The window program put together from its start options: the working folder, the simulated
// board of --demo, the trace and the recording asked for, the forms, and the pictures of
// --screenshot; or, with --open-recording, the chart window alone on a recording.
#include "app/demo_board.h"
#include "app/start_options.h"
#include "link/transaction_trace.h"

#include <QTemporaryDir>

#include <memory>

class AppForms;
struct RecordingViewer;

class KestrilonApp {
public:
    // Made once QApplication is there, and gone before it.
    explicit KestrilonApp(StartOptions options);
    ~KestrilonApp();
    KestrilonApp(const KestrilonApp &) = delete;
    KestrilonApp &operator=(const KestrilonApp &) = delete;

    // Starts and runs the window until it closes (or the pictures are taken): the exit status.
    // A start that cannot go on says why on standard error and shows no window.
    int exec();

private:
    // --open-recording: the chart window alone on the recording, until it closes.
    int viewRecording();

    StartOptions m_options;
    DemoBoard m_board;
    // Watched by the window's board session, so it outlives the forms.
    TransactionTrace m_trace;
    // --demo's own history and settings, gone with the program.
    std::unique_ptr<QTemporaryDir> m_demoHistory;
    std::unique_ptr<AppForms> m_forms;
    std::unique_ptr<RecordingViewer> m_viewer;
};

// --list-ports: the devices the COM entries open and the serial devices present, on standard
// output; no window system is needed.
int listPorts(const StartOptions &options);
