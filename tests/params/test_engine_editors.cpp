// The editors of the "Engine Parameters" page against the simulated board: the cells and bytes
// each one writes, in order, the refresh that follows, the guard in front of them, and what a
// time-out in the middle of a choice leaves behind.
#include "core/board_addresses.h"
#include "kes_pages_fixture.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "params/working_copies.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"
#include "widgets/valueind.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace kestest;

namespace {

using Cells = std::map<int, int>;

// The engine-page refresh, in its wire order.
const Wire Refresh =
    reads(CmdReadEE, {1, 6, 16, 17, 5, 4, 10, 9, 2, 7, 3, 8, 14, 15, 19, 20, 11, 12, 13, 13, 29});
// The fresh read of the configuration flags that the TPS and probe types start with.
const Wire FreshFlags = reads(CmdReadEE, {20});

// One cell apart from Band0Window, OpenMin 16 instead of 15, and that is enough: these four values
// match none of the three bands, so ComboFascia shows them through a fourth, custom item.
const Cells CustomWindow{{Cell::CloseMax, 5}, {Cell::CloseMin, 0}, {Cell::OpenMax, 15}, {Cell::OpenMin, 16}};
// The four cells of band 0. A band is recognised by all four values together, so a test that wants
// item 0 has to put all of them into the board.
const Cells Band0Window{{Cell::CloseMax, 5}, {Cell::CloseMin, 0}, {Cell::OpenMax, 15}, {Cell::OpenMin, 15}};

// The first k transactions of a choice answered, then its next command left unanswered.
void expectSilentAfter(const std::vector<sim::Transaction> &record, const Wire &all, int k)
{
    // The size has to be exactly k + 1: the k answered transactions and the one that met silence.
    // A larger record would mean that the choice went on sending after its time-out. As an ASSERT
    // it also guards the iterators and back() below.
    ASSERT_EQ(record.size(), std::size_t(k) + 1);
    const Wire wire = wireOf(record);
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + k), Wire(all.begin(), all.begin() + k));
    // Only the command of the unanswered transaction is compared, not its argument. k has to be
    // below all.size(), otherwise at() throws.
    EXPECT_EQ(record.back().cmd, all.at(std::size_t(k)).first);
    EXPECT_NE(record.back().outcome, sim::Transaction::Outcome::Answered);
}

// Presses the radio button as a user would, so the group's own change handling runs. A failed
// ASSERT here leaves only this helper, and the calling test goes on.
void clickItem(TRadioGroup *radio, int item)
{
    ASSERT_NE(radio->button(item), nullptr);
    radio->button(item)->click();
}

// One row of the editor table. The same rows run on line, during a read and off line, so act must
// be a plain user action that makes sense in all three; wire and check describe the on-line result
// alone.
struct EditorCase {
    const char *name;
    // Read into the window one after the other.
    std::vector<Cells> shown;
    // Put into the board afterwards, behind the window's back.
    Cells behind;
    // Runs against the shared bench. An ASSERT inside it ends the lambda and not the test, so the
    // comparisons after it still run and may report follow-up failures.
    std::function<void(PageBench &)> act;
    Wire wire;
    // What the window shows afterwards; may be empty.
    std::function<void(PageBench &)> check;
};

