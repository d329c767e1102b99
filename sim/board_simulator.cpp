/*
 * Plays the board's end of the serial link on a pseudo-terminal, so a program can open the slave
 * path as if it were the port. One thread, run(), takes incoming bytes through a paced queue into
 * a two-byte transaction (command, then argument), executes it on the board model and queues
 * echoes and reply with due times for writing. The public methods may be called from other
 * threads: they share all state under one mutex, which helpers ending in Locked expect to be held
 * already. A byte on the notify pipe wakes the thread when a new setting or queued byte changes
 * what it waits for. After a hang-up, stop() is still needed before start() works again.
 */
#include "sim/board_simulator.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {
namespace {

// 10 bits (start, 8 data, stop) at 9600 baud.
constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;
// Stands for "nothing scheduled": any real deadline is smaller in std::min, and if none replaces
// it ppoll() gets no timeout and waits for a descriptor.
constexpr double kNever = std::numeric_limits<double>::infinity();
// The wrong echo of a faulty transaction: never the byte the tool waits for.
constexpr std::uint8_t kEchoCorruption = 0xFF;

const char *outcomeName(Transaction::Outcome o)
{
    switch (o) {
    case Transaction::Outcome::Answered:
        return "";
    case Transaction::Outcome::Ignored:
        return "  (silent)";
    case Transaction::Outcome::WrongEcho:
        return "  (wrong echo)";
    case Transaction::Outcome::NoArgument:
        return "  (no argument)";
    case Transaction::Outcome::ReplyLost:
        return "  (reply lost)";
    }
    return "";
}

// run() reads until read() fails, so a blocking descriptor would hang it with the mutex held. The
// old status flags are fetched first so that F_SETFL only adds O_NONBLOCK.
bool setNonBlockingCloexec(int fd)
{
    const int fl = fcntl(fd, F_GETFL);
    return fl >= 0 && fcntl(fd, F_SETFL, fl | O_NONBLOCK) == 0
        && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

BoardSimulator::BoardSimulator()
    : m_start(std::chrono::steady_clock::now())
{
}

// The thread uses this object, and a std::thread destroyed while joinable ends the program, so it
// is joined here.
BoardSimulator::~BoardSimulator()
{
    stop();
}

// Milliseconds since m_start on the steady clock, so changes of the system time don't disturb
// deadlines. start() moves the origin, so values from before and after it can't be compared.
double BoardSimulator::nowMs() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
        .count();
}

// Brings the model up to `now` and counts each stretch of time once: with m_modelMs at 200, a call
// for 250 advances 50 ms and a second call for 250 does nothing. Const because the reading methods
// need it too.
void BoardSimulator::advanceModelLocked(double now) const
{
    if (now > m_modelMs) {
        m_model.advance(now - m_modelMs);
        m_modelMs = now;
    }
}

bool BoardSimulator::start()
{
    std::lock_guard lk(m_mutex);
    if (m_running || m_master >= 0)
        return false;
    // The error text is built before the descriptors are closed, since close() may overwrite
    // errno.
    auto fail = [&](const char *what) {
        m_error = std::string(what) + ": " + std::strerror(errno);
        closeFdsLocked();
        return false;
    };

    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("grantpt/unlockpt");
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail("ptsname");
    m_path = name;

    // Raw before the first byte goes out: a cooked slave would echo every
    // wake back as if a program had answered it.
    m_slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave stays open here for the whole run. Without it, a program closing its end would
    // leave the master with no slave, and reads there would fail until someone opened it again.
    if (m_slave < 0)
        return fail("open slave");
    termios tio{};
    if (tcgetattr(m_slave, &tio) != 0)
        return fail("tcgetattr");
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    if (tcsetattr(m_slave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    if (!setNonBlockingCloexec(m_master))
        return fail("fcntl");

    int pipeFds[2];
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0)
        return fail("pipe");
    m_notifyRead = pipeFds[0];
    m_notifyWrite = pipeFds[1];

    // Times count from here; the model keeps the time it already lived.
    m_model.advance(nowMs() - m_modelMs);
    // The model was caught up on the old origin just above, so moving the origin loses no time:
    // with m_modelMs at 200 and the clock at 500, it lives 300 ms more, then both restart from 0.
    m_start = std::chrono::steady_clock::now();
    m_modelMs = 0;
    m_lastHeardMs = 0;
    m_lastWakeMs = 0;
    if (m_wakeEnabled)
        wakeLocked(0, false);

    m_stopRequested = false;
    m_running = true;
    // The mutex is still held, so run() waits at its first lock until start() returns.
    m_thread = std::thread([this] { run(); });
    return true;
}

void BoardSimulator::stop()
{
    {
        // Inner scope: the mutex must be free before join(), because run() needs it to see the
        // request and leave its loop.
        std::lock_guard lk(m_mutex);
        if (!m_running)
            return;
        m_stopRequested = true;
        notify();
    }
    m_thread.join();
    std::lock_guard lk(m_mutex);
    closeFdsLocked();
    // The pipe is closed only after the join, since the thread polls it. It also outlives a
    // hang-up, which closes just the terminal.
    if (m_notifyRead >= 0)
        close(m_notifyRead);
    if (m_notifyWrite >= 0)
        close(m_notifyWrite);
    m_notifyRead = m_notifyWrite = -1;
    m_running = false;
}

// Clears both queues too, so no byte meant for one terminal turns up on the next.
void BoardSimulator::closeFdsLocked()
{
    if (m_master >= 0)
        close(m_master);
    if (m_slave >= 0)
        close(m_slave);
    m_master = m_slave = -1;
    m_out.clear();
    m_in.clear();
}

void BoardSimulator::notify()
{
    if (m_notifyWrite >= 0) {
        // The value doesn't matter. If the pipe is full the write fails, which does no harm:
        // unread bytes already there will wake the thread.
        const char c = 0;
        [[maybe_unused]] ssize_t n = write(m_notifyWrite, &c, 1);
    }
}

void BoardSimulator::run()
{
    // Byte times are about a millisecond: the default timer slack of the thread (50 us a wait)
    // would add up to a tenth of the wire time.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::unique_lock lk(m_mutex);
    while (!m_stopRequested) {
        // The thread closes the terminal itself, so the descriptors never vanish under its own
        // ppoll(). hangUp() sleeps on m_closed until this is done.
        if (m_hangUpRequested) {
            closeFdsLocked();
            m_hangUpRequested = false;
            m_closed.notify_all();
            return;
        }
        const double now = nowMs();
        advanceModelLocked(now);
        // Only bytes whose wire time has passed are taken; the rest stay queued and set the next
        // timeout.
        while (!m_in.empty() && m_in.front().readyMs <= now) {
            const std::uint8_t b = m_in.front().byte;
            m_in.pop_front();
            takeByteLocked(b, now);
        }
        // Checked after the queue is drained, so an argument that is already complete beats the
        // deadline. A wrong echo stays recorded as such, being the likelier reason no argument
        // came.
        if (m_state == State::WaitArgument && now >= m_argumentDeadlineMs) {
            // The tool gave up on this transaction; be ready for the next one.
            m_current.outcome = m_current.outcome == Transaction::Outcome::WrongEcho
                ? Transaction::Outcome::WrongEcho
                : Transaction::Outcome::NoArgument;
            recordLocked(m_current);
            m_state = State::Idle;
        }
        if (m_wakeEnabled && m_state == State::Idle && now >= nextWakeLocked())
            wakeLocked(now, true);
        const bool blocked = !flushLocked(now);

        double next = kNever;
        if (!m_in.empty())
            next = std::min(next, m_in.front().readyMs);
        if (m_state == State::WaitArgument)
            next = std::min(next, m_argumentDeadlineMs);
        if (m_wakeEnabled && m_state == State::Idle)
            next = std::min(next, nextWakeLocked());
        // A blocked byte is already due, so its time would give a zero timeout and a busy loop.
        // POLLOUT below wakes the thread instead.
        if (!m_out.empty() && !blocked)
            next = std::min(next, m_out.front().atMs);

        pollfd fds[2] = {{m_master, short(POLLIN | (blocked ? POLLOUT : 0)), 0},
                         {m_notifyRead, POLLIN, 0}};
        timespec ts{};
        timespec *tsp = nullptr;
        if (next != kNever) {
            // Split into whole seconds and nanoseconds: 1500.25 ms gives 1 s and 500250000 ns. A
            // deadline already past gives 0.
            const double waitMs = std::max(0.0, next - now);
            ts.tv_sec = time_t(waitMs / 1000);
            ts.tv_nsec = long(std::fmod(waitMs, 1000.0) * 1e6);
            tsp = &ts;
        }
        // Released while waiting, so other threads can change settings or queue bytes. Every
        // deadline is worked out afresh on the next pass.
        lk.unlock();
        ppoll(fds, 2, tsp, nullptr);
        lk.lock();

        char sink[64];
        // Emptied completely, or the next ppoll() would return at once.
        while (read(m_notifyRead, sink, sizeof sink) > 0) {
        }
        if (m_master < 0)
            continue;
        const double heard = nowMs();
        std::uint8_t buf[256];
        ssize_t n;
        while ((n = read(m_master, buf, sizeof buf)) > 0) {
            m_lastHeardMs = heard;
            for (ssize_t i = 0; i < n; ++i) {
                // Paced: a byte is complete only one wire time after the previous one.
                double ready = heard;
                if (m_paced)
                    ready = std::max(heard, m_lastRxReadyMs) + kByteMs;
                // Carries the pacing across reads: three bytes heard together at 100 ms on an idle
                // line are ready at about 101.04, 102.08 and 103.13 ms.
                m_lastRxReadyMs = ready;
                m_in.push_back({buf[i], ready});
            }
        }
    }
}

void BoardSimulator::takeByteLocked(std::uint8_t b, double now)
{
    // Tested before the wake byte, so 0x77 sent as an argument is data and not a handshake.
    if (m_state == State::WaitArgument) {
        finishTransactionLocked(b, now);
        return;
    }
    if (b == WakeByte) {
        ++m_handshakes;
        m_toolOnLine = true;
        if (m_trace)
            std::fprintf(stderr, "%10.1f ms  handshake %d\n", now, m_handshakes);
        return;
    }
    beginTransactionLocked(b, now);
}

void BoardSimulator::beginTransactionLocked(std::uint8_t cmd, double now)
{
    // Ignored commands are counted too, so k stays in step with the indices given to the fault
    // setters.
    const int k = m_count++;
    m_currentK = k;
    m_current = Transaction{now, cmd, 0, 0};
    // No echo goes out and the state stays Idle, so whatever byte comes next is taken as a new
    // command.
    if (m_silentFrom >= 0 && k >= m_silentFrom) {
        m_current.outcome = Transaction::Outcome::Ignored;
        recordLocked(m_current);
        return;
    }
    if (k == m_strayAt)
        sendLocked(m_strayByte, now);
    std::uint8_t echo = cmd;
    if (k == m_wrongEchoAt) {
        // Flipping all bits can't give back the command: 0x06 is echoed as 0xF9.
        echo = std::uint8_t(cmd ^ kEchoCorruption);
        m_current.outcome = Transaction::Outcome::WrongEcho;
    }
    sendLocked(echo, now);
    m_state = State::WaitArgument;
    m_argumentDeadlineMs = now + m_argumentTimeoutMs;
}

void BoardSimulator::finishTransactionLocked(std::uint8_t arg, double now)
{
    m_state = State::Idle;
    m_current.arg = arg;
    sendLocked(arg, now);
    // Executed even if the reply is then lost, so a write has taken effect although the tool gets
    // no answer.
    m_current.reply = executeLocked(m_current.cmd, arg);
    if (m_currentK == m_replyLostAt) {
        m_current.outcome = Transaction::Outcome::ReplyLost;
        // The board stays silent from the next transaction on: a reply lost at 3 sets m_silentFrom
        // to 4. This lasts until silentFrom() is called again.
        m_silentFrom = m_currentK + 1;
        recordLocked(m_current);
        return;
    }
    sendLocked(m_current.reply, now + m_replyDelayMs);
    recordLocked(m_current);
}

// Writes go to the cell chosen by the last CmdSetAddress, while reads carry their address in the
// argument and leave that choice alone.
std::uint8_t BoardSimulator::executeLocked(std::uint8_t cmd, std::uint8_t arg)
{
    switch (cmd) {
    case CmdSetAddress:
        m_selected = arg;
        return arg;
    case CmdWriteEE:
        // A worn cell stores its own value but the reply still repeats the argument, so only
        // reading the cell back shows the difference.
        m_model.setEeprom(m_selected, m_selected == m_wornCell && m_wornValue >= 0
                                          ? std::uint8_t(m_wornValue)
                                          : arg);
        return arg;
    case CmdReadEE:
        return m_model.eeprom(arg);
    case CmdWriteRAM:
        m_model.setRam(m_selected, arg);
        return arg;
    case CmdReadRAM:
        return m_model.ram(arg);
    case CmdStepMotor:
        m_model.stepMotor(arg);
        return arg;
    case CmdReadTemp:
        return m_model.readTemp();
    case CmdReadLambda:
        return m_model.readLambda();
    case CmdReadTPS:
        return m_model.readTps();
    default:
        return 0;
    }
}

void BoardSimulator::recordLocked(const Transaction &t)
{
    m_record.push_back(t);
    if (m_trace)
        std::fprintf(stderr, "%10.1f ms  cmd 0x%02X  arg 0x%02X  reply 0x%02X%s\n", t.timeMs, t.cmd,
                     t.arg, t.reply, outcomeName(t.outcome));
}

void BoardSimulator::sendLocked(std::uint8_t b, double readyMs)
{
    if (m_master < 0 && m_running)
        return;   // hung up: nobody is there any more
    double at = readyMs;
    if (m_paced) {
        // One byte at a time on the wire: two bytes ready at 100 ms on an idle line start at 100
        // and 101.04 and arrive at 101.04 and 102.08.
        const double start = std::max(readyMs, m_lastTxStartMs + kByteMs);
        m_lastTxStartMs = start;
        at = start + kByteMs;
    }
    // Added after pacing, so latency shifts arrival without slowing the byte rate.
    at += m_adapterLatencyMs;
    if (!m_out.empty())
        at = std::max(at, m_out.back().atMs);
    // The queue must stay in time order, because flushLocked() looks only at the front. The clamp
    // above keeps it so when latency or pacing is changed with bytes still queued.
    m_out.push_back({b, at});
}

// Returns false when the terminal can't take a byte now; that byte stays at the front for another
// try.
bool BoardSimulator::flushLocked(double now)
{
    while (!m_out.empty() && m_out.front().atMs <= now) {
        const ssize_t n = write(m_master, &m_out.front().byte, 1);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return false;
        m_out.pop_front();   // written, or lost to a broken line as on a real wire
    }
    return true;
}

double BoardSimulator::nextWakeLocked() const
{
    // Both waits must be over: heard at 1000 with 500 of silence, last wake at 1200 with a repeat
    // of 400, gives max(1500, 1600) = 1600.
    return std::max(m_lastHeardMs + m_silenceMs, m_lastWakeMs + m_repeatMs);
}

void BoardSimulator::wakeLocked(double now, bool afterSilence)
{
    if (afterSilence) {
        // Woken again after silence: the tool has gone quiet. What it never read
        // of earlier wakes is dropped, as a line nobody listens to loses it.
        m_toolOnLine = false;
        if (m_slave >= 0)
            tcflush(m_slave, TCIFLUSH);
    }
    m_lastWakeMs = now;
    sendLocked(WakeByte, now);
    if (m_trace)
        std::fprintf(stderr, "%10.1f ms  wake\n", now);
}

std::string BoardSimulator::devicePath() const
{
    std::lock_guard lk(m_mutex);
    return m_path;
}

std::string BoardSimulator::lastError() const
{
    std::lock_guard lk(m_mutex);
    return m_error;
}

void BoardSimulator::setPaced(bool paced)
{
    std::lock_guard lk(m_mutex);
    m_paced = paced;
}

void BoardSimulator::setTrace(bool trace)
{
    std::lock_guard lk(m_mutex);
    m_trace = trace;
}

void BoardSimulator::setWakeEnabled(bool enabled)
{
    std::lock_guard lk(m_mutex);
    m_wakeEnabled = enabled;
    // The thread may be asleep on a timeout worked out from the old setting.
    notify();
}

void BoardSimulator::setWakeTiming(int silenceMs, int repeatMs)
{
    std::lock_guard lk(m_mutex);
    // At least 1 ms each, since zero for both would make a wake due on every pass.
    m_silenceMs = std::max(silenceMs, 1);
    m_repeatMs = std::max(repeatMs, 1);
    notify();
}

// Works even with automatic wakes disabled and pushes the next automatic one back by the repeat
// time. Unlike a wake after silence, it keeps the on-line flag and the tool's unread input.
void BoardSimulator::sendWake()
{
    std::lock_guard lk(m_mutex);
    const double now = nowMs();
    m_lastWakeMs = now;
    sendLocked(WakeByte, now);
    if (m_trace)
        std::fprintf(stderr, "%10.1f ms  wake (sent on request)\n", now);
    notify();
}

int BoardSimulator::handshakes() const
{
    std::lock_guard lk(m_mutex);
    return m_handshakes;
}

bool BoardSimulator::toolOnLine() const
{
    std::lock_guard lk(m_mutex);
    return m_toolOnLine;
}

// k is on the scale of transactionCount(), as for the other fault setters; a negative value ends
// the silence.
void BoardSimulator::silentFrom(int k)
{
    std::lock_guard lk(m_mutex);
    m_silentFrom = k;
}

void BoardSimulator::replyLostAt(int k)
{
    std::lock_guard lk(m_mutex);
    m_replyLostAt = k;
}

void BoardSimulator::wrongEchoAt(int k)
{
    std::lock_guard lk(m_mutex);
    m_wrongEchoAt = k;
}

void BoardSimulator::strayByteBefore(int k, std::uint8_t b)
{
    std::lock_guard lk(m_mutex);
    m_strayAt = k;
    m_strayByte = b;
}

// One cell at a time; a negative value makes it store normally again. Only writes over the link
// are affected, not setEeprom().
void BoardSimulator::storeWrongValue(int address, int value)
{
    std::lock_guard lk(m_mutex);
    m_wornCell = value >= 0 ? address : -1;
    m_wornValue = value;
}

// Delays the reply only, not the two echoes.
void BoardSimulator::setReplyDelayMs(int ms)
{
    std::lock_guard lk(m_mutex);
    m_replyDelayMs = std::max(ms, 0);
}

void BoardSimulator::setAdapterLatencyMs(int ms)
{
    std::lock_guard lk(m_mutex);
    m_adapterLatencyMs = std::max(ms, 0);
}

// Takes effect from the next command; a transaction already waiting keeps its deadline.
void BoardSimulator::setArgumentTimeoutMs(int ms)
{
    std::lock_guard lk(m_mutex);
    m_argumentTimeoutMs = std::max(ms, 1);
}

void BoardSimulator::hangUp()
{
    std::unique_lock lk(m_mutex);
    m_toolOnLine = false;
    if (!m_running || m_master < 0) {
        closeFdsLocked();
        return;
    }
    m_hangUpRequested = true;
    notify();
    // Waiting releases the mutex, which the thread needs to close the terminal.
    m_closed.wait(lk, [this] { return m_master < 0; });
}

void BoardSimulator::sendRaw(std::vector<std::uint8_t> bytes)
{
    std::lock_guard lk(m_mutex);
    const double now = nowMs();
    // All bytes get the same ready time; with pacing on, sendLocked() spaces them out.
    for (std::uint8_t b : bytes)
        sendLocked(b, now);
    notify();
}

std::vector<Transaction> BoardSimulator::transactions() const
{
    std::lock_guard lk(m_mutex);
    return m_record;
}

// The running count is kept, so fault indices don't shift.
void BoardSimulator::clearTransactions()
{
    std::lock_guard lk(m_mutex);
    m_record.clear();
}

int BoardSimulator::transactionCount() const
{
    std::lock_guard lk(m_mutex);
    return m_count;
}

std::uint8_t BoardSimulator::eeprom(int address) const
{
    std::lock_guard lk(m_mutex);
    advanceModelLocked(nowMs());
    return m_model.eeprom(address);
}

void BoardSimulator::setEeprom(int address, std::uint8_t value)
{
    std::lock_guard lk(m_mutex);
    advanceModelLocked(nowMs());
    m_model.setEeprom(address, value);
}

std::uint8_t BoardSimulator::ram(int address) const
{
    std::lock_guard lk(m_mutex);
    advanceModelLocked(nowMs());
    return m_model.ram(address);
}

void BoardSimulator::setRam(int address, std::uint8_t value)
{
    std::lock_guard lk(m_mutex);
    advanceModelLocked(nowMs());
    m_model.setRam(address, value);
}

void BoardSimulator::setProbe(ProbeKind kind)
{
    std::lock_guard lk(m_mutex);
    m_model.setProbe(kind);
}

void BoardSimulator::setEngineSpeed(int hundreds)
{
    std::lock_guard lk(m_mutex);
    // The time already passed is lived at the old speed before the new one applies.
    advanceModelLocked(nowMs());
    m_model.setEngineSpeed(hundreds);
}

void BoardSimulator::runDemoDriver()
{
    std::lock_guard lk(m_mutex);
    advanceModelLocked(nowMs());
    m_model.runDemoDriver();
}

// `f` runs with the mutex held, so the simulator thread can't answer meanwhile. Keep it short and
// don't keep the reference, since later use would be outside the lock.
void BoardSimulator::withModel(const std::function<void(BoardModel &)> &f)
{
    std::lock_guard lk(m_mutex);
    advanceModelLocked(nowMs());
    f(m_model);
}

} // namespace sim
