// The chart window in the main window on line with the simulated board: F2 and the Monitor
// page's context menu open one window, and the live tick's wire traffic is the same with the
// chart open as without it.
#include "chart/chart_buffer.h"
#include "chart/kes_chart.h"
#include "kes_window_fixture.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/notebook.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

using namespace kestest;

namespace {

int chartWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TChartForm *>(w))
            ++n;
    return n;
}

class ChartWindowTest : public WindowOnBoardTest {
protected:
    void pressF2()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &press);
    }
    void closeChart()
    {
        main->chartWindow()->close();
        // Closed, it is deleted on the next turn of the event loop.
        ASSERT_TRUE(waitUntil([&] { return main->chartWindow() == nullptr; }));
    }
};

TEST_F(ChartWindowTest, F2AndTheMonitorMenuOpenOneWindowAndRaiseIt)
{
    ASSERT_EQ(main->chartWindow(), nullptr);
    EXPECT_EQ(main->NoteBook->widget(Page::Monitor)->contextMenuPolicy(), Qt::CustomContextMenu);
    pressF2();
    TChartForm *chart = main->chartWindow();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), "Grafico Kestrilon - in diretta");   // Italian, as the window

    const std::unique_ptr<QMenu> menu = main->makeMonitorMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_TRUE(menu->actions()[0]->text().startsWith("Grafico..."));   // Italian, as the window
    menu->actions()[0]->trigger();
    pressF2();
    EXPECT_EQ(main->chartWindow(), chart);
    EXPECT_EQ(chartWindows(), 1);

    closeChart();
    EXPECT_EQ(chartWindows(), 0);
    menu->actions()[0]->trigger();
    ASSERT_NE(main->chartWindow(), nullptr);
    EXPECT_EQ(chartWindows(), 1);
}

TEST_F(ChartWindowTest, TheTicksWireTrafficIsTheSameWithTheChartOpenAndAfterItClosed)
{
    tick();
    const Wire alone = wireOf(board.transactions());
    ASSERT_FALSE(alone.empty());

    TChartForm *chart = main->openChart();
    QApplication::processEvents();
    tick();
    EXPECT_EQ(wireOf(board.transactions()), alone);
    // A sample published as the tick does reaches the window and adds nothing to the wire.
    board.clearTransactions();
    live::Sample s;
    s[live::Channel::EngineSpeed] = live::Reading{30, ""};
    const std::size_t before = chart->liveBuffer().size();
    main->liveFeed().publish(s);
    EXPECT_EQ(chart->liveBuffer().size(), before + 1);
    EXPECT_TRUE(board.transactions().empty());

    closeChart();
    tick();
    EXPECT_EQ(wireOf(board.transactions()), alone);
    EXPECT_TRUE(main->TimerControl->interval() == 300);
}

TEST_F(ChartWindowTest, OpenedLateItShowsTheFeedFromBeforeItWasOpened)
{
    ASSERT_EQ(main->chartWindow(), nullptr);
    // Five moments as the tick publishes them, an hour ahead of the ticks run so far, 300 ms
    // apart, at 1000 .. 1400 rpm.
    const QDateTime first = QDateTime::currentDateTime().addSecs(3600);
    for (int k = 0; k < 5; ++k) {
        live::Sample s;
        s.time = first.addMSecs(300 * k);
        s[live::Channel::EngineSpeed] = live::Reading{std::uint8_t(10 + k), ""};
        main->liveFeed().publish(s);
    }
    pressF2();
    TChartForm *chart = main->chartWindow();
    ASSERT_NE(chart, nullptr);
    const chart::ChartBuffer &b = chart->liveBuffer();
    ASSERT_GE(b.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const chart::ChartPoint &p = b[b.size() - 5 + std::size_t(k)];
        EXPECT_EQ(p.ms, first.addMSecs(300 * k).toMSecsSinceEpoch()) << k;
        EXPECT_EQ(p[chart::Trace::EngineSpeed], 1000.0 + 100 * k) << k;
    }
    EXPECT_EQ(chart->viewRange().second, first.addMSecs(1200).toMSecsSinceEpoch());

    // Closed, the program keeps the history; the next window shows it again.
    const std::size_t kept = b.size();
    closeChart();
    main->liveFeed().publish(live::Sample{});
    chart = main->openChart();
    EXPECT_EQ(chart->liveBuffer().size(), kept + 1);
}

TEST_F(ChartWindowTest, ClosingTheMainWindowClosesTheChartAndTheRecordingGoesOnWithoutIt)
{
    const QString path = work.path("drive.csv");
    TChartForm *chart = main->openChart();
    ASSERT_TRUE(main->recorder().start(path, false));
    closeChart();
    // The recording belongs to the main window: it goes on, and a new chart window shows it.
    main->liveFeed().publish(live::Sample{});
    EXPECT_EQ(main->recorder().rows(), 1);
    chart = main->openChart();
    EXPECT_EQ(chart->RecordBtn->text(), "Ferma");
    main->recorder().stop();

    QPointer<TChartForm> watched = chart;
    main->close();
    EXPECT_FALSE(watched && watched->isVisible());
}

} // namespace