// Builds the table anew for each test. The wire column shows how each editor turns its value into
// a byte: the Def spins add 27, BoostStepSpin adds 127, the time spins divide by 25, and
// BoostTimeScrollBar divides by 25 and adds 1.
std::vector<EditorCase> engineCases()
{
    // A probe type or TPS choice starts with a fresh read of cell 20 because the flags share that
    // byte with other bits. The TPS rows end in a full read, the probe, emulation, band and style
    // rows in the shorter Refresh, and the spins and scroll bars in no read at all.
    return {
        {"RadioTPS none keeps the other bits of a fresh 0xC6",
         {{{Cell::ConfigFlags, 0x06}}}, {{Cell::ConfigFlags, 0xC6}},
         [](PageBench &m) { clickItem(m.Eng.RadioTPS, 0); },
         FreshFlags + writes({{20, 0xC0}}) + FullRead,
         [](PageBench &m) {
             // The window was read with 0x06, but the board holds 0xC6 by the time of the click.
             // Clearing the two TPS bits of the fresh byte gives 0xC0; working from the window's
             // old 0x06 would have written 0x00 and lost the upper two bits.
             EXPECT_EQ(m.Eng.RadioTPS->ItemIndex(), 0);
             EXPECT_FALSE(m.Eng.Soglia_TPS_Scrollbar->isEnabled());
             EXPECT_FALSE(WorkingCopies(m.session->image()).TPSPresent());
         }},
        {"RadioTPS decreasing on a fresh 0x80",
         {{{Cell::ConfigFlags, 0x00}}}, {{Cell::ConfigFlags, 0x80}},
         [](PageBench &m) { clickItem(m.Eng.RadioTPS, 2); },
         FreshFlags + writes({{20, 0x86}}) + FullRead,
         [](PageBench &m) {
             // Decreasing sets both TPS bits, so the fresh 0x80 becomes 0x86. Increasing, in the
             // next row, swaps 0x02 for 0x04 and turns 0x42 into 0x44.
             EXPECT_EQ(m.Eng.RadioTPS->ItemIndex(), 2);
             EXPECT_TRUE(m.Eng.Soglia_TPS_Scrollbar->isEnabled());
             EXPECT_TRUE(WorkingCopies(m.session->image()).TPSDecreasing());
         }},
        {"RadioTPS increasing on a fresh 0x42",
         {{{Cell::ConfigFlags, 0x02}}}, {{Cell::ConfigFlags, 0x42}},
         [](PageBench &m) { clickItem(m.Eng.RadioTPS, 1); },
         FreshFlags + writes({{20, 0x44}}) + FullRead,
         [](PageBench &m) { EXPECT_EQ(m.Eng.RadioTPS->ItemIndex(), 1); }},
        {"Soglia_TPS_Scrollbar at 51",
         {{{Cell::ConfigFlags, 0x04}, {Cell::TPSHyst, 40}, {Cell::Soglia_TPS, 100}}}, {},
         [](PageBench &m) { m.Eng.Soglia_TPS_Scrollbar->setValue(51); },
         writes({{11, 51}}),
         [](PageBench &m) {
             // The text agrees with 51 * 5 / 256 = 0.996; dividing by 255 would show 1.000
             // instead. The decimal sign is a comma.
             EXPECT_EQ(m.Eng.Soglia_TPS_Edit->text(), m.line(8) + ": 0,996 " + m.line(5));
         }},
        {"RadioLambda inverted with style 0",
         {{{Cell::SogliaLambda, 20}, {Cell::ConfigFlags, 0x04}, {Cell::Emulation, 8}}}, {},
         [](PageBench &m) { clickItem(m.Eng.RadioLambda, 3); },
         FreshFlags + writes({{29, 4}, {20, 0x44}, {13, 179}}) + Refresh,
         [](PageBench &m) {
             // Threshold 20 is style 0 of the first probe type. The choice keeps the style and
             // moves to the inverted type, whose style 0 is 179; flag 0x40 is added to 0x04, which
             // gives 0x44 and leaves the TPS bit alone.
             EXPECT_EQ(m.Eng.RadioLambda->ItemIndex(), 3);
             EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 0);
             EXPECT_EQ(m.Eng.RadioEmulation->ItemIndex(), 3);
             // The indicator's scale on the Monitor page follows the probe type: 255 here, 45
             // after the 0..0.8 V choice in the next row.
             EXPECT_EQ(m.Mon.LambdaIndicator->MaxValue(), 255);
         }},
        {"RadioLambda 0..0.8 V with the custom style",
         {{{Cell::SogliaLambda, 100}, {Cell::ConfigFlags, 0x46}, {Cell::Emulation, 4}}}, {},
         [](PageBench &m) {
             // Threshold 100 fits no style of the inverted type, so the combo stands on its custom
             // item. The row is about leaving the type from there, hence the check before the
             // click.
             ASSERT_EQ(m.Eng.ComboGuida->ItemIndex(), 3);
             clickItem(m.Eng.RadioLambda, 0);
         },
         FreshFlags + writes({{29, 8}, {20, 0x06}, {13, 23}}) + Refresh,
         [](PageBench &m) {
             // A custom threshold has no equivalent in another type, so the choice falls back to
             // style 1, byte 23 for this type. Clearing 0x40 turns 0x46 into 0x06, and emulation
             // byte 8 is item 2.
             EXPECT_EQ(m.Eng.RadioLambda->ItemIndex(), 0);
             EXPECT_EQ(m.Eng.RadioEmulation->ItemIndex(), 2);
             EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 1);
             EXPECT_EQ(m.Eng.ComboGuida->count(), 4) << "the custom item stays";
             EXPECT_EQ(m.Mon.LambdaIndicator->MaxValue(), 45);
         }},
        {"RadioLambda 0.8..1.6 V keeps style 2",
         {{{Cell::SogliaLambda, 179}, {Cell::ConfigFlags, 0x00}, {Cell::Emulation, 4}}}, {},
         [](PageBench &m) { clickItem(m.Eng.RadioLambda, 1); },
         FreshFlags + writes({{29, 4}, {20, 0x00}, {13, 69}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 2); }},
        {"RadioEmulation ground", {{{Cell::Emulation, 4}}}, {},
         [](PageBench &m) { clickItem(m.Eng.RadioEmulation, 0); }, writes({{29, 1}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.RadioEmulation->ItemIndex(), 0); }},
        {"RadioEmulation open", {{{Cell::Emulation, 4}}}, {},
         [](PageBench &m) { clickItem(m.Eng.RadioEmulation, 1); }, writes({{29, 2}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.RadioEmulation->ItemIndex(), 1); }},
        {"RadioEmulation 0..0.8 V", {{{Cell::Emulation, 4}}}, {},
         [](PageBench &m) { clickItem(m.Eng.RadioEmulation, 2); }, writes({{29, 8}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.RadioEmulation->ItemIndex(), 2); }},
        {"RadioEmulation 0..5 V", {{{Cell::Emulation, 1}}}, {},
         [](PageBench &m) { clickItem(m.Eng.RadioEmulation, 3); }, writes({{29, 4}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.RadioEmulation->ItemIndex(), 3); }},
        {"TimeHSpin 5000", {{{Cell::TimeH, 10}}}, {},
         [](PageBench &m) { m.Eng.TimeHSpin->setValue(5000); }, writes({{17, 200}}), {}},
        {"TimeHSpin 0", {{{Cell::TimeH, 10}}}, {},
         [](PageBench &m) { m.Eng.TimeHSpin->setValue(0); }, writes({{17, 0}}), {}},
        {"TimeLSpin 5000", {{{Cell::TimeL, 10}}}, {},
         [](PageBench &m) { m.Eng.TimeLSpin->setValue(5000); }, writes({{16, 200}}), {}},
        {"TimeLSpin 25", {{{Cell::TimeL, 10}}}, {},
         [](PageBench &m) { m.Eng.TimeLSpin->setValue(25); }, writes({{16, 1}}), {}},
        {"Def_MAX_Spin 0", {{{Cell::Def_MAX, 100}}}, {},
         [](PageBench &m) { m.Eng.Def_MAX_Spin->setValue(0); }, writes({{1, 27}}), {}},
        {"Def_MAX_Spin 200", {{{Cell::Def_MAX, 100}}}, {},
         [](PageBench &m) { m.Eng.Def_MAX_Spin->setValue(200); }, writes({{1, 227}}), {}},
        {"Def_Min_Spin 0", {{{Cell::Def_Min, 100}}}, {},
         [](PageBench &m) { m.Eng.Def_Min_Spin->setValue(0); }, writes({{6, 27}}), {}},
        {"Def_Min_Spin 200", {{{Cell::Def_Min, 100}}}, {},
         [](PageBench &m) { m.Eng.Def_Min_Spin->setValue(200); }, writes({{6, 227}}), {}},
        {"HeatingScrollbar 255", {{{Cell::Heating, 75}}}, {},
         [](PageBench &m) { m.Eng.HeatingScrollbar->setValue(255); }, writes({{19, 255}}),
         [](PageBench &m) { EXPECT_EQ(m.Eng.HeatingEdit->text(), "1020 " + m.line(7)); }},
        {"HeatingScrollbar 0", {{{Cell::Heating, 75}}}, {},
         [](PageBench &m) { m.Eng.HeatingScrollbar->setValue(0); }, writes({{19, 0}}),
         [](PageBench &m) { EXPECT_EQ(m.Eng.HeatingEdit->text(), "0 " + m.line(7)); }},
        {"BoostTimeScrollBar dragged to 1237 snaps to 1225", {{{Cell::BoostTime, 11}}}, {},
         [](PageBench &m) { m.Eng.BoostTimeScrollBar->setValue(1237); },
         // The snap raises the change event once more, with the same value.
         writes({{15, 50}, {15, 50}}),
         [](PageBench &m) {
             // 1237 div 25 is 49, so the bar snaps to 49 * 25 = 1225 and the cell receives 49 + 1
             // = 50. Because of the added 1, position 0 is stored as 1 and 5000 as 201.
             EXPECT_EQ(m.Eng.BoostTimeScrollBar->value(), 1225);
             EXPECT_EQ(m.Eng.BoostTimeEdit->text(), "1225 " + m.line(6));
         }},
        {"BoostTimeScrollBar at 0", {{{Cell::BoostTime, 11}}}, {},
         [](PageBench &m) { m.Eng.BoostTimeScrollBar->setValue(0); }, writes({{15, 1}}),
         [](PageBench &m) { EXPECT_EQ(m.Eng.BoostTimeEdit->text(), "0 " + m.line(6)); }},
        {"BoostTimeScrollBar at 5000", {{{Cell::BoostTime, 11}}}, {},
         [](PageBench &m) { m.Eng.BoostTimeScrollBar->setValue(5000); }, writes({{15, 201}}),
         [](PageBench &m) { EXPECT_EQ(m.Eng.BoostTimeEdit->text(), "5000 " + m.line(6)); }},
        {"BoostStepSpin -127", {{{Cell::BoostStep, 127}}}, {},
         [](PageBench &m) { m.Eng.BoostStepSpin->setValue(-127); }, writes({{14, 0}}), {}},
        {"BoostStepSpin 0", {{{Cell::BoostStep, 100}}}, {},
         [](PageBench &m) { m.Eng.BoostStepSpin->setValue(0); }, writes({{14, 127}}), {}},
        {"BoostStepSpin 127", {{{Cell::BoostStep, 100}}}, {},
         [](PageBench &m) { m.Eng.BoostStepSpin->setValue(127); }, writes({{14, 254}}), {}},
        {"ComboFascia band 1 removes the custom item", {CustomWindow}, {},
         [](PageBench &m) {
             // Makes sure that the custom item is there to be removed; without it the count of 3
             // below would prove nothing.
             ASSERT_EQ(m.Eng.ComboFascia->count(), 4);
             m.Eng.ComboFascia->setCurrentIndex(1);
         },
         writes({{2, 15}, {7, 10}, {3, 30}, {8, 20}}) + Refresh,
         [](PageBench &m) {
             // Picking a band in this combo drops the custom item. A refresh caused by another
             // editor keeps it, as the refresh test further down expects.
             EXPECT_EQ(m.Eng.ComboFascia->count(), 3);
             EXPECT_EQ(m.Eng.ComboFascia->ItemIndex(), 1);
             // The Reserved page shows the same window cells, and the refresh renews it too: 30 is
             // the OpenMax byte of band 1.
             EXPECT_EQ(m.Res.SpinOpenMax->value(), 30);
         }},
        {"ComboFascia band 2", {Band0Window}, {},
         [](PageBench &m) { m.Eng.ComboFascia->setCurrentIndex(2); },
         writes({{2, 25}, {7, 15}, {3, 45}, {8, 30}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.ComboFascia->ItemIndex(), 2); }},
        {"ComboFascia custom item writes nothing and comes back",
         {CustomWindow, Band0Window}, CustomWindow,
         [](PageBench &m) {
             // The first read added the custom item and the second, of band 0, left it in the list
             // while selecting item 0. Only this order allows the custom item to be chosen while
             // another one is current.
             ASSERT_EQ(m.Eng.ComboFascia->count(), 4);
             ASSERT_EQ(m.Eng.ComboFascia->ItemIndex(), 0);
             m.Eng.ComboFascia->setCurrentIndex(3);
         },
         Refresh,
         [](PageBench &m) {
             // Nothing was written, so the selection comes from what the refresh reads. The board
             // was given the custom window behind the window's back, which is why item 3 is still
             // selected afterwards.
             EXPECT_EQ(m.Eng.ComboFascia->ItemIndex(), 3);
             EXPECT_EQ(m.Eng.ComboFascia->count(), 4);
         }},
        {"ComboGuida style 2 for probe type 2",
         {{{Cell::SogliaLambda, 128}, {Cell::ConfigFlags, 0x00}}}, {},
         [](PageBench &m) {
             // Threshold 128 serves two probe types, and flag 0x40 decides between them: clear
             // means type 2, as here, and set means type 3, as in the next row.
             ASSERT_EQ(m.Eng.RadioLambda->ItemIndex(), 2);
             m.Eng.ComboGuida->setCurrentIndex(2);
         },
         writes({{13, 179}}) + Refresh,
         [](PageBench &m) { EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 2); }},
        {"ComboGuida style 2 for probe type 3",
         {{{Cell::SogliaLambda, 128}, {Cell::ConfigFlags, 0x40}}}, {},
         [](PageBench &m) {
             // The styles of the inverted type run the other way: style 2 is 77 here and 179 for
             // type 2, each 51 away from 128.
             ASSERT_EQ(m.Eng.RadioLambda->ItemIndex(), 3);
             m.Eng.ComboGuida->setCurrentIndex(2);
         },
         writes({{13, 77}}) + Refresh,
         [](PageBench &m) {
             // Byte 77 is ambiguous on its own, being style 0 for type 2 and style 2 for type 3.
             // Both checks together show that it was read back along with the 0x40 flag.
             EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 2);
             EXPECT_EQ(m.Eng.RadioLambda->ItemIndex(), 3);
         }},
        {"ComboGuida style 0 removes the custom item",
         {{{Cell::SogliaLambda, 30}, {Cell::ConfigFlags, 0x00}}}, {},
         [](PageBench &m) {
             // Threshold 30 is none of the type's styles, so the fourth item exists before the
             // choice.
             ASSERT_EQ(m.Eng.ComboGuida->count(), 4);
             m.Eng.ComboGuida->setCurrentIndex(0);
         },
         writes({{13, 20}}) + Refresh,
         [](PageBench &m) {
             EXPECT_EQ(m.Eng.ComboGuida->count(), 3);
             EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 0);
         }},
        {"ComboGuida custom item writes nothing and comes back",
         {{{Cell::SogliaLambda, 30}, {Cell::ConfigFlags, 0x00}}, {{Cell::SogliaLambda, 23}}},
         {{Cell::SogliaLambda, 30}},
         [](PageBench &m) {
             // Reading 30 adds the custom item and reading 23 then selects style 1 without
             // removing it. The board gets 30 again before the choice, so that the refresh has a
             // custom value to find.
             ASSERT_EQ(m.Eng.ComboGuida->count(), 4);
             ASSERT_EQ(m.Eng.ComboGuida->ItemIndex(), 1);
             m.Eng.ComboGuida->setCurrentIndex(3);
         },
         Refresh,
         [](PageBench &m) {
             EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), 3);
             EXPECT_EQ(m.Eng.ComboGuida->count(), 4);
         }},
    };
}

