/*
 * Drives one terminal descriptor through a SerialOs layer, a read notifier and four timers.
 * Opening applies the stored properties to the line and arms the notifier; a notification then
 * checks the line, raises pending events and calls OnReceive until the queue is empty or the
 * handler stops reading. Writes go from writeChunk to queueAll and may block the caller for about
 * TxTimeout. The shared state is m_fd, negative while closed: callbacks and I/O errors can close
 * the port, so it is tested again after them. A lost device is closed, then reopened from a timer
 * with the same settings.
 */
#include "link/mscomm.h"

#include "link/clock.h"
#include "link/serial_diagnosis.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <sys/ioctl.h>
#include <utility>

namespace {

// How long one sleep of WriteBytes lasts before the queue and the clock are looked at again.
constexpr int WriteWaitSliceMs = 10;
constexpr int MaxLastErrorLength = 255;

// These come from comparing two samples of the modem lines, so asking for one of them is what
// keeps the polling timer running.
constexpr TCommEvents ModemEvents = commEventBit(ceCts) | commEventBit(ceDsr)
                                    | commEventBit(cdRlsd) | commEventBit(ceRing);
// These faults are raised together as ceErr; a break is left out because it has its own event.
constexpr quint16 LineFaultBits = LineError::RxOver | LineError::Overrun | LineError::Parity
                                  | LineError::Frame;

// Speeds the host has no setting for come back as B0: the setting is refused.
speed_t speedOf(TBaudRate rate)
{
    switch (rate) {
    case br110: return B110;
    case br300: return B300;
    case br600: return B600;
    case br1200: return B1200;
    case br2400: return B2400;
    case br4800: return B4800;
    case br9600: return B9600;
    case br19200: return B19200;
    case br38400: return B38400;
    case br14400:
    case br56000:
    case br128000:
    case br256000:
        break;
    }
    return B0;
}

quint16 clampCount(quint32 n)
{
    return static_cast<quint16>(std::min<quint32>(n, 0xFFFF));
}

} // namespace

// m_os takes its pointer from m_ownOs, so m_ownOs has to stay declared before it in the class. The
// timers are children of the component and go with it; none is started here.
TMSComm::TMSComm(QObject *parent, SerialOs *os)
    : QObject(parent),
      m_ownOs(os ? nullptr : std::make_unique<PosixSerialOs>()),
      m_os(os ? os : m_ownOs.get()),
      m_resolver(PortMap().resolver()),
      m_recheckTimer(new QTimer(this)),
      m_modemTimer(new QTimer(this)),
      m_txWatchTimer(new QTimer(this)),
      m_reopenTimer(new QTimer(this))
{
    m_reopenTimer->setInterval(ReopenMs);
    connect(m_reopenTimer, &QTimer::timeout, this, &TMSComm::onReopen);
    m_recheckTimer->setSingleShot(true);
    connect(m_recheckTimer, &QTimer::timeout, this, &TMSComm::onRecheck);
    m_modemTimer->setInterval(ModemPollMs);
    connect(m_modemTimer, &QTimer::timeout, this, &TMSComm::onModemPoll);
    m_txWatchTimer->setInterval(TxWatchMs);
    connect(m_txWatchTimer, &QTimer::timeout, this, &TMSComm::onTxWatch);
}

TMSComm::~TMSComm()
{
    // Closing goes through m_os, which is why a layer given by the caller must still exist at this
    // point.
    ClosePort();
}

// ---- properties that reach an open port at once ----

void TMSComm::setBaudRate(TBaudRate value)
{
    // The value is kept even when the line refuses it, so BaudRate() tells what was asked for, not
    // necessarily what the device runs at. The other line settings work the same way.
    m_baudRate = value;
    if (IsOpen())
        applyBaudRate();
}

void TMSComm::setParityBits(TParityBits value)
{
    m_parityBits = value;
    if (IsOpen())
        applyParityBits();
}

