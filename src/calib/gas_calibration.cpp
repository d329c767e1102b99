#include "calib/gas_calibration.h"

#include "calib/calibration_leftovers.h"
#include "calib/kes_gas.h"
#include "calib/live_readings.h"
#include "core/bit_fields.h"
#include "core/board_addresses.h"
#include "core/dictionary.h"
#include "core/editor_encodings.h"
#include "core/gas_plausibility.h"
#include "core/lambda_probe.h"
#include "core/monitor_rules.h"
#include "core/text_forms.h"
#include "core/switch_points.h"
#include "link/board_session.h"
#include "link/clock.h"
#include "pages/pages.h"
#include "params/parameter_reads.h"
#include "params/working_copies.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"
#include "widgets/valueind.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace {

// Raw step-motor positions the procedure keeps to; the displays show raw - 27.
constexpr int MotorLowest = 27;
constexpr int MotorHighest = 227;
constexpr int StepOffset = 27;

// The search: nine changes of side with the engine at 3000 rpm or more.
constexpr int CrossingsWanted = 9;
constexpr int SearchSpeedMin = 30;
// The default minimum position lies this far above the middle found.
constexpr int DefMinAboveMid = 10;

constexpr int IdleSpeedMax = 12;
constexpr int HoldMs = 20000;
constexpr std::uint32_t PauseMs = 200;

// A TPS counts as fitted when speed and idle differ by more than this; its threshold lies this
// far on the open side of the idle reading.
constexpr int TPSMinSwing = 5;
constexpr int TPSThresholdMargin = 7;

constexpr int ByteMax = 255;

// The call to release the throttle comes again this often while the engine stays above idle.
constexpr std::uint32_t ReleaseReminderMs = 2000;

} // namespace

GasCalibration::GasCalibration(const CalibrationContext &context, TCalibrationForm &dialog)
    : m_c(context), m_dialog(dialog)
{
}

void GasCalibration::run(const EepromBackup &backup)
{
    ProcedureFrame frame(m_c, backup, CalibrationProcedure::Gas);
    m_frame = &frame;
    setup();
    engineCheck();
    if (!cancelled()) {
        mixtureSearch();
        if (!cancelled())
            storeDefaultPositions();
    }
    if (!cancelled())
        hold();
    if (!cancelled() && !m_idleAfterHold) {
        backToIdle();
        if (!cancelled())
            idleHold();
    }
    if (!cancelled())
        detectTPS();

    // Cancelled or not, the motor goes to the default minimum position the board now holds.
    move(read(CmdReadEE, Cell::Def_Min));
    m_dialog.TransGauge->setProgress(m_dialog.TransGauge->MaxValue());
    if (!cancelled()) {
        showSummary();
        liveWatch();
    }
    finish();
    // Hidden by now: the next run opens the dialog at its design size.
    m_dialog.showWarnings(QString());
    m_frame = nullptr;
}

// ---- phases -----------------------------------------------------------------------------------

