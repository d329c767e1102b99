#pragma once
// The operating system's serial interface as TMSComm needs it. The POSIX terminal layer is the
// one the program runs on; tests put a fake in its place to reach what a pseudo-terminal cannot
// show (odd open results, line errors, a full transmit queue).
#include <QString>
#include <QtGlobal>
#include <termios.h>

// Bytes waiting in the receive and the transmit queue.
struct TComStat {
    quint32 InQueue = 0;
    quint32 OutQueue = 0;
};

// Line-error word bits, as the component reports them.
namespace LineError {
constexpr quint16 RxOver = 0x0001;   // receive buffer overflow
constexpr quint16 Overrun = 0x0002;  // character overwritten in the UART
constexpr quint16 Parity = 0x0004;
constexpr quint16 Frame = 0x0008;
constexpr quint16 Break = 0x0010;
constexpr quint16 TxFull = 0x0100;   // transmit buffer overflow
}

// Negative results of SerialOs::open.
namespace OpenError {
constexpr int BadId = -1;        // no such device, or not a terminal
constexpr int NoQueues = -4;
constexpr int Hardware = -10;    // held by another program
}

class SerialOs {
public:
    enum class Wait { Idle, Readable, HungUp };

    virtual ~SerialOs() = default;

    // A descriptor (>= 0) or a negative open-error code. The queue sizes are a wish the host
    // may not be able to grant.
    virtual int open(const QString &path, quint16 rxQueue, quint16 txQueue) = 0;
    virtual void close(int fd) = 0;
    // The system's errno of the last failed open; 0 when the layer does not know it.
    virtual int lastOpenErrno() const { return 0; }
    virtual bool getSettings(int fd, termios &settings) = 0;
    virtual bool setSettings(int fd, const termios &settings) = 0;
    // Never blocks: the number of bytes taken (0 when none wait), negative errno on failure.
    virtual int read(int fd, void *buffer, int count) = 0;
    // Never blocks: the number of bytes the system took (0 when it has no room now),
    // negative errno when it refuses them.
    virtual int write(int fd, const void *buffer, int count) = 0;
    // Reads and clears the line-error word and fills in the queue counts.
    virtual quint16 lineErrors(int fd, TComStat &status) = 0;
    // Waits up to maxMs for a received byte. HungUp comes back at once.
    virtual Wait waitReadable(int fd, int maxMs) = 0;
    // Waits up to maxMs until the system takes more bytes; false when it did not.
    virtual bool waitWritable(int fd, int maxMs) = 0;
    // The modem lines as TIOCM_* bits, or -1 when the device has none.
    virtual int modemLines(int fd) = 0;
    // Sleeps without using the processor.
    virtual void pause(int ms) = 0;
};

// The POSIX terminal layer: raw mode, exclusive use (TIOCEXCL plus an advisory lock), line
// errors from the driver's counters where it keeps them, and the driver's low-latency mode where
// it has one (a USB adapter otherwise holds received bytes back for its latency timer).
class PosixSerialOs : public SerialOs {
public:
    int open(const QString &path, quint16 rxQueue, quint16 txQueue) override;
    void close(int fd) override;
    int lastOpenErrno() const override { return m_openErrno; }
    bool getSettings(int fd, termios &settings) override;
    bool setSettings(int fd, const termios &settings) override;
    int read(int fd, void *buffer, int count) override;
    int write(int fd, const void *buffer, int count) override;
    quint16 lineErrors(int fd, TComStat &status) override;
    Wait waitReadable(int fd, int maxMs) override;
    bool waitWritable(int fd, int maxMs) override;
    int modemLines(int fd) override;
    void pause(int ms) override;

    // True while the open port runs in the low-latency mode this layer switched on.
    bool lowLatencySet() const { return m_restoreFlags; }

protected:
    // The driver's serial flag word (ASYNC_*); false when the driver has none (a pseudo-terminal).
    virtual bool getSerialFlags(int fd, int &flags);
    virtual bool setSerialFlags(int fd, int flags);

private:
    void setLowLatency(int fd);
    void restoreLowLatency(int fd);
    // The driver's error counters at the last check; the word reports their growth.
    struct Counters {
        bool valid = false;
        int overrun = 0, parity = 0, frame = 0, brk = 0, bufOverrun = 0;
    };
    Counters readCounters(int fd);
    int m_fd = -1;
    int m_openErrno = 0;
    bool m_restoreFlags = false;   // low latency was switched on here; switch it off on close
    Counters m_last;
};
