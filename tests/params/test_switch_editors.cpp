// The editors of the "Switch Parameters" page against the simulated board: what each writes, in
// which order, and the read-back of the page that follows; the guard in front of them.
#include "kes_pages_fixture.h"

#include "core/board_addresses.h"
#include "core/rpm_options.h"
#include "files/block_transfer.h"
#include "link/board_session.h"
#include "params/working_copies.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace kestest;

namespace {

// One cell write as it goes on the wire: the address, then the value.
Wire writeOf(int cell, int value)
{
    // Two entries for one cell, because the address goes in a command of its own before the value.
    // Wires are joined with +, so a case reads in the order of the traffic.
    return {{CmdSetAddress, cell}, {CmdWriteEE, value}};
}

// The read-back of the page after every write, in its order.
const Wire SwitchRefresh = reads(CmdReadEE, {23, 31, 26, 25, 27, 28, 30, 32});

// A click on one item of a radio group, as the mouse gives it.
void clickItem(TRadioGroup *radio, int item)
{
    QRadioButton *button = radio->button(item);
    // An ASSERT leaves only the function it stands in. This one keeps the null button from being
    // clicked, while the calling test carries on and is marked as failed.
    ASSERT_NE(button, nullptr) << "no item " << item;
    button->click();
}

class SwitchEditorsTest : public PagesOnBoardTest {
protected:

