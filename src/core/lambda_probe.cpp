/*
 * Maps the lambda cells to the choices the editors offer and back, by small tables and threshold
 * limits. The probe type comes from the stored threshold first, and that type then selects the
 * preset row in which the same threshold is looked up as a driving style.
 */
#include "core/lambda_probe.h"

#include <algorithm>
#include <array>

namespace {

// Rows are probe types, columns styles. Each row's values lie inside the limits of probeTypeFor(),
// so a written preset reads back as the same type: 31 is at most 45, 59 to 69 fall in 46..73, and
// 77 upwards is the upper range. The last two rows differ only in order, and the inverted flag
// tells them apart.
constexpr std::array<std::array<quint8, 3>, 4> StylePresets{{
    {20, 23, 31},
    {59, 64, 69},
    {77, 128, 179},
    {179, 128, 77},
}};

// Emulation codes in RadioEmulation item order.
constexpr std::array<quint8, 4> EmulationCodes{1, 2, 8, 4};

} // namespace

// ---- Lambda emulation -----------------------------------------------------------------------

std::optional<int> emulationItemFor(quint8 code)
{
    for (int i = 0; i < int(EmulationCodes.size()); ++i)
        if (EmulationCodes[i] == code)
            return i;
    return std::nullopt;
}

std::optional<quint8> emulationCodeFor(int item)
{
    if (item < 0 || item >= int(EmulationCodes.size()))
        return std::nullopt;
    return EmulationCodes[item];
}

// ---- Probe type -----------------------------------------------------------------------------

int probeTypeFor(quint8 sogliaLambda, bool lambdaInverted)
{
    if (sogliaLambda <= 45)
        return Probe::Low;
    if (sogliaLambda <= 73)
        return Probe::Mid;
    return lambdaInverted ? Probe::Inverted : Probe::Straight;
}

int lambdaBarMaximum(int probeType)
{
    switch (probeType) {
    case Probe::Low: return 45;
    case Probe::Mid: return 128;
    default: return 255;
    }
}

quint8 probeEmulationCode(int probeType)
{
    return probeType == Probe::Low ? 8 : 4;
}

// ---- Driving style --------------------------------------------------------------------------

quint8 drivingStylePreset(int probeType, int style)
{
    return StylePresets[std::clamp(probeType, 0, 3)][std::clamp(style, 0, 2)];
}

int drivingStyleFor(int probeType, quint8 sogliaLambda)
{
    // An unknown type matches no style here, whereas drivingStylePreset() clamps it to the nearest
    // row.
    if (probeType < 0 || probeType >= int(StylePresets.size()))
        return CustomStyle;
    const auto &row = StylePresets[probeType];
    for (int s = 0; s < int(row.size()); ++s)
        if (row[s] == sogliaLambda)
            return s;
    return CustomStyle;
}

int styleForProbeChange(int shownStyle)
{
    return (shownStyle == 0 || shownStyle == 2) ? shownStyle : 1;
}
