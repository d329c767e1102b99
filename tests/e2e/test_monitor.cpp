// The full read and the live tick against the simulated board: what goes on the wire, in which
// order, and what the window shows of it.
#include "kes_window_fixture.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "params/working_copies.h"
#include "widgets/motometr.h"
#include "widgets/valueind.h"
#include "core/board_addresses.h"
#include "core/switch_points.h"
#include "core/text_forms.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace kestest;

namespace {

using MonitorTest = WindowOnBoardTest;

// The comparison covers the whole log in order, so a write slipped in between the reads would fail
// it just as a read out of place would. The reload is marked as pending beforehand, and the read
// itself has to clear the mark.
TEST_F(MonitorTest, FullReadInItsWireOrderWritesNothing)
{
    main->Board->beginReload();
    main->InitParameter();
    EXPECT_EQ(wireOf(board.transactions()), FullRead);
    EXPECT_FALSE(main->Board->reloadPending());
}

TEST_F(MonitorTest, LiveTickReadsWhatTheBoardsStateAsksFor)
{
    // The two rows take opposite branches. The gas bit in RAM 0xC3 adds the read of 0x8E,
    // TPSPresent adds the TPS read and TempProbe the temperature read. RAM 0x85 is asked for only
    // while HeatingDone is clear in 0x94, so it stands between 0x94 and 0x8F in the first row and
    // is missing from the second.
    struct Case {
        const char *name;
        int config, options, gas, control;
        Wire wire;
    } cases[] = {
        {"gas, TPS, probe, heating", Mask::TPSPresent, Mask::TempProbe, Mask::GasBit, 0,
         reads(CmdReadRAM, {0xC3, 0x8E}) + reads(CmdReadTPS, {0}) + reads(CmdReadLambda, {0})
             + reads(CmdReadRAM, {0x8B}) + reads(CmdReadEE, {0x12})
             + reads(CmdReadRAM, {0xBF, 0xBE, 0x98}) + reads(CmdReadTemp, {0})
             + reads(CmdReadRAM, {0x94, 0x85, 0x8F})},
        {"petrol, no TPS, no probe, heated", 0, 0, 0, Mask::HeatingDone,
         reads(CmdReadRAM, {0xC3}) + reads(CmdReadLambda, {0}) + reads(CmdReadRAM, {0x8B})
             + reads(CmdReadEE, {0x12}) + reads(CmdReadRAM, {0xBF, 0xBE, 0x98, 0x94, 0x8F})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        board.setRam(0xC3, std::uint8_t(c.gas));
        board.setRam(0x94, std::uint8_t(c.control));
        readWith({{Cell::ConfigFlags, c.config}, {Cell::OptionFlags, c.options}});
        tick();
        EXPECT_EQ(wireOf(board.transactions()), c.wire);
        EXPECT_EQ(main->Mon.ConnectionPanel->Caption(), main->line(22));
    }
}

TEST_F(MonitorTest, OtherPagesGetTheKeepAliveOnly)
{
    main->NoteBook->setCurrentIndex(Page::Various);
    tick();
    EXPECT_EQ(wireOf(board.transactions()), reads(CmdReadRAM, {0xB2}));
    main->NoteBook->setCurrentIndex(Page::Calibration);
    tick();
    // The shorter live cycle in the table above has nine reads, so a count above five tells a live
    // cycle from the single keep-alive read of 0xB2.
    EXPECT_GT(board.transactions().size(), 5u) << "the calibration page gets the live cycle";
}

TEST_F(MonitorTest, TimeOutInTheFullReadWritesNothingAndClearsTheReload)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    // The offset counts from zero: transactions 0 to 6 get their replies and number 7 does not.
    // That is why eight are logged below, the last being the one that timed out.
    board.silentFrom(board.transactionCount() + 7);
    main->Board->beginReload();
    main->InitParameter();
    EXPECT_FALSE(main->Board->linkOnLine());
    // The mark goes even though the read failed, so a dead link does not leave a reload hanging.
    EXPECT_FALSE(main->Board->reloadPending());
    for (const auto &t : board.transactions())
        EXPECT_TRUE(t.cmd == CmdReadEE || t.cmd == CmdReadRAM) << int(t.cmd);
    EXPECT_EQ(board.transactions().size(), 8u);

    // The timer is started by hand so that the tick has something to switch off: on finding the
    // link down it shows the off-line text and stops its own timer. The caption has further text
    // after a line break, hence the comparison of its first line alone.
    main->TimerControl->start();
    main->TimerControlTimer();
    EXPECT_EQ(main->Mon.ConnectionPanel->Caption().section('\n', 0, 0), main->line(23));
    EXPECT_FALSE(main->TimerControl->isActive());

    // A new wake brings everything back: the first tick reads the whole map again.
    board.silentFrom(-1);
    board.clearTransactions();
    board.sendWake();
    ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine(); }));
    EXPECT_TRUE(main->TimerControl->isActive());
    // With the timer stopped, the tick called by hand on the next line is not followed by timed
    // ones that would add to the log while it is being examined.
    main->TimerControl->stop();
    main->TimerControlTimer();
    const Wire wire = wireOf(board.transactions());
    // The size is checked first because the range below runs FullRead.size() elements into the
    // wire and would pass its end if the wire were shorter. Only the beginning is compared, since
    // the tick may go on to its live reads after the map.
    ASSERT_GE(wire.size(), FullRead.size());
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + long(FullRead.size())), FullRead);
    EXPECT_EQ(main->Mon.ConnectionPanel->Caption(), main->line(22));
}

