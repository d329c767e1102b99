// The simulated board as the tool meets it: a real pseudo-terminal, opened
// and driven with plain termios. Waits end with the event they wait for and
// are bounded by generous deadlines; the only time figures asserted are lower
// bounds the board cannot beat, measured from before the byte that starts them.
#include "sim/board_simulator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace sim;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr int kPatienceMs = 20000;   // generous: only a broken board takes this long
constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Polls until done() holds or the deadline has passed; returns done().
bool waitFor(const std::function<bool()> &done, int timeoutMs = kPatienceMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Milliseconds left until `ms` after t, at least 0: a "nothing yet" check that keeps to a
// moment fixed by when the byte went out, however late the test gets to it.
int msLeftUntil(Clock::time_point t, double ms)
{
    return std::max(0, int(ms - msSince(t)));
}

// The tool's end of the line.
class Line {
public:
    explicit Line(const std::string &path)
    {
        m_fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0) {
            termios tio{};
            tcgetattr(m_fd, &tio);
            cfmakeraw(&tio);
            tcsetattr(m_fd, TCSANOW, &tio);   // TCSANOW: keep what the board already sent
        }
    }
    ~Line()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }

    void send(Bytes b) { ASSERT_EQ(write(m_fd, b.data(), b.size()), ssize_t(b.size())); }

    // Up to n bytes, waiting at most timeoutMs for them.
    Bytes receive(std::size_t n, int timeoutMs = kPatienceMs)
    {
        Bytes out;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.size() < n) {
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     end - Clock::now()).count());
            if (left <= 0)
                break;
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, left) <= 0)
                break;
            if (p.revents & (POLLHUP | POLLERR)) {
                m_hungUp = true;
                break;
            }
            std::uint8_t b[64];
            const ssize_t got = read(m_fd, b, std::min(sizeof b, n - out.size()));
            if (got < 0 && errno == EIO) {
                m_hungUp = true;
                break;
            }
            if (got > 0)
                out.insert(out.end(), b, b + got);
        }
        return out;
    }

    // One transaction as the tool runs it: command, its echo, argument, echo and reply.
    std::optional<std::uint8_t> transact(std::uint8_t cmd, std::uint8_t arg)
    {
        send({cmd});
        if (receive(1) != Bytes{cmd})
            return std::nullopt;
        send({arg});
        const Bytes rest = receive(2);
        if (rest.size() != 2 || rest[0] != arg)
            return std::nullopt;
        return rest[1];
    }

    bool hungUp() const { return m_hungUp; }
    void discardInput() { tcflush(m_fd, TCIFLUSH); }

private:
    int m_fd = -1;
    bool m_hungUp = false;
};

// A started board with its wake held back, and the tool's line to it.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        line.emplace(board.devicePath());
        ASSERT_TRUE(line->isOpen());
    }

    BoardSimulator board;
    std::optional<Line> line;
};

Transaction answered(std::uint8_t cmd, std::uint8_t arg, std::uint8_t reply)
{
    return Transaction{0, cmd, arg, reply};
}

void expectRecord(const std::vector<Transaction> &got, const std::vector<Transaction> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].cmd, want[i].cmd);
        EXPECT_EQ(got[i].arg, want[i].arg);
        EXPECT_EQ(got[i].reply, want[i].reply);
        EXPECT_EQ(got[i].outcome, want[i].outcome);
        if (i > 0) {
            EXPECT_GE(got[i].timeMs, got[i - 1].timeMs);
        }
    }
}

} // namespace