void TMSComm::setDataBits(TDataBits value)
{
    m_dataBits = value;
    if (IsOpen())
        applyDataBits();
}

void TMSComm::setStopBits(TStopBits value)
{
    m_stopBits = value;
    if (IsOpen())
        applyStopBits();
}

void TMSComm::setFlowControl(TFlowControl value)
{
    m_flowControl = value;
    if (IsOpen())
        applyFlowControl();
}

void TMSComm::setRxFullCount(quint16 value)
{
    m_rxFullCount = value;
    if (IsOpen())
        armNotifications();
}

void TMSComm::setTxLowCount(quint16 value)
{
    m_txLowCount = value;
    if (IsOpen())
        armNotifications();
}

void TMSComm::setEvents(TCommEvents value)
{
    m_events = value;
    if (IsOpen())
        applyEventMask();
}

// ---- line settings: each its own read-modify-write; a refused one is left as it was ----

template <typename F> void TMSComm::modifySettings(F change)
{
    termios t{};
    if (!m_os->getSettings(m_fd, t))
        return;
    // A change that returns false ends here with nothing written, so edits already made to the
    // local copy never reach the device.
    if (!change(t))
        return;
    m_os->setSettings(m_fd, t);
}

void TMSComm::applyBaudRate()
{
    modifySettings([this](termios &t) {
        const speed_t speed = speedOf(m_baudRate);
        if (speed == B0)
            return false;
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
        return true;
    });
}

void TMSComm::applyParityBits()
{
    modifySettings([this](termios &t) {
        // Clears the parity flags first because the cases below only add bits; without that, going
        // from odd to even would leave PARODD set and stay odd.
        tcflag_t c = t.c_cflag & ~(PARENB | PARODD);
#ifdef CMSPAR
        c &= ~CMSPAR;
#endif
        switch (m_parityBits) {
        case pbNone: break;
        case pbOdd: c |= PARENB | PARODD; break;
        case pbEven: c |= PARENB; break;
#ifdef CMSPAR
        // With CMSPAR the parity bit is constant and PARODD picks its value: set for mark, clear
        // for space.
        case pbMark: c |= PARENB | CMSPAR | PARODD; break;
        case pbSpace: c |= PARENB | CMSPAR; break;
#else
        case pbMark:
        case pbSpace:
            return false;
#endif
        }
        t.c_cflag = c;
        // Received parity is checked only while a parity bit is in use.
        if (m_parityBits == pbNone)
            t.c_iflag &= ~INPCK;
        else
            t.c_iflag |= INPCK;
        return true;
    });
}

void TMSComm::applyDataBits()
{
    modifySettings([this](termios &t) {
        tcflag_t size;
        switch (m_dataBits) {
        case dbFive: size = CS5; break;
        case dbSix: size = CS6; break;
        case dbSeven: size = CS7; break;
        case dbEight: size = CS8; break;
        default: return false;   // no terminal has four data bits
        }
        // CSIZE is a field of several bits, so it is emptied before the new size goes in; OR-ing
        // alone would mix the old and new sizes.
        t.c_cflag = (t.c_cflag & ~CSIZE) | size;
        return true;
    });
}

void TMSComm::applyStopBits()
{
    modifySettings([this](termios &t) {
        switch (m_stopBits) {
        case sbOne: t.c_cflag &= ~CSTOPB; return true;
        case sbTwo: t.c_cflag |= CSTOPB; return true;
        case sbOnePointFive:
            // A UART makes one and a half stop bits of "two" only with five data bits.
            if ((t.c_cflag & CSIZE) != CS5)
                return false;
            t.c_cflag |= CSTOPB;
            return true;
        }
        return false;
    });
}

