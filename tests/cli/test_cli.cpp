// kestrilon-cli started as a process against the simulated board on a pseudo-terminal: what it
// prints, its exit status, and what the board and the files hold afterwards.
#include "history/store.h"
#include "kes_core_app.h"
#include "sim/board_simulator.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A typical test starts the simulated board, fills its cells, lets runCli run the program to its
// end and then compares output, exit status, cells and files. The fixtures build on one another:
// the board with a temporary folder, then files that differ from the board in two cells, then a
// private data and settings home. Cuts in the line are placed by counting transactions: a cell
// read is one, a cell write is two (address, then value), so a verified write of the 42 cells is
// 42 + 84 + 42 = 168. The board must be started before its port is passed on, and its transaction
// count runs on from one run to the next.
constexpr int Cells = 42;

// What one run left behind. The tests pin these exit statuses: 0 done, 1 cells differ, 2 a mistake
// on the command line, 3 the board did not answer, 4 a file or the output failed, 5 no such job.
// The -1 is not one of the program's: it stands for a run that did not start, ran out of time or
// died by a signal.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 elapsedMs = 0;
};

// Where the runs keep their journal of changes and their history unless a test names a folder,
// and where they look for the window's settings: never the user's.
QString testDataHome()
{
    // Made at the first call and kept until the test process ends, so runs that name no folder
    // share it and their journals and history pile up in it. A test that counts files or jobs has
    // to pass its own XDG_DATA_HOME instead.
    static const QTemporaryDir home;
    return home.path();
}
QString testConfigHome()
{
    // Apart from the data home, so that a settings file a test writes for itself cannot be
    // mistaken for data, nor turn up in another test's run.
    static const QTemporaryDir home;
    return home.path();
}

// Without a display, with the standard streams as pipes (so no progress bar is drawn) unless
// prepare sets the process up otherwise.
CliRun runCli(const QStringList &arguments, const QStringList &extraEnvironment = {},
              const std::function<void(QProcess &)> &prepare = {})
{
    // The run blocks the test until the program ends. QProcess collects both output streams while
    // it waits, so a program that prints a lot is not held up by a full pipe.
    QProcess process;
    // Called before the start, since redirections, the working directory and the child's own
    // set-up take effect only then. An environment set by prepare would be lost, because the one
    // built below replaces it; variables belong in extraEnvironment.
    if (prepare)
        prepare(process);
    // Starts from the machine's own environment, so the locale of whoever runs the tests reaches
    // the program unless a test sets LC_ALL or LANG. With the display variables removed, a command
    // that needed a window system would fail here even on a desktop.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_DATA_HOME", testDataHome());
    env.insert("XDG_CONFIG_HOME", testConfigHome());
    // Inserted last, so an entry overrides the two folders set above. Only the first = separates
    // name from value: "A=b=c" gives the name A and the value b=c.
    for (const QString &entry : extraEnvironment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(KES_CLI), arguments);
    // The program sees the end of its standard input at once, so it cannot sit waiting for keys
    // until the time limit.
    process.closeWriteChannel();
    CliRun run;
    // A program that fails to start also ends up here. The result then keeps its defaults, exit
    // code -1 and both texts empty, so an expectation on the exit status fails rather than the
    // whole test program hanging.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.elapsedMs = timer.elapsed();
    // exitCode() means nothing after a crash or a signal, so these become -1 and cannot be taken
    // for one of the program's own statuses.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A pattern no factory board holds: cell k holds (7k + 3) mod 256.
std::uint8_t patternValue(int cell)
{
    // Within the 42 cells the values are all different and none is 0, as 7 and 256 share no
    // factor: cell 9 holds 66, cell 23 holds 164, cell 36 holds 255 and cell 37 wraps to 262 - 256
    // = 6. A cell read or written in another's place therefore shows, and so does one left at 0.
    return std::uint8_t((7 * cell + 3) % 256);
}

// The bytes of a parameter file: the description, then one decimal number a line, each line ended
// by CRLF. Cell k is thus on line k + 2, counted from 1. The cells are int and not bytes so that a
// test can also put a value such as 300 in a file the program must refuse.
QByteArray vpeBytes(const QString &description, const std::array<int, Cells> &cells)
{
    QByteArray bytes = description.toLatin1() + "\r\n";
    for (int v : cells)
        bytes += QByteArray::number(v) + "\r\n";
    return bytes;
}

// The same values setPattern() puts on the board, in the form vpeBytes() takes, so a file made of
// them matches a patterned board cell for cell.
std::array<int, Cells> patternCells()
{
    std::array<int, Cells> cells{};
    for (int k = 0; k < Cells; ++k)
        cells[std::size_t(k)] = patternValue(k);
    return cells;
}

// A board that is set up but not yet started, and a folder of its own for the test's files. The
// aliases below give the suites their names in the test report while they share this one set-up;
// each test gets a fresh board and a fresh folder.
class BoardFixture : public ::testing::Test {
protected:
    // The board is left unstarted so that a test can still change its wake timing, its engine
    // speed or whether it wakes at all before start().
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The board wakes quickly after silence, so a test does not sit out the factory 2 s.
        board.setWakeTiming(200, 200);
        board.withModel([](sim::BoardModel &m) { m.setLive(false); });
    }
    // Starts the board and notes the path of its pseudo-terminal, which the runs take as --port.
    // The port stays empty when the start fails, so a test has to assert the result;
    // board.lastError() then says why.
    bool start()
    {
        if (!board.start())
            return false;
        port = QString::fromStdString(board.devicePath());
        return true;
    }
    // Fills every cell, so single cells a test wants different must be set after this call, not
    // before.
    void setPattern()
    {
        for (int k = 0; k < Cells; ++k)
            board.setEeprom(k, patternValue(k));
    }
    // Only builds a path inside the test's folder; nothing is created, so it serves equally for
    // files that must not exist afterwards.
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // True only when the whole content was taken. The file is closed on return, before a run opens
    // it.
    bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    sim::BoardSimulator board;
    QTemporaryDir dir;
    QString port;
};

using Cli_read_write = BoardFixture;
using Cli_diff = BoardFixture;
using Cli_monitor = BoardFixture;
using Cli_reset = BoardFixture;
using Cli_report = BoardFixture;
using Cli_silent_board = BoardFixture;
using Cli_bad_file = BoardFixture;
using Cli_output = BoardFixture;

// The description and all 42 numbers must come back byte for byte, line ends included. The wait
// for the board is told on standard error even though that is a pipe; only the bar, which redraws
// itself with carriage returns, is left out.
TEST_F(Cli_read_write, ReadWritesTheCellsAsAParameterFile)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const QString out = file("board.VPE");
    const CliRun run = runCli({"read", "--port", port, "-o", out, "--description", "fleet car 7"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("waiting")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains('\r')) << "a progress bar on a pipe";

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vpeBytes("fleet car 7", patternCells()));
}

// Standard output must hold the file and nothing more, as it may be redirected into one. Any
// progress or waiting text that strayed there would break the comparison of the whole output.
TEST_F(Cli_read_write, ReadWithoutAFilePrintsTheFileToStandardOutput)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const CliRun run = runCli({"read", "--port", port, "--description", "x"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toLatin1(), vpeBytes("x", patternCells()));
}

