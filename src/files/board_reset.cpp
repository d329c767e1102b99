/*
 * Writes the default block through writeCells and turns its progress stages into one running step
 * count.
 */
#include "files/board_reset.h"

#include "link/board_session.h"

BlockWriteOutcome resetBoard(BoardSession &board, const CellBlock &defaults,
                             const std::function<void(int step)> &step)
{
    return writeCells(board, blockCellWrites(defaults), Verify::ReadBack,
                      [&](BlockWriteStage stage, int n) {
                          if (!step)
                              return;
                          // The ReadBack stage is passed over, so a read-back counts once; the
                          // first one, n = 1, gives step 43.
                          if (stage == BlockWriteStage::Written)
                              step(n);
                          else if (stage == BlockWriteStage::ReadingBack)
                              step(Cell::BlockSize + n);
                      });
}
