#include "calib/calibration.h"

#include "core/dictionary.h"
#include "core/window_frame.h"
#include "link/board_session.h"
#include "params/parameter_reads.h"

#include <QCoreApplication>
#include <QDialog>

bool EepromBackup::complete() const
{
    for (const auto &cell : cells)
        if (!cell)
            return false;
    return true;
}

ProcedureFrame::ProcedureFrame(const CalibrationContext &context, const EepromBackup &backup)
    : m_c(context), m_backup(backup)
{
}

void ProcedureFrame::start()
{
    m_c.frame.setTimerEnabled(false);
    m_c.frame.setNotebookEnabled(false);
}

void ProcedureFrame::pass()
{
    QCoreApplication::processEvents();
}

void ProcedureFrame::restore()
{
    m_c.frame.showWait(m_c.texts.line(TextLine::RestoreWait), Cell::FirstAddress, Cell::LastAddress);
    for (int i = Cell::FirstAddress; i <= Cell::LastAddress; ++i) {
        // A cell the backup did not get is not written: its value on the board is the only one.
        if (const auto &value = m_backup.cells[std::size_t(i)])
            m_c.board.WriteSyncEE(std::uint8_t(i), *value);
        m_c.frame.setWaitProgress(i);
    }
    m_c.frame.hideWait();
}

void ProcedureFrame::end(QDialog *dialog)
{
    m_c.board.ReloadPending = true;
    m_c.reads.InitParameter();
    m_c.frame.setTimerEnabled(true);
    m_c.frame.setNotebookEnabled(true);
    if (dialog)
        dialog->hide();
}
