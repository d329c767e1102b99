// The 300 ms heartbeat of the live display.
#include "link/board_link.h"
#include "core/conversions.h"
#include "monitor/monitor_logic.h"
#include "widgets/motometr.h"
#include "widgets/valueind.h"
#include "core/parameter_map.h"
#include "shell/kes_main.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// Heights of the connection panel: full when off line or while no version is shown, half when the
// version panel has a caption.
constexpr int FullHeight = 32;
constexpr int HalfHeight = 16;
constexpr std::uint8_t BoardStatusNormal = 0;
constexpr std::uint8_t BoardStatusSetUp = 1;
constexpr std::uint8_t BoardStatusLocked = 2;
// The limit itself still counts as low: 49 shows the low text, 50 the normal one.
constexpr int GasLevelLow = 49;
} // namespace

// Each stage asks for the link state afresh, because a read in the stage before may have lost it.
// A time-out in any of them therefore reaches the last block in the same tick, and the display
// turns to off line without waiting for another.
void TMain::TimerControlTimer()
{
    // 1. A pending full read comes first, whatever page is on show.
    if (State.ReloadPending && State.LinkOnLine)
        InitParameter();

    // 2 to 16. The live cycle; a time-out skips the rest of the tick's reads.
    if (State.LinkOnLine && State.MonitorPageActive)
        liveTick();

    // 17. Keep-alive on the other pages.
    if (State.LinkOnLine && !State.MonitorPageActive) {
        // The answer is thrown away; the read is made for the traffic alone.
        std::uint8_t unused = 0;
        ReadSyncData(CmdReadRAM, Ram::KeepAlive, unused);
    }

    // 18. Off line: show it and wait for the next wake.
    if (!State.LinkOnLine) {
        Mon.ConnectionPanel->setColor(Bgr::Red);
        Mon.ConnectionPanel->resize(Mon.ConnectionPanel->width(), FullHeight);
        Mon.ConnectionPanel->setCaption(line(23));
        // Stopped last, so no tick follows until the timer is started again elsewhere; this
        // function does not restart it.
        TimerControl->stop();
    }
}

