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
    // boardStatus 0..2 puts that value into the board's status cell; any other keeps the
    // factory status.
    bool start(QString *error, int boardStatus = -1);
    QString devicePath() const;

private:
    std::unique_ptr<sim::BoardSimulator> m_sim;
};