    // One change by the user on each editor of the page, and what the control shows, to see
    // that the change took place.
    struct Change {
        const char *name;
        // Works out the new value when it is called, from what the control shows at that moment,
        // so it is a real change whatever was read before.
        std::function<void()> make;
        std::function<int()> shown;
    };
    // The entries hold plain pointers to the bench's controls, so the list must not outlive the
    // bench. The two guard tests run through it, and an editor added to the page is covered by
    // them only when it is added here.
    std::vector<Change> oneChangeEach()
    {
        SwitchPage &sw = bench->Sw;
        // Item 0 goes to 1 and anything else goes to 0, so a click always lands on an item that is
        // not selected.
        auto flip = [](const char *name, TRadioGroup *r) {
            return Change{name, [r] { clickItem(r, r->ItemIndex() == 0 ? 1 : 0); },
                          [r] { return r->ItemIndex(); }};
        };
        auto nudge = [](const char *name, QScrollBar *b) {
            return Change{name,
                          [b] {
                              // At the top a step up would be cut back to the same position and
                              // raise no event, so there the bar goes down.
                              const bool up = b->value() < b->maximum();
                              b->setValue(b->value() + (up ? 1 : -1));
                          },
                          [b] { return b->value(); }};
        };
        // Uses stepBy and not setValue, so each spin moves by its own step: 1 for the cut-off
        // step, 25 for the inhibition.
        auto step = [](const char *name, QSpinBox *s) {
            return Change{name, [s] { s->stepBy(s->value() < s->maximum() ? 1 : -1); },
                          [s] { return s->value(); }};
        };
        TComboBox *combo = sw.RPMOptionCombo;
        return {
            flip("RadioEmergenza", sw.RadioEmergenza),
            flip("RadioCommutazione", sw.RadioCommutazione),
            flip("RadioLimitatore", sw.RadioLimitatore),
            flip("RadioCUTOFF", sw.RadioCUTOFF),
            flip("RadioTemp", sw.RadioTemp),
            nudge("Soglia_Comm_Scrollbar", sw.Soglia_Comm_Scrollbar),
            nudge("Soglia_Lim_Scrollbar", sw.Soglia_Lim_Scrollbar),
            nudge("SogliaRestoreScrollbar", sw.SogliaRestoreScrollbar),
            nudge("TempScrollbar", sw.TempScrollbar),
            step("CUTStepSpin", sw.CUTStepSpin),
            step("InibitionSpin", sw.InibitionSpin),
            Change{"RPMOptionCombo",
                   [combo] { combo->setItemIndex((combo->ItemIndex() + 1) % RPMOptionCount); },
                   [combo] { return combo->ItemIndex(); }},
        };
    }
};

// Each case reads its cells in, makes the change and compares all the traffic that follows. The
// read-back belongs to the expected wire, so a lost, doubled or reordered read fails as surely as
// a wrong write.
TEST_F(SwitchEditorsTest, EveryEditorWritesItsCellsThenReadsThePageBack)
{
    struct Case {
        const char *name;
        // Laid over the default option flags below, so a case names only the cells it depends on.
        std::map<int, int> cells;   // put on the board and read in before the change
        std::function<void(SwitchPage &)> change;
        Wire wire;
        // Empty for most option rows, where the wire tells everything. It is filled in where the
        // control must end on a value other than the one it was given, or must not move.
        std::function<void(const SwitchPage &)> after = nullptr;
    };
    // The flag rows change one bit and carry the others: from 0xE5, enabling the cut-off sets bit
    // 3 and gives 0xED, with bits 5 to 7 untouched. Item 0 sets the bit for every option but
    // RadioCommutazione, where item 1 sets bit 1. The inhibition is stored in steps of 25, so 75
    // is written as 3 and 5000 as 200. A spin already at its end raises no event, hence the empty
    // wires without even a read-back.
    const Case cases[] = {
        // Option radios: the byte comes from the working copy, renewed by each read-back.
        {"RadioCUTOFF disabled then RadioCommutazione deceleration, from 0x0D",
         {{Cell::OptionFlags, 0x0D}},
         [](SwitchPage &sw) {
             // Clears bit 3 of 0x0D, which gives 0x05. The second click must start from that byte
             // and sets bit 1 for 0x07; starting from the old 0x0D it would write 0x0F and turn
             // the cut-off on again.
             clickItem(sw.RadioCUTOFF, 1);
             clickItem(sw.RadioCommutazione, 1);
         },
         writeOf(30, 0x05) + SwitchRefresh + writeOf(30, 0x07) + SwitchRefresh},
        {"RadioEmergenza disabled clears bit 0", {{Cell::OptionFlags, 0x1D}},
         [](SwitchPage &sw) { clickItem(sw.RadioEmergenza, 1); },
         writeOf(30, 0x1C) + SwitchRefresh},
        {"RadioEmergenza enabled sets bit 0", {{Cell::OptionFlags, 0x1C}},
         [](SwitchPage &sw) { clickItem(sw.RadioEmergenza, 0); },
         writeOf(30, 0x1D) + SwitchRefresh},
        {"RadioCommutazione acceleration clears bit 1", {{Cell::OptionFlags, 0x1F}},
         [](SwitchPage &sw) { clickItem(sw.RadioCommutazione, 0); },
         writeOf(30, 0x1D) + SwitchRefresh},
        {"RadioLimitatore disabled clears bit 2", {{Cell::OptionFlags, 0x1D}},
         [](SwitchPage &sw) { clickItem(sw.RadioLimitatore, 1); },
         writeOf(30, 0x19) + SwitchRefresh},
        {"RadioLimitatore enabled sets bit 2", {{Cell::OptionFlags, 0x19}},
         [](SwitchPage &sw) { clickItem(sw.RadioLimitatore, 0); },
         writeOf(30, 0x1D) + SwitchRefresh},
        {"RadioCUTOFF enabled sets bit 3, bits 5..7 travel", {{Cell::OptionFlags, 0xE5}},
         [](SwitchPage &sw) { clickItem(sw.RadioCUTOFF, 0); }, writeOf(30, 0xED) + SwitchRefresh},
        {"RadioTemp disabled clears bit 4", {{Cell::OptionFlags, 0x1D}},
         [](SwitchPage &sw) { clickItem(sw.RadioTemp, 1); }, writeOf(30, 0x0D) + SwitchRefresh},
        {"RadioTemp enabled sets bit 4", {{Cell::OptionFlags, 0x0D}},
         [](SwitchPage &sw) { clickItem(sw.RadioTemp, 0); }, writeOf(30, 0x1D) + SwitchRefresh},
        {"RadioTemp with no item shown writes nothing", {{Cell::OptionFlags, 0x1D}},
         [](SwitchPage &sw) { sw.RadioTemp->setItemIndex(-1); }, SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.RadioTemp->ItemIndex(), 0); }},

