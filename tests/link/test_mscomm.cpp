// TMSComm against a real pseudo-terminal for what the device shows, and against a fake system
// layer for what a pseudo-terminal cannot show (odd open results, line errors, a full queue).
#include "kes_test_pty.h"
#include "link/clock.h"
#include "link/mscomm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryFile>
#include <QTimer>
#include "kes_core_app.h"

#include <gtest/gtest.h>

#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- a clock that moves on at every reading ----

class SteppingClock final : public Clock {
public:
    // Time passes through readings alone, so a loop that polls the clock reaches its time-out
    // after a predictable number of turns without real waiting. With a step of 500, a limit of
    // 3000 ms is used up by six readings.
    explicit SteppingClock(std::uint32_t stepMs) : m_step(stepMs) {}
    // Goes through tickCount(), so asking for the time of day also moves the clock. The remainder
    // of a day's milliseconds keeps the value well inside int before the cast.
    QTime timeOfDay() override { return QTime(0, 0).addMSecs(int(tickCount() % 86400000u)); }
    // The step is added before the value is returned: with a step of 100 the first reading gives
    // 1100, not 1000.
    std::uint32_t tickCount() override { return m_now += m_step; }
    // Looks without advancing, so a test can measure elapsed time without adding to it.
    std::uint32_t now() const { return m_now; }

private:
    std::uint32_t m_step;
    std::uint32_t m_now = 1000;
};

// Installs a clock for the length of a test and takes it out again, even when a failed ASSERT
// returns early. Declare the clock before the scope: locals die in reverse order, so the installed
// pointer is cleared while the clock still exists.
class ClockScope {
public:
    explicit ClockScope(Clock *c) { setAppClock(c); }
    ~ClockScope() { setAppClock(nullptr); }
};

// ---- a fake system layer ----

class FakeSerialOs final : public SerialOs {
public:
    FakeSerialOs()
    {
        // A real descriptor that never becomes readable, for the component's notifier.
        if (::pipe(m_pipe) != 0)
            m_pipe[0] = m_pipe[1] = -1;
        // A line as a foreign program might have left it.
        settings.c_cflag = CS8 | CREAD;
        // 1200 baud differs from the component's default of 9600. A refused speed that leaves the
        // line as found can therefore be told from one that falls back to the default.
        cfsetispeed(&settings, B1200);
        cfsetospeed(&settings, B1200);
    }
    // Closes the pipe that close() leaves alone. The tests declare the fake before the component
    // that points to it, so the component is destroyed first and never outlives its system layer
    // or the descriptor.
    ~FakeSerialOs() override
    {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }

    // Ignores the two numbers and gives back either the prepared negative code or the read end of
    // the pipe, a real descriptor that can be watched for input.
    int open(const QString &path, quint16, quint16) override
    {
        // Counts attempts, failed ones included.
        ++opens;
        lastPath = path;
        return openResult < 0 ? openResult : m_pipe[0];
    }
    // Leaves the pipe open, so the same fake can be opened again after a close and hands out the
    // same descriptor.
    void close(int) override { ++closes; }
    bool getSettings(int, termios &t) override
    {
        t = settings;
        return true;
    }
    // Keeps what was written, so the next getSettings() returns it and a test can inspect the
    // outcome directly in settings.
    bool setSettings(int, const termios &t) override
    {
        ++settingWrites;
        settings = t;
        return true;
    }
    // Never delivers or drains anything: once signalReceive() has put a byte in the pipe, the
    // descriptor stays readable for the rest of the test.
    int read(int, void *, int) override { return 0; }
    // Three behaviours, tried in this order: a negative writeResult refuses the call and records
    // nothing, an empty acceptPattern takes the whole buffer, and otherwise the pattern limits how
    // much is taken.
    int write(int, const void *buffer, int count) override
    {
        if (writeResult < 0)
            return writeResult;
        if (acceptPattern.empty()) {
            record(buffer, count);
            return count;
        }
        // The pattern repeats, and its position carries over between calls. {7, 0, 3, 0, 0} takes
        // 10 bytes in five calls, so 100 bytes offered with the whole rest each time are gone at
        // the 48th call. A pattern needs a positive entry, or a caller that retries makes no
        // progress.
        const int n = std::min(count, acceptPattern[m_acceptIndex++ % acceptPattern.size()]);
        record(buffer, n);
        return n;
    }
    quint16 lineErrors(int, TComStat &status) override
    {
        ++lineChecks;
        status.InQueue = inQueue;
        status.OutQueue = outQueue.empty() ? 0 : outQueue.front();
        // Drops the reported count only while another follows, so {2000, 100} reads as 2000, 100,
        // 100 and so on. An empty list reads as 0, an idle transmitter.
        if (outQueue.size() > 1)
            outQueue.pop_front();
        const quint16 word = lineWord;
        lineWord = 0;   // reading clears it
        return word;
    }
    // The waits answer at once and pause() merely counts, so no test on this fake sleeps in the
    // system layer. Time-outs there depend on the installed clock.
    Wait waitReadable(int, int) override { return Wait::Idle; }
    bool waitWritable(int, int) override { return true; }
    int modemLines(int) override { return -1; }
    void pause(int) override { ++pauses; }

