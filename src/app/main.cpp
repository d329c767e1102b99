// Kestrilon: the PC service tool for the gas-conversion engine control board.
#include "app/demo_board.h"
#include "link/mscomm.h"
#include "shell/app_identity.h"
#include "shell/forms.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// --com n=PATH: port number n opens PATH.
bool applyPortMapping(const QString &spec)
{
    const qsizetype eq = spec.indexOf('=');
    if (eq <= 0)
        return false;
    bool ok = false;
    const int n = spec.left(eq).toInt(&ok);
    const QString path = spec.mid(eq + 1);
    if (!ok || n < 1 || n > 255 || path.isEmpty())
        return false;
    TMSComm::setPortPath(n, path);
    return true;
}

// Time on each page before its picture is taken, so that a few monitor ticks have run.
constexpr int ScreenshotSettleMs = 1000;
constexpr int DefaultScreenshotDelayMs = 4000;

// After the delay: service mode on, then each page in turn is shown and saved as
// DIR/page-<n>-<name>.png; the program ends when the last one is written.
void takeScreenshots(TMain *main, const QString &dir, int delayMs)
{
    QTimer::singleShot(delayMs, main, [main, dir] {
        static const char *names[Page::Count] = {"monitor",  "switch",      "engine",
                                                 "reserved", "calibration", "various"};
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "kestrilon: cannot create %s\n", qPrintable(dir));
            QCoreApplication::exit(1);
            return;
        }
        main->State.ServiceMode = true;
        for (int page = 0; page < Page::Count; ++page) {
            main->NoteBook->setCurrentIndex(page);
            QEventLoop settle;
            QTimer::singleShot(ScreenshotSettleMs, &settle, &QEventLoop::quit);
            settle.exec();
            const QString file =
                QDir(dir).filePath(QStringLiteral("page-%1-%2.png").arg(page).arg(names[page]));
            if (!main->grab().save(file)) {
                std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
                QCoreApplication::exit(1);
                return;
            }
        }
        QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Service tool for the gas-conversion engine control board.\n"
        "Reads VUPE.CFG, VUPE.DEF and VUPE.DIZ from the working directory.");
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption demo("demo", "Run against the simulated board built into the program.");
    QCommandLineOption com("com", "Open PATH for serial port number N (repeatable).", "N=PATH");
    QCommandLineOption serviceKey("service-key",
                                  "Key that opens the service mode (default Shift+F11; also "
                                  "KESTRILON_SERVICE_KEY).",
                                  "SEQUENCE");
    QCommandLineOption screenshot("screenshot",
                                  "After the delay, save a picture of each page into DIR as "
                                  "page-<n>-<name>.png and quit.",
                                  "DIR");
    QCommandLineOption screenshotDelay(
        "screenshot-delay", "Milliseconds before the first picture (default 4000).", "MS",
        QString::number(DefaultScreenshotDelayMs));
    parser.addOption(demo);
    parser.addOption(screenshot);
    parser.addOption(screenshotDelay);
    parser.addOption(com);
    parser.addOption(serviceKey);
    parser.process(app);

    AppOptions options;
    QString keyText = qEnvironmentVariable("KESTRILON_SERVICE_KEY");
    if (parser.isSet(serviceKey))
        keyText = parser.value(serviceKey);
    if (!keyText.isEmpty()) {
        const QKeySequence key(keyText, QKeySequence::PortableText);
        if (key.isEmpty()) {
            std::fprintf(stderr, "kestrilon: not a key sequence: %s\n", qPrintable(keyText));
            return 2;
        }
        options.serviceModeKey = key;
    }

    for (const QString &spec : parser.values(com)) {
        if (!applyPortMapping(spec)) {
            std::fprintf(stderr, "kestrilon: --com wants N=PATH, got: %s\n", qPrintable(spec));
            return 2;
        }
    }

    DemoBoard board;
    if (parser.isSet(demo)) {
        QString error;
        if (!board.start(&error)) {
            std::fprintf(stderr, "kestrilon: the simulated board did not start: %s\n",
                         qPrintable(error));
            return 1;
        }
        // Every port number reaches the simulated board.
        for (int n = 1; n <= 9; ++n)
            TMSComm::setPortPath(n, board.devicePath());
    }

    int delayMs = DefaultScreenshotDelayMs;
    if (parser.isSet(screenshotDelay)) {
        bool ok = false;
        delayMs = parser.value(screenshotDelay).toInt(&ok);
        if (!ok || delayMs < 0) {
            std::fprintf(stderr, "kestrilon: --screenshot-delay wants milliseconds, got: %s\n",
                         qPrintable(parser.value(screenshotDelay)));
            return 2;
        }
    }

    createForms(options);
    Main->show();
    // The demo's engine is driven by hand, from a window that stays while a calibration hides
    // the main window.
    if (!parser.isSet(screenshot))
        board.showEngineControls();
    if (parser.isSet(screenshot))
        takeScreenshots(Main, parser.value(screenshot), delayMs);
    const int status = app.exec();
    destroyForms();
    return status;
}