        // RPM input option: the code, then the constant's high and low bytes.
        {"RPMOptionCombo item 10, 6 cylinders 1 coil",
         {{Cell::RPMOption, 0x42}, {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8}},
         [](SwitchPage &sw) { sw.RPMOptionCombo->setItemIndex(10); },
         writeOf(32, 0x61) + writeOf(21, 0x20) + writeOf(22, 0x8D) + SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.RPMOptionCombo->ItemIndex(), 10); }},
        {"RPMOptionCombo item 6, 4 cylinders 2 coils", {{Cell::RPMOption, 0x11}},
         [](SwitchPage &sw) { sw.RPMOptionCombo->setItemIndex(6); },
         writeOf(32, 0x42) + writeOf(21, 0x61) + writeOf(22, 0xA8) + SwitchRefresh},
        {"RPMOptionCombo with no item selected writes nothing", {{Cell::RPMOption, 0x42}},
         [](SwitchPage &sw) { sw.RPMOptionCombo->setItemIndex(-1); }, SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.RPMOptionCombo->ItemIndex(), 6); }},

        // Temperature threshold: a fresh read of the cell, then whole steps of the table.
        {"TempScrollbar 130 down to 129 gives 127", {{Cell::SogliaTemp, 130}},
         [](SwitchPage &sw) { sw.TempScrollbar->setValue(129); },
         reads(CmdReadEE, {25}) + writeOf(25, 127) + SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.TempScrollbar->value(), 127); }},
        {"TempScrollbar 130 up to 131 gives 143", {{Cell::SogliaTemp, 130}},
         [](SwitchPage &sw) { sw.TempScrollbar->setValue(131); },
         reads(CmdReadEE, {25}) + writeOf(25, 143) + SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.TempScrollbar->value(), 143); }},
        {"TempScrollbar 1 down to 0 stays at 0", {{Cell::SogliaTemp, 1}},
         [](SwitchPage &sw) { sw.TempScrollbar->setValue(0); },
         reads(CmdReadEE, {25}) + writeOf(25, 0) + SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.TempScrollbar->value(), 0); }},

        // The three speed bars: the position.
        {"Soglia_Comm_Scrollbar 25 to 40", {{Cell::Soglia_Comm, 25}},
         [](SwitchPage &sw) { sw.Soglia_Comm_Scrollbar->setValue(40); },
         writeOf(23, 40) + SwitchRefresh},
        {"Soglia_Lim_Scrollbar to its top", {{Cell::Soglia_Lim, 65}},
         [](SwitchPage &sw) { sw.Soglia_Lim_Scrollbar->setValue(100); },
         writeOf(31, 100) + SwitchRefresh},
        {"Soglia_Lim_Scrollbar below its bottom stops at 1", {{Cell::Soglia_Lim, 2}},
         [](SwitchPage &sw) { sw.Soglia_Lim_Scrollbar->setValue(0); },
         writeOf(31, 1) + SwitchRefresh},
        {"SogliaRestoreScrollbar 20 to 35", {{Cell::SogliaRestore, 20}},
         [](SwitchPage &sw) { sw.SogliaRestoreScrollbar->setValue(35); },
         writeOf(26, 35) + SwitchRefresh},

        // Cut-off step and inhibition, by their arrows.
        {"CUTStepSpin one up from 0", {{Cell::CUTStep, 0}},
         [](SwitchPage &sw) { sw.CUTStepSpin->stepBy(1); }, writeOf(27, 1) + SwitchRefresh},
        {"CUTStepSpin set to 100", {{Cell::CUTStep, 10}},
         [](SwitchPage &sw) { sw.CUTStepSpin->setValue(100); }, writeOf(27, 100) + SwitchRefresh},
        {"CUTStepSpin at 100 goes no higher", {{Cell::CUTStep, 100}},
         [](SwitchPage &sw) { sw.CUTStepSpin->stepBy(1); }, {},
         [](const SwitchPage &sw) { EXPECT_EQ(sw.CUTStepSpin->value(), 100); }},
        {"CUTStepSpin at 0 goes no lower", {{Cell::CUTStep, 0}},
         [](SwitchPage &sw) { sw.CUTStepSpin->stepBy(-1); }, {},
         [](const SwitchPage &sw) { EXPECT_EQ(sw.CUTStepSpin->value(), 0); }},
        {"InibitionSpin one up from 50 to 75 writes 3", {{Cell::Inibition, 2}},
         [](SwitchPage &sw) { sw.InibitionSpin->stepBy(1); }, writeOf(28, 3) + SwitchRefresh,
         [](const SwitchPage &sw) { EXPECT_EQ(sw.InibitionSpin->value(), 75); }},
        {"InibitionSpin set to 5000 writes 200", {{Cell::Inibition, 0}},
         [](SwitchPage &sw) { sw.InibitionSpin->setValue(5000); },
         writeOf(28, 200) + SwitchRefresh},
        {"InibitionSpin at 5000 goes no higher", {{Cell::Inibition, 200}},
         [](SwitchPage &sw) { sw.InibitionSpin->stepBy(1); }, {},
         [](const SwitchPage &sw) { EXPECT_EQ(sw.InibitionSpin->value(), 5000); }},
        {"InibitionSpin at 0 goes no lower", {{Cell::Inibition, 0}},
         [](SwitchPage &sw) { sw.InibitionSpin->stepBy(-1); }, {},
         [](const SwitchPage &sw) { EXPECT_EQ(sw.InibitionSpin->value(), 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every option enabled, so every editor of the page is in use, unless the case says.
        std::map<int, int> cells{{Cell::OptionFlags, 0x1D}};
        // Assigned through [] because insert would keep the default: a case with its own option
        // flags has to replace the 0x1D.
        for (const auto &[cell, value] : c.cells)
            cells[cell] = value;
        // The comparison below takes the whole log, so it relies on this read leaving none of its
        // own traffic there.
        readWith(cells);
        c.change(bench->Sw);
        EXPECT_EQ(wireOf(board.transactions()), c.wire);
        // A reload still marked as pending after the read-back would make the guard refuse the
        // next change by the user.
        EXPECT_FALSE(bench->session->reloadPending());
        EXPECT_TRUE(bench->session->linkOnLine());
        // A case without the last member has a null function here, and calling that would throw.
        if (c.after)
            c.after(bench->Sw);
    }
    EXPECT_TRUE(host.errorReports.empty());
}

TEST_F(SwitchEditorsTest, WhileThePageIsBeingFilledNoEditorWrites)
{
    readWith({{Cell::OptionFlags, 0x1D}});
    // Marks the page as being filled, which is when its controls change without the user. The
    // handlers must then stay quiet, or a read would echo its values back to the board.
    bench->session->beginReload();
    for (const Change &c : oneChangeEach()) {
        SCOPED_TRACE(c.name);
        const int before = c.shown();
        c.make();
        // Without this the empty wire would prove little: a control that had not moved raises no
        // event and writes nothing anyway.
        EXPECT_NE(c.shown(), before) << "the control took the change";
        EXPECT_TRUE(board.transactions().empty());
        // The refused change must not end the reload either, as that would open the guard to the
        // rest of the filling.
        EXPECT_TRUE(bench->session->reloadPending());
    }
    EXPECT_TRUE(host.errorReports.empty());
}

// Twelve editors are refused in one off-line period and give one report between them. The error
// code, unlike the report, is set on every refusal.
TEST_F(SwitchEditorsTest, OffLineNoEditorWritesAndTheReportComesOncePerOffLinePeriod)
{
    readWith({{Cell::OptionFlags, 0x1D}});
    goOffLine();
    ASSERT_TRUE(host.errorReports.empty()) << "going off line is no report of its own";
    for (const Change &c : oneChangeEach()) {
        SCOPED_TRACE(c.name);
        // The error report keeps its code even when it shows nothing: each editor got there.
        bench->frame.lastErrorCode = 0;
        c.make();
        EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::NotOnLine);
        EXPECT_TRUE(board.transactions().empty());
    }
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], bench->line(154));
    EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::NotOnLine);

    // Back on line and off again: a new period, a new report.
    ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    goOffLine();
    // The first refusal puts the bar back, so the next line asks for the same position again and
    // still counts as a change. The pair gives one report, the second of the test.
    bench->Sw.Soglia_Lim_Scrollbar->setValue(bench->Sw.Soglia_Lim_Scrollbar->value() - 1);
    bench->Sw.Soglia_Lim_Scrollbar->setValue(bench->Sw.Soglia_Lim_Scrollbar->value() - 1);
    EXPECT_TRUE(board.transactions().empty());
    ASSERT_EQ(host.errorReports.size(), 2u);
    EXPECT_EQ(host.errorReports[1], bench->line(154));
}