// Runs the rows of the editor table. All rows of a test share one window and one board, so each
// row prepares its own starting state through show().
class EngineEditorsTest : public PagesOnBoardTest {
protected:
    // Brings window and board to the row's starting point. The callers compare the whole
    // transaction record right after the action, so they rely on this preparation leaving the
    // record empty.
    void show(const EditorCase &c)
    {
        // Each set is read on its own, because some rows depend on what an earlier read left in
        // the window, such as a custom combo item.
        for (const Cells &cells : c.shown)
            readWith(cells);
        // Goes straight into the simulated EEPROM without a read, so the window goes on showing
        // the old values until something reads the cells again.
        for (const auto &[cell, value] : c.behind)
            board.setEeprom(cell, std::uint8_t(value));
    }
    // Ends an off-line period. The traffic of the wake is dropped, so that the next comparison
    // sees only what its own action sends. The board has to answer again before this is called.
    void comeBack()
    {
        ASSERT_TRUE(wake());
        board.clearTransactions();
    }
    // Counts the reports that carry the off-line text. Callers compare it with the size of the
    // whole list to show that no other report came in between.
    std::size_t offLineReports() const
    {
        std::size_t n = 0;
        for (const QString &r : host.errorReports)
            n += r == bench->line(154);
        return n;
    }
};

