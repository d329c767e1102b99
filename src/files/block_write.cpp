/*
 * Sends a list of cell writes to the board and records what became of each. writeCells makes two
 * passes over one result list, all writes first and then all read-backs, and each pass ends at its
 * first failure. The counting and filtering methods work only on that finished list.
 */
#include "files/block_write.h"

#include "core/cell_texts.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

int BlockWriteOutcome::acknowledged() const
{
    return int(std::count_if(cells.begin(), cells.end(), [](const CellWriteResult &c) {
        return c.write == WriteOutcome::Acknowledged;
    }));
}

int BlockWriteOutcome::readBack() const
{
    return int(std::count_if(cells.begin(), cells.end(),
                             [](const CellWriteResult &c) { return c.readBack.has_value(); }));
}

std::optional<CellWriteResult> BlockWriteOutcome::unconfirmed() const
{
    // writeCells stops at the first write that is not acknowledged, so its result holds at most
    // one such cell.
    for (const CellWriteResult &c : cells)
        if (c.write == WriteOutcome::Unconfirmed)
            return c;
    return std::nullopt;
}

std::vector<CellWriteResult> BlockWriteOutcome::differing() const
{
    std::vector<CellWriteResult> out;
    std::copy_if(cells.begin(), cells.end(), std::back_inserter(out),
                 [](const CellWriteResult &c) { return c.differs(); });
    return out;
}

BlockWriteOutcome writeCells(BoardSession &board, const std::vector<CellWrite> &cells,
                             Verify verify, const BlockWriteProgress &progress)
{
    auto tell = [&](BlockWriteStage stage, int n) {
        if (progress)
            progress(stage, n);
    };
    BlockWriteOutcome outcome;
    outcome.cells.reserve(cells.size());
    // Each cell starts as NotSent, so a result cut short still has one entry per cell asked for.
    for (const CellWrite &w : cells)
        outcome.cells.push_back({w.address, w.value, WriteOutcome::NotSent, std::nullopt});

    for (std::size_t i = 0; i < cells.size(); ++i) {
        CellWriteResult &c = outcome.cells[i];
        c.write = board.WriteSyncEE(std::uint8_t(c.cell), c.sent);
        // With five cells and no reply to the third, acknowledged() gives 2, the third is
        // Unconfirmed and the last two stay NotSent.
        if (c.write != WriteOutcome::Acknowledged) {
            // The rest was asked for and never sent: said so, so that none of it goes unrecorded.
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                board.noteNotSent(std::uint8_t(outcome.cells[j].cell), outcome.cells[j].sent);
            return outcome;
        }
        tell(BlockWriteStage::Written, int(i) + 1);
    }
    // Without read-backs verified() is false for a non-empty set, even when all writes were
    // acknowledged.
    if (verify == Verify::Skip)
        return outcome;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CellWriteResult &c = outcome.cells[i];
        tell(BlockWriteStage::ReadingBack, int(i) + 1);
        std::uint8_t ignored = 0;
        board.ReadSyncData(CmdReadEE, std::uint8_t(c.cell), ignored);
        // What the board holds is what the record of the board now says, read just now.
        const CellState state = board.image().cell(c.cell);
        // A failed read ends the pass: earlier read-backs stay in the result, while this cell and
        // the later ones have none.
        if (!board.linkOnLine() || state.known != Known::Read)
            break;
        c.readBack = state.value;
        tell(BlockWriteStage::ReadBack, int(i) + 1);
    }
    return outcome;
}

std::vector<CellWrite> blockCellWrites(const CellBlock &cells)
{
    std::vector<CellWrite> out;
    out.reserve(cells.size());
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell)
        out.push_back({quint8(cell), cells[std::size_t(cell)]});
    return out;
}

QString unconfirmedCellText(const CellWriteResult &cell)
{
    return QCoreApplication::translate("BlockWrite",
                                       "%1 (%2) may have been stored: its write got no reply")
        .arg(cellName(cell.cell))
        .arg(cell.cell);
}