TEST_F(MonitorTest, TimeOutInATickSkipsTheRestOfItsReads)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    board.setRam(0xC3, 0);
    readWith({{Cell::ConfigFlags, 0}, {Cell::OptionFlags, 0}});
    board.silentFrom(board.transactionCount() + 2);   // the lambda read goes unanswered
    main->TimerControl->start();
    tick();
    // Two transactions were answered and the third was not. The petrol cycle has nine reads, so
    // the others were dropped rather than each waiting for a time-out of its own.
    EXPECT_EQ(board.transactions().size(), 3u);
    EXPECT_FALSE(main->TimerControl->isActive());
    EXPECT_EQ(main->Mon.ConnectionPanel->Caption().section('\n', 0, 0), main->line(23));
    // This is twice the height of 16 that the panel has when the link is up.
    EXPECT_EQ(main->Mon.ConnectionPanel->height(), 32);
}

TEST_F(MonitorTest, SuitabilityNotesFollowDefaultMax)
{
    // The value shown is the raw cell less 27: 96 gives 69 and 137 gives 110. Raw 20 gives -7,
    // which taken as an unsigned byte is 249 and ends up as 200 in the spin box. The engine
    // refresh treats the same raw value differently, as a later test shows.
    struct Case {
        int raw, shown, cngLine, lpgLine;
    } cases[] = {{96, 69, 142, 144}, {137, 110, 144, 143}, {20, 200, 143, 143}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        readWith({{Cell::Def_MAX, c.raw}});
        EXPECT_EQ(main->Eng.Def_MAX_Spin->value(), c.shown);
        EXPECT_EQ(main->Cal.MetanoMemo->toPlainText(), main->line(c.cngLine));
        EXPECT_EQ(main->Cal.GPLMemo->toPlainText(), main->line(c.lpgLine));
        const QColor cng = main->Cal.MetanoMemo->palette().color(QPalette::Disabled, QPalette::Text);
        EXPECT_EQ(cng, c.cngLine == 144 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    }
}

TEST_F(MonitorTest, PresetsSelectTheirItemOrAddTheCustomOneOnce)
{
    TComboBox *band = main->Eng.ComboFascia;
    readWith({{Cell::CloseMax, 5}, {Cell::CloseMin, 0}, {Cell::OpenMax, 15}, {Cell::OpenMin, 15}});
    EXPECT_EQ(band->count(), 3);
    EXPECT_EQ(band->ItemIndex(), 0);
    // Cells not named in a call keep what the earlier one set, so this moves one corner of the
    // band and leaves the other three. Two different custom bands in a row must still give four
    // items, not five.
    readWith({{Cell::OpenMin, 16}});
    readWith({{Cell::OpenMin, 17}});
    EXPECT_EQ(band->count(), 4);
    EXPECT_EQ(band->itemText(3), main->line(88));
    EXPECT_EQ(band->ItemIndex(), 3);

    // The switch point is the threshold less one, and with 0x40 set it is mirrored as 255 minus
    // that: 128 gives 127 plain and 128 mirrored, 46 gives 255 - 45 = 210, and 64 gives 63. The
    // same bit also decides between probe types 2 and 3 for the threshold 128.
    struct Probe {
        int lambda, config, type, style, point;
    } probes[] = {{128, 0x40, 3, 1, 128}, {128, 0x00, 2, 1, 127}, {46, 0x40, 1, 3, 210},
                  {64, 0x00, 1, 1, 63}};
    for (const Probe &p : probes) {
        SCOPED_TRACE(p.lambda);
        readWith({{Cell::SogliaLambda, p.lambda}, {Cell::ConfigFlags, p.config}});
        EXPECT_EQ(main->Eng.RadioLambda->ItemIndex(), p.type);
        EXPECT_EQ(main->Eng.ComboGuida->ItemIndex(), p.style);
        EXPECT_EQ(main->State.Points.LambdaSwitchPoint, p.point);
        EXPECT_EQ(main->Cal.InfoLambdaEdit->text(), main->Eng.RadioLambda->itemText(p.type));
    }
    EXPECT_EQ(main->Mon.LambdaIndicator->MaxValue(), 128);
}

TEST_F(MonitorTest, TPSBlockAndItsThresholdRange)
{
    // 0x06 is TPS present and decreasing, so the point is mirrored: 255 - (100 - 40) = 195. The
    // bar runs from the hysteresis, 40, to 255 - 40 = 215, which keeps the threshold at least one
    // hysteresis away from both ends of the byte.
    readWith({{Cell::ConfigFlags, 0x06}, {Cell::Soglia_TPS, 100}, {Cell::TPSHyst, 40}});
    EXPECT_EQ(main->Eng.RadioTPS->ItemIndex(), 2);
    EXPECT_EQ(main->State.Points.TPSSwitchPoint, 195);
    QScrollBar *bar = main->Eng.Soglia_TPS_Scrollbar;
    EXPECT_EQ(bar->minimum(), 40);
    EXPECT_EQ(bar->maximum(), 215);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(main->Mon.TPSIndicator->FirstPoint(), 195);

    // The threshold 230 lies above the bar's maximum of 215. The bar stops at 215 while the text
    // shows the real 230, and the clipped position must not find its way back to the board through
    // the bar's change event.
    readWith({{Cell::ConfigFlags, 0x04}, {Cell::Soglia_TPS, 230}});
    EXPECT_EQ(bar->value(), 215);
    EXPECT_EQ(main->Eng.Soglia_TPS_Edit->text(),
              thresholdVoltsText(230, main->line(8), main->line(5)));
    EXPECT_EQ(board.eeprom(Cell::Soglia_TPS), 230) << "the read wrote nothing back";

    // The decreasing bit without the present bit counts as no TPS at all, so the direction has no
    // effect here.
    readWith({{Cell::ConfigFlags, 0x02}});
    EXPECT_EQ(main->Eng.RadioTPS->ItemIndex(), 0);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(main->Mon.TPSIndicator->isEnabled());
    EXPECT_EQ(main->Mon.TPS_Status_Panel->Caption(), "  -  ");
    EXPECT_EQ(main->Mon.TPS_Volts_Panel->Caption(), main->Eng.RadioTPS->itemText(0));
}

TEST_F(MonitorTest, SwitchPageScaleOptionsAndVersion)
{
    TMotoMetr *meter = main->Sw.RPM_SP;
    // The scale goes up to the next ten above the limiter, with one mark for each ten: 65 gives 70
    // and 7 marks. A limiter exactly on a ten still moves up a step, so 70 gives 80 and not 70.
    // With CutOff set the zone begins at the restore value, 20.
    readWith({{Cell::Soglia_Lim, 65}, {Cell::OptionFlags, Mask::Limiter | Mask::CutOff},
              {Cell::SogliaRestore, 20}});
    EXPECT_EQ(meter->MaxValue(), 70);
    EXPECT_EQ(meter->Marks(), 7);
    EXPECT_EQ(meter->DangerZoneMax(), 65);
    EXPECT_EQ(meter->DangerZoneMin(), 20);
    readWith({{Cell::Soglia_Lim, 70}});
    EXPECT_EQ(meter->MaxValue(), 80);
    EXPECT_EQ(meter->Marks(), 8);

    readWith({{Cell::OptionFlags, 0}});
    EXPECT_EQ(main->Sw.RadioCUTOFF->ItemIndex(), 1);
    EXPECT_EQ(main->Sw.RadioLimitatore->ItemIndex(), 1);
    EXPECT_EQ(main->Sw.RadioTemp->ItemIndex(), 1);
    EXPECT_EQ(main->Sw.RadioEmergenza->ItemIndex(), 1);
    EXPECT_EQ(main->Sw.RadioCommutazione->ItemIndex(), 0);
    EXPECT_FALSE(main->Sw.CUTStepSpin->isEnabled());
    EXPECT_FALSE(main->Sw.Soglia_Lim_Scrollbar->isEnabled());
    EXPECT_FALSE(main->Sw.TempScrollbar->isEnabled());
    EXPECT_EQ(meter->DangerZoneMin(), 0);

    readWith({{Cell::RPMOption, 0x42}});
    EXPECT_EQ(main->Sw.RPMOptionCombo->ItemIndex(), 6);
    // No item belongs to 0x43, so the combo stays on the one that 0x42 selected.
    readWith({{Cell::RPMOption, 0x43}});
    EXPECT_EQ(main->Sw.RPMOptionCombo->ItemIndex(), 6);

    // A version byte of zero is shown as an empty caption rather than as version 0. The byte is
    // taken up by the full read, which is why each change is followed by a readWith that changes
    // no cell.
    board.setRam(0xB5, 0);
    readWith({});
    EXPECT_EQ(main->Mon.VersionPanel->Caption(), "");
    board.setRam(0xB5, 3);
    readWith({});
    EXPECT_EQ(main->Mon.VersionPanel->Caption(), "HDVER: 3");
    tick();
    EXPECT_EQ(main->Mon.ConnectionPanel->height(), 16);
    EXPECT_TRUE(host.errorReports.empty());
}

TEST_F(MonitorTest, FilteredLambdaFollowsAfterTwentyTicks)
{
    board.setRam(0xC3, 0);
    readWith({{Cell::ConfigFlags, 0}, {Cell::OptionFlags, 0}});
    // The read cleared the ring's full flag: nothing is shown until it is written up to slot 20.
    const QString before = main->Mon.LamF_Label_Vol->text();
    // The read clears the flag but does not promise an index of zero, so the ticks are counted
    // from wherever the ring stands: with 20 slots and the index at 5, 15 are left. The assertion
    // after it keeps the loop from passing without a single turn.
    const int toGo = MonitorAverageCount - main->State.Live.Filter.index();
    ASSERT_GT(toGo, 0);
    for (int i = 0; i < toGo; ++i) {
        tick();
        ASSERT_EQ(main->Mon.LamF_Label_Vol->text(), before) << "tick " << i + 1;
    }
    // The tick that writes the last slot sets the flag but still leaves the label alone; the
    // average is first shown by the tick after it.
    EXPECT_TRUE(main->State.Live.Filter.full());
    tick();
    EXPECT_NE(main->Mon.LamF_Label_Vol->text(), before);
    EXPECT_TRUE(main->Mon.LamF_Label_Vol->text().endsWith(main->line(5)));
}

TEST_F(MonitorTest, TemperatureAndHeatingDisplays)
{
    board.setRam(0xC3, 0);
    board.setRam(0x94, 0);
    board.setRam(0x85, 200);
    readWith({{Cell::ConfigFlags, 0}, {Cell::OptionFlags, Mask::TempProbe}, {Cell::Heating, 150}});
    board.withModel([](sim::BoardModel &m) { m.setVaporizer(0); });
    tick();
    // The scale runs backwards: raw 0 is the hottest reading, 180, and raw 255 the coldest, -55.
    // The sign before the unit is U+00BA, not the degree sign U+00B0, and the comparison tells the
    // two apart.
    EXPECT_EQ(main->Mon.VaporizerLabelTemp->text(), QString("180 ") + QChar(0xBA) + main->line(24));
    board.withModel([](sim::BoardModel &m) { m.setVaporizer(255); });
    tick();
    EXPECT_EQ(main->Mon.VaporizerLabelTemp->text(), QString("-55 ") + QChar(0xBA) + main->line(24));
    EXPECT_EQ(main->Mon.VaporizerIndicator->Indicator(), -55);
    // 200 x 4 s = 800 s left against a 600 s gauge: the label shows it, the gauge keeps its value.
    EXPECT_EQ(main->Mon.HeatingLabelSec->text(), "800 " + main->line(7));
    EXPECT_EQ(main->Mon.HeatingGauge->Progress(), 0);
}

TEST_F(MonitorTest, RefreshesReadTheirOwnCellsInWireOrder)
{
    main->Board->beginReload();
    main->AggiornaParametri();
    // The cells do not come in ascending order and cell 13 is read twice running; both are part of
    // what is checked here. Sorting the reads or dropping the repeated one would fail the test.
    EXPECT_EQ(wireOf(board.transactions()),
              reads(CmdReadEE, {1, 6, 16, 17, 5, 4, 10, 9, 2, 7, 3, 8, 14, 15, 19, 20, 11, 12, 13,
                                13, 29}));
    EXPECT_FALSE(main->Board->reloadPending());

    board.clearTransactions();
    main->Board->beginReload();
    main->AggiornaCommutatore();
    EXPECT_EQ(wireOf(board.transactions()), reads(CmdReadEE, {23, 31, 26, 25, 27, 28, 30, 32}));
    EXPECT_FALSE(main->Board->reloadPending());
}

TEST_F(MonitorTest, EngineRefreshKeepsTheSignOfTheDefaultsAndLeavesTheSwitchPage)
{
    readWith({{Cell::Def_MAX, 20}, {Cell::Soglia_Comm, 25}, {Cell::OptionFlags, Mask::Limiter},
              {Cell::Soglia_Lim, 65}});
    ASSERT_EQ(main->Eng.Def_MAX_Spin->value(), 200);
    const QString notes = main->Cal.MetanoMemo->toPlainText();

    // The cells are changed on the board itself, so the tool learns of them only by reading.
    // Soglia_Comm, Soglia_Lim and OptionFlags belong to the switch page and must keep their old
    // values in the window; Def_MAX and SogliaLambda belong to the engine page and must follow.
    for (const auto &[cell, value] : std::map<int, int>{{Cell::Soglia_Comm, 40}, {Cell::Soglia_Lim, 90},
                                                        {Cell::OptionFlags, 0}, {Cell::Def_MAX, 20},
                                                        {Cell::SogliaLambda, 65}})
        board.setEeprom(cell, std::uint8_t(value));
    board.setRam(0xB5, 7);
    main->Board->beginReload();
    main->AggiornaParametri();
    EXPECT_EQ(main->Eng.Def_MAX_Spin->value(), 0) << "raw 20 is -7 here, held at the minimum";
    // The notes stay as the full read left them, although the spin box beside them has gone from
    // 200 to 0.
    EXPECT_EQ(main->Cal.MetanoMemo->toPlainText(), notes);
    EXPECT_EQ(main->Sw.Soglia_Comm_Scrollbar->value(), 25);
    // The scale still comes from the limiter of 65. Had the refresh taken up the 90 now on the
    // board, the scale would be 100.
    EXPECT_EQ(main->Sw.RPM_SP->MaxValue(), 70);
    EXPECT_EQ(WorkingCopies(main->Board->image()).SwitchThreshold(), 25);
    EXPECT_NE(main->Mon.VersionPanel->Caption(), "HDVER: 7");
    EXPECT_EQ(WorkingCopies(main->Board->image()).LambdaThreshold(), 65)
        << "its own copies follow the board";
}

TEST_F(MonitorTest, SwitchRefreshScalesTheMeterByTheLimiter)
{
    TMotoMetr *meter = main->Sw.RPM_SP;
    // The order of the rows matters. The row with the limiter off expects the 10 left by the row
    // before it, and its zone ends at that scale end, not at the stored 65. The restore cell holds
    // 20 throughout, yet the zone begins at 20 only in the row that has CutOff set.
    struct Case {
        int options, limiter, maxValue, marks, zoneMax, zoneMin;
    } cases[] = {
        {Mask::Limiter, 65, 70, 7, 65, 0},
        {Mask::Limiter, 70, 80, 8, 70, 0},
        {Mask::Limiter, 0, 10, 1, 0, 0},
        {0, 65, 10, 1, 10, 0},                         // limiter off: the scale stays
        {Mask::Limiter | Mask::CutOff, 65, 70, 7, 65, 20},
    };
    board.setEeprom(Cell::SogliaRestore, 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limiter);
        board.setEeprom(Cell::OptionFlags, std::uint8_t(c.options));
        board.setEeprom(Cell::Soglia_Lim, std::uint8_t(c.limiter));
        main->Board->beginReload();
        main->AggiornaCommutatore();
        EXPECT_EQ(meter->MaxValue(), c.maxValue);
        EXPECT_EQ(meter->Marks(), c.marks);
        EXPECT_EQ(meter->DangerZoneMax(), c.zoneMax);
        EXPECT_EQ(meter->DangerZoneMin(), c.zoneMin);
    }

    board.setEeprom(Cell::RPMOption, 0x42);
    board.setEeprom(Cell::Inibition, 40);
    main->Board->beginReload();
    main->AggiornaCommutatore();
    ASSERT_EQ(main->Sw.RPMOptionCombo->ItemIndex(), 6);
    EXPECT_EQ(main->Sw.InibitionSpin->value(), 1000);
    board.setEeprom(Cell::RPMOption, 0x23);
    main->Board->beginReload();
    main->AggiornaCommutatore();
    EXPECT_EQ(main->Sw.RPMOptionCombo->ItemIndex(), 6) << "a code without a row keeps the item";
}

