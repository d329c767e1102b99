// The simulated board's engine and sensors, moved on by hand: no threads, no sleeps.
#include "sim/board_model.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sim;

namespace {

// Threshold and mirror as the tool applies them to a probe reading: true when rich.
bool readsRich(const BoardModel &m)
{
    const int raw = m.readLambda();
    const int threshold = m.eeprom(EeSogliaLambda);
    const bool inverted = (m.eeprom(EeConfigFlags) & CfgLambdaInverted) != 0;
    return inverted ? 255 - raw > 255 - threshold : raw > threshold;
}

void takeMotor(BoardModel &m)
{
    m.setRam(RamControl, std::uint8_t(m.ram(RamControl) | CtlToolOwnsMotor));
}

} // namespace

TEST(BoardModel, FactoryCellsDescribeOneConsistentBoard)
{
    const BoardModel m;
    // The RPM constant must be the one the option implies: 50000 * coils / cylinders.
    const int option = m.eeprom(EeRPMOption);
    const int constant = m.eeprom(EeRPMConstHigh) << 8 | m.eeprom(EeRPMConstLow);
    EXPECT_EQ(constant, 50000 * (option & 0x0F) / (option >> 4));
    // Regulation band 1 and a 0..0.8 V probe with the middle style.
    EXPECT_EQ(m.eeprom(EeCloseMax), 15);
    EXPECT_EQ(m.eeprom(EeCloseMin), 10);
    EXPECT_EQ(m.eeprom(EeOpenMax), 30);
    EXPECT_EQ(m.eeprom(EeOpenMin), 20);
    EXPECT_EQ(m.eeprom(EeSogliaLambda), 23);
    for (int cell : {EeSpeedMaxClose, EeSpeedMaxOpen, EeSpeedMinClose, EeSpeedMinOpen}) {
        EXPECT_GE(m.eeprom(cell), 1) << cell;
        EXPECT_LE(m.eeprom(cell), 80) << cell;
    }
    EXPECT_LE(m.eeprom(EeBoardStatus), 2);
    // The factory mixture point is not a stored default, so a calibration visibly changes them.
    EXPECT_NE(m.mixturePoint(), m.eeprom(EeDefMax));
    EXPECT_NE(m.mixturePoint(), m.eeprom(EeDefMin));
}

TEST(BoardModel, CellsOutsideTheirRangeReadZeroAndIgnoreWrites)
{
    BoardModel m;
    m.setEeprom(EepromSize, 9);
    m.setRam(RamFirst - 1, 9);
    EXPECT_EQ(m.eeprom(EepromSize), 0);
    EXPECT_EQ(m.eeprom(-1), 0);
    EXPECT_EQ(m.ram(RamFirst - 1), 0);
    m.setEeprom(EepromSize - 1, 9);
    m.setRam(RamLast, 9);
    EXPECT_EQ(m.eeprom(EepromSize - 1), 9);
    EXPECT_EQ(m.ram(RamLast), 9);
}

TEST(BoardModel, ConfigureEepromForWritesProbeAndTpsCells)
{
    struct Case {
        ProbeKind probe;
        TpsKind tps;
        int threshold, emulation;
        bool inverted, tpsPresent, tpsDecreasing;
    };
    const Case cases[] = {
        {ProbeKind::Narrow, TpsKind::Increasing, 23, EmulationNarrow, false, true, false},
        {ProbeKind::Mid, TpsKind::Decreasing, 64, EmulationWide, false, true, true},
        {ProbeKind::Wide, TpsKind::None, 128, EmulationWide, false, false, false},
        {ProbeKind::Inverted, TpsKind::Increasing, 128, EmulationWide, true, true, false},
    };
    for (const Case &c : cases) {
        BoardModel m;
        m.setEeprom(EeConfigFlags, 0x81);   // bits the presets must carry through
        m.configureEepromFor(c.probe, c.tps);
        const int cfg = m.eeprom(EeConfigFlags);
        SCOPED_TRACE(int(c.probe));
        EXPECT_EQ(m.eeprom(EeSogliaLambda), c.threshold);
        EXPECT_EQ(m.eeprom(EeEmulation), c.emulation);
        EXPECT_EQ((cfg & CfgLambdaInverted) != 0, c.inverted);
        EXPECT_EQ((cfg & CfgTpsPresent) != 0, c.tpsPresent);
        EXPECT_EQ((cfg & CfgTpsDecreasing) != 0, c.tpsDecreasing);
        EXPECT_EQ(cfg & 0x81, 0x81);
    }
}

