#include "params/parameter_reads.h"

#include "core/bit_fields.h"
#include "core/board_addresses.h"
#include "core/conversions.h"
#include "core/editor_encodings.h"
#include "core/lambda_probe.h"
#include "core/regulation_band.h"
#include "core/rpm_options.h"
#include "core/suitability_notes.h"
#include "core/tachometer_scale.h"
#include "core/text_forms.h"
#include "core/tps_threshold_range.h"
#include "core/switch_points.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "pages/window_frame.h"
#include "params/working_copies.h"
#include "widgets/colors.h"
#include "widgets/combobox.h"
#include "widgets/gauge.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"
#include "widgets/valueind.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>

namespace {

const QString HardwareVersionPrefix = QStringLiteral("HDVER: ");
// What a panel shows where there is no value.
const QString NoValue = QStringLiteral("  -  ");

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
    if (item == customItem && combo->count() == customItem)
        combo->appendItem(customText);
    combo->setItemIndex(item);
}

void setEnabled(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *c : controls)
        c->setEnabled(enabled);
}

} // namespace

ParameterReads::ParameterReads(BoardSession &board, Pages &pages, SwitchPoints &points,
                               const Dictionary &texts, WindowFrame &frame, MonitorHooks monitor)
    : m_board(board), m_pages(pages), m_points(points), m_texts(texts), m_frame(frame),
      m_monitor(std::move(monitor))
{
}

bool ParameterReads::readCell(std::uint8_t cell, std::uint8_t &reply)
{
    if (m_shown) {
        const CellState state = m_shown->cell(cell);
        if (state.known == Known::Never)
            return false;
        reply = state.value;
        return true;
    }
    m_board.ReadSyncData(CmdReadEE, cell, reply);
    return m_board.linkOnLine();
}

WorkingCopies ParameterReads::copies() const
{
    return WorkingCopies(m_shown ? *m_shown : m_board.image());
}

QString ParameterReads::text(TextLine line) const
{
    return m_texts.line(line);
}

void ParameterReads::begin()
{
    // Every control filled from here on raises its change event; the editors' guard lets none
    // of them write while this is set.
    m_board.beginReload();
}

void ParameterReads::InitParameter()
{
    begin();
    readHardwareVersion();
    if (m_monitor.clearLambdaFilter)
        m_monitor.clearLambdaFilter();
    if (m_monitor.resetSwitchLamp)
        m_monitor.resetSwitchLamp();
    readStepMotorDefaults(true);
    readEnginePages();
    readSwitchPage();
    readEmulation();
    showCalibrationSummary();
    finish();
    if (m_afterFullRead && m_board.linkOnLine())
        m_afterFullRead();
}

void ParameterReads::AggiornaParametri()
{
    begin();
    if (m_monitor.clearLambdaFilter)
        m_monitor.clearLambdaFilter();
    readStepMotorDefaults(false);
    readEnginePages();
    readEmulation();
    finish();
}

void ParameterReads::AggiornaCommutatore()
{
    begin();
    readSwitchPage();
    finish();
}

void ParameterReads::showBoardImage(const BoardImage &shown)
{
    // Held rather than begun: a full read that a wake made due is still due afterwards.
    const BoardSession::EditorsHold before = m_board.holdEditors();
    m_shown = &shown;
    readStepMotorDefaults(false);
    readEnginePages();
    readSwitchPage();
    readEmulation();
    showCalibrationSummary();
    m_shown = nullptr;
    m_board.releaseEditors(before);
}

void ParameterReads::finish()
{
    m_board.endReload();
    // One repaint at the next pass of the event loop: painting here would hold the wire up for
    // the time a full paint takes.
    m_frame.repaintWindow();
}

// The cells of the engine and reserved pages after the step motor's defaults, the switch points
// they seed and the choices derived from them (band, probe type, TPS state, style).
void ParameterReads::readEnginePages()
{
    readEmulationTimes();
    readStepMotorSpeeds();
    readRegulationWindow();
    readBooster();

    std::uint8_t heating = 0;
    if (readCell(Cell::Heating, heating))
        readHeating(heating);
    std::uint8_t configFlags = 0;
    const bool flagsRead = readCell(Cell::ConfigFlags, configFlags);
    readTPSAndLambdaThresholds();
    // The points are seeded only when the flags and the thresholds after them all came from
    // the board.
    if (flagsRead && !m_shown && m_board.linkOnLine())
        seedSwitchPoints();
    showProbeType();
    showThrottle();
    readDrivingStyle();
}

// The switch page in the order of its cells; the meter follows the option bits.
void ParameterReads::readSwitchPage()
{
    readSpeedThresholds();
    readTemperatureThreshold();
    readCutOffTimes();
    if (readOptionFlags())
        showSwitchMeter();
    readRPMOption();
}

