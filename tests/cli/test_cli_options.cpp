// kestrilon-cli's command line as parsed, before anything is opened: what each option gives,
// and the one line told for each mistake.
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

using cli::Options;
using cli::UsageError;

// Gives back whichever alternative the parser chose, so a caller has to ask which one is held
// before taking it out: std::get on the wrong alternative throws.
std::variant<Options, UsageError> parse(const QStringList &arguments)
{
    // The program name goes in front because parseOptions gets the list in the shape of a real
    // command line. The tables below leave it out, so {"read", "--com", "1"} reaches the parser as
    // four strings, and the empty list as the name alone.
    return cli::parseOptions(QStringList{"kestrilon-cli"} + arguments);
}

// Makes the label that a failing case is shown under. Nothing is quoted, so "fleet car 7" looks
// like three arguments in the trace and an empty argument shows only as a trailing space.
QString joined(const QStringList &arguments)
{
    return arguments.join(' ');
}

// Each row is parsed and compared as a whole with default Options to which the row's own changes
// were applied. A row therefore also proves that nothing else was set: with --help beside an
// unknown command and --com 0, command and com must both keep their defaults and no error may come
// out.
TEST(CliOptions, EachOptionGivesItsValue)
{
    // The type has a name so that the loop can spell it; a new row needs just the arguments and
    // the fields that differ from the defaults.
    struct Case {
        QStringList arguments;
        // Fields a row does not name are compared with the struct's own defaults, so a changed
        // default alters both sides alike and goes unnoticed here. A row has to state a default
        // explicitly to pin it, as the one for reset does with VUPE.DEF.
        std::function<void(Options &)> expect;   // applied to the defaults
    } cases[] = {
        {{"--help"}, [](Options &o) { o.help = true; }},
        {{"-h"}, [](Options &o) { o.help = true; }},
        // Help goes before everything else, even a command that does not exist.
        {{"frobnicate", "--help", "--com", "0"}, [](Options &o) { o.help = true; }},
        {{"ports"}, [](Options &o) { o.command = "ports"; }},
        {{"read", "--port", "/dev/ttyUSB0"},
         [](Options &o) {
             o.command = "read";
             o.port = "/dev/ttyUSB0";
         }},
        {{"--port", "/dev/ttyUSB0", "read"},
         [](Options &o) {
             // The same result as with the command first: an option and its value are taken out
             // wherever they stand, and the first word left over is the command.
             o.command = "read";
             o.port = "/dev/ttyUSB0";
         }},
        {{"read", "--com", "1"},
         [](Options &o) {
             o.command = "read";
             // 1 is the lowest port number accepted. port stays at its default, since --com and
             // --port exclude each other and giving both is a usage error.
             o.com = 1;
         }},
        {{"read", "--com", "255"},
         [](Options &o) {
             o.command = "read";
             // 255 is the highest port number accepted; 0 and 256, one step outside either end,
             // are in the table of mistakes.
             o.com = 255;
         }},
        {{"read", "--port", "p", "-o", "out.VPE", "--description", "fleet car 7", "--wait", "2.5"},
         [](Options &o) {
             o.command = "read";
             o.port = "p";
             o.output = "out.VPE";
             o.description = "fleet car 7";
             // --wait is given in seconds, fractions allowed, and held in milliseconds: 2.5 * 1000
             // = 2500.
             o.waitMs = 2500;
         }},
        {{"read", "--port", "p", "--wait", "0"},
         [](Options &o) {
             o.command = "read";
             o.port = "p";
             // Zero is a valid wait and must not be mistaken for an option that was not given.
             o.waitMs = 0;
         }},
        {{"read", "--port", "p", "--wait", "3600"},
         [](Options &o) {
             o.command = "read";
             o.port = "p";
             // The upper end of the range is included: 3600 * 1000 = 3600000, while 3601 is
             // refused.
             o.waitMs = 3600000;
         }},
        {{"write", "in.VPE", "--port", "p", "--no-verify"},
         [](Options &o) {
             o.command = "write";
             // Holds the words that follow the command, without the command itself.
             o.arguments = {"in.VPE"};
             o.port = "p";
             o.noVerify = true;
         }},
        {{"diff", "in.VPE", "--com", "3"},
         [](Options &o) {
             o.command = "diff";
             o.arguments = {"in.VPE"};
             o.com = 3;
         }},
        {{"diff", "--against-defaults", "--defaults", "OTHER.DEF", "--port", "p"},
         [](Options &o) {
             o.command = "diff";
             // Takes the place of the file, so arguments stays empty; giving a file as well is the
             // mistake "diff takes no file".
             o.againstDefaults = true;
             o.defaults = "OTHER.DEF";
             o.port = "p";
         }},
        {{"report", "--pdf", "report.pdf", "--port", "p"},
         [](Options &o) {
             o.command = "report";
             o.pdf = "report.pdf";
             o.port = "p";
         }},
        {{"reset", "--port", "p"},
         [](Options &o) {
             o.command = "reset";
             o.port = "p";
             // No --defaults is given in this row, so this pins the name reset falls back to,
             // whether it comes from the struct or is filled in by the parser.
             o.defaults = "VUPE.DEF";
         }},
        {{"monitor", "--csv", "--duration", "2", "--port", "p"},
         [](Options &o) {
             o.command = "monitor";
             o.csv = true;
             // Stays in seconds, unlike --wait, which becomes milliseconds. The range differs too:
             // 0 is refused for a duration but accepted for a wait.
             o.durationS = 2.0;
             o.port = "p";
         }},
        {{"report", "--comment", "fleet car 7", "--port", "p"},
         [](Options &o) {
             o.command = "report";
             o.comment = "fleet car 7";
             o.port = "p";
         }},
        // The job's vehicle and fitter, trimmed; the history where it goes.
        {{"write", "in.VPE", "--port", "p", "--plate", " AB123CD ", "--vin", "ZFA1", "--fitter",
          "Rossi", "--history-db", "/srv/h.sqlite"},
         [](Options &o) {
             o.command = "write";
             o.arguments = {"in.VPE"};
             o.port = "p";
             // The blanks at both ends are dropped.
             o.plate = "AB123CD";
             o.vin = "ZFA1";
             o.fitter = "Rossi";
             o.historyDb = "/srv/h.sqlite";
         }},
        {{"read", "--port", "p", "--plate", "XY 999 ZZ"},
         [](Options &o) {
             o.command = "read";
             o.port = "p";
             // Trimming touches the ends only; blanks inside a plate are kept as typed.
             o.plate = "XY 999 ZZ";
         }},
        {{"reset", "--port", "p", "--history-db", "postgresql://kes@db.local:5433/workshop"},
         [](Options &o) {
             o.command = "reset";
             o.port = "p";
             // A server address with a user and a port but no password is accepted and kept
             // unchanged. The same kind of address with a password after the user name is refused
             // below.
             o.historyDb = "postgresql://kes@db.local:5433/workshop";
         }},
        // The history needs no board.
        {{"history"}, [](Options &o) { o.command = "history"; }},
        {{"history", "--plate", "AB", "--csv"},
         [](Options &o) {
             o.command = "history";
             // history uses the same field as the commands that name a vehicle, but there it is
             // the start of a plate to filter by, as the help text says, so "AB" need not be a
             // whole plate.
             o.plate = "AB";
             o.csv = true;
         }},
        {{"job", "12"},
         [](Options &o) {
             o.command = "job";
             o.arguments = {"12"};
             // The job number is held twice, as the text typed in arguments and as the number
             // here, and the comparison needs both.
             o.jobId = 12;
         }},
        {{"job", "12", "--pdf", "sheet.pdf", "--workshop", "Autogas Bianchi", "--history-db",
          "h.sqlite"},
         [](Options &o) {
             o.command = "job";
             o.arguments = {"12"};
             o.jobId = 12;
             o.pdf = "sheet.pdf";
             o.workshop = "Autogas Bianchi";
             // A relative path is kept as given, not made absolute.
             o.historyDb = "h.sqlite";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(joined(c.arguments).toStdString());
        const auto parsed = parse(c.arguments);
        // ASSERT rather than EXPECT, because the std::get below would throw if an error were held.
        // It ends the test at the first refused row, so later rows do not run. The streamed
        // message is evaluated only on failure, when the variant does hold a UsageError.
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << std::get<UsageError>(parsed).message.toStdString();
        // Made afresh for each row, so that no change carries over from the row before.
        Options expected;
        c.expect(expected);
        // Depends on the operator== of Options: a field it leaves out would go unchecked in every
        // row. A failure prints no field values, only the command line from the trace.
        EXPECT_TRUE(std::get<Options>(parsed) == expected);
    }
}

// The messages are compared to the letter, so rewording one means changing its row here. The rows
// also fix how a leading dash is read: in "--com -1" the option still awaits its value, so -1 is
// taken as a number and fails the range, whereas in "job -3" nothing awaits a value and -3 is an
// unknown option named 3.
TEST(CliOptions, EachMistakeIsAUsageErrorThatSaysWhat)
{
    // Without a type name, so the loop below has to use auto.
    const struct {
        QStringList arguments;
        // The whole message, not a part of it to search for.
        const char *message;
    } cases[] = {
        {{}, "no command given"},
        {{"frobnicate", "--port", "p"}, "unknown command: frobnicate"},
        {{"read", "--port", "p", "--bogus"}, "Unknown option 'bogus'."},
        {{"read", "--port"}, "Missing value after '--port'."},
        {{"read", "--com"}, "Missing value after '--com'."},
        {{"read", "--port", "p", "--wait"}, "Missing value after '--wait'."},
        {{"read", "--port", "p", "-o"}, "Missing value after '-o'."},
        {{"read", "--port", "p", "--description"}, "Missing value after '--description'."},
        {{"reset", "--port", "p", "--defaults"}, "Missing value after '--defaults'."},
        {{"report", "--port", "p", "--pdf"}, "Missing value after '--pdf'."},
        {{"monitor", "--port", "p", "--duration"}, "Missing value after '--duration'."},
        {{"read"}, "give the board's port with either --port PATH or --com N"},
        {{"read", "--port", "p", "--com", "1"},
         "give the board's port with either --port PATH or --com N"},
        {{"read", "--com", "0"}, "--com wants a port number 1..255"},
        {{"read", "--com", "256"}, "--com wants a port number 1..255"},
        {{"read", "--com", "-1"}, "--com wants a port number 1..255"},
        {{"read", "--com", "COM1"}, "--com wants a port number 1..255"},
        {{"read", "extra", "--port", "p"}, "read takes no file"},
        {{"write", "--port", "p"}, "write wants one file"},
        {{"write", "a.VPE", "b.VPE", "--port", "p"}, "write wants one file"},
        {{"diff", "--port", "p"}, "diff wants one file"},
        {{"diff", "a.VPE", "--against-defaults", "--port", "p"}, "diff takes no file"},
        {{"read", "--port", "p", "--no-verify"}, "read takes no option --no-verify"},
        {{"write", "a.VPE", "--port", "p", "-o", "x.VPE"}, "write takes no option --o"},
        {{"monitor", "--port", "p", "--pdf", "x.pdf"}, "monitor takes no option --pdf"},
        {{"ports", "--port", "p"}, "ports takes no option --port"},
        {{"ports", "--wait", "1"}, "ports takes no option --wait"},
        {{"ports", "extra"}, "ports takes no argument"},
        {{"read", "--port", "p", "--wait", "soon"}, "--wait wants seconds, 0..3600"},
        {{"read", "--port", "p", "--wait", "-1"}, "--wait wants seconds, 0..3600"},
        {{"read", "--port", "p", "--wait", "3601"}, "--wait wants seconds, 0..3600"},
        {{"monitor", "--port", "p", "--duration", "0"},
         "--duration wants a number of seconds above 0"},
        {{"monitor", "--port", "p", "--duration", "-2"},
         "--duration wants a number of seconds above 0"},
        {{"monitor", "--port", "p", "--duration", "long"},
         "--duration wants a number of seconds above 0"},
        {{"read", "--port", "p", "-o", ""}, "-o wants a file name"},
        {{"read", "--port", "p", "-o", "cars/"}, "-o wants a file name"},
        {{"report", "--port", "p", "--comment"}, "Missing value after '--comment'."},
        {{"write", "a.VPE", "--port", "p", "--plate"}, "Missing value after '--plate'."},
        {{"diff", "a.VPE", "--port", "p", "--plate", "AB"}, "diff takes no option --plate"},
        {{"monitor", "--port", "p", "--history-db", "h"}, "monitor takes no option --history-db"},
        {{"write", "a.VPE", "--port", "p", "--workshop", "x"}, "write takes no option --workshop"},
        {{"read", "--port", "p", "--history-db", ""},
         "--history-db wants a file or a postgresql://USER@HOST[:PORT]/DB address"},
        // A password never goes on a command line.
        {{"read", "--port", "p", "--history-db", "postgresql://kes:secret@db/workshop"},
         "--history-db: The history address must not carry a password: put it in ~/.pgpass or "
         "PGPASSWORD."},
        {{"history", "--port", "p"}, "history takes no option --port"},
        {{"history", "extra"}, "history takes no argument"},
        {{"history", "--vin", "ZFA"}, "history takes no option --vin"},
        {{"job"}, "job wants one job number, as history lists them"},
        {{"job", "1", "2"}, "job wants one job number, as history lists them"},
        {{"job", "twelve"}, "job wants one job number, as history lists them"},
        {{"job", "0"}, "job wants one job number, as history lists them"},
        {{"job", "-3"}, "Unknown option '3'."},
        {{"job", "1", "--plate", "AB"}, "job takes no option --plate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(joined(c.arguments).toStdString());
        const auto parsed = parse(c.arguments);
        // Stops the test if a mistaken command line is accepted, since there would be no message
        // to take out.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        // The left side is a std::string, so the characters are compared and not the addresses,
        // and a failure prints both texts readably.
        EXPECT_EQ(std::get<UsageError>(parsed).message.toStdString(), c.message);
    }
}

// Pins the whole help text, line breaks and column alignment included. A new command, option or
// exit status that is added to the help has to be added here as well. Only the text is checked:
// that the program behaves as it says, for instance in its exit statuses, is not tested by this.
TEST(CliOptions, HelpListsEachCommandWithItsUsage)
{
    // Neighbouring literals are joined by the compiler, so a line of output ends only at \n and
    // not where a literal ends: "the serial devices " and "present\n" form one line. The blank
    // before such a break belongs to the text, and so does the newline after the last line.
    EXPECT_EQ(cli::helpText().toStdString(),
              "Usage: kestrilon-cli COMMAND [OPTIONS]\n"
              "\n"
              "Commands:\n"
              "  ports                         the device of COM1..COM4 and the serial devices "
              "present\n"
              "  read [-o FILE] [--description TEXT] [JOB]\n"
              "                                read the 42 cells into a .VPE file, or to standard "
              "output\n"
              "  write FILE [--no-verify] [JOB]\n"
              "                                write a .VPE file to the board and read every cell "
              "back\n"
              "  diff FILE | --against-defaults [--defaults FILE]\n"
              "                                the cells in which the board differs from the "
              "file, as\n"
              "                                PAGE > CAPTION (NAME)  BOARD -> FILE, raw and as "
              "the window\n"
              "                                shows them (an option byte: each option that "
              "differs)\n"
              "  report [--pdf FILE] [--comment TEXT]\n"
              "                                the parameter report as text, or into a PDF file;\n"
              "                                the comment is its first line\n"
              "  reset [--defaults FILE] [JOB] write the default cells (VUPE.DEF) and verify "
              "them\n"
              "  monitor [--csv] [--duration SECONDS]\n"
              "                                the live values every 300 ms (until interrupted)\n"
              "  history [--plate PLATE] [--csv]\n"
              "                                the jobs of the service history, newest first; "
              "with\n"
              "                                --plate only those whose plate starts with PLATE\n"
              "  job ID [--pdf FILE] [--workshop TEXT]\n"
              "                                one job of the service history, or its job sheet "
              "into\n"
              "                                a PDF file (the workshop's name at its top)\n"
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

} // namespace
