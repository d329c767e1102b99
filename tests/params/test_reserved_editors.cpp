// The editors of the "Reserved" page against the simulated board: the cell and byte each one
// writes, its own text, the guard in front of them and the service mode they need.
#include "core/board_addresses.h"
#include "kes_pages_fixture.h"
#include "link/board_session.h"
#include "params/working_copies.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace kestest;

namespace {

using Cells = std::map<int, int>;

// One row of the table that four tests run through. The first compares the wire and runs the
// check; the three on the guards use only the cells and the act, because there the same change has
// to leave the wire empty.
struct EditorCase {
    const char *name;
    Cells shown;   // read into the window first
    std::function<void(PageBench &)> act;
    Wire wire;
    // Runs after the wire has been compared, so it may change the page, as two of the rows do.
    std::function<void(PageBench &)> check;   // may be empty
};

// The bench speaks Italian, as the shipped VUPE.CFG chooses: its numbers have a decimal comma.
std::vector<EditorCase> reservedCases()
{
    // A speed bar at position p writes 255 - p, and its text is 40000 divided by that byte, in
    // thousandths: 175 writes 80 and shows 0,500, while 215 writes 40 and shows 1,000. Position
    // 255 would give byte 0, which has no quotient, so the bar moves to 254 and writes 1.
    return {
        {"SpeedMaxOpenScrollBar at 255 jumps back to 254", {{Cell::SpeedMaxOpen, 40}},
         [](PageBench &m) { m.Res.SpeedMaxOpenScrollBar->setValue(255); },
         // Moving off the end raises the change event once more, with the same value.
         writes({{5, 1}, {5, 1}}),
         [](PageBench &m) {
             EXPECT_EQ(m.Res.SpeedMaxOpenScrollBar->value(), 254);
             EXPECT_EQ(m.Res.SpeedMaxOpenEdit->text(), "40,000");
         }},
        {"SpeedMaxCloseScrollBar at 175", {{Cell::SpeedMaxClose, 1}},
         [](PageBench &m) { m.Res.SpeedMaxCloseScrollBar->setValue(175); }, writes({{4, 80}}),
         [](PageBench &m) { EXPECT_EQ(m.Res.SpeedMaxCloseEdit->text(), "0,500"); }},
        {"SpeedMinOpenScrollBar at 215", {{Cell::SpeedMinOpen, 1}},
         [](PageBench &m) { m.Res.SpeedMinOpenScrollBar->setValue(215); }, writes({{10, 40}}),
         [](PageBench &m) { EXPECT_EQ(m.Res.SpeedMinOpenEdit->text(), "1,000"); }},
        {"SpeedMinCloseScrollBar at 255 jumps back to 254", {{Cell::SpeedMinClose, 80}},
         [](PageBench &m) { m.Res.SpeedMinCloseScrollBar->setValue(255); }, writes({{9, 1}, {9, 1}}),
         [](PageBench &m) {
             EXPECT_EQ(m.Res.SpeedMinCloseScrollBar->value(), 254);
             EXPECT_EQ(m.Res.SpeedMinCloseEdit->text(), "40,000");
         }},
        {"SpeedMinCloseScrollBar at 175", {{Cell::SpeedMinClose, 20}},
         [](PageBench &m) { m.Res.SpeedMinCloseScrollBar->setValue(175); }, writes({{9, 80}}),
         [](PageBench &m) { EXPECT_EQ(m.Res.SpeedMinCloseEdit->text(), "0,500"); }},
        {"SpinOpenMax 255", {{Cell::OpenMax, 30}},
         [](PageBench &m) { m.Res.SpinOpenMax->setValue(255); }, writes({{3, 255}}), {}},
        {"SpinOpenMax 0", {{Cell::OpenMax, 30}},
         [](PageBench &m) { m.Res.SpinOpenMax->setValue(0); }, writes({{3, 0}}), {}},
        {"SpinCloseMax 25: the band follows at the next page change",
         {{Cell::CloseMax, 15}, {Cell::CloseMin, 10}, {Cell::OpenMax, 30}, {Cell::OpenMin, 20}},
         [](PageBench &m) { m.Res.SpinCloseMax->setValue(25); }, writes({{2, 25}}),
         [](PageBench &m) {
             // The write changes the first of the four window cells from 15 to 25, yet the band
             // list on the engine page keeps item 1 until that page is shown again, which is when
             // it is worked out anew.
             EXPECT_EQ(m.Eng.ComboFascia->ItemIndex(), 1);
             m.showPage(Page::Engine);
             EXPECT_EQ(m.Eng.ComboFascia->ItemIndex(), 3);
         }},
        {"SpinCloseMin 255", {{Cell::CloseMin, 10}},
         [](PageBench &m) { m.Res.SpinCloseMin->setValue(255); }, writes({{7, 255}}), {}},
        {"SpinOpenMin 0", {{Cell::OpenMin, 20}},
         [](PageBench &m) { m.Res.SpinOpenMin->setValue(0); }, writes({{8, 0}}), {}},
        {"SogliaLambdaScrollBar at 128: the probe type follows at the next page change",
         {{Cell::SogliaLambda, 20}, {Cell::ConfigFlags, 0x00}},
         [](PageBench &m) { m.Res.SogliaLambdaScrollBar->setValue(128); }, writes({{13, 128}}),
         [](PageBench &m) {
             // The text counts the byte in steps of 5/256: 128 gives 2,500 and 255 gives 4,980.
             // The words around the number come from the language lines, so they are looked up and
             // not spelled out.
             EXPECT_EQ(m.Res.SogliaLambdaEdit->text(), m.line(8) + ": 2,500 " + m.line(5));
             // The probe type also hangs on this threshold: 20 shows item 0 and 128 shows item 2,
             // but only once the engine page has been shown again.
             EXPECT_EQ(m.Eng.RadioLambda->ItemIndex(), 0);
             m.showPage(Page::Engine);
             EXPECT_EQ(m.Eng.RadioLambda->ItemIndex(), 2);
         }},
        {"SogliaLambdaScrollBar at 255", {{Cell::SogliaLambda, 20}},
         [](PageBench &m) { m.Res.SogliaLambdaScrollBar->setValue(255); }, writes({{13, 255}}),
         [](PageBench &m) {
             EXPECT_EQ(m.Res.SogliaLambdaEdit->text(), m.line(8) + ": 4,980 " + m.line(5));
         }},
        {"TPSHystScrollBar at 100", {{Cell::ConfigFlags, 0x04}, {Cell::TPSHyst, 40}},
         [](PageBench &m) { m.Res.TPSHystScrollBar->setValue(100); }, writes({{12, 100}}),
         [](PageBench &m) {
             // The same 5/256 steps as the lambda threshold: 100 * 5 / 256 is 1,953.
             EXPECT_EQ(m.Res.TPSHystEdit->text(), m.line(8) + ": 1,953 " + m.line(5));
         }},
        {"TPSHystScrollBar at 0", {{Cell::ConfigFlags, 0x04}, {Cell::TPSHyst, 40}},
         [](PageBench &m) { m.Res.TPSHystScrollBar->setValue(0); }, writes({{12, 0}}),
         [](PageBench &m) {
             EXPECT_EQ(m.Res.TPSHystEdit->text(), m.line(8) + ": 0,000 " + m.line(5));
         }},
    };
}

class ReservedEditorsTest : public PagesOnBoardTest {
protected:
    // The service key pressed: the window's key handler sets the mode, and the page opens only
    // then (both the window's own, tested with the whole window).
    void pressServiceKey() { bench->serviceMode = true; }
    void openPage() { bench->showPage(Page::Reserved); }
    // A wake leaves a full read due, and until it is done a change is put back instead of written.
    // A readWith therefore has to come between this call and the next change that should reach the
    // board.
    void comeBack()
    {
        ASSERT_TRUE(wake());
        board.clearTransactions();
    }
    // The texts are controls of their own beside the bars. A bar that moves while all six stay the
    // same shows that its handler did nothing.
    QStringList editTexts() const
    {
        const ReservedPage &r = bench->Res;
        return {r.SpeedMaxOpenEdit->text(), r.SpeedMaxCloseEdit->text(), r.SpeedMinOpenEdit->text(),
                r.SpeedMinCloseEdit->text(), r.SogliaLambdaEdit->text(), r.TPSHystEdit->text()};
    }
};

TEST_F(ReservedEditorsTest, EachEditorWritesItsCellAndShowsItsText)
{
    pressServiceKey();
    for (const EditorCase &c : reservedCases()) {
        SCOPED_TRACE(c.name);
        // Two of the rows end on the engine page, so every row opens this one again.
        openPage();
        readWith(c.shown);
        c.act(*bench);
        // The exact list, so a read-back after the write would fail too: unlike the switch page,
        // these editors send the write and nothing more.
        EXPECT_EQ(wireOf(board.transactions()), c.wire);
        EXPECT_FALSE(bench->session->reloadPending());
        EXPECT_TRUE(host.errorReports.empty());
        // Calling an empty std::function throws, and the rows for the spins' limits have no check.
        if (c.check)
            c.check(*bench);
    }
}

TEST_F(ReservedEditorsTest, NothingIsWrittenWhileAReadFillsTheEditors)
{
    pressServiceKey();
    for (const EditorCase &c : reservedCases()) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        // From here the session counts as filling the window. Filling moves the controls and
        // raises their change events, and without this guard each value just read would be written
        // straight back.
        bench->session->beginReload();
        c.act(*bench);
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_TRUE(host.errorReports.empty());
    }
}

