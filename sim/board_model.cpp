#include "sim/board_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sim {
namespace {

// Factory contents: a 4-cylinder, 2-coil engine with a 0..0.8 V probe and an
// increasing TPS, regulation band 1, middle driving style.
constexpr std::array<std::uint8_t, EepromSize> kFactoryEeprom = {
    0,    // 0  not interpreted
    107,  // 1  Def_MAX
    15,   // 2  CloseMax
    30,   // 3  OpenMax
    10,   // 4  SpeedMaxClose
    10,   // 5  SpeedMaxOpen
    97,   // 6  Def_Min
    10,   // 7  CloseMin
    20,   // 8  OpenMin
    20,   // 9  SpeedMinClose
    20,   // 10 SpeedMinOpen
    40,   // 11 Soglia_TPS
    10,   // 12 TPSHyst
    23,   // 13 SogliaLambda
    127,  // 14 BoostStep (0 steps)
    11,   // 15 BoostTime (250 ms)
    20,   // 16 TimeL
    20,   // 17 TimeH
    1,    // 18 BoardStatus
    75,   // 19 Heating (300 s)
    CfgTpsPresent,   // 20 ConfigFlags
    0x61, // 21 RPMConstant 25000, high byte
    0xA8, // 22 RPMConstant 25000, low byte
    25,   // 23 Soglia_Comm
    0,    // 24 not interpreted
    110,  // 25 SogliaTemp (35 C)
    20,   // 26 SogliaRestore
    10,   // 27 CUTStep
    40,   // 28 Inibition
    EmulationNarrow, // 29 Emulation
    0x1D, // 30 OptionFlags: emergency, limiter, cut-off, temperature probe
    65,   // 31 Soglia_Lim
    0x42, // 32 RPMOption: 4 cylinders, 2 coils
    0, 0, 0, 0, 0, 0, 0, 0, 0,   // 33..41 not interpreted
};

// RPMConstant of the engine fitted (4 cylinders, 2 coils).
constexpr double kEngineRpmConstant = 25000;

constexpr std::uint8_t kHardwareVersion = 3;
constexpr std::uint8_t kGasLevel = 60;
constexpr std::uint8_t kGasReserveLevel = 49;

// Engine: units of 100 rpm per second, and the lag of the second reading.
constexpr double kAccelPerS = 15;
constexpr double kDecelPerS = 12;
constexpr double kLagTauMs = 400;
constexpr double kIdleTop = 9.5;

// The demo's driver during a gas calibration: 3500 rpm through the search and the hold, whose
// bar fills in 20 s, then idle.
constexpr int kCalibrationSpeed = 35;
constexpr int kIdleSpeed = 8;
constexpr double kCalibrationHoldMs = 20000;

// The board's own regulation when the tool does not hold the motor: a slow
// triangle around the mixture point, so the probe swings rich and lean.
constexpr double kSwingPeriodMs = 2200;
constexpr double kSwingSteps = 4;
constexpr double kMotorStepsPerS = 40;
// How sharply the probe turns from lean to rich around the mixture point.
constexpr double kProbeSlope = 3;

// Vaporizer probe bytes: ambient about 20 C, warm about 75 C.
constexpr double kVaporizerCold = 150;
constexpr double kVaporizerWarm = 30;
constexpr double kWarmTauMs = 90000;
constexpr double kCoolTauMs = 300000;

constexpr double kHeatingUnitMs = 4000;
constexpr double kSubStepMs = 20;

// Switch-LED patterns, one bit per 300 ms step of the tool's playback.
constexpr std::uint8_t kLedPetrolCold = 0x00;
constexpr std::uint8_t kLedPetrolReady = 0x0F;
constexpr std::uint8_t kLedGas = 0xFF;
constexpr std::uint8_t kLedGasReserve = 0x55;

std::uint8_t toByte(double v)
{
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

std::uint8_t voltsToRaw(double volts)
{
    return toByte(volts * 256.0 / 5.0);
}

void setBit(std::uint8_t &cell, std::uint8_t mask, bool on)
{
    cell = on ? std::uint8_t(cell | mask) : std::uint8_t(cell & ~mask);
}

const std::vector<DriverStep> &demoScript()
{
    static const std::vector<DriverStep> script = {
        {8, 1200}, {9, 900}, {8, 1500},  {35, 4000}, {8, 1000}, {9, 1000},
        {60, 2500}, {9, 1200}, {8, 2000}, {45, 3000}, {9, 800},  {8, 1000},
    };
    return script;
}

} // namespace

BoardModel::BoardModel()
    : m_eeprom(kFactoryEeprom)
{
    m_ram[RamHardwareVersion] = kHardwareVersion;
    m_ram[RamGasLevel] = kGasLevel;
    m_heatingLeftMs = m_eeprom[EeHeating] * kHeatingUnitMs;
    m_motor = m_mixturePoint;
    updateCells();
}

std::uint8_t BoardModel::eeprom(int address) const
{
    return address >= 0 && address < EepromSize ? m_eeprom[std::size_t(address)] : 0;
}

void BoardModel::setEeprom(int address, std::uint8_t value)
{
    if (address >= 0 && address < EepromSize)
        m_eeprom[std::size_t(address)] = value;
}

std::uint8_t BoardModel::ram(int address) const
{
    return address >= RamFirst && address <= RamLast ? m_ram[std::size_t(address)] : 0;
}

void BoardModel::setRam(int address, std::uint8_t value)
{
    if (address < RamFirst || address > RamLast)
        return;
    m_ram[std::size_t(address)] = value;
    if (address == RamHeatingLeft)
        m_heatingLeftMs = value * kHeatingUnitMs;
    else if (address == RamMotorPosition)
        m_motor = value;
    else if (address == RamControl)
        followTool();
    updateProbe();
}

void BoardModel::stepMotor(std::uint8_t position)
{
    const long before = std::lround(m_motor);
    m_motor = position;
    m_ram[RamMotorPosition] = position;
    updateProbe();
    if (!toolOwnsMotor())
        return;
    // The search moves one step at a time; the jump after it starts the hold.
    const long moved = std::labs(long(position) - before);
    if (m_fitter == Fitter::Revving && moved == 1) {
        m_fitter = Fitter::Searching;
    } else if (m_fitter == Fitter::Searching && moved > 1) {
        m_fitter = Fitter::Holding;
        m_holdStartMs = m_elapsedMs;
    }
}

void BoardModel::setMixturePoint(int position)
{
    m_mixturePoint = position;
    updateProbe();
}

void BoardModel::setProbeHysteresis(int steps)
{
    m_probeHysteresis = std::max(steps, 0);
    updateProbe();
}

void BoardModel::updateProbe()
{
    const long at = std::lround(m_motor);
    if (at >= m_mixturePoint + 1 + m_probeHysteresis)
        m_probeRich = true;
    else if (at <= m_mixturePoint - m_probeHysteresis)
        m_probeRich = false;
}

void BoardModel::configureEepromFor(ProbeKind probe, TpsKind tps)
{
    static constexpr std::uint8_t kMiddleStyle[] = {23, 64, 128, 128};
    m_eeprom[EeSogliaLambda] = kMiddleStyle[int(probe)];
    m_eeprom[EeEmulation] = probe == ProbeKind::Narrow ? EmulationNarrow : EmulationWide;
    std::uint8_t &cfg = m_eeprom[EeConfigFlags];
    setBit(cfg, CfgLambdaInverted, probe == ProbeKind::Inverted);
    setBit(cfg, CfgTpsPresent, tps != TpsKind::None);
    if (tps != TpsKind::None)
        setBit(cfg, CfgTpsDecreasing, tps == TpsKind::Decreasing);
}

void BoardModel::setEngineSpeed(int hundreds)
{
    m_fitter = Fitter::Off;
    m_script.clear();
    m_phase = Phase::Fixed;
    m_speed = m_lagged = std::clamp(hundreds, 0, 255);
    m_ram[RamSpeed] = m_ram[RamSpeedLagged] = toByte(m_speed);
}

void BoardModel::setDriverScript(std::vector<DriverStep> steps, bool loop)
{
    m_fitter = Fitter::Off;
    startScript(std::move(steps), loop);
}

void BoardModel::startScript(std::vector<DriverStep> steps, bool loop)
{
    for (DriverStep &s : steps) {
        s.speed = std::clamp(s.speed, 0, 255);
        s.holdMs = std::max(s.holdMs, 1);   // a zero hold everywhere would never let time pass
    }
    m_script = std::move(steps);
    m_loop = loop;
    if (m_script.empty())
        m_phase = Phase::Fixed;
    else
        startStep(0);
}

void BoardModel::runDemoDriver()
{
    m_fitter = Fitter::Script;
    startScript(demoScript(), true);
    followTool();
}

void BoardModel::followTool()
{
    if (m_fitter == Fitter::Off)
        return;
    if (toolOwnsMotor()) {
        if (m_fitter == Fitter::Script) {
            m_fitter = Fitter::Revving;
            startScript({{kCalibrationSpeed, 1}}, false);   // then it stays there
        }
    } else if (m_fitter != Fitter::Script) {
        m_fitter = Fitter::Script;
        startScript(demoScript(), true);
    }
}

void BoardModel::startStep(std::size_t index)
{
    m_step = index;
    const double target = m_script[index].speed;
    if (target > m_speed)
        m_phase = Phase::RampUp;
    else if (target < m_speed)
        m_phase = Phase::RampDown;
    else
        m_phase = Phase::Hold;
    m_holdLeftMs = m_script[index].holdMs;
}

double BoardModel::throttle() const
{
    switch (m_phase) {
    case Phase::RampUp:
        return 0.7;
    case Phase::RampDown:
        return 0;
    default:
        return m_speed <= kIdleTop ? 0 : 0.08 + m_speed * 0.006;
    }
}

void BoardModel::advance(double ms)
{
    if (!m_live || ms <= 0)
        return;
    // Small steps keep the lag, the latches and the motor's travel close to continuous.
    while (ms > 0) {
        const double dt = std::min(ms, kSubStepMs);
        step(dt);
        ms -= dt;
    }
    updateCells();
}

void BoardModel::step(double ms)
{
    m_elapsedMs += ms;
    advanceDriver(ms);
    m_lagged += (m_speed - m_lagged) * (1 - std::exp(-ms / kLagTauMs));
    advanceMotor(ms);
    updateProbe();
    if (m_fitter == Fitter::Holding && !m_keepRevs
        && m_elapsedMs - m_holdStartMs >= kCalibrationHoldMs) {
        m_fitter = Fitter::Released;   // the bar is full: off the throttle
        startScript({{kIdleSpeed, 1}}, false);
    }

    const bool running = m_speed >= 1;
    const double target = running ? kVaporizerWarm : kVaporizerCold;
    const double tau = running ? kWarmTauMs : kCoolTauMs;
    m_vaporizer += (target - m_vaporizer) * (1 - std::exp(-ms / tau));

    m_heatingLeftMs = std::max(0.0, m_heatingLeftMs - ms);

    const bool warm = vaporizerWarm();
    if (!running)
        m_onGas = false;
    else if (!m_onGas && warm && m_speed >= m_eeprom[EeSogliaComm])
        m_onGas = true;
}

void BoardModel::advanceDriver(double ms)
{
    while (ms > 0 && m_phase != Phase::Fixed) {
        const double target = m_script[m_step].speed;
        if (m_phase == Phase::RampUp || m_phase == Phase::RampDown) {
            const double rate = m_phase == Phase::RampUp ? kAccelPerS : kDecelPerS;
            const double need = std::abs(target - m_speed) / rate * 1000;
            if (ms >= need) {
                m_speed = target;
                ms -= need;
                m_phase = Phase::Hold;
            } else {
                m_speed += (m_phase == Phase::RampUp ? 1 : -1) * rate * ms / 1000;
                ms = 0;
            }
        } else if (ms >= m_holdLeftMs) {
            ms -= m_holdLeftMs;
            if (m_step + 1 < m_script.size())
                startStep(m_step + 1);
            else if (m_loop)
                startStep(0);
            else
                m_phase = Phase::Fixed;   // stays at the last speed
        } else {
            m_holdLeftMs -= ms;
            ms = 0;
        }
    }
}

void BoardModel::advanceMotor(double ms)
{
    if (toolOwnsMotor())
        return;   // it stays where the tool's last command put it
    const double phase = std::fmod(m_elapsedMs, kSwingPeriodMs) / kSwingPeriodMs;
    const double triangle = phase < 0.5 ? -1 + 4 * phase : 3 - 4 * phase;
    const double target = m_mixturePoint + 0.5 + kSwingSteps * triangle;
    const double travel = kMotorStepsPerS * ms / 1000;
    m_motor += std::clamp(target - m_motor, -travel, travel);
}

bool BoardModel::vaporizerWarm() const
{
    // Without the probe enabled the board does not wait for the vaporizer.
    const bool probe = (m_eeprom[EeOptionFlags] & OptTempProbeEnabled) != 0;
    return !probe || m_vaporizer <= m_eeprom[EeSogliaTemp];
}

double BoardModel::richness() const
{
    if (m_speed < 1)
        return 0;   // a stopped engine leaves the probe in air
    double x = std::round(m_motor) - m_mixturePoint - 0.5;
    // A slow probe keeps its side until the motor is far enough past the point.
    if (m_probeHysteresis > 0)
        x = m_probeRich ? std::max(x, 0.5) : std::min(x, -0.5);
    return 1 / (1 + std::exp(-kProbeSlope * x));
}

std::uint8_t BoardModel::readLambda() const
{
    if (m_heldLambda)
        return *m_heldLambda;
    struct Range {
        double lean, rich;
    };
    static constexpr Range kRanges[] = {
        {0.10, 0.80},   // Narrow
        {0.85, 1.55},   // Mid
        {0.50, 4.50},   // Wide
        {4.50, 0.50},   // Inverted: rich pulls the voltage down
    };
    const Range r = kRanges[int(m_probe)];
    return voltsToRaw(r.lean + (r.rich - r.lean) * richness());
}

std::uint8_t BoardModel::readTps() const
{
    if (m_tpsHeld >= 0)
        return std::uint8_t(m_tpsHeld);
    switch (m_tps) {
    case TpsKind::Increasing:
        return voltsToRaw(0.5 + 4 * throttle());
    case TpsKind::Decreasing:
        return voltsToRaw(4.5 - 4 * throttle());
    case TpsKind::None:
        break;
    }
    return 0;
}

std::uint8_t BoardModel::readTemp() const
{
    return toByte(m_vaporizer);
}

void BoardModel::updateCells()
{
    // The board counts ignition pulses and turns them into speed with its RPM constant.
    const double constant = m_eeprom[EeRPMConstHigh] * 256.0 + m_eeprom[EeRPMConstLow];
    const double reading = constant / kEngineRpmConstant;
    m_ram[RamSpeed] = toByte(m_speed * reading);
    m_ram[RamSpeedLagged] = toByte(m_lagged * reading);
    m_ram[RamMotorPosition] = toByte(m_motor);
    m_ram[RamHeatingLeft] = toByte(std::ceil(m_heatingLeftMs / kHeatingUnitMs));
    setBit(m_ram[RamControl], CtlHeatingDone, m_heatingLeftMs <= 0);
    setBit(m_ram[RamFuel], FuelGas, m_onGas);

    const bool cutEnabled = (m_eeprom[EeOptionFlags] & OptCutOffEnabled) != 0;
    setBit(m_ram[RamCutOff], CutOffActive,
           cutEnabled && decelerating() && m_speed > m_eeprom[EeSogliaRestore]);

    const bool warm = vaporizerWarm();
    if (m_onGas)
        m_ram[RamSwitchLeds] = m_ram[RamGasLevel] > kGasReserveLevel ? kLedGas : kLedGasReserve;
    else
        m_ram[RamSwitchLeds] = warm ? kLedPetrolReady : kLedPetrolCold;
}

} // namespace sim