// The version panel; an empty caption also draws the connection panel at full height.
void ParameterReads::readHardwareVersion()
{
    std::uint8_t version = 0;
    m_board.ReadSyncData(CmdReadRAM, Ram::HardwareVersion, version);
    m_pages.Mon.VersionPanel->setCaption(version != 0 ? HardwareVersionPrefix + decimal(version)
                                                      : QString());
}

// The step motor's default positions. The full read shows them wrapped into a byte (raw 20 is
// 249, which the spin shows as 200) and tells how fit the maximum is for each gas; the refresh
// keeps the sign (raw 20 is -7, shown as 0) and leaves the notes alone.
void ParameterReads::readStepMotorDefaults(bool wrapped)
{
    EnginePage &eng = m_pages.Eng;
    CalibrationPage &cal = m_pages.Cal;
    auto steps = [wrapped](std::uint8_t raw) {
        return wrapped ? defStepsWrapped(raw) : defStepsSigned(raw);
    };
    std::uint8_t raw = 0;
    if (readCell(Cell::Def_MAX, raw)) {
        eng.Def_MAX_Spin->setValue(steps(raw));
        if (wrapped) {
            const SuitabilityNote cng = cngNote(steps(raw));
            showNote(cal.MetanoMemo, text(cng.line), cng.color);
            const SuitabilityNote lpg = lpgNote(steps(raw));
            showNote(cal.GPLMemo, text(lpg.line), lpg.color);
        }
    }
    if (readCell(Cell::Def_Min, raw))
        eng.Def_Min_Spin->setValue(steps(raw));
}

void ParameterReads::readEmulationTimes()
{
    std::uint8_t raw = 0;
    if (readCell(Cell::TimeL, raw))
        m_pages.Eng.TimeLSpin->setValue(times25Shown(raw));
    if (readCell(Cell::TimeH, raw))
        m_pages.Eng.TimeHSpin->setValue(times25Shown(raw));
}

void ParameterReads::readStepMotorSpeeds()
{
    ReservedPage &res = m_pages.Res;
    const std::pair<std::uint8_t, std::pair<QScrollBar *, QLineEdit *>> speeds[] = {
        {Cell::SpeedMaxOpen, {res.SpeedMaxOpenScrollBar, res.SpeedMaxOpenEdit}},
        {Cell::SpeedMaxClose, {res.SpeedMaxCloseScrollBar, res.SpeedMaxCloseEdit}},
        {Cell::SpeedMinOpen, {res.SpeedMinOpenScrollBar, res.SpeedMinOpenEdit}},
        {Cell::SpeedMinClose, {res.SpeedMinCloseScrollBar, res.SpeedMinCloseEdit}},
    };
    for (const auto &[cell, controls] : speeds) {
        std::uint8_t raw = 0;
        if (!readCell(cell, raw))
            return;
        controls.first->setValue(speedBarPosition(raw));
        controls.second->setText(speedText(raw));
    }
}

// The regulation window's four cells, and the band preset they match.
void ParameterReads::readRegulationWindow()
{
    ReservedPage &res = m_pages.Res;
    WindowCells window{};
    const std::tuple<std::uint8_t, std::uint8_t &, QSpinBox *> cells[] = {
        {Cell::CloseMax, window.closeMax, res.SpinCloseMax},
        {Cell::CloseMin, window.closeMin, res.SpinCloseMin},
        {Cell::OpenMax, window.openMax, res.SpinOpenMax},
        {Cell::OpenMin, window.openMin, res.SpinOpenMin},
    };
    for (const auto &[cell, value, spin] : cells) {
        if (!readCell(cell, value))
            return;
        spin->setValue(value);
    }
    selectPreset(m_pages.Eng.ComboFascia, regulationBandFor(window), CustomBand,
                 text(TextLine::CustomBand));
}

void ParameterReads::readBooster()
{
    EnginePage &eng = m_pages.Eng;
    std::uint8_t raw = 0;
    if (readCell(Cell::BoostStep, raw))
        eng.BoostStepSpin->setValue(boostStepShown(raw));
    if (!readCell(Cell::BoostTime, raw))
        return;
    eng.BoostTimeScrollBar->setValue(boostTimePosition(raw));
    // The bar has limited the position to its range: the text shows what the bar shows.
    eng.BoostTimeEdit->setText(
        boostTimeText(eng.BoostTimeScrollBar->value(), text(TextLine::BoostTimeUnit)));
}

