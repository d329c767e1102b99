#include "files_ui/undo.h"

#include "core/board_addresses.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "files/block_write.h"
#include "files/journal.h"
#include "link/board_session.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

QString cellLabel(int cell)
{
    return QStringLiteral("%1 (%2)").arg(cellName(cell)).arg(cell);
}

// The cells each refresh reads, as the editors of each page write them: the RPM option writes
// the tachometer constants with its code. The TPS type's flags enable controls on several
// pages, so the flags cell, like every cell no page shows, takes the full read.
bool onSwitchPage(int cell)
{
    static constexpr quint8 cells[] = {Cell::RPMConstHigh, Cell::RPMConstLow, Cell::Soglia_Comm,
                                       Cell::SogliaTemp,   Cell::SogliaRestore, Cell::CUTStep,
                                       Cell::Inibition,    Cell::OptionFlags,  Cell::Soglia_Lim,
                                       Cell::RPMOption};
    return std::find(std::begin(cells), std::end(cells), cell) != std::end(cells);
}

bool onEnginePages(int cell)
{
    static constexpr quint8 cells[] = {
        Cell::Def_MAX,      Cell::CloseMax,     Cell::OpenMax,    Cell::SpeedMaxClose,
        Cell::SpeedMaxOpen, Cell::Def_Min,      Cell::CloseMin,   Cell::OpenMin,
        Cell::SpeedMinClose, Cell::SpeedMinOpen, Cell::Soglia_TPS, Cell::TPSHyst,
        Cell::SogliaLambda, Cell::BoostStep,    Cell::BoostTime,  Cell::TimeL,
        Cell::TimeH,        Cell::Heating,      Cell::Emulation};
    return std::find(std::begin(cells), std::end(cells), cell) != std::end(cells);
}

} // namespace

PageRead pageReadFor(const std::vector<int> &cells)
{
    if (cells.empty())
        return PageRead::Full;
    if (std::all_of(cells.begin(), cells.end(), onSwitchPage))
        return PageRead::SwitchPage;
    if (std::all_of(cells.begin(), cells.end(), onEnginePages))
        return PageRead::EnginePages;
    return PageRead::Full;
}

BoardUndo::BoardUndo(const FilesContext &context, Journal &journal)
    : m_c(context), m_journal(journal)
{
}

std::optional<QString> BoardUndo::nextSource() const
{
    if (const auto step = m_journal.nextUndo())
        return step->source;
    return std::nullopt;
}

void BoardUndo::Undo()
{
    const std::optional<Journal::UndoStep> step = m_journal.nextUndo();
    if (!step) {
        files::showMessage(m_c.frame, tr("Nothing to undo."));
        return;
    }
    BoardSession &board = m_c.board;
    const bool offLine = !board.linkOnLine();
    if (offLine || board.reloadPending() || board.fillingEditors()) {
        // The fitter asked for these writes: the journal says they were not sent.
        {
            BoardSession::WriteGroup group(board, journalUndoSource());
            for (const CellWrite &w : step->writes)
                board.noteNotSent(w.address, w.value);
        }
        if (offLine)
            m_c.frame.reportError(m_c.texts.line(TextLine::NotOnLine), ErrorCode::NotOnLine);
        else
            files::showFailure(m_c.frame,
                               tr("Nothing was undone: the window is being filled again with "
                                  "the board's values. Undo again once they are shown."));
        return;
    }

    QStringList unknown;
    for (int cell : step->unknown)
        unknown << cellLabel(cell);
    if (step->writes.empty()) {
        // Nothing of it can ever be put back; the next undo goes on to the step before it.
        m_journal.markUndone(step->step);
        files::showFailure(m_c.frame,
                           tr("%1 cannot be undone: the values its cells held before are not "
                              "known:\n%2")
                               .arg(journalSourceText(step->source),
                                    unknown.join(QLatin1Char('\n'))));
        return;
    }

    const int total = int(step->writes.size());
    // One cell goes as fast as an editor's write; a load's or a reset's many take a while.
    const bool wait = total > 1;
    if (wait)
        m_c.frame.showWait(m_c.texts.line(TextLine::LoadWait), 0, 2 * total);
    std::vector<std::pair<int, CellState>> before;
    for (const CellWrite &w : step->writes)
        before.emplace_back(w.address, board.image().cell(w.address));
    BlockWriteOutcome outcome;
    {
        // The read-backs inside the group, so that the rows say stored or differs.
        BoardSession::WriteGroup group(board, journalUndoSource());
        outcome = writeCells(board, step->writes, Verify::ReadBack,
                             [&](BlockWriteStage stage, int n) {
                                 if (!wait)
                                     return;
                                 if (stage == BlockWriteStage::Written)
                                     m_c.frame.setWaitProgress(n);
                                 else if (stage == BlockWriteStage::ReadBack)
                                     m_c.frame.setWaitProgress(total + n);
                             });
    }
    if (outcome.allWritten())
        m_journal.markUndone(step->step);

    if (board.linkOnLine()) {
        std::vector<int> cells;
        for (const CellWrite &w : step->writes)
            cells.push_back(w.address);
        switch (pageReadFor(cells)) {
        case PageRead::SwitchPage:
            m_c.reads.AggiornaCommutatore();
            break;
        case PageRead::EnginePages:
            m_c.reads.AggiornaParametri();
            break;
        case PageRead::Full:
            m_c.reads.InitParameter();
            break;
        }
    } else {
        // No read can show the board now: the controls show what the tool knows, a write without
        // a reply as the cell was before it.
        BoardImage shown = board.image();
        if (const auto cell = outcome.unconfirmed())
            for (const auto &[address, state] : before)
                if (address == cell->cell)
                    shown = shown.withCell(address, state);
        m_c.reads.showBoardImage(shown);
    }
    if (wait)
        m_c.frame.hideWait();

    QStringList problems;
    if (!outcome.allWritten()) {
        QString text = tr("Undoing %1 was cut short: the board stopped answering after %2 of %3 "
                          "cells were put back.")
                           .arg(journalSourceText(step->source))
                           .arg(outcome.acknowledged())
                           .arg(total);
        if (const auto cell = outcome.unconfirmed())
            text += QLatin1Char(' ') + unconfirmedCellText(*cell) + QLatin1Char('.');
        text += QLatin1Char(' ')
                + tr("It is not undone yet: once the board answers again, undo writes its old "
                     "values again.");
        problems << text;
    } else if (!outcome.allReadBack()) {
        problems << tr("Undoing %1: every cell was written, but the board stopped answering "
                       "after %2 of %3 read-backs.")
                        .arg(journalSourceText(step->source))
                        .arg(outcome.readBack())
                        .arg(total);
    }
    QStringList wrong;
    for (const CellWriteResult &c : outcome.differing())
        wrong << tr("%1: %2 instead of %3").arg(cellLabel(c.cell)).arg(*c.readBack).arg(c.sent);
    if (!wrong.isEmpty())
        problems << tr("These cells read back another value:\n%1").arg(wrong.join(QLatin1Char('\n')));
    if (!unknown.isEmpty())
        problems << tr("These cells of %1 were not put back, as the values they held before are "
                       "not known:\n%2")
                        .arg(journalSourceText(step->source), unknown.join(QLatin1Char('\n')));
    // A whole undo says nothing: the controls show it, and the journal has its rows.
    if (!problems.isEmpty())
        files::showFailure(m_c.frame, problems.join(QStringLiteral("\n\n")));
}
