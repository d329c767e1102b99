/*
 * Turns the command line into an Options value, or into the one line that tells the user what is
 * wrong with it, and builds the text of --help. Parsing goes from the general to the particular:
 * syntax, help, the command word, the options that command takes, its arguments and port, then the
 * option values. The first mistake ends it, so later steps can rely on the earlier ones. Both
 * halves read the command table, which run() also uses to start the command. Nothing is opened
 * here: no port, file or history.
 */
#include "cli/cli_options.h"

#include "cli/commands.h"
#include "files/vpe_format.h"
#include "history/store.h"
#include "link/port_resolver.h"

#include <QCommandLineParser>

namespace cli {

namespace {

// Where the summaries of the commands start in --help.
constexpr int SummaryColumn = 32;

// Builds the command list from the table, so a command added there shows up in --help without a
// change here.
QString commandLines()
{
    QString text;
    for (const Command &c : commands()) {
        QString line = QStringLiteral("  ") + QLatin1String(c.usage);
        // A summary may hold line breaks of its own; each part becomes one line, and later parts
        // are indented to the same column because the synopsis is cleared after the first.
        const QStringList summary = QString::fromLatin1(c.summary).split('\n');
        // A synopsis too long for its column has its summary on the lines below.
        if (line.size() + 1 > SummaryColumn) {
            // The 1 added in the test keeps at least one space before the summary. "  write FILE
            // [--no-verify] [JOB]" is 32 characters, and 32 + 1 > 32, so it gets a line to itself;
            // with 31 it would still share one.
            text += line + '\n';
            line.clear();
        }
        for (const QString &part : summary) {
            text += line.leftJustified(SummaryColumn) + part + '\n';
            line.clear();
        }
    }
    return text;
}

} // namespace

// Only the command list is generated. The shared options, the paths and the exit statuses are
// fixed text, to be kept in step by hand with parseOptions, the Exit enum and the commands.
QString helpText()
{
    return QStringLiteral("Usage: kestrilon-cli COMMAND [OPTIONS]\n"
                          "\n"
                          "Commands:\n")
        + commandLines()
        + QStringLiteral(
               "\n"
               "Every command but ports, history and job talks to the board:\n"
               "  --port PATH                   the serial device\n"
               "  --com N                       port number N: KESTRILON_COM<N>, else "
               "/dev/ttyS<N-1>\n"
               "  --wait SECONDS                how long to wait for the board's wake (default "
               "10)\n"
               "\n"
               "A progress bar goes to standard error while cells move, when it is a terminal.\n"
               "A file is written only once every cell was read, and then whole. write, reset,\n"
               "report --pdf and a diff without a difference say in one line on standard error\n"
               "what they did.\n"
               "\n"
               "write and reset first read the 42 cells (a read cut short writes nothing). Each\n"
               "cell they change is a row of the journal of changes, one CSV file per run that\n"
               "changes a cell: $XDG_DATA_HOME/kestrilon/journal/YYYY-MM-DD_HHMMSS.csv (else\n"
               "~/.local/share/kestrilon/journal). Its columns: time, source (\"cli write FILE\",\n"
               "\"cli reset\"), cell, name, old_raw, old_shown, new_raw, new_shown, outcome\n"
               "(stored, unconfirmed, differs, not sent). A journal that cannot be written is\n"
               "said on standard error and stops no write.\n"
               "\n"
               "Every read, write and reset that read the 42 cells is a job of the service\n"
               "history, as each connection of the window is: the cells as found, the journal's\n"
               "rows, the cells as left, its start and end; JOB names its vehicle and fitter:\n"
               "  --plate PLATE                 the vehicle's plate\n"
               "  --vin VIN                     its VIN\n"
               "  --fitter NAME                 who did the work (default: the window's setting)\n"
               "The history is where the window keeps it: its setting in $XDG_CONFIG_HOME/\n"
               "kestrilon/kestrilon.conf, else $XDG_DATA_HOME/kestrilon/history.sqlite (else\n"
               "~/.config and ~/.local/share); read, write, reset, history and job take another:\n"
               "  --history-db FILE             a SQLite file\n"
               "  --history-db postgresql://USER@HOST[:PORT]/DB\n"
               "                                the workshop's server, the password from\n"
               "                                ~/.pgpass or PGPASSWORD; while it does not\n"
               "                                answer, jobs wait in the file on this PC\n"
               "A job that cannot be stored is said on standard error and changes no exit\n"
               "status. history --csv writes RFC 4180 CSV: id,start,end,plate,vin,fitter,changes\n"
               "(the times in ISO 8601, as the journal's).\n"
               "\n"
               "kestrilon-cli speaks English, whatever language VUPE.CFG gives the window.\n"
               "\n"
               "Exit status:\n"
               "  0  done, or no difference\n"
               "  1  differences found, or the verification failed\n"
               "  2  usage error\n"
               "  3  the board did not answer (no wake, or a time-out part way)\n"
               "  4  a file, the service history or standard output could not be read or written\n"
               "  5  job: the service history holds no job of that number\n");
}

std::variant<Options, UsageError> parseOptions(const QStringList &arguments)
{
    auto usage = [](const QString &message) { return UsageError{message}; };
    QCommandLineParser parser;
    // Options normally follow the command word, as in "read -o FILE"; the other mode would hand
    // everything after "read" over as plain arguments.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // The descriptions stay empty because helpText writes the help, not the parser. A value name
    // such as "PATH" makes an option take a value; those without one, such as csv, are flags.
    const QCommandLineOption help({"h", "help"}, "");
    const QCommandLineOption port("port", "", "PATH");
    const QCommandLineOption com("com", "", "N");
    const QCommandLineOption wait("wait", "", "SECONDS");
    const QCommandLineOption output("o", "", "FILE");
    const QCommandLineOption description("description", "", "TEXT");
    const QCommandLineOption noVerify("no-verify", "");
    const QCommandLineOption againstDefaults("against-defaults", "");
    const QCommandLineOption defaults("defaults", "", "FILE");
    const QCommandLineOption pdf("pdf", "", "FILE");
    const QCommandLineOption csv("csv", "");
    const QCommandLineOption duration("duration", "", "SECONDS");
    const QCommandLineOption comment("comment", "", "TEXT");
    const QCommandLineOption plate("plate", "", "PLATE");
    const QCommandLineOption vin("vin", "", "VIN");
    const QCommandLineOption fitter("fitter", "", "NAME");
    const QCommandLineOption historyDb("history-db", "", "FILE");
    const QCommandLineOption workshop("workshop", "", "TEXT");
    parser.addOptions({help, port, com, wait, output, description, noVerify, againstDefaults,
                       defaults, pdf, csv, duration, comment, plate, vin, fitter, historyDb,
                       workshop});
    // parse() only reports unknown options and missing values, where process() would print and
    // exit by itself. It runs before the help test, so "--help" beside an unknown option is still
    // an error.
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    Options o;
    if (parser.isSet(help)) {
        o.help = true;
        return o;
    }
    // The program's own name is not among these, so the first is the command.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command given"));
    o.command = positional.first();
    o.arguments = positional.mid(1);

    // Which options each command takes; anything else is a mistake worth telling.
    const Command *command = findCommand(o.command);
    if (!command)
        return usage(QStringLiteral("unknown command: %1").arg(o.command));
    // Any command that talks to the board takes these three, so the table does not repeat them.
    // "history --port X" is refused here, since history has no board.
    const QStringList linkOptions = {"port", "com", "wait"};
    for (const QString &name : parser.optionNames()) {
        if (!command->options.contains(name) && !(command->board && linkOptions.contains(name)))
            return usage(QStringLiteral("%1 takes no option --%2").arg(o.command, name));
    }

    if (command->files == Command::Files::JobNumber) {
        bool ok = false;
        // ok stays false unless there is exactly one argument and it is a whole number that fits,
        // so "job", "job 1 2" and "job x" all fail the next test, as does "job 0".
        o.jobId = o.arguments.size() == 1 ? o.arguments.first().toLongLong(&ok) : 0;
        if (!ok || o.jobId <= 0)
            return usage(
                QStringLiteral("%1 wants one job number, as history lists them").arg(o.command));
    } else if (!command->board) {
        if (!o.arguments.isEmpty())
            return usage(QStringLiteral("%1 takes no argument").arg(o.command));
    } else {
        // write needs its file, and diff needs one unless --against-defaults takes its place;
        // giving diff both is refused. read counts as taking no file, because its output is named
        // with -o.
        const bool oneFile = command->files == Command::Files::One
                             || (command->files == Command::Files::OneUnlessAgainstDefaults
                                 && !parser.isSet(againstDefaults));
        const int wantedArguments = oneFile ? 1 : 0;
        if (o.arguments.size() != wantedArguments)
            return usage(wantedArguments ? QStringLiteral("%1 wants one file").arg(o.command)
                                         : QStringLiteral("%1 takes no file").arg(o.command));

        // Equal means both or neither was given. Past this point exactly one is set, and onBoard
        // uses the number if there is one, else the path.
        if (parser.isSet(port) == parser.isSet(com))
            return usage(
                QStringLiteral("give the board's port with either --port PATH or --com N"));
        o.port = parser.value(port);
        if (parser.isSet(com)) {
            o.com = parsePortNumber(parser.value(com));
            if (!o.com)
                return usage(QStringLiteral("--com wants a port number 1..255"));
        }
    }

    // The values of the options the command takes (the check above refused any other).
    if (parser.isSet(wait)) {
        bool ok = false;
        const double s = parser.value(wait).toDouble(&ok);
        if (!ok || s < 0 || s > 3600)
            return usage(QStringLiteral("--wait wants seconds, 0..3600"));
        // Fractions count: 2.5 becomes 2500 ms. The upper limit gives 3,600,000, well within an
        // int. Without --wait the default of 10000 stays.
        o.waitMs = int(s * 1000);
    }
    if (parser.isSet(duration)) {
        bool ok = false;
        const double s = parser.value(duration).toDouble(&ok);
        if (!ok || s <= 0)
            return usage(QStringLiteral("--duration wants a number of seconds above 0"));
        // Left unset, monitor runs until interrupted. With 1 second it prints four rows, due at 0,
        // 300, 600 and 900 ms.
        o.durationS = s;
    }
    // An option not given yields an empty string, which read takes to mean standard output, so the
    // name is checked only when -o was present.
    o.output = parser.value(output);
    if (parser.isSet(output) && !vpe::namesAFile(o.output))
        return usage(QStringLiteral("-o wants a file name"));
    o.description = parser.value(description);
    o.noVerify = parser.isSet(noVerify);
    o.againstDefaults = parser.isSet(againstDefaults);
    // Assigned only when given; otherwise the empty value would replace the default name VUPE.DEF.
    if (parser.isSet(defaults))
        o.defaults = parser.value(defaults);
    o.pdf = parser.value(pdf);
    o.csv = parser.isSet(csv);
    o.comment = parser.value(comment);
    // Trimmed so that a name of blanks only counts as not given; for the fitter, the window's
    // setting then applies.
    o.plate = parser.value(plate).trimmed();
    o.vin = parser.value(vin).trimmed();
    o.fitter = parser.value(fitter).trimmed();
    o.workshop = parser.value(workshop);
    if (parser.isSet(historyDb)) {
        o.historyDb = parser.value(historyDb);
        QString why;
        // Empty already stands for "not given" in Options, so an empty value typed by the user is
        // refused rather than silently taken as the default place.
        if (o.historyDb.isEmpty())
            return usage(QStringLiteral(
                "--history-db wants a file or a postgresql://USER@HOST[:PORT]/DB address"));
        // The address is parsed here only to report a malformed one before any wait for the board;
        // the text itself is what Options keeps.
        if (history::isServerUrl(o.historyDb) && !history::parseServerUrl(o.historyDb, &why))
            return usage(QStringLiteral("--history-db: ") + why);
    }
    return o;
}

} // namespace cli
