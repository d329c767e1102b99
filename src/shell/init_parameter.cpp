// The full read of the board's parameters into the window.
#include "link/board_link.h"
#include "core/conversions.h"
#include "widgets/motometr.h"
#include "widgets/valueind.h"
#include "core/parameter_map.h"
#include "shell/kes_main.h"
#include "widgets/colors.h"
#include "widgets/combobox.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>

namespace {

// Replaces the memo's whole text, then colours it through a copy of the palette, which has no
// effect until it is set back on the memo.
void showNote(QPlainTextEdit *memo, const QString &text, std::uint32_t bgr)
{
    memo->clear();
    memo->appendPlainText(text);
    QPalette p = memo->palette();
    p.setColor(QPalette::Text, colorFromBGR(bgr));
    p.setColor(QPalette::Disabled, QPalette::Text, colorFromBGR(bgr));
    memo->setPalette(p);
}

// Selects the custom fourth item of a preset combo, adding it once.
void selectPreset(TComboBox *combo, int item, int customItem, const QString &customText)
{
    // The count equals customItem only while the combo holds just its presets, so the appended
    // text lands at exactly that index. With customItem 3, three items become four; the next call
    // finds four and adds nothing.
    if (item == customItem && combo->count() == customItem)
        combo->appendItem(customText);
    combo->setItemIndex(item);
}

} // namespace

// Gives the caller no result to test: after a time-out reply keeps what it held before, so each
// caller decides by its starting value what a silent board looks like.
void TMain::readCell(std::uint8_t cell, std::uint8_t &reply)
{
    ReadSyncData(CmdReadEE, cell, reply);
}

