#pragma once
// The board's parameter map: cell addresses, RAM addresses and bit masks by name, the raw <-> shown
// encodings of the editors, the fixed preset tables and the working switch points (the texts of
// the values are in text_forms.h).
// Everything here is a plain function of its arguments; the handlers move the results between the
// controls and the board.
#include "core/dictionary.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// EEPROM parameter cells. Only the cells the editors show have names; the whole-block loops
// (save, load, print, reset, calibration backup) walk 0..LastAddress by number.
namespace Cell {
constexpr quint8 Def_MAX = 0x01;
constexpr quint8 CloseMax = 0x02;
constexpr quint8 OpenMax = 0x03;
constexpr quint8 SpeedMaxClose = 0x04;
constexpr quint8 SpeedMaxOpen = 0x05;
constexpr quint8 Def_Min = 0x06;
constexpr quint8 CloseMin = 0x07;
constexpr quint8 OpenMin = 0x08;
constexpr quint8 SpeedMinClose = 0x09;
constexpr quint8 SpeedMinOpen = 0x0A;
constexpr quint8 Soglia_TPS = 0x0B;
constexpr quint8 TPSHyst = 0x0C;
constexpr quint8 SogliaLambda = 0x0D;
constexpr quint8 BoostStep = 0x0E;
constexpr quint8 BoostTime = 0x0F;
constexpr quint8 TimeL = 0x10;
constexpr quint8 TimeH = 0x11;
constexpr quint8 BoardStatus = 0x12;
constexpr quint8 Heating = 0x13;
constexpr quint8 ConfigFlags = 0x14;
constexpr quint8 RPMConstHigh = 0x15;
constexpr quint8 RPMConstLow = 0x16;
constexpr quint8 Soglia_Comm = 0x17;
constexpr quint8 SogliaTemp = 0x19;
constexpr quint8 SogliaRestore = 0x1A;
constexpr quint8 CUTStep = 0x1B;
constexpr quint8 Inibition = 0x1C;
constexpr quint8 Emulation = 0x1D;
constexpr quint8 OptionFlags = 0x1E;
constexpr quint8 Soglia_Lim = 0x1F;
constexpr quint8 RPMOption = 0x20;

constexpr quint8 FirstAddress = 0x00;
constexpr quint8 LastAddress = 0x29;
constexpr int BlockSize = LastAddress + 1; // 42 cells
} // namespace Cell

// Live RAM cells (CmdReadRAM / WriteSyncRAM).
namespace Ram {
constexpr quint8 HeatingLeft = 0x85;     // lambda heating time left, units of 4 s
constexpr quint8 StepMotorPos = 0x8B;    // steps = raw - 27
constexpr quint8 GasLevel = 0x8E;
constexpr quint8 SwitchLeds = 0x8F;      // one bit per step
constexpr quint8 LambdaStatus = 0x94;    // Mask::HeatingDone, Mask::GasCalibrationRunning
constexpr quint8 CutOffStatus = 0x98;    // Mask::CutOffActive
constexpr quint8 KeepAlive = 0xB2;       // reply not used
constexpr quint8 HardwareVersion = 0xB5; // 0 when the board reports none
constexpr quint8 EngineSpeed2 = 0xBE;    // units of 100 rpm
constexpr quint8 EngineSpeed = 0xBF;     // units of 100 rpm
constexpr quint8 GasStatus = 0xC3;       // Mask::GasBit
} // namespace Ram

namespace Mask {
// ConfigFlags (cell 0x14)
constexpr quint8 TPSDecreasing = 0x02; // meaningful only with TPSPresent
constexpr quint8 TPSPresent = 0x04;
constexpr quint8 LambdaInverted = 0x40;
// OptionFlags (cell 0x1E)
constexpr quint8 Emergency = 0x01;
constexpr quint8 SwitchOnDeceleration = 0x02;
constexpr quint8 Limiter = 0x04;
constexpr quint8 CutOff = 0x08;
constexpr quint8 TempProbe = 0x10;
// RAM 0x94
constexpr quint8 HeatingDone = 0x02;
constexpr quint8 GasCalibrationRunning = 0x80;
// RAM 0x98
constexpr quint8 CutOffActive = 0x20;
// RAM 0xC3
constexpr quint8 GasBit = 0x02;
} // namespace Mask

// One cell write, for the editors that write several cells in a fixed order.
struct CellWrite {
    quint8 address;
    quint8 value;
    friend bool operator==(const CellWrite &, const CellWrite &) = default;
};

// ---- Encodings raw <-> shown ---------------------------------------------------------------
// raw -> shown keeps the raw maths exact (the control limits the value to its range);
// shown -> raw first brings the value into the editor's range, so a half-typed number outside
// it never reaches the cell as a wrapped byte.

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

// ---- RPM input option -----------------------------------------------------------------------

struct RPMOptionItem {
    int cylinders;
    int coils;
    quint8 code;      // cylinders in the high nibble, coils in the low
    quint16 constant; // RPMConstant = 50000 * coils / cylinders, truncated
    quint8 high() const { return quint8(constant >> 8); }
    quint8 low() const { return quint8(constant & 0xFF); }
};

constexpr quint16 RPMConstant(int cylinders, int coils)
{
    return quint16(50000 * coils / cylinders);
}

