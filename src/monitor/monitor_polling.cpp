#include "monitor/monitor_polling.h"

#include "core/board_addresses.h"
#include "core/conversions.h"
#include "core/monitor_rules.h"
#include "core/text_forms.h"
#include "core/switch_points.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"
#include "params/working_copies.h"
#include "record/live_feed.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radiogroup.h"
#include "widgets/stale_look.h"
#include "widgets/valueind.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <utility>

namespace {
// The connection panel's height; half height leaves room for the version panel under it.
constexpr int FullHeight = 32;
constexpr int HalfHeight = 16;
constexpr std::uint8_t BoardStatusNormal = 0;
constexpr std::uint8_t BoardStatusSetUp = 1;
constexpr std::uint8_t BoardStatusLocked = 2;
// Gas levels above this show as full.
constexpr std::uint8_t GasLevelLow = 49;
// Widths of the voltage texts: the throttle's panel and the lambda labels.
constexpr int ThrottleVoltsWidth = 1;
constexpr int LambdaVoltsWidth = 5;
} // namespace

MonitorPolling::MonitorPolling(BoardSession &board, Pages &pages, SwitchPoints &points,
                               MonitorState &state, const Dictionary &texts, WindowFrame &frame,
                               ParameterReads &reads, live::LiveFeed &feed)
    : m_board(board), m_pages(pages), m_points(points), m_state(state), m_texts(texts),
      m_frame(frame), m_reads(reads), m_feed(feed)
{
}

bool MonitorPolling::read(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &value)
{
    m_board.ReadSyncData(cmd, arg, value);
    return m_board.linkOnLine();
}

QString MonitorPolling::text(TextLine line) const
{
    return m_texts.line(line);
}

void MonitorPolling::note(live::Channel channel, std::uint8_t raw, const QString &shown)
{
    m_sample[channel] = live::Reading{raw, shown};
}

// Off line when the link is down at the end of the tick, with whatever was read before the drop;
// not read when the tick only kept the board awake.
void MonitorPolling::publish(bool livePageShown)
{
    m_sample.source = live::Source::LiveTick;
    m_sample.link = !m_board.linkOnLine() ? live::Link::OffLine
                    : livePageShown     ? live::Link::OnLine
                                        : live::Link::NotRead;
    m_sample.lambdaThreshold = WorkingCopies(m_board.image()).LambdaThreshold();
    m_feed.publish(std::exchange(m_sample, live::Sample{}));
}

void MonitorPolling::tick(bool livePageShown)
{
    m_sample = live::Sample{};
    // A pending full read comes first, whatever page is on show.
    if (m_board.reloadPending() && m_board.linkOnLine())
        m_reads.InitParameter();
    if (m_board.linkOnLine() && livePageShown) {
        liveTick();
        // Every value on show has been read again.
        if (m_board.linkOnLine())
            showLive();
    } else if (m_board.linkOnLine())
        keepAlive();
    // Also when the link dropped during this tick.
    if (!m_board.linkOnLine())
        showOffLine();
    publish(livePageShown);
}

// The live values in wire order; a time-out skips the rest, whose values would mean nothing.
// Every control repaints itself when its value changes, so the tick paints only what moved.
// A value read but cut off from its display by a later time-out goes into the sample with no
// shown text: the window never showed it.
void MonitorPolling::liveTick()
{
    showConnection();
    if (!showFuel() || !showThrottle())
        return;
    std::uint8_t lambda = 0;
    if (!showLambda(lambda))
        return;
    showFilteredLambda(lambda);
    if (!showStepMotor() || !showBoardStatus() || !showEngineSpeed() || !showVaporizer()
        || !showHeating())
        return;
    showTesterLed();
    if (!showSwitchLamp())
        return;
    copyToCalibrationPage();
}

void MonitorPolling::keepAlive()
{
    std::uint8_t unused = 0;
    m_board.ReadSyncData(CmdReadRAM, Ram::KeepAlive, unused);
}

// Off line: shown, and the timer waits for the next wake.
void MonitorPolling::showOffLine()
{
    linkDown();
    m_frame.setTimerEnabled(false);
}