TEST_F(EngineEditorsTest, EachEditorWritesItsCellsInOrderThenItsRefresh)
{
    // The wire is compared as a whole, so an extra read, a repeated write or a changed order fails
    // as surely as a missing one.
    for (const EditorCase &c : engineCases()) {
        SCOPED_TRACE(c.name);
        show(c);
        c.act(*bench);
        EXPECT_EQ(wireOf(board.transactions()), c.wire);
        // The refresh has to close its own reload. If the flag stayed set, later edits would be
        // taken for part of a read and would write nothing.
        EXPECT_FALSE(bench->session->reloadPending());
        EXPECT_TRUE(host.errorReports.empty());
        if (c.check)
            c.check(*bench);
    }
}

TEST_F(EngineEditorsTest, NothingIsWrittenWhileAReadFillsTheEditors)
{
    for (const EditorCase &c : engineCases()) {
        SCOPED_TRACE(c.name);
        show(c);
        // Puts the session in the state of a read in progress, when editors change because they
        // are being filled. The same actions that write in the test above must then send nothing,
        // not even the fresh read of the flags.
        bench->session->beginReload();
        c.act(*bench);
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_TRUE(bench->session->reloadPending()) << "no refresh ran";
        EXPECT_TRUE(host.errorReports.empty());
    }
}

