#pragma once
// The simulated board that --demo runs inside the program, on its own thread.
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class DemoEnginePanel;
namespace sim {
class BoardSimulator;
}

class DemoBoard {
public:
    DemoBoard();
    ~DemoBoard();
    // boardStatus 0..2 puts that value into the board's status cell; any other keeps the
    // factory status.
    bool start(QString *error, int boardStatus = -1);
    QString devicePath() const;
    // The simulated board's 42 parameter cells as they are now; zeros before start().
    std::array<std::uint8_t, 42> cells() const;
    // The window with the fitter's hands on the demo engine; nothing before start().
    void showEngineControls();

    // Two of those hands, for the pictures of a gas calibration: the revs kept up after the hold,
    // and the engine's mixture point in steps (raw position - 27).
    void keepRevsAfterHold(bool keep);
    void setMixtureSteps(int steps);
    // Where the step motor stands, in steps.
    int motorSteps() const;
    // The ignition key turned off, for the pictures of the window off line: the board answers
    // nothing from now on and sends no wake.
    void switchOff();

private:
    std::unique_ptr<sim::BoardSimulator> m_sim;
    std::unique_ptr<DemoEnginePanel> m_engine;
};