TEST_F(ReservedEditorsTest, OffLineNothingIsWrittenAndTheReportComesOncePerPeriod)
{
    SteppingClock clock(1000);
    // Declared after the clock it points to, so it is destroyed first and never refers to a clock
    // that is gone.
    ClockScope scope(&clock);
    pressServiceKey();
    // The reports pile up over the whole test, so their number has to equal the count of off-line
    // periods so far: one more per row, although each row makes two changes.
    std::size_t periods = 0;
    for (const EditorCase &c : reservedCases()) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        goOffLine();
        ++periods;
        c.act(*bench);
        QScrollBar *lambda = bench->Res.SogliaLambdaScrollBar;
        // Setting a bar to the position it already has raises no change event. Choosing between 60
        // and 61 makes sure this second refused change really happens.
        lambda->setValue(lambda->value() == 60 ? 61 : 60);
        EXPECT_TRUE(board.transactions().empty());
        ASSERT_EQ(host.errorReports.size(), periods);
        EXPECT_EQ(host.errorReports.back(), bench->line(154));
        EXPECT_EQ(bench->frame.lastErrorCode, 3);
        comeBack();
    }
}

// The service mode is asked before anything else: without it there is no write, no new text, no
// jump from the end and no report, even off line. The bar itself still moves, since nothing puts
// it back.
TEST_F(ReservedEditorsTest, WithoutTheServiceKeyTheEditorsDoNothingAtAll)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    ASSERT_FALSE(bench->serviceMode);
    for (const EditorCase &c : reservedCases()) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        const QStringList texts = editTexts();
        c.act(*bench);
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_EQ(editTexts(), texts);
    }
    // Raw 40 puts the bar at 215. With the key pressed, 255 would jump to 254 and be written as 1,
    // as the first row of the table shows.
    readWith({{Cell::SpeedMaxOpen, 40}});
    bench->Res.SpeedMaxOpenScrollBar->setValue(255);
    EXPECT_EQ(bench->Res.SpeedMaxOpenScrollBar->value(), 255) << "left where it was put";
    EXPECT_TRUE(board.transactions().empty());

    // Off line not even the report.
    goOffLine();
    // One step on from whatever is shown, because setting the same value again would raise no
    // event and prove nothing.
    bench->Res.SpinOpenMax->setValue(bench->Res.SpinOpenMax->value() + 1);
    EXPECT_TRUE(host.errorReports.empty());
    comeBack();

    // The key opens the page and its editors with it.
    pressServiceKey();
    openPage();
    // This read also settles the full read left due by comeBack; without it the change below would
    // be put back and not written.
    readWith({{Cell::SpeedMaxOpen, 40}});
    bench->Res.SpeedMaxOpenScrollBar->setValue(175);
    EXPECT_EQ(wireOf(board.transactions()), writes({{5, 80}}));
}