void TMSComm::applyFlowControl()
{
    modifySettings([this](termios &t) {
        t.c_cflag &= ~CRTSCTS;
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        // Raw mode, keeping the character size and parity set before.
        t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL);
        t.c_oflag &= ~OPOST;
        t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        // CLOCAL makes the line ignore modem control, so a cable without carrier detect still
        // works; CREAD turns the receiver on.
        t.c_cflag |= CLOCAL | CREAD;
        // A notification also for one waiting byte, and reads that never wait.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        if (m_flowControl == fcRTSCTS)
            t.c_cflag |= CRTSCTS;
        else if (m_flowControl == fcXONXOFF)
            t.c_iflag |= IXON | IXOFF;
        return true;
    });
}

// ---- open and close ----

bool TMSComm::OpenPort()
{
    // Port 0 means no port: the call fails before ClosePort, so a port that is already open stays
    // open.
    if (m_port == 0)
        return false;
    ClosePort();
    return openDevice();
}

// Shared by OpenPort and the reopen timer. It leaves m_deviceLost and the timer alone, so a failed
// attempt during a loss simply waits for the next interval. On failure m_fd stays negative, and
// both the error text and the reason are set.
bool TMSComm::openDevice()
{
    m_openFailureReason.clear();
    const QString path = devicePath(m_port);
    const int result = m_os->open(path, m_rxBufSize, m_txBufSize);
    if (result < 0) {
        setLastError(OpenErrorText(result));
        m_openFailureReason = serialdiag::explainOpenFailure(path, m_os->lastOpenErrno());
        return false;
    }
    m_fd = result;
    m_hungUp = false;
    m_pendingEvents = 0;
    m_rxSeen = 0;
    m_txAboveLow = false;

    // Data bits must come before stop bits: one and a half stop bits are accepted only when the
    // line is already at five data bits.
    applyBaudRate();
    applyParityBits();
    applyDataBits();
    applyStopBits();
    applyFlowControl();

    applyEventMask();
    armNotifications();
    return true;
}

void TMSComm::ClosePort()
{
    // Stopping the timer and clearing the flag is what cancels a pending reopen, and also a loss
    // report still queued in the event loop.
    m_reopenTimer->stop();
    m_deviceLost = false;
    closeDevice();
}

// Releases the descriptor but keeps the lost-device state, so deviceGone can close the port and
// still go on to reopen it. Closing twice is harmless, as the second call returns at once.
void TMSComm::closeDevice()
{
    if (m_fd < 0)
        return;
    if (m_notifier) {
        // The port may be closed from inside the notifier's own handler.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    m_recheckTimer->stop();
    m_modemTimer->stop();
    m_txWatchTimer->stop();
    m_os->close(m_fd);
    m_fd = -1;
    m_hungUp = false;
}

// Also reached from the RxFullCount and TxLowCount setters. It re-enables a notifier that a
// recheck had silenced, so untaken bytes are announced again at once rather than after the delay.
void TMSComm::armNotifications()
{
    // The notifier fires as soon as one byte waits, so it never lets RxFullCount accumulate.
    if (!m_notifier) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TMSComm::onReadable);
    }
    m_recheckTimer->stop();
    m_notifier->setEnabled(true);
    m_hungUp = false;
    startTxWatch();
}

void TMSComm::applyEventMask()
{
    m_pendingEvents &= m_events;
    if (m_events & ModemEvents) {
        // Takes the starting sample now, so the first poll reports changes from here on, not the
        // state the lines already had.
        m_modemLines = m_os->modemLines(m_fd);
        m_modemTimer->start();
    } else {
        m_modemTimer->stop();
    }
    startTxWatch();
}

// ---- writing ----

void TMSComm::WriteBytes(const void *buffer, quint16 count)
{
    if (!IsOpen() || (!buffer && count > 0))
        return;
    writeChunk(static_cast<const quint8 *>(buffer), count);
}

