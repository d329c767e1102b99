// The journal of changes against the simulated board through a board session alone: which writes
// give rows and with what outcome, one step per group, the CSV file row by row, a folder that
// cannot be written, a process killed while writing, and what an undo would put back.
#include "kes_core_app.h"
#include "kes_test_clock.h"
#include "files/block_write.h"
#include "files/journal.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "sim/board_simulator.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>

using namespace kestest;

namespace {

struct RowView {
    QString source;
    int cell;
    std::optional<int> oldRaw;
    int newRaw;
    JournalOutcome outcome;
    friend bool operator==(const RowView &, const RowView &) = default;
};

void PrintTo(const RowView &r, std::ostream *os)
{
    *os << "{" << r.source.toStdString() << ", cell " << r.cell << ", old "
        << (r.oldRaw ? std::to_string(*r.oldRaw) : std::string("?")) << ", new " << r.newRaw
        << ", " << journalOutcomeName(r.outcome).toStdString() << "}";
}

std::vector<RowView> view(const Journal &journal)
{
    std::vector<RowView> out;
    for (const JournalRow &r : journal.rows())
        out.push_back({r.source, r.cell,
                       r.oldRaw ? std::optional<int>(*r.oldRaw) : std::nullopt, r.newRaw,
                       r.outcome});
    return out;
}

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    return lines;
}

// Everything of a line but its time (the first field, up to the first comma).
QString afterTime(const QString &line)
{
    return line.mid(line.indexOf(QLatin1Char(',')) + 1);
}

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        board.withModel([](sim::BoardModel &m) { m.setLive(false); });
        comm.setPortResolver(onePath(QString::fromStdString(board.devicePath())));
        comm.setPort(2);
        ASSERT_TRUE(comm.OpenPort()) << comm.LastError().toStdString();
        session.attach();
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return session.linkOnLine() && board.handshakes() >= 1; },
                              30000));
        for (int n = 0; n < Cell::BlockSize; ++n)
            board.setEeprom(n, 4);
        journal.attach(session);
        journal.startConnection(path());
    }
    void TearDown() override { comm.ClosePort(); }
    QString path() const { return dir.filePath(QStringLiteral("journal/2026-12-25_101500.csv")); }
    void read(int cell)
    {
        std::uint8_t v = 0;
        session.ReadSyncData(CmdReadEE, std::uint8_t(cell), v);
    }

    QTemporaryDir dir;
    sim::BoardSimulator board;
    TMSComm comm;
    BoardSession session{comm};
    Journal journal{englishCellUnits()};
};

TEST_F(JournalTest, AGroupGivesOneRowPerChangedCellAsOneStepInTheFile)
{
    read(Cell::TimeH);
    read(Cell::CUTStep);
    read(Cell::OptionFlags);
    int told = 0;
    journal.onRowsAdded = [&] { ++told; };
    {
        BoardSession::WriteGroup group(session, QStringLiteral("load A,\"B\".VPE"));
        session.WriteSyncEE(Cell::TimeH, 8);
        session.WriteSyncEE(Cell::CUTStep, 4);      // what it held: no change, no row
        session.WriteSyncEE(Cell::OptionFlags, 0x1C);
        session.WriteSyncEE(Cell::CloseMax, 9);     // never read: the old value is not known
        EXPECT_TRUE(journal.rows().empty()) << "the rows come when the group ends";
    }
    const QString src = QStringLiteral("load A,\"B\".VPE");
    EXPECT_EQ(view(journal),
              (std::vector<RowView>{{src, Cell::TimeH, 4, 8, JournalOutcome::Stored},
                                    {src, Cell::OptionFlags, 4, 0x1C, JournalOutcome::Stored},
                                    {src, Cell::CloseMax, std::nullopt, 9,
                                     JournalOutcome::Stored}}));
    EXPECT_EQ(told, 1);
    ASSERT_EQ(journal.rows().size(), 3u);
    EXPECT_EQ(journal.rows()[0].step, journal.rows()[2].step);

    const QStringList lines = fileLines(path());
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], "time,source,cell,name,old_raw,old_shown,new_raw,new_shown,outcome");
    EXPECT_EQ(afterTime(lines[1]), "\"load A,\"\"B\"\".VPE\",17,TimeH,4,100,8,200,stored");
    EXPECT_EQ(afterTime(lines[2]),
              "\"load A,\"\"B\"\".VPE\",30,OptionFlags,4,0x04,28,0x1C,stored");
    EXPECT_EQ(afterTime(lines[3]),
              "\"load A,\"\"B\"\".VPE\",2,CloseMax,,not known,9,9,stored");
    EXPECT_EQ(lines[4], "");
    static const QRegularExpression iso(
        QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d,)"));
    EXPECT_TRUE(iso.match(lines[1]).hasMatch()) << lines[1].toStdString();

    // A second group is a second step.
    {
        BoardSession::WriteGroup group(session, QStringLiteral("TimeHSpin"));
        session.WriteSyncEE(Cell::TimeH, 12);
    }
    ASSERT_EQ(journal.rows().size(), 4u);
    EXPECT_NE(journal.rows()[3].step, journal.rows()[0].step);
    EXPECT_EQ(journal.rows()[3].oldRaw, 8);
    EXPECT_EQ(fileLines(path()).size(), 6);
}

