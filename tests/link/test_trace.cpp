// The transaction trace: one flushed line per transaction, in the order they went on the wire.
#include "kes_test_clock.h"
#include "kes_pages_fixture.h"
#include "link/transaction_trace.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace kestest;

namespace {

// Skipping empty parts drops the piece after the last line feed, so the size of the list is the
// number of transactions. A file that cannot be opened gives an empty list.
QStringList traceLines(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Groups 1 to 4 are the time, the command, the argument and the outcome. The anchors reject
// anything extra on the line, and the hex digits must be two and in upper case.
const QRegularExpression LinePattern(
    QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d) (\\S+) arg=(0x[0-9A-F]{2}) "
                   "(reply=0x[0-9A-F]{2}|time-out)$"));

TEST(TraceLine, NamesTheCommandAndGivesTheReplyOrTheTimeOut)
{
    // A missing reply means a time-out and is not the same as a reply of 0x00, which has rows of
    // its own. The last row has a command without a name, which is written by its number as
    // Cmd0x42.
    struct Case {
        std::uint8_t cmd, arg;
        std::optional<std::uint8_t> reply;
        const char *line;
    } cases[] = {
        {CmdReadEE, 0x10, 0x2A, "12:00:01.250 CmdReadEE arg=0x10 reply=0x2A"},
        {CmdReadRAM, 0xB5, 0x00, "12:00:01.250 CmdReadRAM arg=0xB5 reply=0x00"},
        {CmdSetAddress, 0x17, 0xFF, "12:00:01.250 CmdSetAddress arg=0x17 reply=0xFF"},
        {CmdWriteEE, 0x05, std::nullopt, "12:00:01.250 CmdWriteEE arg=0x05 time-out"},
        {CmdWriteRAM, 0x01, 0x01, "12:00:01.250 CmdWriteRAM arg=0x01 reply=0x01"},
        {CmdStepMotor, 0x80, std::nullopt, "12:00:01.250 CmdStepMotor arg=0x80 time-out"},
        {CmdReadTemp, 0x00, 0x40, "12:00:01.250 CmdReadTemp arg=0x00 reply=0x40"},
        {CmdReadLambda, 0x00, 0x33, "12:00:01.250 CmdReadLambda arg=0x00 reply=0x33"},
        {CmdReadTPS, 0x00, 0x9C, "12:00:01.250 CmdReadTPS arg=0x00 reply=0x9C"},
        {0x42, 0x00, 0x00, "12:00:01.250 Cmd0x42 arg=0x00 reply=0x00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(traceLine(QStringLiteral("12:00:01.250"), c.cmd, c.arg, c.reply).toStdString(),
                  c.line);
}

TEST(TransactionTrace, FileThatCannotBeCreatedIsAnErrorWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TransactionTrace trace;
    QString error;
    // The folder is missing, and open() is expected to report that rather than create it.
    EXPECT_FALSE(trace.open(dir.filePath("no-such-folder/trace.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TransactionTrace, AFileThatExistsOrALinkIsRefusedAndLeftAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The assertion inside a lambda leaves only the lambda, not the test, and is allowed there
    // because the lambda returns nothing.
    auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The marker keeps a file that has gone apart from one that was emptied.
    auto contents = [&](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    writeFile("earlier.txt", "an earlier trace\n");
    writeFile("victim", "someone's file\n");
    // The target is relative, so it is looked up in the link's own folder and means the file
    // written above.
    ASSERT_EQ(::symlink("victim", QFile::encodeName(dir.filePath("link.txt")).constData()), 0);
    // This link leads to a name that does not exist. An ordinary create would follow it and make
    // that file, which is what the check for "nowhere" at the end would catch.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.filePath("dangling.txt")).constData()),
              0);
    for (const char *name : {"earlier.txt", "link.txt", "dangling.txt"}) {
        SCOPED_TRACE(name);
        TransactionTrace trace;
        QString error;
        EXPECT_FALSE(trace.open(dir.filePath(name), &error));
        EXPECT_EQ(error, "it exists already and was left as it is");
        // Nothing is written through a refused trace.
        trace.record(CmdReadEE, 0x01, 0x6B);
    }
    EXPECT_EQ(contents("earlier.txt"), "an earlier trace\n");
    EXPECT_EQ(contents("victim"), "someone's file\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));
}

class TraceOnBoardTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        // The base class goes first because watch() below needs the session of its bench.
        PagesOnBoardTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(trace.open(fileName, &error)) << error.toStdString();
        trace.watch(*bench->session);
    }
    QTemporaryDir dir;
    // Uses dir, so it has to stay declared after it: members are initialised in the order of their
    // declaration. The trace comes last and is thus destroyed before the folder is removed.
    QString fileName = dir.filePath("trace.txt");
    TransactionTrace trace;
};

TEST_F(TraceOnBoardTest, FullReadWritesItsThirtyTransactionsInWireOrder)
{
    board.setRam(0xB5, 0x01);
    // The keys are EEPROM addresses in decimal; 29 is 0x1D, the last one read, so its value 0xC3
    // shows up in the final line.
    readWith({{1, 0x2A}, {6, 0x07}, {29, 0xC3}});
    // Read while the window is still alive: each line is on disk as soon as it is written.
    const QStringList lines = traceLines(fileName);
    ASSERT_EQ(lines.size(), 30) << lines.join('\n').toStdString();
    // Entries with a reply are the ones whose value the test has set. The others give only the
    // start of the line and accept any outcome. Address 0x0D stands twice because it is read
    // twice.
    const QStringList expected{
        "CmdReadRAM arg=0xB5 reply=0x01", "CmdReadEE arg=0x01 reply=0x2A",
        "CmdReadEE arg=0x06 reply=0x07",  "CmdReadEE arg=0x10", "CmdReadEE arg=0x11",
        "CmdReadEE arg=0x05", "CmdReadEE arg=0x04", "CmdReadEE arg=0x0A", "CmdReadEE arg=0x09",
        "CmdReadEE arg=0x02", "CmdReadEE arg=0x07", "CmdReadEE arg=0x03", "CmdReadEE arg=0x08",
        "CmdReadEE arg=0x0E", "CmdReadEE arg=0x0F", "CmdReadEE arg=0x13", "CmdReadEE arg=0x14",
        "CmdReadEE arg=0x0B", "CmdReadEE arg=0x0C", "CmdReadEE arg=0x0D", "CmdReadEE arg=0x0D",
        "CmdReadEE arg=0x17", "CmdReadEE arg=0x1F", "CmdReadEE arg=0x1A", "CmdReadEE arg=0x19",
        "CmdReadEE arg=0x1B", "CmdReadEE arg=0x1C", "CmdReadEE arg=0x1E", "CmdReadEE arg=0x20",
        "CmdReadEE arg=0x1D reply=0xC3"};
    ASSERT_EQ(expected.size(), 30);
    for (int i = 0; i < 30; ++i) {
        const QRegularExpressionMatch m = LinePattern.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        // The time takes 12 characters, as in 12:00:01.250, and a space follows, so the command
        // starts at position 13.
        const QString body = lines[i].mid(13);
        EXPECT_TRUE(body.startsWith(expected[i])) << "line " << i + 1 << ": " << body.toStdString()
                                                  << " wanted " << expected[i].toStdString();
        // Needed as well, since an entry without a reply would also match a line that ends in
        // time-out.
        EXPECT_NE(m.captured(4), QStringLiteral("time-out")) << "line " << i + 1;
    }
}

TEST_F(TraceOnBoardTest, TimeOutIsWrittenAsSuchAndNothingFollowsOffLine)
{
    // The board stops answering at the third transaction of the read.
    board.silentFrom(board.transactionCount() + 2);
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    bench->session->beginReload();
    bench->procs.reads->InitParameter();
    const QStringList lines = traceLines(fileName);
    // Two answered transactions and the one that timed out. The full read has 30, so the missing
    // 27 show that nothing more is traced once the link is off line.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(LinePattern.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" CmdReadRAM arg=0xB5 reply="))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" CmdReadEE arg=0x01 reply="))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" CmdReadEE arg=0x06 time-out"))) << lines[2].toStdString();
    EXPECT_TRUE(LinePattern.match(lines[2]).hasMatch()) << lines[2].toStdString();
    EXPECT_FALSE(bench->session->linkOnLine());
}

TEST_F(TraceOnBoardTest, LineTimeIsTheLinkClocksTimeOfDayWithMilliseconds)
{
    // One-digit parts and 42 milliseconds, so that the zeros in 09:05:07.042 are tested: without
    // padding the fraction would read as .42.
    ScriptedClock clock({QTime(9, 5, 7, 42)});
    ClockScope scope(&clock);
    std::uint8_t reply = 0;
    board.setEeprom(0x17, 0x63);
    bench->session->ReadSyncData(CmdReadEE, 0x17, reply);
    const QStringList lines = traceLines(fileName);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toStdString(), "09:05:07.042 CmdReadEE arg=0x17 reply=0x63");
}

} // namespace
