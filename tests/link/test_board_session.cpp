// The board link against the simulated board, through the real serial component on a
// pseudo-terminal.
#include "kes_test_clock.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "sim/board_simulator.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kestest;
using sim::Transaction;

namespace {

constexpr std::uint8_t SomeCell = 0x17;

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        comm.setPortResolver(onePath(QString::fromStdString(board.devicePath())));
        comm.setPort(2);
        ASSERT_TRUE(comm.OpenPort()) << comm.LastError().toStdString();
        link.attach();
    }
    void TearDown() override
    {
        comm.ClosePort();
    }
    void goOnLine()
    {
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return link.linkOnLine(); }));
        ASSERT_TRUE(waitUntil([&] { return board.handshakes() >= 1; }));
        link.endReload();
        wakes = 0;
    }

    sim::BoardSimulator board;
    TMSComm comm;
    int wakes = 0;
    int offLines = 0;
    BoardSession link{comm, {[this] { ++wakes; }, [this] { ++offLines; }}};
};

TEST(DiffTime, CountsWholeSecondsOfTheMinute)
{
    struct Case {
        QTime t1, t2;
        int ms;
    } cases[] = {
        {QTime(12, 0, 10, 999), QTime(12, 0, 11, 0), 1000},
        {QTime(12, 0, 10, 0), QTime(12, 0, 10, 999), 0},
        {QTime(12, 0, 58), QTime(12, 1, 4), 6000},
        {QTime(12, 0, 10), QTime(12, 0, 16), 6000},
        {QTime(12, 0, 10), QTime(12, 5, 15), 5000},   // minutes play no part
        {QTime(12, 0, 0), QTime(12, 0, 59), 59000},
        {QTime(12, 0, 59), QTime(12, 1, 0), 1000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiffTime(c.t1, c.t2), c.ms) << c.t1.toString().toStdString() << " -> "
                                              << c.t2.toString().toStdString();
}

TEST_F(LinkTest, OffLineSendsNothingAndKeepsTheReply)
{
    std::uint8_t reply = 0xAA;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    link.WriteSyncEE(SomeCell, 5);
    link.WriteSyncRAM(0x94, 5);
    runEventsFor(50);
    EXPECT_EQ(reply, 0xAA);
    EXPECT_EQ(board.transactionCount(), 0);
}

TEST_F(LinkTest, ReadsAndWritesThroughTheBoard)
{
    goOnLine();
    board.setEeprom(SomeCell, 0);
    std::uint8_t reply = 0xAA;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_EQ(reply, 0x00) << "a zero reply is a reply";

    link.WriteSyncEE(SomeCell, 42);
    link.WriteSyncRAM(0x94, 0x80);
    EXPECT_TRUE(link.linkOnLine());
    EXPECT_EQ(board.eeprom(SomeCell), 42);
    EXPECT_EQ(board.ram(0x94) & 0x80, 0x80);
    const auto record = board.transactions();
    ASSERT_EQ(record.size(), 5u);
    const std::pair<int, int> wire[] = {{CmdReadEE, SomeCell}, {CmdSetAddress, SomeCell},
                                        {CmdWriteEE, 42},     {CmdSetAddress, 0x94},
                                        {CmdWriteRAM, 0x80}};
    for (std::size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record[i].cmd, wire[i].first) << i;
        EXPECT_EQ(record[i].arg, wire[i].second) << i;
    }
}

TEST_F(LinkTest, StrayByteBeforeTheEchoIsDropped)
{
    goOnLine();
    board.setEeprom(SomeCell, 77);
    board.strayByteBefore(board.transactionCount(), 0x55);
    std::uint8_t reply = 0;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_TRUE(link.linkOnLine());
    EXPECT_EQ(reply, 77);
}

TEST_F(LinkTest, WrongEchoEndsInATimeOut)
{
    goOnLine();
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    board.wrongEchoAt(board.transactionCount());
    std::uint8_t reply = 0xAA;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_FALSE(link.linkOnLine());
    EXPECT_EQ(reply, 0xAA);
    // Once off line, nothing more goes out.
    const int before = board.transactionCount();
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_EQ(board.transactionCount(), before);
}

// A silent board: how many clock readings the command phase takes before it gives up.
struct TimeOutCase {
    const char *name;
    std::vector<QTime> times;   // the start, then one reading per poll
};