// The configured lambda heating time, on its editor and as the range of the monitor's gauge.
void ParameterReads::readHeating(std::uint8_t heating)
{
    const QString shown = heatingText(heating, text(TextLine::HeatingUnit));
    m_pages.Eng.HeatingScrollbar->setValue(heating);
    m_pages.Eng.HeatingEdit->setText(shown);
    if (m_shown)
        return;
    m_pages.Mon.HeatingGauge->setMaxValue(heatingSeconds(heating));
    m_pages.Mon.HeatingGauge->setProgress(0);
    m_pages.Mon.HeatingLabelSec->setText(shown);
}

void ParameterReads::readTPSAndLambdaThresholds()
{
    ReservedPage &res = m_pages.Res;
    const QString label = text(TextLine::ThresholdLabel);
    const QString unit = text(TextLine::VoltUnit);
    std::uint8_t threshold = 0, hysteresis = 0;
    if (!readCell(Cell::Soglia_TPS, threshold) || !readCell(Cell::TPSHyst, hysteresis))
        return;
    res.TPSHystEdit->setText(thresholdVoltsText(hysteresis, label, unit));
    res.TPSHystScrollBar->setValue(hysteresis);

    std::uint8_t lambda = 0;
    if (!readCell(Cell::SogliaLambda, lambda))
        return;
    res.SogliaLambdaEdit->setText(thresholdVoltsText(lambda, label, unit));
    res.SogliaLambdaScrollBar->setValue(lambda);
}

// The switch points start from the thresholds and the flags just read. Without a reply they
// keep what the last complete read gave them, rather than what a zero byte would mean.
void ParameterReads::seedSwitchPoints()
{
    const WorkingCopies c = copies();
    seedLambdaSwitchPoint(m_points, c.LambdaThreshold(), c.ConfigFlags());
    seedTPSSwitchPoint(m_points, c.TPSThreshold(), c.TPSHysteresis(), c.ConfigFlags());
}

void ParameterReads::showProbeType()
{
    MonitorPage &mon = m_pages.Mon;
    const WorkingCopies c = copies();
    const int type = probeTypeFor(c.LambdaThreshold(), c.LambdaInverted());
    mon.LambdaIndicator->setMaxValue(lambdaBarMaximum(type));
    mon.LambdaFIndicator->setMaxValue(lambdaBarMaximum(type));
    m_pages.Eng.RadioLambda->setItemIndex(type);
}

// The TPS editors, enabled only with a TPS, and the threshold bar limited by the hysteresis.
void ParameterReads::showThrottle()
{
    EnginePage &eng = m_pages.Eng;
    ReservedPage &res = m_pages.Res;
    MonitorPage &mon = m_pages.Mon;
    const WorkingCopies c = copies();
    const bool present = c.TPSPresent();
    if (present) {
        eng.RadioTPS->setItemIndex(c.TPSDecreasing() ? 2 : 1);
        eng.Soglia_TPS_Edit->setText(thresholdVoltsText(
            c.TPSThreshold(), text(TextLine::ThresholdLabel), text(TextLine::VoltUnit)));
    } else {
        eng.Soglia_TPS_Edit->clear();
        eng.RadioTPS->setItemIndex(0);
        mon.TPSIndicator->setIndicator(0);
        mon.TPS_Volts_Panel->setCaption(eng.RadioTPS->itemText(0));
        mon.TPS_Status_Panel->setCaption(NoValue);
    }
    setEnabled({eng.Soglia_TPS_Edit, eng.Soglia_TPS_Scrollbar, res.TPSHystEdit,
                res.TPSHystScrollBar, mon.TPSIndicator},
               present);
    mon.TPSIndicator->setFirstPoint(m_points.TPSSwitchPoint);
    mon.TPSIndicator->setSecondPoint(m_points.TPSSwitchPoint);

    // The range first, then the position: a narrower old range would otherwise clamp the
    // threshold before the new range is known. Without a TPS the bar rests at its minimum.
    const TPSThresholdRange range = tpsThresholdRangeFor(present ? c.TPSThreshold() : 0,
                                                         res.TPSHystScrollBar->value());
    eng.Soglia_TPS_Scrollbar->setRange(range.minimum, range.maximum);
    eng.Soglia_TPS_Scrollbar->setValue(range.position);
}

// The driving style whose preset matches the lambda threshold for the probe type shown.
void ParameterReads::readDrivingStyle()
{
    EnginePage &eng = m_pages.Eng;
    std::uint8_t threshold = 0;
    if (!readCell(Cell::SogliaLambda, threshold))
        return;
    selectPreset(eng.ComboGuida, drivingStyleFor(eng.RadioLambda->ItemIndex(), threshold),
                 CustomStyle, text(TextLine::CustomStyle));
}