void GasCalibration::setup()
{
    const Dictionary &t = m_c.texts;
    TCalibrationForm &d = m_dialog;

    d.TPSPanel->hide();
    d.OkMemo->clear();
    d.OkMemo->appendPlainText(t.line(TextLine::GasFirstStep));
    d.OkMemo->show();

    d.AnnullaBtn->setText(t.line(TextLine::CancelButton));
    d.OkBtn->setText(t.line(TextLine::OkButton));
    d.LowRPM->setText(t.line(TextLine::LowSpeedWarning));
    d.RilevLabel->setText(t.line(TextLine::GasTPSHeading));

    d.TaraTPSIndicator->setIndicator(0);
    d.TaraTPSIndicator->setMaxValue(ByteMax);
    d.TaraTPSIndicator->setPart1Color(colorFromBGR(Bgr::Blue));
    d.TaraTPSIndicator->setPart2Color(colorFromBGR(Bgr::Blue));
    d.TaraTPSIndicator->setPart3Color(colorFromBGR(Bgr::Blue));
    d.TransGauge->setProgress(d.TransGauge->MinValue());
    d.AnnullaBtn->setFocus();

    m_pos = m_crossings = m_turnDown = m_turnUp = m_mid = m_offset = 0;
    m_tpsHigh = m_tpsIdle = 0;
    m_found = m_idleAfterHold = false;
    m_allStored = true;
    m_shownAbove.reset();
    m_tps = m_lambda = m_stepRaw = m_speed = 0;

    m_frame->start();

    // The lambda rule of the passes works on the board's own threshold and probe kind, read
    // afresh into the image here.
    const WorkingCopies copies(m_c.board.image());
    read(CmdReadEE, Cell::SogliaLambda, copies.LambdaThreshold());
    read(CmdReadEE, Cell::ConfigFlags);
    seedLambdaSwitchPoint(m_c.points, copies.LambdaThreshold(), copies.ConfigFlags());
    d.LambdaIndicator->setMaxValue(
        lambdaBarMaximum(probeTypeFor(copies.LambdaThreshold(), copies.LambdaInverted())));

    d.OkBtn->setEnabled(true);
    d.AnnullaBtn->setEnabled(true);
    d.setResult(DialogResult::None);

    // The tool drives the step motor until the end of the run.
    m_c.board.WriteSyncRAM(Ram::LambdaStatus,
                           read(CmdReadRAM, Ram::LambdaStatus) | Mask::GasCalibrationRunning);
    m_pos = std::clamp<int>(read(CmdReadEE, Cell::Def_Min), MotorLowest, MotorHighest);
    move(m_pos);

    setGasMemo({t.line(TextLine::GasEngineCheck)});
}

// Phase 1: the live values until the fitter says the engine is ready.
void GasCalibration::engineCheck()
{
    do {
        showTPS();
        showLambda(false);
        showStep();
        showSpeed();
        m_frame->pass();
    } while (result() != DialogResult::Ok && result() != DialogResult::Annulla);
    m_dialog.TPSPanel->show();
    m_dialog.OkMemo->hide();
}

// Phase 2: one step a pass against the probe, until it has changed sides nine times at speed.
void GasCalibration::mixtureSearch()
{
    m_dialog.setResult(DialogResult::None);
    m_dialog.OkBtn->setEnabled(false);
    setGasMemo({m_c.texts.line(TextLine::GasMixtureSearch)});
    m_crossings = 0;
    m_tpsHigh = 0;
    m_turnDown = m_turnUp = m_pos;
    do {
        showTPS();
        showLambda(true);
        showStep();
        showSpeed();
        if (m_speed < SearchSpeedMin) {
            m_crossings = 0;
            m_dialog.LowRPM->show();
        } else {
            m_dialog.LowRPM->hide();
            m_tpsHigh = read(CmdReadTPS, 0, m_tpsHigh);
        }
        m_dialog.TransGauge->setMaxValue(CrossingsWanted);
        m_dialog.TransGauge->setProgress(m_crossings);
        pause();
        m_frame->pass();
    } while (m_crossings < CrossingsWanted && !cancelled());
}

void GasCalibration::storeDefaultPositions()
{
    const int lo = std::min(m_turnDown, m_turnUp);
    const int hi = std::max(m_turnDown, m_turnUp);
    m_mid = lo + (hi - lo) / 2;
    // The middle lies within the search's own range; ten above it may not.
    const int defMin = std::min(m_mid + DefMinAboveMid, MotorHighest);
    {
        // The two positions are one change, written down before the hold begins.
        const BoardSession::WriteGroup group(m_c.board, m_frame->source());
        store(Cell::Def_MAX, std::uint8_t(m_mid));
        store(Cell::Def_Min, std::uint8_t(defMin));
    }
    move(defMin);
}

// The live values and the hold's gauge, pass after pass, until the hold's time from t0 is up or
// the procedure is cancelled.
void GasCalibration::watchHold(const QTime &t0)
{
    for (;;) {
        showTPS();
        showLambda(false);
        showStep();
        showSpeed();
        m_frame->pass();
        const std::uint16_t elapsed = DiffTime(t0, appClock().timeOfDay());
        m_dialog.TransGauge->setProgress(elapsed);
        if (cancelled() || elapsed >= HoldMs)
            break;
    }
}

