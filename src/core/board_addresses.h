#pragma once
// The board's cells by name: EEPROM parameter cells, live RAM addresses and the bit masks inside
// them, and the cell write the multi-cell editors hand on.
#include <QtGlobal>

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