TEST_F(MonitorTest, ADropBeforeTheFlagsKeepsTheWorkingCopiesOfTheLastRead)
{
    // Wire positions of the full read: 10 is the read of cell 7, 16 that of cell 20.
    for (const int silentAt : {10, 16}) {
        SCOPED_TRACE(silentAt);
        readWith({{Cell::ConfigFlags, Mask::TPSPresent | Mask::TPSDecreasing | Mask::LambdaInverted},
                  {Cell::Soglia_TPS, 100}, {Cell::TPSHyst, 40}, {Cell::SogliaLambda, 128}});
        const WorkingCopies copies(main->Board->image());
        // This is a copy, whereas the points looked at after the drop are a reference to the live
        // object. A reference here would compare the object with itself and could not fail.
        const SwitchPoints before = main->State.Points;
        ASSERT_TRUE(copies.TPSPresent() && copies.TPSDecreasing() && copies.LambdaInverted());
        {
            // The stepping clock is in force for this block only; the wake and the wait further
            // down run without it.
            SteppingClock clock(1000);
            ClockScope scope(&clock);
            board.silentFrom(board.transactionCount() + silentAt);
            main->Board->beginReload();
            main->InitParameter();
        }
        ASSERT_FALSE(main->Board->linkOnLine());
        const SwitchPoints &after = main->State.Points;
        EXPECT_TRUE(copies.TPSPresent());
        EXPECT_TRUE(copies.TPSDecreasing());
        EXPECT_TRUE(copies.LambdaInverted());
        EXPECT_EQ(after.TPSSwitchPoint, before.TPSSwitchPoint);
        EXPECT_EQ(after.LambdaSwitchPoint, before.LambdaSwitchPoint);
        EXPECT_EQ(copies.LambdaThreshold(), 128);
        EXPECT_EQ(main->Eng.RadioTPS->ItemIndex(), 2) << "the TPS editors follow the copies";
        EXPECT_TRUE(main->Eng.Soglia_TPS_Scrollbar->isEnabled());

        // The next pass needs a board that answers again and a link that is up. The timer is
        // stopped because a tick in between would use up transactions and shift the position at
        // which the board falls silent.
        board.silentFrom(-1);
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine(); }));
        main->TimerControl->stop();
    }
}