    // Makes the descriptor readable, as a byte arriving would.
    void signalReceive() { ASSERT_EQ(::write(m_pipe[1], "x", 1), 1); }

    // Zero or more means success; a negative value is returned from open() as the error code.
    int openResult = 0;
    // Just negative values have an effect; at 0 the outcome of a write is left to acceptPattern.
    int writeResult = 0;
    // Independent of the pipe: a test that wants a waiting byte sets this count and also calls
    // signalReceive().
    quint32 inQueue = 0;
    int lineChecks = 0;
    std::vector<int> acceptPattern;     // bytes taken by successive write calls
    std::deque<quint32> outQueue;       // successive transmit-queue counts; the last one stays
    quint16 lineWord = 0;
    termios settings{};
    int opens = 0, closes = 0, settingWrites = 0, pauses = 0;
    QString lastPath;
    std::vector<QByteArray> writes;     // what each accepting write call took
    QByteArray wire;
    // All bits set means that nothing has been written yet, which cannot be confused with a queue
    // count of 0.
    quint32 outQueueAtFirstWrite = ~0u;

private:
    void record(const void *buffer, int n)
    {
        // A call that took nothing leaves no entry, so writes lists accepted parts and its sizes
        // can be compared with the expected split.
        if (n <= 0)
            return;
        // Must come before the append below, because an empty list is what marks the first
        // accepted write. The stored count is the one the next lineErrors() call would report.
        if (writes.empty())
            outQueueAtFirstWrite = outQueue.empty() ? 0 : outQueue.front();
        writes.emplace_back(static_cast<const char *>(buffer), n);
        wire.append(static_cast<const char *>(buffer), n);
    }
    int m_pipe[2] = {-1, -1};
    size_t m_acceptIndex = 0;
};

QByteArray pattern(int n)
{
    // Multiplying by 7, which is odd, runs through all 256 byte values before repeating, and i /
    // 256 shifts each further block by one. Index 0 gives 0 and index 256 gives 1793 & 0xFF = 1,
    // so lost or repeated bytes show up in a comparison, even a whole block of 256.
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + i / 256) & 0xFF);
    return b;
}

// ---- a pseudo-terminal whose slave is port number 7 ----

constexpr quint8 PtyPortNo = 7;

// Joins the component to the slave end while the test plays the device at the master end. SetUp()
// leaves the port closed so that a test can change properties or attach handlers before opening
// it.
class PtyPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        master = kestest::openPtyMaster(&slavePath);
        // A fatal failure here makes the test body be skipped, but TearDown() still runs and copes
        // with a master of -1.
        ASSERT_GE(master, 0);
        // Needs slavePath, so it has to follow openPtyMaster().
        comm.setPortResolver(toSlave());
        comm.setPort(PtyPortNo);
    }
    // Closes the slave side first, so the component does not see a hang-up during an ordinary
    // teardown.
    void TearDown() override
    {
        comm.ClosePort();
        closeMaster();
    }
    PortResolver toSlave() const { return onePath(slavePath); }
    void closeMaster()
    {
        if (master >= 0)
            ::close(master);
        // Makes a second call harmless. A test may hang up the line itself, and TearDown() then
        // calls this again; without the reset it could close a descriptor number that has been
        // reused meanwhile.
        master = -1;
    }
    void toMaster(const QByteArray &bytes)
    {
        ASSERT_EQ(::write(master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    // Everything the slave side sent, up to a short quiet spell.
    QByteArray fromMaster()
    {
        QByteArray got;
        pollfd p{master, POLLIN, 0};
        char buf[256];
        // Each chunk restarts the 100 ms wait, so the result is complete once the line has been
        // quiet that long. A hang-up with no data left also ends the loop, since POLLIN is then
        // not set.
        while (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, int(n));
        }
        return got;
    }
    // Works while the component's port is closed, because no descriptor on the slave is needed.
    termios slaveSettings()
    {
        termios t{};
        EXPECT_EQ(::tcgetattr(master, &t), 0);   // a master reads its slave's settings
        return t;
    }

    int master = -1;
    QString slavePath;
    TMSComm comm;
};

} // namespace

// ---- opening ----

TEST_F(PtyPort, PortZeroIsRefusedAndAnOpenPortStaysOpen)
{
    ASSERT_TRUE(comm.OpenPort()) << comm.LastError().toStdString();
    // Changing the number does not disturb the open connection. The refusal of port 0 must come
    // before the old descriptor is released, otherwise IsOpen() would be false below.
    comm.setPort(0);
    EXPECT_FALSE(comm.OpenPort());
    EXPECT_TRUE(comm.IsOpen());

    // IsOpen() alone could be a stale flag; a byte that still arrives proves that the descriptor
    // works.
    toMaster("x");
    char c = 0;
    ASSERT_TRUE(comm.WaitReceive(2000));
    EXPECT_EQ(comm.ReadBytes(&c, 1), 1);
    EXPECT_EQ(c, 'x');
}

