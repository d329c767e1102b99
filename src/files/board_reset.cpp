#include "files/board_reset.h"

#include "link/board_session.h"

ResetOutcome resetBoard(BoardSession &board, const CellBlock &defaults,
                        const std::function<void(int step)> &step)
{
    ResetOutcome outcome;
    auto advance = [&](int n) {
        if (step)
            step(n);
    };
    outcome.written = writeBlock(board, defaults, [&](int cell) { advance(cell + 1); });
    if (outcome.written < Cell::BlockSize)
        return outcome;
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
        advance(Cell::BlockSize + cell + 1);
        std::uint8_t value = 0;
        board.ReadSyncData(CmdReadEE, std::uint8_t(cell), value);
        if (!board.LinkOnLine)
            break;
        ++outcome.readBack;
        if (value != defaults[std::size_t(cell)])
            outcome.mismatched.push_back(cell);
    }
    return outcome;
}