// Reads the cells one after another and fills the controls as the replies come. The order matters
// where a step builds on earlier ones: the option bits use the restore and limiter thresholds, and
// the summary uses the lambda and TPS choices made in fillEngineEditors.
void TMain::InitParameter()
{
    // A reference into State, so cells read into w update the working copies directly; after a
    // time-out such a copy keeps its own earlier value, not the reply of another cell.
    WorkingCopies &w = State.Copies;
    const QString volts = line(5);
    const QString level = line(8);
    const QString speed = line(14);
    // Editors that take their value straight from a reply share this one: after a time-out
    // they show the last reply that came.
    std::uint8_t r = 0;

    // 1. Hardware version.
    std::uint8_t version = 0;
    // Has its own variable starting at zero, so that a board that does not answer gives an empty
    // caption.
    ReadSyncData(CmdReadRAM, Ram::HardwareVersion, version);
    Mon.VersionPanel->setCaption(version != 0 ? QStringLiteral("HDVER: ") + decimal(version)
                                              : QString());

    // 2. The monitor's filter and switch walker start again.
    State.Filter.clearFull();
    State.Switch.reset();

    // 3. Default MAX and the two suitability notes.
    readCell(Cell::Def_MAX, r);
    const int d = DefStepsWrapped(r);
    Eng.Def_MAX_Spin->setValue(d);
    const SuitabilityNote cng = CNGNote(d);
    showNote(Cal.MetanoMemo, line(cng.line), cng.color);
    const SuitabilityNote lpg = LPGNote(d);
    showNote(Cal.GPLMemo, line(lpg.line), lpg.color);

    // 4. Default Min.
    readCell(Cell::Def_Min, r);
    Eng.Def_Min_Spin->setValue(DefStepsWrapped(r));

    // r goes in by reference and comes back with the last reply of those steps, so the sharing
    // described above holds across both methods.
    fillEngineEditors(r);

    // 20 to 22. Engine-speed thresholds.
    readCell(Cell::Soglia_Comm, w.SwitchThreshold);
    Sw.Soglia_Comm_Scrollbar->setValue(w.SwitchThreshold);
    Sw.Soglia_Comm_Edit->setText(speedThresholdText(w.SwitchThreshold, level, speed));
    Sw.RPM_SP->setPosition(w.SwitchThreshold);

    readCell(Cell::Soglia_Lim, w.LimiterThreshold);
    Sw.Soglia_Lim_Scrollbar->setValue(w.LimiterThreshold);
    Sw.Soglia_Lim_Edit->setText(speedThresholdText(w.LimiterThreshold, level, speed));

    readCell(Cell::SogliaRestore, w.RestoreThreshold);
    Sw.SogliaRestoreScrollbar->setValue(w.RestoreThreshold);
    Sw.SogliaRestoreEdit->setText(speedThresholdText(w.RestoreThreshold, level, speed));
    // Provisional: the zone's start is set again below, once the option bits tell whether cut-off
    // is on.
    Sw.RPM_SP->setDangerZoneMin(w.RestoreThreshold);

    // 23. Vaporizer temperature threshold.
    readCell(Cell::SogliaTemp, w.TempThreshold);
    // The raw byte is the table's index, so the table has to cover 0 to 255. The scroll bar takes
    // the byte itself, not the temperature.
    Sw.TempEdit->setText(temperatureText(TemperatureTable()[w.TempThreshold], line(24)));
    Sw.TempScrollbar->setValue(w.TempThreshold);

    // 24. Cut-off step and inhibition.
    readCell(Cell::CUTStep, r);
    Sw.CUTStepSpin->setValue(r);
    readCell(Cell::Inibition, r);
    Sw.InibitionSpin->setValue(Times25Shown(r));

    // 25. The option bits.
    readCell(Cell::OptionFlags, w.OptionFlagsCopy);
    const std::uint8_t o = w.OptionFlagsCopy;
    const bool cutOff = o & Mask::CutOff;
    // Here, as for the limiter and the temperature probe below, item 0 means on and item 1 off, so
    // a set bit selects item 0.
    Sw.RadioCUTOFF->setItemIndex(cutOff ? 0 : 1);
    for (QWidget *c : std::initializer_list<QWidget *>{Sw.CUTStepSpin, Sw.InibitionSpin,
                                                       Sw.SogliaRestoreEdit,
                                                       Sw.SogliaRestoreScrollbar})
        c->setEnabled(cutOff);
    Sw.RPM_SP->setDangerZoneMin(RpmDangerZoneMin(cutOff, w.RestoreThreshold));

    Sw.RadioEmergenza->setItemIndex(OptionItemFor(o, Mask::Emergency));
    Sw.RadioCommutazione->setItemIndex(OptionItemFor(o, Mask::SwitchOnDeceleration));

    const bool limiter = o & Mask::Limiter;
    Sw.RadioLimitatore->setItemIndex(limiter ? 0 : 1);
    Sw.Soglia_Lim_Edit->setEnabled(limiter);
    Sw.Soglia_Lim_Scrollbar->setEnabled(limiter);
    // The gauge's present scale goes in with the limiter's state and threshold. With the limiter
    // off, the maximum and the marks are left alone and only the danger zone's end is set.
    const RpmScale scale = RpmScaleFor(limiter, w.LimiterThreshold,
                                       RpmScale{Sw.RPM_SP->MaxValue(), Sw.RPM_SP->Marks(),
                                                int(Sw.RPM_SP->DangerZoneMax())});
    if (limiter) {
        Sw.RPM_SP->setMaxValue(scale.maxValue);
        Sw.RPM_SP->setMarks(qint16(scale.marks));
    }
    Sw.RPM_SP->setDangerZoneMax(scale.dangerZoneMax);

    const bool probe = o & Mask::TempProbe;
    Sw.RadioTemp->setItemIndex(probe ? 0 : 1);
    Sw.TempEdit->setEnabled(probe);
    Sw.TempScrollbar->setEnabled(probe);

    // 26. RPM input option; a code without a row leaves the selection.
    readCell(Cell::RPMOption, r);
    if (const auto item = RPMOptionItemFor(r))
        Sw.RPMOptionCombo->setItemIndex(*item);

    // 27. Lambda emulation type.
    readEmulation(r);

    // 28. Summary on the calibration page.
    Cal.InfoLambdaEdit->setText(Eng.RadioLambda->itemText(Eng.RadioLambda->ItemIndex()));
    Cal.InfoTPSEdit->setText(Eng.RadioTPS->itemText(Eng.RadioTPS->ItemIndex()));

    // 29. One repaint of the whole window, at the next pass of the event loop: painting here
    // would hold the wire up for the time a full paint takes.
    State.ReloadPending = false;
    update();
}

