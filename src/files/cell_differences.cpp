/*
 * Compares two blocks index by index and lists the unequal cells with both values; equal blocks
 * give an empty list.
 */
#include "files/cell_differences.h"

namespace asfound {

std::vector<CellDifference> differences(const CellBlock &now, const CellBlock &other)
{
    std::vector<CellDifference> out;
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
        const std::size_t i = std::size_t(cell);
        if (now[i] != other[i])
            out.push_back({cell, now[i], other[i]});
    }
    return out;
}

} // namespace asfound