TEST_F(EngineEditorsTest, OffLineNothingIsWrittenAndTheReportComesOncePerPeriod)
{
    // Each reading of this clock moves it on by one second, so a time-out is reached after a few
    // readings instead of by real waiting.
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    // The report list is not emptied between rows, so the expected total grows by one with each
    // off-line period.
    std::size_t periods = 0;
    for (const EditorCase &c : engineCases()) {
        SCOPED_TRACE(c.name);
        show(c);
        goOffLine();
        ++periods;
        c.act(*bench);
        // A second edit in the same off-line period.
        QScrollBar *heating = bench->Eng.HeatingScrollbar;
        // A scroll bar raises no change when it is given the value it already has. Switching
        // between 10 and 11 makes sure that the second edit really is one, whatever the row left
        // there.
        heating->setValue(heating->value() == 10 ? 11 : 10);
        EXPECT_TRUE(board.transactions().empty());
        // Two edits were made and one report is expected. A new report becomes due only after the
        // link has come back and dropped again.
        EXPECT_EQ(offLineReports(), periods);
        EXPECT_EQ(host.errorReports.size(), periods);
        EXPECT_EQ(bench->frame.lastErrorCode, 3);
        comeBack();
    }
}

// A time-out after k transactions of the choice: the cells whose write was complete by then
// hold the new values, the others their old ones; the refresh sends nothing and still ends.
TEST_F(EngineEditorsTest, TimeOutInTheMiddleOfTheBandLeavesTheCellsBeforeIt)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    // The cells in the order in which the band writes them; the index i below stands for the
    // position of the write, so this list must follow the wire order.
    const int order[] = {Cell::CloseMax, Cell::CloseMin, Cell::OpenMax, Cell::OpenMin};
    const std::map<int, int> band1{{Cell::CloseMax, 15}, {Cell::CloseMin, 10}, {Cell::OpenMax, 30},
                                   {Cell::OpenMin, 20}};
    // Four writes of two transactions each make eight, so k from 0 to 7 drops the link at each
    // point of the choice, including between the two halves of a write.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        readWith(Band0Window);
        // The board counts transactions from an absolute number, hence the current count plus k.
        // It has to be set after readWith, whose own reads need their answers.
        board.silentFrom(board.transactionCount() + k);
        bench->Eng.ComboFascia->setCurrentIndex(1);
        EXPECT_FALSE(bench->session->linkOnLine());
        EXPECT_FALSE(bench->session->reloadPending());
        expectSilentAfter(board.transactions(), writes({{2, 15}, {7, 10}, {3, 30}, {8, 20}}), k);
        for (int i = 0; i < 4; ++i) {
            const int cell = order[i];
            // Write i uses transactions 2i and 2i + 1 and takes effect only when both were
            // answered. With k = 3, CloseMax is already 15, while CloseMin has had half of its
            // write and keeps 0.
            EXPECT_EQ(board.eeprom(cell), 2 * i + 1 < k ? band1.at(cell) : Band0Window.at(cell))
                << "cell " << cell;
        }
        // The tick brings the connection panel up to date. Only the first line of its caption is
        // compared, since the second gives the time of the drop.
        tick();
        EXPECT_EQ(bench->Mon.ConnectionPanel->Caption().section('\n', 0, 0), bench->line(23));
        // A time-out during the choice is shown by the panel alone; the error report belongs to an
        // edit made while the link is already down.
        EXPECT_TRUE(host.errorReports.empty());
        // The board must answer again before comeBack(), because the wake needs its replies.
        board.silentFrom(-1);
        comeBack();
    }
}

