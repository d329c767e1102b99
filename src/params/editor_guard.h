#pragma once
// The test every parameter editor starts with: write only while no read is filling the editors
// and the link is up. Off line the user is told once per off-line period and nothing is
// written; while ReloadPending is set nothing is written either, and a change the tool's own
// fill makes is not reported.
#include "link/board_image.h"
#include "link/board_session.h"
#include "params/editors.h"

#include <cstdint>
#include <utility>
#include <vector>

class Dictionary;
class WindowFrame;

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame);

// One change of an editor's control, from the guard to the last write. A change that does not
// reach the board (refused off line, refused while a wake's full read is due, or cut short by a
// write or a read that got no reply) puts the pages back to what the board holds when it ends,
// each time, so no control shows a value the board never took. Putting them back fills the
// controls as a read does, so their change events write nothing. A change the tool's own fill
// makes is neither written nor put back.
class EditorChange {
public:
    explicit EditorChange(const EditorContext &context);
    ~EditorChange();
    EditorChange(const EditorChange &) = delete;
    EditorChange &operator=(const EditorChange &) = delete;

    // The guard; false when nothing may be written.
    bool mayWrite();
    // One cell written. A write without a reply is shown as the board held the cell before it:
    // that value is the last one the tool knows for certain.
    WriteOutcome write(std::uint8_t address, std::uint8_t value);

private:
    const EditorContext &m_c;
    bool m_refused = false;
    bool m_started = false;
    std::vector<std::pair<std::uint8_t, CellState>> m_unconfirmed;
};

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