TEST_F(JournalTest, OutcomesFollowTheWireAndTheReadBack)
{
    for (int c : {int(Cell::TimeH), int(Cell::TimeL), int(Cell::Heating), int(Cell::CUTStep)})
        read(c);
    // A worn cell read back inside the group differs; one not read back is stored.
    board.storeWrongValue(Cell::TimeH, 7);
    {
        BoardSession::WriteGroup group(session, QStringLiteral("reset"));
        session.WriteSyncEE(Cell::TimeH, 5);
        session.WriteSyncEE(Cell::TimeL, 5);
        read(Cell::TimeH);
        read(Cell::TimeL);
        session.WriteSyncEE(Cell::Heating, 6);
    }
    // The write that got no reply, then one that could not be sent.
    // The second transaction from here: the write after its set-address. The clock steps a
    // second a reading, so the time-out that follows takes no real time.
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    board.replyLostAt(board.transactionCount() + 1);
    {
        BoardSession::WriteGroup group(session, QStringLiteral("restore as found"));
        session.WriteSyncEE(Cell::CUTStep, 9);
        session.WriteSyncEE(Cell::Heating, 2);
    }
    // A write of the value the cell held whose read-back differs is a change after all.
    EXPECT_EQ(view(journal),
              (std::vector<RowView>{
                  {"reset", Cell::TimeH, 4, 5, JournalOutcome::Differs},
                  {"reset", Cell::TimeL, 4, 5, JournalOutcome::Stored},
                  {"reset", Cell::Heating, 4, 6, JournalOutcome::Stored},
                  {"restore as found", Cell::CUTStep, 4, 9, JournalOutcome::Unconfirmed},
                  {"restore as found", Cell::Heating, 6, 2, JournalOutcome::NotSent},
              }));
    EXPECT_EQ(board.eeprom(Cell::CUTStep), 9) << "the lost reply's write was carried out";
}

TEST_F(JournalTest, AWriteOutsideAGroupAndANoteOfARefusalEachMakeAStepOfTheirOwn)
{
    read(Cell::CUTStep);
    session.WriteSyncEE(Cell::CUTStep, 6);
    session.noteNotSent(Cell::CUTStep, 2);
    board.clearTransactions();
    session.noteNotSent(Cell::CUTStep, 6);   // what it holds: no row
    EXPECT_TRUE(board.transactions().empty()) << "a refusal sends nothing";
    EXPECT_EQ(view(journal),
              (std::vector<RowView>{
                  {BoardSession::ungroupedSource(), Cell::CUTStep, 4, 6, JournalOutcome::Stored},
                  {BoardSession::ungroupedSource(), Cell::CUTStep, 6, 2, JournalOutcome::NotSent},
              }));
    EXPECT_NE(journal.rows()[0].step, journal.rows()[1].step);
}

TEST_F(JournalTest, UndoGoesBackStepByStepToWhatEachCellHeldBefore)
{
    for (int c : {int(Cell::TimeH), int(Cell::TimeL), int(Cell::Heating)})
        read(c);
    {
        BoardSession::WriteGroup group(session, QStringLiteral("load X.VPE"));
        session.WriteSyncEE(Cell::Heating, 7);
        session.WriteSyncEE(Cell::TimeH, 7);
        session.WriteSyncEE(Cell::TimeH, 8);        // twice in the step: back to the first old
        session.WriteSyncEE(Cell::SogliaTemp, 3);   // old value not known
    }
    {
        BoardSession::WriteGroup group(session, QStringLiteral("TimeLSpin"));
        session.WriteSyncEE(Cell::TimeL, 9);
    }
    session.noteNotSent(Cell::TimeL, 11);   // off line: nothing reached the board, skipped

    auto undo = journal.nextUndo();
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->source, "TimeLSpin");
    EXPECT_EQ(undo->writes, (std::vector<CellWrite>{{Cell::TimeL, 4}}));
    EXPECT_TRUE(undo->unknown.empty());
    // The undo's own writes are a step that is never undone.
    {
        BoardSession::WriteGroup group(session, journalUndoSource());
        session.WriteSyncEE(Cell::TimeL, 4);
    }
    journal.markUndone(undo->step);

    undo = journal.nextUndo();
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->source, "load X.VPE");
    EXPECT_EQ(undo->writes, (std::vector<CellWrite>{{Cell::TimeH, 4}, {Cell::Heating, 4}}));
    EXPECT_EQ(undo->unknown, (std::vector<int>{Cell::SogliaTemp}));
    journal.markUndone(undo->step);
    EXPECT_FALSE(journal.nextUndo());

    // A new connection starts a new journal with nothing to undo.
    journal.startConnection(QString());
    EXPECT_TRUE(journal.rows().empty());
    EXPECT_FALSE(journal.nextUndo());
}