void MonitorPolling::linkDown()
{
    showStale();
    TPanel *panel = m_pages.Mon.ConnectionPanel;
    panel->setColor(Bgr::Red);
    panel->resize(panel->width(), FullHeight);
    m_offLineShown = true;
    showOffLineCaption();
}

void MonitorPolling::showOffLineCaption()
{
    const QTime since = m_board.offLineSince();
    if (!since.isValid()) {
        m_pages.Mon.ConnectionPanel->setCaption(text(TextLine::OffLine));
        return;
    }
    //: The connection panel off line, on two lines: the dictionary's word for off line, then the
    //: time of day the link went down.
    m_pages.Mon.ConnectionPanel->setCaption(
        QCoreApplication::translate("MonitorPolling", "%1\nsince %2")
            .arg(text(TextLine::OffLine), since.toString(QStringLiteral("HH:mm:ss"))));
}

void MonitorPolling::languageChanged()
{
    if (m_offLineShown)
        showOffLineCaption();
}

void MonitorPolling::showStale()
{
    for (QWidget *w : liveValues())
        setStale(w, true);
}

void MonitorPolling::showLive()
{
    for (QWidget *w : liveValues())
        setStale(w, false);
}

std::vector<QWidget *> MonitorPolling::liveValues() const
{
    const MonitorPage &mon = m_pages.Mon;
    const CalibrationPage &cal = m_pages.Cal;
    return {mon.FuelPanel,         mon.StatusPanel,        mon.RPMMonitor,
            mon.RPMPanel,          mon.CUTOFFPanel,        mon.StepMoveIndicator,
            mon.StepMPanel,        mon.TPSIndicator,       mon.TPS_Volts_Panel,
            mon.TPS_Status_Panel,  mon.LambdaIndicator,    mon.Lam_Label_Vol,
            mon.LambdaStatusLabel, mon.LambdaFIndicator,   mon.LamF_Label_Vol,
            mon.LambdaFStatusLabel, mon.VaporizerIndicator, mon.VaporizerLabelTemp,
            mon.HeatingGauge,      mon.HeatingLabelSec,    cal.InfoRPM,
            cal.InfoRPMEdit,       cal.InfoLambdaIndicator, cal.InfoLambdaLabel,
            cal.InfoTPSIndicator,  cal.InfoTPSLabel,       cal.InfoStepIndicator,
            cal.InfoStep,          cal.DES_Led,            cal.DES_Comm};
}

void MonitorPolling::showConnection()
{
    TPanel *panel = m_pages.Mon.ConnectionPanel;
    m_offLineShown = false;
    panel->setColor(Bgr::Lime);
    panel->setCaption(text(TextLine::OnLine));
    panel->resize(panel->width(),
                  m_pages.Mon.VersionPanel->Caption().isEmpty() ? FullHeight : HalfHeight);
}

bool MonitorPolling::showFuel()
{
    TPanel *panel = m_pages.Mon.FuelPanel;
    std::uint8_t status = 0;
    if (!read(CmdReadRAM, Ram::GasStatus, status))
        return false;
    if (!(status & Mask::GasBit)) {
        panel->setCaption(text(TextLine::NoGas));
        panel->setColor(Bgr::Red);
        note(live::Channel::GasStatus, status, panel->Caption());
        return true;
    }
    note(live::Channel::GasStatus, status);
    std::uint8_t level = 0;
    if (!read(CmdReadRAM, Ram::GasLevel, level))
        return false;
    const bool full = level > GasLevelLow;
    panel->setCaption(text(full ? TextLine::GasFull : TextLine::GasLow));
    panel->setColor(full ? Bgr::Aqua : Bgr::Teal);
    note(live::Channel::GasStatus, status, panel->Caption());
    note(live::Channel::GasLevel, level, panel->Caption());
    return true;
}

