/*
 * Turns the command line and the environment into a StartOptions, or into a UsageError with the
 * text and exit status to end with. The option set lives in one struct that registers itself with
 * a parser, so parsing and the printed help work from the same list; a request for the port list
 * takes a short path with a parser of its own. Values are checked in a fixed order and the first
 * bad one ends the parse, so a caller gets either a complete result or one error. Relative paths
 * are resolved last, against the folder current at that moment.
 */
#include "app/start_options.h"

#include "history/store.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>

namespace {

// The name without dashes, as the parser wants it. wantsPortList() spells it out again with one
// and two dashes, so a new name has to be changed there too.
const char ListPortsOption[] = "list-ports";
const char ListPortsHelp[] = "Print the device of COM1..COM4 and the serial devices present, and quit.";

// The options as --help lists them, in its order.
struct Definitions {
    QCommandLineOption userFolder{"user-folder",
                                  "Work in the per-user folder, copying into it the shipped "
                                  "VUPE.DIZ, VUPE.DEF and VUPE.CFG it does not hold yet (run "
                                  "from the build tree: those of the source tree's data/)."};
    QCommandLineOption demo{"demo", "Run against the simulated board built into the program."};
    QCommandLineOption demoStatus{"demo-status",
                                  "Board status of the simulated board: 1 (factory) for the RPM "
                                  "setting and the lambda acquisition, 0 for the gas calibration.",
                                  "0|1|2"};
    QCommandLineOption com{"com", "Open PATH for serial port number N (repeatable).", "N=PATH"};
    QCommandLineOption serviceKey{"service-key",
                                  "Key that opens the service mode (default Shift+F11; also "
                                  "KESTRILON_SERVICE_KEY).",
                                  "SEQUENCE"};
    QCommandLineOption printToPdf{"print-to-pdf",
                                  "Print the parameter report into the PDF file FILE instead of "
                                  "on the default printer (also KESTRILON_PRINT_PDF).",
                                  "FILE"};
    QCommandLineOption screenshot{"screenshot",
                                  "After the delay, save a picture of each page into DIR as "
                                  "page-<n>-<name>.png, the chart window as chart.png, on line "
                                  "also file-dialog.png and print-dialog.png, and quit.",
                                  "DIR"};
    // The parser's default shows up only through value() on an option not given. parseOptions()
    // reads the value only after isSet(), so without the option screenshotDelayMs keeps what
    // StartOptions starts with.
    QCommandLineOption screenshotDelay{"screenshot-delay",
                                       "Milliseconds before the first picture (default 4000).",
                                       "MS", QString::number(DefaultScreenshotDelayMs)};
    QCommandLineOption trace{"trace",
                             "Write every board transaction into the new file FILE as it "
                             "happens: time, command, argument, reply or time-out, one line "
                             "each; an existing file is left alone.",
                             "FILE"};
    QCommandLineOption record{"record",
                              "Record the live values into the new CSV file FILE from the start, "
                              "one row per tick; an existing file is left alone.",
                              "FILE"};
    QCommandLineOption openRecording{"open-recording",
                                     "Show the recording FILE (a CSV file of the chart's Record) "
                                     "in the chart window alone, without the main window or a "
                                     "board; with --screenshot save it as DIR/chart.png at once "
                                     "(or after --screenshot-delay) and quit.",
                                     "FILE"};
    QCommandLineOption historyDb{"history-db",
                                 "Keep the service history in the SQLite file FILE, or on the "
                                 "workshop's PostgreSQL server postgresql://USER@HOST[:PORT]/DB "
                                 "(the password from ~/.pgpass or PGPASSWORD), instead of the "
                                 "setting or ~/.local/share/kestrilon/history.sqlite.",
                                 "FILE|URL"};
    // QCommandLineOption has no default constructor, so these two need some name until the
    // constructor body assigns them.
    QCommandLineOption help{"h"};       // replaced by the parser's own
    QCommandLineOption version{"v"};

