#pragma once
// TMSComm: one serial port, opened by number, in raw mode. It queues bytes for sending, hands out
// received bytes without blocking and turns the system's notifications into events raised on
// the user-interface thread. It knows nothing of the board protocol.
#include "link/port_resolver.h"
#include "link/serial_os.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

enum TBaudRate {
    br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br56000,
    br128000, br256000
};
enum TParityBits { pbNone, pbOdd, pbEven, pbMark, pbSpace };
enum TDataBits { dbFour, dbFive, dbSix, dbSeven, dbEight };
enum TStopBits { sbOne, sbOnePointFive, sbTwo };
enum TFlowControl { fcNone, fcRTSCTS, fcXONXOFF };
enum TCommEvent {
    ceRxChar, ceRxFlag, ceTxEmpty, ceCts, ceDsr, cdRlsd, ceBreak, ceErr, ceRing, cePErr, ceCtss,
    ceDummy, ceRlsds
};

// A set of TCommEvent: bit n stands for ordinal n.
using TCommEvents = quint16;
constexpr TCommEvents commEventBit(TCommEvent e)
{
    return static_cast<TCommEvents>(1u << e);
}

class TMSComm : public QObject {
    Q_OBJECT
public:
    // os nullptr: the POSIX terminal layer, owned by the component. A given layer stays the
    // caller's and must outlive the component.
    explicit TMSComm(QObject *parent = nullptr, SerialOs *os = nullptr);
    ~TMSComm() override;

    float Version() const { return 1.1f; }

    quint8 Port() const { return m_port; }
    void setPort(quint8 port) { m_port = port; }
    TBaudRate BaudRate() const { return m_baudRate; }
    void setBaudRate(TBaudRate value);
    TParityBits ParityBits() const { return m_parityBits; }
    void setParityBits(TParityBits value);
    TDataBits DataBits() const { return m_dataBits; }
    void setDataBits(TDataBits value);
    TStopBits StopBits() const { return m_stopBits; }
    void setStopBits(TStopBits value);
    TFlowControl FlowControl() const { return m_flowControl; }
    void setFlowControl(TFlowControl value);
    quint16 TxBufSize() const { return m_txBufSize; }
    void setTxBufSize(quint16 value) { m_txBufSize = value; }
    quint16 RxBufSize() const { return m_rxBufSize; }
    void setRxBufSize(quint16 value) { m_rxBufSize = value; }
    quint16 RxFullCount() const { return m_rxFullCount; }
    void setRxFullCount(quint16 value);
    quint16 TxLowCount() const { return m_txLowCount; }
    void setTxLowCount(quint16 value);
    quint16 TxTimeout() const { return m_txTimeout; }
    void setTxTimeout(quint16 seconds) { m_txTimeout = seconds; }
    TCommEvents Events() const { return m_events; }
    void setEvents(TCommEvents value);

    std::function<void(TMSComm *, TCommEvents)> OnCommEvent;
    std::function<void(TMSComm *, quint16)> OnReceive;   // may be set to nullptr at run time
    std::function<void(TMSComm *, quint16)> OnTransmitLow;
    std::function<void(TMSComm *, quint16, const QString &)> OnError;

    // Raised from the event loop, never inside a read or write: the device went away (unplugged,
    // hung up) and the port was closed; and it is open again.
    std::function<void(TMSComm *)> OnDeviceLost;
    std::function<void(TMSComm *)> OnDeviceBack;

    bool OpenPort();
    void ClosePort();   // also ends the waiting for a lost device
    void WriteBytes(const void *buffer, quint16 count);
    quint16 ReadBytes(void *buffer, quint16 count);
    QString CheckLineError(TComStat &status);
    static QString OpenErrorText(int code);
    static QString LineErrorText(quint16 word);   // "" for 0
    QString LastError() const { return m_lastError; }
    // Why the last OpenPort failed, in a line a fitter can act on; empty when it is not known.
    QString OpenFailureReason() const { return m_openFailureReason; }
    bool IsOpen() const { return m_fd >= 0; }

