// The parameter editors in the whole window: what the window's own setting of its controls
// writes (nothing), and changes on the demo board's pages surviving the page changes of a
// running window, its timer ticking.
#include "app/demo_board.h"
#include "kes_window_fixture.h"

#include "core/board_addresses.h"
#include "core/switch_points.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "params/working_copies.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/motometr.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// A click on one item of a radio group, as the mouse gives it.
void clickItem(TRadioGroup *radio, int item)
{
    QRadioButton *button = radio->button(item);
    ASSERT_NE(button, nullptr) << "no item " << item;
    button->click();
}

bool isWrite(const sim::Transaction &t)
{
    return t.cmd == CmdSetAddress || t.cmd == CmdWriteEE || t.cmd == CmdWriteRAM;
}

class EditorsInWindowTest : public WindowOnBoardTest {};

TEST_F(EditorsInWindowTest, TheToolsOwnSettingOfTheControlsWritesNothing)
{
    // A window made afresh: layout, dictionary, option list, then the wake and the full read.
    main.reset();
    board.clearTransactions();
    main = std::make_unique<TMain>(onBoard({}));
    board.sendWake();
    ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine() && !main->Board->reloadPending(); }));
    main->TimerControl->stop();
    // A page change reads every cell again; a language change relabels every control.
    main->NoteBook->setCurrentIndex(Page::Switch);
    ASSERT_GE(main->Var.RadioLanguage->count(), 2);
    clickItem(main->Var.RadioLanguage, main->Var.RadioLanguage->ItemIndex() == 0 ? 1 : 0);
    main->NoteBook->setCurrentIndex(Page::Monitor);

    const auto record = board.transactions();
    ASSERT_GE(record.size(), 2 * FullRead.size());
    const Wire wire = wireOf(record);
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + long(FullRead.size())), FullRead);
    for (const auto &t : record)
        EXPECT_FALSE(isWrite(t)) << int(t.cmd) << " " << int(t.arg);
    EXPECT_TRUE(host.errorReports.empty());
}

// The board as the demo runs it: its engine going through its cycle and the model moving on
// with time, so a cell the model drives would not keep what the editor wrote.
TEST(SwitchEditorsOnTheDemoBoard, ChangesReachTheBoardComeBackAndSurviveAPageChange)
{
    WorkDir work;
    for (const char *name : {"VUPE.DEF", "VUPE.DIZ", "VUPE.CFG"})
        work.copyShipped(name);
    RecordingUiHost host;
    UiHostScope hostScope(&host);
    sim::BoardSimulator board;
    board.runDemoDriver();
    ASSERT_TRUE(board.start()) << board.lastError();
    AppOptions options;
    options.portResolver = onePath(QString::fromStdString(board.devicePath()));
    {
        TMain main{options};
        // A wake sent before the port was open is lost; the board wakes again after two seconds
        // of silence.
        ASSERT_TRUE(
            waitUntil([&] { return main.Board->linkOnLine() && !main.Board->reloadPending(); }));
        main.NoteBook->setCurrentIndex(Page::Switch);
        SwitchPage &sw = main.Sw;
        ASSERT_EQ(sw.TempScrollbar->value(), 110) << "the demo board's own threshold";

        sw.Soglia_Comm_Scrollbar->setValue(40);
        clickItem(sw.RadioCUTOFF, 1);
        sw.TempScrollbar->setValue(111);
        sw.Soglia_Lim_Scrollbar->setValue(72);
        sw.RPMOptionCombo->setItemIndex(10);
        EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), 40);
        EXPECT_EQ(board.eeprom(Cell::OptionFlags), 0x15);
        EXPECT_EQ(board.eeprom(Cell::SogliaTemp), 113);
        EXPECT_EQ(board.eeprom(Cell::Soglia_Lim), 72);
        EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x61);
        EXPECT_EQ(board.eeprom(Cell::RPMConstHigh), 0x20);
        EXPECT_EQ(board.eeprom(Cell::RPMConstLow), 0x8D);
        // The read-back after each write renewed the copies the monitor works with.
        EXPECT_EQ(WorkingCopies(main.Board->image()).SwitchThreshold(), 40);
        EXPECT_EQ(WorkingCopies(main.Board->image()).OptionFlagsCopy(), 0x15);
        EXPECT_EQ(WorkingCopies(main.Board->image()).TempThreshold(), 113);
        EXPECT_EQ(WorkingCopies(main.Board->image()).LimiterThreshold(), 72);

        // The engine runs on for a few ticks; then every cell is read again.
        runEventsFor(1500);
        main.NoteBook->setCurrentIndex(Page::Monitor);
        main.NoteBook->setCurrentIndex(Page::Switch);
        EXPECT_EQ(sw.Soglia_Comm_Scrollbar->value(), 40);
        EXPECT_EQ(sw.RadioCUTOFF->ItemIndex(), 1);
        EXPECT_FALSE(sw.CUTStepSpin->isEnabled());
        EXPECT_EQ(sw.TempScrollbar->value(), 113);
        EXPECT_EQ(sw.Soglia_Lim_Scrollbar->value(), 72);
        EXPECT_EQ(sw.RPM_SP->MaxValue(), 80);
        EXPECT_EQ(sw.RPMOptionCombo->ItemIndex(), 10);
        EXPECT_TRUE(main.Board->linkOnLine());
        EXPECT_TRUE(host.errorReports.empty());
    }
}

