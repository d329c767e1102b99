// kestrilon's command line as parsed, before anything is opened or shown: what each option
// gives, what the variables give, and the line and exit status told for each mistake.
#include "app/start_options.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

using Answer = StartOptions::Answer;

// Tests hand over only what follows the program's name, and the variables come in as an object of
// their own, empty unless a test gives one. The answer is either options or a usage error, so a
// caller asks std::holds_alternative before std::get, which throws on the wrong kind.
std::variant<StartOptions, UsageError> parse(const QStringList &arguments,
                                             const QProcessEnvironment &environment = {})
{
    // The first element takes the place argv[0] has in a real start; without it the first argument
    // of each case would stand where the program's name belongs.
    return parseOptions(QStringList{"kestrilon"} + arguments, environment);
}

// Builds the environment a case parses with, without touching that of the test process. Of two
// entries with the same name the later one stays.
QProcessEnvironment variables(const QList<std::pair<QString, QString>> &entries)
{
    // A default-made QProcessEnvironment is empty, not a copy of the system's, so a variable set
    // on the developer's machine cannot reach a case through it.
    QProcessEnvironment environment;
    for (const auto &[name, value] : entries)
        environment.insert(name, value);
    return environment;
}

// A port number nobody maps and no KESTRILON_COM<n> names, to tell a mapping from none.
constexpr int Unmapped = 7;

// Takes the port variables out of the process's own environment before each test; the environment
// handed to parse() is a separate object, and emptying that one would not remove them.
class StartOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are the port numbers whose device path the tests look up. A test that looks up a
        // further number needs it here too, or a variable set on the machine could stand in for
        // the expected default.
        for (int n : {1, 2, 3, Unmapped, 255})
            qunsetenv(("KESTRILON_COM" + QByteArray::number(n)).constData());
    }
};