// One pass over the live values, reading and showing them step by step. A lost link returns at
// once, so the steps already done show this tick's values and the later ones keep those of the
// tick before. Steps 13 and 15 take their input from widgets set further up, so they must stay
// behind them.
void TMain::liveTick()
{
    // A reference, not a copy: the switch points written below are the input of the next tick.
    WorkingCopies &w = State.Copies;
    const QString unit = line(5);
    // The result says whether the link is still up after the read; use the value only when it is
    // true.
    auto readRam = [this](std::uint8_t cell, std::uint8_t &value) {
        ReadSyncData(CmdReadRAM, cell, value);
        return State.LinkOnLine;
    };
    // For commands that address no cell; 0 fills the cell argument.
    auto read = [this](std::uint8_t cmd, std::uint8_t &value) {
        ReadSyncData(cmd, 0, value);
        return State.LinkOnLine;
    };

    // 3. Connection.
    Mon.ConnectionPanel->setColor(Bgr::Lime);
    Mon.ConnectionPanel->setCaption(line(22));
    Mon.ConnectionPanel->resize(Mon.ConnectionPanel->width(),
                                Mon.VersionPanel->Caption().isEmpty() ? FullHeight : HalfHeight);

    // 4. Fuel.
    std::uint8_t s = 0;
    if (!readRam(Ram::GasStatus, s))
        return;
    if (!(s & Mask::GasBit)) {
        Mon.FuelPanel->setCaption(line(12));
        Mon.FuelPanel->setColor(Bgr::Red);
    } else {
        // The level is asked for only with the gas bit set, which saves an exchange with the board
        // otherwise.
        std::uint8_t g = 0;
        if (!readRam(Ram::GasLevel, g))
            return;
        if (g > GasLevelLow) {
            Mon.FuelPanel->setCaption(line(13));
            Mon.FuelPanel->setColor(Bgr::Aqua);
        } else {
            Mon.FuelPanel->setCaption(line(19));
            Mon.FuelPanel->setColor(Bgr::Teal);
        }
    }

    // 5. TPS.
    if (w.TPSPresent) {
        // Without a TPS no command is sent, and its panels and indicator keep what they showed.
        std::uint8_t t = 0;
        if (!read(CmdReadTPS, t))
            return;
        Mon.TPS_Volts_Panel->setCaption(volts(t, 1) + " " + unit);
        // The reading depends on the switch point left by the previous tick and returns the next
        // one, which is how the hysteresis carries over from tick to tick.
        const TPSReading tps =
            tpsReading(t, w.TPSDecreasing, w.TPSThreshold, w.TPSHysteresis, w.TPSSwitchPoint);
        Mon.TPSIndicator->setIndicator(tps.indicator);
        // Stored before the markers are set, so both stand on the new switch point.
        w.TPSSwitchPoint = tps.switchPoint;
        Mon.TPS_Status_Panel->setCaption(line(tps.above ? 4 : 3));
        Mon.TPSIndicator->setFirstPoint(w.TPSSwitchPoint);
        Mon.TPSIndicator->setSecondPoint(w.TPSSwitchPoint);
    }

    // 6. Lambda.
    std::uint8_t l = 0;
    if (!read(CmdReadLambda, l))
        return;
    Mon.Lam_Label_Vol->setText(volts(l, 5) + " " + unit);
    // As with the TPS, the old switch point goes in and the new one comes out. The indicator's
    // maximum goes in too, as the reading is worked out for that scale.
    const LambdaReading lambda = lambdaReading(l, w.LambdaInverted, w.LambdaThreshold,
                                               w.LambdaSwitchPoint, Mon.LambdaIndicator->MaxValue());
    Mon.LambdaIndicator->setIndicator(lambda.indicator);
    w.LambdaSwitchPoint = lambda.switchPoint;
    Mon.LambdaStatusLabel->setText(line(lambda.above ? 9 : 10));
    // The markers stand one unit to either side of the switch point: at 52 they are 51 and 53.
    Mon.LambdaIndicator->setFirstPoint(int(w.LambdaSwitchPoint) - 1);
    Mon.LambdaIndicator->setSecondPoint(int(w.LambdaSwitchPoint) + 1);

    // 7. Filtered lambda: the average of the previous ticks once the ring is full.
    if (const auto average = State.Filter.take(l)) {
        // Until the ring is full take gives nothing and this display stays as it was. The average
        // is judged against the switch point that step 6 has just stored, so this step must follow
        // it, and it does not move that point itself.
        Mon.LamF_Label_Vol->setText(volts(*average, 5) + " " + unit);
        int shown = 0;
        const bool above = lambdaAbove(*average, w.LambdaInverted, w.LambdaSwitchPoint, &shown,
                                       Mon.LambdaFIndicator->MaxValue());
        Mon.LambdaFIndicator->setIndicator(shown);
        Mon.LambdaFStatusLabel->setText(line(above ? 9 : 10));
        Mon.LambdaFIndicator->setFirstPoint(int(w.LambdaSwitchPoint) - 1);
        Mon.LambdaFIndicator->setSecondPoint(int(w.LambdaSwitchPoint) + 1);
    }

    // 8. Step motor.
    std::uint8_t motor = 0;
    if (!readRam(Ram::StepMotorPos, motor))
        return;
    const std::uint8_t step = stepPosition(motor);
    // The indicator runs against the step: position 0 fills it, and a higher position lowers it.
    Mon.StepMoveIndicator->setIndicator(Mon.StepMoveIndicator->MaxValue() - step);
    Mon.StepMPanel->setCaption(line(11) + ": " + decimal(step));

    // 9. Board status; another value leaves the panel as it was.
    std::uint8_t b = 0;
    // Called directly because this cell is read with the EEPROM command, while readRam is tied to
    // the RAM command and read passes no cell.
    ReadSyncData(CmdReadEE, Cell::BoardStatus, b);
    if (!State.LinkOnLine)
        return;
    if (b == BoardStatusNormal) {
        Mon.StatusPanel->setColor(Bgr::Lime);
        Mon.StatusPanel->setCaption(line(20));
    } else if (b == BoardStatusSetUp) {
        Mon.StatusPanel->setColor(Bgr::Red);
        Mon.StatusPanel->setCaption(line(12));
    } else if (b == BoardStatusLocked) {
        Mon.StatusPanel->setColor(Bgr::Teal);
        Mon.StatusPanel->setCaption(line(21));
    }

    // 10. Engine speed and cut-off.
    std::uint8_t a = 0, p = 0, f = 0;
    // All three values are in hand before anything is drawn, so gauge and caption belong to the
    // same tick. The first failed read keeps the others from being sent.
    if (!readRam(Ram::EngineSpeed, a) || !readRam(Ram::EngineSpeed2, p)
        || !readRam(Ram::CutOffStatus, f))
        return;
    Mon.RPMMonitor->setPosition(a);
    // During cut-off the marked zone runs from 0 to the restore threshold, in red; otherwise it
    // runs from the switch threshold to the limiter threshold, in blue.
    if (f & Mask::CutOffActive) {
        Mon.CUTOFFPanel->setCaption(line(18));
        Mon.RPMMonitor->setDangerZoneMax(w.RestoreThreshold);
        Mon.RPMMonitor->setDangerZoneMin(0);
        Mon.RPMMonitor->setColorDangerZ(colorFromBGR(Bgr::Red));
    } else {
        Mon.RPMMonitor->setDangerZoneMax(w.LimiterThreshold);
        Mon.RPMMonitor->setDangerZoneMin(w.SwitchThreshold);
        Mon.RPMMonitor->setColorDangerZ(colorFromBGR(Bgr::Blue));
        Mon.CUTOFFPanel->setCaption(line(cutOffLine(a, p)));
    }
    // The speed byte counts hundreds, so the zeros are added as text: 35 shows as 3500.
    Mon.RPMPanel->setCaption(line(14) + ": " + decimal(a) + "00");

    // 11. Vaporizer temperature, when its probe is enabled.
    if (Sw.RadioTemp->ItemIndex() == 0) {
        std::uint8_t raw = 0;
        if (!read(CmdReadTemp, raw))
            return;
        const auto &table = TemperatureTable();
        // The raw byte is the index, so the table must have an entry for each value from 0 to 255.
        const int t = table[raw];
        Mon.VaporizerIndicator->setIndicator(t);
        Mon.VaporizerLabelTemp->setText(decimal(t) + " " + QChar(0x00BA) + line(24));
        // The range follows the value, so on the first tick a value outside the layout's
        // range is not shown yet.
        Mon.VaporizerIndicator->setMinValue(table[255]);
        // The table falls as the raw value rises, so entry 255 is the minimum and entry 0 the
        // maximum. The threshold is a raw value as well and goes through the same table to land on
        // this scale.
        Mon.VaporizerIndicator->setMaxValue(table[0]);
        Mon.VaporizerIndicator->setFirstPoint(table[128]);
        Mon.VaporizerIndicator->setSecondPoint(table[w.TempThreshold]);
    } else {
        // With the probe disabled nothing is read; the label takes the text of the radio group's
        // second entry.
        Mon.VaporizerIndicator->setIndicator(0);
        Mon.VaporizerLabelTemp->setText(Sw.RadioTemp->itemText(1));
    }

    // 12. Lambda heating.
    std::uint8_t heat = 0;
    if (!readRam(Ram::LambdaStatus, heat))
        return;
    QString remainingText;
    if (!(heat & Mask::HeatingDone)) {
        // The remaining time is read only while the done bit is clear; afterwards the gauge is
        // full and the text is 0.
        std::uint8_t x = 0;
        // A lost link here leaves gauge, colour and label untouched together.
        if (!readRam(Ram::HeatingLeft, x))
            return;
        const int remaining = HeatingSeconds(x);
        // The gauge shows time elapsed: with a maximum of 60 and 20 seconds remaining it stands at
        // 40.
        Mon.HeatingGauge->setProgress(Mon.HeatingGauge->MaxValue() - remaining);
        remainingText = decimal(remaining);
        Mon.HeatingGauge->setForeColor(Bgr::Red);
    } else {
        Mon.HeatingGauge->setProgress(Mon.HeatingGauge->MaxValue());
        remainingText = QStringLiteral("0");
        Mon.HeatingGauge->setForeColor(Bgr::Lime);
    }
    Mon.HeatingLabelSec->setText(remainingText + " " + line(7));

    // 13. The tester's LED follows the lambda side.
    Cal.DES_Led->setPictureFrom(Mon.LambdaStatusLabel->text() == line(10) ? Cal.SRC_LED_01
                                                                           : Cal.SRC_LED_10);

    // 14. The switch lamp plays the LED pattern back, one bit a tick.
    std::uint8_t pattern = 0;
    if (!readRam(Ram::SwitchLeds, pattern))
        return;
    // The playback position lives in State.Switch between ticks, and a tick that returned earlier
    // does not advance it.
    Cal.DES_Comm->setPictureFrom(State.Switch.next(pattern) ? Cal.SRC_Comm_ON : Cal.SRC_Comm_OFF);

    // 15. The copy on the calibration page.
    Cal.InfoStep->setText(Mon.StepMPanel->Caption());
    // Copied from the monitor's widgets rather than from the raw values, so both pages agree.
    // After a time-out further up the copy is not reached, and the calibration page keeps the last
    // complete tick.
    Cal.InfoStepIndicator->setIndicator(Mon.StepMoveIndicator->Indicator());
    Cal.InfoLambdaLabel->setText(Mon.LambdaLabel->text() + ": " + Mon.Lam_Label_Vol->text());
    Cal.InfoTPSLabel->setText(line(131) + ": " + Mon.TPS_Volts_Panel->Caption());
    for (auto [from, to] : {std::pair{Mon.LambdaIndicator, Cal.InfoLambdaIndicator},
                            std::pair{Mon.TPSIndicator, Cal.InfoTPSIndicator}}) {
        // The range goes first, so that the value set last is judged against the range it belongs
        // to.
        to->setMinValue(from->MinValue());
        to->setMaxValue(from->MaxValue());
        to->setFirstPoint(from->FirstPoint());
        to->setSecondPoint(from->SecondPoint());
        to->setIndicator(from->Indicator());
    }
    Cal.InfoRPM->setMaxValue(Mon.RPMMonitor->MaxValue());
    Cal.InfoRPM->setPosition(Mon.RPMMonitor->Position());
    Cal.InfoRPM->setDangerZoneMax(Mon.RPMMonitor->DangerZoneMax());
    Cal.InfoRPM->setDangerZoneMin(Mon.RPMMonitor->DangerZoneMin());
    Cal.InfoRPM->setColorDangerZ(Mon.RPMMonitor->ColorDangerZ());
    Cal.InfoRPMEdit->setText(Mon.RPMPanel->Caption());

    // 16. The whole window is painted once, as soon as the tick returns to the event loop.
    update();
}