TEST_F(PtyPort, PortIsExclusiveAndReopenOrDestructionReleasesIt)
{
    ASSERT_TRUE(comm.OpenPort()) << comm.LastError().toStdString();
    // Re-opening must release the old descriptor, or its own lock would refuse it.
    ASSERT_TRUE(comm.OpenPort()) << comm.LastError().toStdString();
    EXPECT_TRUE(comm.IsOpen());

    TMSComm other;
    other.setPortResolver(toSlave());
    other.setPort(PtyPortNo);
    EXPECT_FALSE(other.OpenPort());
    EXPECT_FALSE(other.IsOpen());
    // This is the text for open code -10, so the refusal comes from the lock and not from a path
    // that failed to resolve.
    EXPECT_EQ(other.LastError(), "Hardware not available (locked by another device).");

    comm.ClosePort();
    ASSERT_TRUE(other.OpenPort()) << other.LastError().toStdString();
    {
        TMSComm third;
        third.setPortResolver(toSlave());
        third.setPort(PtyPortNo);
        // The lock has moved with the port: now that other holds it, a further component is
        // refused just as other was.
        EXPECT_FALSE(third.OpenPort());
    }
    other.ClosePort();
    {
        TMSComm scoped;
        scoped.setPortResolver(toSlave());
        scoped.setPort(PtyPortNo);
        ASSERT_TRUE(scoped.OpenPort());
    }
    EXPECT_TRUE(comm.OpenPort()) << "destruction must close the port";
}

// Covers two different failures with one text: a path that does not exist, and an ordinary file
// that can be opened but is not a terminal.
TEST(MSCommOpen, DevicesThatCannotBeOpenedGiveTheInvalidDeviceText)
{
    QTemporaryFile plainFile;
    ASSERT_TRUE(plainFile.open());
    const QString paths[] = {"/nonexistent/kestrilon-tty", plainFile.fileName()};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        TMSComm comm;
        comm.setPortResolver(onePath(path));
        comm.setPort(9);
        EXPECT_FALSE(comm.OpenPort());
        EXPECT_FALSE(comm.IsOpen());
        EXPECT_EQ(comm.LastError(), "Device identifier is invalid or unsupported");
    }
}

TEST(MSCommOpen, EachComponentOpensWhatItsOwnResolverGivesForItsPortNumber)
{
    // Separate fakes keep the two lastPath values apart, since both components use port number 5.
    FakeSerialOs os, otherOs;
    QList<int> asked;
    TMSComm comm(nullptr, &os);
    comm.setPortResolver([&asked](int port) {
        asked << port;
        return QStringLiteral("/dev/kes-port%1").arg(port);
    });
    TMSComm other(nullptr, &otherOs);
    other.setPortResolver(onePath(QStringLiteral("/dev/kes-other")));
    comm.setPort(5);
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_EQ(os.lastPath, "/dev/kes-port5");
    other.setPort(5);
    ASSERT_TRUE(other.OpenPort());
    EXPECT_EQ(otherOs.lastPath, "/dev/kes-other") << "one component's mapping is not another's";
    // Has to stand before the devicePath() call below, which asks the resolver again and would add
    // 12 to the list. One open asks exactly once.
    EXPECT_EQ(asked, QList<int>{5});
    EXPECT_EQ(comm.devicePath(12), "/dev/kes-port12");
}

TEST(MSCommOpen, WithoutAResolverAPortOpensItsVariableElseTheSerialDevice)
{
    // The environment of the test run might already define the variable, which would hide the
    // default.
    qunsetenv("KESTRILON_COM3");
    TMSComm comm;
    // Port numbers count from 1 and the serial devices from 0, so port 3 is ttyS2.
    EXPECT_EQ(comm.devicePath(3), "/dev/ttyS2");
    // Takes effect on the same component, so the variable is looked up at each call and not kept
    // from the first one.
    qputenv("KESTRILON_COM3", "/dev/ttyUSB0");
    EXPECT_EQ(comm.devicePath(3), "/dev/ttyUSB0");
    // An empty one given later puts the default back.
    comm.setPortResolver(onePath(QStringLiteral("/dev/pts/9")));
    EXPECT_EQ(comm.devicePath(3), "/dev/pts/9");
    comm.setPortResolver(PortResolver());
    EXPECT_EQ(comm.devicePath(3), "/dev/ttyUSB0");
    // The environment belongs to the whole process, so a variable left behind would reach later
    // tests.
    qunsetenv("KESTRILON_COM3");
}

TEST(MSCommOpen, OpenOnAnOpenPortClosesItFirstAndAFailureLeavesItClosed)
{
    FakeSerialOs os;
    TMSComm comm(nullptr, &os);
    ASSERT_TRUE(comm.OpenPort());
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_EQ(os.opens, 2);
    EXPECT_EQ(os.closes, 1);

    os.openResult = -7;
    EXPECT_FALSE(comm.OpenPort());
    EXPECT_FALSE(comm.IsOpen());
    // The second close belongs to the port that was open before the attempt. The failed open adds
    // none, as there is no descriptor to give back.
    EXPECT_EQ(os.closes, 2);
    EXPECT_EQ(comm.LastError(), "Open error -7");
}