TEST(BoardModel, SpeedFollowsTheScriptAndTheSecondReadingLags)
{
    BoardModel m;
    m.setEngineSpeed(8);
    m.setDriverScript({{8, 500}, {40, 2000}, {8, 1000}}, false);

    m.advance(400);   // idle hold
    EXPECT_EQ(m.ram(RamSpeed), 8);
    EXPECT_EQ(m.ram(RamSpeedLagged), 8);

    m.advance(1000);   // half-way up the ramp: the lagging reading trails by more than 1
    EXPECT_GT(m.ram(RamSpeed), 8);
    EXPECT_LT(m.ram(RamSpeed), 40);
    EXPECT_GT(m.ram(RamSpeed) - m.ram(RamSpeedLagged), 1);
    EXPECT_GT(m.throttle(), 0.5);

    m.advance(2500);   // holding at 40: both readings agree
    EXPECT_EQ(m.ram(RamSpeed), 40);
    EXPECT_EQ(m.ram(RamSpeedLagged), 40);

    m.advance(1500);   // coming down: the lagging reading is now above
    EXPECT_LT(m.ram(RamSpeed), 40);
    EXPECT_GT(m.ram(RamSpeedLagged) - m.ram(RamSpeed), 1);
    EXPECT_EQ(m.throttle(), 0);

    m.advance(10000);   // script done: stays at its last speed
    EXPECT_EQ(m.ram(RamSpeed), 8);
}

TEST(BoardModel, FixedSpeedHoldsBothReadings)
{
    BoardModel m;
    m.runDemoDriver();
    m.advance(3000);
    m.setEngineSpeed(33);
    m.advance(5000);
    EXPECT_EQ(m.ram(RamSpeed), 33);
    EXPECT_EQ(m.ram(RamSpeedLagged), 33);
}

TEST(BoardModel, DemoDriverIdlesRevsAndComesBack)
{
    BoardModel m;
    m.runDemoDriver();
    int low = 255, high = 0;
    bool sawCutOff = false;
    for (int t = 0; t < 40000; t += 100) {
        m.advance(100);
        low = std::min<int>(low, m.ram(RamSpeed));
        high = std::max<int>(high, m.ram(RamSpeed));
        sawCutOff |= (m.ram(RamCutOff) & CutOffActive) != 0;
    }
    EXPECT_EQ(low, 8);
    EXPECT_GE(high, 35);
    EXPECT_TRUE(sawCutOff);
}

TEST(BoardModel, CutOffOnlyWhileDeceleratingAboveTheRestoreSpeed)
{
    BoardModel m;
    m.setEngineSpeed(60);
    m.setDriverScript({{8, 5000}}, false);
    m.advance(200);
    EXPECT_TRUE(m.decelerating());
    EXPECT_NE(m.ram(RamCutOff) & CutOffActive, 0);

    // From 60 to the restore speed 20 at the deceleration rate, then idle: no cut-off.
    m.advance(4500);
    EXPECT_LE(m.ram(RamSpeed), m.eeprom(EeSogliaRestore));
    EXPECT_EQ(m.ram(RamCutOff) & CutOffActive, 0);

    // Disabled in the options: never.
    BoardModel off;
    off.setEeprom(EeOptionFlags, std::uint8_t(off.eeprom(EeOptionFlags) & ~OptCutOffEnabled));
    off.setEngineSpeed(60);
    off.setDriverScript({{8, 5000}}, false);
    off.advance(200);
    EXPECT_EQ(off.ram(RamCutOff) & CutOffActive, 0);
}

