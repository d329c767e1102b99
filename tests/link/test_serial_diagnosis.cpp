// The reason a port would not open, against real pseudo-terminals: one that does not exist, one
// another descriptor or another process holds, one the user may not use.
#include "kes_test_pty.h"
#include "link/mscomm.h"
#include "link/serial_diagnosis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "kes_core_app.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The number has no influence on which device is opened, since onePath gives the same path for
// every port.
constexpr quint8 PortNo = 9;

// Keeps the master side open for the whole test, because the slave device exists only as long as
// its master does. A test may point devicePath elsewhere before it calls reasonOfOpen().
class OpenFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        master = kestest::openPtyMaster(&slavePath);
        ASSERT_GE(master, 0);
        devicePath = slavePath;
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp failed, and then there is no descriptor
        // to close.
        if (master >= 0)
            ::close(master);
    }

    // Opens the port as the program does; the reason of the failure, or "" when it opened.
    QString reasonOfOpen()
    {
        // A new component for each attempt, so no reason or setting from an earlier attempt can
        // show up in this one.
        TMSComm comm;
        comm.setPortResolver(onePath(devicePath));
        comm.setPort(PortNo);
        if (comm.OpenPort())
            return QString();
        return comm.OpenFailureReason();
    }

    int master = -1;
    QString slavePath;
    QString devicePath;   // what port PortNo opens
};