// The option is three writes in a row: the code to cell 32, then the constant to cells 21 and 22.
// When one gets no reply, the rest and the read-back are dropped, because each would only wait for
// its own time-out.
TEST_F(SwitchEditorsTest, TimeOutInTheRPMOptionWritesStopsTheRestAndClearsTheReload)
{
    readWith({{Cell::RPMOption, 0x42}, {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8}});
    {
        // The stepping clock lives only inside these braces, so the tick further down runs without
        // it.
        SteppingClock clock(1000);
        ClockScope scope(&clock);
        // The board stops answering at the value of the second cell.
        board.silentFrom(board.transactionCount() + 3);
        // Item 10 is 6 cylinders with 1 coil, code 0x61, and its constant 8333 goes out as 0x20
        // and 0x8D. The four entries are address 32, value 0x61, address 21 and value 0x20; the
        // last is the one without an answer.
        bench->Sw.RPMOptionCombo->setItemIndex(10);
    }
    // The board would answer again from here, so silence in the checks below comes from the
    // program and not from the simulator.
    board.silentFrom(-1);
    const auto record = board.transactions();
    // Four and no more: neither the address of cell 22 nor any read of the page was sent after the
    // time-out.
    ASSERT_EQ(record.size(), 4u);
    const Wire wire = wireOf(record);
    const Wire answered = writeOf(32, 0x61) + Wire{{CmdSetAddress, 21}};
    // Only the answered part is compared as a wire; the fourth entry is checked by its outcome as
    // well, which a wire does not carry.
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + 3), answered);
    EXPECT_EQ(record[3].cmd, CmdWriteEE);
    EXPECT_EQ(record[3].outcome, sim::Transaction::Outcome::Ignored);
    EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x61);
    // This 0x61 is the old high byte and only looks like the new code in cell 32. Had the write
    // arrived, the cell would hold 0x20. The board is left with the new code beside the old
    // constant 25000, 0x61A8.
    EXPECT_EQ(board.eeprom(Cell::RPMConstHigh), 0x61);
    EXPECT_EQ(board.eeprom(Cell::RPMConstLow), 0xA8);
    EXPECT_FALSE(bench->session->linkOnLine());
    // The flag has to fall on the failing path as well, or the page would still count as being
    // filled after the link is back.
    EXPECT_FALSE(bench->session->reloadPending());
    EXPECT_TRUE(host.errorReports.empty());

    // Set by hand so that the last check means something: the tick has to be what turns it off.
    bench->frame.timerOn = true;
    tick();
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(bench->Mon.ConnectionPanel->Caption().section('\n', 0, 0), bench->line(23));
    EXPECT_FALSE(bench->frame.timerOn);
}