// Only with a TPS; without one the throttle controls keep what the full read gave them.
bool MonitorPolling::showThrottle()
{
    const WorkingCopies copies(m_board.image());
    if (!copies.TPSPresent())
        return true;
    MonitorPage &mon = m_pages.Mon;
    std::uint8_t raw = 0;
    if (!read(CmdReadTPS, 0, raw))
        return false;
    mon.TPS_Volts_Panel->setCaption(voltsText(raw, ThrottleVoltsWidth, text(TextLine::VoltUnit)));
    note(live::Channel::Tps, raw, mon.TPS_Volts_Panel->Caption());
    const TPSReading tps = tpsReading(raw, copies.TPSDecreasing(), copies.TPSThreshold(),
                                      copies.TPSHysteresis(), m_points.TPSSwitchPoint);
    mon.TPSIndicator->setIndicator(tps.indicator);
    m_points.TPSSwitchPoint = tps.switchPoint;
    mon.TPS_Status_Panel->setCaption(text(tps.above ? TextLine::TPSAbove : TextLine::TPSBelow));
    // The bar changes colour exactly at the working threshold.
    mon.TPSIndicator->setFirstPoint(m_points.TPSSwitchPoint);
    mon.TPSIndicator->setSecondPoint(m_points.TPSSwitchPoint);
    return true;
}

bool MonitorPolling::showLambda(std::uint8_t &raw)
{
    MonitorPage &mon = m_pages.Mon;
    if (!read(CmdReadLambda, 0, raw))
        return false;
    mon.Lam_Label_Vol->setText(voltsText(raw, LambdaVoltsWidth, text(TextLine::VoltUnit)));
    note(live::Channel::Lambda, raw, mon.Lam_Label_Vol->text());
    const WorkingCopies copies(m_board.image());
    const LambdaReading lambda =
        lambdaReading(raw, copies.LambdaInverted(), copies.LambdaThreshold(),
                      m_points.LambdaSwitchPoint, mon.LambdaIndicator->MaxValue());
    mon.LambdaIndicator->setIndicator(lambda.indicator);
    m_points.LambdaSwitchPoint = lambda.switchPoint;
    mon.LambdaStatusLabel->setText(
        text(lambda.above ? TextLine::LambdaAbove : TextLine::LambdaBelow));
    mon.LambdaIndicator->setFirstPoint(int(m_points.LambdaSwitchPoint) - 1);
    mon.LambdaIndicator->setSecondPoint(int(m_points.LambdaSwitchPoint) + 1);
    return true;
}

// The average of the previous ticks, once the ring is full; the switch point stays.
void MonitorPolling::showFilteredLambda(std::uint8_t raw)
{
    MonitorPage &mon = m_pages.Mon;
    const auto average = m_state.Filter.take(raw);
    if (!average)
        return;
    mon.LamF_Label_Vol->setText(voltsText(*average, LambdaVoltsWidth, text(TextLine::VoltUnit)));
    note(live::Channel::FilteredLambda, std::uint8_t(*average), mon.LamF_Label_Vol->text());
    int shown = 0;
    const bool above = lambdaAbove(*average, WorkingCopies(m_board.image()).LambdaInverted(),
                                   m_points.LambdaSwitchPoint, &shown,
                                   mon.LambdaFIndicator->MaxValue());
    mon.LambdaFIndicator->setIndicator(shown);
    mon.LambdaFStatusLabel->setText(text(above ? TextLine::LambdaAbove : TextLine::LambdaBelow));
    mon.LambdaFIndicator->setFirstPoint(int(m_points.LambdaSwitchPoint) - 1);
    mon.LambdaFIndicator->setSecondPoint(int(m_points.LambdaSwitchPoint) + 1);
}

bool MonitorPolling::showStepMotor()
{
    MonitorPage &mon = m_pages.Mon;
    std::uint8_t raw = 0;
    if (!read(CmdReadRAM, Ram::StepMotorPos, raw))
        return false;
    const std::uint8_t step = stepPosition(raw);
    mon.StepMoveIndicator->setIndicator(mon.StepMoveIndicator->MaxValue() - step);
    mon.StepMPanel->setCaption(text(TextLine::StepLabel) + QStringLiteral(": ") + decimal(step));
    note(live::Channel::StepPosition, raw, mon.StepMPanel->Caption());
    return true;
}

