#pragma once
// The simulated board that --demo runs inside the program, on its own thread.
#include <QString>
#include <memory>

namespace sim {
class BoardSimulator;
}

class DemoBoard {
public:
    DemoBoard();
    ~DemoBoard();
    bool start(QString *error);
    QString devicePath() const;
    // The running board, for the demo's engine controls; null before start().
    sim::BoardSimulator *simulator() const { return m_sim.get(); }

private:
    std::unique_ptr<sim::BoardSimulator> m_sim;
};
