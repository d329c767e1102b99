#pragma once
// The board link: single-byte transactions that the tool always starts, the wake handshake and
// the on-line state. A transaction that times out takes the link off line until the next wake.
#include "link/board_image.h"

#include <QString>
#include <QTime>
#include <cstdint>
#include <functional>
#include <optional>

class TMSComm;

// Board commands.
constexpr std::uint8_t CmdSetAddress = 0x01;
constexpr std::uint8_t CmdWriteEE = 0x05;
constexpr std::uint8_t CmdReadEE = 0x06;
constexpr std::uint8_t CmdWriteRAM = 0x07;
constexpr std::uint8_t CmdReadRAM = 0x08;
constexpr std::uint8_t CmdStepMotor = 0x19;
constexpr std::uint8_t CmdReadTemp = 0x1A;
constexpr std::uint8_t CmdReadLambda = 0x1B;
constexpr std::uint8_t CmdReadTPS = 0x1C;
// The board announces itself with this byte; the tool only ever echoes it.
constexpr std::uint8_t WakeByte = 'w';

// Milliseconds from t1 to t2 counted in whole seconds of the minute only (wraps every minute).
std::uint16_t DiffTime(const QTime &t1, const QTime &t2);

// A phase has expired once DiffTime(start, now) exceeds this.
constexpr std::uint16_t PhaseTimeoutMs = 5000;

// What became of one cell write: the board acknowledged it; the write went out but no reply
// came, so the board may or may not have stored it; or nothing was sent (off line, or the
// address did not get through).
enum class WriteOutcome { Acknowledged, Unconfirmed, NotSent };

// The board as the tool sees it: the link with its on-line state, the pending full read and
// the rule for the off-line report. It tells its owner of each wake and of going off line.
class BoardSession {
public:
    struct Events {
        // At every echoed wake byte, after LinkOnLine and ReloadPending have been set.
        std::function<void()> onWake;
        // When a transaction times out and takes the link off line.
        std::function<void()> onOffLine;
    };

    explicit BoardSession(TMSComm &comm, Events events = {});

    // LinkOnLine: set by the wake handshake, cleared by any transaction time-out and by
    // deviceLost().
    bool linkOnLine() const { return m_linkOnLine; }
    // The port has lost its device (the adapter was pulled out): the link is off line now, with
    // no transaction to time out. The owner calls this itself, so onOffLine is not raised;
    // ReloadPending and the off-line report rule stay as they are.
    void deviceLost();

    // ReloadPending: the display is being, or is to be, refilled from the board. The wake
    // handshake sets it, and the full read and the refreshes hold it while they fill the
    // editors, so that the editors' change events write nothing.
    bool reloadPending() const { return m_reloadPending; }
    // The controls are being filled by the tool itself (a read, or a control the tool moves), as
    // opposed to a full read that a wake has made due and that has not begun: a change event
    // now is the tool's own, not the user's hand.
    bool fillingEditors() const { return m_filling; }
    // The full read or a refresh starts filling the editors: ReloadPending is set.
    void beginReload();
    // It has filled them, whatever the replies: ReloadPending is clear.
    void endReload();
    // The tool moves a control itself: the editors write nothing until releaseEditors() is
    // given what this returned, ReloadPending and the filling as they were.
    struct EditorsHold {
        bool reloadPending;
        bool filling;
    };
    [[nodiscard]] EditorsHold holdEditors();
    void releaseEditors(EditorsHold before);
    // The window's create handler: off line with nothing to reload. The off-line report rule is
    // left as it is.
    void startOffLine();
    // The time of day (by the app clock) the link last went off line: its time-out, the device
    // lost while on line, or the window's start. Invalid before any of them.
    QTime offLineSince() const { return m_offLineSince; }

    // For tests and benches only: on line without the wake handshake, so that transactions go
    // on the wire to a board that never wakes. ReloadPending, the image and the owner are left
    // alone; the product comes on line only through MSCommReceive.
    void forceOnLineForTest() { m_linkOnLine = true; }

