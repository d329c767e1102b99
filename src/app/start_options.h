#pragma once
// kestrilon's command line: what the start asks for, or why it cannot start as written.
#include "app/screenshots.h"
#include "link/port_resolver.h"
#include "shell/kes_main.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

class QCoreApplication;

struct StartOptions {
    // What is wanted instead of the window, if anything.
    enum class Answer { Run, Help, HelpAll, Version, ListPorts };
    Answer answer = Answer::Run;

    PortMap ports;                      // --com N=PATH
    bool demo = false;                  // --demo
    int demoStatus = -1;                // --demo-status; -1 for the simulated board's own
    bool userFolder = false;            // --user-folder
    // The service key (--service-key, else KESTRILON_SERVICE_KEY) and the report's PDF
    // (--print-to-pdf, else KESTRILON_PRINT_PDF); the window's ports are set at the start.
    AppOptions window;
    std::optional<QString> screenshotDir;
    int screenshotDelayMs = DefaultScreenshotDelayMs;
    std::optional<QString> traceFile;
    std::optional<QString> recordFile;
    // --open-recording: the chart window alone on this recording, without a board.
    std::optional<QString> openRecording;
};

// A mistake on the command line: the line to print on standard error, and the exit status.
struct UsageError {
    QString message;
    int status = 2;
};

// True when the command line asks for --list-ports, which is answered without the window
// system whatever else it holds.
bool wantsPortList(const QStringList &arguments);

// arguments with the program's name first and Qt's own options (-platform ...) taken out, as
// QApplication leaves them. With --user-folder the paths given are made absolute here, so they
// keep naming the folder the program was started in.
std::variant<StartOptions, UsageError> parseOptions(const QStringList &arguments,
                                                    const QProcessEnvironment &environment);

// --help, --help-all and --version of app's command line as Qt's parser words them: printed,
// and the program ends there.
int answerHelp(const QCoreApplication &app);
