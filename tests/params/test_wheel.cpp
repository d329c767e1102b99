// The mouse wheel over the editors of the pages: a turn over one that does not have the keyboard
// focus (the hand scrolling past it) moves nothing and writes nothing; with the focus, a spin
// and a list still take it.
#include "kes_pages_fixture.h"
#include "kes_wheel.h"
#include "link/board_session.h"
#include "widgets/combobox.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestest;

namespace {

// Every editor of the three parameter pages, by page.
const struct {
    int page;
    std::vector<const char *> editors;
} PageEditors[] = {
    {Page::Switch,
     {"RPMOptionCombo", "Soglia_Comm_Scrollbar", "Soglia_Lim_Scrollbar", "TempScrollbar",
      "CUTStepSpin", "InibitionSpin", "SogliaRestoreScrollbar", "RadioEmergenza",
      "RadioCommutazione", "RadioLimitatore", "RadioTemp", "RadioCUTOFF"}},
    {Page::Engine,
     {"Soglia_TPS_Scrollbar", "HeatingScrollbar", "TimeHSpin", "TimeLSpin", "Def_MAX_Spin",
      "Def_Min_Spin", "ComboGuida", "ComboFascia", "BoostTimeScrollBar", "BoostStepSpin",
      "RadioTPS", "RadioLambda", "RadioEmulation"}},
    {Page::Reserved,
     {"SpinOpenMax", "SpinCloseMax", "SpinCloseMin", "SpinOpenMin", "SogliaLambdaScrollBar",
      "TPSHystScrollBar", "SpeedMaxOpenScrollBar", "SpeedMaxCloseScrollBar",
      "SpeedMinOpenScrollBar", "SpeedMinCloseScrollBar"}},
};

// What the control shows: a spin's or a bar's value, a list's or a radio group's item.
int shownValue(QWidget *control)
{
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *bar = qobject_cast<QScrollBar *>(control))
        return bar->value();
    if (auto *combo = qobject_cast<TComboBox *>(control))
        return combo->ItemIndex();
    if (auto *radio = qobject_cast<TRadioGroup *>(control))
        return radio->ItemIndex();
    ADD_FAILURE() << "not an editor: " << control->objectName().toStdString();
    return -1;
}

// Where a wheel turn lands: a radio group's turn over each of its items.
std::vector<QWidget *> wheelTargets(QWidget *control)
{
    if (auto *radio = qobject_cast<TRadioGroup *>(control)) {
        std::vector<QWidget *> out;
        for (int i = 0; i < radio->count(); ++i)
            out.push_back(radio->button(i));
        return out;
    }
    return {control};
}

class WheelTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        PagesOnBoardTest::SetUp();
        // The cut-off and the limiter on (flags 0x1D), every value inside its editor's range,
        // so each editor is enabled and can move both ways.
        readWith({{Cell::OptionFlags, 0x1D}, {Cell::CUTStep, 10}, {Cell::Inibition, 2},
                  {Cell::TimeH, 4}, {Cell::TimeL, 4}, {Cell::Def_MAX, 100}, {Cell::Def_Min, 50},
                  {Cell::BoostStep, 0x10}});
        bench->serviceMode = true;
        // The window active, as under the fitter's hand, so that a focus handed over counts.
        bench->window.show();
        bench->window.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return bench->window.isActiveWindow(); }));
    }
    QWidget *editor(const char *name)
    {
        auto *w = bench->window.findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(WheelTest, ATurnOverAnEditorWithoutTheFocusMovesNothingAndWritesNothing)
{
    for (const auto &page : PageEditors) {
        bench->showPage(page.page);
        board.clearTransactions();
        for (const char *name : page.editors) {
            SCOPED_TRACE(name);
            QWidget *control = editor(name);
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isVisible());
            ASSERT_TRUE(control->isEnabled());
            const int before = shownValue(control);
            for (QWidget *target : wheelTargets(control)) {
                for (const bool fromTheMouse : {true, false}) {
                    for (const int notches : {1, -1, -3}) {
                        if (QWidget *focus = QApplication::focusWidget())
                            focus->clearFocus();
                        turnWheel(target, notches, fromTheMouse);
                        EXPECT_FALSE(target->hasFocus()) << "a wheel turn took the focus";
                    }
                }
            }
            EXPECT_EQ(shownValue(control), before);
            EXPECT_TRUE(board.transactions().empty())
                << board.transactions().size() << " transactions, the first "
                << int(board.transactions().front().cmd);
            board.clearTransactions();
        }
    }
}

TEST_F(WheelTest, ATurnOverASpinOrAListWithTheFocusStillChangesItAndWritesIt)
{
    bench->showPage(Page::Switch);
    QSpinBox *spin = bench->Sw.CUTStepSpin;
    TComboBox *combo = bench->Sw.RPMOptionCombo;
    const int item = combo->ItemIndex();
    ASSERT_GT(item, 0);
    struct Case {
        QWidget *control;
        int expected;
    } cases[] = {{spin, 11}, {combo, item - 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        board.clearTransactions();
        c.control->setFocus();
        ASSERT_TRUE(c.control->hasFocus());
        // A turn up is one step up on a spin and one item up the list.
        turnWheel(c.control, 1, true);
        EXPECT_EQ(shownValue(c.control), c.expected);
        bool written = false;
        for (const auto &t : board.transactions())
            written = written || t.cmd == CmdWriteEE;
        EXPECT_TRUE(written) << "the turn's change goes to the board";
    }
}

} // namespace