// Each row is parsed afresh and checks only the fields it is about, so the rows do not depend on
// one another. The first row, with no arguments and no variables, pins the defaults; a new option
// wants its default there and a row of its own.
TEST_F(StartOptionsTest, EachOptionGivesItsValue)
{
    // The check is a function rather than an expected value because the rows compare fields of
    // different types, and some compare several at once.
    struct Case {
        QStringList arguments;
        QProcessEnvironment environment;
        std::function<void(const StartOptions &)> check;
    } cases[] = {
        {{}, {},
         [](const StartOptions &o) {
             EXPECT_EQ(o.answer, Answer::Run);
             EXPECT_FALSE(o.demo);
             // -1 stands for no status given. It cannot be mistaken for a chosen one: the option
             // takes 0, 1 or 2, and a typed -1 is refused as a mistake.
             EXPECT_EQ(o.demoStatus, -1);
             EXPECT_FALSE(o.userFolder);
             EXPECT_EQ(o.window.serviceModeKey, QKeySequence(Qt::SHIFT | Qt::Key_F11));
             EXPECT_TRUE(o.window.printToPdf.isEmpty());
             // This tests whether a value is there, not whether it is empty. The difference
             // counts: --record with an empty name gives a present, empty value, while no --record
             // gives none.
             EXPECT_FALSE(o.screenshotDir);
             // The delay has its default even when no pictures are asked for.
             EXPECT_EQ(o.screenshotDelayMs, 4000);
             EXPECT_FALSE(o.traceFile);
             EXPECT_FALSE(o.recordFile);
             EXPECT_FALSE(o.openRecording);
             // The default device is numbered one below the port: port 1 gives ttyS0, and port 7
             // gives ttyS6 further down.
             EXPECT_EQ(o.ports.devicePath(1), "/dev/ttyS0");
         }},
        {{"--demo"}, {}, [](const StartOptions &o) { EXPECT_TRUE(o.demo); }},
        {{"--demo-status", "0"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.demoStatus, 0); }},
        {{"--demo-status", "2"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.demoStatus, 2); }},
        {{"--com", "1=/dev/ttyUSB0", "--com=255=/dev/b", "--com", "3=/tmp/a=b"}, {},
         [](const StartOptions &o) {
             // The option may be repeated, and its value may follow as the next argument or after
             // an equals sign.
             EXPECT_EQ(o.ports.devicePath(1), "/dev/ttyUSB0");
             // From --com=255=/dev/b the first equals sign ends the option's name and the second
             // parts 255 from /dev/b. 255 is also the highest number taken.
             EXPECT_EQ(o.ports.devicePath(255), "/dev/b");
             // Only the first equals sign of the value parts number from path, so 3=/tmp/a=b keeps
             // the second one inside the path.
             EXPECT_EQ(o.ports.devicePath(3), "/tmp/a=b");
             // Mapping some ports leaves the others at their default device.
             EXPECT_EQ(o.ports.devicePath(Unmapped), "/dev/ttyS6");
         }},
        {{"--com", "2=/dev/first", "--com", "2=/dev/second"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.ports.devicePath(2), "/dev/second"); }},
        {{"--service-key", "Ctrl+Alt+S"}, {},
         [](const StartOptions &o) {
             EXPECT_EQ(o.window.serviceModeKey, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
         }},
        {{}, variables({{"KESTRILON_SERVICE_KEY", "Ctrl+K"}}),
         [](const StartOptions &o) {
             // With no --service-key the variable decides; the next row gives both, and there the
             // option wins.
             EXPECT_EQ(o.window.serviceModeKey, QKeySequence(Qt::CTRL | Qt::Key_K));
         }},
        {{"--service-key", "F9"}, variables({{"KESTRILON_SERVICE_KEY", "Ctrl+K"}}),
         [](const StartOptions &o) { EXPECT_EQ(o.window.serviceModeKey, QKeySequence(Qt::Key_F9)); }},
        // Given empty, neither the variable nor anything else: the default key.
        {{"--service-key", ""}, variables({{"KESTRILON_SERVICE_KEY", "Ctrl+K"}}),
         [](const StartOptions &o) {
             // An empty option still counts as given, so Ctrl+K from the variable is passed over.
             // The parser must therefore ask whether the option was set, not whether its value is
             // empty.
             EXPECT_EQ(o.window.serviceModeKey, QKeySequence(Qt::SHIFT | Qt::Key_F11));
         }},
        {{"--service-key", "Ctrl+K, Ctrl+S"}, {},
         [](const StartOptions &o) {
             // The comma makes one sequence of two strokes, pressed one after the other, not two
             // alternative keys.
             EXPECT_EQ(o.window.serviceModeKey,
                       QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_S));
         }},
        {{"--print-to-pdf", "report.pdf"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.window.printToPdf, "report.pdf"); }},
        {{}, variables({{"KESTRILON_PRINT_PDF", "from-env.pdf"}}),
         [](const StartOptions &o) { EXPECT_EQ(o.window.printToPdf, "from-env.pdf"); }},
        {{"--print-to-pdf", "report.pdf"}, variables({{"KESTRILON_PRINT_PDF", "from-env.pdf"}}),
         [](const StartOptions &o) { EXPECT_EQ(o.window.printToPdf, "report.pdf"); }},
        {{"--screenshot", "shots"}, {},
         [](const StartOptions &o) {
             EXPECT_EQ(o.screenshotDir, "shots");
             // Without --open-recording the usual delay holds; compare the rows below, where the
             // same --screenshot gives 0.
             EXPECT_EQ(o.screenshotDelayMs, 4000);
         }},
        {{"--screenshot", "shots", "--screenshot-delay", "0"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.screenshotDelayMs, 0); }},
        {{"--trace", "trace.txt"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.traceFile, "trace.txt"); }},
        {{"--record", "drive.csv"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.recordFile, "drive.csv"); }},
        // Named but empty: the start refuses it later with its reason.
        {{"--record", ""}, {}, [](const StartOptions &o) { EXPECT_EQ(o.recordFile, ""); }},
        {{"--user-folder"}, {}, [](const StartOptions &o) { EXPECT_TRUE(o.userFolder); }},
        {{"--open-recording", "drive.csv"}, {},
         [](const StartOptions &o) {
             EXPECT_EQ(o.openRecording, "drive.csv");
             // Opening a recording does not by itself ask for a picture.
             EXPECT_FALSE(o.screenshotDir);
         }},
        // A recording has nothing to fill before its picture, unless a delay is asked for.
        {{"--open-recording", "drive.csv", "--screenshot", "shots"}, {},
         [](const StartOptions &o) {
             EXPECT_EQ(o.screenshotDir, "shots");
             // The default drops from 4000 to 0 here, while the next row's 500 is kept. The
             // default thus depends on another option and can be settled only once it is known
             // whether a delay was given.
             EXPECT_EQ(o.screenshotDelayMs, 0);
         }},
        {{"--open-recording", "drive.csv", "--screenshot", "shots", "--screenshot-delay", "500"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.screenshotDelayMs, 500); }},
        {{"--history-db", "shop.sqlite"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.window.historyDb, "shop.sqlite"); }},
        {{"--history-db", "postgresql://kes@db.workshop:5433/history"}, {},
         [](const StartOptions &o) {
             // The address is kept whole as typed, user and port included.
             EXPECT_EQ(o.window.historyDb, "postgresql://kes@db.workshop:5433/history");
         }},
        {{}, {}, [](const StartOptions &o) { EXPECT_EQ(o.window.historyDb, ""); }},
        {{"--help"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::Help); }},
        {{"-h"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::Help); }},
        {{"--help-all"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::HelpAll); }},
        {{"--version"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::Version); }},
        {{"-v", "--help"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::Version); }},
        // Help is given whatever the values of the other options.
        {{"--help", "--com", "0=/dev/x", "--demo-status", "9"}, {},
         [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::Help); }},
        {{"--list-ports"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::ListPorts); }},
        {{"-list-ports"}, {}, [](const StartOptions &o) { EXPECT_EQ(o.answer, Answer::ListPorts); }},
        // The port listing looks at --com alone; the rest belongs to the window.
        {{"-platform", "offscreen", "--list-ports", "--com", "2=/dev/x", "--bogus", "--demo-status",
          "9"},
         {},
         [](const StartOptions &o) {
             // On their own, --bogus and a demo status of 9 are mistakes that end the start; the
             // listing passes over both. A bad --com is still refused with it, as the table of
             // mistakes shows.
             EXPECT_EQ(o.answer, Answer::ListPorts);
             EXPECT_EQ(o.ports.devicePath(2), "/dev/x");
             EXPECT_EQ(o.ports.devicePath(Unmapped), "/dev/ttyS6");
         }},
    };
    for (const Case &c : cases) {
        // Names the row in a failure by its arguments alone. Rows that differ only in their
        // variables read the same, and those without arguments show an empty text.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto parsed = parse(c.arguments, c.environment);
        // The first row that does not parse ends the whole test, so later rows are not reached.
        // The error's text is fetched only on failure, when the variant does hold a UsageError.
        ASSERT_TRUE(std::holds_alternative<StartOptions>(parsed))
            << std::get<UsageError>(parsed).message.toStdString();
        c.check(std::get<StartOptions>(parsed));
    }
}

