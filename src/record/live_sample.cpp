/*
 * Gives the enums of a sample their fixed words and turns a raw byte into the number the chart
 * draws. The words are file format as well as text: csvRow writes them and readRecording compares
 * against them, so they are not translated, and changing one makes existing recordings lose that
 * column or row.
 */
#include "record/live_sample.h"

#include "core/conversions.h"

namespace live {

QString channelName(Channel channel)
{
    // No default case, so a compiler that checks enum switches can point out a channel added
    // without a name; a value outside the enum gives a null string.
    switch (channel) {
    case Channel::GasStatus: return QStringLiteral("gas_status");
    case Channel::GasLevel: return QStringLiteral("gas_level");
    case Channel::Tps: return QStringLiteral("tps");
    case Channel::Lambda: return QStringLiteral("lambda");
    case Channel::FilteredLambda: return QStringLiteral("filtered_lambda");
    case Channel::StepPosition: return QStringLiteral("step_position");
    case Channel::BoardStatus: return QStringLiteral("board_status");
    case Channel::EngineSpeed: return QStringLiteral("engine_speed");
    case Channel::EngineSpeed2: return QStringLiteral("engine_speed2");
    case Channel::CutOff: return QStringLiteral("cut_off");
    case Channel::Vaporizer: return QStringLiteral("vaporizer");
    case Channel::LambdaStatus: return QStringLiteral("lambda_status");
    case Channel::HeatingLeft: return QStringLiteral("heating_left");
    case Channel::SwitchLeds: return QStringLiteral("switch_leds");
    }
    return QString();
}

QString sourceName(Source source)
{
    switch (source) {
    case Source::LiveTick: return QStringLiteral("live tick");
    case Source::GasCalibration: return QStringLiteral("gas calibration");
    case Source::LambdaAcquisition: return QStringLiteral("lambda acquisition");
    }
    return QString();
}

QString linkName(Link link)
{
    switch (link) {
    case Link::OnLine: return QStringLiteral("on line");
    case Link::OffLine: return QStringLiteral("off line");
    case Link::NotRead: return QStringLiteral("not read");
    }
    return QString();
}

std::optional<double> plotted(Channel channel, std::uint8_t raw)
{
    // The two lambda channels and the throttle share one voltage scale. Channels left to the
    // default have no curve, whatever their byte.
    switch (channel) {
    case Channel::EngineSpeed: return double(engineSpeedRpm(raw));
    case Channel::Lambda:
    case Channel::FilteredLambda:
    case Channel::Tps: return probeVolts(raw);
    case Channel::StepPosition: return double(stepPosition(raw));
    case Channel::Vaporizer: return double(probeTemperature(raw));
    default: return std::nullopt;
    }
}

} // namespace live
