// Kestrilon: the PC service tool for the gas-conversion engine control board.
#include "core/local_time.h"
#include "app/demo_board.h"
#include "app/working_folder.h"
#include "chart/kes_chart.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "link/serial_diagnosis.h"
#include "link/transaction_trace.h"
#include "record/recording.h"
#include "shell/app_identity.h"
#include "shell/app_forms.h"
#include "shell/kes_errr.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"

#include <QApplication>
#include <QDialog>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// --com n=PATH: port number n opens PATH.
bool applyPortMapping(const QString &spec, PortMap &ports)
{
    const qsizetype eq = spec.indexOf('=');
    if (eq <= 0)
        return false;
    bool ok = false;
    const int n = spec.left(eq).toInt(&ok);
    const QString path = spec.mid(eq + 1);
    if (!ok || n < 1 || n > 255 || path.isEmpty())
        return false;
    ports.set(n, path);
    return true;
}

const char ListPortsOption[] = "list-ports";
const char ListPortsHelp[] = "Print the device of COM1..COM4 and the serial devices present, and quit.";

bool wantsPortList(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--list-ports") == 0 || std::strcmp(argv[i], "-list-ports") == 0)
            return true;
    return false;
}

// --list-ports: without the window system, so that it also runs where no display is.
int listPorts(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption com("com", "", "N=PATH");
    parser.addOption(com);
    parser.addOption(QCommandLineOption(ListPortsOption, ListPortsHelp));
    // The rest of the command line belongs to the window; only --com matters here.
    (void)parser.parse(app.arguments());
    PortMap ports;
    for (const QString &spec : parser.values(com)) {
        if (!applyPortMapping(spec, ports)) {
            std::fprintf(stderr, "kestrilon: --com wants N=PATH, got: %s\n", qPrintable(spec));
            return 2;
        }
    }
    std::fputs(serialdiag::comPortListing(ports.resolver()).toLocal8Bit().constData(), stdout);
    return 0;
}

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

// Time on each page before its picture is taken, so that a few monitor ticks have run.
constexpr int ScreenshotSettleMs = 1000;
constexpr int DefaultScreenshotDelayMs = 4000;

// The dialog that open() shows modally, saved as file once it has settled, then cancelled.
bool grabDialog(const std::function<void()> &open, const QString &file)
{
    bool saved = false;
    QTimer::singleShot(ScreenshotSettleMs, qApp, [&saved, file] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        saved = dialog->grab().save(file);
        dialog->reject();
    });
    open();
    return saved;
}

// On line, the dialogs of the "Various" page as its Save and Print buttons open them, as
// DIR/file-dialog.png and DIR/print-dialog.png; cancelled, so nothing is read or written.
bool takeDialogScreenshots(TMain *main, const QString &dir)
{
    if (!main->Board->LinkOnLine) {
        std::fprintf(stderr, "kestrilon: off line, so no pictures of the dialogs\n");
        return true;
    }
    const std::pair<const char *, std::function<void()>> dialogs[] = {
        {"file-dialog.png", [main] { main->SaveBtnClick(); }},
        {"print-dialog.png", [main] { main->PrintBtnClick(); }},
    };
    for (const auto &[name, open] : dialogs) {
        const QString file = QDir(dir).filePath(QString::fromLatin1(name));
        if (!grabDialog(open, file)) {
            std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

QWidget *visibleWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// On line with a board whose status offers them, the calibration menu and the procedure
// dialogs: the tester is pressed, the menu saved as DIR/calibration-menu.png, the procedure's
// button pressed, its dialog saved once it has run a few passes, and the procedure cancelled
// (which writes back the cells as the run read them).
bool takeCalibrationScreenshots(TMain *main, const QString &dir)
{
    // A procedure cancelled part way may tell so (a failed acquisition, say) in the error form or
    // a message box; nobody is there to close it, so it is closed here and noted on stderr.
    QTimer closer;
    closer.setInterval(250);
    QObject::connect(&closer, &QTimer::timeout, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            std::fprintf(stderr, "kestrilon: closed a message box: %s\n", qPrintable(box->text()));
            box->done(QMessageBox::Ok);
        } else if (auto *error = qobject_cast<TErrorForm *>(dialog)) {
            std::fprintf(stderr, "kestrilon: closed the error form: %s\n",
                         qPrintable(error->ErrorMemo->toPlainText().simplified()));
            error->accept();
        }
    });
    closer.start();
    struct Shot {
        const char *button;
        const char *dialog;
        const char *file;
    };
    const Shot shots[] = {
        {"TaraGiriBtn", "GiriForm", "calibration-rpm.png"},
        {"TaraLambdaBtn", "LambdaForm", "calibration-lambda.png"},
        {"TaraGasBtn", "CalibrationForm", "calibration-gas.png"},
    };
    bool ok = true;
    bool menuSaved = false;
    for (const Shot &shot : shots) {
        if (!main->Board->LinkOnLine)
            break;
        QTimer::singleShot(ScreenshotSettleMs, qApp, [&, shot] {
            auto *menu = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!menu)
                return;
            if (!menuSaved)
                menuSaved = menu->grab().save(QDir(dir).filePath("calibration-menu.png"));
            auto *button = menu->findChild<QPushButton *>(QString::fromLatin1(shot.button));
            if (!button || !button->isEnabled()) {
                menu->reject();
                return;
            }
            button->click();
            QTimer::singleShot(3 * ScreenshotSettleMs, qApp, [&, shot] {
                QWidget *dialog = visibleWindow(shot.dialog);
                if (!dialog)
                    return;
                ok = dialog->grab().save(QDir(dir).filePath(QString::fromLatin1(shot.file))) && ok;
                if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("AnnullaBtn")))
                    cancel->click();
            });
        });
        main->DES_PulsanteClick();
    }
    return ok;
}