TEST_F(EngineEditorsTest, TimeOutInTheMiddleOfTheProbeTypeLeavesTheCellsBeforeIt)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    const Cells before{{Cell::SogliaLambda, 20}, {Cell::ConfigFlags, 0x04}, {Cell::Emulation, 8}};
    // Inverted probe with style 0: 4 into cell 29, 0x44 into 20, 179 into 13.
    const Wire all = FreshFlags + writes({{29, 4}, {20, 0x44}, {13, 179}});
    // One read and three writes of two transactions each make seven. With k = 0 the fresh read of
    // the flags itself fails, and no write may follow it.
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        readWith(before);
        board.silentFrom(board.transactionCount() + k);
        clickItem(bench->Eng.RadioLambda, 3);
        EXPECT_FALSE(bench->session->linkOnLine());
        EXPECT_FALSE(bench->session->reloadPending());
        expectSilentAfter(board.transactions(), all, k);
        // Transaction 0 is the read; the writes end at transactions 2, 4 and 6.
        EXPECT_EQ(board.eeprom(Cell::Emulation), k > 2 ? 4 : 8);
        // The writes go emulation, flags, threshold. With k = 3 the emulation cell already holds 4
        // while the flags still hold 0x04, so a drop can leave the new emulation beside the old
        // probe type.
        EXPECT_EQ(board.eeprom(Cell::ConfigFlags), k > 4 ? 0x44 : 0x04);
        // The threshold is written last and its write ends at transaction 6. k reaches 6 at most,
        // so that transaction is never answered and the cell keeps 20 in every run.
        EXPECT_EQ(board.eeprom(Cell::SogliaLambda), 20);
        tick();
        EXPECT_EQ(bench->Mon.ConnectionPanel->Caption().section('\n', 0, 0), bench->line(23));
        board.silentFrom(-1);
        comeBack();
    }
}

