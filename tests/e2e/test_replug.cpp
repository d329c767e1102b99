// The adapter pulled out and plugged in again while the window is on line with the simulated
// board: the board's pseudo-terminal goes away and a new one comes under the same stable name.
#include "history_ui/window_jobs.h"
#include "kes_window_fixture.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "shell/kes_main.h"
#include "sim/board_simulator.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace kestest;

namespace {

class ReplugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        work.copyShipped("VUPE.DEF");
        work.copyShipped("VUPE.DIZ");
        work.write("VUPE.CFG", "12\r\n");
        ASSERT_TRUE(dir.isValid());
        link = dir.filePath("by-id-adapter");
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        board.withModel([](sim::BoardModel &m) { m.setLive(false); });
        pointLinkAtBoard();
        AppOptions options;
        options.portResolver = onePath(link);
        options.historyDb = work.path("history.sqlite");
        options.settingsFile = work.path("kestrilon.conf");
        main = std::make_unique<TMain>(options);
        ASSERT_TRUE(main->MSComm->IsOpen());
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine() && !main->Board->reloadPending(); }));
    }
    void TearDown() override
    {
        main.reset();
    }
    void pointLinkAtBoard()
    {
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QString::fromStdString(board.devicePath()), link));
    }

    WorkDir work;
    RecordingUiHost host;
    UiHostScope hostScope{&host};
    QTemporaryDir dir;
    QString link;
    sim::BoardSimulator board;
    std::unique_ptr<TMain> main;
};

TEST_F(ReplugTest, OffLineAtOnceQuietWhileAwayAndOnLineAgainAfterTheWake)
{
    // Pulled out: the line hangs up and the device is gone.
    QElapsedTimer pulled;
    pulled.start();
    board.hangUp();
    board.stop();
    QFile::remove(link);
    ASSERT_TRUE(waitUntil([&] { return !main->Board->linkOnLine(); }));
    // Not the transaction's time-out, whose phase alone lasts five seconds.
    EXPECT_LT(pulled.elapsed(), PhaseTimeoutMs - 1000);
    ASSERT_TRUE(waitUntil([&] {
        return main->Mon.ConnectionPanel->Caption().section('\n', 0, 0)
               == main->line(TextLine::OffLine);
    }));
    EXPECT_FALSE(main->MSComm->IsOpen());

    // Plugged in again: a new pseudo-terminal under the same name; the port opens by itself
    // and the tool writes nothing until the board wakes it.
    board.clearTransactions();
    ASSERT_TRUE(board.start()) << board.lastError();
    pointLinkAtBoard();
    ASSERT_TRUE(waitUntil([&] { return main->MSComm->IsOpen(); }));
    runEventsFor(700);
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_FALSE(main->Board->linkOnLine());
    EXPECT_TRUE(host.errorReports.empty());

    board.sendWake();
    ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine() && !main->Board->reloadPending(); }));
    const Wire wire = wireOf(board.transactions());
    ASSERT_GE(wire.size(), FullRead.size());
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + FullRead.size()), FullRead);
}

TEST_F(ReplugTest, PulledOutTheJobTakesWhatTheBoardHeldAsItsSetAsLeft)
{
    ASSERT_NE(main->jobs().job(), nullptr);
    EXPECT_FALSE(main->jobs().job()->end.isValid());
    history::Cells held{};
    for (int i = 0; i < Cell::BlockSize; ++i)
        held[std::size_t(i)] = board.eeprom(i);
    board.hangUp();
    board.stop();
    QFile::remove(link);
    ASSERT_TRUE(waitUntil([&] { return !main->Board->linkOnLine(); }));
    const history::Job *job = main->jobs().job();
    EXPECT_TRUE(job->end.isValid());
    EXPECT_EQ(job->asLeft, held);
}

} // namespace