// Phase 3: 20 s at speed on the new position; an engine already idling at its end skips 4 and 5.
void GasCalibration::hold()
{
    setGasMemo({m_c.texts.line(TextLine::GasHold)});
    m_dialog.TransGauge->setProgress(0);
    m_dialog.TransGauge->setMaxValue(HoldMs);
    const QTime t0 = appClock().timeOfDay();
    watchHold(t0);
    if (!cancelled() && m_speed <= IdleSpeedMax) {
        m_tpsIdle = read(CmdReadTPS, 0, m_tpsIdle);
        m_idleAfterHold = true;
    }
}

// Phase 4: the motor closed a step a pass while the engine comes back to idle; the steps taken
// become the cut-off step.
void GasCalibration::backToIdle()
{
    guideRelease(true);
    do {
        m_frame->pass();
        showTPS();
        showLambda(false);
        m_stepRaw = read(CmdReadRAM, Ram::StepMotorPos, m_stepRaw);
        const std::uint8_t steps = std::uint8_t(m_stepRaw - StepOffset);
        // Only a step the board took counts towards the cut-off step.
        const int offset = m_mid - m_offset > MotorLowest ? m_offset + 1 : m_offset;
        if (move(m_mid - offset))
            m_offset = offset;
        showStepValue(steps);
        showSpeed();
        if (m_speed > IdleSpeedMax)
            remindRelease();
        pause();
    } while (!cancelled() && m_speed > IdleSpeedMax);
    guideRelease(false);
}

// Phase 5: 20 s at idle on the default minimum position.
void GasCalibration::idleHold()
{
    const QTime t0 = appClock().timeOfDay();
    setGasMemo({m_c.texts.line(TextLine::GasIdleHold)});
    m_dialog.TransGauge->setProgress(0);
    m_dialog.TransGauge->setMaxValue(HoldMs);
    move(read(CmdReadEE, Cell::Def_Min));
    watchHold(t0);
    if (!cancelled())
        m_tpsIdle = read(CmdReadTPS, 0, m_tpsIdle);
}

// A TPS that moved between speed and idle is fitted, and its direction is the way it moved.
void GasCalibration::detectTPS()
{
    std::uint8_t cfg = read(CmdReadEE, Cell::ConfigFlags);
    int threshold = 0;
    m_found = std::abs(int(m_tpsHigh) - int(m_tpsIdle)) > TPSMinSwing;
    if (m_found) {
        const bool increasing = m_tpsHigh > m_tpsIdle;
        // Kept inside the byte: an idle reading near either end would otherwise wrap round to
        // a threshold on the wrong side.
        threshold = increasing ? std::min(m_tpsIdle + TPSThresholdMargin, ByteMax)
                               : std::max(m_tpsIdle - TPSThresholdMargin, 0);
        cfg = withBits(cfg, Mask::TPSDecreasing, !increasing);
    }
    cfg = withBits(cfg, Mask::TPSPresent, m_found);
    // The live watch applies the TPS rule with the direction and threshold found: the board's
    // image holds them from these writes on, and the summary's full read confirms them.
    // The TPS and cut-off results are one change, apart from the positions stored earlier.
    const BoardSession::WriteGroup group(m_c.board, m_frame->source());
    store(Cell::ConfigFlags, cfg);
    if (m_found)
        store(Cell::Soglia_TPS, std::uint8_t(threshold));
    store(Cell::CUTStep, std::uint8_t(m_offset));
    const std::uint8_t options = read(CmdReadEE, Cell::OptionFlags);
    store(Cell::OptionFlags, withBits(options, Mask::CutOff, m_offset > 0 && m_found));
}

void GasCalibration::showSummary()
{
    m_dialog.setResult(DialogResult::None);
    m_c.reads.InitParameter();
    m_dialog.OkBtn->setEnabled(true);

    const Dictionary &t = m_c.texts;
    const EnginePage &eng = m_c.pages.Eng;
    const TRadioGroup *tps = eng.RadioTPS;
    // A read without a reply shows what the board record last knew, not a zero.
    const BoardImage &image = m_c.board.image();
    const int defMin = read(CmdReadEE, Cell::Def_Min, image.cell(Cell::Def_Min).value);
    const int defMax = read(CmdReadEE, Cell::Def_MAX, image.cell(Cell::Def_MAX).value);
    const int cutStep = read(CmdReadEE, Cell::CUTStep, image.cell(Cell::CUTStep).value);
    const QString sep = QStringLiteral(": ");
    // "Written to the board" only when the board answered every write.
    const QString heading =
        m_allStored ? t.line(TextLine::GasSummary)
                    : tr("Gas calibration cut short: the board did not confirm every value "
                         "written, so it may not hold these values:");
    setGasMemo({heading, QString(),
                t.line(TextLine::CalibrationTPSLabel) + sep + tps->itemText(tps->ItemIndex()),
                eng.Def_Min_Label->text() + sep + decimal(defMin - StepOffset),
                eng.Def_MAX_Label->text() + sep + decimal(defMax - StepOffset),
                m_c.pages.Sw.CUTStepLabel->text() + sep + decimal(cutStep), QString(),
                t.line(TextLine::GasKeepOrCancel)});
    showDoubts(cutStep);
}