void TMain::readEmulation(std::uint8_t &r)
{
    readCell(Cell::Emulation, r);
    // A code with no matching item leaves the radio group's choice as it was.
    if (const auto item = EmulationItemFor(r))
        Eng.RadioEmulation->setItemIndex(*item);
}

// Steps 5 to 19 of the full read: the engine and reserved pages, the TPS and lambda working
// copies and the derived choices (band, probe type, style).
void TMain::fillEngineEditors(std::uint8_t &r)
{
    WorkingCopies &w = State.Copies;
    const QString volts = line(5);
    const QString level = line(8);

    readCell(Cell::TimeL, r);
    Eng.TimeLSpin->setValue(Times25Shown(r));
    readCell(Cell::TimeH, r);
    Eng.TimeHSpin->setValue(Times25Shown(r));

    const std::pair<std::uint8_t, std::pair<QScrollBar *, QLineEdit *>> speeds[] = {
        {Cell::SpeedMaxOpen, {Res.SpeedMaxOpenScrollBar, Res.SpeedMaxOpenEdit}},
        {Cell::SpeedMaxClose, {Res.SpeedMaxCloseScrollBar, Res.SpeedMaxCloseEdit}},
        {Cell::SpeedMinOpen, {Res.SpeedMinOpenScrollBar, Res.SpeedMinOpenEdit}},
        {Cell::SpeedMinClose, {Res.SpeedMinCloseScrollBar, Res.SpeedMinCloseEdit}},
    };
    for (const auto &[cell, controls] : speeds) {
        readCell(cell, r);
        // The bar runs the other way round from the byte: with a maximum of 200, a reply of 50
        // would put it at 150. The text beside it is made from the byte as read.
        controls.first->setValue(controls.first->maximum() - r);
        controls.second->setText(speedText(r));
    }

    // The four cells are gathered because the band is chosen from all of them together. They start
    // at zero, so a cell that times out counts as 0 and not as the reply before it.
    WindowCells window{};
    readCell(Cell::CloseMax, window.closeMax);
    Res.SpinCloseMax->setValue(window.closeMax);
    readCell(Cell::CloseMin, window.closeMin);
    Res.SpinCloseMin->setValue(window.closeMin);
    readCell(Cell::OpenMax, window.openMax);
    Res.SpinOpenMax->setValue(window.openMax);
    readCell(Cell::OpenMin, window.openMin);
    Res.SpinOpenMin->setValue(window.openMin);
    selectPreset(Eng.ComboFascia, RegulationBandFor(window), CustomBand, line(88));

    readCell(Cell::BoostStep, r);
    Eng.BoostStepSpin->setValue(BoostStepShown(r));
    readCell(Cell::BoostTime, r);
    Eng.BoostTimeScrollBar->setValue(BoostTimePosition(r));
    // Made from the position the bar holds, not from the reply, so text and bar agree even if the
    // bar has limited the value to its range.
    Eng.BoostTimeEdit->setText(boostTimeText(Eng.BoostTimeScrollBar->value(), line(6)));

    // Both start at zero instead of sharing r: without a reply the heating shows as 0, and no
    // configuration flag is set, which leads to the branch without a TPS below.
    std::uint8_t h = 0;
    std::uint8_t c = 0;
    readCell(Cell::Heating, h);
    readCell(Cell::ConfigFlags, c);

    const QString heating = heatingText(h, line(7));
    Eng.HeatingScrollbar->setValue(h);
    Eng.HeatingEdit->setText(heating);
    // The heating time in seconds becomes the gauge's full scale, and the gauge starts again from
    // empty.
    Mon.HeatingGauge->setMaxValue(HeatingSeconds(h));
    Mon.HeatingGauge->setProgress(0);
    Mon.HeatingLabelSec->setText(heating);

    // Only kept for now; the TPS flag below decides whether this threshold is shown.
    readCell(Cell::Soglia_TPS, w.TPSThreshold);
    readCell(Cell::TPSHyst, w.TPSHysteresis);
    Res.TPSHystEdit->setText(thresholdVoltsText(w.TPSHysteresis, level, volts));
    Res.TPSHystScrollBar->setValue(w.TPSHysteresis);

    readCell(Cell::SogliaLambda, w.LambdaThreshold);
    Res.SogliaLambdaEdit->setText(thresholdVoltsText(w.LambdaThreshold, level, volts));
    Res.SogliaLambdaScrollBar->setValue(w.LambdaThreshold);

    // Needs the flags already read, and has to come before the probe type, which is worked out
    // from the working copies.
    SeedLambdaCopies(w, c);

    const int type = ProbeTypeFor(w.LambdaThreshold, w.LambdaInverted);
    Mon.LambdaIndicator->setMaxValue(LambdaBarMaximum(type));
    Mon.LambdaFIndicator->setMaxValue(LambdaBarMaximum(type));
    Eng.RadioLambda->setItemIndex(type);

    if (c & Mask::TPSPresent) {
        SeedTPSCopies(w, c);
        // Item 0 stands for no TPS and is chosen in the other branch; a sensor that is present
        // gets 2 when its signal decreases, otherwise 1.
        Eng.RadioTPS->setItemIndex(w.TPSDecreasing ? 2 : 1);
        Eng.Soglia_TPS_Edit->setEnabled(true);
        Eng.Soglia_TPS_Scrollbar->setEnabled(true);
        Eng.Soglia_TPS_Scrollbar->setValue(w.TPSThreshold);
        Eng.Soglia_TPS_Edit->setText(thresholdVoltsText(w.TPSThreshold, level, volts));
        Res.TPSHystEdit->setEnabled(true);
        Res.TPSHystScrollBar->setEnabled(true);
        Mon.TPSIndicator->setEnabled(true);
    } else {
        // SeedTPSCopies is not run on this path, so the flag is cleared here. The threshold and
        // hysteresis copies keep the bytes read above, although the threshold editor is emptied.
        w.TPSPresent = false;
        Eng.Soglia_TPS_Edit->setEnabled(false);
        Eng.Soglia_TPS_Scrollbar->setEnabled(false);
        Eng.Soglia_TPS_Scrollbar->setValue(0);
        Eng.Soglia_TPS_Edit->clear();
        Res.TPSHystEdit->setEnabled(false);
        Res.TPSHystScrollBar->setEnabled(false);
        Eng.RadioTPS->setItemIndex(0);
        Mon.TPSIndicator->setEnabled(false);
        Mon.TPSIndicator->setIndicator(0);
        // Takes the radio group's own text for item 0, so the panel and the selected choice read
        // the same.
        Mon.TPS_Volts_Panel->setCaption(Eng.RadioTPS->itemText(0));
        Mon.TPS_Status_Panel->setCaption(QStringLiteral("  -  "));
    }
    Mon.TPSIndicator->setFirstPoint(w.TPSSwitchPoint);
    Mon.TPSIndicator->setSecondPoint(w.TPSSwitchPoint);

    // Worked out from where the two bars stand, not from the working copies: without a TPS the
    // threshold bar has just been reset, while w.TPSThreshold still holds the board's byte. The
    // hysteresis takes part in setting the limits.
    const TPSThresholdRange range =
        TPSThresholdRangeFor(Eng.Soglia_TPS_Scrollbar->value(), Res.TPSHystScrollBar->value());
    Eng.Soglia_TPS_Scrollbar->setValue(range.position);
    Eng.Soglia_TPS_Scrollbar->setMaximum(range.maximum);
    Eng.Soglia_TPS_Scrollbar->setMinimum(range.minimum);

    readCell(Cell::SogliaLambda, r);
    // The style depends on the probe type as well as on the threshold, so RadioLambda must have
    // its item before this.
    selectPreset(Eng.ComboGuida, DrivingStyleFor(Eng.RadioLambda->ItemIndex(), r), CustomStyle,
                 line(84));
}