// The wait for the wake blocks in slices of up to a second; a wake that comes seconds into it
// (the board's first one, sent before the port was opened, is gone with the opening) is still
// echoed and the read goes on.
TEST_F(Cli_read_write, AWakeThatComesSecondsIntoTheWaitIsTaken)
{
    // Replaces the 200 ms of SetUp and has to come before start(). With 2.5 s of silence the wake
    // falls beyond a one-second slice, while --wait 20 leaves ample time for it.
    board.setWakeTiming(2500, 2500);
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const QString out = file("late.VPE");
    const CliRun run = runCli({"read", "--port", port, "--wait", "20", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the board woke after")) << run.err.toStdString();
    EXPECT_GE(board.handshakes(), 1);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vpeBytes("", patternCells()));
}

// --com 7 is looked up in the variable KESTRILON_COM7, which here holds the simulator's path. The
// complete read proves that this port was opened, since no --port is given.
TEST_F(Cli_read_write, ComNumberOpensThePortTheNumberIsMappedTo)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const CliRun run = runCli({"read", "--com", "7"}, {"KESTRILON_COM7=" + port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toLatin1(), vpeBytes("", patternCells()));
}

TEST_F(Cli_read_write, WriteOfAReadFileReproducesTheCells)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const QString saved = file("saved.VPE");
    ASSERT_EQ(runCli({"read", "--port", port, "-o", saved}).exitCode, 0);

    // The board still holds what was just read, so without this step a write that did nothing
    // would pass. No pattern value within the 42 cells is 0, so each cell has to be written to
    // match again.
    for (int k = 0; k < Cells; ++k)
        board.setEeprom(k, 0);
    const CliRun run = runCli({"write", saved, "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    for (int k = 0; k < Cells; ++k)
        EXPECT_EQ(board.eeprom(k), patternValue(k)) << "cell " << k;
}

// Cell 23 should take 164 (7 * 23 + 3) but keeps 200. The program finds this by reading the cells
// back, names the cell on standard output, gives the count on standard error and exits 1: the
// board answered throughout, yet does not hold the file.
TEST_F(Cli_read_write, ACellTheBoardStoresWrongIsReportedAndExitsOne)
{
    ASSERT_TRUE(start()) << board.lastError();
    board.storeWrongValue(0x17, 200);   // Soglia_Comm keeps 200 whatever is written
    const QString in = file("in.VPE");
    ASSERT_TRUE(writeFile(in, vpeBytes("in", patternCells())));
    const CliRun run = runCli({"write", in, "--port", port});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out, QString("Soglia_Comm  wrote %1, board holds 200\n").arg(patternValue(0x17)));
    EXPECT_TRUE(run.err.contains("1 cell(s)")) << run.err.toStdString();
    // One bad cell must not stop the rest: the cells after it are written as well as those before
    // it.
    for (int k = 0; k < Cells; ++k) {
        if (k != 0x17) {
            EXPECT_EQ(board.eeprom(k), patternValue(k)) << "cell " << k;
        }
    }

    // Without verification the tool cannot know, and says nothing of it.
    const CliRun unverified = runCli({"write", in, "--port", port, "--no-verify"});
    // The cell is still wrong at this point. Exit 0 says only that the board answered each write,
    // which is all that --no-verify asks for.
    EXPECT_EQ(unverified.exitCode, 0) << unverified.err.toStdString();
    EXPECT_TRUE(unverified.out.isEmpty());
}

// The count in the message is the number of cells answered, one transaction each: ten replies,
// then a time-out at the eleventh. A parameter file with some of its cells missing would be
// useless, so the output file may not appear at all.
TEST_F(Cli_read_write, AReadCutShortWritesNoFileAndSaysHowFarItGot)
{
    ASSERT_TRUE(start()) << board.lastError();
    // The board answers the first ten reads, then falls silent.
    board.silentFrom(board.transactionCount() + 10);
    const QString out = file("cut.VPE");
    const CliRun run = runCli({"read", "--port", port, "-o", out, "--wait", "5"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("after 10 of 42")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    // Hidden files are listed too, so a temporary file left behind by the broken-off read would
    // also fail the test. The folder is this test's own and held nothing before the run.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Each line gives the board's raw value, then the file's, and after them both as the window shows
// them. One raw step of Soglia_Comm is 100 RPM, so 23 -> 25 reads 2300 RPM -> 2500 RPM. The lines
// come in cell order, 12 before 23, and the exit status is 1 when there is a difference and 0 when
// there is none.
TEST_F(Cli_diff, ListsExactlyTheChangedCellsWithTheirShownValues)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    board.setEeprom(0x17, 23);   // Soglia_Comm
    board.setEeprom(0x0C, 10);   // TPSHyst
    // Starts from the board's exact content, so that this file gives no difference at all and the
    // one derived from it differs in just the two cells changed next.
    std::array<int, Cells> same = patternCells();
    same[0x17] = 23;
    same[0x0C] = 10;
    std::array<int, Cells> changedCells = same;
    changedCells[0x17] = 25;
    changedCells[0x0C] = 5;
    const QString changed = file("changed.VPE");
    const QString unchanged = file("same.VPE");
    ASSERT_TRUE(writeFile(changed, vpeBytes("changed", changedCells)));
    ASSERT_TRUE(writeFile(unchanged, vpeBytes("same", same)));

    const CliRun differs = runCli({"diff", changed, "--port", port});
    EXPECT_EQ(differs.exitCode, 1) << differs.err.toStdString();
    // As the window shows them, with the English units: the hysteresis in volts like its editor.
    // Each cell as the pages name it in English, whatever language the window uses.
    EXPECT_EQ(differs.out.toStdString(),
              "Reserved > TPS Hysteresis (TPSHyst)  10 -> 5  0.195 Volts -> 0.098 Volts\n"
              "Switch Parameters > Switch Threshold (Soglia_Comm)  23 -> 25  2300 RPM -> 2500 RPM\n");
    // The command line speaks English on a machine set to Italian too: its numbers keep a point.
    const CliRun italian =
        runCli({"diff", changed, "--port", port}, {"LC_ALL=it_IT.UTF-8", "LANG=it_IT.UTF-8"});
    EXPECT_EQ(italian.out.toStdString(),
              "Reserved > TPS Hysteresis (TPSHyst)  10 -> 5  0.195 Volts -> 0.098 Volts\n"
              "Switch Parameters > Switch Threshold (Soglia_Comm)  23 -> 25  2300 RPM -> 2500 RPM\n");

    // A difference is a result and goes to standard output, so with equal cells that stream must
    // stay empty.
    const CliRun none = runCli({"diff", unchanged, "--port", port});
    EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.isEmpty()) << none.out.toStdString();
}

// The step position is stored with 27 added. The board's raw 37 is shown as 10 and the file's raw
// 117 as 90, so the line carries both pairs: 37 -> 117 and 10 -> 90.
TEST_F(Cli_diff, AgainstDefaultsComparesWithTheDefaultsFile)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    std::array<int, Cells> defaults = patternCells();
    defaults[0x01] = 27 + 90;   // Def_MAX: the board's 10 steps against 90
    board.setEeprom(0x01, 27 + 10);
    const QString def = file("VUPE.DEF");
    ASSERT_TRUE(writeFile(def, vpeBytes("defaults", defaults)));
    const CliRun run = runCli({"diff", "--against-defaults", "--defaults", def, "--port", port});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              "Engine Parameters > Step Motor > Default MAX (Def_MAX)  37 -> 117  10 -> 90\n");
}

// One byte holds several switches, so a bare 4 -> 21 would tell the reader little. The program
// compares bit by bit and names only the options whose bits changed; the limiter's bit, 0x04, is
// set on both sides and does not appear among the changes.
TEST_F(Cli_diff, AnOptionByteIsListedByTheOptionsThatDiffer)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    board.setEeprom(0x1E, 0x04);   // OptionFlags: only the limiter on
    board.setEeprom(0x1B, 40);     // CUTStep
    std::array<int, Cells> cells = patternCells();
    // 0x04 + 0x01 + 0x10 is 0x15, the 21 in the expected line.
    cells[0x1E] = 0x04 | 0x01 | 0x10;   // the emergency and the temperature probe on as well
    cells[0x1B] = 55;
    const QString other = file("options.VPE");
    ASSERT_TRUE(writeFile(other, vpeBytes("options", cells)));
    const CliRun run = runCli({"diff", other, "--port", port});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              "Switch Parameters > CUT OFF > CUT Steps (CUTStep)  40 -> 55  40 -> 55\n"
              "Switch Parameters > Emergency, Switching, Limiter, CUT OFF, Temperature Probe "
              "(OptionFlags)  4 -> 21  Emergency: Disabled -> Enabled; "
              "Temperature Probe: Disabled -> Enabled\n");
}

// The defaults run from 100 to 141, and no cell of the pattern happens to equal its default. A
// cell the reset skipped would therefore still hold its old value and be caught.
TEST_F(Cli_reset, WritesTheDefaultsAndVerifiesThem)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    std::array<int, Cells> defaults{};
    for (int k = 0; k < Cells; ++k)
        defaults[std::size_t(k)] = 100 + k;
    const QString def = file("VUPE.DEF");
    ASSERT_TRUE(writeFile(def, vpeBytes("defaults", defaults)));
    const CliRun run = runCli({"reset", "--defaults", def, "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (int k = 0; k < Cells; ++k)
        EXPECT_EQ(board.eeprom(k), 100 + k) << "cell " << k;
}

TEST_F(Cli_report, TextHasTheHeaderAndOneLinePerCell)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const CliRun run = runCli({"report", "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The report ends with a line end, so the split leaves an empty last piece: 2 + 42 + 1 = 45
    // pieces. The size is asserted first because the loop below indexes the list up to 43.
    const QStringList lines = run.out.split('\n');
    // The comment line, the header, 42 cell lines and the end of the last line.
    ASSERT_EQ(lines.size(), 2 + Cells + 1);
    // No --comment was given; the comment line is kept empty rather than dropped, so the header
    // stays on the second line.
    EXPECT_EQ(lines[0], "");
    EXPECT_TRUE(lines[1].startsWith("Kestrilon - ")) << lines[1].toStdString();
    for (int k = 0; k < Cells; ++k)
        EXPECT_EQ(lines[2 + k], QString("%1,%2").arg(k).arg(patternValue(k)));
}

// runCli takes the display variables away, so this fails if making the PDF needs a screen. The
// first five bytes are enough here to tell a PDF from an empty or broken file.
TEST_F(Cli_report, PdfIsWrittenWithoutADisplay)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString pdf = file("report.pdf");
    const CliRun run = runCli({"report", "--pdf", pdf, "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// The values set on the board have to arrive in their columns as shown values: engine speed 35 as
// 3500, raw step 67 as 40 once the offset of 27 is taken off, and the status cell as it is.
// --duration ends the polling, which otherwise goes on until stopped.
TEST_F(Cli_monitor, CsvForTwoSecondsGivesAboutSixRowsOfTheBoardsValues)
{
    board.setEngineSpeed(35);
    ASSERT_TRUE(start()) << board.lastError();
    board.setEeprom(0x12, 2);        // BoardStatus
    board.setRam(0x8B, 27 + 40);     // step motor at 40 steps
    const CliRun run = runCli({"monitor", "--csv", "--duration", "2", "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 1);
    EXPECT_EQ(lines[0], "time_s,rpm,lambda_v,lambda_filtered_v,tps_v,step,vaporizer_c,"
                        "heating_left_s,gas,cut_off,board_status");
    const int rows = int(lines.size()) - 1;
    // A range and not a number: a slow machine may lose a poll, and the first and the last may
    // fall just inside the two seconds. Much outside it, the polling rate or the end of the run
    // has changed.
    EXPECT_GE(rows, 5);
    EXPECT_LE(rows, 8);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(',');
        // Asserted, since the lines below index up to field 10. An empty field would still count,
        // so columns cannot shift unnoticed.
        ASSERT_EQ(fields.size(), 11) << lines[i].toStdString();
        EXPECT_EQ(fields[1], "3500");
        EXPECT_EQ(fields[5], "40");
        EXPECT_EQ(fields[10], "2");
    }
}

TEST_F(Cli_monitor, TextRowsLineUpUnderTheHeadings)
{
    board.setEngineSpeed(35);
    ASSERT_TRUE(start()) << board.lastError();
    const CliRun run = runCli({"monitor", "--duration", "1", "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // The heading and at least two rows, so that the check of the alignment covers more than a
    // single row.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("rpm")) << lines[0].toStdString();
    // The column is right-aligned, so a number ends where its heading ends. The place just past
    // "rpm" minus four gives the four characters in which 3500 has to stand, one of them to the
    // left of the heading.
    const qsizetype rpmEnd = lines[0].indexOf("rpm") + 3;
    for (int i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), lines[0].size()) << lines[i].toStdString();
        EXPECT_EQ(lines[i].mid(rpmEnd - 4, 4), "3500") << lines[i].toStdString();
    }
}

// A board that stays quiet is told apart from a mistake in the arguments (2) and from a file error
// (4) by exit 3. As the program speaks only after the wake, the board must have seen no
// transaction at all.
TEST_F(Cli_silent_board, NoWakeGivesExitThreeWithinTheWait)
{
    board.setWakeEnabled(false);
    ASSERT_TRUE(start()) << board.lastError();
    const QString out = file("never.VPE");
    const CliRun run = runCli({"read", "--port", port, "--wait", "1", "-o", out});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("waiting")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("did not wake")) << run.err.toStdString();
    // The wait plus one transaction time-out at most.
    EXPECT_LT(run.elapsedMs, 1000 + 5000 + 2000);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(board.transactionCount(), 0);
}

TEST_F(Cli_silent_board, AWriteCutShortIsNotReportedAsDone)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString in = file("in.VPE");
    ASSERT_TRUE(writeFile(in, vpeBytes("in", patternCells())));
    // The 42 reads before the write, then five cell writes (two transactions each), then
    // silence.
    board.silentFrom(board.transactionCount() + Cells + 10);
    const CliRun run = runCli({"write", in, "--port", port});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("after 5 of 42 writes")) << run.err.toStdString();
}

// The file is loaded and checked before the board is touched. A refusal halfway through a write
// would leave the board with a mixture of old and new cells, so neither a transaction nor a
// changed cell is tolerated for any of the four runs.
TEST_F(Cli_bad_file, AFileTheLoadRefusesGivesExitFourAndWritesNothing)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    std::array<int, Cells> cells = patternCells();
    // Does not fit a cell's byte, whose range is 0 to 255; the file is otherwise well formed, so
    // this value alone is the reason for the refusal.
    cells[3] = 300;
    const QString bad = file("bad.VPE");
    ASSERT_TRUE(writeFile(bad, vpeBytes("bad", cells)));
    // Taken as a reference rather than assumed to be 0; the count must stand at the same number
    // after all the runs.
    const int before = board.transactionCount();

    struct Case {
        QStringList arguments;
    };
    const Case cases[] = {
        {{"write", bad, "--port", port}},
        {{"write", file("missing.VPE"), "--port", port}},
        {{"diff", bad, "--port", port}},
        {{"reset", "--defaults", bad, "--port", port}},
    };
    for (const Case &c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 4) << c.arguments.join(' ').toStdString() << "\n"
                                   << run.err.toStdString();
    }
    EXPECT_EQ(board.transactionCount(), before);
    for (int k = 0; k < Cells; ++k)
        EXPECT_EQ(board.eeprom(k), patternValue(k)) << "cell " << k;
}