void TMSComm::writeChunk(const quint8 *data, quint16 count)
{
    // Halve until a part fits the transmit queue; a part of one byte is sent as it is, so a
    // TxBufSize of 0 cannot recurse for ever.
    if (count > m_txBufSize && count > 1) {
        // With TxBufSize 2048, a count of 4097 splits into 2048 and 2049; the first is sent whole
        // and the second splits again into 1024 and 1025. Order is kept because the first half is
        // finished before the second starts.
        const quint16 first = count / 2;
        writeChunk(data, first);
        if (IsOpen())
            writeChunk(data + first, count - first);
        return;
    }

    // The same start is handed to queueAll, so waiting for room and waiting for the system share
    // one TxTimeout: 30 gives 30000 ms for this part. A split write starts a new limit for each
    // part.
    const quint32 start = appClock().tickCount();
    const quint32 limit = quint32(m_txTimeout) * 1000u;
    TComStat status;
    for (;;) {
        setLastError(CheckLineError(status));
        if (!IsOpen())
            return;
        // Signed 64-bit arithmetic lets a queue longer than TxBufSize give a negative room instead
        // of wrapping to a huge one.
        if (qint64(m_txBufSize) - qint64(status.OutQueue) >= count)
            break;
        if (appClock().tickCount() - start >= limit)
            break;   // queued anyway below
        m_os->pause(WriteWaitSliceMs);
    }
    // Remembers that the low mark was reached, since the queue may drain below it before the first
    // watch tick. With TxLowCount 512, 100 queued plus 450 new bytes make 550 and arm
    // OnTransmitLow.
    if (status.OutQueue + count >= m_txLowCount)
        m_txAboveLow = true;

    queueAll(data, count, start);
    m_pendingEvents = 0;
    m_txWritten = true;
    startTxWatch();
}

// Hands the bytes to the system, which may take them in pieces. Writing is tried before the clock
// is read, so even a part whose time is already used up gets one attempt. On failure the bytes
// taken so far stay queued, the rest are dropped and LastError says why.
bool TMSComm::queueAll(const quint8 *data, quint16 count, quint32 startTick)
{
    const quint32 limit = quint32(m_txTimeout) * 1000u;
    int done = 0;
    bool saidWritable = false;
    while (done < count) {
        const int n = m_os->write(m_fd, data + done, count - done);
        if (n < 0) {
            if (deviceGone(n)) {
                setLastError(tr("Write error %1").arg(n));
                return false;
            }
            // Refused (a hung-up line): keep the line's own text if it has one.
            TComStat status;
            // The word is fetched separately because checkLine returns the previous LastError when
            // the line has no fault, and the text alone cannot tell the two apart.
            quint16 word = 0;
            const QString text = checkLine(status, &word);
            setLastError(word ? text : tr("Write error %1").arg(n));
            return false;
        }
        done += n;
        if (done >= count)
            break;
        if (n > 0) {
            saidWritable = false;
            continue;
        }
        // The system's queue is full for now: sleep until it takes more, within TxTimeout.
        const quint32 elapsed = appClock().tickCount() - startTick;
        if (elapsed >= limit) {
            TComStat status;
            quint16 word = 0;
            const QString text = checkLine(status, &word);
            setLastError(word ? text : LineErrorText(LineError::TxFull));
            return false;
        }
        if (saidWritable)
            m_os->pause(WriteWaitSliceMs);   // a driver that says "writable" but takes nothing
        // Sleeps at most 50 ms at a time, and never past the limit.
        const int slice = int(std::min<quint32>(limit - elapsed, 50));
        saidWritable = m_os->waitWritable(m_fd, slice);
    }
    return true;
}

// ---- reading ----

quint16 TMSComm::ReadBytes(void *buffer, quint16 count)
{
    if (!IsOpen() || !buffer || count == 0)
        return 0;
    // Returns what is there, possibly fewer bytes than asked for. An error reads as 0 bytes and,
    // if it means a lost device, closes the port.
    int n = m_os->read(m_fd, buffer, count);
    if (n < 0) {
        deviceGone(n);
        n = 0;
    }
    m_bytesTaken += quint64(n);
    // Lowers the mark by what was taken, so that later arrivals count as growth: with 5 seen and 3
    // read it becomes 2, and 4 waiting next time raises ceRxChar again.
    m_rxSeen = m_rxSeen > quint32(n) ? m_rxSeen - quint32(n) : 0;
    m_pendingEvents = 0;
    return static_cast<quint16>(n);
}