TEST_F(SwitchEditorsTest, NoBoardAnswerToTheTemperatureReadWritesNothingAndPutsTheBarBack)
{
    // Raw 0 and 1 share 180 degrees: a step taken from a threshold that never came would move
    // the bar on to 2.
    readWith({{Cell::OptionFlags, 0x1D}, {Cell::SogliaTemp, 3}});
    {
        SteppingClock clock(1000);
        ClockScope scope(&clock);
        // The silence starts with the very next transaction, which is the fresh read of the
        // threshold that comes before the write.
        board.silentFrom(board.transactionCount());
        // The position only gives the direction; the byte to write is a step from the threshold
        // just read. With no threshold there is nothing to step from, so the bar must return from
        // 1 to 3.
        bench->Sw.TempScrollbar->setValue(1);
    }
    board.silentFrom(-1);
    const auto record = board.transactions();
    // The failed read is the only traffic: no write follows it, and no read-back.
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].cmd, CmdReadEE);
    EXPECT_EQ(record[0].outcome, sim::Transaction::Outcome::Ignored);
    EXPECT_EQ(bench->Sw.TempScrollbar->value(), 3) << "the bar shows what the board holds";
    EXPECT_EQ(board.eeprom(Cell::SogliaTemp), 3);
    EXPECT_FALSE(bench->session->reloadPending());
    EXPECT_TRUE(host.errorReports.empty()) << "the time-out is shown by the monitor, not reported";
}