TEST_F(MonitorTest, BarAndMeterTakeTheirNewRangeBeforeTheirPosition)
{
    QScrollBar *bar = main->Eng.Soglia_TPS_Scrollbar;
    // A hysteresis of 100 leaves a maximum of 255 - 100 = 155. The next read brings the threshold
    // 200 together with a maximum of 235: if the position were set first, the bar would hold it at
    // 155 and stay there after the range had grown.
    readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::Soglia_TPS, 120}, {Cell::TPSHyst, 100}});
    ASSERT_EQ(bar->maximum(), 155);
    readWith({{Cell::Soglia_TPS, 200}, {Cell::TPSHyst, 20}});
    EXPECT_EQ(bar->minimum(), 20);
    EXPECT_EQ(bar->maximum(), 235);
    EXPECT_EQ(bar->value(), 200);

    TMotoMetr *meter = main->Sw.RPM_SP;
    readWith({{Cell::OptionFlags, Mask::Limiter}, {Cell::Soglia_Lim, 65}, {Cell::Soglia_Comm, 30}});
    ASSERT_EQ(meter->MaxValue(), 70);
    // The same holds for the meter: 80 lies beyond the old scale end of 70, and fits only once the
    // limiter of 95 has made it 100.
    readWith({{Cell::Soglia_Lim, 95}, {Cell::Soglia_Comm, 80}});
    EXPECT_EQ(meter->MaxValue(), 100);
    EXPECT_EQ(meter->Position(), 80) << "the needle is placed on the scale of the same read";
}

