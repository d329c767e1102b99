#include "app/kestrilon_app.h"

#include "app/demo_history.h"
#include "app/screenshots.h"
#include "app/working_folder.h"
#include "chart/kes_chart.h"
#include "chart/live_history.h"
#include "core/dictionary.h"
#include "core/language.h"
#include "core/settings_files.h"
#include "core/textfile.h"
#include "link/board_session.h"
#include "link/serial_diagnosis.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/app_forms.h"
#include "shell/kes_main.h"
#include "shell/translations.h"
#include "shell/ui_host.h"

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

// The chart window's texts in the language of the dictionary in the working folder, as the main
// window picks it. A recording needs no dictionary: without one the texts stay English.
void followDictionaryLanguage()
{
    try {
        const QChar language = settings::languageChar(settings::readCfgLine());
        if (const auto section =
                dictionary::findSection(textfile::readLines(dictionary::DizFileName), language))
            useLanguage(languageCode(section->value(1)));
    } catch (const FileError &) {
    }
}

} // namespace

// The chart window of --open-recording and what it stands on: a live feed of its own that nothing
// feeds, since no board is read.
struct RecordingViewer {
    live::LiveFeed feed;
    chart::LiveHistory history{feed};
    live::Recorder recorder{feed};
    TChartForm chart{history, recorder, [](QDialog *dialog) { return uiHost().execModal(dialog); }};
};

KestrilonApp::KestrilonApp(StartOptions options) : m_options(std::move(options)) {}

KestrilonApp::~KestrilonApp() = default;

int KestrilonApp::exec()
{
    const StartOptions &o = m_options;
    if (o.userFolder) {
        const QString folder = workfolder::userFolder();
        const workfolder::SeedResult seeded = workfolder::seed(
            folder, workfolder::dataFolders(QCoreApplication::applicationDirPath()));
        // A folder without its files would only open on a file error; the fitter is told
        // which files, and everywhere they were looked for, instead.
        if (!seeded.ok) {
            for (const QString &line : seeded.error.split('\n', Qt::SkipEmptyParts))
                std::fprintf(stderr, "kestrilon: %s\n", qPrintable(line));
            uiHost().showFileError(nullptr, seeded.error);
            return 1;
        }
        if (!QDir::setCurrent(folder)) {
            std::fprintf(stderr, "kestrilon: cannot work in %s\n", qPrintable(folder));
            return 1;
        }
    }

    if (o.openRecording)
        return viewRecording();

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
    // Without its dictionary the window would show the figures of its design as if read. The
    // window has said why (the file, or the language without a section); the start ends here.
    if (!main.Texts.isLoaded()) {
        std::fprintf(stderr,
                     "kestrilon: no dictionary was loaded from VUPE.DIZ and VUPE.CFG in %s; "
                     "the window was not opened\n",
                     qPrintable(QDir::toNativeSeparators(QDir::currentPath())));
        return 1;
    }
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
        takeScreenshots(&main, *o.screenshotDir, o.screenshotDelayMs, o.demo ? &m_board : nullptr);
    }
    return QApplication::exec();
}

int KestrilonApp::viewRecording()
{
    const QString path = *m_options.openRecording;
    followDictionaryLanguage();
    live::RecordingRead read;
    if (path.isEmpty())
        read.error = QCoreApplication::translate("KestrilonApp", "no file named");
    else
        read = live::readRecording(path);
    if (!read.ok) {
        std::fprintf(stderr, "kestrilon: --open-recording: %s\n", qPrintable(read.error));
        // Opened from the file manager there is no terminal to read that on; the pictures'
        // run has nobody to close a box.
        if (!m_options.screenshotDir)
            uiHost().showFileError(nullptr, QCoreApplication::translate(
                                                "KestrilonApp", "%1 cannot be shown: %2")
                                                .arg(QFileInfo(path).fileName(), read.error));
        return 2;
    }
    m_viewer = std::make_unique<RecordingViewer>();
    TChartForm &chart = m_viewer->chart;
    chart.showRecording(path, std::move(read));
    chart.show();
    if (m_options.screenshotDir)
        takeChartScreenshot(&chart, *m_options.screenshotDir, m_options.screenshotDelayMs);
    return QApplication::exec();
}

int listPorts(const StartOptions &options)
{
    std::fputs(serialdiag::comPortListing(options.ports.resolver()).toLocal8Bit().constData(),
               stdout);
    return 0;
}
