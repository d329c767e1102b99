// Writing a set of cells and reading each back, against the simulated board through a board
// session alone: what became of each write, what each cell read back, the steps told, and a
// write cut short at each of its transactions.
#include "kes_core_app.h"
#include "kes_test_clock.h"
#include "files/block_write.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "sim/board_simulator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kestest;

namespace {

using Wire = std::vector<std::pair<int, int>>;   // command, argument

// 42 different values: cell n gets 5n + 1.
CellBlock pattern()
{
    CellBlock c{};
    // The largest value is 5 * 41 + 1 = 206, so none wraps in its byte, and none equals 250, the
    // value SetUp puts in every cell: a cell that was never written can't pass for a written one.
    for (int n = 0; n < Cell::BlockSize; ++n)
        c[std::size_t(n)] = std::uint8_t(5 * n + 1);
    return c;
}

// One step told, with the transactions the session had started when it was told.
struct Step {
    BlockWriteStage stage;
    // Counts from 1 within its stage; it is a place in the list of writes, not a cell number.
    int n;
    std::uint64_t transactions;
    // Compares all three fields, so comparing two lists of steps checks their order and their
    // timing at once.
    friend bool operator==(const Step &, const Step &) = default;
};

// Must stay in the namespace of Step: the test library finds it by argument type, and a failed
// comparison then shows fields instead of raw bytes.
void PrintTo(const Step &s, std::ostream *os)
{
    *os << "{stage " << int(s.stage) << ", n " << s.n << ", after " << s.transactions << "}";
}

class BlockWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        board.withModel([](sim::BoardModel &m) { m.setLive(false); });
        // The resolver has to be in place before OpenPort, which needs it to turn port number 2
        // into the simulator's device path.
        comm.setPortResolver(onePath(QString::fromStdString(board.devicePath())));
        comm.setPort(2);
        ASSERT_TRUE(comm.OpenPort()) << comm.LastError().toStdString();
        session.attach();
        board.sendWake();
        // Both ends must agree before a test starts: the session says it is on line and the board
        // has counted a handshake.
        ASSERT_TRUE(waitUntil([&] { return session.linkOnLine() && board.handshakes() >= 1; },
                              30000));
        for (int n = 0; n < Cell::BlockSize; ++n)
            board.setEeprom(n, 250);
        // Drops what the connection itself put in the record, so that wire() starts at the test's
        // first transaction.
        board.clearTransactions();
    }
    void TearDown() override
    {
        comm.ClosePort();
    }
    Wire wire() const
    {
        Wire out;
        for (const auto &t : board.transactions())
            out.emplace_back(t.cmd, t.arg);
        return out;
    }
    BlockWriteProgress recorder()
    {
        // The session's counter keeps growing from the wake on, so the count at this moment is the
        // zero for the steps. Make a new recorder for each write; a reused one would count from
        // the earlier start.
        const std::uint64_t start = session.transactionsStarted();
        return [this, start](BlockWriteStage stage, int n) {
            steps.push_back({stage, n, session.transactionsStarted() - start});
        };
    }

    sim::BoardSimulator board;
    TMSComm comm;
    // Built on comm, so it must be declared after it; members are destroyed in reverse order, the
    // session first and the board last.
    BoardSession session{comm};
    std::vector<Step> steps;
};

