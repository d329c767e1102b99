#pragma once
// The test every parameter editor starts with: write only while no read is filling the editors
// and the link is up. Off line the user is told once per off-line period and nothing is
// written; while ReloadPending is set the change event is the tool's own and does nothing.
class BoardSession;
class Dictionary;
class WindowFrame;

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame);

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
    bool m_before;
};