TEST(BoardWake, PowerUpWakeThenRepeatsOnlyAfterSilence)
{
    // The silence is long against the test's own pauses between transactions, so a busy
    // machine cannot make the tool look quiet while it talks.
    constexpr int SilenceMs = 1000;
    constexpr int RepeatMs = 300;
    BoardSimulator board;
    board.setWakeTiming(SilenceMs, RepeatMs);
    ASSERT_TRUE(board.start()) << board.lastError();
    // Nobody on the line yet: a slave left cooked would echo the wakes back
    // as if a program had answered them.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(board.handshakes(), 0);
    EXPECT_FALSE(board.toolOnLine());

    Line line(board.devicePath());
    ASSERT_TRUE(line.isOpen());
    EXPECT_EQ(line.receive(1), Bytes{WakeByte});   // sent before anyone opened the line
    line.send({WakeByte});
    // Once the handshake has landed, forget wakes that crossed it on the wire.
    ASSERT_TRUE(waitFor([&] { return board.handshakes() >= 1; }));
    line.discardInput();
    EXPECT_EQ(board.handshakes(), 1);
    EXPECT_TRUE(board.toolOnLine());

    // A tool that keeps talking is never woken. `quiet` is taken before each transaction's
    // bytes go out, so the board cannot have heard the last of them any earlier.
    auto quiet = Clock::now();
    for (int i = 0; i < 8; ++i) {
        quiet = Clock::now();
        ASSERT_EQ(line.transact(CmdReadRAM, RamKeepAlive), board.ram(RamKeepAlive));
        EXPECT_TRUE(line.receive(1, 50).empty()) << "woken while talking, pass " << i;
    }

    // Gone quiet: woken after the silence, then once per repeat period after that wake.
    EXPECT_EQ(line.receive(1), Bytes{WakeByte});
    EXPECT_GE(msSince(quiet), SilenceMs - 1);
    EXPECT_FALSE(board.toolOnLine());
    EXPECT_EQ(line.receive(1), Bytes{WakeByte});
    EXPECT_GE(msSince(quiet), SilenceMs + RepeatMs - 1);
    EXPECT_EQ(board.handshakes(), 1);
}

TEST_F(SimTest, WakeOffSendsNothingUntilAskedForOne)
{
    board.setWakeTiming(40, 20);
    EXPECT_TRUE(line->receive(1, 150).empty());   // several silence periods
    board.sendWake();
    EXPECT_EQ(line->receive(1), Bytes{WakeByte});
    EXPECT_TRUE(line->receive(1, 100).empty());   // one, and the wake stays off
}

TEST_F(SimTest, EchoedWakesBetweenTransactionsAreHandshakesAndNothingElse)
{
    line->send({WakeByte, WakeByte, WakeByte});
    // A wake as an argument is just a value.
    ASSERT_EQ(line->transact(CmdSetAddress, WakeByte), WakeByte);
    EXPECT_TRUE(line->receive(1, 50).empty());   // handshakes get no answer
    EXPECT_EQ(board.handshakes(), 3);
    EXPECT_EQ(board.transactionCount(), 1);
}

TEST_F(SimTest, RawBytesGoOutAsGiven)
{
    const Bytes burst = {0x13, WakeByte, 0x00, 0xFF, WakeByte, WakeByte, 0x08};
    board.sendRaw(burst);
    EXPECT_EQ(line->receive(burst.size()), burst);
    EXPECT_TRUE(line->receive(1, 50).empty());
}

TEST_F(SimTest, WriteAndReadEepromThroughTheProtocol)
{
    const std::uint8_t cell = EeSogliaComm;
    ASSERT_EQ(line->transact(CmdSetAddress, cell), cell);
    ASSERT_EQ(line->transact(CmdWriteEE, 31), 31);
    ASSERT_EQ(line->transact(CmdReadEE, cell), 31);
    EXPECT_EQ(board.eeprom(cell), 31);
    ASSERT_EQ(line->transact(CmdReadEE, EeRPMOption), 0x42);

    expectRecord(board.transactions(),
                 {answered(CmdSetAddress, cell, cell), answered(CmdWriteEE, 31, 31),
                  answered(CmdReadEE, cell, 31), answered(CmdReadEE, EeRPMOption, 0x42)});
    board.clearTransactions();
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(board.transactionCount(), 4);   // the numbering goes on
}

