/*
 * Runs a serial line through non-blocking POSIX calls. open takes the device for itself, sets raw
 * mode and records the starting error counters; close gives back the lock and the low-latency
 * flag. In between, callers wait with waitReadable or waitWritable and then move bytes with read
 * and write, where 0 means nothing could be moved now. The members describe one port, the last one
 * opened, so that port should be closed before the next open.
 */
#include "link/serial_os.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

namespace {

// Lack of permission shares the code of a port held by another program; lastOpenErrno tells them
// apart.
int openErrorFor(int err)
{
    switch (err) {
    case EBUSY:
    case EWOULDBLOCK:
    case EACCES:
    case EPERM:
        return OpenError::Hardware;
    case ENOMEM:
        return OpenError::NoQueues;
    default:
        return OpenError::BadId;
    }
}

void makeRaw(termios &t)
{
    // Binary line: no translation, no echo, no signals; reads never wait.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB);
    // CLOCAL ignores the carrier line, so a cable without it does not hang up the port; CREAD
    // turns the receiver on. Speed and stop bits stay as they were.
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

} // namespace

int PosixSerialOs::open(const QString &path, quint16 rxQueue, quint16 txQueue)
{
    // The tty driver's buffers have fixed sizes; the component still uses txQueue for its split.
    Q_UNUSED(rxQueue);
    Q_UNUSED(txQueue);
    const QByteArray name = path.toLocal8Bit();
    m_openErrno = 0;
    // O_NONBLOCK keeps open from waiting for a carrier, O_NOCTTY keeps the line from becoming the
    // program's controlling terminal, and O_CLOEXEC keeps a started program from inheriting the
    // descriptor and with it the lock.
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_openErrno = errno;
        return openErrorFor(m_openErrno);
    }

    termios t{};
    // This also proves that the path is a terminal: /dev/null fails here with ENOTTY. errno is
    // saved before close can change it.
    if (::tcgetattr(fd, &t) != 0) {
        m_openErrno = errno;
        ::close(fd);
        return OpenError::BadId;
    }
    // TIOCEXCL keeps other programs out; it does not bind root, the advisory lock does.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        m_openErrno = err == EWOULDBLOCK ? EBUSY : err;
        return openErrorFor(m_openErrno);
    }
    ::ioctl(fd, TIOCEXCL);
    setLowLatency(fd);

    // The flush comes after the new settings, so bytes received under the old ones are dropped.
    makeRaw(t);
    ::tcsetattr(fd, TCSANOW, &t);
    ::tcflush(fd, TCIOFLUSH);

    m_fd = fd;
    // The counters run on from before this open; taking them now keeps old errors out of the first
    // report.
    m_last = readCounters(fd);
    return fd;
}

void PosixSerialOs::close(int fd)
{
    if (fd < 0)
        return;
    if (fd == m_fd)
        restoreLowLatency(fd);
    // The exclusive flag outlives the descriptor on some drivers (pseudo-terminals).
    ::ioctl(fd, TIOCNXCL);
    ::flock(fd, LOCK_UN);
    ::close(fd);
    if (fd == m_fd) {
        m_fd = -1;
        m_last = Counters{};
    }
}

bool PosixSerialOs::getSerialFlags(int fd, int &flags)
{
#if defined(__linux__) && defined(TIOCGSERIAL)
    serial_struct ss{};
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0)
        return false;
    flags = ss.flags;
    return true;
#else
    Q_UNUSED(fd);
    Q_UNUSED(flags);
    return false;
#endif
}

bool PosixSerialOs::setSerialFlags(int fd, int flags)
{
#if defined(__linux__) && defined(TIOCSSERIAL)
    // Read-modify-write: the structure carries the port's other settings too.
    serial_struct ss{};
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0)
        return false;
    ss.flags = flags;
    return ::ioctl(fd, TIOCSSERIAL, &ss) == 0;
#else
    Q_UNUSED(fd);
    Q_UNUSED(flags);
    return false;
#endif
}

void PosixSerialOs::setLowLatency(int fd)
{
    // A driver without the mode, or one that refuses it, simply runs as it is.
    m_restoreFlags = false;
#ifdef ASYNC_LOW_LATENCY
    int flags = 0;
    // A mode that was already on is left alone and not marked, so close will not switch off what
    // this layer did not set.
    if (!getSerialFlags(fd, flags) || (flags & ASYNC_LOW_LATENCY))
        return;
    m_restoreFlags = setSerialFlags(fd, flags | ASYNC_LOW_LATENCY);
#else
    Q_UNUSED(fd);
#endif
}