TEST_F(BlockWriteTest, WritesEveryCellThenReadsEachBackAndNamesTheOneThatDiffers)
{
    // Soglia_Comm is cell 23, which is sent 5 * 23 + 1 = 116 but ends up holding 200, a value the
    // pattern gives to no cell.
    board.storeWrongValue(Cell::Soglia_Comm, 200);
    const CellBlock cells = pattern();
    const BlockWriteOutcome outcome =
        writeCells(session, blockCellWrites(cells), Verify::ReadBack, recorder());

    Wire expectedWire;
    // All 84 write transactions come before the first read: a write takes two, address then value,
    // while a read takes one.
    for (int n = 0; n < 42; ++n) {
        expectedWire.emplace_back(CmdSetAddress, n);
        expectedWire.emplace_back(CmdWriteEE, 5 * n + 1);
    }
    for (int n = 0; n < 42; ++n)
        expectedWire.emplace_back(CmdReadEE, n);
    EXPECT_EQ(wire(), expectedWire);

    ASSERT_EQ(outcome.cells.size(), 42u);
    for (int n = 0; n < 42; ++n) {
        SCOPED_TRACE(n);
        const CellWriteResult &c = outcome.cells[std::size_t(n)];
        EXPECT_EQ(c.cell, n);
        EXPECT_EQ(c.sent, 5 * n + 1);
        // Cell 23 is acknowledged too: the reply to a write doesn't tell what was stored, only the
        // read-back does.
        EXPECT_EQ(c.write, WriteOutcome::Acknowledged);
        ASSERT_TRUE(c.readBack.has_value());
        EXPECT_EQ(*c.readBack, n == 23 ? 200 : 5 * n + 1);
    }
    EXPECT_EQ(outcome.acknowledged(), 42);
    // Counts the reads that were answered, whether or not the value matched, so cell 23 is
    // included.
    EXPECT_EQ(outcome.readBack(), 42);
    EXPECT_FALSE(outcome.unconfirmed());
    const std::vector<CellWriteResult> differing = outcome.differing();
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_EQ(differing[0].cell, 23);
    EXPECT_EQ(differing[0].sent, 116);
    EXPECT_EQ(differing[0].readBack, 200);
    EXPECT_FALSE(outcome.verified());

    // After each write its two transactions; a read-back is told before its read and after it.
    std::vector<Step> expectedSteps;
    for (int n = 1; n <= 42; ++n)
        expectedSteps.push_back({BlockWriteStage::Written, n, 2u * n});
    // The first read-back is told at 84 and again at 85, the last at 125 and 126.
    for (int n = 1; n <= 42; ++n) {
        expectedSteps.push_back({BlockWriteStage::ReadingBack, n, 84u + (n - 1)});
        expectedSteps.push_back({BlockWriteStage::ReadBack, n, 84u + n});
    }
    EXPECT_EQ(steps, expectedSteps);

    // A sound board: every cell verified.
    board.storeWrongValue(Cell::Soglia_Comm, -1);
    EXPECT_TRUE(writeCells(session, blockCellWrites(cells), Verify::ReadBack).verified());
}

TEST_F(BlockWriteTest, SomeCellsWrittenWithoutReadBackSendNothingElse)
{
    const std::vector<CellWrite> some = {{3, 9}, {17, 8}, {41, 7}};
    const BlockWriteOutcome outcome = writeCells(session, some, Verify::Skip, recorder());
    EXPECT_EQ(wire(), (Wire{{CmdSetAddress, 3}, {CmdWriteEE, 9}, {CmdSetAddress, 17},
                            {CmdWriteEE, 8}, {CmdSetAddress, 41}, {CmdWriteEE, 7}}));
    EXPECT_EQ(board.eeprom(3), 9);
    EXPECT_EQ(board.eeprom(17), 8);
    EXPECT_EQ(board.eeprom(41), 7);
    // A cell next to a written one keeps its fill value.
    EXPECT_EQ(board.eeprom(4), 250);
    ASSERT_EQ(outcome.cells.size(), 3u);
    EXPECT_EQ(outcome.cells[1].cell, 17);
    EXPECT_EQ(outcome.cells[1].sent, 8);
    EXPECT_TRUE(outcome.allWritten());
    EXPECT_EQ(outcome.readBack(), 0);
    // Nothing read back is nothing verified.
    EXPECT_FALSE(outcome.verified());
    // The second step has n 2 although it is for cell 17.
    EXPECT_EQ(steps, (std::vector<Step>{{BlockWriteStage::Written, 1, 2},
                                        {BlockWriteStage::Written, 2, 4},
                                        {BlockWriteStage::Written, 3, 6}}));
}