// ---- texts ----

TEST(MSCommTexts, OpenErrorTexts)
{
    // The last three codes have no text of their own and lie between or beyond the known ones, so
    // they check the numbered fallback.
    const struct { int code; const char *text; } cases[] = {
        {-1, "Device identifier is invalid or unsupported"},
        {-2, "Device is already open."},
        {-3, "Device is not open."},
        {-4, "Cannot allocate queues."},
        {-5, "Default parameters are in error."},
        {-10, "Hardware not available (locked by another device)."},
        {-11, "Specified byte size is invalid."},
        {-12, "Device baud rate is unsupported."},
        {-7, "Open error -7"},
        {-6, "Open error -6"},
        {-13, "Open error -13"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMSComm::OpenErrorText(c.code), c.text) << c.code;
}

TEST(MSCommTexts, CheckLineErrorGivesTheWordsTextAndRaisesOnError)
{
    // A word is matched as a whole and not split into bits: 0x0006 combines two known errors yet
    // gives the general text with its decimal value, as does 0x4000, a single bit without a text.
    const struct { quint16 word; const char *text; } cases[] = {
        {0x0001, "Receive buffer overflow."},
        {0x0002, "Character was overwritten before it could be retrieved."},
        {0x0004, "Hardware detected a parity error."},
        {0x0008, "Hardware detected a framing error."},
        {0x0010, "Hardware detected a break condition."},
        {0x0020, "CTS (clear-to-send) timeout."},
        {0x0040, "DSR (data-set-ready) timeout."},
        {0x0080, "RLSD (receive-line-signal-detect) timeout."},
        {0x0100, "Transmit buffer overflow."},
        {0x0200, "Timeout during communication with parallel device."},
        {0x0400, "I/O error during communication with parallel device."},
        {0x0800, "Parallel device was not selected."},
        {0x1000, "Parallel device is out of paper."},
        {0x8000, "Requested mode is not supported"},
        {0x0006, "General error 6"},
        {0x4000, "General error 16384"},
        {0xFFFF, "General error 65535"},
    };
    FakeSerialOs os;
    TMSComm comm(nullptr, &os);
    // Plants a known last error. The successful open that follows does not clear it, and neither
    // do the line errors raised in the loop, which is what the final check relies on.
    os.openResult = -7;
    comm.OpenPort();
    os.openResult = 0;
    ASSERT_TRUE(comm.OpenPort());

    std::vector<std::pair<quint16, QString>> raised;
    comm.OnError = [&](TMSComm *sender, quint16 word, const QString &text) {
        EXPECT_EQ(sender, &comm);
        raised.emplace_back(word, text);
    };
    for (const auto &c : cases) {
        // Set anew in each round because the fake clears the word when it is read. One
        // CheckLineError() call therefore has to get by with a single reading.
        os.lineWord = c.word;
        TComStat status;
        EXPECT_EQ(comm.CheckLineError(status), c.text) << c.word;
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back().first, c.word);
        EXPECT_EQ(raised.back().second, c.text);
    }

    // No error: the last error comes back unchanged and nothing is raised.
    raised.clear();
    TComStat status;
    os.outQueue = {17};
    EXPECT_EQ(comm.CheckLineError(status), "Open error -7");
    // The queue counts are filled in even when there is no error to report.
    EXPECT_EQ(status.OutQueue, 17u);
    EXPECT_TRUE(raised.empty());
}

// ---- writing ----

TEST(MSCommWrite, LongWritesAreHalvedUntilEachPartFits)
{
    // A part larger than the queue is cut at half, rounded down, and both halves are treated the
    // same way. 5000 becomes twice 2500 and then four times 1250; 2049 becomes 1024 and 1025. With
    // a size of 0, 3 becomes 1 and 2, and a single byte is not cut further.
    const struct { int count; quint16 txBufSize; std::vector<int> parts; } cases[] = {
        {5000, 2048, {1250, 1250, 1250, 1250}},
        {2048, 2048, {2048}},
        {2049, 2048, {1024, 1025}},
        {3, 0, {1, 1, 1}},   // an empty queue size must not recurse for ever
    };
    // With this step and the one-second time-out set below, any wait for room is over after about
    // ten readings.
    SteppingClock clock(100);
    ClockScope scope(&clock);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        FakeSerialOs os;
        TMSComm comm(nullptr, &os);
        comm.setTxBufSize(c.txBufSize);
        comm.setTxTimeout(1);
        ASSERT_TRUE(comm.OpenPort());
        const QByteArray data = pattern(c.count);
        comm.WriteBytes(data.constData(), quint16(c.count));
        std::vector<int> sizes;
        for (const QByteArray &w : os.writes)
            sizes.push_back(int(w.size()));
        EXPECT_EQ(sizes, c.parts);
        EXPECT_EQ(os.wire, data);
    }
}