TEST_F(MonitorTest, AWakeDuringACalibrationProcedureLeavesTheTimerOff)
{
    // What a procedure's start does: the timer and the notebook off until its end.
    main->setTimerEnabled(false);
    main->setNotebookEnabled(false);
    const int handshakes = board.handshakes();
    board.sendWake();
    // The wait is for a new handshake, because the link may already be on line and linkOnLine()
    // would then say nothing about this wake.
    ASSERT_TRUE(waitUntil([&] { return board.handshakes() > handshakes; }));
    EXPECT_FALSE(main->TimerControl->isActive()) << "no tick may run inside the procedure's passes";
    main->setNotebookEnabled(true);
    main->setTimerEnabled(true);
    EXPECT_TRUE(main->TimerControl->isActive());
}

TEST_F(MonitorTest, AWakeWhileTheTimerRunsKeepsItsPace)
{
    // A long, precise interval, so that only a restart could bring the remaining time back
    // near it.
    main->TimerControl->setTimerType(Qt::PreciseTimer);
    main->TimerControl->setInterval(10000);
    main->TimerControl->start();
    runEventsFor(300);
    const int handshakes = board.handshakes();
    board.sendWake();
    ASSERT_TRUE(waitUntil([&] { return board.handshakes() > handshakes; }));
    ASSERT_TRUE(main->TimerControl->isActive());
    // After 300 ms an undisturbed timer has about 9700 ms left, while one restarted by the wake
    // would be back near 10000. The limit of 9850 lies halfway between the two.
    EXPECT_LT(main->TimerControl->remainingTime(), 9850) << "the wake restarted the timer";
}