    // With this set, a device that goes away (a read or write fails with EIO or ENXIO, or the
    // line hangs up) closes the port, and the port is opened again every ReopenMs until the
    // device is back. Without it a hung-up port stays open and is looked at again.
    void setReopenWhenLost(bool on) { m_reopenWhenLost = on; }
    bool ReopenWhenLost() const { return m_reopenWhenLost; }
    bool DeviceLost() const { return m_deviceLost; }
    static constexpr int ReopenMs = 1000;

    // Blocks up to maxMs waiting for a received byte, without dispatching any event; true when
    // at least one byte is waiting. On a closed or hung-up port it sleeps maxMs.
    bool WaitReceive(int maxMs);

    // Port number -> device path, asked at each open (and reopen). Without one, or with an empty
    // one, a port nobody mapped: KESTRILON_COM<n>, else /dev/ttyS<n-1>.
    void setPortResolver(PortResolver resolver);
    QString devicePath(int port) const;

    // Re-arm delays: a hung-up line is looked at again this often; a notification that nobody
    // took (no handler, or a handler that read nothing) waits this long before it comes again.
    static constexpr int HangUpRecheckMs = 500;
    static constexpr int UntakenRecheckMs = 20;
    // Modem lines are sampled this often while the event mask asks for them.
    static constexpr int ModemPollMs = 100;
    // The transmit queue is watched this often for OnTransmitLow and ceTxEmpty.
    static constexpr int TxWatchMs = 20;

private:
    void setLastError(const QString &text);
    QString checkLine(TComStat &status, quint16 *word);
    void applyBaudRate();
    void applyParityBits();
    void applyDataBits();
    void applyStopBits();
    void applyFlowControl();
    template <typename F> void modifySettings(F change);
    void armNotifications();
    void applyEventMask();
    void writeChunk(const quint8 *data, quint16 count);
    bool queueAll(const quint8 *data, quint16 count, quint32 startTick);

    bool openDevice();
    void closeDevice();
    // True when the device was taken as gone (and the port closed).
    bool deviceGone(int negErrno);
    void lineHungUp();
    void onReopen();

    void onReadable();
    void onRecheck();
    void checkHangUp();
    void recheckLater(int ms);
    void onModemPoll();
    void onTxWatch();
    void startTxWatch();
    void addEvents(TCommEvents events);
    bool deliverEvents();   // false when the component went away or closed meanwhile

    std::unique_ptr<SerialOs> m_ownOs;
    SerialOs *m_os;
    PortResolver m_resolver;
    int m_fd = -1;
    QString m_lastError;
    QString m_openFailureReason;

    quint8 m_port = 2;
    TBaudRate m_baudRate = br9600;
    TParityBits m_parityBits = pbNone;
    TDataBits m_dataBits = dbEight;
    TStopBits m_stopBits = sbOne;
    TFlowControl m_flowControl = fcNone;
    quint16 m_txBufSize = 2048;
    quint16 m_rxBufSize = 4096;
    quint16 m_rxFullCount = 2048;
    quint16 m_txLowCount = 512;
    quint16 m_txTimeout = 30;
    TCommEvents m_events = 0;

    TCommEvents m_pendingEvents = 0;
    quint32 m_rxSeen = 0;          // bytes waiting at the last notification (for ceRxChar)
    quint64 m_bytesTaken = 0;      // by ReadBytes, to see whether a handler took anything
    bool m_hungUp = false;
    bool m_reopenWhenLost = false;
    bool m_deviceLost = false;
    bool m_txAboveLow = false;     // the transmit queue was at or above TxLowCount
    bool m_txWritten = false;      // bytes were queued since the last ceTxEmpty
    int m_modemLines = -1;

    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_recheckTimer;
    QTimer *m_modemTimer;
    QTimer *m_txWatchTimer;
    QTimer *m_reopenTimer;
};