void PosixSerialOs::restoreLowLatency(int fd)
{
    if (!m_restoreFlags)
        return;
    m_restoreFlags = false;
#ifdef ASYNC_LOW_LATENCY
    int flags = 0;
    if (getSerialFlags(fd, flags))
        setSerialFlags(fd, flags & ~ASYNC_LOW_LATENCY);
#else
    Q_UNUSED(fd);
#endif
}

bool PosixSerialOs::getSettings(int fd, termios &settings)
{
    return ::tcgetattr(fd, &settings) == 0;
}

bool PosixSerialOs::setSettings(int fd, const termios &settings)
{
    // tcsetattr succeeds when any of the changes could be made; read the settings back to know
    // that all were.
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

int PosixSerialOs::read(int fd, void *buffer, int count)
{
    if (count <= 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(count));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -errno;
    }
}

int PosixSerialOs::write(int fd, const void *buffer, int count)
{
    if (count <= 0)
        return 0;
    for (;;) {
        // The system may take fewer bytes than asked; the caller has to send the rest.
        const ssize_t n = ::write(fd, buffer, static_cast<size_t>(count));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -errno;
    }
}

PosixSerialOs::Counters PosixSerialOs::readCounters(int fd)
{
    Counters c;
#if defined(__linux__) && defined(TIOCGICOUNT)
    serial_icounter_struct ic{};
    if (::ioctl(fd, TIOCGICOUNT, &ic) == 0) {
        c.valid = true;
        c.overrun = ic.overrun;
        c.parity = ic.parity;
        c.frame = ic.frame;
        c.brk = ic.brk;
        c.bufOverrun = ic.buf_overrun;
    }
#else
    Q_UNUSED(fd);
#endif
    return c;
}

quint16 PosixSerialOs::lineErrors(int fd, TComStat &status)
{
    int in = 0;
    int out = 0;
    status.InQueue = ::ioctl(fd, FIONREAD, &in) == 0 && in > 0 ? static_cast<quint32>(in) : 0;
    status.OutQueue = ::ioctl(fd, TIOCOUTQ, &out) == 0 && out > 0 ? static_cast<quint32>(out) : 0;

    // A driver without counters (a pseudo-terminal) simply has no line errors.
    const Counters now = readCounters(fd);
    if (!now.valid)
        return 0;
    quint16 word = 0;
    // The counters are running totals, so a difference means new errors: parity going from 3 to 5
    // sets 0x0004 once, and an unchanged 5 next time sets nothing.
    if (fd == m_fd && m_last.valid) {
        if (now.bufOverrun != m_last.bufOverrun)
            word |= LineError::RxOver;
        if (now.overrun != m_last.overrun)
            word |= LineError::Overrun;
        if (now.parity != m_last.parity)
            word |= LineError::Parity;
        if (now.frame != m_last.frame)
            word |= LineError::Frame;
        if (now.brk != m_last.brk)
            word |= LineError::Break;
    }
    if (fd == m_fd)
        m_last = now;
    return word;
}

SerialOs::Wait PosixSerialOs::waitReadable(int fd, int maxMs)
{
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        // poll would wait forever on a negative time, so it becomes 0. A signal restarts the wait
        // with the full maxMs, which can make it longer.
        r = ::poll(&p, 1, maxMs < 0 ? 0 : maxMs);
    } while (r < 0 && errno == EINTR);
    if (r <= 0)
        return Wait::Idle;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // Bytes that came before the hang-up can still be taken.
        int in = 0;
        if (::ioctl(fd, FIONREAD, &in) == 0 && in > 0)
            return Wait::Readable;
        return Wait::HungUp;
    }
    return (p.revents & POLLIN) ? Wait::Readable : Wait::Idle;
}

bool PosixSerialOs::waitWritable(int fd, int maxMs)
{
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
        r = ::poll(&p, 1, maxMs < 0 ? 0 : maxMs);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

int PosixSerialOs::modemLines(int fd)
{
    int bits = 0;
    if (::ioctl(fd, TIOCMGET, &bits) != 0)
        return -1;
    return bits;
}

void PosixSerialOs::pause(int ms)
{
    // With no descriptors poll is a plain sleep; a signal can end it early.
    if (ms > 0)
        ::poll(nullptr, 0, ms);
}
