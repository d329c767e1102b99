// A device that goes away and comes back: with ReopenWhenLost the port closes when the line hangs
// up or a read or write fails with EIO/ENXIO, tries again about once a second, and opens the
// device again once it is back under the same name (a link, as /dev/serial/by-id gives).
#include "link/board_session.h"
#include "link/mscomm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include "kes_core_app.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <unistd.h>

namespace {

int openMaster(QString &slave)
{
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0)
        return -1;
    slave = QString::fromLocal8Bit(::ptsname(m));
    return m;
}

QByteArray readMaster(int master, int waitMs)
{
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0)
        return {};
    char buf[64];
    const ssize_t n = ::read(master, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
}

constexpr quint8 PortNo = 6;
// How long a test waits for an event it expects: ample on a busy machine, and a wait ends as
// soon as the event is seen.
constexpr int PatienceMs = 20000;

// Runs the event loop until everything posted to it before this call has been handled.
bool drainPostedEvents()
{
    bool reached = false;
    QTimer::singleShot(0, [&] { reached = true; });
    return spinUntil([&] { return reached; }, PatienceMs);
}

// The real layer, with one read or write made to fail as a pulled adapter's does.
class FailOnce : public PosixSerialOs {
public:
    int readError = 0;
    int writeError = 0;
    int read(int fd, void *buffer, int count) override
    {
        if (readError) {
            const int e = readError;
            readError = 0;
            return -e;
        }
        return PosixSerialOs::read(fd, buffer, count);
    }
    int write(int fd, const void *buffer, int count) override
    {
        if (writeError) {
            const int e = writeError;
            writeError = 0;
            return -e;
        }
        return PosixSerialOs::write(fd, buffer, count);
    }
};

class Replug : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        link = dir.filePath("adapter");
        plugIn();
    }
    void TearDown() override
    {
        pullOut();
    }
    void plugIn()
    {
        QString slave;
        master = openMaster(slave);
        ASSERT_GE(master, 0);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(slave, link));
    }
    void pullOut()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
        QFile::remove(link);
    }
    // A component as the program sets it up, counting what it reports.
    void attach(TMSComm &comm)
    {
        comm.setPortResolver(onePath(link));
        comm.setPort(PortNo);
        comm.setReopenWhenLost(true);
        comm.OnDeviceLost = [this](TMSComm *) { ++lost; };
        comm.OnDeviceBack = [this](TMSComm *) { ++back; };
        comm.OnReceive = [this](TMSComm *sender, quint16 count) {
            char buf[64];
            received += QByteArray(buf, sender->ReadBytes(buf, std::min<quint16>(count, sizeof buf)));
        };
    }

    QTemporaryDir dir;
    QString link;
    int master = -1;
    int lost = 0, back = 0;
    QByteArray received;
};

TEST_F(Replug, AHungUpLineClosesThePortWhichOpensAgainWhenTheDeviceIsBack)
{
    TMSComm comm;
    attach(comm);
    ASSERT_TRUE(comm.OpenPort());

    pullOut();
    ASSERT_TRUE(spinUntil([&] { return lost > 0; }, PatienceMs));
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_TRUE(comm.DeviceLost());
    EXPECT_EQ(lost, 1);
    // Nothing to open for a while: it keeps trying, quietly.
    spinUntil([] { return false; }, int(TMSComm::ReopenMs * 1.5));
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(back, 0);

    plugIn();
    ASSERT_TRUE(spinUntil([&] { return comm.IsOpen(); }, PatienceMs));
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(comm.DeviceLost());
    // Both ways again, the receive handler as it was.
    ASSERT_EQ(::write(master, "w", 1), 1);
    EXPECT_TRUE(spinUntil([&] { return received == "w"; }, PatienceMs));
    comm.WriteBytes("x", 1);
    EXPECT_EQ(readMaster(master, PatienceMs), "x");
}

TEST_F(Replug, AReadOrWriteThatFailsAsAPulledAdapterDoesClosesThePort)
{
    const struct {
        const char *name;
        bool onRead;
        int error;
        bool gone;
    } cases[] = {
        {"read EIO", true, EIO, true},
        {"read ENXIO", true, ENXIO, true},
        {"write EIO", false, EIO, true},
        {"write ENXIO", false, ENXIO, true},
        {"write EINVAL", false, EINVAL, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FailOnce os;
        TMSComm comm(nullptr, &os);
        lost = back = 0;
        attach(comm);
        ASSERT_TRUE(comm.OpenPort());
        char byte = 0;
        if (c.onRead) {
            os.readError = c.error;
            EXPECT_EQ(comm.ReadBytes(&byte, 1), 0);
        } else {
            os.writeError = c.error;
            comm.WriteBytes("x", 1);
        }
        EXPECT_EQ(comm.IsOpen(), !c.gone);
        EXPECT_EQ(comm.DeviceLost(), c.gone);
        // Reported from the event loop, not from inside the call.
        EXPECT_EQ(lost, 0);
        if (c.gone)
            spinUntil([&] { return lost > 0; }, PatienceMs);
        else
            ASSERT_TRUE(drainPostedEvents());
        EXPECT_EQ(lost, c.gone ? 1 : 0);
        if (c.gone) {
            // The device never went: the next try opens it.
            EXPECT_TRUE(spinUntil([&] { return comm.IsOpen(); }, PatienceMs));
            EXPECT_EQ(back, 1);
        }
    }
}

TEST_F(Replug, ClosingThePortEndsTheWaitForTheDevice)
{
    TMSComm comm;
    attach(comm);
    ASSERT_TRUE(comm.OpenPort());
    pullOut();
    ASSERT_TRUE(spinUntil([&] { return lost > 0; }, PatienceMs));
    comm.ClosePort();
    EXPECT_FALSE(comm.DeviceLost());
    plugIn();
    spinUntil([] { return false; }, TMSComm::ReopenMs * 2);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(back, 0);
}

TEST_F(Replug, ATransactionOnALostDeviceFailsAtOnce)
{
    TMSComm comm;
    attach(comm);
    ASSERT_TRUE(comm.OpenPort());
    BoardSession link(comm);
    link.attach();
    link.forceOnLineForTest();
    pullOut();
    ASSERT_TRUE(spinUntil([&] { return comm.DeviceLost(); }, PatienceMs));

    QElapsedTimer elapsed;
    elapsed.start();
    std::uint8_t reply = 0x5A;
    link.ReadSyncData(CmdReadEE, 3, reply);
    EXPECT_FALSE(link.linkOnLine());
    EXPECT_EQ(reply, 0x5A);
    // Not the phase's time-out, which passes only after several seconds.
    EXPECT_LT(elapsed.elapsed(), PhaseTimeoutMs - 1000);
}

} // namespace

namespace {

TEST_F(Replug, APulledAdapterClosedBeforeTheEventLoopRunsBringsNoNotice)
{
    FailOnce os;
    TMSComm comm(nullptr, &os);
    attach(comm);
    ASSERT_TRUE(comm.OpenPort());
    os.readError = EIO;
    char byte = 0;
    EXPECT_EQ(comm.ReadBytes(&byte, 1), 0);
    ASSERT_TRUE(comm.DeviceLost());
    // The owner closes the port before the notice could be given.
    comm.ClosePort();
    ASSERT_TRUE(drainPostedEvents());
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(comm.DeviceLost());
    // Nor does the port come back by itself.
    spinUntil([] { return false; }, TMSComm::ReopenMs * 2);
    EXPECT_FALSE(comm.IsOpen());
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(back, 0);
}

} // namespace