    // The parser keeps its own copies; the members stay behind as the handles that isSet() and
    // value() are asked with. The order of the addOption() calls, not that of the members, is the
    // order of the help text.
    explicit Definitions(QCommandLineParser &parser)
    {
        parser.setApplicationDescription(
            "Service tool for the gas-conversion engine control board.\n"
            "Reads VUPE.CFG, VUPE.DEF and VUPE.DIZ from the working directory, or with\n"
            "--user-folder from the per-user folder (~/.local/share/kestrilon).");
        help = parser.addHelpOption();
        version = parser.addVersionOption();
        parser.addOption(demo);
        parser.addOption(demoStatus);
        parser.addOption(screenshot);
        parser.addOption(screenshotDelay);
        parser.addOption(com);
        parser.addOption(serviceKey);
        parser.addOption(printToPdf);
        parser.addOption(trace);
        parser.addOption(record);
        parser.addOption(openRecording);
        parser.addOption(historyDb);
        parser.addOption(QCommandLineOption(ListPortsOption, ListPortsHelp));
        parser.addOption(userFolder);
    }
};

// A name Qt does not know ("Ctrl+Bogus") still makes a sequence, of an unknown key that no key
// press matches: it would leave the service mode without a key.
bool isUsableKey(const QKeySequence &key)
{
    if (key.isEmpty())
        return false;
    // A sequence can hold several key presses in a row, and one unknown press is enough to make
    // the whole of it unreachable: "Ctrl+K, Ctrl+Bogus" is refused although its first half is
    // good.
    for (int i = 0; i < key.count(); ++i)
        if (key[i].key() == Qt::Key_unknown)
            return false;
    return true;
}

// Status 2 marks a value refused by the checks here; a line the parser itself cannot read ends
// with 1 instead.
UsageError usage(const QString &message)
{
    return {message, 2};
}

// --com n=PATH: port number n opens PATH.
bool applyPortMapping(const QString &spec, PortMap &ports)
{
    const qsizetype eq = spec.indexOf('=');
    // Refuses both a missing '=' (index -1) and an empty number before it (index 0).
    if (eq <= 0)
        return false;
    // The split is at the first '=', so a path may hold more of them: "2=/dev/a=b" gives number 2
    // and path "/dev/a=b".
    const std::optional<int> n = parsePortNumber(spec.left(eq));
    const QString path = spec.mid(eq + 1);
    if (!n || path.isEmpty())
        return false;
    ports.set(*n, path);
    return true;
}

// Changes ports in place, so the mappings before a bad one are already set when the error comes
// back. Both callers then return the error and drop the options that hold ports.
std::optional<UsageError> applyPortMappings(const QStringList &specs, PortMap &ports)
{
    for (const QString &spec : specs) {
        if (!applyPortMapping(spec, ports))
            return usage(QStringLiteral("kestrilon: --com wants N=PATH, got: %1").arg(spec));
    }
    return std::nullopt;
}

// --list-ports looks at --com alone: the rest of the command line belongs to the window.
std::variant<StartOptions, UsageError> parsePortListOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    QCommandLineOption com("com", "", "N=PATH");
    parser.addOption(com);
    // The result of parse() below is ignored on purpose: it is false for each option not
    // registered here, yet the known ones are still collected. In "--list-ports --trace t.log
    // --com 2=/dev/x", --trace is unknown and t.log a stray argument, but the mapping of port 2 is
    // read.
    parser.addOption(QCommandLineOption(ListPortsOption, ListPortsHelp));
    (void)parser.parse(arguments);
    StartOptions o;
    o.answer = StartOptions::Answer::ListPorts;
    if (const std::optional<UsageError> error = applyPortMappings(parser.values(com), o.ports))
        return *error;
    return o;
}

} // namespace

bool wantsPortList(const QStringList &arguments)
{
    // Starts at 1 to pass over the program's name. The whole argument has to match, so
    // "--list-ports=x" is left for the full parser to refuse.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("--list-ports") || arguments[i] == QLatin1String("-list-ports"))
            return true;
    return false;
}

