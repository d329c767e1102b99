// The reset as the window's button runs it: refused on an incomplete VUPE.DEF, asked, gauged,
// told, and the window read again.
#include "files_ui/board_reset_click.h"

#include "core/dictionary.h"
#include "files/board_reset.h"
#include "link/board_session.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"

#include <QCoreApplication>

namespace {

// Zeros standing in for numbers VUPE.DEF lacked would wipe the board and then pass their own
// check, so the reset runs only on a complete file.
QString refusalText()
{
    return QCoreApplication::translate(
        "BoardReset",
        "The board was not reset: VUPE.DEF was missing or incomplete when the program started. "
        "It needs a heading line and then 42 lines, each a whole number from 0 to 255.\n"
        "Nothing was written to the board.");
}

// Every cell the board holds is replaced, and nothing keeps them: asked first.
QString questionText()
{
    return QCoreApplication::translate("BoardReset",
                                       "Write the 42 defaults of VUPE.DEF to the board?");
}

QString cutShortText(const BlockWriteOutcome &outcome)
{
    QString text = QCoreApplication::translate("BoardReset",
                                               "The reset was cut short: the board stopped "
                                               "answering after %1 of %2 writes and %3 of %2 "
                                               "read-backs.")
                       .arg(outcome.acknowledged())
                       .arg(Cell::BlockSize)
                       .arg(outcome.readBack());
    if (const auto cell = outcome.unconfirmed())
        text += QChar(' ') + unconfirmedCellText(*cell) + QChar('.');
    return text;
}

} // namespace

BoardReset::BoardReset(const FilesContext &context) : m_c(context) {}

void BoardReset::ResetBtnClick()
{
    if (!files::mayStart(m_c))
        return;
    if (!m_c.defaults.complete) {
        files::showFailure(m_c.frame, refusalText());
        return;
    }
    if (!files::confirm(m_c.frame, questionText(), QStringLiteral("ResetQuestion")))
        return;
    // The window's timer ran while the question showed: the link may have gone, or a wake may
    // have left a full read to do.
    if (!files::mayStart(m_c))
        return;
    m_c.frame.showWait(m_c.texts.line(TextLine::ResetWait), 0, ResetSteps);
    BlockWriteOutcome outcome;
    {
        // One step of undo; its read-backs inside it, so a cell that kept another value is
        // journaled as differing.
        const BoardSession::WriteGroup group(m_c.board, QStringLiteral("reset"));
        outcome = resetBoard(m_c.board, m_c.defaults.table,
                             [this](int step) { m_c.frame.setWaitProgress(step); });
    }
    m_c.frame.hideWait();

    const QString failed = m_c.texts.line(TextLine::ResetCheckFailed);
    if (!outcome.allWritten() || !outcome.allReadBack())
        m_c.frame.reportError(failed + QChar('\n') + cutShortText(outcome),
                              ErrorCode::ResetCheckFailed);
    else if (!outcome.verified())
        m_c.frame.reportError(failed, ErrorCode::ResetCheckFailed);
    else
        files::showMessage(m_c.frame, m_c.texts.line(TextLine::Done));

    m_c.reads.InitParameter();
}
