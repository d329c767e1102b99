#include "params/editor_guard.h"

#include "core/dictionary.h"
#include "core/editor_write_guard.h"
#include "link/board_session.h"
#include "pages/window_frame.h"

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame)
{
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

EditorsHeld::EditorsHeld(BoardSession &board) : m_board(board), m_before(board.holdEditors())
{
}

EditorsHeld::~EditorsHeld()
{
    m_board.releaseEditors(m_before);
}