void ParameterReads::readSpeedThresholds()
{
    SwitchPage &sw = m_pages.Sw;
    const QString label = text(TextLine::ThresholdLabel);
    const QString unit = text(TextLine::SpeedLabel);
    const std::tuple<std::uint8_t, QScrollBar *, QLineEdit *> thresholds[] = {
        {Cell::Soglia_Comm, sw.Soglia_Comm_Scrollbar, sw.Soglia_Comm_Edit},
        {Cell::Soglia_Lim, sw.Soglia_Lim_Scrollbar, sw.Soglia_Lim_Edit},
        {Cell::SogliaRestore, sw.SogliaRestoreScrollbar, sw.SogliaRestoreEdit},
    };
    for (const auto &[cell, bar, edit] : thresholds) {
        std::uint8_t speed = 0;
        if (!readCell(cell, speed))
            return;
        bar->setValue(speed);
        edit->setText(speedThresholdText(speed, label, unit));
    }
}

void ParameterReads::readTemperatureThreshold()
{
    SwitchPage &sw = m_pages.Sw;
    std::uint8_t threshold = 0;
    if (!readCell(Cell::SogliaTemp, threshold))
        return;
    sw.TempEdit->setText(probeTemperatureText(threshold, text(TextLine::TemperatureUnit)));
    sw.TempScrollbar->setValue(threshold);
}

void ParameterReads::readCutOffTimes()
{
    std::uint8_t raw = 0;
    if (readCell(Cell::CUTStep, raw))
        m_pages.Sw.CUTStepSpin->setValue(raw);
    if (readCell(Cell::Inibition, raw))
        m_pages.Sw.InibitionSpin->setValue(times25Shown(raw));
}

// The option bits select the switch page's radios and enable the groups they govern.
bool ParameterReads::readOptionFlags()
{
    SwitchPage &sw = m_pages.Sw;
    std::uint8_t o = 0;
    if (!readCell(Cell::OptionFlags, o))
        return false;

    const bool cutOff = o & Mask::CutOff;
    sw.RadioCUTOFF->setItemIndex(cutOff ? 0 : 1);
    setEnabled({sw.CUTStepSpin, sw.InibitionSpin, sw.SogliaRestoreEdit, sw.SogliaRestoreScrollbar},
               cutOff);

    sw.RadioEmergenza->setItemIndex(optionItemFor(o, Mask::Emergency));
    sw.RadioCommutazione->setItemIndex(optionItemFor(o, Mask::SwitchOnDeceleration));

    const bool limiter = o & Mask::Limiter;
    sw.RadioLimitatore->setItemIndex(limiter ? 0 : 1);
    setEnabled({sw.Soglia_Lim_Edit, sw.Soglia_Lim_Scrollbar}, limiter);

    const bool probe = o & Mask::TempProbe;
    sw.RadioTemp->setItemIndex(probe ? 0 : 1);
    setEnabled({sw.TempEdit, sw.TempScrollbar}, probe);
    return true;
}

// The switch page's meter: the scale the limiter sets, the danger zone between the restore
// (with cut-off) and the limiter, and the needle at the switching threshold, placed last so
// that it is drawn on the new scale.
void ParameterReads::showSwitchMeter()
{
    TMotoMetr *meter = m_pages.Sw.RPM_SP;
    const WorkingCopies c = copies();
    const std::uint8_t o = c.OptionFlagsCopy();
    const bool limiter = o & Mask::Limiter;
    const RpmScale scale = rpmScaleFor(
        limiter, c.LimiterThreshold(),
        RpmScale{meter->MaxValue(), meter->Marks(), int(meter->DangerZoneMax())});
    if (limiter) {
        meter->setMaxValue(scale.maxValue);
        meter->setMarks(qint16(scale.marks));
    }
    meter->setDangerZoneMax(scale.dangerZoneMax);
    meter->setDangerZoneMin(rpmDangerZoneMin(o & Mask::CutOff, c.RestoreThreshold()));
    meter->setPosition(c.SwitchThreshold());
}

// A code without a row in the option table leaves the selection as it was.
void ParameterReads::readRPMOption()
{
    std::uint8_t code = 0;
    if (!readCell(Cell::RPMOption, code))
        return;
    if (const auto item = rpmOptionItemFor(code))
        m_pages.Sw.RPMOptionCombo->setItemIndex(*item);
}

void ParameterReads::readEmulation()
{
    std::uint8_t code = 0;
    if (!readCell(Cell::Emulation, code))
        return;
    if (const auto item = emulationItemFor(code))
        m_pages.Eng.RadioEmulation->setItemIndex(*item);
}

void ParameterReads::showCalibrationSummary()
{
    const EnginePage &eng = m_pages.Eng;
    m_pages.Cal.InfoLambdaEdit->setText(eng.RadioLambda->itemText(eng.RadioLambda->ItemIndex()));
    m_pages.Cal.InfoTPSEdit->setText(eng.RadioTPS->itemText(eng.RadioTPS->ItemIndex()));
}