// ---- with a dictionary whose every line is its own text ------------------------------------

// One section, language 1, whose line n reads "L<n>": a control showing the wrong line cannot
// pass for the right one, as it can where two lines of the shipped file say the same.
class MonitorDistinctLinesTest : public MonitorTest {
protected:
    void writeDictionary() override
    {
        QByteArray diz = "###\r\n#1\r\n";
        for (int n = 1; n <= 170; ++n)
            diz += "L" + QByteArray::number(n) + "\r\n";
        work.write("VUPE.DIZ", diz);
    }
    // findChild gives null when no child has both this name and this type, so the tests assert the
    // pointers before using them.
    TPanel *panel(const char *name) const { return main->findChild<TPanel *>(QString::fromLatin1(name)); }
    TComboBox *combo(const char *name) const
    {
        return main->findChild<TComboBox *>(QString::fromLatin1(name));
    }
    static std::string L(int n) { return "L" + std::to_string(n); }
};

TEST_F(MonitorDistinctLinesTest, FuelAndStatusPanelsFollowTheBoardAtEachTick)
{
    // The colours hold blue in the high byte and red in the low one, so 0x0000FF is red and
    // 0xFFFF00 is aqua.
    constexpr std::uint32_t Red = 0x0000FF, Lime = 0x00FF00, Teal = 0x808000, Aqua = 0xFFFF00;
    // One tick per row; a board status other than 0, 1 and 2 leaves the status panel as the
    // row before left it.
    struct Case {
        int fuelFlags, gasLevel, boardStatus;
        int fuelLine;
        std::uint32_t fuelColour;
        int statusLine;
        std::uint32_t statusColour;
    } cases[] = {
        {0x00, 0, 0, 12, Red, 20, Lime},
        {0x02, 49, 3, 19, Teal, 20, Lime},
        {0x02, 50, 1, 13, Aqua, 12, Red},
        {0xFD, 50, 3, 12, Red, 12, Red},      // every bit but the gas bit
        {0x02, 0, 2, 19, Teal, 21, Teal},
        {0xFF, 255, 3, 13, Aqua, 21, Teal},
        {0x02, 49, 0, 19, Teal, 20, Lime},
    };
    readWith({{Cell::ConfigFlags, 0}, {Cell::OptionFlags, 0}});
    TPanel *fuel = panel("FuelPanel");
    TPanel *status = panel("StatusPanel");
    ASSERT_TRUE(fuel && status);
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(row++);
        board.setRam(0xC3, std::uint8_t(c.fuelFlags));
        board.setRam(0x8E, std::uint8_t(c.gasLevel));
        board.setEeprom(Cell::BoardStatus, std::uint8_t(c.boardStatus));
        tick();
        EXPECT_EQ(fuel->Caption().toStdString(), L(c.fuelLine));
        EXPECT_EQ(fuel->Color(), c.fuelColour);
        EXPECT_EQ(status->Caption().toStdString(), L(c.statusLine));
        EXPECT_EQ(status->Color(), c.statusColour);
    }
    TPanel *connection = panel("ConnectionPanel");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Caption().toStdString(), L(22));
    EXPECT_EQ(connection->Color(), Lime);
}

