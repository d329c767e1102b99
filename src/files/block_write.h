#pragma once
// Writing a set of parameter cells and reading each back: the one path of every operation that
// puts many cells on the board (a file's load, the reset, the restore of the values found at
// connect, the command line's write). It tells what became of each write, what the board holds
// after each read-back, and which cells hold another value than the one sent.
#include "files/block_transfer.h"
#include "link/board_session.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Whether the cells are read back once all of them are written.
enum class Verify { ReadBack, Skip };

// One cell of the set, as it ended.
struct CellWriteResult {
    int cell = 0;
    std::uint8_t sent = 0;
    WriteOutcome write = WriteOutcome::NotSent;
    // What the board record holds for the cell after its read-back; none when it was not read
    // back.
    std::optional<std::uint8_t> readBack;
    bool differs() const { return readBack && *readBack != sent; }
};

struct BlockWriteOutcome {
    // Every cell asked for, in the order written.
    std::vector<CellWriteResult> cells;

    int total() const { return int(cells.size()); }
    // The writes the board acknowledged. Once one write fails nothing more is sent, so these
    // are the first acknowledged() cells.
    int acknowledged() const;
    // The cells read back (only ever after every write was acknowledged).
    int readBack() const;
    bool allWritten() const { return acknowledged() == total(); }
    bool allReadBack() const { return readBack() == total(); }
    // The write that went out and got no reply: the board may or may not have stored it.
    std::optional<CellWriteResult> unconfirmed() const;
    // The cells read back with another value than the one sent, in the order written.
    std::vector<CellWriteResult> differing() const;
    // Every cell written, read back and holding what was sent.
    bool verified() const { return allWritten() && allReadBack() && differing().empty(); }
};

// How far the write has gone; n counts from 1 in the order of the cells.
enum class BlockWriteStage {
    Written,     // after the n-th write, when the board acknowledged it
    ReadingBack, // before the n-th read-back
    ReadBack,    // after the n-th read-back, when the board answered it
};
using BlockWriteProgress = std::function<void(BlockWriteStage stage, int n)>;

// Writes the cells in the order given (ascending cell order, by the board's rule for a block),
// then, with Verify::ReadBack and only when every write was acknowledged, reads each back.
// Nothing is retried; once the link drops nothing more is sent, and each cell left is told to the
// session's write observer as not sent.
BlockWriteOutcome writeCells(BoardSession &board, const std::vector<CellWrite> &cells,
                             Verify verify, const BlockWriteProgress &progress = {});

// The 42 cells of a block, as writeCells takes them.
std::vector<CellWrite> blockCellWrites(const CellBlock &cells);

// The words for a write that got no reply, e.g. "SpeedMinClose (9) may have been stored: its
// write got no reply".
QString unconfirmedCellText(const CellWriteResult &cell);
