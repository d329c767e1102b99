#pragma once
// What outlives one calibration procedure: whether one is running now, and what its end could not
// send because the board did not answer, the release of the step motor the gas calibration holds
// and the cells of the safety copy that a cancel did not put back. At the board's next wake,
// before anything else, the release goes out and the fitter is asked whether to write the copy
// back.
#include "core/board_addresses.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <vector>

class BoardSession;
class Dictionary;
class WindowFrame;

class CalibrationLeftovers {
    Q_DECLARE_TR_FUNCTIONS(CalibrationLeftovers)

public:
    CalibrationLeftovers(BoardSession &board, WindowFrame &frame, const Dictionary &texts);

    // From a procedure's start to its return: the board is the procedure's.
    bool procedureRunning() const { return m_running; }
    void setProcedureRunning(bool running) { m_running = running; }

    // The cells of the safety copy a cancel could not put back, with the values from before the
    // calibration: kept for the next wake, and the fitter is told which they are.
    void keepUnrestored(const std::vector<CellWrite> &cells);
    // The end of the gas calibration could not hand the step motor back to the board.
    void keepRelease() { m_releaseDue = true; }

    // The board's wake: the release first, then the question about the copy. A wake while the
    // question is open (the board woken again) does nothing more.
    void wake();

private:
    void sendRelease();
    void offerRestore();
    // "Soglia_Comm (23): 3000 RPM on the board, 2500 RPM before the calibration"
    QString cellLine(int cell, std::uint8_t onBoard, std::uint8_t before) const;
    void showBox(int icon, const QString &text) const;

    BoardSession &m_board;
    WindowFrame &m_frame;
    const Dictionary &m_texts;
    bool m_running = false;
    bool m_releaseDue = false;
    bool m_busy = false;
    std::vector<CellWrite> m_unrestored;
};