TEST_F(LinkTest, TimeOutFallsOnTheSixthSecondOfTheMinute)
{
    const TimeOutCase cases[] = {
        {"from second 58",
         {QTime(9, 0, 58, 0), QTime(9, 0, 59, 0), QTime(9, 1, 0, 0), QTime(9, 1, 3, 999),
          QTime(9, 1, 4, 0)}},
        {"from second 10",
         {QTime(9, 0, 10, 900), QTime(9, 0, 12, 0), QTime(9, 0, 15, 999), QTime(9, 0, 16, 0)}},
    };
    for (const TimeOutCase &c : cases) {
        SCOPED_TRACE(c.name);
        goOnLine();
        board.silentFrom(board.transactionCount());
        ScriptedClock clock(c.times);
        ClockScope scope(&clock);
        std::uint8_t reply = 0xAA;
        link.ReadSyncData(CmdReadEE, SomeCell, reply);
        EXPECT_FALSE(link.linkOnLine());
        // Every reading up to the expiring one was used, and none after it.
        EXPECT_EQ(clock.reads, int(c.times.size()));
        board.silentFrom(-1);
    }
}

TEST_F(LinkTest, EchoTakenInThePollThatSeesTheTimeOutStillFails)
{
    goOnLine();
    // The start reading waits until the echo is surely queued; the first poll then takes the
    // echo and reads a clock six seconds on.
    ScriptedClock clock({QTime(9, 0, 10), QTime(9, 0, 16)});
    clock.beforeRead = [&](int i) {
        if (i == 0)
            comm.WaitReceive(500);
    };
    ClockScope scope(&clock);
    std::uint8_t reply = 0xAA;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_FALSE(link.linkOnLine());
    EXPECT_EQ(reply, 0xAA);
    EXPECT_EQ(clock.reads, 2);
}

TEST_F(LinkTest, WriteAgainstASilentBoardStopsAfterTheAddress)
{
    goOnLine();
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    const int first = board.transactionCount();
    board.silentFrom(first);
    link.WriteSyncEE(SomeCell, 9);
    EXPECT_FALSE(link.linkOnLine());
    ASSERT_TRUE(waitUntil([&] { return board.transactionCount() > first; }));
    runEventsFor(50);
    const auto record = board.transactions();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back().cmd, CmdSetAddress);
    EXPECT_EQ(board.transactionCount(), first + 1) << "the value transaction went out";
}

TEST_F(LinkTest, EveryWakeInABurstIsEchoed)
{
    board.sendRaw({0x10, WakeByte, 0x33, 0x00, WakeByte, 0xFF});
    ASSERT_TRUE(waitUntil([&] { return board.handshakes() == 2; }));
    EXPECT_TRUE(link.linkOnLine());
    EXPECT_TRUE(link.reloadPending());
    EXPECT_EQ(wakes, 2);
    runEventsFor(50);
    EXPECT_EQ(board.handshakes(), 2);
    EXPECT_EQ(board.transactionCount(), 0) << "the other bytes were not answered";
}

TEST_F(LinkTest, NotificationWithCountZeroDoesNothing)
{
    comm.OnReceive = nullptr;   // keep the byte waiting for the direct call below
    board.sendRaw({WakeByte});
    ASSERT_TRUE(comm.WaitReceive(1000));
    link.MSCommReceive(&comm, 0);
    EXPECT_FALSE(link.linkOnLine());
    EXPECT_EQ(wakes, 0);
    std::uint8_t byte = 0;
    EXPECT_EQ(comm.ReadBytes(&byte, 1), 1) << "the waiting byte was taken";
}