TEST_F(ReservedEditorsTest, TimeOutDuringTheWritePutsTheBarAndItsTextBack)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    pressServiceKey();
    readWith({{Cell::SpeedMinOpen, 1}});
    // The address is answered, the value is not.
    board.silentFrom(board.transactionCount() + 1);
    // Asks for byte 40, from 255 - 215. The bar and its text have both moved by the time the reply
    // fails to come, so both have to go back.
    bench->Res.SpeedMinOpenScrollBar->setValue(215);
    EXPECT_FALSE(bench->session->linkOnLine());
    // Raw 1 as before the write: the bar at 255 - 1, the text 40000 / 1 thousandths.
    EXPECT_EQ(bench->Res.SpeedMinOpenScrollBar->value(), 254);
    EXPECT_EQ(bench->Res.SpeedMinOpenEdit->text(), "40,000");
    // The address alone changes no cell, so the board still holds the old byte.
    EXPECT_EQ(board.eeprom(Cell::SpeedMinOpen), 1);
    EXPECT_TRUE(host.errorReports.empty());
    tick();
    // The time-out shows only at the next tick, as the first line of the caption, which is why
    // that line is cut out for the comparison.
    EXPECT_EQ(bench->Mon.ConnectionPanel->Caption().section('\n', 0, 0), bench->line(23));
}

