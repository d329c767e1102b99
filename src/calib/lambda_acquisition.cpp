/*
 * Recognises the type of a lambda probe from how far its signal swings and how high it peaks while
 * the engine runs fast enough. A run waits for speed, samples in timed windows, stores the type
 * through the probe radio group, checks what the board holds and then shows live values until a
 * button is pressed. The steps share the last readings, the window's extremes, the speed counts
 * and the cancel flag. Cancelling during the wait just leaves, while cancelling later restores the
 * backup.
 */
#include "calib/lambda_acquisition.h"

#include "calib/kes_lamb.h"
#include "calib/live_readings.h"
#include "core/dictionary.h"
#include "core/lambda_probe.h"
#include "core/monitor_rules.h"
#include "core/text_forms.h"
#include "link/board_session.h"
#include "link/clock.h"
#include "pages/pages.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"
#include "params/working_copies.h"
#include "widgets/colors.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"
#include "widgets/valueind.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lambdaacq {

// The swing must exceed SwingCounts; a swing equal to it does not count.
bool probeSwung(std::uint8_t low, std::uint8_t high)
{
    return int(high) - int(low) > SwingCounts;
}

// The limits are inclusive and tested from the lowest up. Above MidPeak the height alone cannot
// tell the last two types apart, so the inversion flag decides.
int probeTypeForPeak(std::uint8_t high, bool inverted)
{
    if (high <= NarrowPeak)
        return Probe::Low;
    if (high <= MidPeak)
        return Probe::Mid;
    return inverted ? Probe::Inverted : Probe::Straight;
}

} // namespace lambdaacq

namespace {
// Width of the voltage texts, as on the monitor.
constexpr int LambdaVoltsWidth = 5;
} // namespace

using namespace lambdaacq;

LambdaAcquisition::LambdaAcquisition(const CalibrationContext &context, TLambdaForm &dialog)
    : m_c(context), m_dialog(dialog)
{
}

void LambdaAcquisition::run(const EepromBackup &backup)
{
    ProcedureFrame frame(m_c, backup, CalibrationProcedure::Lambda);
    m_dialog.InfoLambdaLabel->clear();
    m_dialog.LambdaStatusLabel->clear();
    m_dialog.LowRPMLabel->setText(m_c.texts.line(TextLine::LowSpeedWarning));
    frame.start();
    frame.showOffLineIn(m_dialog.MemoLambda);
    // Nothing of an earlier run counts: off line a read would leave its value.
    m_l = m_r = 0;
    m_searching = true;
    // Counts the windows still allowed; reaching zero is what marks the search as failed.
    m_tries = Windows;
    // An Annulla left from an earlier run would otherwise cancel this one on its first pass.
    m_dialog.setResult(DialogResult::None);
    setUp();

    if (!waitForSpeed(frame)) {
        // Nothing was written: the run itself gives the timer and the notebook back.
        m_dialog.hide();
        return;
    }
    sample(frame);
    showResult(frame);
    if (!m_cancelled)
        liveCheck(frame);

    // The result is tested besides the flag because liveCheck can leave on an Annulla that arrived
    // after the flag was last updated.
    if (m_dialog.result() == DialogResult::Annulla || m_cancelled)
        frame.restore();
    frame.end(&m_dialog);
}

void LambdaAcquisition::setUp()
{
    TValueIndicator *bar = m_dialog.TaraLambdaIndicator;
    // An earlier run may have left the monitor's scale and colours on the bar, while waiting and
    // sampling show the raw byte.
    bar->setMinValue(0);
    bar->setMaxValue(255);
    for (auto setPart : {&TValueIndicator::setPart1Color, &TValueIndicator::setPart2Color,
                         &TValueIndicator::setPart3Color})
        (bar->*setPart)(colorFromBGR(Bgr::Blue));
    memoLines({m_c.texts.line(TextLine::LambdaWaitSpeed)});
    m_dialog.OkBtn->setText(m_c.texts.line(TextLine::OkButton));
    m_dialog.AnnullaBtn->setText(m_c.texts.line(TextLine::CancelButton));
    // Stays disabled until showResult has found the type on the board, so a failed run can only be
    // left through Annulla.
    m_dialog.OkBtn->setEnabled(false);
    m_cancelled = false;
}