TEST(MSCommWrite, WaitsForRoomInTheTransmitQueueThenQueues)
{
    // The default time-out of 30 seconds would need about 3000 readings at this step, so it is the
    // freed room and not the time-out that lets the write go.
    SteppingClock clock(10);
    ClockScope scope(&clock);
    FakeSerialOs os;
    TMSComm comm(nullptr, &os);
    ASSERT_TRUE(comm.OpenPort());
    // A queue of 2048 has 48 bytes free at the first two looks and 58 at the third, all too few
    // for 100; the last count leaves 1948.
    os.outQueue = {2000, 2000, 1990, 100};   // room for 100 bytes only at the fourth look
    const QByteArray data = pattern(100);
    comm.WriteBytes(data.constData(), 100);
    EXPECT_EQ(os.wire, data);
    EXPECT_EQ(os.outQueueAtFirstWrite, 100u);
    EXPECT_GT(os.pauses, 0) << "the wait must sleep, not spin";
}

TEST(MSCommWrite, AWriteGoesOutAtOnceWhenItsRoomIsFreeAndWaitsWhenOneByteIsMissing)
{
    // A write waits when the queue size less the waiting bytes is smaller than its length. 2048 -
    // 1948 = 100 is just enough for 100 bytes, while 2048 - 1949 = 99 is not; for the small queue,
    // 16 - 6 = 10 fits 10 bytes and 16 - 7 = 9 does not.
    const struct {
        const char *name;
        quint16 txBufSize;
        quint32 waiting;   // bytes still in the transmit queue
        int count;
        bool waits;
    } cases[] = {
        {"exactly the room", 2048, 1948, 100, false},
        {"one byte short", 2048, 1949, 100, true},
        {"one byte into the last free place", 2048, 2047, 1, false},
        {"a whole queue into an empty one", 2048, 0, 2048, false},
        {"a small queue filled exactly", 16, 6, 10, false},
        {"a small queue one byte short", 16, 7, 10, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Two seconds take some twenty readings, so a write that goes out at once, with its few
        // readings, stays clearly below the limit checked for it.
        SteppingClock clock(100);
        ClockScope scope(&clock);
        FakeSerialOs os;
        TMSComm comm(nullptr, &os);
        comm.setTxBufSize(c.txBufSize);
        comm.setTxTimeout(2);
        ASSERT_TRUE(comm.OpenPort());
        os.outQueue = {c.waiting};   // the queue never drains: only the time-out ends a wait
        const QByteArray data = pattern(c.count);
        const std::uint32_t before = clock.now();
        comm.WriteBytes(data.constData(), quint16(c.count));
        EXPECT_EQ(os.wire, data) << "queued in either case";
        if (c.waits) {
            EXPECT_GT(os.pauses, 0);
            EXPECT_GE(clock.now() - before, 2000u) << "held until the time-out";
        } else {
            EXPECT_EQ(os.pauses, 0);
            EXPECT_LT(clock.now() - before, 2000u) << "no wait for the time-out";
        }
    }
}

TEST(MSCommWrite, AFullQueueIsWrittenAnywayAfterTxTimeout)
{
    SteppingClock clock(500);
    ClockScope scope(&clock);
    FakeSerialOs os;
    TMSComm comm(nullptr, &os);
    comm.setTxTimeout(3);
    ASSERT_TRUE(comm.OpenPort());
    // Equal to the default queue size, so not even one byte has room.
    os.outQueue = {2048};
    const std::uint32_t before = clock.now();
    comm.WriteBytes("A", 1);
    EXPECT_EQ(os.wire, QByteArray("A"));
    EXPECT_GE(clock.now() - before, 3000u);
    // The upper bound allows ten readings of 500 ms in all, which catches a wait counted twice or
    // measured from a later start.
    EXPECT_LE(clock.now() - before, 5000u);
}

TEST(MSCommWrite, PartialWritesAreCompletedInOrder)
{
    // A small step keeps the many retries far from the time-out: the bytes are taken after 48
    // write calls, against a limit of 30000 ms.
    SteppingClock clock(1);
    ClockScope scope(&clock);
    FakeSerialOs os;
    // The zeros stand for a device that takes nothing for the moment. They must lead to another
    // try from the same position and must not be reported as an error.
    os.acceptPattern = {7, 0, 3, 0, 0};
    TMSComm comm(nullptr, &os);
    ASSERT_TRUE(comm.OpenPort());
    const QByteArray data = pattern(100);
    comm.WriteBytes(data.constData(), 100);
    EXPECT_EQ(os.wire, data);
    EXPECT_TRUE(comm.LastError().isEmpty()) << comm.LastError().toStdString();
}

TEST(MSCommWrite, ARefusedWriteIsReportedInLastError)
{
    FakeSerialOs os;
    // A negative result, unlike a zero, ends the write and is recorded instead of being tried
    // again.
    os.writeResult = -5;
    TMSComm comm(nullptr, &os);
    ASSERT_TRUE(comm.OpenPort());
    comm.WriteBytes("A", 1);
    EXPECT_EQ(comm.LastError(), "Write error -5");
    EXPECT_TRUE(os.wire.isEmpty());
}

TEST(MSCommWrite, ClosedPortIgnoresEverything)
{
    FakeSerialOs os;
    TMSComm comm(nullptr, &os);
    char buf[4] = {};
    comm.WriteBytes("abc", 3);
    EXPECT_EQ(comm.ReadBytes(buf, 4), 0);
    EXPECT_FALSE(comm.WaitReceive(0));
    comm.ClosePort();
    EXPECT_TRUE(os.writes.empty());
    // Closing a port that was never opened must not reach the system layer, where there is no
    // descriptor to close.
    EXPECT_EQ(os.closes, 0);
}

// ---- line settings ----

TEST(MSCommSettings, PropertiesMapToTheTerminalSettings)
{
    // A check sees the settings after the change and those before it.
    using Check = std::function<bool(const termios &, const termios &)>;
    auto speed = [](speed_t s) -> Check {
        // Captures by value, because the returned check outlives the parameter it was built from.
        // Both directions are compared, so setting just one of them fails.
        return [s](const termios &t, const termios &) {
            return cfgetospeed(&t) == s && cfgetispeed(&t) == s;
        };
    };
    // Compares with the earlier settings because the kept speed differs between the two passes
    // below: 1200 when the value was stored before opening, 9600 when the port was already open.
    const Check speedKept = [](const termios &t, const termios &before) {
        return cfgetospeed(&t) == cfgetospeed(&before);
    };
    auto cflags = [](tcflag_t mask, tcflag_t want) -> Check {
        return [mask, want](const termios &t, const termios &) { return (t.c_cflag & mask) == want; };
    };
    // Mark and space parity need CMSPAR on top of PARENB, with PARODD choosing between them.
    // Masking all three bits means that a leftover one also fails the check.
    const tcflag_t parityMask = PARENB | PARODD | CMSPAR;
    const struct { const char *name; std::function<void(TMSComm &)> set; Check check; } cases[] = {
        {"defaults", [](TMSComm &) {},
         [](const termios &t, const termios &) {
             // Apart from the 9600-8-N-1 line itself, these bits say that the terminal neither
             // edits, echoes nor translates, and that with VMIN and VTIME at 0 a read returns at
             // once instead of blocking.
             return cfgetospeed(&t) == B9600 && (t.c_cflag & CSIZE) == CS8
                    && !(t.c_cflag & (PARENB | CSTOPB | CRTSCTS)) && !(t.c_iflag & (IXON | IXOFF))
                    && (t.c_cflag & (CLOCAL | CREAD)) == (CLOCAL | CREAD)
                    && !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_oflag & OPOST)
                    && !(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP)) && t.c_cc[VMIN] == 0
                    && t.c_cc[VTIME] == 0;
         }},
        {"br110", [](TMSComm &c) { c.setBaudRate(br110); }, speed(B110)},
        {"br38400", [](TMSComm &c) { c.setBaudRate(br38400); }, speed(B38400)},
        {"br14400 refused", [](TMSComm &c) { c.setBaudRate(br14400); }, speedKept},
        {"br256000 refused", [](TMSComm &c) { c.setBaudRate(br256000); }, speedKept},
        {"pbOdd", [](TMSComm &c) { c.setParityBits(pbOdd); }, cflags(parityMask, PARENB | PARODD)},
        {"pbEven", [](TMSComm &c) { c.setParityBits(pbEven); }, cflags(parityMask, PARENB)},
        {"pbMark", [](TMSComm &c) { c.setParityBits(pbMark); },
         cflags(parityMask, PARENB | PARODD | CMSPAR)},
        {"pbSpace", [](TMSComm &c) { c.setParityBits(pbSpace); }, cflags(parityMask, PARENB | CMSPAR)},
        {"dbSeven", [](TMSComm &c) { c.setDataBits(dbSeven); }, cflags(CSIZE, CS7)},
        {"dbFive", [](TMSComm &c) { c.setDataBits(dbFive); }, cflags(CSIZE, CS5)},
        {"dbFour refused", [](TMSComm &c) { c.setDataBits(dbFour); }, cflags(CSIZE, CS8)},
        {"sbTwo", [](TMSComm &c) { c.setStopBits(sbTwo); }, cflags(CSTOPB, CSTOPB)},
        {"sbOnePointFive with 8 bits refused", [](TMSComm &c) { c.setStopBits(sbOnePointFive); },
         cflags(CSTOPB, 0)},
        {"sbOnePointFive with 5 bits",
         [](TMSComm &c) { c.setDataBits(dbFive); c.setStopBits(sbOnePointFive); },
         cflags(CSIZE | CSTOPB, CS5 | CSTOPB)},
        {"fcRTSCTS", [](TMSComm &c) { c.setFlowControl(fcRTSCTS); },
         [](const termios &t, const termios &) { return (t.c_cflag & CRTSCTS) && !(t.c_iflag & (IXON | IXOFF)); }},
        {"fcXONXOFF", [](TMSComm &c) { c.setFlowControl(fcXONXOFF); },
         [](const termios &t, const termios &) {
             return !(t.c_cflag & CRTSCTS) && (t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored while closed, applied by the next open...
        {
            FakeSerialOs os;
            TMSComm comm(nullptr, &os);
            const termios before = os.settings;
            c.set(comm);
            // A closed port has no line to change, so the setter may store the value but not write
            // it.
            EXPECT_EQ(os.settingWrites, 0);
            ASSERT_TRUE(comm.OpenPort());
            EXPECT_TRUE(c.check(os.settings, before));
        }
        // ...and applied at once on an open port.
        {
            FakeSerialOs os;
            TMSComm comm(nullptr, &os);
            ASSERT_TRUE(comm.OpenPort());
            // Taken after the open, so it already holds the component's defaults and the
            // comparison isolates the effect of the setter.
            const termios before = os.settings;
            c.set(comm);
            EXPECT_TRUE(c.check(os.settings, before));
        }
    }
}

TEST_F(PtyPort, SettingsOfAClosedPortReachTheDeviceAtTheNextOpen)
{
    const termios before = slaveSettings();
    comm.setBaudRate(br2400);
    comm.setStopBits(sbTwo);
    comm.setFlowControl(fcXONXOFF);
    EXPECT_EQ(comm.BaudRate(), br2400);
    const termios stillClosed = slaveSettings();
    EXPECT_EQ(cfgetospeed(&stillClosed), cfgetospeed(&before));
    // The local flags would differ if the setters had switched the terminal to raw mode before the
    // open.
    EXPECT_EQ(stillClosed.c_lflag, before.c_lflag);

    ASSERT_TRUE(comm.OpenPort());
    termios t = slaveSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B2400));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
    EXPECT_FALSE(t.c_oflag & OPOST);

    comm.setBaudRate(br19200);
    t = slaveSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    comm.setBaudRate(br56000);   // the host has no such speed: left as it was
    t = slaveSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    // The property keeps the requested value although the line still runs at 19200, so the two can
    // disagree after a refused speed.
    EXPECT_EQ(comm.BaudRate(), br56000);
}