// Relative names are completed while parsing, against the folder current at that moment, so each
// parse runs inside the temporary folder and the results are compared after leaving it.
TEST_F(StartOptionsTest, WithTheUserFolderEveryPathNamesTheFolderTheProgramStartedIn)
{
    // Removed with its contents when the test ends, so the process must have left it by then.
    QTemporaryDir start;
    ASSERT_TRUE(start.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    const QString here = QDir::currentPath();   // the temporary folder, links resolved as Qt does
    // The PDF is named twice, by an absolute path in the option and a relative one in the
    // variable, to show both which wins and that an absolute path is not changed.
    const auto parsed = parse({"--user-folder", "--trace", "trace.txt", "--record", "drive.csv",
                               "--screenshot", "shots", "--print-to-pdf", "/tmp/report.pdf",
                               "--history-db", "shop.sqlite"},
                              variables({{"KESTRILON_PRINT_PDF", "from-env.pdf"}}));
    const auto server = parse({"--user-folder", "--history-db", "postgresql://kes@db/history"});
    // The counterpart without --user-folder, parsed in the same folder.
    const auto relative = parse({"--trace", "trace.txt"});
    const auto viewed = parse({"--user-folder", "--open-recording", "drive.csv"});
    // Going back comes before the checks on the results: a failed ASSERT returns at once and would
    // otherwise leave the process in a folder about to be deleted, with later tests running from
    // there.
    ASSERT_TRUE(QDir::setCurrent(previous));

    ASSERT_TRUE(std::holds_alternative<StartOptions>(parsed));
    // Refers into parsed, which lives until the end of the test.
    const StartOptions &o = std::get<StartOptions>(parsed);
    EXPECT_EQ(o.traceFile, here + "/trace.txt");
    EXPECT_EQ(o.recordFile, here + "/drive.csv");
    EXPECT_EQ(o.screenshotDir, here + "/shots");
    EXPECT_EQ(o.window.printToPdf, "/tmp/report.pdf");
    EXPECT_EQ(o.window.historyDb, here + "/shop.sqlite");
    // A server's address is no path.
    ASSERT_TRUE(std::holds_alternative<StartOptions>(server));
    EXPECT_EQ(std::get<StartOptions>(server).window.historyDb, "postgresql://kes@db/history");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(relative));
    // Without --user-folder the name stays as typed, still relative.
    EXPECT_EQ(std::get<StartOptions>(relative).traceFile, "trace.txt");
    ASSERT_TRUE(std::holds_alternative<StartOptions>(viewed));
    EXPECT_EQ(std::get<StartOptions>(viewed).openRecording, here + "/drive.csv");

    // The variable's file too.
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    // Needs a parse of its own, since the first one gave --print-to-pdf and so never showed the
    // variable's value.
    const auto fromEnv = parse({"--user-folder"}, variables({{"KESTRILON_PRINT_PDF", "env.pdf"}}));
    ASSERT_TRUE(QDir::setCurrent(previous));
    ASSERT_TRUE(std::holds_alternative<StartOptions>(fromEnv));
    EXPECT_EQ(std::get<StartOptions>(fromEnv).window.printToPdf, here + "/env.pdf");
}