// Reads at least once before judging the speed. A cancel wins even when the speed is reached on
// the same pass.
bool LambdaAcquisition::waitForSpeed(ProcedureFrame &frame)
{
    do {
        frame.pass();
        readLambda();
        readSpeed();
        showSpeedText();
        if (m_dialog.result() == DialogResult::Annulla)
            m_cancelled = true;
    } while (m_r < StartSpeed && !m_cancelled);
    return !m_cancelled;
}

void LambdaAcquisition::sample(ProcedureFrame &frame)
{
    memoLines({m_c.texts.line(TextLine::LambdaSampling)});
    // The two counts run over all the windows, unlike the extremes, which start afresh in each.
    m_slow = m_fast = 0;
    read(CmdReadLambda, 0, m_l);
    while (m_searching && !m_cancelled) {
        sampleWindow(frame);
        // A swing ends the search before the decrement, so success in the last window still leaves
        // m_tries at 1. If three windows were allowed, three without a swing would bring it to 0.
        if (probeSwung(m_low, m_high)) {
            m_searching = false;
        } else if (--m_tries == 0) {
            m_searching = false;
        }
    }
}

void LambdaAcquisition::sampleWindow(ProcedureFrame &frame)
{
    passAndWatchCancel(frame);
    // Both extremes start from the latest reading, so low never exceeds high. Starting at 40 and
    // then reading 12 and 90 gives 12 and 90, a swing of 78.
    m_low = m_high = m_l;
    Clock &clock = appClock();
    const QTime t0 = clock.timeOfDay();
    QTime t1;
    do {
        passAndWatchCancel(frame);
        t1 = clock.timeOfDay();
        readSpeed();
        // Each pass counts as slow or fast, and showResult later compares the two totals.
        const bool slow = m_r <= SlowSpeed;
        if (slow)
            ++m_slow;
        else
            ++m_fast;
        m_dialog.LowRPMLabel->setVisible(slow);
        showSpeedText();
        readLambda();
        if (m_l < m_low)
            m_low = m_l;
        if (m_l > m_high)
            m_high = m_l;
    } while (!(DiffTime(t0, t1) > WindowMs || m_cancelled));
}

void LambdaAcquisition::showResult(const ProcedureFrame &frame)
{
    // Fast readings must outnumber slow ones, so a tie such as 30 to 30 fails and is reported as
    // speed too low.
    const bool success = m_tries > 0 && m_fast > m_slow && !m_cancelled;
    TRadioGroup *probe = m_c.pages.Eng.RadioLambda;
    int type = -1;
    if (success) {
        // m_high belongs to the last window sampled, which on success is the one that swung.
        type = probeTypeForPeak(m_high, WorkingCopies(m_c.board.image()).LambdaInverted());
        // A different item writes the type through the probe-type editor; the same one writes
        // nothing. The editor's writes are the procedure's change, under its name.
        const BoardSession::WriteGroup group(m_c.board, frame.source());
        probe->setItemIndex(type);
    } else {
        m_c.frame.reportError(m_c.texts.line(TextLine::LambdaFailed), ErrorCode::LambdaFailed);
        memoLines({m_c.texts.line(m_fast > m_slow ? TextLine::LambdaNoSwing
                                                  : TextLine::LambdaSpeedTooLow)});
    }
    m_dialog.LowRPMLabel->hide();

    // The window now shows the probe type the board holds, and the bar takes the monitor's
    // scale and colours for it.
    m_c.reads.InitParameter();
    if (success && boardHoldsProbeType(type)) {
        memoLines({m_c.texts.line(TextLine::LambdaFound), QString(), probe->itemText(type)});
        m_dialog.OkBtn->setEnabled(true);
    } else if (success) {
        // Found, but not on the board: "Ok" would keep nothing.
        memoLines({tr("Probe recognised, but the board did not confirm that it was written: it "
                      "may still hold the old type. Check the cable, press Cancel and run the "
                      "test again. Probe type found:"),
                   QString(), probe->itemText(type)});
    }
    const TValueIndicator *monitor = m_c.pages.Mon.LambdaIndicator;
    TValueIndicator *bar = m_dialog.TaraLambdaIndicator;
    bar->setPart1Color(monitor->Part1Color());
    bar->setPart2Color(monitor->Part2Color());
    bar->setPart3Color(monitor->Part3Color());
    bar->setFirstPoint(monitor->FirstPoint());
    bar->setSecondPoint(monitor->SecondPoint());
    bar->setMinValue(monitor->MinValue());
    bar->setMaxValue(monitor->MaxValue());
}

