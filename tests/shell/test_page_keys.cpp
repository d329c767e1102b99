// Ctrl+PageDown and Ctrl+PageUp step the notebook's pages as Ctrl+Tab and Ctrl+Shift+Tab do,
// from the keyboard with the focus in the window, refusing the "Reserved" page without the
// service key just as those do; a spin box with the focus does not page its value as well.
#include "kes_window_fixture.h"
#include "shell/notebook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTabBar>

using namespace kestest;

namespace {

class PageKeysTest : public WindowOnBoardTest {
protected:
    void SetUp() override
    {
        WindowOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        main->show();
        main->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == main.get(); }));
    }
    // A key pressed and let go where the focus is, as the keyboard gives it.
    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->window(), main.get());
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(focus, &up);
    }
    // The page a key leads to from the given page, the focus on the page tabs.
    int pageAfter(int from, int key, Qt::KeyboardModifiers modifiers)
    {
        main->NoteBook->setCurrentIndex(from);
        EXPECT_EQ(main->NoteBook->currentIndex(), from);
        main->NoteBook->tabBar()->setFocus();
        press(key, modifiers);
        return main->NoteBook->currentIndex();
    }
};

struct Step {
    int from;
    bool forward;
    bool serviceMode;
    int to;
};

TEST_F(PageKeysTest, CtrlPageDownAndUpStepAsCtrlTabAndCtrlShiftTab)
{
    const Step steps[] = {
        {Page::Monitor, true, false, Page::Switch},
        {Page::Switch, true, false, Page::Engine},
        // The "Reserved" page refused: the notebook stays where it was.
        {Page::Engine, true, false, Page::Engine},
        {Page::Calibration, false, false, Page::Calibration},
        {Page::Various, false, false, Page::Calibration},
        {Page::Switch, false, false, Page::Monitor},
        // Round the ends.
        {Page::Monitor, false, false, Page::Various},
        {Page::Various, true, false, Page::Monitor},
        // With the service key pressed the "Reserved" page opens.
        {Page::Engine, true, true, Page::Reserved},
        {Page::Calibration, false, true, Page::Reserved},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "from " << s.from << (s.forward ? " on" : " back")
                                        << (s.serviceMode ? " in service mode" : ""));
        main->State.ServiceMode = s.serviceMode;
        EXPECT_EQ(pageAfter(s.from, s.forward ? Qt::Key_PageDown : Qt::Key_PageUp,
                            Qt::ControlModifier),
                  s.to);
        EXPECT_EQ(pageAfter(s.from, s.forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            s.forward ? Qt::ControlModifier
                                      : Qt::ControlModifier | Qt::ShiftModifier),
                  s.to);
    }
}

TEST_F(PageKeysTest, OnlyCtrlWithPageDownOrUpStepsThePage)
{
    main->NoteBook->setCurrentIndex(Page::Switch);
    main->NoteBook->tabBar()->setFocus();
    press(Qt::Key_PageDown, Qt::NoModifier);
    press(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(main->NoteBook->currentIndex(), Page::Switch);
    press(Qt::Key_PageDown, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(main->NoteBook->currentIndex(), Page::Engine);
}

// The spin box would page its value by ten, and write it, if the key reached it.
TEST_F(PageKeysTest, ASpinBoxWithTheFocusKeepsItsValue)
{
    main->NoteBook->setCurrentIndex(Page::Switch);
    QSpinBox *spin = main->Sw.CUTStepSpin;
    spin->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), spin);
    const int value = spin->value();
    board.clearTransactions();
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(main->NoteBook->currentIndex(), Page::Engine);
    EXPECT_EQ(spin->value(), value);
    for (const auto &t : board.transactions())
        EXPECT_NE(t.cmd, CmdWriteEE) << "a write of cell " << int(t.arg);
}

} // namespace