// The search the gas calibration runs: step down while rich, up while lean.
// With the motor in the tool's hands it must settle where the mixture is right.
TEST(BoardModel, MixtureFollowsTheMotorWhileTheToolOwnsIt)
{
    for (ProbeKind kind : {ProbeKind::Narrow, ProbeKind::Mid, ProbeKind::Wide, ProbeKind::Inverted}) {
        SCOPED_TRACE(int(kind));
        BoardModel m;
        m.setProbe(kind);
        m.configureEepromFor(kind, TpsKind::Increasing);
        m.setEngineSpeed(35);
        m.setMixturePoint(140);
        takeMotor(m);
        int pos = 97;
        m.stepMotor(std::uint8_t(pos));
        int lo = 255, hi = 0;
        for (int pass = 0; pass < 120; ++pass) {
            m.advance(250);
            EXPECT_EQ(m.ram(RamMotorPosition), pos);   // the board leaves it alone
            pos += readsRich(m) ? -1 : 1;
            m.stepMotor(std::uint8_t(pos));
            if (pass >= 80) {
                lo = std::min(lo, pos);
                hi = std::max(hi, pos);
            }
        }
        EXPECT_EQ(lo, 140);
        EXPECT_EQ(hi, 141);
    }
}

TEST(BoardModel, WithoutTheToolTheBoardSwingsTheMixtureItself)
{
    for (ProbeKind kind : {ProbeKind::Narrow, ProbeKind::Mid, ProbeKind::Wide, ProbeKind::Inverted}) {
        SCOPED_TRACE(int(kind));
        BoardModel m;
        m.setProbe(kind);
        m.configureEepromFor(kind, TpsKind::Increasing);
        m.setEngineSpeed(30);
        int lowRaw = 255, highRaw = 0, lowPos = 255, highPos = 0, richCount = 0;
        const int samples = 130;   // 13 s, one lambda-acquisition window
        for (int i = 0; i < samples; ++i) {
            m.advance(100);
            lowRaw = std::min<int>(lowRaw, m.readLambda());
            highRaw = std::max<int>(highRaw, m.readLambda());
            lowPos = std::min<int>(lowPos, m.ram(RamMotorPosition));
            highPos = std::max<int>(highPos, m.ram(RamMotorPosition));
            richCount += readsRich(m);
        }
        EXPECT_GT(highRaw - lowRaw, 10);
        EXPECT_GT(highPos, lowPos);
        EXPECT_GT(richCount, samples / 4);
        EXPECT_LT(richCount, samples * 3 / 4);
    }
}

