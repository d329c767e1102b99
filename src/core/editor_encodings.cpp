/*
 * Converts cell bytes to editor values and back. The functions towards the screen do plain
 * arithmetic and may leave the editor's range, while those towards the board clamp first, so the
 * final cast to a byte cannot wrap.
 */
#include "core/editor_encodings.h"

#include <algorithm>

namespace {

constexpr int DefOffset = 27;
constexpr int BoostStepOffset = 127;

} // namespace

int defStepsWrapped(quint8 raw)
{
    return (raw - DefOffset) & 0xFF;
}

int defStepsSigned(quint8 raw)
{
    return raw - DefOffset;
}

quint8 defRaw(int steps)
{
    return quint8(std::clamp(steps, Range::DefMin, Range::DefMax) + DefOffset);
}

int speedBarPosition(quint8 raw)
{
    return Range::SpeedBarMax - raw;
}

int speedBarAvoidZero(int position)
{
    return position >= Range::SpeedBarMax ? Range::SpeedBarMax - 1 : position;
}

quint8 speedRaw(int position)
{
    // The upper limit is 254, not 255, so the smallest byte written is 1; position 175 gives the
    // largest, 80.
    return quint8(Range::SpeedBarMax - std::clamp(position, Range::SpeedBarMin, Range::SpeedBarMax - 1));
}

int boostStepShown(quint8 raw)
{
    return raw - BoostStepOffset;
}

quint8 boostStepRaw(int steps)
{
    return quint8(std::clamp(steps, Range::BoostStepMin, Range::BoostStepMax) + BoostStepOffset);
}

int boostTimePosition(quint8 raw)
{
    return (raw - 1) * Range::TimeStep;
}

int boostTimeSnap(int position)
{
    // The integer division drops the remainder before multiplying back: 60 becomes 2 * 25 = 50.
    return std::clamp(position, Range::TimeMin, Range::TimeMax) / Range::TimeStep * Range::TimeStep;
}

quint8 boostTimeRaw(int position)
{
    // Position 0 gives raw 1 and 5000 gives 201, the inverse of boostTimePosition().
    return quint8(boostTimeSnap(position) / Range::TimeStep + 1);
}

int times25Shown(quint8 raw)
{
    return raw * Range::TimeStep;
}

quint8 times25Raw(int value)
{
    return quint8(std::clamp(value, Range::TimeMin, Range::TimeMax) / Range::TimeStep);
}
