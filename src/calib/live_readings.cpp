/*
 * Turns single board reads made by a calibration into samples for the live feed. The command, and
 * for a RAM read the address too, picks the live channel; a read that matches none publishes
 * nothing. The link is asked after the read, so publishReading belongs straight after the read
 * whose value it is given.
 */
#include "calib/live_readings.h"

#include "core/board_addresses.h"
#include "core/conversions.h"
#include "core/dictionary.h"
#include "core/text_forms.h"
#include "link/board_session.h"
#include "params/working_copies.h"
#include "record/live_feed.h"

namespace calib {

namespace {
// The widths the monitor shows its voltages in: the throttle's and the lambda's.
constexpr int TpsVoltsWidth = 1;
constexpr int LambdaVoltsWidth = 5;
} // namespace

std::optional<live::Channel> liveChannel(std::uint8_t cmd, std::uint8_t arg)
{
    if (cmd == CmdReadTPS)
        return live::Channel::Tps;
    if (cmd == CmdReadLambda)
        return live::Channel::Lambda;
    // A RAM read counts only at these two addresses; for the TPS and lambda commands the argument
    // plays no part.
    if (cmd == CmdReadRAM && arg == Ram::StepMotorPos)
        return live::Channel::StepPosition;
    if (cmd == CmdReadRAM && arg == Ram::EngineSpeed)
        return live::Channel::EngineSpeed;
    return std::nullopt;
}

QString shownText(const CalibrationContext &c, live::Channel channel, std::uint8_t raw)
{
    const Dictionary &t = c.texts;
    switch (channel) {
    case live::Channel::Tps: return voltsText(raw, TpsVoltsWidth, t.line(TextLine::VoltUnit));
    case live::Channel::Lambda:
        return voltsText(raw, LambdaVoltsWidth, t.line(TextLine::VoltUnit));
    case live::Channel::StepPosition:
        return t.line(TextLine::StepLabel) + QStringLiteral(": ") + decimal(stepPosition(raw));
    case live::Channel::EngineSpeed:
        return engineSpeedLabelText(raw, t.line(TextLine::SpeedLabel));
    default: return QString();
    }
}

void publishReading(const CalibrationContext &c, live::Source source, std::uint8_t cmd,
                    std::uint8_t arg, std::uint8_t raw)
{
    const std::optional<live::Channel> channel = liveChannel(cmd, arg);
    if (!channel)
        return;
    live::Sample sample;
    sample.source = source;
    // Set ahead of the link check, so an off-line sample carries the image's threshold too.
    sample.lambdaThreshold = WorkingCopies(c.board.image()).LambdaThreshold();
    if (c.board.linkOnLine()) {
        sample.link = live::Link::OnLine;
        sample[*channel] = live::Reading{raw, shownText(c, *channel, raw)};
    } else {
        // The raw value stays out of the sample: off line a read leaves its variable as it was, so
        // raw may be an older reading.
        sample.link = live::Link::OffLine;
    }
    c.feed.publish(sample);
}

} // namespace calib
