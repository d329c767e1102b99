/*
 * Reads the parameter cells in order and stops once the link is down, leaving the rest empty. The
 * block's values are handed out only when no cell is missing.
 */
#include "files/block_transfer.h"

#include "link/board_session.h"

int BlockRead::done() const
{
    int n = 0;
    while (n < Cell::BlockSize && cells[std::size_t(n)])
        ++n;
    return n;
}

std::optional<CellBlock> BlockRead::values() const
{
    if (!complete())
        return std::nullopt;
    CellBlock out{};
    for (int i = 0; i < Cell::BlockSize; ++i)
        out[std::size_t(i)] = *cells[std::size_t(i)];
    return out;
}

BlockRead readBlock(BoardSession &board, const CellProgress &afterCell)
{
    BlockRead read;
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
        std::uint8_t value = 0;
        board.ReadSyncData(CmdReadEE, std::uint8_t(cell), value);
        // Tested before the store, so the 0 set above is not kept as a reading.
        if (!board.linkOnLine())
            break;
        read.cells[std::size_t(cell)] = value;
        if (afterCell)
            afterCell(cell);
    }
    return read;
}