// Another status value leaves the panel as it was.
bool MonitorPolling::showBoardStatus()
{
    TPanel *panel = m_pages.Mon.StatusPanel;
    std::uint8_t status = 0;
    if (!read(CmdReadEE, Cell::BoardStatus, status))
        return false;
    if (status == BoardStatusNormal) {
        panel->setColor(Bgr::Lime);
        panel->setCaption(text(TextLine::BoardNormal));
    } else if (status == BoardStatusSetUp) {
        panel->setColor(Bgr::Red);
        panel->setCaption(text(TextLine::NoGas));
    } else if (status == BoardStatusLocked) {
        panel->setColor(Bgr::Teal);
        panel->setCaption(text(TextLine::BoardLocked));
    }
    note(live::Channel::BoardStatus, status, panel->Caption());
    return true;
}

// The needle, and the danger zone: the cut-off's while it is active, else from the switching
// threshold to the limiter.
bool MonitorPolling::showEngineSpeed()
{
    MonitorPage &mon = m_pages.Mon;
    std::uint8_t speed = 0, second = 0, cutOff = 0;
    if (!read(CmdReadRAM, Ram::EngineSpeed, speed))
        return false;
    note(live::Channel::EngineSpeed, speed);
    if (!read(CmdReadRAM, Ram::EngineSpeed2, second))
        return false;
    note(live::Channel::EngineSpeed2, second);
    if (!read(CmdReadRAM, Ram::CutOffStatus, cutOff))
        return false;
    mon.RPMMonitor->setPosition(speed);
    const WorkingCopies copies(m_board.image());
    if (cutOff & Mask::CutOffActive) {
        mon.CUTOFFPanel->setCaption(text(TextLine::CutOffActive));
        mon.RPMMonitor->setDangerZoneMax(copies.RestoreThreshold());
        mon.RPMMonitor->setDangerZoneMin(0);
        mon.RPMMonitor->setColorDangerZ(colorFromBGR(Bgr::Red));
    } else {
        mon.RPMMonitor->setDangerZoneMax(copies.LimiterThreshold());
        mon.RPMMonitor->setDangerZoneMin(copies.SwitchThreshold());
        mon.RPMMonitor->setColorDangerZ(colorFromBGR(Bgr::Blue));
        mon.CUTOFFPanel->setCaption(text(cutOffLine(speed, second)));
    }
    mon.RPMPanel->setCaption(engineSpeedLabelText(speed, text(TextLine::SpeedLabel)));
    note(live::Channel::EngineSpeed, speed, mon.RPMPanel->Caption());
    note(live::Channel::CutOff, cutOff, mon.CUTOFFPanel->Caption());
    return true;
}

// Only while its probe is enabled. The range follows the value, so on the first tick a value
// outside the layout's range is not shown yet.
bool MonitorPolling::showVaporizer()
{
    MonitorPage &mon = m_pages.Mon;
    TRadioGroup *probe = m_pages.Sw.RadioTemp;
    if (probe->ItemIndex() != 0) {
        mon.VaporizerIndicator->setIndicator(0);
        mon.VaporizerLabelTemp->setText(probe->itemText(1));
        return true;
    }
    std::uint8_t raw = 0;
    if (!read(CmdReadTemp, 0, raw))
        return false;
    const TTemperatureTable &table = TemperatureTable();
    mon.VaporizerIndicator->setIndicator(probeTemperature(raw));
    mon.VaporizerLabelTemp->setText(probeTemperatureText(raw, text(TextLine::TemperatureUnit)));
    note(live::Channel::Vaporizer, raw, mon.VaporizerLabelTemp->text());
    mon.VaporizerIndicator->setMinValue(table[255]);
    mon.VaporizerIndicator->setMaxValue(table[0]);
    mon.VaporizerIndicator->setFirstPoint(table[128]);
    mon.VaporizerIndicator->setSecondPoint(table[WorkingCopies(m_board.image()).TempThreshold()]);
    return true;
}