TEST(MSCommSettings, DefaultsAtConstruction)
{
    TMSComm comm;
    // 1.1 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(comm.Version(), 1.1f);
    EXPECT_EQ(comm.Port(), 2);
    EXPECT_EQ(comm.BaudRate(), br9600);
    EXPECT_EQ(comm.ParityBits(), pbNone);
    EXPECT_EQ(comm.DataBits(), dbEight);
    EXPECT_EQ(comm.StopBits(), sbOne);
    EXPECT_EQ(comm.FlowControl(), fcNone);
    EXPECT_EQ(comm.TxBufSize(), 2048);
    EXPECT_EQ(comm.RxBufSize(), 4096);
    EXPECT_EQ(comm.RxFullCount(), 2048);
    EXPECT_EQ(comm.TxLowCount(), 512);
    EXPECT_EQ(comm.TxTimeout(), 30);
    EXPECT_EQ(comm.Events(), 0);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_TRUE(comm.LastError().isEmpty());
    // Ordinals count from 0 in declaration order; event bit n stands for ordinal n.
    EXPECT_EQ(int(br256000), 12);
    EXPECT_EQ(int(pbSpace), 4);
    EXPECT_EQ(int(dbEight), 4);
    EXPECT_EQ(int(sbTwo), 2);
    EXPECT_EQ(int(fcXONXOFF), 2);
    EXPECT_EQ(commEventBit(ceRxChar), 0x0001);
    EXPECT_EQ(commEventBit(ceRlsds), 0x1000);
}

