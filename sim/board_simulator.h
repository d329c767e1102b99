#pragma once
// The simulated board on a pseudo-terminal. The tool (or a test) opens
// devicePath() as its serial port; the board answers on its own thread, as the
// real one does: it echoes the command and argument bytes and sends one reply.
//
// Replies: reads give the cell or the sensor; CmdSetAddress, the two writes and
// CmdStepMotor echo their argument; an unknown command is echoed and answered
// with 0. Addresses outside a command's range read 0 and are not written.
//
// Transactions are numbered from 0 in the order their command bytes arrive
// after start(); an echoed wake byte between transactions is the handshake,
// not a transaction. clearTransactions() empties the record but does not
// restart the numbering, so fault positions stay absolute.
#include "sim/board_model.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

struct Transaction {
    enum class Outcome {
        Answered,     // echo, echo, reply
        Ignored,      // board silent: nothing sent back
        WrongEcho,    // the command's echo was falsified
        NoArgument,   // the argument did not come in time; arg and reply are 0
        ReplyLost,    // echo, echo, carried out, but the reply never went out
    };
    double timeMs;    // when the command byte was taken, ms since start()
    std::uint8_t cmd, arg, reply;
    Outcome outcome = Outcome::Answered;
};

class BoardSimulator {
public:
    BoardSimulator();
    ~BoardSimulator();   // stops the thread and closes the pseudo-terminal
    BoardSimulator(const BoardSimulator &) = delete;
    BoardSimulator &operator=(const BoardSimulator &) = delete;

    // Opens the pseudo-terminal, sets its slave side raw, starts the thread and
    // sends the power-up wake (unless the wake is off). False when it cannot.
    bool start();
    void stop();
    std::string devicePath() const;   // the slave side, for the tool to open
    std::string lastError() const;

    // 9600-baud wire time for every byte in both directions.
    void setPaced(bool paced);
    // Prints every transaction and wake to stderr as it happens.
    void setTrace(bool trace);

    // Wake. Power-up, then once every repeatMs after silenceMs without a byte heard.
    void setWakeEnabled(bool enabled);
    void setWakeTiming(int silenceMs, int repeatMs);
    void sendWake();
    int handshakes() const;   // echoed wake bytes seen
    // A handshake came and the tool has not since gone quiet long enough to be woken again.
    bool toolOnLine() const;

    // Faults. k counts transactions as above; a negative k switches the fault off.
    void silentFrom(int k);                     // from k on: no echo, no reply
    void wrongEchoAt(int k);                    // k's command echo is a different byte
    void strayByteBefore(int k, std::uint8_t b); // b goes out just before k's command echo
    void setReplyDelayMs(int ms);               // every reply waits this long
    // k is carried out (a write stores its value) but its reply is lost, and the board is
    // silent from then on: the tool cannot know whether the write took.
    void replyLostAt(int k);
    // A worn EEPROM cell: a write to address echoes its argument as usual, but the cell keeps
    // value instead. A negative value makes the cell sound again.
    void storeWrongValue(int address, int value);
    // Every byte the board sends reaches the tool this much later, as through a USB adapter
    // that holds received bytes until its latency timer runs out.
    void setAdapterLatencyMs(int ms);
    void hangUp();                              // closes the master: the slave sees EIO/HUP
    void sendRaw(std::vector<std::uint8_t> bytes);
    // How long a started transaction waits for its argument.
    void setArgumentTimeoutMs(int ms);

    // Record.
    std::vector<Transaction> transactions() const;
    void clearTransactions();
    int transactionCount() const;   // commands taken since start(), the next k

    // Model, thread-safe. The model is moved on to the present before each use.
    std::uint8_t eeprom(int address) const;
    void setEeprom(int address, std::uint8_t value);
    std::uint8_t ram(int address) const;
    void setRam(int address, std::uint8_t value);
    void setProbe(ProbeKind kind);
    void setEngineSpeed(int hundreds);   // fixed; the default is a steady idle
    void runDemoDriver();
    // Anything else of the model, under the simulator's lock.
    void withModel(const std::function<void(BoardModel &)> &f);

private:
    struct Outgoing {
        std::uint8_t byte;
        double atMs;   // not written before this time
    };
    struct Incoming {
        std::uint8_t byte;
        double readyMs;   // acted on from this time
    };
    enum class State { Idle, WaitArgument };

    void run();
    double nowMs() const;
    void advanceModelLocked(double now) const;
    void takeByteLocked(std::uint8_t b, double now);
    void beginTransactionLocked(std::uint8_t cmd, double now);
    void finishTransactionLocked(std::uint8_t arg, double now);
    std::uint8_t executeLocked(std::uint8_t cmd, std::uint8_t arg);
    void recordLocked(const Transaction &t);
    void sendLocked(std::uint8_t b, double readyMs);
    void wakeLocked(double now, bool afterSilence);
    double nextWakeLocked() const;
    bool flushLocked(double now);   // false when the pty would block
    void closeFdsLocked();
    void notify();

    mutable std::mutex m_mutex;
    std::condition_variable m_closed;
    std::thread m_thread;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_hangUpRequested = false;

    int m_master = -1;
    int m_slave = -1;      // held open so the line does not hang up between clients
    int m_notifyRead = -1;
    int m_notifyWrite = -1;
    std::string m_path;
    std::string m_error;
    std::chrono::steady_clock::time_point m_start;

    bool m_paced = false;
    bool m_trace = false;
    std::deque<Outgoing> m_out;
    std::deque<Incoming> m_in;
    double m_lastTxStartMs = -1e9;
    double m_lastRxReadyMs = -1e9;

    // Protocol.
    State m_state = State::Idle;
    Transaction m_current{};
    double m_argumentDeadlineMs = 0;
    int m_argumentTimeoutMs = 300;
    int m_count = 0;
    int m_selected = 0;
    std::vector<Transaction> m_record;

    // Wake.
    bool m_wakeEnabled = true;
    int m_silenceMs = 2000;
    int m_repeatMs = 1000;
    double m_lastHeardMs = 0;
    double m_lastWakeMs = 0;
    int m_handshakes = 0;
    bool m_toolOnLine = false;

    // Faults.
    int m_silentFrom = -1;
    int m_replyLostAt = -1;
    int m_currentK = -1;
    int m_wrongEchoAt = -1;
    int m_strayAt = -1;
    std::uint8_t m_strayByte = 0;
    int m_replyDelayMs = 0;
    int m_wornCell = -1;
    int m_wornValue = -1;
    int m_adapterLatencyMs = 0;

    mutable BoardModel m_model;
    mutable double m_modelMs = 0;
};

} // namespace sim