// The refused line is quoted in the message, so bytes from a file reach the user's terminal.
// Control bytes have to be shown as text such as \x1b or \t, while a printable letter such as è is
// kept. Quoting the raw bytes would let a file operate the terminal.
TEST_F(Cli_bad_file, AHostileLineIsQuotedWithItsControlBytesEscaped)
{
    ASSERT_TRUE(start()) << board.lastError();
    // Line 5 would retitle the terminal, clear it and home the cursor; 0xE8 is a plain è and
    // 0x9D, undefined in Windows-1252, a C1 control.
    QByteArray bytes = "hostile\r\n";
    for (int k = 0; k < Cells; ++k)
        bytes += (k == 3 ? QByteArray("\x1b]0;owned\x07\x1b[2J\x1b[H\xe8\t\x9d")
                         : QByteArray::number(patternValue(k)))
                 + "\r\n";
    const QString hostile = file("hostile.VPE");
    ASSERT_TRUE(writeFile(hostile, bytes));
    const QString told = QString::fromUtf8(
        "This is not a parameter file that can be loaded: line 5 is not a whole number from 0 to "
        "255: \"\\x1b]0;owned\\x07\\x1b[2J\\x1b[H\xc3\xa8\\t\\x9d\".");
    for (const char *command : {"write", "diff"}) {
        SCOPED_TRACE(command);
        const CliRun run = runCli({command, hostile, "--port", port});
        EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
        // Compared as a whole line, so any addition or any byte left unescaped makes it fail.
        EXPECT_TRUE(run.err.split('\n').contains(told)) << run.err.toStdString();
        // Looks at the complete standard error, not just the quoted line. The category covers the
        // codes below 0x20 as well as 0x7F to 0x9F; the line feed is the one control character
        // allowed.
        for (const QChar c : run.err)
            EXPECT_TRUE(c == '\n' || c.category() != QChar::Other_Control)
                << "control character " << int(c.unicode()) << " in\n" << run.err.toStdString();
    }
    EXPECT_EQ(board.transactionCount(), 0);
}

// Both ways of making a file are tried, as the PDF takes another path than the parameter file. The
// program must not create the folder, must leave nothing behind, and has to name the path so that
// a typing mistake can be seen.
TEST_F(Cli_bad_file, AFileIntoAFolderThatIsNotThereGivesExitFour)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString vpe = file("no-such-folder/board.VPE");
    const QString pdf = file("no-such-folder/report.pdf");
    const QStringList cases[] = {
        {"read", "--port", port, "-o", vpe},
        {"report", "--port", port, "--pdf", pdf},
    };
    for (const QStringList &arguments : cases) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 4) << arguments.join(' ').toStdString() << "\n"
                                   << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("no-such-folder")) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(vpe));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Cli_bad_file, AReadIntoWhatIsNoOrdinaryFileOrIsWriteProtectedGivesExitFour)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    // The path as the bytes the system calls expect. The call returns a temporary that lasts to
    // the end of the full expression, so constData() may be used directly in the call.
    auto local = [this](const char *name) { return QFile::encodeName(file(name)); };
    ASSERT_EQ(::mkfifo(local("pipe.VPE").constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.VPE"));
    // A device node of the test's own where one may be made (root), never the system's; a user
    // who may not make one cannot replace /dev/null either.
    const bool madeNode = ::mknod(local("null").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // The three outcomes: "null" is relative and leads to the node beside the link; an ordinary
    // user links to /dev/null itself; root without the right to make nodes, as in some containers,
    // gets nullptr, and the cases that need a device are skipped.
    const char *device = madeNode ? "null" : ::geteuid() != 0 ? "/dev/null" : nullptr;
    if (device) {
        ASSERT_EQ(::symlink(device, local("to-device.VPE").constData()), 0);
    }
    const QByteArray kept = vpeBytes("kept", patternCells());
    ASSERT_TRUE(writeFile(file("kept.VPE"), kept));
    // Mode bits do not stop root from opening the file for writing. The refusal is expected all
    // the same, so the program has to judge by the mode and not by whether an open succeeds.
    ASSERT_EQ(::chmod(local("kept.VPE").constData(), 0444), 0);
    // System entries are included, since pipes and device nodes are left out of a QDir listing
    // without that flag. Compared again after the runs, the list shows both a lost entry and a
    // temporary file left over.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                   | QDir::NoDotAndDotDot);
    const struct {
        QString target;
        const char *reason;
    } cases[] = {
        {file("pipe.VPE"), "Not an ordinary file"},
        {madeNode ? file("null") : QString(), "Not an ordinary file"},
        {device ? file("to-device.VPE") : QString(), "Not an ordinary file"},
        {file("folder.VPE"), "Is a folder"},
        {file("kept.VPE"), "Is write-protected"},
    };
    for (const auto &c : cases) {
        // An empty target marks a case this machine cannot set up, as described for the device
        // above.
        if (c.target.isEmpty())
            continue;
        SCOPED_TRACE(c.target.toStdString());
        const CliRun run = runCli({"read", "--port", port, "-o", c.target});
        EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.target + ": " + c.reason)) << run.err.toStdString();
    }
    // Refused before the board was woken for it.
    EXPECT_EQ(board.transactionCount(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                         | QDir::NoDotAndDotDot),
              before);
    QFile f(file("kept.VPE"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
    struct stat st {};
    // A listing shows names only, and a pipe replaced by an ordinary file of the same name would
    // pass it. lstat looks at the entry itself; for the link below, stat follows it, so it must
    // still lead to a character device.
    EXPECT_TRUE(::lstat(local("pipe.VPE").constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    if (madeNode) {
        EXPECT_TRUE(::stat(local("to-device.VPE").constData(), &st) == 0 && S_ISCHR(st.st_mode));
    }
}

// The command line loads Qt Core (and Qt SQL for the service history) and nothing of Qt's GUI;
// the PDF comes from kestrilon-pdf. What it links, whatever the linker's defaults drop, is
// checked by layers_kestrilon_cli_*.
TEST(Cli_libraries, TheProgramNeedsQtCoreAndSqlAndNoGuiLibrary)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {"-d", QStringLiteral(KES_CLI)});
    ASSERT_TRUE(readelf.waitForFinished(10000)) << "readelf (binutils) is needed";
    ASSERT_EQ(readelf.exitCode(), 0);
    QStringList needed;
    for (const QString &line : QString::fromLocal8Bit(readelf.readAllStandardOutput()).split('\n'))
        if (line.contains("(NEEDED)") && line.contains("Qt6"))
            needed << line.section('[', 1).section(']', 0, 0);
    // The order of the entries depends on the linking and is no part of what is checked.
    needed.sort();
    EXPECT_EQ(needed, (QStringList{"libQt6Core.so.6", "libQt6Sql.so.6"}));
}

TEST(Cli_usage, MistakesOnTheCommandLineGiveExitTwo)
{
    // Wrong arguments must be found before the port is opened. /dev/null is no board, so a program
    // that tried it first would end with another status or sit out the wait. The missing command
    // in the first row counts as a mistake as well.
    const QStringList cases[] = {
        {},
        {"frobnicate", "--port", "/dev/null"},
        {"read"},                                           // no port
        {"read", "--port", "/dev/null", "--com", "1"},       // two ports
        {"read", "--com", "0"},                             // port numbers run 1..255
        {"read", "--com", "256"},
        {"write", "--port", "/dev/null"},                   // no file
        {"read", "extra", "--port", "/dev/null"},
        {"read", "--port", "/dev/null", "--no-verify"},     // another command's option
        {"read", "--port", "/dev/null", "--wait", "soon"},
        {"monitor", "--port", "/dev/null", "--duration", "0"},
    };
    for (const QStringList &arguments : cases) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    }
}

// The port's reason is the same English the window's translation starts from, whatever the
// machine's language and whatever language the folder's VUPE.CFG chooses for the window.
TEST(Cli_usage, APortThatCannotBeOpenedIsSaidInEnglishOnAnItalianMachine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile cfg(folder.filePath("VUPE.CFG"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("12\r\n");
    cfg.close();
    const CliRun run = runCli({"read", "--port", "/nonexistent/kes-tty9"},
                              {"LC_ALL=it_IT.UTF-8", "LANG=it_IT.UTF-8", "LANGUAGE=it"},
                              [&](QProcess &p) { p.setWorkingDirectory(folder.path()); });
    // The status is left open here; the wording is what counts. A run that timed out would also be
    // non-zero, but its error text is empty and the next check would fail.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("/nonexistent/kes-tty9 does not exist (is the adapter plugged in?)."))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QString::fromUtf8("non esiste"))) << run.err.toStdString();
}

// Help that was asked for is a result: it goes to standard output with exit 0, unlike a mistake,
// which gives 2.
TEST(Cli_usage, HelpListsTheCommandsAndTheExitStatus)
{
    const CliRun run = runCli({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    for (const char *word : {"ports", "read", "write", "diff", "report", "reset", "monitor",
                             "--port", "--com", "--wait", "Exit status"})
        EXPECT_TRUE(run.out.contains(QLatin1String(word))) << word;
}

// The cut falls on the two halves of one cell write. Without a reply to the value, the cell may
// hold the new number or the old one, and the message has to name it. Without a reply to the
// address, the value was not sent, so there is no doubt to mention. A reset gives the count of
// read-backs as well.
TEST_F(Cli_silent_board, AWriteOrResetCutAtTheTenthWriteNamesTheCellThatMayHaveBeenStored)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString in = file("in.VPE");
    ASSERT_TRUE(writeFile(in, vpeBytes("in", patternCells())));
    const QString def = file("VUPE.DEF");
    ASSERT_TRUE(writeFile(def, vpeBytes("defaults", patternCells())));
    const QString unconfirmed = "; SpeedMinClose (9) may have been stored: its write got no reply";
    const QString writeCut = "kestrilon-cli: the board stopped answering after 9 of 42 writes";
    const QString resetCut = "kestrilon-cli: the reset was cut short: the board stopped answering "
                             "after 9 of 42 writes and 0 of 42 read-backs";
    const struct {
        const char *what;
        QStringList arguments;
        // Counted from 0 at the start of the run, cell n is written by the transactions 42 + 2n
        // and 42 + 2n + 1. For cell 9 these are 60 and 61, that is Cells + 18 and Cells + 19.
        int silentAt;   // after the 42 reads, two transactions a cell: 42 + 18 is the tenth
                        // write's address, 42 + 19 its value
        QString told;
    } cases[] = {
        {"write, value without a reply", {"write", in}, Cells + 19, writeCut + unconfirmed},
        {"write, address without a reply", {"write", in}, Cells + 18, writeCut},
        {"reset, value without a reply", {"reset", "--defaults", def}, Cells + 19,
         resetCut + unconfirmed},
        {"reset, address without a reply", {"reset", "--defaults", def}, Cells + 18, resetCut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before wrote; otherwise the cells 0 to 8 would already match and
        // the check at the end of the loop would prove nothing.
        for (int k = 0; k < Cells; ++k)
            board.setEeprom(k, 0);
        // The board counts on over all the runs, so the point of silence is relative to the count
        // reached so far.
        board.silentFrom(board.transactionCount() + c.silentAt);
        const CliRun run = runCli(c.arguments + QStringList{"--port", port});
        // Ends the silence, or the next case would find a board that does not answer its first
        // read.
        board.silentFrom(-1);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // The whole line is compared, so an address case fails if it mentions the unconfirmed
        // cell, and a value case if it leaves it out.
        EXPECT_EQ(lines.last().toStdString(), c.told.toStdString());
        // The cells 0 to 8 were written before the cut. Cell 9 stays 0 in the simulator even when
        // its value went out, which the program has no way of knowing.
        for (int k = 0; k < Cells; ++k)
            EXPECT_EQ(board.eeprom(k), k < 9 ? patternValue(k) : 0) << "cell " << k;
    }
}

} // namespace

namespace {

TEST_F(Cli_silent_board, AWriteWhoseReadBackIsCutShortIsNotVerified)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString in = file("in.VPE");
    ASSERT_TRUE(writeFile(in, vpeBytes("in", patternCells())));
    // The 42 reads before, all 42 writes (two transactions each) and ten read-backs answer, then
    // silence.
    board.silentFrom(board.transactionCount() + Cells + 2 * Cells + 10);
    const CliRun run = runCli({"write", in, "--port", port});
    // Neither 0 nor 1 would be right: the cells cannot be called verified, yet none was seen to
    // differ. The stored values checked at the end show that the write itself was complete.
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the board stopped answering after 10 of 42 read-backs; the "
                                 "write is not verified"))
        << run.err.toStdString();
    // The ten cells read back held what was written: nothing to name.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    for (int k = 0; k < Cells; ++k)
        EXPECT_EQ(board.eeprom(k), patternValue(k)) << "cell " << k;
}

TEST_F(Cli_silent_board, AResetCutShortDuringItsReadBacksSaysHowFarItGot)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    std::array<int, Cells> defaults{};
    for (int k = 0; k < Cells; ++k)
        defaults[std::size_t(k)] = 100 + k;
    const QString def = file("VUPE.DEF");
    ASSERT_TRUE(writeFile(def, vpeBytes("defaults", defaults)));
    // The 42 reads before, all 42 writes and fifteen read-backs answer, then silence.
    board.silentFrom(board.transactionCount() + Cells + 2 * Cells + 15);
    const CliRun run = runCli({"reset", "--defaults", def, "--port", port});
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("the reset was cut short: the board stopped answering after "
                                 "42 of 42 writes and 15 of 42 read-backs"))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    for (int k = 0; k < Cells; ++k)
        EXPECT_EQ(board.eeprom(k), 100 + k) << "cell " << k;
}

} // namespace