// Works the type back from the threshold and the inversion flag and compares it with the one
// found. Both cells must be current and the link up, otherwise the answer is no.
bool LambdaAcquisition::boardHoldsProbeType(int type) const
{
    const BoardImage &image = m_c.board.image();
    const CellState threshold = image.cell(Cell::SogliaLambda);
    const CellState flags = image.cell(Cell::ConfigFlags);
    return m_c.board.linkOnLine() && threshold.current() && flags.current()
        && probeTypeFor(threshold.value, (flags.value & Mask::LambdaInverted) != 0) == type;
}

// Runs after a failed search too, so the fitter can watch the probe before leaving. Only Ok or
// Annulla ends it.
void LambdaAcquisition::liveCheck(ProcedureFrame &frame)
{
    for (;;) {
        passAndWatchCancel(frame);
        read(CmdReadLambda, 0, m_l);
        m_dialog.InfoLambdaLabel->setText(
            voltsText(m_l, LambdaVoltsWidth, m_c.texts.line(TextLine::VoltUnit)));
        // The monitor's rule, on the dialog's bar and label.
        const WorkingCopies copies(m_c.board.image());
        // A reference, so the switch point found on one pass is the input of the next and stays in
        // the shared points afterwards.
        SwitchPoints &points = m_c.points;
        const LambdaReading lambda =
            lambdaReading(m_l, copies.LambdaInverted(), copies.LambdaThreshold(),
                          points.LambdaSwitchPoint, m_c.pages.Mon.LambdaIndicator->MaxValue());
        m_dialog.TaraLambdaIndicator->setIndicator(lambda.indicator);
        points.LambdaSwitchPoint = lambda.switchPoint;
        m_dialog.LambdaStatusLabel->setText(
            m_c.texts.line(lambda.above ? TextLine::LambdaAbove : TextLine::LambdaBelow));
        // The points sit one count either side of the switch point, for example 99 and 101 around
        // 100, which leaves a narrow middle band.
        m_dialog.TaraLambdaIndicator->setFirstPoint(int(points.LambdaSwitchPoint) - 1);
        m_dialog.TaraLambdaIndicator->setSecondPoint(int(points.LambdaSwitchPoint) + 1);
        readSpeed();
        showSpeedText();
        const int result = m_dialog.result();
        if (result == DialogResult::Ok || result == DialogResult::Annulla)
            break;
    }
}

// The flag is only ever set here, never cleared, so a cancel seen once holds until the next setUp.
void LambdaAcquisition::passAndWatchCancel(ProcedureFrame &frame)
{
    frame.pass();
    if (m_dialog.result() == DialogResult::Annulla)
        m_cancelled = true;
}

// The caller's variable is both the previous value and the destination, and what it holds after
// the read is published to the feed.
void LambdaAcquisition::read(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &value)
{
    m_c.board.ReadSyncData(cmd, arg, value);
    calib::publishReading(m_c, live::Source::LambdaAcquisition, cmd, arg, value);
}

// Puts the raw count on the bar, which fits the 0 to 255 scale of the wait and the sampling;
// liveCheck uses the monitor's rule instead.
void LambdaAcquisition::readLambda()
{
    read(CmdReadLambda, 0, m_l);
    m_dialog.InfoLambdaLabel->setText(
        m_c.pages.Mon.LambdaLabel->text() + QStringLiteral(": ")
        + voltsText(m_l, LambdaVoltsWidth, m_c.texts.line(TextLine::VoltUnit)));
    m_dialog.TaraLambdaIndicator->setIndicator(m_l);
}

// Moves the dial only; showSpeedText must follow to bring the caption up to date.
void LambdaAcquisition::readSpeed()
{
    read(CmdReadRAM, Ram::EngineSpeed, m_r);
    m_dialog.InfoRPM->setPosition(float(m_r));
}

void LambdaAcquisition::showSpeedText()
{
    m_dialog.GiriPanel->setCaption(engineSpeedLabelText(m_r, m_c.texts.line(TextLine::SpeedLabel)));
}

// Replaces the whole memo. Each string becomes a paragraph of its own, so an empty one gives a
// blank line.
void LambdaAcquisition::memoLines(std::initializer_list<QString> lines)
{
    m_dialog.MemoLambda->clear();
    for (const QString &line : lines)
        m_dialog.MemoLambda->appendPlainText(line);
}
