// Replacing a file of ours: what may be replaced, what is refused and left as it was, what a
// replaced file keeps, and what a replacement killed half-way leaves for the next one.
#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

const char NotOrdinary[] =
    "Not an ordinary file (a pipe or a device has taken its name); nothing was written";
const char IsAFolder[] = "Is a folder, not a file; nothing was written";
const char WriteProtected[] = "Is write-protected; it was left as it is";

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }
    QByteArray local(const QString &name) const { return QFile::encodeName(path(name)); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Everything in the folder, hidden names, links and special files too.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The text of the FileError replacing the file raises, or "<replaced>".
    QString refusal(const QString &name, const QByteArray &bytes = "new\r\n")
    {
        try {
            textfile::replaceFile(path(name), bytes);
        } catch (const FileError &e) {
            return e.text();
        }
        return QStringLiteral("<replaced>");
    }

    QTemporaryDir dir;
};

TEST_F(FileReplace, OnlyAnOrdinaryFileIsReplacedAndWhatIsRefusedStaysAsItWas)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_EQ(::mkfifo(local("fifo").constData(), 0644), 0);
    write("kept.VPE", "the customer's set\r\n");
    ASSERT_EQ(::chmod(local("kept.VPE").constData(), 0444), 0);
    // A device node of its own where one may be made (root), with the null device's numbers, so
    // that a fault here can never take the system's own; a user who may not make one cannot
    // replace /dev/null either.
    const bool device = ::mknod(local("device").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const char *const deviceNode = device ? "device" : ::geteuid() != 0 ? "/dev/null" : nullptr;
    if (deviceNode) {
        ASSERT_EQ(::symlink(deviceNode, local("to-device").constData()), 0);
    }
    ASSERT_EQ(::symlink("folder", local("to-folder").constData()), 0);
    ASSERT_EQ(::symlink("fifo", local("to-fifo").constData()), 0);
    ASSERT_EQ(::symlink("kept.VPE", local("to-kept").constData()), 0);
    const QStringList before = entries();

    const struct {
        const char *name;
        const char *reason;
    } cases[] = {
        {"folder", IsAFolder},
        {"fifo", NotOrdinary},
        {"device", NotOrdinary},
        {"to-device", NotOrdinary},
        {"to-folder", IsAFolder},
        {"to-fifo", NotOrdinary},
        {"kept.VPE", WriteProtected},
        {"to-kept", WriteProtected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if ((QLatin1String(c.name) == QLatin1String("device") && !device)
            || (QLatin1String(c.name) == QLatin1String("to-device") && !deviceNode))
            continue;
        const QString expected = path(c.name) + ": " + c.reason;
        EXPECT_EQ(refusal(c.name), expected);
        try {
            textfile::checkReplaceable(path(c.name));
            ADD_FAILURE() << "checked as replaceable";
        } catch (const FileError &e) {
            EXPECT_EQ(e.text(), expected);
        }
    }
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(read("kept.VPE"), "the customer's set\r\n");
    struct stat fifo {};
    EXPECT_TRUE(::lstat(local("fifo").constData(), &fifo) == 0 && S_ISFIFO(fifo.st_mode));
    struct stat node {};
    if (deviceNode) {
        EXPECT_TRUE(::stat(local("to-device").constData(), &node) == 0 && S_ISCHR(node.st_mode));
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST_F(FileReplace, AMissingNameIsMadeAndAnOrdinaryFileOrALinkToOneIsReplaced)
{
    EXPECT_FALSE(textfile::checkReplaceable(path("new.VPE")));
    textfile::replaceFile(path("new.VPE"), "one\r\n");
    EXPECT_EQ(read("new.VPE"), "one\r\n");

    EXPECT_TRUE(textfile::checkReplaceable(path("new.VPE")));
    textfile::replaceFile(path("new.VPE"), "two\r\n");
    EXPECT_EQ(read("new.VPE"), "two\r\n");

    ASSERT_EQ(::symlink("new.VPE", local("link.VPE").constData()), 0);
    EXPECT_TRUE(textfile::checkReplaceable(path("link.VPE")));
    textfile::replaceFile(path("link.VPE"), "three\r\n");
    EXPECT_TRUE(QFileInfo(path("link.VPE")).isSymLink());
    EXPECT_EQ(read("new.VPE"), "three\r\n");
    EXPECT_EQ(entries(), (QStringList{"link.VPE", "new.VPE"}));
}

TEST_F(FileReplace, AReplacedFileKeepsItsModeAndItsOwner)
{
    // Modes a new file would not get under the usual umask of 022.
    for (const mode_t mode : {mode_t(0660), mode_t(0604), mode_t(0600)}) {
        SCOPED_TRACE(mode);
        write("set.VPE", "old\r\n");
        ASSERT_EQ(::chmod(local("set.VPE").constData(), mode), 0);
        // Root can hand the file to another user first: the replacement must keep that user.
        const bool otherOwner =
            ::geteuid() == 0 && ::chown(local("set.VPE").constData(), Nobody, Nobody) == 0;
        struct stat old {};
        ASSERT_EQ(::stat(local("set.VPE").constData(), &old), 0);

        textfile::replaceFile(path("set.VPE"), "new\r\n");

        struct stat now {};
        ASSERT_EQ(::stat(local("set.VPE").constData(), &now), 0);
        EXPECT_EQ(read("set.VPE"), "new\r\n");
        EXPECT_NE(now.st_ino, old.st_ino) << "rewritten in place, not replaced";
        EXPECT_EQ(now.st_mode & 07777, mode);
        EXPECT_EQ(now.st_uid, old.st_uid);
        EXPECT_EQ(now.st_gid, old.st_gid);
        if (otherOwner) {
            EXPECT_EQ(now.st_uid, Nobody);
        }
        EXPECT_EQ(entries(), QStringList{"set.VPE"});
    }
}

// The process acts as an unprivileged user without groups for the scope (root only).
class ActingAsNobody {
public:
    ActingAsNobody()
    {
        m_groups = ::getgroups(64, m_list);
        m_ok = ::geteuid() == 0 && m_groups >= 0 && ::setgroups(0, nullptr) == 0
               && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    ~ActingAsNobody()
    {
        (void)::seteuid(0);
        (void)::setegid(0);
        if (m_groups >= 0)
            (void)::setgroups(size_t(m_groups), m_list);
    }
    ActingAsNobody(const ActingAsNobody &) = delete;
    ActingAsNobody &operator=(const ActingAsNobody &) = delete;
    bool active() const { return m_ok; }

private:
    gid_t m_list[64]{};
    int m_groups = -1;
    bool m_ok = false;
};

TEST_F(FileReplace, AFileWhoseOwnerTheNewFileCannotKeepIsLeftAsItIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user to act as";
    // Another user's file that we may write, in a folder where we may make files.
    write("theirs.VPE", "theirs\r\n");
    ASSERT_EQ(::chmod(local("theirs.VPE").constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    QString text;
    {
        ActingAsNobody nobody;
        ASSERT_TRUE(nobody.active());
        text = refusal("theirs.VPE");
    }
    EXPECT_EQ(text, path("theirs.VPE") + ": Belongs to another user or group, which the new file "
                                         "could not keep; it was left as it is");
    EXPECT_EQ(read("theirs.VPE"), "theirs\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(local("theirs.VPE").constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(entries(), QStringList{"theirs.VPE"});
}

TEST_F(FileReplace, AReplacementKilledHalfWayLeavesOnlyAHiddenFileThatTheNextOneRemoves)
{
    const QByteArray before = "the customer's set\r\n";
    write("punto.VPE", before);
    const QByteArray bytes = QByteArray("7\r\n").repeated(4000);
    // A child that the kernel kills when its file grows past 100 bytes, as a power cut or a
    // kill would stop it in the middle of its write.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            textfile::replaceFile(path("punto.VPE"), bytes);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

    EXPECT_EQ(read("punto.VPE"), before);
    EXPECT_EQ(entries(), (QStringList{".punto.VPE.kes-tmp", "punto.VPE"}));
    EXPECT_EQ(read(".punto.VPE.kes-tmp").size(), 100);
    // A file list shows only the set itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"punto.VPE"});

    textfile::replaceFile(path("punto.VPE"), bytes);
    EXPECT_EQ(read("punto.VPE"), bytes);
    EXPECT_EQ(entries(), QStringList{"punto.VPE"});
}

TEST_F(FileReplace, WhatElseHoldsTheTemporaryNameIsNeitherWrittenThroughNorTakenAway)
{
    write("set.VPE", "old\r\n");
    write("victim", "keep\n");
    // A link to someone's file, a save of the same file still under way (it holds its lock), and
    // another user's file (root only; otherwise a second save under way).
    ASSERT_EQ(::symlink("victim", local(".set.VPE.kes-tmp").constData()), 0);
    write(".set.VPE.kes-tmp-1", "a save under way\n");
    const int running = ::open(local(".set.VPE.kes-tmp-1").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    write(".set.VPE.kes-tmp-2", "theirs\n");
    int second = -1;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(local(".set.VPE.kes-tmp-2").constData(), Nobody, Nobody), 0);
    } else {
        second = ::open(local(".set.VPE.kes-tmp-2").constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(second, 0);
        ASSERT_EQ(::flock(second, LOCK_EX | LOCK_NB), 0);
    }

    textfile::replaceFile(path("set.VPE"), "new\r\n");

    EXPECT_FALSE(QFileInfo(path("set.VPE")).isSymLink());
    EXPECT_EQ(read("set.VPE"), "new\r\n");
    EXPECT_EQ(read("victim"), "keep\n");
    EXPECT_TRUE(QFileInfo(path(".set.VPE.kes-tmp")).isSymLink());
    EXPECT_EQ(read(".set.VPE.kes-tmp-1"), "a save under way\n");
    EXPECT_EQ(read(".set.VPE.kes-tmp-2"), "theirs\n");
    EXPECT_EQ(entries(), (QStringList{".set.VPE.kes-tmp", ".set.VPE.kes-tmp-1",
                                      ".set.VPE.kes-tmp-2", "set.VPE", "victim"}));
    ::close(running);
    if (second >= 0)
        ::close(second);
}

TEST_F(FileReplace, AFileKeptOpenIsTheReplacementAndGrowsAtItsEnd)
{
    write("drive.csv", "an earlier drive\r\n");
    ASSERT_EQ(::chmod(local("drive.csv").constData(), 0640), 0);
    const int fd = textfile::replaceFileKeepingOpen(path("drive.csv"), "header\r\n");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(read("drive.csv"), "header\r\n");
    ASSERT_EQ(::write(fd, "row\r\n", 5), 5);
    ::close(fd);
    EXPECT_EQ(read("drive.csv"), "header\r\nrow\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(local("drive.csv").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), QStringList{"drive.csv"});

    ASSERT_EQ(::mkfifo(local("fifo.csv").constData(), 0644), 0);
    EXPECT_THROW(textfile::replaceFileKeepingOpen(path("fifo.csv"), "header\r\n"), FileError);
}

} // namespace
