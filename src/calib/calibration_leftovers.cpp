/*
 * Holds what a calibration could not send to a silent board and delivers it when wake is called.
 * keepRelease and keepUnrestored store the debts; wake then tries the release and, if the link is
 * still up, offers the cells. An entry is dropped when the board has confirmed it, when the fitter
 * declines, or when the cell already holds or reads back a value; a link that fails midway leaves
 * the rest for another wake.
 */
#include "calib/calibration_leftovers.h"

#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "files/block_write.h"
#include "link/board_session.h"
#include "pages/window_frame.h"

#include <QMessageBox>
#include <QStringList>

CalibrationLeftovers::CalibrationLeftovers(BoardSession &board, WindowFrame &frame,
                                           const Dictionary &texts)
    : m_board(board), m_frame(frame), m_texts(texts)
{
}

QString CalibrationLeftovers::cellLine(int cell, std::uint8_t onBoard, std::uint8_t before) const
{
    const CellUnits units = cellUnits(m_texts);
    return tr("%1 (%2): %3 on the board, %4 before the calibration")
        .arg(cellName(cell))
        .arg(cell)
        .arg(cellShownText(cell, onBoard, units))
        .arg(cellShownText(cell, before, units));
}

// The icon comes as an int, which spares the header the message box include. Plain text keeps Qt
// from taking anything in the message for markup.
void CalibrationLeftovers::showBox(int icon, const QString &text) const
{
    QMessageBox box(QMessageBox::Icon(icon), QCoreApplication::applicationName(), text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    m_frame.showModal(&box);
}

// Replaces any earlier list rather than adding to it. The board is silent at this point, so the
// values shown as being on it come from the session's image, not from a new read.
void CalibrationLeftovers::keepUnrestored(const std::vector<CellWrite> &cells)
{
    m_unrestored = cells;
    QStringList lines;
    for (const CellWrite &w : cells)
        lines << cellLine(w.address, m_board.image().cell(w.address).value, w.value);
    showBox(QMessageBox::Critical,
            tr("The board did not answer, so %n cell(s) could not be put back to the values "
               "from before the calibration:\n%1\nThose values are kept: when the board answers "
               "again you will be asked whether to write them back.",
               nullptr, int(cells.size()))
                .arg(lines.join(QLatin1Char('\n'))));
}

void CalibrationLeftovers::wake()
{
    // While a procedure runs the board is its own, and what is owed stays stored. m_busy covers
    // the modal boxes below, during which events go on and another wake can arrive.
    if (m_running || m_busy)
        return;
    m_busy = true;
    if (m_releaseDue)
        sendRelease();
    // The release may itself have found the link down again, so the link is tested after it.
    if (!m_unrestored.empty() && m_board.linkOnLine())
        offerRestore();
    m_busy = false;
}

// Clears one bit of the status byte and writes the others back as read. The debt is cancelled only
// by an acknowledged write; any other outcome leaves m_releaseDue set for the next wake.
void CalibrationLeftovers::sendRelease()
{
    std::uint8_t status = 0;
    m_board.ReadSyncData(CmdReadRAM, Ram::LambdaStatus, status);
    // Without this test a read that got no reply could lead to writing back the initial 0, which
    // would clear the other status bits as well.
    if (!m_board.linkOnLine())
        return;
    if (m_board.WriteSyncRAM(Ram::LambdaStatus,
                             std::uint8_t(status & ~Mask::GasCalibrationRunning))
        == WriteOutcome::Acknowledged)
        m_releaseDue = false;
}

void CalibrationLeftovers::offerRestore()
{
    // Only the cells that still differ are offered; the rest the board already holds.
    std::vector<CellWrite> writes;
    QStringList lines;
    for (const CellWrite &w : m_unrestored) {
        std::uint8_t now = 0;
        m_board.ReadSyncData(CmdReadEE, w.address, now);
        // Returning here leaves m_unrestored whole, including cells already compared, because
        // writes is only a local list.
        if (!m_board.linkOnLine())
            return;   // asked at the next wake
        if (now == w.value)
            continue;
        writes.push_back(w);
        lines << cellLine(w.address, now, w.value);
    }
    // Every cell already holds its old value, so there is nothing to ask.
    if (writes.empty()) {
        m_unrestored.clear();
        return;
    }
    {
        // The inner block destroys the question box before the wait display appears.
        QMessageBox ask(QMessageBox::Question, QCoreApplication::applicationName(),
                        tr("The board answers again. A calibration was cancelled while it was "
                           "off line, so %n cell(s) still differ from the values before the "
                           "calibration:\n%1\nWrite the values from before the calibration back "
                           "to the board?",
                           nullptr, int(writes.size()))
                            .arg(lines.join(QLatin1Char('\n'))),
                        QMessageBox::Ok | QMessageBox::Cancel);
        ask.setObjectName(QStringLiteral("MessageBox"));
        ask.setTextFormat(Qt::PlainText);
        if (m_frame.showModal(&ask) != QMessageBox::Ok) {
            // The fitter keeps what the board holds.
            m_unrestored.clear();
            return;
        }
    }

    const int total = int(writes.size());
    // Each cell counts twice, once written and once read back. With 5 cells the range is 0 to 10,
    // and n = 3 in the read-back stage shows as 8.
    m_frame.showWait(m_texts.line(TextLine::RestoreWait), 0, 2 * total);
    // The lambda is called at once, so that the write group closes when it returns, before any
    // result box waits for the fitter.
    const BlockWriteOutcome outcome = [&] {
        // One change, its read-back inside it: a cell that reads back another value is
        // journaled as differing.
        const BoardSession::WriteGroup group(m_board, QStringLiteral("restore safety copy"));
        return writeCells(m_board, writes, Verify::ReadBack, [&](BlockWriteStage stage, int n) {
            if (stage == BlockWriteStage::Written)
                m_frame.setWaitProgress(n);
            else if (stage == BlockWriteStage::ReadBack)
                m_frame.setWaitProgress(total + n);
        });
    }();
    m_frame.hideWait();

    // A cell not read back is not known to be back: it is offered again at the next wake.
    std::vector<CellWrite> notBack;
    // The test is whether a read-back came, not whether it matched: a cell that read back another
    // value is reported below but not kept. The list is stored before the boxes open.
    for (const CellWriteResult &c : outcome.cells)
        if (!c.readBack)
            notBack.push_back({quint8(c.cell), c.sent});
    m_unrestored = notBack;

    if (!outcome.allWritten() || !outcome.allReadBack()) {
        // %3 stands twice in the text and one arg fills both: 3 of 5 writes and 0 of 5 read-backs.
        QString text = tr("Writing back was cut short: the board stopped answering after %1 of "
                          "%3 writes and %2 of %3 read-backs.")
                           .arg(outcome.acknowledged())
                           .arg(outcome.readBack())
                           .arg(total);
        if (const auto cell = outcome.unconfirmed())
            text += QLatin1Char(' ') + unconfirmedCellText(*cell) + QLatin1Char('.');
        text += QLatin1Char(' ')
              + tr("The cells not read back are offered again when the board answers again.");
        showBox(QMessageBox::Critical, text);
        return;
    }
    // Reached only when every cell was read back, which is why readBack can be dereferenced
    // without a test. These are the raw byte values, not the units cellLine shows.
    QStringList wrong;
    for (const CellWriteResult &c : outcome.differing())
        wrong << tr("%1 (%2): %3 instead of %4")
                     .arg(cellName(c.cell))
                     .arg(c.cell)
                     .arg(*c.readBack)
                     .arg(c.sent);
    if (!wrong.isEmpty()) {
        showBox(QMessageBox::Critical,
                tr("These cells read back another value:\n%1").arg(wrong.join(QLatin1Char('\n'))));
        return;
    }
    showBox(QMessageBox::NoIcon,
            tr("The values from before the calibration are back on the board: %n cell(s) "
               "written and read back.",
               nullptr, total));
}