// ---- receiving ----

TEST_F(PtyPort, ReadBytesWithNothingWaitingReturnsZeroAtOnce)
{
    char buf[8];
    EXPECT_EQ(comm.ReadBytes(buf, sizeof buf), 0) << "closed";
    ASSERT_TRUE(comm.OpenPort());
    EXPECT_EQ(comm.ReadBytes(buf, sizeof buf), 0);
    EXPECT_FALSE(comm.WaitReceive(0));
}

TEST_F(PtyPort, OneWaitingByteRaisesOnReceiveThroughTheEventLoop)
{
    ASSERT_TRUE(comm.OpenPort());
    std::vector<quint16> counts;
    QByteArray taken;
    comm.OnReceive = [&](TMSComm *sender, quint16 count) {
        EXPECT_EQ(sender, &comm);
        counts.push_back(count);
        char buf[64];
        // The smaller of the count and the buffer size bounds the read, since the reported count
        // may exceed the local buffer.
        const quint16 n = sender->ReadBytes(buf, std::min<quint16>(count, sizeof buf));
        taken.append(buf, n);
    };
    toMaster("w");
    // The handler runs from the event loop, so the test has to keep the loop turning; merely
    // sleeping would leave the byte unannounced.
    ASSERT_TRUE(spinUntil([&] { return !taken.isEmpty(); }, 3000));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(taken, QByteArray("w"));
}