TEST_F(SimTest, AWornCellEchoesTheWriteButKeepsItsOwnValue)
{
    board.storeWrongValue(EeSogliaComm, 99);
    ASSERT_EQ(line->transact(CmdSetAddress, EeSogliaComm), EeSogliaComm);
    EXPECT_EQ(line->transact(CmdWriteEE, 31), 31);
    EXPECT_EQ(line->transact(CmdReadEE, EeSogliaComm), 99);
    // Its neighbour takes what is written.
    ASSERT_EQ(line->transact(CmdSetAddress, EeRPMOption), EeRPMOption);
    ASSERT_EQ(line->transact(CmdWriteEE, 0x43), 0x43);
    EXPECT_EQ(line->transact(CmdReadEE, EeRPMOption), 0x43);

    board.storeWrongValue(EeSogliaComm, -1);
    ASSERT_EQ(line->transact(CmdSetAddress, EeSogliaComm), EeSogliaComm);
    ASSERT_EQ(line->transact(CmdWriteEE, 31), 31);
    EXPECT_EQ(line->transact(CmdReadEE, EeSogliaComm), 31);
}

TEST_F(SimTest, CommandsReplyAsTheBoardDoes)
{
    board.withModel([](BoardModel &m) { m.setLive(false); });
    board.setRam(RamHardwareVersion, 7);
    board.setRam(RamGasLevel, 0);

    struct Step {
        std::uint8_t cmd, arg, reply;
    };
    const Step steps[] = {
        {CmdReadRAM, RamHardwareVersion, 7},
        {CmdSetAddress, RamGasLevel, RamGasLevel},
        {CmdWriteRAM, 66, 66},
        {CmdReadRAM, RamGasLevel, 66},
        {CmdWriteEE, 5, 5},             // a RAM cell is selected: no EEPROM cell changes
        {CmdReadEE, EepromSize, 0},     // beyond the EEPROM
        {CmdReadRAM, EeRPMOption, 0},   // below the RAM
        {CmdSetAddress, EeDefMax, EeDefMax},
        {CmdWriteRAM, 9, 9},            // an EEPROM cell is selected: no RAM cell changes
        {CmdReadEE, EeDefMax, 107},
        {CmdStepMotor, 150, 150},
        {CmdReadRAM, RamMotorPosition, 150},
        {0x42, 0x24, 0},                // unknown: echoed and answered 0
    };
    std::vector<Transaction> want;
    for (const Step &s : steps) {
        SCOPED_TRACE(int(s.cmd));
        EXPECT_EQ(line->transact(s.cmd, s.arg), s.reply);
        want.push_back(answered(s.cmd, s.arg, s.reply));
    }
    EXPECT_EQ(board.ram(RamGasLevel), 66);
    EXPECT_EQ(board.ram(EeDefMax), 0);

    // The direct reads give the sensors, whatever the argument.
    std::uint8_t temp = 0, lambda = 0, tps = 0;
    board.withModel([&](BoardModel &m) {
        m.setVaporizer(77);
        temp = m.readTemp();
        lambda = m.readLambda();
        tps = m.readTps();
    });
    EXPECT_EQ(temp, 77);
    for (auto [cmd, value] : {std::pair{CmdReadTemp, temp}, std::pair{CmdReadLambda, lambda},
                              std::pair{CmdReadTPS, tps}}) {
        EXPECT_EQ(line->transact(cmd, 0), value);
        want.push_back(answered(cmd, 0, value));
    }
    expectRecord(board.transactions(), want);
    // Unchanged EEPROM after the writes that missed it.
    for (int cell = 0; cell < EepromSize; ++cell)
        EXPECT_EQ(board.eeprom(cell), BoardModel().eeprom(cell)) << cell;
}