void GasCalibration::showDoubts(int cutStep)
{
    // The TPS as the board now holds it, after the summary's full read.
    const WorkingCopies copies(m_c.board.image());
    GasCalibrationResult r;
    r.cutStep = cutStep;
    r.wayBack = !m_idleAfterHold;
    r.middle = m_mid;
    r.stepsClosed = m_offset;
    r.tpsFound = m_found;
    r.tpsDecreasing = copies.TPSDecreasing();
    r.tpsThreshold = copies.TPSThreshold();
    r.tpsHysteresis = copies.TPSHysteresis();
    r.tpsIdle = m_tpsIdle;
    const std::vector<GasDoubt> doubts = gasResultDoubts(r);
    if (doubts.empty()) {
        m_dialog.showWarnings(QString());
        return;
    }

    const QString volt = m_c.texts.line(TextLine::VoltUnit);
    const QString cutLabel = m_c.pages.Sw.CUTStepLabel->text();
    const QString idle = voltsText(r.tpsIdle, 1, volt);
    const QString threshold = voltsText(r.tpsThreshold, 1, volt);
    const QString hysteresis = voltsText(r.tpsHysteresis, 1, volt);
    // The words the TPS panel and the notebook show.
    const QString open = m_c.texts.line(TextLine::TPSAbove);
    const QString switchPage = m_c.texts.line(int(TextLine::FirstPage) + 1).trimmed();
    QStringList lines{tr("This result cannot be right:")};
    for (GasDoubt doubt : doubts) {
        QString why;
        switch (doubt) {
        case GasDoubt::CutStepOutsideItsRange:
            why = tr("%1 %2 is outside the range of its editor, %3 to %4: the page \"%5\" can "
                     "neither show nor set it.")
                      .arg(cutLabel, decimal(r.cutStep), decimal(Range::CUTStepMin),
                           decimal(Range::CUTStepMax), switchPage);
            break;
        case GasDoubt::MotorClosedToItsEnd:
            why = tr("The step motor was closed right down to its end before the engine came "
                     "back to idle: %1 %2 is the whole way from the middle, not what the engine "
                     "needed. Release the throttle as soon as the bar is full.")
                      .arg(cutLabel, decimal(r.stepsClosed));
            break;
        case GasDoubt::TPSIdleReadsOpen:
            why = tr("TPS: at rest (%1) the throttle reads %4 against the threshold %2 with the "
                     "hysteresis %3: the board never sees it closed.")
                      .arg(idle, threshold, hysteresis, open);
            break;
        case GasDoubt::TPSIdleStaysOpen: {
            why = tr("TPS: at rest (%1) the throttle lies inside the hysteresis %3 of the "
                     "threshold %2: once opened, it reads %4 at rest too.")
                      .arg(idle, threshold, hysteresis, open);
            // How far the threshold lies from rest on the open side: a hysteresis up to that
            // lets the throttle at rest read closed again.
            const int margin = r.tpsDecreasing ? int(r.tpsIdle) - int(r.tpsThreshold)
                                               : int(r.tpsThreshold) - int(r.tpsIdle);
            if (margin >= 0)
                why += QLatin1Char(' ')
                    + tr("A hysteresis of at most %1 fits this threshold.")
                          .arg(voltsText(margin, 1, volt));
            break;
        }
        }
        lines << QStringLiteral("- ") + why;
    }
    lines << tr("\"%1\" keeps it all the same; \"%2\" puts the values from before the calibration "
                "back.")
                 .arg(m_dialog.OkBtn->text(), m_dialog.AnnullaBtn->text());
    m_dialog.showWarnings(lines.join(QLatin1Char('\n')));
}