bool TMSComm::WaitReceive(int maxMs)
{
    if (!IsOpen()) {
        m_os->pause(maxMs);
        return false;
    }
    switch (m_os->waitReadable(m_fd, maxMs)) {
    case SerialOs::Wait::Readable:
        return true;
    case SerialOs::Wait::HungUp:
        // The call that finds the device gone returns without sleeping; the next one finds the
        // port closed and sleeps maxMs.
        if (deviceGone(0))
            return false;
        // A hung-up line is "readable" at once for ever; sleep so the caller's loop does not spin.
        m_os->pause(maxMs);
        return false;
    case SerialOs::Wait::Idle:
        break;
    }
    return false;
}

// ---- line errors and texts ----

QString TMSComm::checkLine(TComStat &status, quint16 *wordOut)
{
    status = TComStat{};
    quint16 word = 0;
    if (IsOpen())
        word = m_os->lineErrors(m_fd, status);
    if (wordOut)
        *wordOut = word;
    // With no fault the old text is returned, so the callers' setLastError(CheckLineError(status))
    // leaves LastError unchanged.
    if (word == 0)
        return m_lastError;

    TCommEvents ev = 0;
    if (word & LineFaultBits)
        ev |= commEventBit(ceErr);
    if (word & LineError::Break)
        ev |= commEventBit(ceBreak);
    addEvents(ev);

    const QString text = LineErrorText(word);
    if (OnError) {
        // Calls a copy, so the handler may replace or clear OnError while it runs.
        auto handler = OnError;
        handler(this, word, text);
    }
    return text;
}

QString TMSComm::CheckLineError(TComStat &status)
{
    return checkLine(status, nullptr);
}

void TMSComm::setLastError(const QString &text)
{
    m_lastError = text.left(MaxLastErrorLength);
}

QString TMSComm::OpenErrorText(int code)
{
    switch (code) {
    case -1: return tr("Device identifier is invalid or unsupported");
    case -2: return tr("Device is already open.");
    case -3: return tr("Device is not open.");
    case -4: return tr("Cannot allocate queues.");
    case -5: return tr("Default parameters are in error.");
    case -10: return tr("Hardware not available (locked by another device).");
    case -11: return tr("Specified byte size is invalid.");
    case -12: return tr("Device baud rate is unsupported.");
    default: return tr("Open error %1").arg(code);
    }
}

QString TMSComm::LineErrorText(quint16 word)
{
    // Only single faults have a text of their own. Parity and framing together make 0x000C, which
    // falls to the default as "General error 12".
    switch (word) {
    case 0: return QString();
    case 0x0001: return tr("Receive buffer overflow.");
    case 0x0002: return tr("Character was overwritten before it could be retrieved.");
    case 0x0004: return tr("Hardware detected a parity error.");
    case 0x0008: return tr("Hardware detected a framing error.");
    case 0x0010: return tr("Hardware detected a break condition.");
    case 0x0020: return tr("CTS (clear-to-send) timeout.");
    case 0x0040: return tr("DSR (data-set-ready) timeout.");
    case 0x0080: return tr("RLSD (receive-line-signal-detect) timeout.");
    case 0x0100: return tr("Transmit buffer overflow.");
    case 0x0200: return tr("Timeout during communication with parallel device.");
    case 0x0400: return tr("I/O error during communication with parallel device.");
    case 0x0800: return tr("Parallel device was not selected.");
    case 0x1000: return tr("Parallel device is out of paper.");
    case 0x8000: return tr("Requested mode is not supported");
    default: return tr("General error %1").arg(word);
    }
}

// ---- a device that goes away ----

