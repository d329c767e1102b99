#pragma once
// The board's side of the link: command codes, cell ranges and the bits the
// simulated board drives. Kept apart from the tool's own constants so the
// simulator builds without Qt.
#include <cstdint>

namespace sim {

// Commands. Every transaction is command, argument, reply; the board echoes
// the first two bytes.
constexpr std::uint8_t CmdSetAddress = 0x01;
constexpr std::uint8_t CmdWriteEE = 0x05;
constexpr std::uint8_t CmdReadEE = 0x06;
constexpr std::uint8_t CmdWriteRAM = 0x07;
constexpr std::uint8_t CmdReadRAM = 0x08;
constexpr std::uint8_t CmdStepMotor = 0x19;
constexpr std::uint8_t CmdReadTemp = 0x1A;
constexpr std::uint8_t CmdReadLambda = 0x1B;
constexpr std::uint8_t CmdReadTPS = 0x1C;

// The board announces itself with this byte; the tool's echo of it is the handshake.
constexpr std::uint8_t WakeByte = 0x77;

// Address ranges.
constexpr int EepromSize = 42;          // cells 0x00..0x29
constexpr int RamFirst = 0x80;          // RAM cells 0x80..0xFF
constexpr int RamLast = 0xFF;

// EEPROM cells the model reads.
constexpr int EeDefMax = 0x01;
constexpr int EeCloseMax = 0x02;
constexpr int EeOpenMax = 0x03;
constexpr int EeSpeedMaxClose = 0x04;
constexpr int EeSpeedMaxOpen = 0x05;
constexpr int EeDefMin = 0x06;
constexpr int EeCloseMin = 0x07;
constexpr int EeOpenMin = 0x08;
constexpr int EeSpeedMinClose = 0x09;
constexpr int EeSpeedMinOpen = 0x0A;
constexpr int EeSogliaTPS = 0x0B;
constexpr int EeTPSHyst = 0x0C;
constexpr int EeSogliaLambda = 0x0D;
constexpr int EeBoostStep = 0x0E;
constexpr int EeBoostTime = 0x0F;
constexpr int EeTimeL = 0x10;
constexpr int EeTimeH = 0x11;
constexpr int EeBoardStatus = 0x12;
constexpr int EeHeating = 0x13;
constexpr int EeConfigFlags = 0x14;
constexpr int EeRPMConstHigh = 0x15;
constexpr int EeRPMConstLow = 0x16;
constexpr int EeSogliaComm = 0x17;
constexpr int EeSogliaTemp = 0x19;
constexpr int EeSogliaRestore = 0x1A;
constexpr int EeCUTStep = 0x1B;
constexpr int EeInibition = 0x1C;
constexpr int EeEmulation = 0x1D;
constexpr int EeOptionFlags = 0x1E;
constexpr int EeSogliaLim = 0x1F;
constexpr int EeRPMOption = 0x20;

// ConfigFlags bits.
constexpr std::uint8_t CfgTpsDecreasing = 0x02;
constexpr std::uint8_t CfgTpsPresent = 0x04;
constexpr std::uint8_t CfgLambdaInverted = 0x40;

// OptionFlags bits.
constexpr std::uint8_t OptCutOffEnabled = 0x08;
constexpr std::uint8_t OptTempProbeEnabled = 0x10;

// Emulation codes the probe presets write.
constexpr std::uint8_t EmulationNarrow = 8;
constexpr std::uint8_t EmulationWide = 4;

// Live RAM cells.
constexpr int RamHeatingLeft = 0x85;    // units of 4 s
constexpr int RamMotorPosition = 0x8B;  // raw step-motor position
constexpr int RamGasLevel = 0x8E;
constexpr int RamSwitchLeds = 0x8F;     // 8-step LED pattern
constexpr int RamControl = 0x94;
constexpr int RamCutOff = 0x98;
constexpr int RamKeepAlive = 0xB2;
constexpr int RamHardwareVersion = 0xB5;
constexpr int RamSpeedLagged = 0xBE;    // units of 100 rpm
constexpr int RamSpeed = 0xBF;          // units of 100 rpm
constexpr int RamFuel = 0xC3;

constexpr std::uint8_t CtlHeatingDone = 0x02;   // in RamControl
constexpr std::uint8_t CtlToolOwnsMotor = 0x80; // in RamControl
constexpr std::uint8_t CutOffActive = 0x20;     // in RamCutOff
constexpr std::uint8_t FuelGas = 0x02;          // in RamFuel

} // namespace sim