TEST_F(JournalTest, AFolderThatCannotBeWrittenIsToldOnceAndStopsNoWrite)
{
    // A file where the folder should be.
    QFile blocker(dir.filePath(QStringLiteral("journal")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QStringList told;
    journal.onFileError = [&](const QString &e) { told << e; };
    read(Cell::CUTStep);
    for (int v : {5, 6}) {
        BoardSession::WriteGroup group(session, QStringLiteral("CUTStepSpin"));
        EXPECT_EQ(session.WriteSyncEE(Cell::CUTStep, std::uint8_t(v)), WriteOutcome::Acknowledged);
    }
    EXPECT_EQ(board.eeprom(Cell::CUTStep), 6);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(path())) << told[0].toStdString();
    EXPECT_EQ(journal.fileError(), told[0]);
    // The reason alone, for a front end that words the message itself.
    EXPECT_EQ(journal.fileErrorReason().toStdString(),
              "the folder " + QDir::toNativeSeparators(dir.filePath("journal")).toStdString()
                  + " could not be made");
    EXPECT_EQ(journal.rows().size(), 2u) << "the rows stay in memory";
}

TEST(JournalText, TimeCarriesMillisecondsAndTheOffset)
{
    const QDate day(2026, 12, 25);
    EXPECT_EQ(journalTimeText(QDateTime(day, QTime(9, 14, 3, 250), QTimeZone(3600))),
              "2026-12-25T09:14:03.250+01:00");
    EXPECT_EQ(journalTimeText(QDateTime(day, QTime(23, 0, 0, 5), QTimeZone(-(5 * 3600 + 1800)))),
              "2026-12-25T23:00:00.005-05:30");
    EXPECT_EQ(journalTimeText(QDateTime(day, QTime(0, 0), QTimeZone(0))),
              "2026-12-25T00:00:00.000+00:00");
}

// Run only as the child of the test below: writes rows until it is killed.
TEST(JournalChild, WritesRowsUntilKilled)
{
    const QByteArray file = qgetenv("KES_JOURNAL_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "only as the child of JournalFile.AKilledProcessLeavesEveryEarlierRowWhole";
    TMSComm comm;
    BoardSession session(comm);   // off line: every note is a refusal
    Journal journal(englishCellUnits());
    journal.attach(session);
    journal.startConnection(QString::fromLocal8Bit(file));
    const QString source = QStringLiteral("a long source, \"quoted\" ").repeated(20);
    for (int n = 0;; ++n) {
        BoardSession::WriteGroup group(session, source);
        session.noteNotSent(std::uint8_t(n % 42), std::uint8_t(n));
    }
}

TEST(JournalFile, AKilledProcessLeavesEveryEarlierRowWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("j.csv"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KES_JOURNAL_CHILD_FILE"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=JournalChild.*")});
    ASSERT_TRUE(child.waitForStarted(30000));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(path).size() > 2'000'000; }, 60000));
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(30000));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    QList<QByteArray> lines = all.split('\n');
    ASSERT_GT(lines.size(), 100);
    const QByteArray last = lines.takeLast();   // whatever follows the last line ending
    EXPECT_EQ(lines.first(), QByteArray("time,source,cell,name,old_raw,old_shown,new_raw,"
                                        "new_shown,outcome\r"));
    lines.removeFirst();
    // Every row that ended is whole: its quoted source and its last field.
    for (const QByteArray &line : lines) {
        ASSERT_TRUE(line.endsWith(",not sent\r")) << line.right(80).toStdString();
        ASSERT_EQ(line.count('"') % 2, 0) << line.left(80).toStdString();
    }
    EXPECT_FALSE(last.endsWith('\r'));
}

} // namespace