// The result live, with the TPS as the board now sees it, until "Ok" or "Annulla".
void GasCalibration::liveWatch()
{
    for (;;) {
        m_frame->pass();
        showTPSState();
        showLambda(false);
        showStep();
        showSpeed();
        if (result() == DialogResult::Ok || result() == DialogResult::Annulla)
            break;
    }
}

void GasCalibration::finish()
{
    if (cancelled())
        m_frame->restore();
    m_frame->end(&m_dialog);
    // Off line the motor stays held until the board's next wake sends the release.
    if (m_c.board.WriteSyncRAM(Ram::LambdaStatus,
                               read(CmdReadRAM, Ram::LambdaStatus) & ~Mask::GasCalibrationRunning)
        != WriteOutcome::Acknowledged)
        m_c.leftovers.keepRelease();
}

// ---- what a pass shows ------------------------------------------------------------------------

void GasCalibration::showTPS()
{
    m_tps = read(CmdReadTPS, 0, m_tps);
    m_dialog.TaraTPSIndicator->setIndicator(m_tps);
    m_dialog.InfoTPSLabel->setText(voltsText(m_tps, 1, m_c.texts.line(TextLine::VoltUnit)));
}

// The monitor's lambda rule on the dialog; while searching, the motor takes its step between the
// side's decision and its caption.
void GasCalibration::showLambda(bool searching)
{
    TCalibrationForm &d = m_dialog;
    const WorkingCopies copies(m_c.board.image());
    SwitchPoints &points = m_c.points;
    m_lambda = read(CmdReadLambda, 0, m_lambda);
    d.Lam_Label_Vol->setText(voltsText(m_lambda, 5, m_c.texts.line(TextLine::VoltUnit)));
    const LambdaReading reading =
        lambdaReading(m_lambda, copies.LambdaInverted(), copies.LambdaThreshold(),
                      points.LambdaSwitchPoint, d.LambdaIndicator->MaxValue());
    d.LambdaIndicator->setIndicator(reading.indicator);
    points.LambdaSwitchPoint = reading.switchPoint;
    if (searching)
        searchStep(reading.above);
    d.LambdaStatusLabel->setText(
        m_c.texts.line(reading.above ? TextLine::LambdaAbove : TextLine::LambdaBelow));
    m_shownAbove = reading.above;
    d.LambdaIndicator->setFirstPoint(int(points.LambdaSwitchPoint) - 1);
    d.LambdaIndicator->setSecondPoint(int(points.LambdaSwitchPoint) + 1);
}

// Rich: a step closed; lean: a step open. A step that turns back from the other side is a
// crossing, and the position it reaches is that side's turning point.
void GasCalibration::searchStep(bool above)
{
    // The side the caption showed before this reading; kept as a flag, so that two sides worded
    // alike in a dictionary cannot count every pass as a crossing.
    const std::optional<bool> before = m_shownAbove;
    const int next = above ? std::max(m_pos - 1, MotorLowest) : std::min(m_pos + 1, MotorHighest);
    // Off line the reading is an old one and the step goes nowhere: the search stays where the
    // motor is, and the next step after the link returns is one step from there.
    if (!move(next))
        return;
    m_pos = next;
    if (above && before == false) {
        ++m_crossings;
        m_turnDown = m_pos;
    } else if (!above && before == true) {
        ++m_crossings;
        m_turnUp = m_pos;
    }
}

void GasCalibration::showStep()
{
    m_stepRaw = read(CmdReadRAM, Ram::StepMotorPos, m_stepRaw);
    showStepValue(std::uint8_t(m_stepRaw - StepOffset));
}

void GasCalibration::showStepValue(std::uint8_t steps)
{
    m_dialog.StepMoveIndicator->setIndicator(m_c.pages.Mon.StepMoveIndicator->MaxValue() - steps);
    m_dialog.StepMPanel->setCaption(m_c.texts.line(TextLine::StepLabel) + QStringLiteral(": ")
                                    + decimal(steps));
}