// Typing into a spin editor, key by key, and leaving it.
class TypedSpinTest : public EngineEditorsTest {
protected:
    // Sends the key events straight to the spin box, so neither a shown window nor the focus is
    // needed. Only digits and the minus sign are supported: digitValue() gives -1 for other
    // characters, which would produce a wrong key code.
    static void type(QSpinBox *spin, const QString &keys)
    {
        for (const QChar ch : keys) {
            const int key = ch == '-' ? int(Qt::Key_Minus) : int(Qt::Key_0) + ch.digitValue();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(spin, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(spin, &release);
        }
    }
    // With the whole text selected, one Backspace empties the editor, however many digits it had.
    static void erase(QSpinBox *spin)
    {
        spin->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(spin, &press);
    }
    // Losing the focus is the moment when a spin box settles unfinished text: it keeps a valid
    // number and puts the last value back otherwise.
    static void leave(QSpinBox *spin)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &out);
    }
    // QSpinBox keeps its line edit protected, so it is found as a child. Its text can differ from
    // value() while typing is unfinished.
    static QString textOf(QSpinBox *spin) { return spin->findChild<QLineEdit *>()->text(); }
};

TEST_F(TypedSpinTest, OnlyWholeNumbersInsideTheRangeReachTheBoard)
{
    struct Case {
        const char *name;
        std::function<QSpinBox *(PageBench &)> spin;
        Cells shown;
        QString keys;
        // One write for each key that leaves a whole number inside the range. For "250" in
        // Def_MAX_Spin these are 2 + 27 = 29 and 25 + 27 = 52; the refused 0 adds none.
        Wire wire;
        // A refused key leaves the text before it, while a lone minus gives way to the old value:
        // raw 137 is 137 - 127 = 10.
        QString textAfter;   // after leaving the editor
        // The cell may hold less than the text says: 999 stays in TimeHSpin, but 999 div 25 = 39
        // is stored, which stands for 975.
        int cell, cellAfter;
    } cases[] = {
        // "250" is above 200: the last key is refused.
        {"Def_MAX_Spin 2, 25, 250", [](PageBench &m) { return m.Eng.Def_MAX_Spin; },
         {{Cell::Def_MAX, 96}}, "250", writes({{1, 29}, {1, 52}}), "25", Cell::Def_MAX, 52},
        // A lone minus is no number yet; -128 is below -127.
        {"BoostStepSpin -, -1, -12, -128", [](PageBench &m) { return m.Eng.BoostStepSpin; },
         {{Cell::BoostStep, 127}}, "-128", writes({{14, 126}, {14, 115}}), "-12", Cell::BoostStep,
         115},
        {"BoostStepSpin - alone", [](PageBench &m) { return m.Eng.BoostStepSpin; },
         {{Cell::BoostStep, 137}}, "-", {}, "10", Cell::BoostStep, 137},
        // A time that is no multiple of 25 writes value div 25.
        {"TimeLSpin 5, 50, 500, 5000, 50001", [](PageBench &m) { return m.Eng.TimeLSpin; },
         {{Cell::TimeL, 40}}, "50001", writes({{16, 0}, {16, 2}, {16, 20}, {16, 200}}), "5000",
         Cell::TimeL, 200},
        {"TimeHSpin 9, 99, 999, 9999", [](PageBench &m) { return m.Eng.TimeHSpin; },
         {{Cell::TimeH, 40}}, "9999", writes({{17, 0}, {17, 3}, {17, 39}}), "999", Cell::TimeH, 39},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        QSpinBox *spin = c.spin(*bench);
        // The first key has to replace the shown number; without the selection the digits would be
        // added to it.
        spin->selectAll();
        type(spin, c.keys);
        leave(spin);
        // Compared after the editor was left, so this also shows that leaving does not write the
        // last value a second time.
        EXPECT_EQ(wireOf(board.transactions()), c.wire);
        EXPECT_EQ(textOf(spin), c.textAfter);
        EXPECT_EQ(board.eeprom(c.cell), c.cellAfter);
    }
}

