#pragma once
// One moment of the engine as the tool saw it: what each read of the live tick (or of a
// calibration that reads the board itself) brought back, raw as the board sent it and as the
// window showed it, and whether the link was up. The chart plots these and a recording keeps them.
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace live {

// The values, in the order the live tick reads them. Each is one byte from the board, except
// FilteredLambda: the lambda filter's average of the last readings (absent until it has filled).
enum class Channel {
    GasStatus,      // RAM GasStatus: the gas bit
    GasLevel,       // RAM GasLevel
    Tps,            // CmdReadTPS
    Lambda,         // CmdReadLambda
    FilteredLambda, // the filter's average of Lambda
    StepPosition,   // RAM StepMotorPos (steps + 27)
    BoardStatus,    // EEPROM BoardStatus
    EngineSpeed,    // RAM EngineSpeed (hundreds of rpm)
    EngineSpeed2,   // RAM EngineSpeed2
    CutOff,         // RAM CutOffStatus
    Vaporizer,      // CmdReadTemp (only while the probe is enabled)
    LambdaStatus,   // RAM LambdaStatus: heating done and the calibration bits
    HeatingLeft,    // RAM HeatingLeft (only while heating)
    SwitchLeds,     // RAM SwitchLeds
};
constexpr int ChannelCount = int(Channel::SwitchLeds) + 1;

// The column stem of a channel in a recording: "gas_status", "tps", "filtered_lambda" ...
QString channelName(Channel channel);

// Who read the values.
enum class Source { LiveTick, GasCalibration, LambdaAcquisition };
QString sourceName(Source source);   // "live tick", "gas calibration", "lambda acquisition"

// The link at that moment. NotRead: on line, but no live page was on show, so the tick only kept
// the board awake and read no values.
enum class Link { OnLine, OffLine, NotRead };
QString linkName(Link link);         // "on line", "off line", "not read"

struct Reading {
    std::uint8_t raw = 0;
    QString shown;   // the text the window showed for it; empty where it shows none of its own
    friend bool operator==(const Reading &, const Reading &) = default;
};

struct Sample {
    QDateTime time;   // local time, to the millisecond
    Source source = Source::LiveTick;
    Link link = Link::OnLine;
    // Absent: not read at this moment (another page, the probe off, a time-out part way).
    std::array<std::optional<Reading>, ChannelCount> values{};
    // The lambda threshold (EEPROM SogliaLambda, raw) the window worked with, for the chart's line.
    std::optional<std::uint8_t> lambdaThreshold;

    std::optional<Reading> &operator[](Channel c) { return values[std::size_t(c)]; }
    const std::optional<Reading> &operator[](Channel c) const { return values[std::size_t(c)]; }
    friend bool operator==(const Sample &, const Sample &) = default;
};

// What the chart plots for a channel's raw value, in the unit the window shows it in: rpm,
// volts, steps, degrees Celsius. Absent for the channels the chart does not plot.
std::optional<double> plotted(Channel channel, std::uint8_t raw);

} // namespace live
