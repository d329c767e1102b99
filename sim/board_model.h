#pragma once
// What the simulated board knows and how its engine behaves. No I/O and no
// clock of its own: the owner moves it on with advance(), so a test can drive
// it step by step and the simulator drives it by real time.
#include "sim/board_protocol.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// The lambda probe fitted to the engine.
enum class ProbeKind { Narrow, Mid, Wide, Inverted };   // 0..0.8 V, 0.8..1.6 V, 0..5 V, 5..0 V
// The throttle-position sensor fitted.
enum class TpsKind { None, Increasing, Decreasing };

// One step of the driver: ramp the engine to `speed` (units of 100 rpm), then
// hold it there for `holdMs`.
struct DriverStep {
    int speed;
    int holdMs;
};

class BoardModel {
public:
    BoardModel();   // factory EEPROM, engine idling at a fixed speed, cold vaporizer

    // Moves the model on by `ms` milliseconds.
    void advance(double ms);
    double elapsedMs() const { return m_elapsedMs; }
    // Off: nothing changes with time, so a test can hold any cell where it put it.
    void setLive(bool live) { m_live = live; }

    // Cells. Addresses outside the range read 0 and ignore writes.
    std::uint8_t eeprom(int address) const;
    void setEeprom(int address, std::uint8_t value);
    // RAM 0x80..0xFF. Writing the heating count (0x85) or the motor position
    // (0x8B) re-seeds the model there; the other cells the model drives (the
    // speed pair, the heating-done, gas and cut-off bits, the LED pattern)
    // are recomputed on the next advance unless the model is not live.
    std::uint8_t ram(int address) const;
    void setRam(int address, std::uint8_t value);

    // Direct sensor reads.
    std::uint8_t readTemp() const;
    std::uint8_t readLambda() const;
    std::uint8_t readTps() const;
    // The motor reaches the commanded position at once.
    void stepMotor(std::uint8_t position);

    // Sensors fitted. These change only the hardware, not what the EEPROM says
    // about it; configureEepromFor() writes the matching cells.
    void setProbe(ProbeKind kind) { m_probe = kind; }
    ProbeKind probe() const { return m_probe; }
    // A probe that never swings (dead, unheated, or cut off): every lambda read gives raw
    // whatever the mixture. No value gives the working probe back.
    void holdLambda(std::optional<std::uint8_t> raw) { m_heldLambda = raw; }
    void setTps(TpsKind kind) { m_tps = kind; }
    TpsKind tps() const { return m_tps; }
    // A sensor stuck at this raw reading whatever the throttle does; a negative value frees it.
    void holdTps(int raw) { m_tpsHeld = raw < 0 ? -1 : std::min(raw, 255); }
    // SogliaLambda (the middle driving style), ConfigFlags bits 1, 2, 6 and Emulation.
    void configureEepromFor(ProbeKind probe, TpsKind tps);

    // Engine. A fixed speed holds both speed readings exactly there. The engine is a
    // 4-cylinder with 2 coils: with another RPM option in the EEPROM the live speed readings
    // are off by the ratio of the option's RPM constant to the engine's own.
    void setEngineSpeed(int hundreds);
    void setDriverScript(std::vector<DriverStep> steps, bool loop);
    // Idle, rev up, hold, back to idle, again and again; while the tool holds the step motor the
    // driver does what the gas calibration asks: revs to 3500 rpm and holds it through the
    // search and the 20 s after it, then lets the engine idle until the tool lets go.
    void runDemoDriver();
    // A fitter who does not let go: after the gas calibration's 20 s hold the demo's driver keeps
    // 3500 rpm until this is cleared, then lets the engine idle.
    void setKeepRevsAfterHold(bool keep) { m_keepRevs = keep; }
    bool keepsRevsAfterHold() const { return m_keepRevs; }
    double engineSpeed() const { return m_speed; }
    double throttle() const;   // 0 closed .. 1 wide open
    bool decelerating() const { return m_phase == Phase::RampDown; }

    // Raw motor position at which the mixture is exactly right: one step above
    // it the probe reads rich, at it and below lean.
    void setMixturePoint(int position);
    int mixturePoint() const { return m_mixturePoint; }
    // A probe slow to turn: with the mixture point M it turns rich only at M + 1 + steps and
    // lean only at M - steps, and keeps its side in between. 0 turns it at the point itself.
    void setProbeHysteresis(int steps);
    bool toolOwnsMotor() const { return (m_ram[RamControl] & CtlToolOwnsMotor) != 0; }

    // Vaporizer probe byte (lower is hotter) and its warm-up target.
    void setVaporizer(std::uint8_t raw) { m_vaporizer = raw; }
    bool onGas() const { return m_onGas; }

private:
    enum class Phase { Fixed, RampUp, RampDown, Hold };
    // The demo's driver: the script, or the gas calibration's instructions while the tool holds
    // the motor (rev, the search's single steps, the jump to the new default, released).
    enum class Fitter { Off, Script, Revving, Searching, Holding, Released };
    void startScript(std::vector<DriverStep> steps, bool loop);
    void followTool();
    void updateProbe();
    void step(double ms);
    void advanceDriver(double ms);
    void startStep(std::size_t index);
    void advanceMotor(double ms);
    void updateCells();
    double richness() const;   // 0 lean .. 1 rich
    bool vaporizerWarm() const;

    std::array<std::uint8_t, EepromSize> m_eeprom{};
    std::array<std::uint8_t, 256> m_ram{};
    bool m_live = true;
    double m_elapsedMs = 0;

    ProbeKind m_probe = ProbeKind::Narrow;
    std::optional<std::uint8_t> m_heldLambda;
    TpsKind m_tps = TpsKind::Increasing;
    int m_tpsHeld = -1;

    // Engine and driver.
    double m_speed = 8;
    double m_lagged = 8;
    std::vector<DriverStep> m_script;
    bool m_loop = false;
    std::size_t m_step = 0;
    Phase m_phase = Phase::Fixed;
    double m_holdLeftMs = 0;
    Fitter m_fitter = Fitter::Off;
    double m_holdStartMs = 0;
    bool m_keepRevs = false;

    // Motor and mixture.
    int m_mixturePoint = 120;
    double m_motor = 120;
    int m_probeHysteresis = 0;
    bool m_probeRich = false;

    double m_vaporizer = 150;
    double m_heatingLeftMs = 0;
    bool m_onGas = false;
};

} // namespace sim
