#include "cli/board_link.h"

#include <QElapsedTimer>

#include <algorithm>

bool BoardLink::open(const QString &path)
{
    m_comm = std::make_unique<TMSComm>();
    // The component opens ports by number; here whichever number it holds opens the path given.
    m_comm->setPortResolver(onePath(path));
    if (!m_comm->OpenPort()) {
        m_error = m_comm->OpenFailureReason();
        if (m_error.isEmpty())
            m_error = m_comm->LastError();
        return false;
    }
    m_session = std::make_unique<BoardSession>(*m_comm);
    return true;
}

bool BoardLink::waitForWake(int waitMs)
{
    // No event loop runs here: the receive handler is called by hand whenever a byte is waiting.
    // Nothing else needs the time meanwhile, so each wait blocks until a byte comes, for up to a
    // second (a hung-up line only sleeps its wait), rather than waking every few milliseconds
    // for nothing.
    constexpr qint64 LongestWaitMs = 1000;
    QElapsedTimer timer;
    timer.start();
    while (!m_session->linkOnLine()) {
        const qint64 left = waitMs - timer.elapsed();
        if (left <= 0)
            return false;
        if (m_comm->WaitReceive(int(std::min(left, LongestWaitMs))))
            m_session->MSCommReceive(m_comm.get(), 256);
    }
    m_wokeAfterMs = timer.elapsed();
    return true;
}