TEST_F(MonitorDistinctLinesTest, CustomStyleAndBandItemsCarryTheirOwnLines)
{
    TComboBox *style = combo("ComboGuida");
    TComboBox *band = combo("ComboFascia");
    ASSERT_TRUE(style && band);
    // Probe type 1 (threshold 46..73) has the presets 59, 64 and 69; the window 5, 0, 15, 16
    // is one count off band 0.
    readWith({{Cell::SogliaLambda, 65}, {Cell::ConfigFlags, 0}, {Cell::CloseMax, 5},
              {Cell::CloseMin, 0}, {Cell::OpenMax, 15}, {Cell::OpenMin, 16}});
    ASSERT_EQ(style->count(), 4);
    EXPECT_EQ(style->itemText(3).toStdString(), L(84));
    EXPECT_EQ(style->ItemIndex(), 3);
    ASSERT_EQ(band->count(), 4);
    EXPECT_EQ(band->itemText(3).toStdString(), L(88));
    EXPECT_EQ(band->ItemIndex(), 3);
    // The fixed items are untouched by the custom one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(style->itemText(i).toStdString(), L(81 + i));
        EXPECT_EQ(band->itemText(i).toStdString(), L(85 + i));
    }

    // A preset found by a later read is selected, and the custom item stays in the list.
    readWith({{Cell::SogliaLambda, 64}, {Cell::OpenMin, 15}});
    EXPECT_EQ(style->ItemIndex(), 1);
    EXPECT_EQ(band->ItemIndex(), 0);
    ASSERT_EQ(style->count(), 4);
    EXPECT_EQ(style->itemText(3).toStdString(), L(84));
    ASSERT_EQ(band->count(), 4);
    EXPECT_EQ(band->itemText(3).toStdString(), L(88));
}