namespace {

// strerror's words, whatever language the machine running the tests speaks.
const QStringList EnglishMessages = {"LC_ALL=C"};

// As a shell pipeline starts a program: SIGPIPE at its default, whatever the test process has.
void defaultSigpipe()
{
    ::signal(SIGPIPE, SIG_DFL);
}

// The program's standard output is the write end of a pipe whose read end is already closed.
CliRun runCliIntoAPipeWithoutReader(const QStringList &arguments)
{
    // The program's first write to standard output fails at once. Close-on-exec on both ends keeps
    // stray copies out of the program; the copy that dup2 makes on standard output does not carry
    // that flag and survives the exec.
    int ends[2];
    // The exit code of the empty result is -1, which no test expects, so a failure here shows up
    // as a failed test.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {};
    ::close(ends[0]);
    const int writeEnd = ends[1];
    const CliRun run = runCli(arguments, EnglishMessages, [writeEnd](QProcess &process) {
        // Runs in the child after QProcess has put its own pipes in place, so dup2 replaces the
        // pipe to the test and run.out stays empty; standard error still arrives. Between fork and
        // exec only async-signal-safe calls may be made, which holds for dup2 and signal.
        process.setChildProcessModifier([writeEnd] {
            ::dup2(writeEnd, STDOUT_FILENO);
            // An ignored SIGPIPE would be inherited through the exec and the write would merely
            // return an error. With the default, a program that takes no care of the signal is
            // killed by it, and runCli reports -1.
            defaultSigpipe();
        });
    });
    ::close(writeEnd);
    return run;
}

// The program is started with these standard streams closed.
CliRun runCliWithout(const QStringList &arguments, std::initializer_list<int> closed)
{
    // A copy, as the elements of an initializer list live only as long as the caller's expression.
    // The lambdas then hold the numbers themselves.
    const std::vector<int> streams(closed);
    return runCli(arguments, EnglishMessages, [streams](QProcess &process) {
        // Closing happens last before the exec, after QProcess has connected the streams, so the
        // program really starts with these descriptors free. Its output on them is lost, and the
        // matching text in the result is empty.
        process.setChildProcessModifier([streams] {
            for (int fd : streams)
                ::close(fd);
        });
    });
}

// The error lines that say standard output failed, and whether the last line is one of them.
int outputFailures(const CliRun &run, const QString &reason, bool *last)
{
    // Complete lines are compared, so the count is that of the exact message; a second one in
    // other words would not be counted but would stop it from being the last.
    const QString line = "kestrilon-cli: cannot write to standard output: " + reason;
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    *last = !lines.isEmpty() && lines.last() == line;
    return int(lines.count(line));
}

// Writes to /dev/full fail with "No space left on device". Each command that prints a result must
// notice this, say it once and exit 4, even where the result alone would give 0 or 1. A script
// that saves the output could otherwise keep an empty file as a good one.
TEST_F(Cli_output, EveryResultThatMeetsAFullDiskGivesExitFourAndSaysSo)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    std::array<int, Cells> other = patternCells();
    // The board holds 164 here, so diff has a line to print and thus something that can fail.
    other[0x17] = 25;
    const QString changed = file("changed.VPE");
    ASSERT_TRUE(writeFile(changed, vpeBytes("changed", other)));
    const QString def = file("VUPE.DEF");
    ASSERT_TRUE(writeFile(def, vpeBytes("defaults", patternCells())));
    // write and reset then have a cell to list on standard output.
    board.storeWrongValue(0x17, 200);

    const QStringList cases[] = {
        {"--help"},
        {"ports"},
        {"read", "--port", port},
        {"diff", changed, "--port", port},
        {"report", "--port", port},
        {"monitor", "--port", port},          // polls until stopped: it has to stop itself
        {"monitor", "--csv", "--port", port},
        {"write", changed, "--port", port},
        {"reset", "--defaults", def, "--port", port},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = runCli(arguments, EnglishMessages, [](QProcess &process) {
            // The stream goes straight to the device and not through the test. Standard error
            // remains a pipe and brings the message back.
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        });
        EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
        bool last = false;
        // Exactly one message, however many lines the command tried to print after the first
        // failure.
        EXPECT_EQ(outputFailures(run, "No space left on device", &last), 1) << run.err.toStdString();
        if (arguments.first() != "write") {   // write says the differing count after it
            EXPECT_TRUE(last) << run.err.toStdString();
        }
    }
}

TEST_F(Cli_output, AReaderThatHasGoneGivesExitFourRatherThanASilentDeath)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QStringList cases[] = {
        {"--help"},
        {"ports"},
        {"read", "--port", port},
        {"report", "--port", port},
        {"monitor", "--port", port},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = runCliIntoAPipeWithoutReader(arguments);
        // runCli turns the death by SIGPIPE into -1. Status 4 proves that the program survived the
        // signal and got to report the error itself.
        EXPECT_EQ(run.exitCode, 4) << "-1 is a death by a signal\n" << run.err.toStdString();
        bool last = false;
        EXPECT_EQ(outputFailures(run, "Broken pipe", &last), 1) << run.err.toStdString();
        EXPECT_TRUE(last) << run.err.toStdString();
    }
}

// Waits for a whole line on fd, as a reader such as `head -1` would take it.
bool lineArrives(int fd, int timeoutMs)
{
    // Takes one byte at a time, so nothing beyond the line end is consumed and the next call
    // begins with the next line. A stream that ends early gives false at once, and silence does so
    // after timeoutMs.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Short waits of 100 ms, so that the overall limit is looked at again while nothing
        // arrives. A poll that was interrupted is simply repeated.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
    }
    return false;
}

// Handles the process itself, as runCli returns only at the end of a run and the reader has to
// leave in the middle of this one. The monitor gets no --duration: it ends only if it notices the
// broken pipe.
TEST_F(Cli_output, TheMonitorStopsPollingWhenItsReaderLeavesHalfWay)
{
    ASSERT_TRUE(start()) << board.lastError();
    int ends[2];
    // Close-on-exec matters for the read end: if the program inherited a copy, the pipe would
    // still have a reader after the test closed its own, and the monitor would go on without an
    // error.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int readEnd = ends[0];
    const int writeEnd = ends[1];
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([writeEnd] {
        ::dup2(writeEnd, STDOUT_FILENO);
        defaultSigpipe();
    });
    process.start(QStringLiteral(KES_CLI), {"monitor", "--csv", "--port", port});
    ::close(writeEnd);
    // The heading and two rows, then the reader goes.
    for (int line = 0; line < 3; ++line)
        ASSERT_TRUE(lineArrives(readEnd, 30000)) << "line " << line;
    ::close(readEnd);
    // With the reader gone, one of the next rows must fail and end the polling. A monitor that
    // missed it would keep the port busy with nobody listening.
    ASSERT_TRUE(process.waitForFinished(30000)) << "still polling";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 4);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                    .endsWith("kestrilon-cli: cannot write to standard output: Broken pipe\n"));
}