bool TMSComm::deviceGone(int negErrno)
{
    // A zero argument stands for a hang-up; otherwise it is a negative errno, and only EIO, ENXIO
    // and ENODEV count as a lost device. Other errors leave the port open for the caller to
    // report.
    if (!m_reopenWhenLost || !IsOpen())
        return false;
    if (negErrno != 0 && negErrno != -EIO && negErrno != -ENXIO && negErrno != -ENODEV)
        return false;
    closeDevice();
    m_deviceLost = true;
    m_reopenTimer->start();
    // From the event loop: the caller may be in the middle of a transaction.
    QTimer::singleShot(0, this, [this] {
        // The flag is tested again when the event runs: if the port was closed or reopened by
        // then, there is no loss left to report.
        if (m_deviceLost && OnDeviceLost) {
            auto handler = OnDeviceLost;
            handler(this);
        }
    });
    return true;
}

void TMSComm::lineHungUp()
{
    if (deviceGone(0))
        return;
    m_hungUp = true;
    recheckLater(HangUpRecheckMs);
}

void TMSComm::onReopen()
{
    if (!m_deviceLost) {
        m_reopenTimer->stop();
        return;
    }
    // Uses openDevice, not OpenPort, whose ClosePort would stop this timer and forget the loss
    // after the first failed try.
    if (!openDevice())
        return;   // tried again at the next interval
    m_reopenTimer->stop();
    m_deviceLost = false;
    if (OnDeviceBack) {
        auto handler = OnDeviceBack;
        handler(this);
    }
}

// ---- notifications ----

void TMSComm::onReadable()
{
    if (!IsOpen())
        return;
    // Handlers may close the port or delete the component, so both are tested after the calls
    // below before the function goes on.
    QPointer<TMSComm> self(this);
    TComStat status;
    setLastError(CheckLineError(status));
    if (!self || !IsOpen())
        return;

    // Raises ceRxChar only when more bytes wait than last time, so a recheck over the same untaken
    // bytes does not repeat it.
    if (status.InQueue > m_rxSeen)
        addEvents(commEventBit(ceRxChar));
    m_rxSeen = status.InQueue;
    if (!deliverEvents() || !self)
        return;

    if (!OnReceive) {
        // Nothing is read while detached; look again a little later instead of spinning on a
        // descriptor that stays readable.
        if (status.InQueue > 0)
            recheckLater(UntakenRecheckMs);
        else
            checkHangUp();
        return;
    }

    for (;;) {
        // Compared after the handler returns: an unchanged total means it read nothing, and the
        // loop gives way to a delayed recheck. A handler that reads part of the queue is called
        // again at once with the new count.
        const quint64 takenBefore = m_bytesTaken;
        auto handler = OnReceive;   // a copy: the handler may detach itself
        handler(this, clampCount(status.InQueue));
        if (!self || !IsOpen())
            return;
        setLastError(CheckLineError(status));
        if (!self || !IsOpen())
            return;
        if (status.InQueue == 0)
            break;
        // A handler that took nothing would be called for ever inside this one notification.
        if (m_bytesTaken == takenBefore || !OnReceive) {
            recheckLater(UntakenRecheckMs);
            return;
        }
    }
    m_rxSeen = 0;
    checkHangUp();
}

void TMSComm::checkHangUp()
{
    // A hung-up descriptor reads as "readable" for ever with nothing in it.
    if (m_os->waitReadable(m_fd, 0) == SerialOs::Wait::HungUp)
        lineHungUp();
}

void TMSComm::recheckLater(int ms)
{
    // The notifier must be off during the delay, or the still readable descriptor would fire it
    // again immediately.
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_recheckTimer->start(ms);
}

void TMSComm::onRecheck()
{
    if (!IsOpen() || !m_notifier)
        return;
    if (m_os->waitReadable(m_fd, 0) == SerialOs::Wait::HungUp) {
        // Without reopening, a hung-up line keeps being tested every 500 ms with the notifier off,
        // until the hang-up clears.
        if (!deviceGone(0))
            m_recheckTimer->start(HangUpRecheckMs);
        return;
    }
    m_hungUp = false;
    m_notifier->setEnabled(true);
}