TEST_F(MonitorTest, TheFullReadAndTheRefreshesHoldTheEditorsThemselves)
{
    // Cells moved on the board, so that filling their controls raises change events that would
    // write, were the editors not held; the flag is left clear, as a caller would leave it.
    struct Case {
        const char *name;
        std::function<void()> read;
        Wire wire;
        std::map<int, int> cells;
        std::function<int()> shown;
    } cases[] = {
        {"full read", [&] { main->InitParameter(); }, FullRead,
         {{Cell::Def_MAX, 111}, {Cell::Soglia_Comm, 44}, {Cell::TimeL, 9},
          {Cell::OptionFlags, Mask::CutOff | Mask::Limiter}},
         [&] { return main->Eng.Def_MAX_Spin->value(); }},
        {"engine refresh", [&] { main->AggiornaParametri(); },
         reads(CmdReadEE, {1, 6, 16, 17, 5, 4, 10, 9, 2, 7, 3, 8, 14, 15, 19, 20, 11, 12, 13, 13, 29}),
         {{Cell::Def_Min, 95}, {Cell::TimeH, 7}, {Cell::BoostStep, 140}},
         [&] { return main->Eng.Def_Min_Spin->value(); }},
        {"switch refresh", [&] { main->AggiornaCommutatore(); },
         reads(CmdReadEE, {23, 31, 26, 25, 27, 28, 30, 32}),
         {{Cell::Soglia_Comm, 33}, {Cell::CUTStep, 12}, {Cell::OptionFlags, Mask::TempProbe}},
         [&] { return main->Sw.Soglia_Comm_Scrollbar->value(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since the reads of the earlier ones have already changed the
        // window.
        const int before = c.shown();
        for (const auto &[cell, value] : c.cells)
            board.setEeprom(cell, std::uint8_t(value));
        ASSERT_FALSE(main->Board->reloadPending());
        board.clearTransactions();
        c.read();
        // If the control had not moved, no change event would have been raised, and a wire without
        // writes would prove nothing about the editors being held.
        EXPECT_NE(c.shown(), before) << "the controls were filled anew";
        EXPECT_EQ(wireOf(board.transactions()), c.wire) << "reads only";
        EXPECT_FALSE(main->Board->reloadPending());
    }
    EXPECT_TRUE(host.errorReports.empty());
}

TEST_F(MonitorTest, TheTickWorksFromTheThresholdsAsLastWrittenOrRead)
{
    board.setRam(0xC3, 0);
    board.withModel([](sim::BoardModel &m) { m.holdTps(150); });
    readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::OptionFlags, 0},
              {Cell::Soglia_TPS, 100}, {Cell::TPSHyst, 10}});
    ASSERT_EQ(main->State.Points.TPSSwitchPoint, 90);
    tick();
    EXPECT_EQ(main->Mon.TPSIndicator->FirstPoint(), 90) << "150 is above: threshold - hysteresis";

    // A threshold written with no read after it (as the engine page's bar writes it): the next
    // tick's point moves from the switch point it had to the new threshold's.
    ASSERT_EQ(main->Board->WriteSyncEE(Cell::Soglia_TPS, 120), WriteOutcome::Acknowledged);
    tick();
    EXPECT_EQ(main->Mon.TPS_Status_Panel->Caption(), main->line(TextLine::TPSAbove));
    EXPECT_EQ(main->Mon.TPSIndicator->FirstPoint(), 110);
    EXPECT_EQ(main->State.Points.TPSSwitchPoint, 110);

    // And a hysteresis read by another path than the pages' reads.
    board.setEeprom(Cell::TPSHyst, 40);
    std::uint8_t hysteresis = 0;
    // The read goes straight through the session and fills no control. The next tick must still
    // work with it: 120 - 40 = 80.
    main->Board->ReadSyncData(CmdReadEE, Cell::TPSHyst, hysteresis);
    ASSERT_EQ(hysteresis, 40);
    tick();
    EXPECT_EQ(main->Mon.TPSIndicator->FirstPoint(), 80);
}

TEST_F(MonitorTest, ADropAfterTheFlagsKeepsTheSwitchPointsAndTheThresholdsOfTheLastRead)
{
    readWith({{Cell::ConfigFlags, Mask::TPSPresent | Mask::TPSDecreasing},
              {Cell::Soglia_TPS, 100}, {Cell::TPSHyst, 40}, {Cell::SogliaLambda, 64}});
    ASSERT_EQ(main->State.Points.TPSSwitchPoint, 195);
    ASSERT_EQ(main->State.Points.LambdaSwitchPoint, 63);
    // The new flags arrive but the new threshold does not. Points worked out from this mixture
    // would be 100 - 40 = 60 for the TPS and 255 - 63 = 192 for lambda, in place of the 195 and 63
    // that have to stay.
    board.setEeprom(Cell::ConfigFlags, Mask::TPSPresent | Mask::LambdaInverted);
    board.setEeprom(Cell::Soglia_TPS, 120);
    {
        SteppingClock clock(1000);
        ClockScope scope(&clock);
        // Wire position 17 of the full read is the read of cell 11, right after the flags.
        board.silentFrom(board.transactionCount() + 17);
        main->InitParameter();
    }
    ASSERT_FALSE(main->Board->linkOnLine());
    EXPECT_FALSE(main->Board->reloadPending());
    const WorkingCopies copies(main->Board->image());
    EXPECT_EQ(copies.ConfigFlags(), Mask::TPSPresent | Mask::LambdaInverted) << "as read";
    EXPECT_EQ(copies.TPSThreshold(), 100) << "the read got no reply: the last value known";
    // Seeded only from a complete set: a rising 120 - 40 or an inverted 255 - 63 would show here.
    EXPECT_EQ(main->State.Points.TPSSwitchPoint, 195);
    EXPECT_EQ(main->State.Points.LambdaSwitchPoint, 63);
    for (const auto &t : board.transactions())
        EXPECT_TRUE(t.cmd == CmdReadEE || t.cmd == CmdReadRAM) << int(t.cmd);
}

} // namespace
