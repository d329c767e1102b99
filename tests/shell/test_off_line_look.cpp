// The window shows its live values stale the moment the link goes off line, whatever took it
// there, with no tick needed: a transaction's time-out anywhere (here with the timer stopped),
// the adapter pulled out. The connection panel's "since" follows a change of language.
#include "core/board_addresses.h"
#include "kes_live_values.h"
#include "kes_window_fixture.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QRadioButton>

using namespace kestest;

namespace {

using Names = std::vector<std::string>;

class OffLineLookWindowTest : public WindowOnBoardTest {
protected:
    Names staleOnes() const { return namesWhere(*main, LiveValueNames, true); }
    Names liveOnes() const { return namesWhere(*main, LiveValueNames, false); }
    QString panel() const { return main->Mon.ConnectionPanel->Caption(); }
    // A read that times out outside any tick, on a clock of one second a reading from 10:42:07.
    void readIntoSilence()
    {
        SteppingClock clock(1000, QTime(10, 42, 7));
        ClockScope scope(&clock);
        board.silentFrom(board.transactionCount());
        std::uint8_t reply = 0;
        main->ReadSyncData(CmdReadRAM, Ram::KeepAlive, reply);
        board.silentFrom(-1);
        ASSERT_FALSE(main->Board->linkOnLine());
    }
};

TEST_F(OffLineLookWindowTest, ATimeOutOutsideTheTicksGreysTheValuesAtOnce)
{
    tick();
    ASSERT_EQ(staleOnes(), Names{});
    readIntoSilence();
    EXPECT_EQ(liveOnes(), Names{});
    EXPECT_EQ(namesWhere(*main, NeverStaleNames, true), Names{});
    EXPECT_EQ(panel(), QString::fromUtf8("FUORI LINEA\ndalle 10:42:13"));
    EXPECT_EQ(main->Mon.ConnectionPanel->Color(), 0x0000FFu);
    EXPECT_EQ(main->Mon.ConnectionPanel->height(), 32);
}

TEST_F(OffLineLookWindowTest, APulledAdapterGreysTheValuesAtOnce)
{
    tick();
    ASSERT_EQ(staleOnes(), Names{});
    ScriptedClock clock({QTime(9, 5, 0)});
    ClockScope scope(&clock);
    board.hangUp();
    board.stop();
    ASSERT_TRUE(waitUntil([&] { return !main->Board->linkOnLine(); }));
    ASSERT_FALSE(main->TimerControl->isActive()) << "no tick has shown it";
    EXPECT_EQ(liveOnes(), Names{});
    EXPECT_EQ(panel(), QString::fromUtf8("FUORI LINEA\ndalle 09:05:00"));
}

TEST_F(OffLineLookWindowTest, TheOffLinePanelSpeaksTheLanguageChosen)
{
    readIntoSilence();
    TRadioGroup *language = main->Var.RadioLanguage;
    ASSERT_GE(language->count(), 2);
    language->button(1)->click();
    EXPECT_EQ(panel(), "OFF LINE\nsince 10:42:13");
    language->button(0)->click();
    EXPECT_EQ(panel(), QString::fromUtf8("FUORI LINEA\ndalle 10:42:13"));
}

} // namespace
