// The board link's receive path: whatever bytes come from the board, between transactions (to
// the wake handler) and during them (to the echo and reply phases), through the real serial
// component on a pseudo-terminal. The link clock moves a second at every reading, and once the
// input is used up six, so a phase that waits for a byte that can no longer come ends at once.
#include "fuzz_support.h"
#include "link/board_session.h"
#include "link/clock.h"
#include "link/mscomm.h"

#include <QCoreApplication>
#include <QTime>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using kesfuzz::require;

namespace {

// The input read from the front; past its end every byte is 0.
struct Input {
    const std::uint8_t *data;
    std::size_t size;
    bool empty() const { return size == 0; }
    std::uint8_t take()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    // A length byte (0..7), then that many bytes.
    std::pair<const std::uint8_t *, std::size_t> chunk()
    {
        const std::size_t n = std::min<std::size_t>(take() % 8, size);
        const std::uint8_t *start = data;
        data += n;
        size -= n;
        return {start, n};
    }
};

// The board's end of a pseudo-terminal pair; the component opens the other end.
class BoardEnd {
public:
    BoardEnd()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_device = QString::fromLocal8Bit(ptsname(m_fd));
    }
    ~BoardEnd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QString device() const { return m_device; }
    void send(const std::uint8_t *bytes, std::size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(m_fd, bytes, n);
            if (w <= 0)
                return;   // a full queue drops the rest, as a board's own overrun would
            bytes += w;
            n -= std::size_t(w);
        }
    }
    // Takes whatever the tool sent, so its queue never fills.
    void drain()
    {
        std::uint8_t buffer[256];
        while (::read(m_fd, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int m_fd = -1;
    QString m_device;
};

class FeedingClock : public Clock {
public:
    // Hands the board its next bytes; false when there were none left to hand.
    std::function<bool()> onReading;
    QTime timeOfDay() override
    {
        const bool more = onReading && onReading();
        const QTime t = m_now;
        m_now = m_now.addMSecs(more ? 1000 : 6000);
        return t;
    }
    std::uint32_t tickCount() override { return std::uint32_t(QTime(0, 0).msecsTo(m_now)); }
    void sleep(std::uint32_t ms) override { m_now = m_now.addMSecs(int(ms)); }

private:
    QTime m_now{12, 0, 0};
};

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_link";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureApplication();
    BoardEnd board;
    require(!board.device().isEmpty(), "a pseudo-terminal");
    {
        TMSComm comm;
        comm.setPortResolver(onePath(board.device()));
        comm.setPort(1);
        require(comm.OpenPort(), "the component opens the pseudo-terminal");
        BoardSession session(comm);
        session.attach();

        Input in{data, size};
        FeedingClock clock;
        clock.onReading = [&] {
            if (in.empty())
                return false;
            const auto [bytes, n] = in.chunk();
            board.send(bytes, n);
            // The pseudo-terminal hands bytes over a little later; wait for them, so that a
            // replay takes the same path each time.
            if (n > 0)
                comm.WaitReceive(BoardSession::PollSliceMs);
            board.drain();
            return true;
        };
        setAppClock(&clock);
        for (int round = 0; round < 8 && !in.empty(); ++round) {
            // Between transactions: the bytes go to the wake handler through the event loop.
            const auto [bytes, n] = in.chunk();
            board.send(bytes, n);
            if (n > 0)
                comm.WaitReceive(BoardSession::PollSliceMs);
            QCoreApplication::processEvents();
            board.drain();

            const std::uint8_t cmd = in.take();
            const std::uint8_t arg = in.take();
            // As though the board had woken the link, so the transaction goes on the wire.
            session.forceOnLineForTest();
            std::uint8_t reply = 0;
            session.ReadSyncData(cmd, arg, reply);
            board.drain();
        }
        setAppClock(nullptr);
        comm.ClosePort();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
