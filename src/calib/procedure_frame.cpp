#include "calib/calibration.h"

#include "calib/calibration_leftovers.h"
#include "core/dictionary.h"
#include "link/board_session.h"
#include "link/clock.h"
#include "pages/window_frame.h"
#include "params/parameter_reads.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>

namespace {
// Read, or written and acknowledged, since the last wake or before it.
bool heldForCertain(const CellState &c)
{
    const Known how = c.known == Known::BeforeWake ? c.before : c.known;
    return how == Known::Read || how == Known::Written;
}
} // namespace

QString calibrationSource(CalibrationProcedure procedure)
{
    // The procedures as the calibration menu names them.
    switch (procedure) {
    case CalibrationProcedure::RpmSetting:
        return QStringLiteral("calibration: rpm setting");
    case CalibrationProcedure::Lambda:
        return QStringLiteral("calibration: lambda probe");
    case CalibrationProcedure::Gas:
        break;
    }
    return QStringLiteral("calibration: gas");
}

QString calibrationCancelledSource(CalibrationProcedure procedure)
{
    return calibrationSource(procedure) + QStringLiteral(", cancelled");
}

bool EepromBackup::complete() const
{
    for (const auto &cell : cells)
        if (!cell)
            return false;
    return true;
}

ProcedureFrame::ProcedureFrame(const CalibrationContext &context, const EepromBackup &backup,
                               CalibrationProcedure procedure)
    : m_c(context), m_backup(backup), m_procedure(procedure)
{
}

ProcedureFrame::~ProcedureFrame()
{
    m_c.leftovers.setProcedureRunning(false);
}

void ProcedureFrame::start()
{
    m_c.leftovers.setProcedureRunning(true);
    m_c.frame.setTimerEnabled(false);
    m_c.frame.setNotebookEnabled(false);
}

void ProcedureFrame::pass()
{
    // Waiting before the dispatch lets a button pressed meanwhile end the loop in this pass.
    if (!m_c.board.linkOnLine()) {
        showOffLine(true);
        appClock().sleep(OffLinePassMs);
    }
    QCoreApplication::processEvents();
    // A wake during the dispatch brings the link back.
    if (!m_c.board.linkOnLine())
        return;
    showOffLine(false);
    // The monitor timer stays off for the whole procedure, so the full read a wake makes due is
    // the procedure's own; until it is done no editor writes, the procedure's choices included.
    if (m_c.board.reloadPending())
        m_c.reads.InitParameter();
}

void ProcedureFrame::showOffLine(bool offLine)
{
    if (!m_offLineMemo)
        return;
    const QString notice = m_c.texts.line(TextLine::NotOnLine);
    if (offLine) {
        // The procedure may have written the memo meanwhile: that text is the one to give back.
        if (m_offLineMemo->toPlainText() != notice) {
            m_memoBefore = m_offLineMemo->toPlainText();
            m_offLineMemo->setPlainText(notice);
        }
        m_offLineShown = true;
    } else if (m_offLineShown) {
        if (m_offLineMemo->toPlainText() == notice)
            m_offLineMemo->setPlainText(m_memoBefore);
        m_offLineShown = false;
    }
}

void ProcedureFrame::restore()
{
    m_c.frame.showWait(m_c.texts.line(TextLine::RestoreWait), Cell::FirstAddress, Cell::LastAddress);
    std::vector<CellWrite> notPutBack;
    {
        // The whole write-back is one change, named after the procedure it undoes; its rows are
        // written before the fitter is told of any cell not put back.
        const BoardSession::WriteGroup group(m_c.board, calibrationCancelledSource(m_procedure));
        for (int i = Cell::FirstAddress; i <= Cell::LastAddress; ++i) {
            // A cell the backup did not get is not written: its value on the board is the only
            // one.
            if (const auto &value = m_backup.cells[std::size_t(i)]) {
                const CellState before = m_c.board.image().cell(i);
                if (m_c.board.WriteSyncEE(std::uint8_t(i), *value) != WriteOutcome::Acknowledged
                    && !(heldForCertain(before) && before.value == *value))
                    notPutBack.push_back({quint8(i), *value});
            }
            m_c.frame.setWaitProgress(i);
        }
    }
    m_c.frame.hideWait();
    if (!notPutBack.empty())
        m_c.leftovers.keepUnrestored(notPutBack);
}

void ProcedureFrame::end(QDialog *dialog)
{
    m_c.reads.InitParameter();
    m_c.frame.setTimerEnabled(true);
    m_c.frame.setNotebookEnabled(true);
    if (dialog)
        dialog->hide();
}
