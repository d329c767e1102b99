#pragma once
// The lambda probe's settings: the emulation codes of its radio, the probe type a stored
// threshold means, and the driving-style presets of the threshold for each type.
#include <QtGlobal>
#include <optional>

// ---- Lambda emulation -----------------------------------------------------------------------

std::optional<int> emulationItemFor(quint8 code);  // 1->0, 2->1, 8->2, 4->3
std::optional<quint8> emulationCodeFor(int item);

// ---- Probe type -----------------------------------------------------------------------------

namespace Probe {
constexpr int Low = 0;      // 0..0.8 V
constexpr int Mid = 1;      // 0.8..1.6 V
constexpr int Straight = 2; // 0..5 V
constexpr int Inverted = 3; // 5..0 V
} // namespace Probe

// Inverted counts only in the upper range: 46 with the bit set is still type 1.
int probeTypeFor(quint8 sogliaLambda, bool lambdaInverted);
// Maximum of the two lambda bars of the monitor page: 45, 128 or 255.
int lambdaBarMaximum(int probeType);
// Emulation code written when the user picks a probe type: 8 for type 0, 4 otherwise.
quint8 probeEmulationCode(int probeType);

// ---- Driving style --------------------------------------------------------------------------

constexpr int CustomStyle = 3;
// SogliaLambda preset for probe type 0..3 and style 0..2 (arguments outside are clamped).
quint8 drivingStylePreset(int probeType, int style);
// Style whose preset matches the stored threshold, or CustomStyle.
int drivingStyleFor(int probeType, quint8 sogliaLambda);
// The style whose preset the probe-type editor writes: 0 and 2 stay, anything else (1, custom,
// none) becomes 1.
int styleForProbeChange(int shownStyle);