// The probe's heating: the time left while under way, full and lime once done.
bool MonitorPolling::showHeating()
{
    MonitorPage &mon = m_pages.Mon;
    std::uint8_t status = 0;
    if (!read(CmdReadRAM, Ram::LambdaStatus, status))
        return false;
    note(live::Channel::LambdaStatus, status);
    int remaining = 0;
    std::optional<std::uint8_t> left;
    if (!(status & Mask::HeatingDone)) {
        left.emplace();
        if (!read(CmdReadRAM, Ram::HeatingLeft, *left))
            return false;
        remaining = heatingSeconds(*left);
        // Past the configured time the gauge ignores the progress and only the label moves.
        mon.HeatingGauge->setProgress(mon.HeatingGauge->MaxValue() - remaining);
        mon.HeatingGauge->setForeColor(Bgr::Red);
    } else {
        mon.HeatingGauge->setProgress(mon.HeatingGauge->MaxValue());
        mon.HeatingGauge->setForeColor(Bgr::Lime);
    }
    mon.HeatingLabelSec->setText(decimal(remaining) + QLatin1Char(' ')
                                 + text(TextLine::HeatingUnit));
    if (left)
        note(live::Channel::HeatingLeft, *left, mon.HeatingLabelSec->text());
    return true;
}

// The tester's LED follows the lambda side.
void MonitorPolling::showTesterLed()
{
    CalibrationPage &cal = m_pages.Cal;
    const bool below = m_pages.Mon.LambdaStatusLabel->text() == text(TextLine::LambdaBelow);
    cal.DES_Led->setPictureFrom(below ? cal.SRC_LED_01 : cal.SRC_LED_10);
}

// The switch lamp plays the board's LED pattern back, one bit a tick.
bool MonitorPolling::showSwitchLamp()
{
    CalibrationPage &cal = m_pages.Cal;
    std::uint8_t pattern = 0;
    if (!read(CmdReadRAM, Ram::SwitchLeds, pattern))
        return false;
    note(live::Channel::SwitchLeds, pattern);
    cal.DES_Comm->setPictureFrom(m_state.Switch.next(pattern) ? cal.SRC_Comm_ON
                                                              : cal.SRC_Comm_OFF);
    return true;
}

// The calibration page's monitor shows the same readings.
void MonitorPolling::copyToCalibrationPage()
{
    const MonitorPage &mon = m_pages.Mon;
    CalibrationPage &cal = m_pages.Cal;
    cal.InfoStep->setText(mon.StepMPanel->Caption());
    cal.InfoStepIndicator->setIndicator(mon.StepMoveIndicator->Indicator());
    cal.InfoLambdaLabel->setText(mon.LambdaLabel->text() + QStringLiteral(": ")
                                 + mon.Lam_Label_Vol->text());
    cal.InfoTPSLabel->setText(text(TextLine::CalibrationTPSLabel) + QStringLiteral(": ")
                              + mon.TPS_Volts_Panel->Caption());
    for (auto [from, to] : {std::pair{mon.LambdaIndicator, cal.InfoLambdaIndicator},
                            std::pair{mon.TPSIndicator, cal.InfoTPSIndicator}}) {
        to->setMinValue(from->MinValue());
        to->setMaxValue(from->MaxValue());
        to->setFirstPoint(from->FirstPoint());
        to->setSecondPoint(from->SecondPoint());
        to->setIndicator(from->Indicator());
    }
    cal.InfoRPM->setMaxValue(mon.RPMMonitor->MaxValue());
    cal.InfoRPM->setPosition(mon.RPMMonitor->Position());
    cal.InfoRPM->setDangerZoneMax(mon.RPMMonitor->DangerZoneMax());
    cal.InfoRPM->setDangerZoneMin(mon.RPMMonitor->DangerZoneMin());
    cal.InfoRPM->setColorDangerZ(mon.RPMMonitor->ColorDangerZ());
    cal.InfoRPMEdit->setText(mon.RPMPanel->Caption());
}
