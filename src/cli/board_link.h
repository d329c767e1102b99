#pragma once
// The command line's way to a board: the serial port opened by path or number, and the wait
// for the board's wake before anything is sent.
#include "link/board_session.h"
#include "link/mscomm.h"

#include <QString>
#include <memory>

class BoardLink {
public:
    // Opens the device at path (raw, 9600 8N1, as the window). False with the reason in
    // error() when the port cannot be opened.
    bool open(const QString &path);
    // Echoes the board's wake; false when none came within waitMs. wokeAfterMs() then tells
    // how long the wait was.
    bool waitForWake(int waitMs);
    qint64 wokeAfterMs() const { return m_wokeAfterMs; }

    BoardSession &session() { return *m_session; }
    TMSComm &comm() { return *m_comm; }
    QString error() const { return m_error; }

private:
    std::unique_ptr<TMSComm> m_comm;
    std::unique_ptr<BoardSession> m_session;
    QString m_error;
    qint64 m_wokeAfterMs = -1;
};