// Starts from 10 and from raw 2, which the inhibition spin shows as 50. The arrows must then give
// 11 and 75, both written.
TEST_F(SwitchEditorsTest, StepAndInhibitionTakeArrowsButNoTyping)
{
    readWith({{Cell::OptionFlags, 0x1D}, {Cell::CUTStep, 10}, {Cell::Inibition, 2}});
    for (QSpinBox *spin : {bench->Sw.CUTStepSpin, bench->Sw.InibitionSpin}) {
        SCOPED_TRACE(spin->objectName().toStdString());
        const int before = spin->value();
        spin->setFocus();
        // Two keys that would delete and one digit that would insert. Were any of them taken, the
        // number in the field would change.
        for (const auto &[key, text] :
             {std::pair{Qt::Key_Backspace, QString()}, std::pair{Qt::Key_7, QStringLiteral("7")},
              std::pair{Qt::Key_Delete, QString()}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            // Sent straight to the spin, so the test does not depend on which window has the
            // keyboard.
            QCoreApplication::sendEvent(spin, &press);
        }
        QEvent focusOut(QEvent::FocusOut);
        QCoreApplication::sendEvent(spin, &focusOut);
        EXPECT_EQ(spin->value(), before);
        EXPECT_TRUE(board.transactions().empty());

        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(spin, &up);
        // The step is asked from the spin because the two differ: 1 and 25.
        EXPECT_EQ(spin->value(), before + spin->singleStep());
        EXPECT_FALSE(board.transactions().empty()) << "the arrow's step is written";
        // The log is emptied for the second spin, whose first check expects no traffic at all.
        board.clearTransactions();
    }
}

TEST_F(SwitchEditorsTest, TheRPMOptionListShowsTheRowsOfTheOptionTable)
{
    const TComboBox *combo = bench->Sw.RPMOptionCombo;
    // Stops the test on a wrong length, since itemText gives an empty string for an item that does
    // not exist and the loops would then report every row.
    ASSERT_EQ(combo->count(), RPMOptionCount);
    // The fixture's settings choose the Italian section, whose lines 27 and 28 are these.
    ASSERT_EQ(bench->line(TextLine::Cylinders).toStdString(), "Cil");
    ASSERT_EQ(bench->line(TextLine::Coils).toStdString(), "Bob");
    // Written out by hand, because the loop over all rows takes its texts from rpmOptionText and
    // would agree with an error made there. Item 6 is the 4 cylinders with 2 coils of code 0x42.
    const std::pair<int, const char *> items[] = {
        {0, " 1 Cil  -   1 Bob"}, {4, " 3 Cil  -   3 Bob"}, {6, " 4 Cil  -   2 Bob"},
        {13, " 6 Cil  -   6 Bob"}, {17, " 8 Cil  -   8 Bob"}};
    for (const auto &[item, text] : items)
        EXPECT_EQ(combo->itemText(item).toStdString(), text) << "item " << item;
    // Covers every row, and with them the order: the item number is what picks the code and the
    // constant to write.
    for (int item = 0; item < RPMOptionCount; ++item)
        EXPECT_EQ(combo->itemText(item), rpmOptionText(item, "Cil", "Bob")) << "item " << item;
}

// An option handler builds its byte from the session's image, not from what the radios show. Any
// read or acknowledged write renews that image, even one that does not refresh the page.
TEST_F(SwitchEditorsTest, AnOptionStartsFromTheFlagsAsTheLastReadOfAnyKindFoundThem)
{
    readWith({{Cell::OptionFlags, 0x1D}});
    // The radio must show item 0 for the click on item 1 to be a change.
    ASSERT_EQ(bench->Sw.RadioEmergenza->ItemIndex(), 0);
    // Another tool changes the flags; then a block read (as the values found at connect, a save
    // or a compare take them) reads them, and the page is not read again.
    board.setEeprom(Cell::OptionFlags, 0x05);
    // Must be complete, or the flags might not be among the cells read and the image would still
    // hold 0x1D.
    ASSERT_TRUE(readBlock(*bench->session).complete());
    // Takes the block read off the log, so that the comparison below sees only the click.
    board.clearTransactions();

    clickItem(bench->Sw.RadioEmergenza, 1);
    // From 0x05 the emergency bit cleared is 0x04; from the page's own last read it would be 0x1C.
    EXPECT_EQ(wireOf(board.transactions()), writeOf(Cell::OptionFlags, 0x04) + SwitchRefresh);
    EXPECT_EQ(board.eeprom(Cell::OptionFlags), 0x04);

    // The same for a write that went round the page: the next option starts from what was
    // written, 0x01 with the cut-off bit, where the page's last read would give 0x0C.
    ASSERT_EQ(bench->Sw.RadioCUTOFF->ItemIndex(), 1);
    // Goes straight to the session. The cell and the image now hold 0x01, while the radios still
    // show 0x04.
    ASSERT_EQ(bench->session->WriteSyncEE(Cell::OptionFlags, 0x01), WriteOutcome::Acknowledged);
    board.clearTransactions();
    clickItem(bench->Sw.RadioCUTOFF, 0);
    // 0x01 with bit 3 set is 0x09. The limiter's bit 2, which the page still shows as on, must not
    // come back.
    EXPECT_EQ(wireOf(board.transactions()), writeOf(Cell::OptionFlags, 0x09) + SwitchRefresh);
    EXPECT_TRUE(host.errorReports.empty());
}

} // namespace