// Descriptor 1 does not exist when the program starts, and the first file it opens could be given
// that number. The result must be reported as not written, with the system's "Bad file
// descriptor", and must not end up in whatever took its place.
TEST_F(Cli_output, AClosedStandardOutputIsAFailureToWriteIt)
{
    ASSERT_TRUE(start()) << board.lastError();
    const CliRun run = runCliWithout({"read", "--port", port}, {STDOUT_FILENO});
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith("kestrilon-cli: cannot write to standard output: Bad file "
                                 "descriptor\n"))
        << run.err.toStdString();
}

// An open takes the lowest free number, so with 1 and 2 closed the serial port could become
// standard output or standard error. Every message would then go to the board as bytes of the
// protocol. The exact list of transactions shows that this does not happen.
TEST_F(Cli_output, WithoutItsStandardStreamsTheProgramSendsTheBoardOnlyItsReads)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    board.clearTransactions();
    const QString out = file("board.VPE");
    const CliRun run = runCliWithout({"read", "--port", port, "-o", out},
                                     {STDOUT_FILENO, STDERR_FILENO});
    // The result goes into the file, so the missing standard output is no failure for this
    // command.
    EXPECT_EQ(run.exitCode, 0);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vpeBytes("", patternCells()));
    // The 42 cell reads (CmdReadEE, 0x06) and nothing else: no message went down the line.
    const std::vector<sim::Transaction> seen = board.transactions();
    // Asserted before the loop, which indexes the 42 entries. More entries would mean that
    // something besides the reads reached the board.
    ASSERT_EQ(seen.size(), std::size_t(Cells));
    for (int k = 0; k < Cells; ++k) {
        EXPECT_EQ(seen[std::size_t(k)].cmd, 0x06) << "transaction " << k;
        EXPECT_EQ(seen[std::size_t(k)].arg, k) << "transaction " << k;
    }
}

} // namespace

namespace {

// ---- The journal of changes a write or a reset keeps ----

const QString JournalHeader =
    "time,source,cell,name,old_raw,old_shown,new_raw,new_shown,outcome";
// ISO 8601 with milliseconds and the UTC offset.
const QRegularExpression JournalTime(
    R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d\d\d[+-]\d\d:\d\d$)");

// The program puts its own folder below the data home, so a test finds the journal of a run from
// the XDG_DATA_HOME it gave it.
QString journalFolder(const QString &dataHome)
{
    return dataHome + "/kestrilon/journal";
}

// The journal files a run left, by name.
QStringList journalFiles(const QString &dataHome)
{
    // Empty as well when the folder was never made, which is how the tests see that a run kept no
    // journal. Names begin with the date and time, so sorting by name is sorting by age.
    return QDir(journalFolder(dataHome)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The file's lines, each ended by CRLF, one line of the result each; a time that is not ISO 8601
// fails the test, and the rest of each row is kept without it.
std::string journalLines(const QString &path)
{
    // The times change from run to run, so each is checked for its form and then cut off, and the
    // rest can be compared as fixed text. A file that cannot be opened gives a text that matches
    // no expectation.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "cannot open " + path.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.endsWith("\r\n")) << text.toStdString();
    QStringList lines = text.split("\r\n");
    // The last line ends in CRLF too, so the split leaves one empty piece at the end.
    lines.removeLast();
    // Begins at 1 because the first line is the heading, which has a column "time" but no time in
    // it.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString time = lines[i].section(',', 0, 0);
        EXPECT_TRUE(JournalTime.match(time).hasMatch()) << lines[i].toStdString();
        lines[i] = lines[i].section(',', 1);
    }
    return lines.join('\n').toStdString();
}

// Joins the expected rows just as journalLines() does, so a mismatch is printed line by line.
std::string lines(const QStringList &expected)
{
    return expected.join('\n').toStdString();
}

// Adds a file and a defaults file that ask for the same two changes, so a write and a reset can go
// through the same checks with the same expected numbers.
class JournalFixture : public BoardFixture {
protected:
    // The board of these tests: the pattern, with TPSHyst 10 and Soglia_Comm 23; the file (and
    // the defaults) the same but for TPSHyst 5 and Soglia_Comm 25.
    void SetUp() override
    {
        BoardFixture::SetUp();
        std::array<int, Cells> changed = patternCells();
        changed[0x0C] = 5;
        changed[0x17] = 25;
        ASSERT_TRUE(writeFile(file("changed.VPE"), vpeBytes("changed", changed)));
        ASSERT_TRUE(writeFile(file("VUPE.DEF"), vpeBytes("defaults", changed)));
    }
    // Apart from SetUp because a write leaves the board with the file's values: a test that runs
    // several commands calls this before each one to have two cells to change again.
    void setBoard()
    {
        setPattern();
        board.setEeprom(0x0C, 10);
        board.setEeprom(0x17, 23);
    }
    struct Command {
        const char *what;
        QStringList arguments;
        QString source;
    };
    // The two commands that change the board, without --port, which the caller adds. The source is
    // what the journal is to say: a write names its file without the folder, a reset names none.
    // Tests rely on the order, write first and reset second.
    std::vector<Command> commands() const
    {
        return {{"write", {"write", file("changed.VPE")}, "cli write changed.VPE"},
                {"reset", {"reset", "--defaults", file("VUPE.DEF")}, "cli reset"}};
    }
};

using Cli_journal = JournalFixture;

// To know the old values the program reads the whole board before it writes. It writes all 42
// cells but journals only the two whose value changes, with raw and shown values and the outcome
// after the read-back.
TEST_F(Cli_journal, AWriteOrResetReadsFirstAndJournalsExactlyTheChangedCells)
{
    ASSERT_TRUE(start()) << board.lastError();
    for (const Command &c : commands()) {
        SCOPED_TRACE(c.what);
        setBoard();
        // A new data home for each command, so the one file expected can only come from this run.
        QTemporaryDir home;
        board.clearTransactions();
        const CliRun run = runCli(c.arguments + QStringList{"--port", port},
                                  {"XDG_DATA_HOME=" + home.path()});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(board.eeprom(0x0C), 5);
        EXPECT_EQ(board.eeprom(0x17), 25);

        const QStringList files = journalFiles(home.path());
        ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
        EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d_\d{6}\.csv$)").match(files[0]).hasMatch())
            << files[0].toStdString();
        const QString path = journalFolder(home.path()) + "/" + files[0];
        const QStringList expected = {
            JournalHeader,
            c.source + ",12,TPSHyst,10,0.195 Volts,5,0.098 Volts,stored",
            c.source + ",23,Soglia_Comm,23,2300 RPM,25,2500 RPM,stored",
        };
        EXPECT_EQ(journalLines(path), lines(expected));

        // On the wire: the 42 reads, then the 42 writes (address and value), then the read-backs.
        const std::vector<sim::Transaction> seen = board.transactions();
        // 42 reads, 84 transactions for the writes and 42 read-backs make 168. The journal must
        // cost the board no more than the one read beforehand.
        ASSERT_EQ(seen.size(), std::size_t(4 * Cells));
        for (int k = 0; k < Cells; ++k) {
            EXPECT_EQ(seen[std::size_t(k)].cmd, 0x06) << "transaction " << k;
            EXPECT_EQ(seen[std::size_t(k)].arg, k) << "transaction " << k;
        }
        EXPECT_EQ(seen[Cells].cmd, 0x01) << "the first write's address";
        EXPECT_EQ(seen[Cells + 1].cmd, 0x05) << "the first write's value";

        // The same again changes no cell: no row, and no file for it.
        const CliRun again = runCli(c.arguments + QStringList{"--port", port},
                                    {"XDG_DATA_HOME=" + home.path()});
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        // The same list of names and, below, the same content: the second run neither started a
        // file nor added to the old one.
        EXPECT_EQ(journalFiles(home.path()), files);
        EXPECT_EQ(journalLines(path), lines(expected));
    }
}

// The row keeps 25, the value that was to be stored, and says "differs" instead of "stored". The
// healthy cell of the same run is still journaled as stored.
TEST_F(Cli_journal, AWornCellIsARowThatDiffers)
{
    ASSERT_TRUE(start()) << board.lastError();
    board.storeWrongValue(0x17, 200);   // Soglia_Comm keeps 200 whatever is written
    const struct {
        Command command;
        QString out;
        QString err;   // the last line on stderr; none for a reset
    } cases[] = {
        {commands()[0], "Soglia_Comm  wrote 25, board holds 200\n",
         "kestrilon-cli: 1 cell(s) read back another value\n"},
        {commands()[1], "Soglia_Comm  did not take its default 25\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.what);
        setBoard();
        QTemporaryDir home;
        const CliRun run = runCli(c.command.arguments + QStringList{"--port", port},
                                  {"XDG_DATA_HOME=" + home.path()});
        // As for any cell that reads back another value.
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(run.err.endsWith(c.err)) << run.err.toStdString();
        }
        const QStringList files = journalFiles(home.path());
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(journalLines(journalFolder(home.path()) + "/" + files[0]),
                  lines({JournalHeader,
                         c.command.source + ",12,TPSHyst,10,0.195 Volts,5,0.098 Volts,stored",
                         c.command.source + ",23,Soglia_Comm,23,2300 RPM,25,2500 RPM,differs"}));
    }
}

TEST_F(Cli_journal, AJournalThatCannotBeWrittenIsSaidOnceAndStopsNoWrite)
{
    ASSERT_TRUE(start()) << board.lastError();
    // A file where the data folder should be: no folder can be made in it, for root either.
    const QString home = file("not-a-folder");
    ASSERT_TRUE(writeFile(home, "x"));
    // The path and the fixed words are matched exactly, with the path escaped since it may hold
    // characters special to a pattern. Only the date and time in the file's name are left open.
    // The anchors allow nothing else on the line.
    const QRegularExpression told(
        "^kestrilon-cli: the journal of changes cannot be written to "
        + QRegularExpression::escape(home + "/kestrilon/journal/")
        + R"(\d{4}-\d\d-\d\d_\d{6}\.csv: the folder )"
        + QRegularExpression::escape(home + "/kestrilon/journal")
        + " could not be made; this write is not in it$");
    for (const Command &c : commands()) {
        SCOPED_TRACE(c.what);
        setBoard();
        const CliRun run =
            runCli(c.arguments + QStringList{"--port", port}, {"XDG_DATA_HOME=" + home});
        // The journal is a by-product. Its failure is told on standard error, while the write is
        // carried out and verified, so the status stays 0 and standard output stays empty.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(board.eeprom(0x0C), 5);
        EXPECT_EQ(board.eeprom(0x17), 25);
        const QStringList said = run.err.split('\n').filter("journal");
        // Both commands would have two rows to journal; the complaint comes once for the run and
        // not once for each row.
        ASSERT_EQ(said.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(told.match(said[0]).hasMatch()) << said[0].toStdString();
    }
}

// Without a complete picture of the old values nothing may be changed, as they could no longer be
// recorded. The silence begins at the eleventh of the reads that come first, so the write phase is
// never reached.
TEST_F(Cli_journal, AReadBeforeTheWriteCutShortWritesNothing)
{
    ASSERT_TRUE(start()) << board.lastError();
    for (const Command &c : commands()) {
        SCOPED_TRACE(c.what);
        setBoard();
        QTemporaryDir home;
        board.clearTransactions();
        board.silentFrom(board.transactionCount() + 10);
        const CliRun run = runCli(c.arguments + QStringList{"--port", port, "--wait", "5"},
                                  {"XDG_DATA_HOME=" + home.path()});
        board.silentFrom(-1);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith("kestrilon-cli: the board stopped answering after 10 of 42 "
                                     "reads; nothing was written\n"))
            << run.err.toStdString();
        // The log was cleared just before the run, so these are its own transactions. Any command
        // other than a read would mean that writing had begun.
        for (const sim::Transaction &t : board.transactions())
            EXPECT_EQ(t.cmd, 0x06) << "only reads";
        EXPECT_EQ(board.eeprom(0x0C), 10);
        EXPECT_EQ(board.eeprom(0x17), 23);
        EXPECT_TRUE(journalFiles(home.path()).isEmpty());
    }
}

// Cells 0 to 8 already hold the file's values, so their writes leave no row, and cell 9 gives the
// only one: old 0, new 7 * 9 + 3 = 66. The last column tells whether the value may have been
// stored or cannot have been.
TEST_F(Cli_journal, AWriteCutShortJournalsWhatBecameOfTheCellItStopped)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString in = file("pattern.VPE");
    ASSERT_TRUE(writeFile(in, vpeBytes("pattern", patternCells())));
    const struct {
        const char *what;
        int silentAt;   // after the 42 reads: 18 is the tenth write's address, 19 its value
        QString row;
    } cases[] = {
        // The value went out and no reply came: the board may hold it.
        {"value without a reply", Cells + 19,
         "cli write pattern.VPE,9,SpeedMinClose,0,-,66,0.606,unconfirmed"},
        // The address got no reply, so the value never went.
        {"address without a reply", Cells + 18,
         "cli write pattern.VPE,9,SpeedMinClose,0,-,66,0.606,not sent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Only SpeedMinClose (9) differs from the file among the cells written before the cut.
        setPattern();
        board.setEeprom(9, 0);
        QTemporaryDir home;
        board.silentFrom(board.transactionCount() + c.silentAt);
        const CliRun run = runCli({"write", in, "--port", port, "--wait", "5"},
                                  {"XDG_DATA_HOME=" + home.path()});
        board.silentFrom(-1);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        const QStringList files = journalFiles(home.path());
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(journalLines(journalFolder(home.path()) + "/" + files[0]),
                  lines({JournalHeader, c.row}));
    }
}

} // namespace