// Mistakes found by Qt's parser, an unknown option or a missing value, begin with "Kestrilon:" and
// give status 1; those found by the program's own checks begin with "kestrilon:" and give 2. The
// last row shows that the first mistake means first in the order of checking, not of typing: the
// bad delay is typed first, yet the bad --com is told.
TEST_F(StartOptionsTest, EachMistakeIsAUsageErrorWithItsLineAndStatus)
{
    const struct {
        QStringList arguments;
        QProcessEnvironment environment;
        // The complete line, compared exactly, so a change of wording in the program has to be
        // made here as well.
        const char *message;
        int status;
    } cases[] = {
        // As Qt's own parser has always told them, with status 1.
        {{"--bogus"}, {}, "Kestrilon: Unknown option 'bogus'.", 1},
        {{"--com"}, {}, "Kestrilon: Missing value after '--com'.", 1},
        {{"--demo-status"}, {}, "Kestrilon: Missing value after '--demo-status'.", 1},
        {{"--service-key"}, {}, "Kestrilon: Missing value after '--service-key'.", 1},
        {{"--print-to-pdf"}, {}, "Kestrilon: Missing value after '--print-to-pdf'.", 1},
        {{"--screenshot"}, {}, "Kestrilon: Missing value after '--screenshot'.", 1},
        {{"--screenshot-delay"}, {}, "Kestrilon: Missing value after '--screenshot-delay'.", 1},
        {{"--trace"}, {}, "Kestrilon: Missing value after '--trace'.", 1},
        {{"--record"}, {}, "Kestrilon: Missing value after '--record'.", 1},
        {{"--open-recording"}, {}, "Kestrilon: Missing value after '--open-recording'.", 1},
        // The recording is shown alone: nothing of the main window goes with it.
        {{"--open-recording", "drive.csv", "--demo"}, {},
         "kestrilon: --open-recording shows a recording without the main window; it does not go "
         "with --demo",
         2},
        {{"--record", "new.csv", "--open-recording", "drive.csv"}, {},
         "kestrilon: --open-recording shows a recording without the main window; it does not go "
         "with --record",
         2},
        {{"--open-recording", "drive.csv", "--com", "1=/dev/ttyUSB0"}, {},
         "kestrilon: --open-recording shows a recording without the main window; it does not go "
         "with --com",
         2},
        {{"--history-db"}, {}, "Kestrilon: Missing value after '--history-db'.", 1},
        {{"--history-db", " "}, {},
         "kestrilon: --history-db wants a file or a postgresql://USER@HOST[:PORT]/DB address", 2},
        // The password belongs in ~/.pgpass or PGPASSWORD, never on the command line.
        {{"--history-db", "postgresql://kes:secret@db/history"}, {},
         "kestrilon: --history-db: The history address must not carry a password: put it in "
         "~/.pgpass or PGPASSWORD.",
         2},
        {{"--history-db", "postgresql://db/history"}, {},
         "kestrilon: --history-db: postgresql://db/history names no user: "
         "postgresql://USER@HOST[:PORT]/DB",
         2},
        // Port numbers run 1..255, as kestrilon-cli --com N takes them.
        {{"--com", "0=/dev/x"}, {}, "kestrilon: --com wants N=PATH, got: 0=/dev/x", 2},
        {{"--com", "256=/dev/x"}, {}, "kestrilon: --com wants N=PATH, got: 256=/dev/x", 2},
        {{"--com", "-1=/dev/x"}, {}, "kestrilon: --com wants N=PATH, got: -1=/dev/x", 2},
        {{"--com", "COM1=/dev/x"}, {}, "kestrilon: --com wants N=PATH, got: COM1=/dev/x", 2},
        {{"--com", "3"}, {}, "kestrilon: --com wants N=PATH, got: 3", 2},
        {{"--com", "3="}, {}, "kestrilon: --com wants N=PATH, got: 3=", 2},
        {{"--com", "=/dev/x"}, {}, "kestrilon: --com wants N=PATH, got: =/dev/x", 2},
        {{"--com", "1=/dev/a", "--com", "0=/dev/b"}, {},
         "kestrilon: --com wants N=PATH, got: 0=/dev/b", 2},
        {{"--list-ports", "--com", "0=/dev/x"}, {}, "kestrilon: --com wants N=PATH, got: 0=/dev/x",
         2},
        {{"--list-ports", "--com", "256=/dev/x"}, {},
         "kestrilon: --com wants N=PATH, got: 256=/dev/x", 2},
        {{"--demo-status", "3"}, {}, "kestrilon: --demo-status wants 0, 1 or 2, got: 3", 2},
        {{"--demo-status", "-1"}, {}, "kestrilon: --demo-status wants 0, 1 or 2, got: -1", 2},
        {{"--demo-status", "factory"}, {},
         "kestrilon: --demo-status wants 0, 1 or 2, got: factory", 2},
        {{"--screenshot-delay", "-1"}, {},
         "kestrilon: --screenshot-delay wants milliseconds, got: -1", 2},
        {{"--screenshot-delay", "soon"}, {},
         "kestrilon: --screenshot-delay wants milliseconds, got: soon", 2},
        {{"--service-key", "NoSuchKey"}, {}, "kestrilon: not a key sequence: NoSuchKey", 2},
        {{"--service-key", "Ctrl+Bogus"}, {}, "kestrilon: not a key sequence: Ctrl+Bogus", 2},
        {{"--service-key", "Ctrl+"}, {}, "kestrilon: not a key sequence: Ctrl+", 2},
        {{"--service-key", "Ctrl+K, Bogus"}, {}, "kestrilon: not a key sequence: Ctrl+K, Bogus", 2},
        {{}, variables({{"KESTRILON_SERVICE_KEY", "NoSuchKey"}}),
         "kestrilon: not a key sequence: NoSuchKey", 2},
        // The first mistake is the one told.
        {{"--screenshot-delay", "soon", "--com", "0=/dev/x"}, {},
         "kestrilon: --com wants N=PATH, got: 0=/dev/x", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto parsed = parse(c.arguments, c.environment);
        // A row wrongly accepted stops the test here, before std::get would throw on it.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        // Compared as std::string, so a mismatch prints both lines as readable text.
        EXPECT_EQ(std::get<UsageError>(parsed).message.toStdString(), c.message);
        EXPECT_EQ(std::get<UsageError>(parsed).status, c.status);
    }
}

} // namespace