TEST_F(BlockWriteTest, AWriteCutShortTellsEachCellAsItEnded)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    struct Case {
        const char *what;
        // Counted from 0 at the start of the write. Nine writes take transactions 0 to 17, so 18
        // is the tenth's address and 19 its value; 84 + 5 is the sixth read after all the writes.
        int silentAt;        // the first transaction the board leaves unanswered
        int acknowledged;
        int unconfirmed;     // the cell whose write went out without a reply, -1 for none
        int readBack;
    } cases[] = {
        {"the value of the tenth write", 19, 9, 9, 0},
        {"the address of the tenth write", 18, 9, -1, 0},
        {"the sixth read-back", 84 + 5, 42, -1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder appends to the fixture's list, which would still hold the previous case's
        // steps.
        steps.clear();
        board.silentFrom(board.transactionCount() + c.silentAt);
        const BlockWriteOutcome outcome =
            writeCells(session, blockCellWrites(pattern()), Verify::ReadBack, recorder());
        board.silentFrom(-1);
        EXPECT_FALSE(session.linkOnLine());

        EXPECT_EQ(outcome.acknowledged(), c.acknowledged);
        EXPECT_EQ(outcome.readBack(), c.readBack);
        // The first two cases fail on the writes; the third has all of them written and fails on
        // the read-backs.
        EXPECT_FALSE(outcome.allWritten() && outcome.allReadBack());
        EXPECT_FALSE(outcome.verified());
        for (int n = 0; n < 42; ++n) {
            SCOPED_TRACE(n);
            const CellWriteResult &cell = outcome.cells[std::size_t(n)];
            // When the address gets no reply, the value never goes out, so cell 9 is NotSent and
            // can't have changed. Only a lost reply to the value leaves it in doubt.
            const WriteOutcome write = n < c.acknowledged ? WriteOutcome::Acknowledged
                                       : n == c.unconfirmed ? WriteOutcome::Unconfirmed
                                                            : WriteOutcome::NotSent;
            EXPECT_EQ(cell.write, write);
            EXPECT_EQ(cell.readBack.has_value(), n < c.readBack);
        }
        const std::optional<CellWriteResult> unconfirmed = outcome.unconfirmed();
        ASSERT_EQ(unconfirmed.has_value(), c.unconfirmed >= 0);
        if (unconfirmed) {
            EXPECT_EQ(unconfirmed->cell, c.unconfirmed);
            // The fixed name and number hold because cell 9 is the only unconfirmed one in the
            // table.
            EXPECT_EQ(unconfirmedCellText(*unconfirmed),
                      "SpeedMinClose (9) may have been stored: its write got no reply");
            EXPECT_EQ(session.image().cell(9).known, Known::Unconfirmed);
        }

        // Steps only for what the board answered, and a read-back told before it went out.
        std::vector<Step> expectedSteps;
        for (int n = 1; n <= c.acknowledged; ++n)
            expectedSteps.push_back({BlockWriteStage::Written, n, 2u * n});
        // Reading back starts only once every write is acknowledged. With five answered, the sixth
        // is still announced, at 84 + 5 = 89, but has no ReadBack step.
        if (c.acknowledged == 42) {
            for (int n = 1; n <= c.readBack + 1; ++n) {
                expectedSteps.push_back({BlockWriteStage::ReadingBack, n, 84u + (n - 1)});
                if (n <= c.readBack)
                    expectedSteps.push_back({BlockWriteStage::ReadBack, n, 84u + n});
            }
        }
        EXPECT_EQ(steps, expectedSteps);

        // The silence took the link down, and the next case needs it on line again.
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return session.linkOnLine(); }, 30000));
    }
}

} // namespace

namespace {

// The board stores the tenth value and its reply is lost: the write is told as one that may
// have been stored, and the board shows that it was.
TEST_F(BlockWriteTest, AValueStoredWhoseReplyWasLostIsToldAsMayHaveBeenStored)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    const auto cells = pattern();
    // Offset 19 is the value of the tenth write, as nine writes and its address use 0 to 18.
    board.replyLostAt(board.transactionCount() + 19);
    const BlockWriteOutcome outcome =
        writeCells(session, blockCellWrites(cells), Verify::ReadBack, recorder());
    board.replyLostAt(-1);
    board.silentFrom(-1);

    EXPECT_FALSE(session.linkOnLine());
    EXPECT_EQ(outcome.acknowledged(), 9);
    EXPECT_EQ(outcome.readBack(), 0);
    ASSERT_TRUE(outcome.unconfirmed().has_value());
    EXPECT_EQ(outcome.unconfirmed()->cell, 9);
    EXPECT_EQ(session.image().cell(9).known, Known::Unconfirmed);
    // The session's image holds the value sent, 46, marked as unconfirmed rather than as known.
    EXPECT_EQ(session.image().cell(9).value, cells[9]);
    // What "may have been stored" allows for: the board did take it.
    EXPECT_EQ(board.eeprom(9), cells[9]);
    // The write stopped at the lost reply, so the next cell was never touched.
    EXPECT_EQ(board.eeprom(10), 250);
    const auto record = board.transactions();
    // Guards the index below, which equals the offset used above because SetUp emptied the record.
    ASSERT_GE(record.size(), 20u);
    EXPECT_EQ(record[19].outcome, sim::Transaction::Outcome::ReplyLost);
}

} // namespace
