#pragma once
// Putting the board back to its default cells: every default written, every cell read back and
// compared.
#include "files/block_write.h"

#include <functional>

// One gauge step per write and one per read-back.
constexpr int ResetSteps = 2 * Cell::BlockSize;

// All 42 writes in cell order, then the 42 read-backs; step(n) is called after the n-th write
// (n = 1..42) and before the read-back it counts (n = 43..84). Nothing is retried; once the
// link drops nothing more is sent. A plain function of the board session, no window.
BlockWriteOutcome resetBoard(BoardSession &board, const CellBlock &defaults,
                             const std::function<void(int step)> &step = {});