    // One transaction. reply is written only when the whole transaction succeeds; off line it
    // returns at once.
    void ReadSyncData(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &reply);
    WriteOutcome WriteSyncEE(std::uint8_t address, std::uint8_t value);
    WriteOutcome WriteSyncRAM(std::uint8_t address, std::uint8_t value);

    // What every transaction so far says the board holds.
    const BoardImage &image() const { return m_image; }

    // The off-line report comes in long runs (every editor touched while off line, every control
    // a broken read refills): it is due once per off-line period. True the first time it is asked
    // for after the last wake.
    bool takeOfflineReport();

    // The serial component's receive handler outside transactions: echoes every wake byte.
    void MSCommReceive(TMSComm *sender, std::uint16_t count);

    // Attaches MSCommReceive as the component's receive handler.
    void attach();

    // Told of every transaction that went on the wire, once it has ended: the command, the
    // argument, and the reply, or none when it timed out.
    using TransactionObserver =
        std::function<void(std::uint8_t cmd, std::uint8_t arg, std::optional<std::uint8_t> reply)>;
    void setTransactionObserver(TransactionObserver observer) { m_observer = std::move(observer); }

    // Every cell write goes through this session, and each is told to the write observer with
    // what the board record held for the cell just before it, so a journal sees every change
    // whatever feature made it. Writes that belong together are made inside one WriteGroup,
    // which names them (the editor's control, "load FILE", "reset", ...) and makes them one
    // step of undo.
    class WriteGroup {
    public:
        WriteGroup(BoardSession &board, const QString &source);
        ~WriteGroup();
        WriteGroup(const WriteGroup &) = delete;
        WriteGroup &operator=(const WriteGroup &) = delete;

    private:
        BoardSession &m_board;
        bool m_outer;
    };
    // One EEPROM cell write as it ended.
    struct CellWriteNote {
        std::uint8_t cell = 0;
        std::uint8_t value = 0;
        // What the board record held for the cell just before the write.
        CellState before;
        WriteOutcome outcome = WriteOutcome::NotSent;
        // The group's name and number (numbers count from 1 and never repeat in a session).
        QString source;
        std::uint64_t group = 0;
    };
    struct WriteObserver {
        std::function<void(const CellWriteNote &)> onCellWrite;
        // The outermost group has ended: its writes and the read-backs inside it are done.
        std::function<void(std::uint64_t group)> onGroupEnd;
    };
    void setWriteObserver(WriteObserver observer) { m_writeObserver = std::move(observer); }
    // A write the tool meant and did not send (refused off line): told to the write observer as
    // not sent, with nothing on the wire.
    void noteNotSent(std::uint8_t cell, std::uint8_t value);
    // The source a write outside any group is told with.
    static QString ungroupedSource() { return QStringLiteral("write"); }

    // Transactions that went on the wire since the session was made (for the figures).
    std::uint64_t transactionsStarted() const { return m_started; }

    // How long one wait on the port may block before the clock is read again.
    static constexpr int PollSliceMs = 20;

private:
    enum class Phase { Echo, Reply };
    WriteOutcome writeCell(std::uint8_t writeCmd, std::uint8_t address, std::uint8_t value);
    bool runPhase(Phase phase, std::uint8_t expected, std::uint8_t *received);

    TMSComm &m_comm;
    Events m_events;
    TransactionObserver m_observer;
    WriteObserver m_writeObserver;
    void tellWrite(std::uint8_t cell, std::uint8_t value, const CellState &before,
                   WriteOutcome outcome);
    QString m_groupSource;
    std::uint64_t m_group = 0;      // the open outermost group; 0 when none is open
    std::uint64_t m_lastGroup = 0;
    int m_groupDepth = 0;
    BoardImage m_image;
    bool m_linkOnLine = false;      // LinkOnLine
    QTime m_offLineSince;
    QTime m_lastReading;            // the clock's last reading in a transaction
    bool m_reloadPending = false;   // ReloadPending
    bool m_filling = false;
    bool m_offlineReported = false;
    std::uint64_t m_started = 0;
};
