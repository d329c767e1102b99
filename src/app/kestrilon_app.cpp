#include "app/kestrilon_app.h"

#include "app/demo_history.h"
#include "app/screenshots.h"
#include "app/working_folder.h"
#include "link/board_session.h"
#include "link/serial_diagnosis.h"
#include "record/recording.h"
#include "shell/app_forms.h"
#include "shell/kes_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

// Every port number reaches the simulated board.
constexpr int DemoPorts = 9;

// --record FILE: the file must not exist yet and its folder must take a new file. The probe
// file made for the test is removed again, so nothing is left when the start goes on or stops.
bool recordingCanBeCreated(const QString &path, QString *error)
{
    if (path.isEmpty()) {
        *error = QStringLiteral("no file named");
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        *error = QStringLiteral("%1 already exists; it was left as it is").arg(path);
        return false;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = QStringLiteral("%1 cannot be created: %2").arg(path, probe.errorString());
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

} // namespace

KestrilonApp::KestrilonApp(StartOptions options) : m_options(std::move(options)) {}

KestrilonApp::~KestrilonApp() = default;

int KestrilonApp::exec()
{
    const StartOptions &o = m_options;
    if (o.userFolder) {
        const QString folder = workfolder::userFolder();
        const workfolder::SeedResult seeded = workfolder::seed(
            folder, workfolder::installedDataFolder(QCoreApplication::applicationDirPath()));
        for (const QString &line : seeded.error.split('\n', Qt::SkipEmptyParts))
            std::fprintf(stderr, "kestrilon: %s\n", qPrintable(line));
        if (!QDir::setCurrent(folder)) {
            std::fprintf(stderr, "kestrilon: cannot work in %s\n", qPrintable(folder));
            return 1;
        }
    }

    PortMap ports = o.ports;
    if (o.demo) {
        QString error;
        if (!m_board.start(&error, o.demoStatus)) {
            std::fprintf(stderr, "kestrilon: the simulated board did not start: %s\n",
                         qPrintable(error));
            return 1;
        }
        for (int n = 1; n <= DemoPorts; ++n)
            ports.set(n, m_board.devicePath());
    }
    AppOptions window = o.window;
    window.portResolver = ports.resolver();

    // Opened before the window, so a trace that cannot be written stops the start with a reason.
    if (o.traceFile) {
        QString error;
        if (!m_trace.open(*o.traceFile, &error)) {
            std::fprintf(stderr, "kestrilon: cannot write the trace file %s: %s\n",
                         qPrintable(*o.traceFile), qPrintable(error));
            return 2;
        }
    }

    // Refused before the window appears: a file that exists is never overwritten, and one that
    // cannot be created is found out now rather than at the first tick.
    if (o.recordFile) {
        QString error;
        if (!recordingCanBeCreated(*o.recordFile, &error)) {
            std::fprintf(stderr, "kestrilon: --record: %s\n", qPrintable(error));
            return 2;
        }
    }

    // The simulated board's jobs stay out of the workshop's history (and off its server). A
    // history that cannot be made is no reason to stop: the window says so.
    if (o.demo && window.historyDb.isEmpty()) {
        m_demoHistory = std::make_unique<QTemporaryDir>();
        QString error = m_demoHistory->errorString();
        if (m_demoHistory->isValid()) {
            window.historyDb = m_demoHistory->filePath(QStringLiteral("history.sqlite"));
            window.settingsFile = m_demoHistory->filePath(QStringLiteral("kestrilon.conf"));
        } else {
            // SQLite's own memory: still never the workshop's file.
            window.historyDb = QStringLiteral(":memory:");
        }
        if (!m_demoHistory->isValid()
            || !seedDemoHistory(window.historyDb, window.settingsFile, m_board.cells(), &error))
            std::fprintf(stderr, "kestrilon: the demo's jobs could not be made: %s\n",
                         qPrintable(error));
    }

    m_forms = std::make_unique<AppForms>(window);
    TMain &main = m_forms->main();
    if (o.traceFile)
        m_trace.watch(*main.Board);
    // Before the event loop runs, so the first tick is already a row.
    if (o.recordFile && !main.recorder().start(*o.recordFile, false)) {
        std::fprintf(stderr, "kestrilon: --record: %s\n", qPrintable(main.recorder().error()));
        return 2;
    }
    main.show();
    // The demo's engine is driven by hand, from a window that stays while a calibration hides
    // the main window.
    if (!o.screenshotDir)
        m_board.showEngineControls();
    if (o.screenshotDir) {
        main.openChart();
        takeScreenshots(&main, *o.screenshotDir, o.screenshotDelayMs);
    }
    return QApplication::exec();
}

int listPorts(const StartOptions &options)
{
    std::fputs(serialdiag::comPortListing(options.ports.resolver()).toLocal8Bit().constData(),
               stdout);
    return 0;
}
