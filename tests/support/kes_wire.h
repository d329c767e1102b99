#pragma once
// The wire orders the tests compare the simulated board's record of transactions with.
#include "kes_test_clock.h"
#include "link/board_session.h"
#include "sim/board_simulator.h"

#include <functional>

#include <initializer_list>
#include <utility>
#include <vector>

namespace kestest {

using Wire = std::vector<std::pair<int, int>>;   // command, argument

inline Wire wireOf(const std::vector<sim::Transaction> &record)
{
    Wire out;
    for (const auto &t : record)
        out.emplace_back(t.cmd, t.arg);
    return out;
}

inline Wire reads(int cmd, std::initializer_list<int> args)
{
    Wire out;
    for (int a : args)
        out.emplace_back(cmd, a);
    return out;
}

inline Wire operator+(Wire a, const Wire &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// EEPROM writes as they go on the wire: the address, then the value.
inline Wire writes(std::initializer_list<std::pair<int, int>> cells)
{
    Wire out;
    for (const auto &[address, value] : cells) {
        out.emplace_back(CmdSetAddress, address);
        out.emplace_back(CmdWriteEE, value);
    }
    return out;
}

inline const Wire FullRead = reads(CmdReadRAM, {0xB5})
                      + reads(CmdReadEE, {1,  6,  16, 17, 5,  4,  10, 9,  2,  7,  3,  8,  14, 15, 19,
                                          20, 11, 12, 13, 13, 23, 31, 26, 25, 27, 28, 30, 32, 29});

// Takes the link off line the way a board that stops answering does: one tick into silence, its
// time-out passed on a stepping clock. The board answers again afterwards; the record is left empty.
inline void tickIntoSilence(sim::BoardSimulator &board, const std::function<void()> &tick)
{
    {
        SteppingClock clock(1000);
        ClockScope scope(&clock);
        board.silentFrom(board.transactionCount());
        tick();
        board.silentFrom(-1);
    }
    board.clearTransactions();
}

} // namespace kestest