// The highest reading of a swing tells the probe kind apart by these bands.
TEST(BoardModel, ProbeKindsStayInsideTheirVoltageBands)
{
    struct Case {
        ProbeKind kind;
        int minHigh, maxHigh;
    };
    const Case cases[] = {
        {ProbeKind::Narrow, 0, 61},    // never above 0.8 V
        {ProbeKind::Mid, 62, 128},     // 0.8..1.6 V
        {ProbeKind::Wide, 129, 255},
        {ProbeKind::Inverted, 129, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        BoardModel m;
        m.setProbe(c.kind);
        m.setEngineSpeed(30);
        int high = 0, low = 255;
        for (int i = 0; i < 60; ++i) {
            m.advance(100);
            high = std::max<int>(high, m.readLambda());
            low = std::min<int>(low, m.readLambda());
        }
        EXPECT_GE(high, c.minHigh);
        EXPECT_LE(high, c.maxHigh);
        if (c.kind == ProbeKind::Mid) {
            EXPECT_GE(low, 40);   // 0.8 V is about 41
        }
    }
}

TEST(BoardModel, HeldProbeNeverSwingsUntilReleased)
{
    BoardModel m;
    m.setEngineSpeed(30);
    m.holdLambda(std::uint8_t(17));
    int low = 255, high = 0;
    for (int i = 0; i < 130; ++i) {   // one lambda-acquisition window
        m.advance(100);
        low = std::min<int>(low, m.readLambda());
        high = std::max<int>(high, m.readLambda());
    }
    EXPECT_EQ(low, 17);
    EXPECT_EQ(high, 17);

    m.holdLambda(std::nullopt);
    for (int i = 0; i < 130; ++i) {
        m.advance(100);
        low = std::min<int>(low, m.readLambda());
        high = std::max<int>(high, m.readLambda());
    }
    EXPECT_GT(high - low, 10);
}

// The engine is a 4-cylinder with 2 coils: another option's constant scales the reading.
TEST(BoardModel, SpeedReadingFollowsTheRpmOptionInTheEeprom)
{
    struct Case {
        int high, low;   // RPMConstant bytes
        int reading;     // of a true 4000 rpm
    };
    const Case cases[] = {
        {0x61, 0xA8, 40},   // 25000: 4 cylinders, 2 coils, the engine's own
        {0x30, 0xD4, 20},   // 12500: 8 cylinders, 2 coils
        {0xC3, 0x50, 80},   // 50000: 1 cylinder, 1 coil
        {0x00, 0x00, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reading);
        BoardModel m;
        m.setEeprom(EeRPMConstHigh, std::uint8_t(c.high));
        m.setEeprom(EeRPMConstLow, std::uint8_t(c.low));
        m.setEngineSpeed(40);
        m.advance(100);
        EXPECT_EQ(m.ram(RamSpeed), c.reading);
        EXPECT_EQ(m.ram(RamSpeedLagged), c.reading);
        EXPECT_EQ(m.engineSpeed(), 40);
    }
}

TEST(BoardModel, TpsFollowsTheThrottleInTheSensorsSense)
{
    struct Case {
        TpsKind kind;
        int sign;   // +1 rises with the throttle, -1 falls, 0 flat
    };
    for (const Case &c : {Case{TpsKind::Increasing, 1}, Case{TpsKind::Decreasing, -1},
                          Case{TpsKind::None, 0}}) {
        SCOPED_TRACE(int(c.kind));
        BoardModel m;
        m.setTps(c.kind);
        m.setEngineSpeed(8);
        const int idle = m.readTps();
        m.setEngineSpeed(40);
        const int atSpeed = m.readTps();
        if (c.sign == 0) {
            EXPECT_EQ(idle, 0);
            EXPECT_EQ(atSpeed, 0);
        } else {
            // More than the 5 counts the gas calibration needs to see a sensor.
            EXPECT_GT(c.sign * (atSpeed - idle), 5);
        }
    }
}

TEST(BoardModel, HeatingCountsDownInUnitsOfFourSeconds)
{
    BoardModel m;
    m.setRam(RamHeatingLeft, 3);   // 12 s
    EXPECT_EQ(m.ram(RamControl) & CtlHeatingDone, 0);
    m.advance(4000);
    EXPECT_EQ(m.ram(RamHeatingLeft), 2);
    EXPECT_EQ(m.ram(RamControl) & CtlHeatingDone, 0);
    m.advance(8000);
    EXPECT_EQ(m.ram(RamHeatingLeft), 0);
    EXPECT_NE(m.ram(RamControl) & CtlHeatingDone, 0);
    // The tool's motor bit travels through the board's own updates.
    takeMotor(m);
    m.advance(100);
    EXPECT_EQ(m.ram(RamControl), CtlHeatingDone | CtlToolOwnsMotor);
}

TEST(BoardModel, VaporizerWarmsUpAndTheBoardGoesOnGasAboveTheSwitchingSpeed)
{
    BoardModel m;
    m.setEngineSpeed(8);
    const int cold = m.readTemp();
    EXPECT_GT(cold, 128);   // colder than 25 C
    m.advance(120000);
    EXPECT_LT(m.readTemp(), m.eeprom(EeSogliaTemp));   // warmer than the threshold
    EXPECT_EQ(m.ram(RamFuel) & FuelGas, 0);            // idling: still on petrol
    EXPECT_EQ(m.ram(RamSwitchLeds), 0x0F);

    m.setEngineSpeed(m.eeprom(EeSogliaComm));
    m.advance(100);
    EXPECT_NE(m.ram(RamFuel) & FuelGas, 0);
    EXPECT_EQ(m.ram(RamSwitchLeds), 0xFF);
    m.setRam(RamGasLevel, 49);   // reserve
    m.advance(100);
    EXPECT_NE(m.ram(RamSwitchLeds), 0xFF);

    m.setEngineSpeed(0);   // engine stopped: back to petrol
    m.advance(100);
    EXPECT_EQ(m.ram(RamFuel) & FuelGas, 0);
}

TEST(BoardModel, ColdVaporizerKeepsThePetrolOn)
{
    BoardModel m;
    m.setEngineSpeed(40);
    m.advance(1000);
    EXPECT_EQ(m.ram(RamFuel) & FuelGas, 0);
    m.setVaporizer(20);
    m.advance(100);
    EXPECT_NE(m.ram(RamFuel) & FuelGas, 0);
}

TEST(BoardModel, NotLiveHoldsEveryCell)
{
    BoardModel m;
    m.runDemoDriver();
    m.setLive(false);
    m.setRam(RamSpeed, 77);
    m.setRam(RamCutOff, CutOffActive);
    m.advance(5000);
    EXPECT_EQ(m.ram(RamSpeed), 77);
    EXPECT_EQ(m.ram(RamCutOff), CutOffActive);
}

// A slow probe: rich only from 106, lean only from 99, the side kept in between. A held TPS
// reads its value whatever the throttle.
TEST(BoardModel, SlowProbeKeepsItsSideAndAHeldTpsItsReading)
{
    BoardModel m;
    m.setEngineSpeed(35);
    takeMotor(m);
    m.setMixturePoint(102);
    m.setProbeHysteresis(3);
    std::vector<bool> rich;
    for (int pos : {99, 100, 105, 106, 105, 100, 99, 100}) {
        m.stepMotor(std::uint8_t(pos));
        rich.push_back(readsRich(m));
    }
    EXPECT_EQ(rich, (std::vector<bool>{false, false, false, true, true, true, false, false}));

    m.holdTps(60);
    EXPECT_EQ(m.readTps(), 60);
    m.setEngineSpeed(8);
    EXPECT_EQ(m.readTps(), 60);
    m.holdTps(-1);
    EXPECT_NE(m.readTps(), 60);
}

// The demo's driver does what the gas calibration asks while the tool holds the motor: 3500
// rpm however long the fitter takes, through the single steps of the search and the 20 s after
// the jump to the new default, then idle; the cycle again once the tool lets go.
TEST(BoardModel, DemoDriverFollowsTheGasCalibration)
{
    BoardModel m;
    m.runDemoDriver();
    m.advance(500);
    takeMotor(m);
    m.stepMotor(97);
    m.advance(60000);
    EXPECT_EQ(m.ram(RamSpeed), 35);
    for (int pos = 98; pos <= 110; ++pos) {
        m.stepMotor(std::uint8_t(pos));
        m.advance(250);
    }
    m.stepMotor(120);
    m.advance(19500);
    EXPECT_EQ(m.ram(RamSpeed), 35);
    m.advance(3500);
    EXPECT_EQ(m.ram(RamSpeed), 8);
    for (int pos = 119; pos > 110; --pos) {
        m.stepMotor(std::uint8_t(pos));
        m.advance(250);
    }
    m.advance(30000);
    EXPECT_EQ(m.ram(RamSpeed), 8);

    m.setRam(RamControl, std::uint8_t(m.ram(RamControl) & ~CtlToolOwnsMotor));
    int high = 0;
    for (int t = 0; t < 40000; t += 100) {
        m.advance(100);
        high = std::max<int>(high, m.ram(RamSpeed));
    }
    EXPECT_GE(high, 60);
}

// Told to keep the revs, the demo's driver stays at 3500 rpm past the 20 s after the jump, while
// the tool closes the motor step by step, and lets the engine idle once told no more.
TEST(BoardModel, DemoDriverKeepsTheRevsAfterTheHoldWhenTold)
{
    BoardModel m;
    m.runDemoDriver();
    m.setKeepRevsAfterHold(true);
    m.advance(500);
    takeMotor(m);
    m.stepMotor(97);
    m.advance(5000);
    for (int pos = 98; pos <= 110; ++pos) {
        m.stepMotor(std::uint8_t(pos));
        m.advance(250);
    }
    m.stepMotor(120);
    m.advance(23000);
    for (int pos = 119; pos >= 27; --pos) {
        m.stepMotor(std::uint8_t(pos));
        m.advance(250);
    }
    EXPECT_EQ(m.ram(RamSpeed), 35);
    m.setKeepRevsAfterHold(false);
    m.advance(3500);
    EXPECT_EQ(m.ram(RamSpeed), 8);
}