TEST_F(TypedSpinTest, AnEmptiedEditorWritesNothingAndShowsItsValueAgainWhenLeft)
{
    readWith({{Cell::Def_Min, 77}});
    QSpinBox *spin = bench->Eng.Def_Min_Spin;
    // Raw 77 less the offset of 27 gives 50, the value that has to return once the emptied editor
    // is left.
    ASSERT_EQ(spin->value(), 50);
    erase(spin);
    EXPECT_EQ(textOf(spin), "");
    leave(spin);
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(textOf(spin), "50");
    EXPECT_EQ(spin->value(), 50);

    // Typed after the text was emptied: each whole number is written once.
    erase(spin);
    // 7 + 27 = 34 is written by the key itself, and leaving afterwards adds nothing.
    type(spin, "7");
    leave(spin);
    EXPECT_EQ(wireOf(board.transactions()), writes({{6, 34}}));
    EXPECT_EQ(textOf(spin), "7");
}

// The refresh after a choice renews the engine and reserved pages only.
TEST_F(EngineEditorsTest, RefreshAfterAChoiceShowsTheBoardAndLeavesTheSwitchPage)
{
    readWith({{Cell::Emulation, 4}, {Cell::Def_MAX, 100}, {Cell::Soglia_Comm, 25}});
    // A second read, of the custom window, adds the fourth item whose survival is checked after
    // the refresh.
    readWith(CustomWindow);
    ASSERT_EQ(bench->Eng.ComboFascia->count(), 4);
    // Changed behind the window's back, as the "Reserved" page's window spins do.
    for (const auto &[cell, value] : Band0Window)
        board.setEeprom(cell, std::uint8_t(value));
    board.setEeprom(Cell::Def_MAX, 20);
    board.setEeprom(Cell::Soglia_Comm, 40);

    // An emulation choice touches none of the cells changed above, so what the window shows of
    // them afterwards can only come from the refresh.
    clickItem(bench->Eng.RadioEmulation, 0);
    EXPECT_EQ(wireOf(board.transactions()), writes({{29, 1}}) + Refresh);
    EXPECT_EQ(bench->Eng.ComboFascia->ItemIndex(), 0);
    EXPECT_EQ(bench->Eng.ComboFascia->count(), 4) << "the custom item stays";
    EXPECT_EQ(bench->Eng.Def_MAX_Spin->value(), 0) << "raw 20 is -7 here, held at 0";
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), 25);
    EXPECT_EQ(board.eeprom(Cell::Def_MAX), 20) << "showing it wrote nothing";

    // The full read of a page change wraps the same cell into 249, shown as 200.
    bench->showPage(Page::Switch);
    // 20 - 27 = -7 becomes 256 - 7 = 249 in a byte, and the spin holds it at its upper end of 200.
    // The same cell thus shows 0 or 200, depending on which read filled the editor.
    EXPECT_EQ(bench->Eng.Def_MAX_Spin->value(), 200);
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), 40);
    // The spin moved from 0 to 200 while it was being filled. Had that change been taken for an
    // edit, the cell would now hold 200 + 27 = 227.
    EXPECT_EQ(board.eeprom(Cell::Def_MAX), 20);
}

TEST_F(EngineEditorsTest, AChangeReachesTheBoardComesBackAndSurvivesAPageChange)
{
    bench->showPage(Page::Engine);
    // Threshold 128 with flag 0x40 clear selects probe type 2, so style 0 means byte 77; a boost
    // step of -20 is stored as 127 - 20 = 107.
    readWith({{Cell::SogliaLambda, 128}, {Cell::ConfigFlags, 0x00}, {Cell::BoostStep, 127}});
    bench->Eng.ComboGuida->setCurrentIndex(0);
    bench->Eng.BoostStepSpin->setValue(-20);
    EXPECT_EQ(board.eeprom(Cell::SogliaLambda), 77);
    EXPECT_EQ(board.eeprom(Cell::BoostStep), 107);

    // Leaving the page and returning reads the board again, so the checks below see the stored
    // bytes and not what the editors still held from the edits.
    bench->showPage(Page::Various);
    bench->showPage(Page::Engine);
    EXPECT_EQ(bench->Eng.ComboGuida->ItemIndex(), 0);
    EXPECT_EQ(bench->Eng.RadioLambda->ItemIndex(), 2);
    EXPECT_EQ(bench->Eng.BoostStepSpin->value(), -20);
    // The same threshold is shown on the Reserved page and kept in the session's image, and both
    // have to agree with the board.
    EXPECT_EQ(bench->Res.SogliaLambdaScrollBar->value(), 77);
    EXPECT_EQ(WorkingCopies(bench->session->image()).LambdaThreshold(), 77);
}

} // namespace
