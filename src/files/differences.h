#pragma once
// The cells in which two sets of the 42 differ: one listing for the compare window, the restore
// of the values found at connect and the command line's diff.
#include "files/block_transfer.h"

#include <cstdint>
#include <vector>

struct CellDifference {
    int cell;
    std::uint8_t now;   // what the board holds
    std::uint8_t other; // what the file or the kept set holds
    friend bool operator==(const CellDifference &, const CellDifference &) = default;
};

// The cells that differ, in ascending cell order.
std::vector<CellDifference> cellDifferences(const CellBlock &now, const CellBlock &other);