TEST_F(SimTest, AnArgumentThatNeverComesDropsTheBoardBackToIdle)
{
    board.setArgumentTimeoutMs(40);
    line->send({CmdReadEE});
    ASSERT_EQ(line->receive(1), Bytes{CmdReadEE});
    ASSERT_TRUE(waitFor([&] { return board.transactions().size() == 1; }));
    // Had the board kept waiting, this command byte would be taken as the argument.
    EXPECT_EQ(line->transact(CmdReadEE, EeRPMOption), 0x42);
    Transaction lost{0, CmdReadEE, 0, 0, Transaction::Outcome::NoArgument};
    expectRecord(board.transactions(), {lost, answered(CmdReadEE, EeRPMOption, 0x42)});
}

TEST_F(SimTest, SilentFromKAnswersNothingFromThereOn)
{
    board.silentFrom(2);
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMin), 97);
    line->send({CmdReadEE});
    EXPECT_TRUE(line->receive(1, 150).empty());
    line->send({CmdReadRAM});
    EXPECT_TRUE(line->receive(1, 150).empty());
    const auto rec = board.transactions();
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[1].outcome, Transaction::Outcome::Answered);
    EXPECT_EQ(rec[2].outcome, Transaction::Outcome::Ignored);
    EXPECT_EQ(rec[3].outcome, Transaction::Outcome::Ignored);
    EXPECT_EQ(rec[3].cmd, CmdReadRAM);

    board.silentFrom(-1);
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);
}

TEST_F(SimTest, WrongEchoAtKFalsifiesOnlyThatEcho)
{
    board.setArgumentTimeoutMs(40);
    board.wrongEchoAt(1);
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);
    line->send({CmdReadEE});
    const Bytes echo = line->receive(1);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_NE(echo[0], CmdReadEE);
    // The tool never sends the argument after a wrong echo; the board gives up on it.
    ASSERT_TRUE(waitFor([&] { return board.transactions().size() == 2; }));
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);
    const auto rec = board.transactions();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[1].outcome, Transaction::Outcome::WrongEcho);
    EXPECT_EQ(rec[2].outcome, Transaction::Outcome::Answered);
}

TEST_F(SimTest, StrayByteGoesOutJustBeforeTheEchoOfK)
{
    board.strayByteBefore(1, 0x3C);
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);
    line->send({CmdReadEE});
    EXPECT_EQ(line->receive(2), (Bytes{0x3C, CmdReadEE}));
    line->send({EeDefMin});
    EXPECT_EQ(line->receive(2), (Bytes{EeDefMin, 97}));
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);   // only once
    EXPECT_EQ(board.transactions().size(), 3u);
}

TEST_F(SimTest, ReplyDelayHoldsBackOnlyTheReply)
{
    board.setReplyDelayMs(120);
    line->send({CmdReadEE});
    ASSERT_EQ(line->receive(1), Bytes{CmdReadEE});
    const auto sent = Clock::now();
    line->send({EeDefMax});
    ASSERT_EQ(line->receive(1), Bytes{EeDefMax});
    EXPECT_TRUE(line->receive(1, msLeftUntil(sent, 100)).empty());   // echo at once, reply not yet
    EXPECT_EQ(line->receive(1), Bytes{107});
    EXPECT_GE(msSince(sent), 115);
}

TEST_F(SimTest, AdapterLatencyHoldsBackEveryByteTheBoardSends)
{
    board.setAdapterLatencyMs(80);
    auto sent = Clock::now();
    line->send({CmdReadEE});
    // The echo too, not only the reply.
    EXPECT_TRUE(line->receive(1, msLeftUntil(sent, 60)).empty());
    ASSERT_EQ(line->receive(1), Bytes{CmdReadEE});
    EXPECT_GE(msSince(sent), 75);
    sent = Clock::now();
    line->send({EeDefMax});
    ASSERT_EQ(line->receive(1), Bytes{EeDefMax});
    ASSERT_EQ(line->receive(1), Bytes{107});
    EXPECT_GE(msSince(sent), 75);
    EXPECT_EQ(board.transactions().size(), 1u);
}

