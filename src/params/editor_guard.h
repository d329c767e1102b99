#pragma once
// The test every parameter editor starts with: write only while no read is filling the editors
// and the link is up. Off line the user is told once per off-line period and nothing is
// written; while ReloadPending is set nothing is written either, and a change the tool's own
// fill makes is not reported.
#include "core/board_addresses.h"
#include "link/board_image.h"
#include "link/board_session.h"
#include "params/editors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class Dictionary;
class QObject;
class WindowFrame;

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame);

// One change of an editor's control, from the guard to the last write. A change that does not
// reach the board (refused off line, refused while a wake's full read is due, or cut short by a
// write or a read that got no reply) puts the pages back to what the board holds when it ends,
// each time, so no control shows a value the board never took. Putting them back fills the
// controls as a read does, so their change events write nothing. A change the tool's own fill
// makes is neither written nor put back.
//
// The change is one group of writes named by its control's object name, as the journal and
// the undo show it. The group lives as long as the change, so the refresh that reads the page
// back is inside it and a cell the board did not keep is told as such.
class EditorChange {
public:
    EditorChange(const EditorContext &context, const QObject *control);
    ~EditorChange();
    EditorChange(const EditorChange &) = delete;
    EditorChange &operator=(const EditorChange &) = delete;

    // The guard; false when nothing may be written. A change of the user's hand refused off
    // line is told as not sent, one cell for each of meant: what the change would have written
    // (nothing goes on the wire). Refused while a full read is due, or the tool's own fill, it
    // is told nowhere.
    bool mayWrite(const std::vector<CellWrite> &meant);
    // One cell written. A write without a reply is shown as the board held the cell before it:
    // that value is the last one the tool knows for certain.
    WriteOutcome write(std::uint8_t address, std::uint8_t value);

private:
    const EditorContext &m_c;
    BoardSession::WriteGroup m_group;
    bool m_refused = false;
    bool m_started = false;
    std::vector<std::pair<std::uint8_t, CellState>> m_unconfirmed;
};

// The writes of a preset's table, or none when the choice has no table.
template <std::size_t N>
std::vector<CellWrite> tableWrites(const std::optional<std::array<CellWrite, N>> &table)
{
    return table ? std::vector<CellWrite>(table->begin(), table->end()) : std::vector<CellWrite>{};
}

// What the record last knew of a cell, whenever it knew it; none when it never has. The bit-field
// editors build their byte on it when they cannot read the board's own.
std::optional<std::uint8_t> lastKnownCell(const BoardSession &board, std::uint8_t address);

// For the tool's own move of a control whose change event would write: while one lives, the
// editors' change events write nothing, as during a read. ReloadPending is given back as it was.
class EditorsHeld {
public:
    explicit EditorsHeld(BoardSession &board);
    ~EditorsHeld();
    EditorsHeld(const EditorsHeld &) = delete;
    EditorsHeld &operator=(const EditorsHeld &) = delete;

private:
    BoardSession &m_board;
    BoardSession::EditorsHold m_before;
};