void GasCalibration::showSpeed()
{
    m_speed = read(CmdReadRAM, Ram::EngineSpeed, m_speed);
    m_dialog.RPMPanel->setCaption(engineSpeedLabelText(m_speed, m_c.texts.line(TextLine::SpeedLabel)));
    m_dialog.InfoRPM->setPosition(m_speed);
    // The engine has stopped: nothing of this run can be trusted.
    if (m_speed == 0)
        m_dialog.setResult(DialogResult::Annulla);
}

// The live watch's TPS: with a TPS found, the monitor's rule with the thresholds just stored;
// without one, the main window's own TPS text.
void GasCalibration::showTPSState()
{
    TCalibrationForm &d = m_dialog;
    const WorkingCopies copies(m_c.board.image());
    SwitchPoints &points = m_c.points;
    if (!m_found) {
        d.TPS_Status_Panel->setCaption(m_c.pages.Mon.TPS_Status_Panel->Caption());
        showTPS();
        return;
    }
    const TValueIndicator *main = m_c.pages.Mon.TPSIndicator;
    d.TaraTPSIndicator->setPart1Color(main->Part1Color());
    d.TaraTPSIndicator->setPart2Color(main->Part2Color());
    d.TaraTPSIndicator->setPart3Color(main->Part3Color());
    d.TaraTPSIndicator->setFirstPoint(points.TPSSwitchPoint);
    d.TaraTPSIndicator->setSecondPoint(points.TPSSwitchPoint);
    m_tps = read(CmdReadTPS, 0, m_tps);
    d.InfoTPSLabel->setText(voltsText(m_tps, 1, m_c.texts.line(TextLine::VoltUnit)));
    const TPSReading reading = tpsReading(m_tps, copies.TPSDecreasing(), copies.TPSThreshold(),
                                          copies.TPSHysteresis(), points.TPSSwitchPoint);
    d.TaraTPSIndicator->setIndicator(reading.indicator);
    points.TPSSwitchPoint = reading.switchPoint;
    d.TPS_Status_Panel->setCaption(
        m_c.texts.line(reading.above ? TextLine::TPSAbove : TextLine::TPSBelow));
}

// Without message dispatch: a button pressed now acts at the next pass.
void GasCalibration::pause()
{
    appClock().sleep(PauseMs);
}

// In the first instruction's place, which is meant to be read from the car; the TPS panel comes
// back when the engine idles.
void GasCalibration::guideRelease(bool on)
{
    TCalibrationForm &d = m_dialog;
    if (on) {
        d.OkMemo->setPlainText(tr("Release the throttle now!"));
        d.TPSPanel->hide();
        d.OkMemo->show();
        beep();
    } else {
        d.OkMemo->hide();
        d.OkMemo->clear();
        d.TPSPanel->show();
    }
}

void GasCalibration::remindRelease()
{
    if (appClock().tickCount() - m_lastBeepMs >= ReleaseReminderMs)
        beep();
}

void GasCalibration::beep()
{
    m_lastBeepMs = appClock().tickCount();
    if (m_c.beep)
        m_c.beep();
    else
        QApplication::beep();
}

// ---- board and dialog -------------------------------------------------------------------------

std::uint8_t GasCalibration::read(std::uint8_t cmd, std::uint8_t arg, std::uint8_t last)
{
    std::uint8_t value = last;
    m_c.board.ReadSyncData(cmd, arg, value);
    calib::publishReading(m_c, live::Source::GasCalibration, cmd, arg, value);
    return value;
}

void GasCalibration::store(std::uint8_t cell, std::uint8_t value)
{
    if (m_c.board.WriteSyncEE(cell, value) != WriteOutcome::Acknowledged)
        m_allStored = false;
}

// Every position sent stays within the motor's range, whatever a cell holds.
bool GasCalibration::move(int position)
{
    std::uint8_t unused = 0;
    m_c.board.ReadSyncData(CmdStepMotor, std::uint8_t(std::clamp(position, MotorLowest, MotorHighest)),
                           unused);
    return m_c.board.linkOnLine();
}

int GasCalibration::result() const
{
    return m_dialog.result();
}

bool GasCalibration::cancelled() const
{
    return result() == DialogResult::Annulla;
}

void GasCalibration::setGasMemo(std::initializer_list<QString> lines)
{
    m_dialog.GasMemo->clear();
    for (const QString &line : lines)
        m_dialog.GasMemo->appendPlainText(line);
}
