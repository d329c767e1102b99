#pragma once
// Putting the board back to its default cells: every default written, every cell read back and
// compared.
#include "files/block_transfer.h"

#include <functional>
#include <vector>

// One gauge step per write and one per read-back.
constexpr int ResetSteps = 2 * Cell::BlockSize;

struct ResetOutcome {
    int written = 0;   // cells written before the link dropped
    int readBack = 0;  // cells read back before the link dropped
    std::vector<int> mismatched; // cells that read back another value than their default
    // Every cell written and read back with its default: a cell not read back is not verified.
    bool verified() const
    {
        return written == Cell::BlockSize && readBack == Cell::BlockSize && mismatched.empty();
    }
};

// All 42 writes in cell order, then the 42 read-backs; step(n) is called after the n-th write
// (n = 1..42) and before the read-back it counts (n = 43..84). Nothing is retried; once the
// link drops nothing more is sent. A plain function of the board session, no window.
ResetOutcome resetBoard(BoardSession &board, const CellBlock &defaults,
                        const std::function<void(int step)> &step = {});