// The program as --demo runs it: the board inside the program, its engine going round, the
// timer ticking. What a fitter sets stays set through every page change (each a full read).
TEST(DemoBoardTest, ChangesOnTheEngineAndReservedPagesStick)
{
    WorkDir work;
    work.copyShipped("VUPE.DEF");
    work.copyShipped("VUPE.DIZ");
    work.copyShipped("VUPE.CFG");
    RecordingUiHost host;
    UiHostScope hostScope(&host);
    DemoBoard demo;
    QString error;
    ASSERT_TRUE(demo.start(&error)) << error.toStdString();
    AppOptions options;
    options.portResolver = onePath(demo.devicePath());
    {
        TMain m{options};
        ASSERT_TRUE(waitUntil([&] { return m.Board->linkOnLine() && !m.Board->reloadPending(); }));
        auto turnTo = [&](int page) {
            m.NoteBook->setCurrentIndex(page);
            ASSERT_EQ(m.NoteBook->currentIndex(), page);
            // Let a few ticks run, as they would while the fitter looks.
            runEventsFor(700);
        };
        turnTo(Page::Engine);
        const int style = m.Eng.ComboGuida->ItemIndex() == 2 ? 0 : 2;
        const int tps = (m.Eng.RadioTPS->ItemIndex() + 1) % 3;
        const int defMax = m.Eng.Def_MAX_Spin->value() == 150 ? 140 : 150;
        m.Eng.ComboGuida->setCurrentIndex(style);
        clickItem(m.Eng.RadioTPS, tps);
        m.Eng.Def_MAX_Spin->setValue(defMax);
        m.Eng.BoostTimeScrollBar->setValue(1237);
        m.Eng.HeatingScrollbar->setValue(33);
        EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), style) << "after its refresh";

        turnTo(Page::Various);
        turnTo(Page::Engine);
        EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), style);
        EXPECT_EQ(m.Eng.RadioTPS->ItemIndex(), tps);
        EXPECT_EQ(m.Eng.Def_MAX_Spin->value(), defMax);
        EXPECT_EQ(m.Eng.BoostTimeScrollBar->value(), 1225);
        EXPECT_EQ(m.Eng.HeatingScrollbar->value(), 33);
        EXPECT_EQ(m.Eng.HeatingEdit->text(), "132 " + m.line(7));

        QKeyEvent key(QEvent::KeyPress, Qt::Key_F11, Qt::ShiftModifier);
        QApplication::sendEvent(&m, &key);
        turnTo(Page::Reserved);
        const int openMin = m.Res.SpinOpenMin->value() == 44 ? 45 : 44;
        m.Res.SpeedMaxOpenScrollBar->setValue(200);
        m.Res.SpinOpenMin->setValue(openMin);
        m.Res.TPSHystScrollBar->setValue(33);

        turnTo(Page::Monitor);
        turnTo(Page::Reserved);
        EXPECT_EQ(m.Res.SpeedMaxOpenScrollBar->value(), 200);
        EXPECT_EQ(m.Res.SpeedMaxOpenEdit->text(), "0,727");
        EXPECT_EQ(m.Res.SpinOpenMin->value(), openMin);
        EXPECT_EQ(m.Res.TPSHystScrollBar->value(), 33);
        EXPECT_EQ(m.Eng.ComboFascia->ItemIndex(), 3) << "no band has that window";
        EXPECT_EQ(m.Eng.ComboGuida->ItemIndex(), style);
        EXPECT_TRUE(m.Board->linkOnLine());
        EXPECT_TRUE(host.errorReports.empty());
    }
}

} // namespace