namespace {

// ---- What a run says it did ----

const QString IsoTime = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d\d\d[+-]\d\d:\d\d)";

// The lines of stderr, without the empty end.
QStringList errLines(const CliRun &run)
{
    return run.err.split('\n', Qt::SkipEmptyParts);
}

// The lines of a PDF's text with text on them, spaces run together.
QStringList pdfLines(const QString &pdf)
{
    // Lets a test read a PDF as plain lines. Failures are added here and an empty list is
    // returned, so a missing tool fails the test instead of quietly skipping the check.
    const QString tool = QStringLiteral(KES_PDFTOTEXT);
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed to read the PDF";
        return {};
    }
    QProcess p;
    // -layout keeps text that stands side by side on one line, and the final "-" sends the text to
    // standard output. The padding this brings is taken out again below.
    p.start(tool, {"-layout", pdf, "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    QStringList out;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QString text = line.simplified().remove(QChar('\f'));
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

using Cli_said = JournalFixture;

// The closing sentence is a promise that the work was done as asked. It is expected once, as the
// last line, for complete work, and not at all when a cell differs or is worn. A report printed as
// text needs none, since the report itself is the result.
TEST_F(Cli_said, EachDoneWorkSaysWhatItDidInOneLastLineAndNothingElseDoes)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString changed = file("changed.VPE");
    const QString def = file("VUPE.DEF");
    const QString pdf = file("report.pdf");
    // Starts from the usual board and gives the two cells the values of the file, so that diff
    // finds no difference.
    auto boardAsFile = [this] {
        setBoard();
        board.setEeprom(0x0C, 5);
        board.setEeprom(0x17, 25);
    };
    auto boardWithAWornCell = [this] {
        setBoard();
        board.storeWrongValue(0x17, 200);
    };
    const struct {
        const char *what;
        QStringList arguments;
        std::function<void()> prepare;
        int exitCode;
        QString said;   // the last line on stderr; empty: none of the lines below
    } cases[] = {
        {"write", {"write", changed}, [this] { setBoard(); }, 0,
         "kestrilon-cli: 42 cells written and read back"},
        {"write unverified", {"write", changed, "--no-verify"}, [this] { setBoard(); }, 0,
         "kestrilon-cli: 42 cells written, not read back (--no-verify)"},
        {"reset", {"reset", "--defaults", def}, [this] { setBoard(); }, 0,
         "kestrilon-cli: 42 cells reset to the defaults of " + def + " and read back"},
        {"report into a PDF", {"report", "--pdf", pdf}, [this] { setBoard(); }, 0,
         "kestrilon-cli: the report was written to " + pdf},
        {"diff, the same", {"diff", changed}, boardAsFile, 0,
         "kestrilon-cli: no difference: the board holds the 42 cells of " + changed},
        {"diff against the defaults, the same", {"diff", "--against-defaults", "--defaults", def},
         boardAsFile, 0,
         "kestrilon-cli: no difference: the board holds the 42 cells of the defaults in " + def},
        // Not done as asked: no line says it was.
        {"diff with a difference", {"diff", changed}, [this] { setBoard(); }, 1, ""},
        {"write with a worn cell", {"write", changed}, boardWithAWornCell, 1, ""},
        {"reset with a worn cell", {"reset", "--defaults", def}, boardWithAWornCell, 1, ""},
        {"report as text", {"report"}, [this] { setBoard(); }, 0, ""},
    };
    // Fragments found in the closing lines above. For a case without such a line none may appear
    // anywhere on standard error, not even in a changed wording.
    const QStringList doneWords = {"written", "reset to", "no difference"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const CliRun run = runCli(c.arguments + QStringList{"--port", port});
        // Takes the worn cell back, so that it cannot reach the cases that follow.
        board.storeWrongValue(0x17, -1);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        const QStringList lines = errLines(run);
        // Also for the cases without a closing line: these runs wait for the board and say so, and
        // last() below needs at least one entry.
        ASSERT_FALSE(lines.isEmpty());
        if (!c.said.isEmpty()) {
            EXPECT_EQ(lines.last().toStdString(), c.said.toStdString());
            EXPECT_EQ(lines.count(c.said), 1);
        } else {
            for (const QString &word : doneWords)
                EXPECT_TRUE(lines.filter(word).isEmpty()) << run.err.toStdString();
        }
    }
}

TEST_F(Cli_report, TheCommentIsTheFirstLineAndTheHeaderCarriesTheVersion)
{
    ASSERT_TRUE(start()) << board.lastError();
    setPattern();
    const struct {
        QString comment;
        QString firstLine;
    } cases[] = {
        {"fleet car 7", "fleet car 7"},
        // A comment stays one line of the report, as the window's comment field keeps it.
        {"two\nlines", "two lines"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.comment.toStdString());
        const CliRun run = runCli({"report", "--comment", c.comment, "--port", port});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.split('\n');
        ASSERT_EQ(lines.size(), 2 + Cells + 1);
        EXPECT_EQ(lines[0], c.firstLine);
        // The window's header: its caption ("Kestrilon - Ver 1.5"), the date and the time.
        EXPECT_TRUE(lines[1].startsWith("Kestrilon - Ver 1.5 - ")) << lines[1].toStdString();
        EXPECT_EQ(lines[2 + 0x17], QString("23,%1").arg(patternValue(0x17)));
    }

    const QString pdf = file("report.pdf");
    // (No "fl" or "fi": pdftotext gives their ligatures back.)
    const CliRun run =
        runCli({"report", "--pdf", pdf, "--comment", "van 7 service", "--port", port});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The PDF is checked through its text: the comment on top and the window's header under it,
    // the same order as in the text report.
    const QStringList printed = pdfLines(pdf);
    ASSERT_GE(printed.size(), 2);
    EXPECT_EQ(printed[0], "van 7 service");
    EXPECT_TRUE(printed[1].startsWith("Kestrilon - Ver 1.5 - ")) << printed[1].toStdString();
}

// ---- The service history a read, write or reset keeps ----

class HistoryFixture : public JournalFixture {
protected:
    // Gives each test its own data home and its own settings home, both empty, so the jobs counted
    // are the test's own.
    void SetUp() override
    {
        JournalFixture::SetUp();
        ASSERT_TRUE(home.isValid());
    }
    QString historyFile() const { return home.path() + "/kestrilon/history.sqlite"; }
    // The window's settings on this PC, as its history window writes them.
    QString settingsFile() const { return config.path() + "/kestrilon/kestrilon.conf"; }
    // For the commands that work on the history alone and need no board. Without --port the test
    // also proves that none is asked for.
    CliRun cli(const QStringList &arguments) const
    {
        return runCli(arguments, {"XDG_DATA_HOME=" + home.path(),
                                  "XDG_CONFIG_HOME=" + config.path()});
    }
    // The same folders, with the board's port added at the end; the board must have been started
    // before.
    CliRun onBoard(const QStringList &arguments) const
    {
        return cli(arguments + QStringList{"--port", port});
    }
    // The board's cells as setBoard() leaves them, with TPSHyst and Soglia_Comm as given.
    static history::Cells cellsWith(int tpsHyst, int sogliaComm)
    {
        history::Cells cells{};
        for (int k = 0; k < Cells; ++k)
            cells[std::size_t(k)] = patternValue(k);
        cells[0x0C] = std::uint8_t(tpsHyst);
        cells[0x17] = std::uint8_t(sogliaComm);
        return cells;
    }
    // Every job of the history file, newest first, read with the history's own store; none
    // when there is no file (and none is made).
    static std::vector<history::Job> jobsIn(const QString &file)
    {
        std::vector<history::Job> jobs;
        // Looked at first, because many tests check that a run made no history file, and opening
        // the store here must not be what creates one.
        if (!QFile::exists(file))
            return jobs;
        QString error;
        const std::unique_ptr<history::Store> store = history::Store::open(file, &error);
        if (!store) {
            ADD_FAILURE() << error.toStdString();
            return jobs;
        }
        // The list holds only summaries, so each job is fetched again by its id with its cells,
        // changes and events. The limit of 1000 is far above the few jobs a test makes.
        for (const history::JobSummary &s : store->list({}, 1000, 0)) {
            if (const std::optional<history::Job> job = store->job(s.id))
                jobs.push_back(*job);
            else
                ADD_FAILURE() << "job " << s.id << " listed but not there";
        }
        return jobs;
    }
    std::vector<history::Job> jobs() const { return jobsIn(historyFile()); }

    QTemporaryDir home;
    QTemporaryDir config;
};

using Cli_history = HistoryFixture;
using Cli_job = HistoryFixture;

// One run gives one job. It holds the vehicle and the fitter from the command line, the full cell
// sets before and after, the two changes with their outcome, and the loading of the file as an
// event.
TEST_F(Cli_history, AWriteWithAPlateRecordsOneJobOfTheBoardBeforeAndAfter)
{
    ASSERT_TRUE(start()) << board.lastError();
    setBoard();
    // The bounds are a millisecond wider on both sides, so that a time rounded on its way into the
    // history still falls between them.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const CliRun run = onBoard({"write", file("changed.VPE"), "--plate", "AB123CD", "--vin",
                                "ZFA19900001234567", "--fitter", "Rossi"});
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(board.eeprom(0x0C), 5);

    const std::vector<history::Job> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    const history::Job &job = all[0];
    EXPECT_EQ(job.vehicle.plate, "AB123CD");
    EXPECT_EQ(job.vehicle.vin, "ZFA19900001234567");
    EXPECT_EQ(job.fitter, "Rossi");
    EXPECT_EQ(job.origin, "cli");
    EXPECT_FALSE(job.hardwareVersion.has_value());
    EXPECT_EQ(job.asFound, cellsWith(10, 23));
    EXPECT_EQ(job.asLeft, cellsWith(5, 25));
    EXPECT_TRUE(before <= job.start && job.start <= job.end && job.end <= after)
        << job.start.toString(Qt::ISODateWithMs).toStdString() << " "
        << job.end.toString(Qt::ISODateWithMs).toStdString();
    // Asserted, as the loop indexes two entries. They are expected in the order of the cells, 12
    // and then 23.
    ASSERT_EQ(job.changes.size(), 2u);
    const struct {
        int cell, oldRaw, newRaw;
    } changes[] = {{12, 10, 5}, {23, 23, 25}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const history::JobChange &c = job.changes[i];
        EXPECT_EQ(c.source, "cli write changed.VPE");
        EXPECT_EQ(c.cell, changes[i].cell);
        EXPECT_EQ(c.oldRaw, std::optional<std::uint8_t>(changes[i].oldRaw));
        EXPECT_EQ(c.newRaw, changes[i].newRaw);
        EXPECT_EQ(c.outcome, "stored");
        EXPECT_TRUE(job.start <= c.time && c.time <= job.end);
    }
    ASSERT_EQ(job.events.size(), 1u);
    EXPECT_EQ(job.events[0].kind, "load");
    EXPECT_EQ(job.events[0].detail, "changed.VPE");
    EXPECT_TRUE(job.calibrations.empty());
}

