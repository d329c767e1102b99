#pragma once
// The 42 parameter cells as one block, moved between the board and the tool in ascending cell
// order. Plain functions of the board session: no window, so any front end can use them.
#include "core/board_addresses.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class BoardSession;

using CellBlock = std::array<std::uint8_t, Cell::BlockSize>;

// Called after each cell with its number.
using CellProgress = std::function<void(int cell)>;

// What a block read got. Once the link drops no cell after it is asked for (the link would do
// no traffic), so the cells read are always 0..done()-1.
struct BlockRead {
    std::array<std::optional<std::uint8_t>, Cell::BlockSize> cells{};
    int done() const;
    bool complete() const { return done() == Cell::BlockSize; }
    // The values, only when every cell was read.
    std::optional<CellBlock> values() const;
};

// One CmdReadEE per cell. A reply counts only while the link stays on line.
BlockRead readBlock(BoardSession &board, const CellProgress &afterCell = {});

// The writes of a block, and the read-back that checks them, are in files/block_write.h.