TEST_F(LinkTest, ReceiveHandlerIsDetachedDuringATransaction)
{
    goOnLine();
    // A wake byte that arrives in the middle of a transaction is not a handshake: the
    // transaction drops it as a stray byte, and the reply still comes.
    board.strayByteBefore(board.transactionCount(), WakeByte);
    board.setEeprom(SomeCell, 12);
    std::uint8_t reply = 0;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_EQ(reply, 12);
    EXPECT_EQ(wakes, 0);
    EXPECT_TRUE(bool(comm.OnReceive)) << "the wake handler is back after the transaction";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(LinkTest, OwnerHearsOfTheDropOnceAndTheOfflineReportIsDueOncePerPeriod)
{
    goOnLine();
    EXPECT_TRUE(link.takeOfflineReport());
    EXPECT_FALSE(link.takeOfflineReport()) << "a second report in the same period";

    board.sendWake();
    ASSERT_TRUE(waitUntil([&] { return wakes == 1; }));
    EXPECT_TRUE(link.takeOfflineReport()) << "a wake starts a new period";

    SteppingClock clock(1000);
    ClockScope scope(&clock);
    board.silentFrom(board.transactionCount());
    std::uint8_t reply = 0;
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    link.ReadSyncData(CmdReadEE, SomeCell, reply);
    EXPECT_FALSE(link.linkOnLine());
    EXPECT_EQ(offLines, 1) << "only the transaction that timed out takes the link off line";
}

// The owner's own ways of taking the link off line: the adapter pulled out, and the window's
// create handler. Neither is a drop the owner is told of, and the off-line report due in the
// period stays due.
TEST_F(LinkTest, TheOwnersWaysOffLineSendNothingMoreAndRaiseNoDrop)
{
    struct Case {
        const char *name;
        void (BoardSession::*takeOffLine)();
        bool reloadPendingAfter;
    } cases[] = {
        // A read filling the editors goes on holding them until its end.
        {"the device lost", &BoardSession::deviceLost, true},
        {"the window's start", &BoardSession::startOffLine, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        goOnLine();
        link.beginReload();
        (link.*c.takeOffLine)();
        EXPECT_FALSE(link.linkOnLine());
        EXPECT_EQ(link.reloadPending(), c.reloadPendingAfter);
        EXPECT_EQ(offLines, 0);
        EXPECT_EQ(wakes, 0);

        const int before = board.transactionCount();
        std::uint8_t reply = 0xAA;
        link.ReadSyncData(CmdReadEE, SomeCell, reply);
        EXPECT_EQ(link.WriteSyncEE(SomeCell, 3), WriteOutcome::NotSent);
        runEventsFor(50);
        EXPECT_EQ(reply, 0xAA);
        EXPECT_EQ(board.transactionCount(), before);
        EXPECT_TRUE(link.takeOfflineReport());
        EXPECT_FALSE(link.takeOfflineReport());
    }
}

// Since when the link is down: the time of day each way off line takes it, kept through the
// off-line period (a second loss while off line is no new drop).
TEST_F(LinkTest, RemembersTheTimeOfDayTheLinkWentOffLine)
{
    EXPECT_FALSE(link.offLineSince().isValid());
    {
        ScriptedClock clock({QTime(9, 15, 30)});
        ClockScope scope(&clock);
        link.startOffLine();
    }
    EXPECT_EQ(link.offLineSince(), QTime(9, 15, 30));

    goOnLine();
    {
        // The phase starts at 10:42:07 and sees the time-out at the next reading; that reading
        // is the time, with no further one.
        ScriptedClock clock({QTime(10, 42, 7), QTime(10, 42, 13), QTime(10, 42, 59)});
        ClockScope scope(&clock);
        board.silentFrom(board.transactionCount());
        std::uint8_t reply = 0;
        link.ReadSyncData(CmdReadEE, SomeCell, reply);
        ASSERT_FALSE(link.linkOnLine());
    }
    EXPECT_EQ(link.offLineSince(), QTime(10, 42, 13));
    {
        ScriptedClock clock({QTime(10, 50, 0)});
        ClockScope scope(&clock);
        link.deviceLost();
    }
    EXPECT_EQ(link.offLineSince(), QTime(10, 42, 13)) << "already off line";

    board.silentFrom(-1);
    goOnLine();
    {
        ScriptedClock clock({QTime(11, 5, 59)});
        ClockScope scope(&clock);
        link.deviceLost();
    }
    EXPECT_EQ(link.offLineSince(), QTime(11, 5, 59));
}

// ---- What the session knows each cell holds -----------------------------------------------

TEST_F(LinkTest, ImageHoldsWhatWasReadAndWhatWasAcknowledged)
{
    goOnLine();
    board.setEeprom(3, 77);
    board.setRam(0xB5, 12);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    std::uint8_t reply = 0;
    link.ReadSyncData(CmdReadEE, 3, reply);
    link.ReadSyncData(CmdReadRAM, 0xB5, reply);
    EXPECT_EQ(link.WriteSyncEE(SomeCell, 42), WriteOutcome::Acknowledged);
    EXPECT_EQ(link.WriteSyncRAM(0x94, 0x80), WriteOutcome::Acknowledged);

    const BoardImage &image = link.image();
    EXPECT_EQ(image.cell(3).value, 77);
    EXPECT_EQ(image.cell(3).known, Known::Read);
    EXPECT_GE(image.cell(3).at, before);
    EXPECT_EQ(image.ram(0xB5).value, 12);
    EXPECT_EQ(image.ram(0xB5).known, Known::Read);
    EXPECT_EQ(image.cell(SomeCell).value, 42);
    EXPECT_EQ(image.cell(SomeCell).known, Known::Written);
    // A RAM write is the RAM's, not the EEPROM cell of the same number.
    EXPECT_EQ(image.ram(0x94).value, 0x80);
    EXPECT_EQ(image.ram(0x94).known, Known::Written);
    EXPECT_EQ(image.cell(0x94 & 0xFF).known, Known::Never);
    // Untouched cells are unknown, and the block is not whole.
    EXPECT_EQ(image.cell(4).known, Known::Never);
    EXPECT_FALSE(image.allCells());
}

TEST_F(LinkTest, ImageTellsAWriteWithoutAReplyFromOneNeverSent)
{
    goOnLine();
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    struct Case {
        const char *what;
        int silentAt;   // transaction of the write from which the board is silent
        WriteOutcome outcome;
        Known known;
    } cases[] = {
        {"value without a reply", 1, WriteOutcome::Unconfirmed, Known::Unconfirmed},
        {"address without a reply", 0, WriteOutcome::NotSent, Known::Read},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        board.setEeprom(SomeCell, 9);
        std::uint8_t reply = 0;
        link.ReadSyncData(CmdReadEE, SomeCell, reply);
        ASSERT_EQ(link.image().cell(SomeCell).known, Known::Read);
        board.silentFrom(board.transactionCount() + c.silentAt);
        EXPECT_EQ(link.WriteSyncEE(SomeCell, 55), c.outcome);
        EXPECT_FALSE(link.linkOnLine());
        const CellState state = link.image().cell(SomeCell);
        EXPECT_EQ(state.known, c.known);
        EXPECT_EQ(state.value, c.known == Known::Unconfirmed ? 55 : 9);
        board.silentFrom(-1);
        goOnLine();
    }
    // Off line nothing is sent and nothing changes.
    link.deviceLost();
    EXPECT_EQ(link.WriteSyncEE(SomeCell, 1), WriteOutcome::NotSent);
    EXPECT_EQ(link.image().cell(SomeCell).value, 9);
}

TEST_F(LinkTest, AWakeKeepsTheValuesAsKnownFromBefore)
{
    goOnLine();
    for (int n = 0; n < EepromCellCount; ++n)
        board.setEeprom(n, std::uint8_t(100 + n));
    std::uint8_t reply = 0;
    for (int n = 0; n < EepromCellCount; ++n)
        link.ReadSyncData(CmdReadEE, std::uint8_t(n), reply);
    link.WriteSyncEE(5, 7);
    const std::optional<EepromCells> all = link.image().allCells();
    ASSERT_TRUE(all);
    EXPECT_EQ((*all)[0], 100);
    EXPECT_EQ((*all)[5], 7);
    EXPECT_EQ((*all)[41], 141);

    // The board wakes again while the link is up (the ignition turned off and on).
    board.sendWake();
    ASSERT_TRUE(waitUntil([&] { return wakes >= 1; }));
    EXPECT_EQ(link.image().wakes(), 2);
    const CellState read = link.image().cell(0);
    EXPECT_EQ(read.known, Known::BeforeWake);
    EXPECT_EQ(read.before, Known::Read);
    EXPECT_EQ(read.value, 100);
    EXPECT_EQ(link.image().cell(5).before, Known::Written);
    EXPECT_EQ(link.image().cell(5).value, 7);
    EXPECT_EQ(link.image().cell(SomeCell + 20).known, Known::Never);
    EXPECT_FALSE(link.image().allCells());

    // Read again, a cell is current again with what the board holds now.
    board.setEeprom(0, 1);
    link.ReadSyncData(CmdReadEE, 0, reply);
    EXPECT_EQ(link.image().cell(0).known, Known::Read);
    EXPECT_EQ(link.image().cell(0).value, 1);
}