// main() calls this twice. The first call sees the raw arguments, where an option of Qt's own such
// as -platform makes an error, so only a help or version answer is taken from it. The second sees
// what QApplication has left, and its error counts.
std::variant<StartOptions, UsageError> parseOptions(const QStringList &arguments,
                                                    const QProcessEnvironment &environment)
{
    if (wantsPortList(arguments))
        return parsePortListOptions(arguments);

    QCommandLineParser parser;
    const Definitions d(parser);
    // Worded as Qt's own parser words it, under the program's name.
    if (!parser.parse(arguments))
        return UsageError{QStringLiteral("Kestrilon: ") + parser.errorText(), 1};

    StartOptions o;
    using Answer = StartOptions::Answer;
    // With both given, version wins over help. addHelpOption() registers --help-all as well but
    // returns only the --help option, so that one is looked up by name.
    if (parser.isSet(d.version))
        o.answer = Answer::Version;
    else if (parser.isSet(d.help))
        o.answer = Answer::Help;
    else if (parser.optionNames().contains(QStringLiteral("help-all")))
        o.answer = Answer::HelpAll;
    // Leaves before any value is checked, so "--help --demo-status 9" still gets the help.
    if (o.answer != Answer::Run)
        return o;

    QString keyText = environment.value(QStringLiteral("KESTRILON_SERVICE_KEY"));
    if (parser.isSet(d.serviceKey))
        keyText = parser.value(d.serviceKey);
    // An empty text, from the variable or from the option, leaves the default key in place.
    if (!keyText.isEmpty()) {
        const QKeySequence key(keyText, QKeySequence::PortableText);
        if (!isUsableKey(key))
            return usage(QStringLiteral("kestrilon: not a key sequence: %1").arg(keyText));
        o.window.serviceModeKey = key;
    }

    // The option replaces the variable even when its value is empty.
    o.window.printToPdf = environment.value(QStringLiteral("KESTRILON_PRINT_PDF"));
    if (parser.isSet(d.printToPdf))
        o.window.printToPdf = parser.value(d.printToPdf);

    if (const std::optional<UsageError> error = applyPortMappings(parser.values(d.com), o.ports))
        return *error;

    if (parser.isSet(d.demoStatus)) {
        bool ok = false;
        o.demoStatus = parser.value(d.demoStatus).toInt(&ok);
        // A text that is no number converts to 0, which is within the range, so ok has to be
        // tested as well.
        if (!ok || o.demoStatus < 0 || o.demoStatus > 2)
            return usage(QStringLiteral("kestrilon: --demo-status wants 0, 1 or 2, got: %1")
                             .arg(parser.value(d.demoStatus)));
    }
    if (parser.isSet(d.screenshotDelay)) {
        bool ok = false;
        o.screenshotDelayMs = parser.value(d.screenshotDelay).toInt(&ok);
        // A delay of 0 is allowed. A number too large for an int, such as 3000000000, fails the
        // conversion and is refused too.
        if (!ok || o.screenshotDelayMs < 0)
            return usage(QStringLiteral("kestrilon: --screenshot-delay wants milliseconds, got: %1")
                             .arg(parser.value(d.screenshotDelay)));
    }

    o.demo = parser.isSet(d.demo);
    o.userFolder = parser.isSet(d.userFolder);
    if (parser.isSet(d.screenshot))
        o.screenshotDir = parser.value(d.screenshot);
    if (parser.isSet(d.trace))
        o.traceFile = parser.value(d.trace);
    if (parser.isSet(d.record))
        o.recordFile = parser.value(d.record);
    if (parser.isSet(d.openRecording)) {
        // The recording is shown without the main window: what only the main window does
        // (a board, its trace, a recording of it, its ports and keys) has no place beside it.
        for (const QCommandLineOption *other :
             {&d.demo, &d.demoStatus, &d.com, &d.trace, &d.record, &d.serviceKey, &d.printToPdf}) {
            // Only the command line is looked at: a service key or PDF file set in the environment
            // does not clash with a recording.
            if (parser.isSet(*other))
                return usage(QStringLiteral("kestrilon: --open-recording shows a recording "
                                            "without the main window; it does not go with --%1")
                                 .arg(other->names().constFirst()));
        }
        o.openRecording = parser.value(d.openRecording);
        // A recording has nothing to wait for before its picture.
        if (!parser.isSet(d.screenshotDelay))
            o.screenshotDelayMs = 0;
    }
    if (parser.isSet(d.historyDb)) {
        // Trimmed first, so that a value of blanks alone is refused as empty.
        o.window.historyDb = parser.value(d.historyDb).trimmed();
        if (o.window.historyDb.isEmpty())
            return usage(QStringLiteral("kestrilon: --history-db wants a file or a "
                                        "postgresql://USER@HOST[:PORT]/DB address"));
        QString why;
        // Only a server address is checked for its form here; a file name passes as it is.
        if (history::isServerUrl(o.window.historyDb)
            && !history::parseServerUrl(o.window.historyDb, &why))
            return usage(QStringLiteral("kestrilon: --history-db: %1").arg(why));
    }

    if (o.userFolder) {
        // Paths on the command line keep naming the folder the program was started in.
        auto absolute = [](QString &path) {
            // An empty path has to stay empty, since that is how a setting not given is told from
            // one that is.
            if (!path.isEmpty())
                path = QFileInfo(path).absoluteFilePath();
        };
        absolute(o.window.printToPdf);
        // A server address is no path; made absolute, it would get the current folder put in front
        // of it.
        if (!history::isServerUrl(o.window.historyDb))
            absolute(o.window.historyDb);
        // Pointers, so that the members themselves are changed. Started in /home/work, "--trace
        // t.log" becomes /home/work/t.log; an option not given stays unset.
        for (std::optional<QString> *path :
             {&o.screenshotDir, &o.traceFile, &o.recordFile, &o.openRecording})
            if (*path)
                absolute(**path);
    }
    return o;
}

// Needs a live application object, because process() takes the arguments from it. main() calls it
// only once parseOptions() has found a help or version answer.
int answerHelp(const QCoreApplication &app)
{
    QCommandLineParser parser;
    const Definitions d(parser);
    parser.process(app);   // prints and exits
    return 0;
}