TEST_F(PtyPort, BytesOnTheWirePassUnchangedBothWays)
{
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. The rest includes control characters that a terminal in its usual mode would
    // translate or act on.
    const QByteArray bytes("\x00\x0D\x0A\x11\x13\x7F\xFF\x03\x04\x1A\x1C\x08", 12);
    ASSERT_TRUE(comm.OpenPort());

    toMaster(bytes);
    QByteArray got;
    char buf[32];
    // The bytes may arrive in several pieces, so it collects until the length is reached; a wait
    // that runs out ends the loop and the comparison then fails.
    while (got.size() < bytes.size() && comm.WaitReceive(2000))
        got.append(buf, comm.ReadBytes(buf, sizeof buf));
    EXPECT_EQ(got.toHex(), bytes.toHex());
    // Nothing was echoed back by a line discipline.
    EXPECT_TRUE(fromMaster().isEmpty());

    comm.WriteBytes(bytes.constData(), quint16(bytes.size()));
    EXPECT_EQ(fromMaster().toHex(), bytes.toHex());
}

TEST_F(PtyPort, ADetachedHandlerLeavesTheBytesForLater)
{
    ASSERT_TRUE(comm.OpenPort());
    toMaster("abc");
    // Lets the notification for the three bytes go by while no handler is attached.
    spinUntil([] { return false; }, 100);

    std::vector<quint16> counts;
    comm.OnReceive = [&](TMSComm *sender, quint16 count) {
        counts.push_back(count);
        char buf[16];
        sender->ReadBytes(buf, count);
    };
    // No new byte is sent after the handler is attached, so the component has to look again by
    // itself and report the full count of 3.
    ASSERT_TRUE(spinUntil([&] { return !counts.empty(); }, 3000));
    EXPECT_EQ(counts.front(), 3);
}

TEST(MSCommReceive, AnUntakenNotificationDoesNotBusyTheEventLoop)
{
    FakeSerialOs os;
    TMSComm comm(nullptr, &os);
    ASSERT_TRUE(comm.OpenPort());
    os.inQueue = 1;
    os.signalReceive();   // and nobody ever takes the byte: the descriptor stays readable
    // Read before the loop runs, so the looks made by OpenPort() are not counted. At a few tens of
    // milliseconds between looks, 100 ms allows only a handful; 20 leaves slack.
    const int before = os.lineChecks;
    spinUntil([] { return false; }, 100);
    // Detached handler: looked at again every few tens of milliseconds, not thousands of times.
    EXPECT_LE(os.lineChecks - before, 20);
}

TEST_F(PtyPort, AHandlerThatTakesNothingDoesNotFreezeTheLoop)
{
    ASSERT_TRUE(comm.OpenPort());
    int calls = 0;
    comm.OnReceive = [&](TMSComm *sender, quint16) {
        // Take the byte after a while, so that a component that loops for ever on it fails
        // here instead of hanging the test.
        if (++calls == 1000) {
            char c;
            sender->ReadBytes(&c, 1);
        }
    };
    toMaster("x");
    bool timerRan = false;
    // The timer can fire only if the component returns to the event loop between calls of the
    // handler.
    QTimer::singleShot(50, [&] { timerRan = true; });
    EXPECT_TRUE(spinUntil([&] { return timerRan; }, 3000));
    EXPECT_GT(calls, 0);
    // Repeated calls are expected while the byte is left waiting, but they must be spaced out: 50
    // in about 50 ms would mean nearly one per millisecond.
    EXPECT_LT(calls, 50);
}

TEST_F(PtyPort, AHungUpLineDoesNotSpin)
{
    ASSERT_TRUE(comm.OpenPort());
    int calls = 0;
    comm.OnReceive = [&](TMSComm *sender, quint16 count) {
        ++calls;
        char buf[16];
        sender->ReadBytes(buf, std::min<quint16>(count, sizeof buf));
    };
    // After a hang-up the slave descriptor keeps reporting itself as ready although no byte will
    // come, so a notifier left running would fire without end.
    closeMaster();
    spinUntil([] { return false; }, 300);
    EXPECT_LE(calls, 3);

    comm.WriteBytes("w", 1);
    EXPECT_FALSE(comm.LastError().isEmpty());
    EXPECT_FALSE(comm.WaitReceive(10));
    // A hang-up does not close the port by itself. The owner still has to call ClosePort() or open
    // it again.
    EXPECT_TRUE(comm.IsOpen());
}

TEST_F(PtyPort, MaskedEventsAreRaisedForReceivedCharsAndAnEmptiedTransmitQueue)
{
    comm.setEvents(commEventBit(ceRxChar) | commEventBit(ceTxEmpty));
    ASSERT_TRUE(comm.OpenPort());
    // Collects bits over several calls, because the two events need not arrive together.
    TCommEvents seen = 0;
    comm.OnCommEvent = [&](TMSComm *, TCommEvents events) { seen |= events; };
    comm.OnReceive = [](TMSComm *sender, quint16 count) {
        char buf[16];
        sender->ReadBytes(buf, std::min<quint16>(count, sizeof buf));
    };
    toMaster("a");
    ASSERT_TRUE(spinUntil([&] { return seen & commEventBit(ceRxChar); }, 3000));
    comm.WriteBytes("b", 1);
    ASSERT_TRUE(spinUntil([&] { return seen & commEventBit(ceTxEmpty); }, 3000));
    // Equality, and not just a test of the two bits, also shows that no event outside the mask was
    // raised.
    EXPECT_EQ(seen, commEventBit(ceRxChar) | commEventBit(ceTxEmpty));
}
