#include "cli/cli_options.h"

#include "cli/commands.h"
#include "files/vpe_format.h"
#include "link/port_resolver.h"

#include <QCommandLineParser>

namespace cli {

namespace {

// Where the summaries of the commands start in --help.
constexpr int SummaryColumn = 32;

QString commandLines()
{
    QString text;
    for (const Command &c : commands()) {
        QString line = QStringLiteral("  ") + QLatin1String(c.usage);
        const QStringList summary = QString::fromLatin1(c.summary).split('\n');
        // A synopsis too long for its column has its summary on the lines below.
        if (line.size() + 1 > SummaryColumn) {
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

QString helpText()
{
    return QStringLiteral("Usage: kestrilon-cli COMMAND [OPTIONS]\n"
                          "\n"
                          "Commands:\n")
        + commandLines()
        + QStringLiteral(
               "\n"
               "Every command but ports talks to the board:\n"
               "  --port PATH                   the serial device\n"
               "  --com N                       port number N: KESTRILON_COM<N>, else "
               "/dev/ttyS<N-1>\n"
               "  --wait SECONDS                how long to wait for the board's wake (default "
               "10)\n"
               "\n"
               "A progress bar goes to standard error while cells move, when it is a terminal.\n"
               "A file is written only once every cell was read, and then whole.\n"
               "\n"
               "write and reset first read the 42 cells (a read cut short writes nothing). Each\n"
               "cell they change is a row of the journal of changes, one CSV file per run that\n"
               "changes a cell: $XDG_DATA_HOME/kestrilon/journal/YYYY-MM-DD_HHMMSS.csv (else\n"
               "~/.local/share/kestrilon/journal). Its columns: time, source (\"cli write FILE\",\n"
               "\"cli reset\"), cell, name, old_raw, old_shown, new_raw, new_shown, outcome\n"
               "(stored, unconfirmed, differs, not sent). A journal that cannot be written is\n"
               "said on standard error and stops no write.\n"
               "\n"
               "Exit status:\n"
               "  0  done, or no difference\n"
               "  1  differences found, or the verification failed\n"
               "  2  usage error\n"
               "  3  the board did not answer (no wake, or a time-out part way)\n"
               "  4  a file (or standard output) could not be read or written\n");
}

std::variant<Options, UsageError> parseOptions(const QStringList &arguments)
{
    auto usage = [](const QString &message) { return UsageError{message}; };
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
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
    parser.addOptions({help, port, com, wait, output, description, noVerify, againstDefaults,
                       defaults, pdf, csv, duration});
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    Options o;
    if (parser.isSet(help)) {
        o.help = true;
        return o;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command given"));
    o.command = positional.first();
    o.arguments = positional.mid(1);

    // Which options each command takes; anything else is a mistake worth telling.
    const Command *command = findCommand(o.command);
    if (!command)
        return usage(QStringLiteral("unknown command: %1").arg(o.command));
    const QStringList linkOptions = {"port", "com", "wait"};
    for (const QString &name : parser.optionNames()) {
        if (!command->options.contains(name) && !(command->board && linkOptions.contains(name)))
            return usage(QStringLiteral("%1 takes no option --%2").arg(o.command, name));
    }

    if (!command->board) {
        if (!o.arguments.isEmpty())
            return usage(QStringLiteral("%1 takes no argument").arg(o.command));
        return o;
    }

    const bool oneFile = command->files == Command::Files::One
                         || (command->files == Command::Files::OneUnlessAgainstDefaults
                             && !parser.isSet(againstDefaults));
    const int wantedArguments = oneFile ? 1 : 0;
    if (o.arguments.size() != wantedArguments)
        return usage(wantedArguments ? QStringLiteral("%1 wants one file").arg(o.command)
                                     : QStringLiteral("%1 takes no file").arg(o.command));

    if (parser.isSet(port) == parser.isSet(com))
        return usage(QStringLiteral("give the board's port with either --port PATH or --com N"));
    o.port = parser.value(port);
    if (parser.isSet(com)) {
        o.com = parsePortNumber(parser.value(com));
        if (!o.com)
            return usage(QStringLiteral("--com wants a port number 1..255"));
    }
    if (parser.isSet(wait)) {
        bool ok = false;
        const double s = parser.value(wait).toDouble(&ok);
        if (!ok || s < 0 || s > 3600)
            return usage(QStringLiteral("--wait wants seconds, 0..3600"));
        o.waitMs = int(s * 1000);
    }
    if (parser.isSet(duration)) {
        bool ok = false;
        const double s = parser.value(duration).toDouble(&ok);
        if (!ok || s <= 0)
            return usage(QStringLiteral("--duration wants a number of seconds above 0"));
        o.durationS = s;
    }
    o.output = parser.value(output);
    if (parser.isSet(output) && !vpe::namesAFile(o.output))
        return usage(QStringLiteral("-o wants a file name"));
    o.description = parser.value(description);
    o.noVerify = parser.isSet(noVerify);
    o.againstDefaults = parser.isSet(againstDefaults);
    if (parser.isSet(defaults))
        o.defaults = parser.value(defaults);
    o.pdf = parser.value(pdf);
    o.csv = parser.isSet(csv);
    return o;
}

} // namespace cli