// A read changes nothing, so its cells as left equal those as found, and the saved file is its
// event. A reset has two changes and no event. The plate is optional: without it the job is still
// kept, with an empty vehicle.
TEST_F(Cli_history, EveryReadAndResetIsAJobTooWithTheVehicleWhenGiven)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString out = file("out.VPE");
    const struct {
        const char *what;
        QStringList arguments;
        QString plate, fitter;
        history::Cells asLeft;
        std::vector<history::JobChange> changes;   // times not compared
        std::vector<std::pair<QString, QString>> events;
    } cases[] = {
        {"read into a file", {"read", "-o", out, "--plate", "XY 999 ZZ", "--fitter", "Bianchi"},
         "XY 999 ZZ", "Bianchi", cellsWith(10, 23), {}, {{"save", "out.VPE"}}},
        {"reset without a vehicle", {"reset", "--defaults", file("VUPE.DEF")}, "", "",
         cellsWith(5, 25),
         {{{}, "cli reset", 12, 10, 5, "stored"}, {{}, "cli reset", 23, 23, 25, "stored"}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setBoard();
        // Removes the history of the case before, so the one job expected belongs to this run. The
        // folder itself is made again because the next run is pointed at it.
        QDir(home.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home.path()));
        const CliRun run = onBoard(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const std::vector<history::Job> all = jobs();
        ASSERT_EQ(all.size(), 1u);
        const history::Job &job = all[0];
        EXPECT_EQ(job.vehicle, (history::Vehicle{c.plate, "", "", std::nullopt}));
        EXPECT_EQ(job.fitter, c.fitter);
        EXPECT_EQ(job.asFound, cellsWith(10, 23));
        EXPECT_EQ(job.asLeft, c.asLeft);
        EXPECT_TRUE(job.end.isValid());
        std::vector<history::JobChange> changes = job.changes;
        // The times differ in every run. Emptying them makes the changes equal to those in the
        // table, which have none either.
        for (history::JobChange &change : changes)
            change.time = {};
        EXPECT_EQ(changes, c.changes);
        std::vector<std::pair<QString, QString>> events;
        for (const history::JobEvent &e : job.events)
            events.emplace_back(e.kind, e.detail);
        EXPECT_EQ(events, c.events);
    }
}

// Ties the outcome of the cell at the cut to what can be claimed of the whole board: one cell in
// doubt means there is no set as left. When the value was not sent, the nine earlier writes only
// repeated what the board held, so the set as left is the set as found.
TEST_F(Cli_history, AWriteCutShortIsAJobOfWhatBecameOfItAndAReadCutShortIsNone)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString in = file("pattern.VPE");
    ASSERT_TRUE(writeFile(in, vpeBytes("pattern", patternCells())));
    history::Cells found{};
    for (int k = 0; k < Cells; ++k)
        found[std::size_t(k)] = patternValue(k);
    // The only cell that differs from the file, so the job has exactly one change.
    found[9] = 0;
    const struct {
        const char *what;
        int silentAt;   // after the 42 reads: 18 is the tenth write's address, 19 its value
        QString outcome;
        std::optional<history::Cells> asLeft;
    } cases[] = {
        // The board may or may not hold the cell the cut came on: the set as left is not known.
        {"value without a reply", Cells + 19, "unconfirmed", std::nullopt},
        // The value never went: the board holds what it held.
        {"address without a reply", Cells + 18, "not sent", found},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setPattern();
        board.setEeprom(9, 0);
        QDir(home.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home.path()));
        board.silentFrom(board.transactionCount() + c.silentAt);
        const CliRun run = onBoard({"write", in, "--wait", "5", "--plate", "AB123CD"});
        board.silentFrom(-1);
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        const std::vector<history::Job> all = jobs();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].vehicle.plate, "AB123CD");
        EXPECT_EQ(all[0].asFound, found);
        EXPECT_EQ(all[0].asLeft, c.asLeft);
        EXPECT_TRUE(all[0].end.isValid());
        ASSERT_EQ(all[0].changes.size(), 1u);
        EXPECT_EQ(all[0].changes[0].cell, 9);
        EXPECT_EQ(all[0].changes[0].oldRaw, std::optional<std::uint8_t>(0));
        EXPECT_EQ(all[0].changes[0].newRaw, patternValue(9));
        EXPECT_EQ(all[0].changes[0].outcome, c.outcome);
    }

    // The board never seen whole: no job, and no history file made for it.
    QDir(home.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(home.path()));
    // Falls silent during the first read, after ten cells. A job needs a complete set as found, so
    // none is kept, even though a plate was given.
    board.silentFrom(board.transactionCount() + 10);
    const CliRun cut = onBoard({"read", "--wait", "5", "--plate", "AB123CD"});
    board.silentFrom(-1);
    EXPECT_EQ(cut.exitCode, 3) << cut.err.toStdString();
    EXPECT_FALSE(QFile::exists(historyFile()));
}

// Keeping the history must not get in the way of the work on the vehicle: the write is done and
// verified, exit 0, with one line of warning before the closing line. The program must not fall
// back to the default file unasked either.
TEST_F(Cli_history, AHistoryThatCannotBeKeptIsOneLineAndTheWriteStillHappens)
{
    ASSERT_TRUE(start()) << board.lastError();
    setBoard();
    // A file where the history's folder should be: no folder can be made in it, for root either.
    const QString notAFolder = file("not-a-folder");
    ASSERT_TRUE(writeFile(notAFolder, "x"));
    const CliRun run = onBoard({"write", file("changed.VPE"), "--plate", "AB123CD",
                                "--history-db", notAFolder + "/history.sqlite"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(board.eeprom(0x0C), 5);
    EXPECT_EQ(board.eeprom(0x17), 25);
    const QStringList lines = errLines(run);
    const QStringList said = lines.filter("history");
    ASSERT_EQ(said.size(), 1) << run.err.toStdString();
    EXPECT_EQ(said[0].toStdString(),
              ("kestrilon-cli: The service history cannot be kept: The folder " + notAFolder
               + " cannot be made.")
                  .toStdString());
    EXPECT_EQ(lines.last(), "kestrilon-cli: 42 cells written and read back");
    // Nor did the job go anywhere else.
    EXPECT_FALSE(QFile::exists(historyFile()));

    // A file of its own that can be written takes the job, and the default file none.
    setBoard();
    // --history-db with a path that can be written: the job goes there and no warning appears, so
    // the silence of the default file is due to the option and not to a failure.
    const QString other = file("workshop.sqlite");
    const CliRun kept = onBoard({"write", file("changed.VPE"), "--history-db", other});
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_TRUE(errLines(kept).filter("history").isEmpty()) << kept.err.toStdString();
    const std::vector<history::Job> there = jobsIn(other);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].changes.size(), 2u);
    EXPECT_FALSE(QFile::exists(historyFile()));
}

