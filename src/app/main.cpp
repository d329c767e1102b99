// Kestrilon: the PC service tool for the gas-conversion engine control board.
#include "app/demo_board.h"
#include "link/mscomm.h"
#include "shell/forms.h"
#include "shell/kes_main.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrilon");
    QApplication::setApplicationDisplayName("Kestrilon");
    QApplication::setApplicationVersion("1.5");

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
    parser.addOption(demo);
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

    createForms(options);
    Main->show();
    const int status = app.exec();
    destroyForms();
    return status;
}