TEST_F(SimTest, HangUpIsSeenByTheToolAndKeepsTheRecord)
{
    EXPECT_EQ(line->transact(CmdReadEE, EeDefMax), 107);
    board.hangUp();
    EXPECT_TRUE(line->receive(1).empty());
    EXPECT_TRUE(line->hungUp());
    EXPECT_EQ(board.transactions().size(), 1u);
    board.sendWake();   // harmless once the line is gone
    board.hangUp();
}

TEST_F(SimTest, PacingGivesEveryByteItsWireTime)
{
    board.setPaced(true);
    const int reads = 30;
    const auto t0 = Clock::now();
    for (int i = 0; i < reads; ++i)
        ASSERT_EQ(line->transact(CmdReadEE, EeDefMax), 107) << i;
    // Two bytes out and three back for every transaction, one after the other.
    EXPECT_GE(msSince(t0), reads * 5 * kByteMs);
    EXPECT_EQ(board.transactions().size(), std::size_t(reads));
}

TEST_F(SimTest, RealTimeMovesTheEngine)
{
    board.withModel([](BoardModel &m) {
        m.setEngineSpeed(8);
        m.setDriverScript({{40, 10000}}, false);
    });
    std::optional<std::uint8_t> speed;
    const auto t0 = Clock::now();
    do {
        speed = line->transact(CmdReadRAM, RamSpeed);
        ASSERT_TRUE(speed);
    } while (*speed <= 10 && msSince(t0) < kPatienceMs);
    EXPECT_GT(*speed, 10);

    board.setEngineSpeed(47);
    EXPECT_EQ(line->transact(CmdReadRAM, RamSpeed), 47);
    EXPECT_EQ(line->transact(CmdReadRAM, RamSpeedLagged), 47);
}

// The gas calibration's search over the wire: with the motor taken over
// through RAM 0x94 the mixture follows the commanded position.
TEST_F(SimTest, MixtureFollowsTheMotorTheToolHolds)
{
    board.setEngineSpeed(35);
    board.withModel([](BoardModel &m) { m.setMixturePoint(130); });
    const std::uint8_t threshold = board.eeprom(EeSogliaLambda);

    const auto control = line->transact(CmdReadRAM, RamControl);
    ASSERT_TRUE(control);
    ASSERT_EQ(line->transact(CmdSetAddress, RamControl), RamControl);
    ASSERT_EQ(line->transact(CmdWriteRAM, std::uint8_t(*control | CtlToolOwnsMotor)),
              *control | CtlToolOwnsMotor);

    int pos = 97, lo = 255, hi = 0;
    ASSERT_TRUE(line->transact(CmdStepMotor, std::uint8_t(pos)));
    for (int pass = 0; pass < 70; ++pass) {
        const auto l = line->transact(CmdReadLambda, 0);
        ASSERT_TRUE(l);
        pos += *l > threshold ? -1 : 1;
        ASSERT_EQ(line->transact(CmdStepMotor, std::uint8_t(pos)), pos);
        ASSERT_EQ(line->transact(CmdReadRAM, RamMotorPosition), pos);
        if (pass >= 50) {
            lo = std::min(lo, pos);
            hi = std::max(hi, pos);
        }
    }
    EXPECT_EQ(lo, 130);
    EXPECT_EQ(hi, 131);

    // Given back, the board moves the motor by itself again.
    ASSERT_TRUE(line->transact(CmdWriteRAM, std::uint8_t(*control & ~CtlToolOwnsMotor)));
    int seenLo = 255, seenHi = 0;
    const auto t0 = Clock::now();
    while (seenHi - seenLo < 2 && msSince(t0) < kPatienceMs) {
        const auto p = line->transact(CmdReadRAM, RamMotorPosition);
        ASSERT_TRUE(p);
        seenLo = std::min<int>(seenLo, *p);
        seenHi = std::max<int>(seenHi, *p);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(seenHi - seenLo, 2);
}