// Two jobs are made through the program itself, a write and then a read. The fitter's name has a
// comma in it, which obliges the CSV to quote that field.
TEST_F(Cli_history, TheListIsNewestFirstAsCsvOrAlignedAndFiltersByPlate)
{
    ASSERT_TRUE(start()) << board.lastError();
    setBoard();
    ASSERT_EQ(onBoard({"write", file("changed.VPE"), "--plate", "AB123CD", "--fitter",
                       "Rossi, Mario"})
                  .exitCode,
              0);
    ASSERT_EQ(onBoard({"read", "--plate", "XY 999 ZZ", "--vin", "ZFA1"}).exitCode, 0);
    const std::vector<history::Job> all = jobs();
    ASSERT_EQ(all.size(), 2u);
    // The list is newest first, so the write made first is at index 1 and the read at index 0. The
    // ids grow with each job.
    const QString written = QString::number(all[1].id);
    const QString read = QString::number(all[0].id);
    ASSERT_GT(all[0].id, all[1].id);

    // Each time ISO 8601 with milliseconds and the offset, here put as T.
    const QRegularExpression time(IsoTime);
    // Turns a CSV output into comparable lines: the two times of a row, start and end, are checked
    // for their form and each replaced by T. The heading is left as it is.
    auto csvLines = [&](const CliRun &run) {
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.endsWith("\r\n")) << run.out.toStdString();
        QStringList lines = run.out.split("\r\n");
        lines.removeLast();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].count(time), 2) << lines[i].toStdString();
            lines[i].replace(time, "T");
        }
        return lines;
    };
    const QString header = "id,start,end,plate,vin,fitter,changes";
    const QString writeRow = written + ",T,T,AB123CD,,\"Rossi, Mario\",2";
    const QString readRow = read + ",T,T,XY 999 ZZ,ZFA1,,0";
    const struct {
        QStringList filter;
        QStringList lines;
    } cases[] = {
        {{}, {header, readRow, writeRow}},
        {{"--plate", "AB123CD"}, {header, writeRow}},
        // A plate's start, in any case, spaces and dashes left out.
        {{"--plate", "ab-12"}, {header, writeRow}},
        {{"--plate", "xy 9"}, {header, readRow}},
        {{"--plate", "ZZ"}, {header}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.join(' ').toStdString());
        EXPECT_EQ(csvLines(cli(QStringList{"history", "--csv"} + c.filter)), c.lines);
    }

    // Aligned: the headings over their columns, numbers to the right.
    const CliRun aligned = cli({"history"});
    ASSERT_EQ(aligned.exitCode, 0) << aligned.err.toStdString();
    const QStringList lines = aligned.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(QRegularExpression("^id +start +end +plate +vin +fitter +changes$")
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    // The place of a heading is where its column begins, and the values of left-aligned columns
    // must start exactly there.
    const qsizetype plate = lines[0].indexOf("plate");
    const qsizetype fitter = lines[0].indexOf("fitter");
    EXPECT_EQ(lines[1].mid(plate, 9), "XY 999 ZZ");
    EXPECT_EQ(lines[2].mid(plate, 7), "AB123CD");
    EXPECT_EQ(lines[2].mid(fitter, 12), "Rossi, Mario");
    // The id column is at least as wide as its heading of two letters, so a one-digit id gets a
    // blank in front, and two blanks separate it from the next column.
    EXPECT_TRUE(lines[1].startsWith(read.rightJustified(2) + "  ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" 0")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(" 2")) << lines[2].toStdString();
    // Equal lengths mean that each column was padded to its widest entry, the last one included.
    for (const QString &line : lines)
        EXPECT_EQ(line.size(), lines[0].size()) << line.toStdString();
    // The aligned table shows both times to the minute and without the offset; the CSV carries the
    // exact ones.
    const QRegularExpression shortTime(R"(\d{4}-\d\d-\d\d \d\d:\d\d  \d{4}-\d\d-\d\d \d\d:\d\d)");
    EXPECT_TRUE(shortTime.match(lines[1]).hasMatch()) << lines[1].toStdString();
}

// The job is printed from the history alone. The two cells that changed are marked with a star and
// written as diff writes them; the others appear with two blanks in front. The changes and the
// event follow with their full times.
TEST_F(Cli_job, AJobIsPrintedWithItsCellsChangesAndEvents)
{
    ASSERT_TRUE(start()) << board.lastError();
    setBoard();
    ASSERT_EQ(onBoard({"write", file("changed.VPE"), "--plate", "AB123CD", "--fitter", "Rossi"})
                  .exitCode,
              0);
    const std::vector<history::Job> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    const QString id = QString::number(all[0].id);

    const CliRun run = cli({"job", id});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n');
    for (const QString &expected :
         {QString("plate: AB123CD"), QString("vin: -"), QString("fitter: Rossi"),
          QString("cells as found -> as left (* where they differ):"),
          // Named as diff names them, in the pages' English words.
          QString("* Reserved > TPS Hysteresis (TPSHyst)  10 -> 5  0.195 Volts -> 0.098 Volts"),
          QString("* Switch Parameters > Switch Threshold (Soglia_Comm)  23 -> 25  2300 RPM -> "
                  "2500 RPM"),
          // A cell no editor shows: its raw value twice.
          QString("  Cell_24  %1  %1").arg(patternValue(24)), QString("changes (2):"),
          QString("calibrations (0):"), QString("events (1):")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n"
                                              << run.out.toStdString();
    // The star must mark the differing cells and no others: exactly two lines begin with it.
    EXPECT_EQ(lines.filter(QRegularExpression("^\\* ")).size(), 2) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("job " + id + ", cli on ")) << lines[0].toStdString();
    const QString iso = IsoTime;
    // These lines hold times, so they are matched as patterns, with the dots and brackets of the
    // fixed text escaped. Each has to occur exactly once, so a change printed twice would fail.
    for (const QString &pattern :
         {"^start: " + iso + "$", "^end: " + iso + "$",
          "^  " + iso + "  cli write changed\\.VPE  Reserved > TPS Hysteresis \\(TPSHyst\\)  10 -> "
                        "5  0\\.195 Volts -> 0\\.098 Volts  stored$",
          "^  " + iso + "  cli write changed\\.VPE  Switch Parameters > Switch Threshold "
                        "\\(Soglia_Comm\\)  23 -> 25  2300 RPM -> 2500 RPM  stored$",
          "^  " + iso + "  load  changed\\.VPE$"})
        EXPECT_EQ(lines.filter(QRegularExpression(pattern)).size(), 1)
            << pattern.toStdString() << "\n" << run.out.toStdString();
}

TEST_F(Cli_job, TheJobSheetIsAPdfWithTheWorkshopTheVehicleAndWhatChanged)
{
    ASSERT_TRUE(start()) << board.lastError();
    setBoard();
    ASSERT_EQ(onBoard({"write", file("changed.VPE"), "--plate", "AB123CD", "--fitter", "Rossi"})
                  .exitCode,
              0);
    const std::vector<history::Job> all = jobs();
    ASSERT_EQ(all.size(), 1u);
    const QString id = QString::number(all[0].id);
    const QString pdf = file("sheet.pdf");
    // No board for it: nothing on the wire.
    const int before = board.transactionCount();
    const CliRun run = cli({"job", id, "--pdf", pdf, "--workshop", "Autogas Bianchi"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The complete standard error is compared: without a board there is no waiting to report, only
    // the line that names the job and the file.
    EXPECT_EQ(run.err.toStdString(),
              ("kestrilon-cli: the job sheet of job " + id + " was written to " + pdf + "\n")
                  .toStdString());
    EXPECT_EQ(board.transactionCount(), before);
    const QStringList printed = pdfLines(pdf);
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed[0], "Autogas Bianchi");
    for (const QString &expected :
         {QString("Fitter: Rossi"), QString("Vehicle: AB123CD"), QString("TPSHyst: 0.098 Volts"),
          QString("Changed from as found (2):"),
          QString::fromUtf8("TPSHyst: 0.195 Volts \u2192 0.098 Volts"),
          QString::fromUtf8("Soglia_Comm: 2300 RPM \u2192 2500 RPM")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                                << printed.join('\n').toStdString();
}

// Asking for something must not leave traces: with no history there is still none afterwards. A
// missing job is an error with a status of its own, 5, while listing an empty history is a valid
// answer, exit 0 with just the heading.
TEST_F(Cli_job, AJobThatIsNotThereGivesExitFiveAndSaysSo)
{
    ASSERT_TRUE(start()) << board.lastError();
    // No history yet: none is made for a look at it.
    const CliRun none = cli({"job", "7"});
    EXPECT_EQ(none.exitCode, 5);
    EXPECT_EQ(none.err.toStdString(),
              ("kestrilon-cli: the service history " + historyFile() + " holds no job 7\n")
                  .toStdString());
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_FALSE(QFile::exists(historyFile()));
    const CliRun empty = cli({"history", "--csv"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "id,start,end,plate,vin,fitter,changes\r\n");
    EXPECT_FALSE(QFile::exists(historyFile()));

    setBoard();
    ASSERT_EQ(onBoard({"read"}).exitCode, 0);
    ASSERT_EQ(jobs().size(), 1u);
    // The history holds one job, so an id 1000 above it cannot exist.
    const QString missing = QString::number(jobs()[0].id + 1000);
    for (const QStringList &arguments : {QStringList{"job", missing},
                                         QStringList{"job", missing, "--pdf", file("x.pdf")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 5);
        EXPECT_EQ(run.err.toStdString(), ("kestrilon-cli: the service history " + historyFile()
                                          + " holds no job " + missing + "\n")
                                             .toStdString());
        EXPECT_TRUE(run.out.isEmpty());
    }
    // The job is looked up before the sheet is made, so a wrong number leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(file("x.pdf")));
}

} // namespace

namespace {

// The program takes its defaults from the window's settings: the history file, the fitter and the
// workshop. An option on the command line goes before the setting, shown here for the fitter and
// for the history file.
TEST_F(Cli_history, TheWindowsSettingsNameTheHistoryTheFitterAndTheWorkshop)
{
    ASSERT_TRUE(start()) << board.lastError();
    const QString kept = file("workshop.sqlite");
    ASSERT_TRUE(QDir().mkpath(config.path() + "/kestrilon"));
    ASSERT_TRUE(writeFile(settingsFile(), ("[history]\ndatabase=" + kept
                                           + "\n[job]\nfitter=Verdi\nworkshop=Autogas Rossi\n")
                                              .toUtf8()));
    setBoard();
    ASSERT_EQ(onBoard({"write", file("changed.VPE"), "--plate", "AB123CD"}).exitCode, 0);
    // The first write left the file's values on the board; this puts the starting values back for
    // the second.
    setBoard();
    // The command line's own wins.
    ASSERT_EQ(onBoard({"write", file("changed.VPE"), "--fitter", "Neri"}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(historyFile()));
    const std::vector<history::Job> there = jobsIn(kept);
    ASSERT_EQ(there.size(), 2u);
    // Newest first: index 1 is the first write, which took the fitter from the settings, and index
    // 0 the second, which was given its own.
    EXPECT_EQ(there[1].fitter, "Verdi");
    EXPECT_EQ(there[0].fitter, "Neri");

    // history and job read it from there too; the sheet carries the workshop's name.
    const CliRun list = cli({"history", "--csv", "--plate", "AB"});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    // Two line ends are the heading and one row. The second write had no plate, so the filter
    // leaves it out.
    EXPECT_EQ(list.out.count("\r\n"), 2) << list.out.toStdString();
    const QString pdf = file("sheet.pdf");
    const CliRun sheet = cli({"job", QString::number(there[1].id), "--pdf", pdf});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    const QStringList printed = pdfLines(pdf);
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed[0], "Autogas Rossi");
    EXPECT_TRUE(printed.contains("Fitter: Verdi")) << printed.join('\n').toStdString();
    // --history-db wins over the setting.
    const CliRun elsewhere = cli({"history", "--csv", "--history-db", file("none.sqlite")});
    EXPECT_EQ(elsewhere.exitCode, 0);
    EXPECT_EQ(elsewhere.out, "id,start,end,plate,vin,fitter,changes\r\n");
}

} // namespace
