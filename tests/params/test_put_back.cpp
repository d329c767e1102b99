// An editor whose change does not reach the simulated board puts its control back to what the
// board holds, at every try: off line, while a wake's full read is due, and after a write that got
// no reply. Putting it back writes nothing.
#include "kes_pages_fixture.h"

#include "core/board_addresses.h"
#include "link/board_session.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/radiogroup.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace kestest;

namespace {

// What the board holds when the editors are tried: every value below is what its control shows.
const std::map<int, int> BoardCells = {
    {Cell::CUTStep, 10},        {Cell::Soglia_Comm, 25},  {Cell::OptionFlags, 0x1D},
    {Cell::RPMOption, 0x42},    {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8},
    {Cell::TimeH, 4},           {Cell::Heating, 30},      {Cell::Emulation, 8},
    {Cell::CloseMax, 5},        {Cell::CloseMin, 0},      {Cell::OpenMax, 15},
    {Cell::OpenMin, 15},        {Cell::SogliaLambda, 60}, {Cell::ConfigFlags, Mask::TPSPresent},
};

// One editor: a change the fitter makes, and what the control shows.
struct Editor {
    const char *name;
    std::function<void(PageBench &)> change;
    std::function<int(PageBench &)> shown;
    int boardValue;   // what the control shows for BoardCells
};

std::vector<Editor> editors()
{
    auto click = [](TRadioGroup *radio, int item) { radio->button(item)->click(); };
    return {
        // The switch page: a spin, a bar, an option radio and the RPM option list.
        {"CUTStepSpin", [](PageBench &b) { b.Sw.CUTStepSpin->stepBy(1); },
         [](PageBench &b) { return b.Sw.CUTStepSpin->value(); }, 10},
        {"Soglia_Comm_Scrollbar",
         [](PageBench &b) { b.Sw.Soglia_Comm_Scrollbar->setValue(b.Sw.Soglia_Comm_Scrollbar->value() + 1); },
         [](PageBench &b) { return b.Sw.Soglia_Comm_Scrollbar->value(); }, 25},
        // 0x1D has the limiter on: item 0.
        {"RadioLimitatore", [click](PageBench &b) { click(b.Sw.RadioLimitatore, 1); },
         [](PageBench &b) { return b.Sw.RadioLimitatore->ItemIndex(); }, 0},
        // 0x42 is 4 cylinders with 2 coils: item 6.
        {"RPMOptionCombo", [](PageBench &b) { b.Sw.RPMOptionCombo->setItemIndex(10); },
         [](PageBench &b) { return b.Sw.RPMOptionCombo->ItemIndex(); }, 6},
        // The engine page: a spin that writes no refresh, a bar, a radio and a preset list.
        {"TimeHSpin", [](PageBench &b) { b.Eng.TimeHSpin->stepBy(1); },
         [](PageBench &b) { return b.Eng.TimeHSpin->value(); }, 100},
        {"HeatingScrollbar",
         [](PageBench &b) { b.Eng.HeatingScrollbar->setValue(b.Eng.HeatingScrollbar->value() + 1); },
         [](PageBench &b) { return b.Eng.HeatingScrollbar->value(); }, 30},
        // Emulation code 8: item 2.
        {"RadioEmulation", [click](PageBench &b) { click(b.Eng.RadioEmulation, 0); },
         [](PageBench &b) { return b.Eng.RadioEmulation->ItemIndex(); }, 2},
        // The window 5/0/15/15 is band 0.
        {"ComboFascia", [](PageBench &b) { b.Eng.ComboFascia->setCurrentIndex(1); },
         [](PageBench &b) { return b.Eng.ComboFascia->ItemIndex(); }, 0},
        // The reserved page, in the service mode.
        {"SpinOpenMax", [](PageBench &b) { b.Res.SpinOpenMax->stepBy(1); },
         [](PageBench &b) { return b.Res.SpinOpenMax->value(); }, 15},
    };
}

class PutBackTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        PagesOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        bench->serviceMode = true;
        readWith(BoardCells);
        for (Editor &e : editors())
            ASSERT_EQ(e.shown(*bench), e.boardValue) << e.name << " before any change";
    }
    // Three changes of each editor in turn; after each the control shows the board's value
    // again, and nothing goes on the wire.
    void expectEveryChangePutBack()
    {
        for (Editor &e : editors()) {
            SCOPED_TRACE(e.name);
            for (int n = 0; n < 3; ++n) {
                e.change(*bench);
                EXPECT_EQ(e.shown(*bench), e.boardValue) << "after change " << n + 1;
            }
            EXPECT_TRUE(board.transactions().empty());
        }
    }
};

TEST_F(PutBackTest, OffLineEveryRefusedChangeGoesBackToTheBoardsValue)
{
    goOffLine();
    expectEveryChangePutBack();
    // Told once for the whole period, as before.
    EXPECT_EQ(host.errorReports.size(), 1u);
    for (const auto &[cell, value] : BoardCells)
        EXPECT_EQ(board.eeprom(cell), value) << "cell " << cell;
}

TEST_F(PutBackTest, WhileAWakesFullReadIsDueAChangeGoesBackAndWritesNothing)
{
    // On line, so a control set back would write if its change event were let through.
    ASSERT_TRUE(wake());
    ASSERT_TRUE(bench->session->reloadPending());
    board.clearTransactions();
    expectEveryChangePutBack();
    EXPECT_TRUE(host.errorReports.empty());
    // Still due: the next tick reads the board, and a change after it is written.
    EXPECT_TRUE(bench->session->reloadPending());
    tick();
    EXPECT_FALSE(bench->session->reloadPending());
    board.clearTransactions();
    bench->Sw.CUTStepSpin->stepBy(1);
    EXPECT_EQ(board.eeprom(Cell::CUTStep), 11);
    EXPECT_EQ(bench->Sw.CUTStepSpin->value(), 11);
}

TEST_F(PutBackTest, AWriteWithoutAReplyShowsTheValueTheBoardHadBeforeIt)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    for (Editor &e : editors()) {
        SCOPED_TRACE(e.name);
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
        readWith(BoardCells);
        // Each of these editors starts with a write: its address is answered, its value not.
        board.silentFrom(board.transactionCount() + 1);
        e.change(*bench);
        board.silentFrom(-1);
        const auto record = board.transactions();
        ASSERT_EQ(record.size(), 2u);
        EXPECT_EQ(record[0].cmd, CmdSetAddress);
        EXPECT_EQ(record[0].outcome, sim::Transaction::Outcome::Answered);
        EXPECT_EQ(record[1].cmd, CmdWriteEE);
        EXPECT_EQ(record[1].outcome, sim::Transaction::Outcome::Ignored);
        EXPECT_FALSE(bench->session->linkOnLine());
        EXPECT_EQ(e.shown(*bench), e.boardValue);
    }
    // The time-out is the monitor's to show, not a report.
    EXPECT_TRUE(host.errorReports.empty());
}

} // namespace
