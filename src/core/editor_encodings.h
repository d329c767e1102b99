#pragma once
// How the editors show a cell: raw <-> shown for the step, speed and time editors, and the
// ranges of those editors. Plain functions of their arguments; the handlers move the results
// between the controls and the board.
// raw -> shown keeps the raw maths exact (the control limits the value to its range);
// shown -> raw first brings the value into the editor's range, so a half-typed number outside
// it never reaches the cell as a wrapped byte.
#include <QtGlobal>

namespace Range {
constexpr int DefMin = 0, DefMax = 200;
constexpr int BoostStepMin = -127, BoostStepMax = 127;
constexpr int TimeMin = 0, TimeMax = 5000, TimeStep = 25; // TimeL/TimeH/Inibition/BoostTime
constexpr int SpeedBarMin = 175, SpeedBarMax = 255;
constexpr int CUTStepMin = 0, CUTStepMax = 100;
constexpr int RpmThresholdMin = 1, RpmThresholdMax = 100;
constexpr int TPSHystMin = 0, TPSHystMax = 100;
} // namespace Range

// Def_MAX / Def_Min: raw = steps + 27. The full read wraps (raw 20 -> 249), the engine-page
// refresh keeps the sign (raw 20 -> -7); the spin clamps either to 0..200.
int defStepsWrapped(quint8 raw);
int defStepsSigned(quint8 raw);
quint8 defRaw(int steps);

// Step-motor speeds: bar position = 255 - raw. A bar left at 255 would write 0, so the editor
// moves it to 254 first (speedBarAvoidZero).
int speedBarPosition(quint8 raw);
int speedBarAvoidZero(int position);
quint8 speedRaw(int position); // position limited to 175..254 first, so the result is 1..80

// BoostStep: raw = steps + 127.
int boostStepShown(quint8 raw);
quint8 boostStepRaw(int steps);

// BoostTime: position = (raw - 1) * 25; raw 0 gives -25, which the bar limits to 0.
int boostTimePosition(quint8 raw);
int boostTimeSnap(int position); // down to the multiple of 25 at or below
quint8 boostTimeRaw(int position);

// TimeL, TimeH, Inibition: shown = raw * 25, raw = value div 25.
int times25Shown(quint8 raw);
quint8 times25Raw(int value);