TEST_F(ReservedEditorsTest, TypedWindowValuesStayInsideAByte)
{
    pressServiceKey();
    // Sends the keys one at a time, as a person types them. Each key that leaves a valid number
    // changes the value at once and is written, so "255" gives three writes: 2, 25 and 255.
    auto type = [](QSpinBox *spin, const QString &keys) {
        for (const QChar ch : keys) {
            // Qt numbers the digit keys in a row from Key_0, so adding the digit gives its key;
            // the minus sign is the one other character the cases use.
            const int key = ch == '-' ? int(Qt::Key_Minus) : int(Qt::Key_0) + ch.digitValue();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(spin, &press);
        }
        // Leaving the field makes the spin box settle its text. A value altered at that moment
        // would show as one more write on the wire.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(spin, &out);
    };
    struct Case {
        const char *name;
        QString keys;
        Wire wire;
        int shown;
    } cases[] = {
        {"300 stops at 30", "300", writes({{2, 3}, {2, 30}}), 30},
        {"a minus is refused", "-5", writes({{2, 5}}), 5},
        {"255 is the top", "255", writes({{2, 2}, {2, 25}, {2, 255}}), 255},
    };
    QSpinBox *spin = bench->Res.SpinCloseMax;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readWith({{Cell::CloseMax, 100}});
        // Selects the old 100 so that the first key replaces it. Then "300" goes 3, 30, and the
        // last 0 is refused because 300 is above 255.
        spin->selectAll();
        type(spin, c.keys);
        EXPECT_EQ(wireOf(board.transactions()), c.wire);
        EXPECT_EQ(spin->value(), c.shown);
        // The line edit inside a spin box is not public, so it is looked up as a child. Its text
        // could differ from value() if a refused key had stayed in it.
        EXPECT_EQ(spin->findChild<QLineEdit *>()->text(), QString::number(c.shown));
        EXPECT_EQ(board.eeprom(Cell::CloseMax), c.shown) << "the byte written is the value shown";
    }
}

TEST_F(ReservedEditorsTest, AChangeReachesTheBoardAndSurvivesAPageChange)
{
    pressServiceKey();
    openPage();
    readWith({{Cell::SpeedMaxClose, 20}, {Cell::TPSHyst, 10}, {Cell::ConfigFlags, 0x04}});
    bench->Res.SpeedMaxCloseScrollBar->setValue(200);
    bench->Res.TPSHystScrollBar->setValue(60);
    EXPECT_EQ(board.eeprom(Cell::SpeedMaxClose), 55);
    EXPECT_EQ(board.eeprom(Cell::TPSHyst), 60);

    // Showing a page fills its controls again, so a change kept only in the control would be lost
    // here. The values return because the session's image took them in with the write.
    bench->showPage(Page::Engine);
    bench->showPage(Page::Reserved);
    EXPECT_EQ(bench->Res.SpeedMaxCloseScrollBar->value(), 200);
    // Position 200 is byte 55, and 40000 / 55 is 727 thousandths.
    EXPECT_EQ(bench->Res.SpeedMaxCloseEdit->text(), "0,727");
    EXPECT_EQ(bench->Res.TPSHystScrollBar->value(), 60);
    EXPECT_EQ(WorkingCopies(bench->session->image()).TPSHysteresis(), 60);
    // The hysteresis is the lowest threshold the engine page lets the fitter choose, so a change
    // on this page moves the end of a bar on another.
    EXPECT_EQ(bench->Eng.Soglia_TPS_Scrollbar->minimum(), 60) << "the threshold range follows";
}

} // namespace
