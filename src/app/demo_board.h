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

private:
    std::unique_ptr<sim::BoardSimulator> m_sim;
};
