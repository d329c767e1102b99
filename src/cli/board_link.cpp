#include "cli/board_link.h"

#include <QElapsedTimer>

namespace {
// A port number of our own for the path given, well above the COM entries a user maps.
constexpr int CliPortNumber = 200;
} // namespace

bool BoardLink::open(const QString &path)
{
    TMSComm::setPortPath(CliPortNumber, path);
    m_comm = std::make_unique<TMSComm>();
    m_comm->setPort(CliPortNumber);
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
    QElapsedTimer timer;
    timer.start();
    while (!m_session->LinkOnLine) {
        const qint64 left = waitMs - timer.elapsed();
        if (left <= 0)
            return false;
        if (m_comm->WaitReceive(int(std::min<qint64>(left, 50))))
            m_session->MSCommReceive(m_comm.get(), 256);
    }
    m_wokeAfterMs = timer.elapsed();
    return true;
}
