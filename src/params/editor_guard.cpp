#include "params/editor_guard.h"

#include "core/dictionary.h"
#include "core/editor_write_guard.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame)
{
    // The tool's own fill, also one the link dropped under: the monitor shows the drop.
    if (board.fillingEditors())
        return false;
    switch (EditorWriteGuard(board.reloadPending(), board.linkOnLine())) {
    case GuardAction::Write:
        return true;
    case GuardAction::ReportOffline:
        frame.reportError(texts.line(TextLine::NotOnLine), ErrorCode::NotOnLine);
        return false;
    case GuardAction::Ignore:
        break;
    }
    return false;
}

EditorChange::EditorChange(const EditorContext &context) : m_c(context) {}

EditorChange::~EditorChange()
{
    // On line at the end, every write of the change got its reply and the refresh after it
    // showed the board: nothing to put back.
    if (!m_refused && !(m_started && !m_c.board.linkOnLine()))
        return;
    BoardImage shown = m_c.board.image();
    for (const auto &[address, before] : m_unconfirmed)
        shown = shown.withCell(address, before);
    m_c.reads.showBoardImage(shown);
}

bool EditorChange::mayWrite()
{
    // The tool's own fill raises the change events too; those are neither written nor put back.
    const bool usersHand = !m_c.board.fillingEditors();
    if (editorMayWrite(m_c.board, m_c.texts, m_c.frame)) {
        m_started = true;
        return true;
    }
    m_refused = usersHand;
    return false;
}

WriteOutcome EditorChange::write(std::uint8_t address, std::uint8_t value)
{
    const CellState before = m_c.board.image().cell(address);
    const WriteOutcome outcome = m_c.board.WriteSyncEE(address, value);
    if (outcome == WriteOutcome::Unconfirmed)
        m_unconfirmed.emplace_back(address, before);
    return outcome;
}

EditorsHeld::EditorsHeld(BoardSession &board) : m_board(board), m_before(board.holdEditors())
{
}

EditorsHeld::~EditorsHeld()
{
    m_board.releaseEditors(m_before);
}