constexpr int RPMOptionCount = 18;
const std::array<RPMOptionItem, RPMOptionCount> &rpmOptionTable();
std::optional<int> rpmOptionItemFor(quint8 code);
// Cell 32, then 21 and 22; empty for an index outside the list (nothing is written).
std::optional<std::array<CellWrite, 3>> rpmOptionWrites(int item);
// " 4 " + line27 + "  -  " + " 2 " + line28
QString rpmOptionText(int item, const QString &line27, const QString &line28);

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

// ---- Regulation band ------------------------------------------------------------------------

struct WindowCells {
    quint8 closeMax; // cell 2
    quint8 closeMin; // cell 7
    quint8 openMax;  // cell 3
    quint8 openMin;  // cell 8
    friend bool operator==(const WindowCells &, const WindowCells &) = default;
};

constexpr int CustomBand = 3;
WindowCells regulationBandPreset(int band); // band 0..2, clamped
int regulationBandFor(const WindowCells &cells);
// Cells 2, 7, 3, 8 in this order; empty for the custom item or no selection.
std::optional<std::array<CellWrite, 4>> regulationBandWrites(int band);

// ---- Suitability notes for Def_MAX ----------------------------------------------------------

struct SuitabilityNote {
    TextLine line; // too low, too high or fit
    quint32 color; // 0xBBGGRR
    friend bool operator==(const SuitabilityNote &, const SuitabilityNote &) = default;
};

namespace NoteColor {
constexpr quint32 Red = 0x0000FF;
constexpr quint32 Lime = 0x00FF00;
} // namespace NoteColor

// steps is the wrapped Def_MAX value (defStepsWrapped), not the clamped spin value.
SuitabilityNote cngNote(int steps); // limits 70 / 110
SuitabilityNote lpgNote(int steps); // limits 55 / 95

// ---- Bit fields: read-modify-write keeping every other bit ----------------------------------

quint8 withBits(quint8 value, quint8 mask, bool set);

// RadioTPS item from ConfigFlags: 0 none, 1 increasing, 2 decreasing.
int tpsTypeItem(quint8 configFlags);
// ConfigFlags after choosing RadioTPS item 0..2; another item leaves the byte as it was.
quint8 configFlagsForTPSType(quint8 configFlags, int item);
// ConfigFlags after choosing a probe type: only type 3 sets the inversion bit.
quint8 configFlagsForProbeType(quint8 configFlags, int probeType);

// The option radios set their bit for item 0, except RadioCommutazione, which sets it for item 1.
int optionSetItem(quint8 mask);
// OptionFlags after a click on item 0 or 1 of the radio of mask; empty with no item shown.
std::optional<quint8> optionFlagsForItem(quint8 optionFlagsCopy, quint8 mask, int item);
// The item a radio shows for the stored byte.
int optionItemFor(quint8 optionFlags, quint8 mask);

// ---- Editor write guard ---------------------------------------------------------------------

enum class GuardAction { Write, ReportOffline, Ignore };
// Write only while no refresh is filling the editors and the link is up; off line the user is
// told (dictionary line 154, code 3); during a refresh the change event is the tool's own.
GuardAction EditorWriteGuard(bool reloadPending, bool linkOnLine);

// ---- Working switch points -----------------------------------------------------------------

// The throttle's and the probe's working thresholds with hysteresis: state of the live rule, not
// board cells. Each reading moves them; the reads of the parameters seed them from the cells.
struct SwitchPoints {
    quint8 TPSSwitchPoint = 0;
    quint8 LambdaSwitchPoint = 0;
};

// Byte arithmetic, modulo 256.
quint8 tpsSwitchPointFor(quint8 threshold, quint8 hysteresis, bool decreasing);
quint8 lambdaSwitchPointFor(quint8 threshold, bool inverted);

// From ConfigFlags and the thresholds: the lambda's point always; the TPS's only while the TPS
// is present (it keeps its value otherwise).
void seedLambdaSwitchPoint(SwitchPoints &points, quint8 lambdaThreshold, quint8 configFlags);
void seedTPSSwitchPoint(SwitchPoints &points, quint8 tpsThreshold, quint8 tpsHysteresis,
                        quint8 configFlags);

// ---- TPS threshold bar range ----------------------------------------------------------------

struct TPSThresholdRange {
    int position;
    int minimum;
    int maximum;
    friend bool operator==(const TPSThresholdRange &, const TPSThresholdRange &) = default;
};

// From the threshold bar's position and the hysteresis bar's position (0..100) as they stand:
// the position is kept inside hysteresis..255 - hysteresis, which becomes the bar's range.
TPSThresholdRange tpsThresholdRangeFor(int position, int hysteresis);

// ---- RPM_SP scale ---------------------------------------------------------------------------

struct RpmScale {
    int maxValue;
    int marks;
    int dangerZoneMax;
    friend bool operator==(const RpmScale &, const RpmScale &) = default;
};

// Limiter enabled: the scale ends at the next multiple of 10 above the limiter, one mark per 10,
// the danger zone ends at the limiter. Disabled: the scale stays and the zone runs to its end.
RpmScale rpmScaleFor(bool limiterEnabled, quint8 limiterThreshold, const RpmScale &current);
// Lower end of the danger zone: the restore threshold with cut-off enabled, otherwise 0.
int rpmDangerZoneMin(bool cutOffEnabled, quint8 restoreThreshold);