// A child that holds the device open, under a name of our choosing, until it is killed.
class HoldingChild {
public:
    // Forks the holder and waits on a pipe until it has reported one byte, 'y' or 'n'. When the
    // constructor returns, the child has therefore either taken the device or failed to, and the
    // test needs no delay of its own.
    HoldingChild(const QString &device, const char *name)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        // Converted before the fork to keep memory allocation out of the child, where it could
        // block for ever on a lock that another thread held at the moment of the fork.
        const QByteArray path = device.toLocal8Bit();
        m_pid = ::fork();
        // The name set here is the one the kernel shows in /proc/<pid>/comm. It holds at most 15
        // characters, so a longer name in a test would be cut and no longer match.
        if (m_pid == 0) {
            ::close(ready[0]);
            ::prctl(PR_SET_NAME, name, 0, 0, 0);
            // O_NOCTTY keeps the terminal from becoming the child's controlling terminal.
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
            // Two holds at once: TIOCEXCL makes later opens fail with EBUSY, but not for a process
            // with CAP_SYS_ADMIN, such as root. The exclusive flock is still in the way of such a
            // process if it asks for the lock too.
            char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::ioctl(fd, TIOCEXCL) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            // The child must never return from here, or it would go on running the tests as a
            // second copy of the program. The loop is needed because pause() returns after a
            // handled signal.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = 'n';
        // The parent has closed its own write end by now, so a child that dies without reporting
        // ends the read with 0 bytes instead of hanging it, and the holder counts as not holding.
        m_holding = m_pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~HoldingChild()
    {
        // The check matters: kill() with -1, the value after a failed fork, would signal every
        // process the user may signal. Waiting for the child reaps it and ensures its descriptors
        // are closed, so the device is free when the destructor returns.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would kill and wait for the same process a second time, when its number may belong to
    // another one.
    HoldingChild(const HoldingChild &) = delete;
    HoldingChild &operator=(const HoldingChild &) = delete;
    bool holding() const { return m_holding; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};

// The effective user "nobody", without root's groups, for the life of the object.
class AsNobody {
public:
    static constexpr uid_t Nobody = 65534;
    // The user is given up last, since changing groups needs the root rights that seteuid() drops.
    // Without root the chain stops at its first test, nothing is changed and active() is false.
    AsNobody() : m_uid(::geteuid()), m_gid(::getegid())
    {
        m_groupCount = ::getgroups(int(sizeof m_groups / sizeof m_groups[0]), m_groups);
        m_ok = m_uid == 0 && m_groupCount >= 0 && ::setgroups(0, nullptr) == 0
               && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    // Goes back in the opposite order: the effective user first, because only root may then set
    // the groups again.
    ~AsNobody()
    {
        (void)::seteuid(m_uid);
        (void)::setegid(m_gid);
        // A count of -1 means the old groups could not be read, for instance because there were
        // more than 64; the constructor changed nothing in that case.
        if (m_groupCount >= 0)
            (void)::setgroups(size_t(m_groupCount), m_groups);
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;
    bool active() const { return m_ok; }

private:
    uid_t m_uid;
    gid_t m_gid;
    gid_t m_groups[64]{};
    int m_groupCount = -1;
    bool m_ok = false;
};

TEST_F(OpenFailure, AMissingDeviceIsNamedWithTheSerialDevicesThatExist)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath("kes-no-such-tty");
    devicePath = missing;

    const QString reason = reasonOfOpen();
    EXPECT_TRUE(reason.startsWith(missing + " does not exist")) << reason.toStdString();
    // Which of the two sentences appears depends on the machine that runs the test, so either is
    // accepted.
    EXPECT_TRUE(reason.contains("Serial devices present: ")
                || reason.contains("No serial device is present"))
        << reason.toStdString();
    // Adapters and their stable names, wherever this machine has them.
    QStringList expected;
    // Device nodes are neither regular files nor directories to QDir; the System filter is what
    // lists them.
    for (const QString &name : QDir("/dev").entryList({"ttyUSB*", "ttyACM*"}, QDir::System))
        expected << "/dev/" + name;
    for (const QString &name : QDir("/dev/serial/by-id").entryList(QDir::System | QDir::NoDotAndDotDot))
        expected << "/dev/serial/by-id/" + name;
    // On a machine without adapters the list is empty and this loop checks nothing.
    for (const QString &name : expected)
        EXPECT_TRUE(reason.contains(name)) << name.toStdString() << " in " << reason.toStdString();
}

TEST_F(OpenFailure, ADeviceHeldInThisProcessNamesThisProcess)
{
    TMSComm holder;
    holder.setPortResolver(onePath(devicePath));
    holder.setPort(PortNo);
    ASSERT_TRUE(holder.OpenPort());

    // The expected name is read from the kernel, not taken from the program's file name, which may
    // be longer than the 15 characters kept there.
    QFile comm("/proc/self/comm");
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    const QString self = QString::fromLocal8Bit(comm.readAll()).trimmed();

    const QString reason = reasonOfOpen();
    // Both strings go in with one arg() call, so a percent sign in the first cannot be taken for
    // the place of the second.
    EXPECT_EQ(reason, QStringLiteral("%1 is in use by %2 (process %3).")
                          .arg(slavePath, self)
                          .arg(::getpid()));
}

TEST_F(OpenFailure, ADeviceHeldByAnotherProcessNamesItWithAdviceForKnownGrabbers)
{
    const struct {
        const char *name;
        const char *advice;   // nullptr: none
    } cases[] = {
        {"ModemManager", "\"sudo systemctl stop ModemManager\""},
        {"brltty", "\"sudo apt remove brltty\""},
        {"kes-holder", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop. Its end frees the device, which the next child needs for
        // its own exclusive lock.
        HoldingChild child(slavePath, c.name);
        ASSERT_TRUE(child.holding());
        const QString reason = reasonOfOpen();
        const QString who = QStringLiteral("%1 is in use by %2 (process %3).")
                                .arg(slavePath, QString::fromLatin1(c.name))
                                .arg(child.pid());
        EXPECT_TRUE(reason.startsWith(who)) << reason.toStdString();
        if (c.advice) {
            EXPECT_TRUE(reason.contains(QString::fromLatin1(c.advice))) << reason.toStdString();
        } else {
            // Compared in full, so advice added for a program that is not a known grabber would
            // fail here.
            EXPECT_EQ(reason, who);
        }
    }
    // Once the holder is gone the port opens.
    EXPECT_EQ(reasonOfOpen(), QString());
}

// Another user's descriptors are hidden, so the holder cannot be named; a known grabber that
// runs is named as the likely one.
TEST_F(OpenFailure, AnUnseenHolderNamesTheKnownGrabbersThatRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The path does not exist and is not created, so the open fails and holding() stays false; the
    // test therefore checks pid(). The child has set its name before it reports, so it is already
    // visible as brltty.
    HoldingChild grabber(dir.filePath("not-the-port"), "brltty");   // runs, holds nothing
    ASSERT_GT(grabber.pid(), 0);
    // Asked directly with EBUSY, because nothing really holds the terminal and an actual open
    // would not fail that way.
    const QString reason = serialdiag::explainOpenFailure(slavePath, EBUSY);
    EXPECT_TRUE(reason.startsWith(slavePath + " is in use by another program (see \"sudo fuser -v "
                                  + slavePath + "\").")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("brltty is running and may hold it.")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("\"sudo apt remove brltty\"")) << reason.toStdString();
}

// Needs root, for chown() and for the change of user, and a group called dialout; without them it
// fails rather than being skipped.
TEST_F(OpenFailure, ADeviceWithoutPermissionNamesItsGroupAndHowToJoinIt)
{
    const group *dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    const QByteArray path = slavePath.toLocal8Bit();
    // The group bits decide the advice: with 0660 a member may read and write, so joining helps;
    // with 0600 a member gets nothing, so only the administrator can.
    const struct {
        gid_t gid;
        mode_t mode;
        QString expected;
    } cases[] = {
        {dialout->gr_gid, 0660,
         "Permission denied on " + slavePath + ": it belongs to the group dialout. Join it with "
             "\"sudo usermod -aG dialout $USER\", then log out and in again."},
        {dialout->gr_gid, 0600,
         "Permission denied on " + slavePath + ": its group (dialout) may not use it either; ask "
             "the administrator to give your user read and write access to it."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chown(path.constData(), 0, c.gid), 0);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        QString reason;
        {
            // Root passes permission checks, so the open has to run as another user. The block
            // ends before the next pass, whose chown() needs root again.
            AsNobody nobody;
            ASSERT_TRUE(nobody.active());
            reason = reasonOfOpen();
        }
        EXPECT_EQ(reason, c.expected);
    }
}

} // namespace

namespace {

TEST(PortListing, DevicesComeInTheOrderOfTheirNamesAndNumbers)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Canonical, as the stable names' targets are.
    const QString dev = QFileInfo(tmp.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(dev).mkpath("serial/by-id"));
    // Made out of order on purpose, with 10 before 2 to tell sorting by number from sorting by
    // text. "null" is no serial device and must not be listed.
    for (const char *name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyUSB1", "null"}) {
        QFile f(dev + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
    }
    const QString stable = dev + "/serial/by-id/usb-kes-adapter-port0";
    ASSERT_TRUE(QFile::link(dev + "/ttyUSB10", stable));

    // The three mappings cover a plain device that also has a stable name, a stable name shown
    // with its target, and a device that is absent.
    const QString listing = serialdiag::portListing(
        {{1, dev + "/ttyUSB10"}, {2, stable}, {3, dev + "/ttyUSB3"}}, dev);
    EXPECT_EQ(listing.toStdString(),
              ("COM1  " + dev + "/ttyUSB10 (" + stable + ")\n"
               "COM2  " + stable + " = " + dev + "/ttyUSB10\n"
               "COM3  " + dev + "/ttyUSB3 (not present)\n"
               "Serial devices present:\n"
               "  " + dev + "/ttyACM0\n"
               "  " + dev + "/ttyUSB1\n"
               "  " + dev + "/ttyUSB2\n"
               "  " + dev + "/ttyUSB10  " + stable + "\n")
                  .toStdString());

    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(serialdiag::portListing({}, empty.path()), "No serial device is present.\n");
}

TEST_F(OpenFailure, ADeviceItsGroupMayOnlyReadOrOnlyWriteIsNotForJoiningTheGroup)
{
    const group *dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    const QByteArray path = slavePath.toLocal8Bit();
    const QString expected = "Permission denied on " + slavePath
                             + ": its group (dialout) may not use it either; ask the "
                               "administrator to give your user read and write access to it.";
    // 0640 lets the group only read and 0620 only write. A port needs both, so membership would
    // not be enough and the answer is the one given for 0600.
    for (const mode_t mode : {mode_t(0640), mode_t(0620)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chown(path.constData(), 0, dialout->gr_gid), 0);
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        QString reason;
        {
            AsNobody nobody;
            ASSERT_TRUE(nobody.active());
            reason = reasonOfOpen();
        }
        EXPECT_EQ(reason, expected);
    }
}

} // namespace
