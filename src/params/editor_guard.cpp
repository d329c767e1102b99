#include "params/editor_guard.h"

#include "core/dictionary.h"
#include "core/editor_write_guard.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"

#include <QObject>

namespace {

// Ignore also for the tool's own fill; ReportOffline once the report has been asked for.
GuardAction editorGuard(BoardSession &board, const Dictionary &texts, WindowFrame &frame)
{
    // The tool's own fill, also one the link dropped under: the monitor shows the drop.
    if (board.fillingEditors())
        return GuardAction::Ignore;
    const GuardAction action = EditorWriteGuard(board.reloadPending(), board.linkOnLine());
    if (action == GuardAction::ReportOffline)
        frame.reportError(texts.line(TextLine::NotOnLine), ErrorCode::NotOnLine);
    return action;
}

} // namespace

bool editorMayWrite(BoardSession &board, const Dictionary &texts, WindowFrame &frame)
{
    return editorGuard(board, texts, frame) == GuardAction::Write;
}

std::optional<std::uint8_t> lastKnownCell(const BoardSession &board, std::uint8_t address)
{
    const CellState cell = board.image().cell(address);
    if (cell.known == Known::Never)
        return std::nullopt;
    return cell.value;
}

EditorChange::EditorChange(const EditorContext &context, const QObject *control)
    : m_c(context), m_group(context.board, control->objectName())
{
    Q_ASSERT(!control->objectName().isEmpty());
}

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

bool EditorChange::mayWrite(const std::vector<CellWrite> &meant)
{
    // The tool's own fill raises the change events too; those are neither written nor put back.
    const bool usersHand = !m_c.board.fillingEditors();
    switch (editorGuard(m_c.board, m_c.texts, m_c.frame)) {
    case GuardAction::Write:
        m_started = true;
        return true;
    case GuardAction::ReportOffline:
        for (const CellWrite &w : meant)
            m_c.board.noteNotSent(w.address, w.value);
        break;
    case GuardAction::Ignore:
        break;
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