void TMSComm::onModemPoll()
{
    if (!IsOpen())
        return;
    const int lines = m_os->modemLines(m_fd);
    const int before = m_modemLines;
    m_modemLines = lines;
    // A failed sample is negative and has no usable bits. It still replaces the old one, so two
    // good samples in a row are needed before a change is reported.
    if (lines < 0 || before < 0)
        return;
    const int changed = lines ^ before;
    TCommEvents ev = 0;
    if (changed & TIOCM_CTS)
        ev |= commEventBit(ceCts);
    if (changed & TIOCM_DSR)
        ev |= commEventBit(ceDsr);
    if (changed & TIOCM_CAR)
        ev |= commEventBit(cdRlsd);
    // Ring is reported only when the line rises; the other three are reported on both edges.
    if ((changed & TIOCM_RNG) && (lines & TIOCM_RNG))
        ev |= commEventBit(ceRing);
    addEvents(ev);
    deliverEvents();
}

void TMSComm::startTxWatch()
{
    if (!IsOpen())
        return;
    // The timer runs only when someone wants a transmit event and a write has left one
    // outstanding, so an idle port is not polled for its queue.
    const bool wanted = OnTransmitLow || (m_events & commEventBit(ceTxEmpty));
    if (wanted && (m_txAboveLow || m_txWritten))
        m_txWatchTimer->start();
    else
        m_txWatchTimer->stop();
}

void TMSComm::onTxWatch()
{
    if (!IsOpen())
        return;
    QPointer<TMSComm> self(this);
    TComStat status;
    setLastError(CheckLineError(status));
    if (!self || !IsOpen())
        return;

    if (!OnTransmitLow) {
        m_txAboveLow = false;
    } else if (status.OutQueue >= m_txLowCount) {
        // OnTransmitLow comes once per fall through the mark: with TxLowCount 512, a queue seen at
        // 600 and then at 500 raises it with 500, and it stays quiet until 512 is reached again.
        m_txAboveLow = true;
    } else if (m_txAboveLow) {
        m_txAboveLow = false;
        auto handler = OnTransmitLow;
        handler(this, clampCount(status.OutQueue));
        if (!self || !IsOpen())
            return;
    }

    if (!(m_events & commEventBit(ceTxEmpty))) {
        // Needs a write since the last ceTxEmpty, so a queue that merely stays empty raises
        // nothing.
        m_txWritten = false;
    } else if (m_txWritten && status.OutQueue == 0) {
        m_txWritten = false;
        addEvents(commEventBit(ceTxEmpty));
        if (!deliverEvents() || !self)
            return;
    }
    if (!m_txAboveLow && !m_txWritten)
        m_txWatchTimer->stop();
}

void TMSComm::addEvents(TCommEvents events)
{
    m_pendingEvents |= events & m_events;
}

bool TMSComm::deliverEvents()
{
    const TCommEvents ev = m_pendingEvents & m_events;
    // With no handler attached the events stay pending, and a later read, write or reopening
    // discards them.
    if (!ev || !OnCommEvent)
        return true;
    // Cleared before the call, so events that arise inside the handler are kept for the next
    // delivery.
    m_pendingEvents &= ~m_events;
    QPointer<TMSComm> self(this);
    auto handler = OnCommEvent;
    handler(this, ev);
    return self && IsOpen();
}

// ---- port numbers ----

void TMSComm::setPortResolver(PortResolver resolver)
{
    // An empty resolver restores the default mapping. A port already open keeps its device, since
    // the path is looked up only on opening.
    m_resolver = resolver ? std::move(resolver) : PortMap().resolver();
}

QString TMSComm::devicePath(int port) const
{
    return m_resolver(port);
}
