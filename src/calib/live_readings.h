#pragma once
// The readings a calibration takes of the board itself, handed to the live feed as they come, so
// that an open chart and recording follow the whole procedure.
#include "calib/calibration.h"
#include "record/live_sample.h"

#include <cstdint>
#include <optional>

namespace calib {

// The live channel a read brings back: the lambda, the TPS, the step position or the engine
// speed. None for the other reads (cells, flags, motor commands).
std::optional<live::Channel> liveChannel(std::uint8_t cmd, std::uint8_t arg);

// The text the window shows the channel's raw value in: volts, "Step: n", the speed label.
QString shownText(const CalibrationContext &c, live::Channel channel, std::uint8_t raw);

// After a read of (cmd, arg) that gave raw: a sample of it when it is one of the live channels,
// holding that channel alone, or an off-line sample without it when the read got no reply.
void publishReading(const CalibrationContext &c, live::Source source, std::uint8_t cmd,
                    std::uint8_t arg, std::uint8_t raw);

} // namespace calib
