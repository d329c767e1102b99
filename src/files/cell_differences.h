#pragma once
// Where two sets of the 42 cells differ, cell by cell: the board against a file or against the
// values found at connect.
#include "files/block_transfer.h"

#include <cstdint>
#include <vector>

namespace asfound {

struct CellDifference {
    int cell;
    std::uint8_t now;   // what the board holds
    std::uint8_t other; // what the file or the kept set holds
    friend bool operator==(const CellDifference &, const CellDifference &) = default;
};

// The cells that differ, in ascending cell order.
std::vector<CellDifference> differences(const CellBlock &now, const CellBlock &other);

} // namespace asfound