// The chart window, opened at the start so that its strips fill during the delay, with its cursor
// over the latest third, saved as DIR/chart.png and closed.
bool takeChartScreenshot(TMain *main, const QString &dir)
{
    TChartForm *chart = main->chartWindow();
    if (!chart)
        return true;
    main->NoteBook->setCurrentIndex(Page::Monitor);
    const chart::ChartBuffer &b = chart->liveBuffer();
    if (!b.empty())
        chart->setCursorTime(b.back().ms - (b.back().ms - b.front().ms) / 3);
    const QString file = QDir(dir).filePath(QStringLiteral("chart.png"));
    const bool saved = chart->grab().save(file);
    if (!saved)
        std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
    chart->close();
    return saved;
}

// After the delay: the chart window, service mode on, then each page in turn is shown and saved as
// DIR/page-<n>-<name>.png, then the dialogs; the program ends when the last one is written.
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
        if (!takeChartScreenshot(main, dir)) {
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
        const bool dialogs = takeDialogScreenshots(main, dir);
        const bool calibration = takeCalibrationScreenshots(main, dir);
        QCoreApplication::exit(dialogs && calibration ? 0 : 1);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (wantsPortList(argc, argv))
        return listPorts(argc, argv);
    pinLocalTimeZone();
    setApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Service tool for the gas-conversion engine control board.\n"
        "Reads VUPE.CFG, VUPE.DEF and VUPE.DIZ from the working directory, or with\n"
        "--user-folder from the per-user folder (~/.local/share/kestrilon).");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption userFolder("user-folder",
                                  "Work in the per-user folder, copying into it the installed "
                                  "VUPE.DIZ, VUPE.DEF and VUPE.CFG it does not hold yet.");
    QCommandLineOption demo("demo", "Run against the simulated board built into the program.");
    QCommandLineOption demoStatus("demo-status",
                                  "Board status of the simulated board: 1 (factory) for the RPM "
                                  "setting and the lambda acquisition, 0 for the gas calibration.",
                                  "0|1|2");
    QCommandLineOption com("com", "Open PATH for serial port number N (repeatable).", "N=PATH");
    QCommandLineOption serviceKey("service-key",
                                  "Key that opens the service mode (default Shift+F11; also "
                                  "KESTRILON_SERVICE_KEY).",
                                  "SEQUENCE");
    QCommandLineOption printToPdf("print-to-pdf",
                                  "Print the parameter report into the PDF file FILE instead of "
                                  "on the default printer (also KESTRILON_PRINT_PDF).",
                                  "FILE");
    QCommandLineOption screenshot("screenshot",
                                  "After the delay, save a picture of each page into DIR as "
                                  "page-<n>-<name>.png, the chart window as chart.png, on line "
                                  "also file-dialog.png and print-dialog.png, and quit.",
                                  "DIR");
    QCommandLineOption screenshotDelay(
        "screenshot-delay", "Milliseconds before the first picture (default 4000).", "MS",
        QString::number(DefaultScreenshotDelayMs));
    parser.addOption(demo);
    parser.addOption(demoStatus);
    parser.addOption(screenshot);
    parser.addOption(screenshotDelay);
    parser.addOption(com);
    parser.addOption(serviceKey);
    parser.addOption(printToPdf);
    QCommandLineOption trace("trace",
                             "Write every board transaction into FILE as it happens: time, "
                             "command, argument, reply or time-out, one line each.",
                             "FILE");
    parser.addOption(trace);
    QCommandLineOption record("record",
                              "Record the live values into the new CSV file FILE from the start, "
                              "one row per tick; an existing file is left alone.",
                              "FILE");
    parser.addOption(record);
    parser.addOption(QCommandLineOption(ListPortsOption, ListPortsHelp));   // handled above
    parser.addOption(userFolder);

    // --help and --version answer without a display. Anything else goes through QApplication:
    // Qt's own options (-platform ...), and --help-all, which lists them.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (parser.parse(rawArguments) && (parser.isSet(help) || parser.isSet(version)) &&
        !parser.optionNames().contains(QStringLiteral("help-all"))) {
        QCoreApplication info(argc, argv);
        parser.process(info);   // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KES_APP_ID));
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

    options.printToPdf = qEnvironmentVariable("KESTRILON_PRINT_PDF");
    if (parser.isSet(printToPdf))
        options.printToPdf = parser.value(printToPdf);

    PortMap ports;
    for (const QString &spec : parser.values(com)) {
        if (!applyPortMapping(spec, ports)) {
            std::fprintf(stderr, "kestrilon: --com wants N=PATH, got: %s\n", qPrintable(spec));
            return 2;
        }
    }

    QString screenshotDir = parser.value(screenshot);
    QString recordFile = parser.value(record);
    if (parser.isSet(userFolder)) {
        // Paths on the command line keep naming the folder the program was started in.
        if (!options.printToPdf.isEmpty())
            options.printToPdf = QFileInfo(options.printToPdf).absoluteFilePath();
        if (!screenshotDir.isEmpty())
            screenshotDir = QFileInfo(screenshotDir).absoluteFilePath();
        if (!recordFile.isEmpty())
            recordFile = QFileInfo(recordFile).absoluteFilePath();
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

    int boardStatus = -1;
    if (parser.isSet(demoStatus)) {
        bool ok = false;
        boardStatus = parser.value(demoStatus).toInt(&ok);
        if (!ok || boardStatus < 0 || boardStatus > 2) {
            std::fprintf(stderr, "kestrilon: --demo-status wants 0, 1 or 2, got: %s\n",
                         qPrintable(parser.value(demoStatus)));
            return 2;
        }
    }

    DemoBoard board;
    if (parser.isSet(demo)) {
        QString error;
        if (!board.start(&error, boardStatus)) {
            std::fprintf(stderr, "kestrilon: the simulated board did not start: %s\n",
                         qPrintable(error));
            return 1;
        }
        // Every port number reaches the simulated board.
        for (int n = 1; n <= 9; ++n)
            ports.set(n, board.devicePath());
    }
    options.portResolver = ports.resolver();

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

    // Opened before the window, so a trace that cannot be written stops the start with a reason.
    TransactionTrace transactionTrace;
    if (parser.isSet(trace)) {
        QString error;
        if (!transactionTrace.open(parser.value(trace), &error)) {
            std::fprintf(stderr, "kestrilon: cannot write the trace file %s: %s\n",
                         qPrintable(parser.value(trace)), qPrintable(error));
            return 2;
        }
    }

    // Refused before the window appears: a file that exists is never overwritten, and one that
    // cannot be created is found out now rather than at the first tick.
    if (parser.isSet(record)) {
        QString error;
        if (!recordingCanBeCreated(recordFile, &error)) {
            std::fprintf(stderr, "kestrilon: --record: %s\n", qPrintable(error));
            return 2;
        }
    }

    AppForms forms(options);
    TMain *main = &forms.main();
    if (parser.isSet(trace))
        transactionTrace.watch(*main->Board);
    // Before the event loop runs, so the first tick is already a row.
    if (parser.isSet(record) && !main->recorder().start(recordFile, false)) {
        std::fprintf(stderr, "kestrilon: --record: %s\n", qPrintable(main->recorder().error()));
        return 2;
    }
    main->show();
    // The demo's engine is driven by hand, from a window that stays while a calibration hides
    // the main window.
    if (!parser.isSet(screenshot))
        board.showEngineControls();
    if (parser.isSet(screenshot)) {
        main->openChart();
        takeScreenshots(main, screenshotDir, delayMs);
    }
    return app.exec();
}
