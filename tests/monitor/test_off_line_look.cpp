// Off line, the live values are shown stale at once and the connection panel says since when
// the link is down; the next live tick that gets its answers shows them live again. Stale is
// only a look: the controls stay enabled and take their values as before.
#include "core/board_addresses.h"
#include "kes_live_values.h"
#include "kes_pages_fixture.h"
#include "widgets/colors.h"
#include "widgets/panel.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

using Names = std::vector<std::string>;

class OffLineLookTest : public PagesOnBoardTest {
protected:
    Names staleOnes() const { return namesWhere(bench->window, LiveValueNames, true); }
    Names liveOnes() const { return namesWhere(bench->window, LiveValueNames, false); }
    // A tick into a board silent from the given transaction of the tick on, its time-out on a
    // clock of one second a reading from 10:42:07.
    void tickIntoSilenceFrom(int transaction)
    {
        SteppingClock clock(1000, QTime(10, 42, 7));
        ClockScope scope(&clock);
        board.silentFrom(board.transactionCount() + transaction);
        tick();
        board.silentFrom(-1);
        ASSERT_FALSE(bench->session->linkOnLine());
    }
    // A pixel of the board-status lamp, away from its caption, as it is painted.
    QColor statusLampPixel() const
    {
        return bench->Mon.StatusPanel->grab().toImage().pixelColor(4, 4);
    }
};

TEST_F(OffLineLookTest, OffLineEveryLiveValueIsStaleUntilTheNextAnsweredLiveTick)
{
    tick();
    EXPECT_EQ(staleOnes(), Names{});

    tickIntoSilenceFrom(0);
    EXPECT_EQ(liveOnes(), Names{});
    EXPECT_EQ(namesWhere(bench->window, NeverStaleNames, true), Names{});
    // The time-out falls at the reading six seconds after the phase began.
    EXPECT_EQ(bench->Mon.ConnectionPanel->Caption(), QString::fromUtf8("FUORI LINEA\ndalle 10:42:13"));

    // Back on line on another page: the keep-alive is answered, the values are not read.
    ASSERT_TRUE(wake());
    bench->showPage(Page::Switch);
    tick();
    ASSERT_FALSE(board.transactions().empty());
    EXPECT_TRUE(bench->session->linkOnLine());
    EXPECT_EQ(liveOnes(), Names{});

    bench->showPage(Page::Monitor);
    tick();
    EXPECT_EQ(staleOnes(), Names{});
    EXPECT_EQ(bench->Mon.ConnectionPanel->Caption(), bench->line(TextLine::OnLine));
}

TEST_F(OffLineLookTest, ATickCutShortLeavesEvenTheValuesItShowedStale)
{
    // The gas status and the throttle are answered and shown, the lambda read is not.
    board.setRam(Ram::GasStatus, 0);
    readWith({{Cell::ConfigFlags, 0}});
    tick();
    ASSERT_EQ(staleOnes(), Names{});
    tickIntoSilenceFrom(2);
    EXPECT_EQ(bench->Mon.FuelPanel->Caption(), bench->line(TextLine::NoGas));
    EXPECT_EQ(liveOnes(), Names{});
}

TEST_F(OffLineLookTest, StaleIsGreyedInThePictureAndNothingElse)
{
    readWith({{Cell::BoardStatus, 0}});
    tick();
    ASSERT_EQ(bench->Mon.StatusPanel->Color(), Bgr::Lime);
    EXPECT_EQ(statusLampPixel(), QColor(0, 255, 0));

    tickIntoSilenceFrom(0);
    const QColor greyed = statusLampPixel();
    EXPECT_EQ(greyed.red(), greyed.green());
    EXPECT_EQ(greyed.green(), greyed.blue());
    EXPECT_NE(greyed, QColor(0, 255, 0));
    // Still enabled, and still taking what it is given.
    for (const char *name : LiveValueNames)
        EXPECT_TRUE(bench->window.findChild<QWidget *>(name)->isEnabled()) << name;
    bench->Mon.StatusPanel->setCaption("x");
    EXPECT_EQ(bench->Mon.StatusPanel->Caption(), "x");

    ASSERT_TRUE(wake());
    tick();
    EXPECT_EQ(statusLampPixel(), QColor(0, 255, 0));
}

} // namespace
