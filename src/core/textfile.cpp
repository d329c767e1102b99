#include "core/textfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileError::FileError(const QString &fileName, const QString &reason)
    : std::runtime_error((fileName + ": " + reason).toStdString()), m_fileName(fileName)
{
}

namespace textfile {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned positions.
constexpr char16_t High1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The errno text is what a fitter knows from other tools; the ones a fitter meets at a file
// are the system's words in the fitter's language, whatever language the system speaks.
QString systemText(int err)
{
    switch (err) {
    case ENOENT:
        return QCoreApplication::translate("textfile", "No such file or directory");
    case EACCES:
        return QCoreApplication::translate("textfile", "Permission denied");
    case EPERM:
        return QCoreApplication::translate("textfile", "Operation not permitted");
    case EROFS:
        return QCoreApplication::translate("textfile", "Read-only file system");
    case ENOSPC:
        return QCoreApplication::translate("textfile", "No space left on device");
    case EDQUOT:
        return QCoreApplication::translate("textfile", "Disk quota exceeded");
    case EISDIR:
        return QCoreApplication::translate("textfile", "Is a directory");
    case ENOTDIR:
        return QCoreApplication::translate("textfile", "Not a directory");
    case ENAMETOOLONG:
        return QCoreApplication::translate("textfile", "File name too long");
    case EIO:
        return QCoreApplication::translate("textfile", "Input/output error");
    default:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(err));
}

QString tooLargeText()
{
    return QCoreApplication::translate("textfile", "File too large (more than 1 MiB)");
}

// Why a file that opened is still not one of ours to read or rewrite; empty when it is.
QString refusal(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("textfile", "Is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return QCoreApplication::translate(
            "textfile", "Not an ordinary file (a pipe or a device has taken its name)");
    if (st.st_size > MaxFileSize)
        return tooLargeText();
    return QString();
}

// What a replacement writes: the file itself (the target of a link, which stays a link), and
// whether there is one yet, with its status.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat st {};
};

// Only an ordinary file of ours is replaced: a folder, a device or a pipe (also behind a link)
// would be swapped for a plain file, and a write-protected file was protected from just this.
Target replaceTarget(const QString &fileName)
{
    Target t;
    t.path = QFile::encodeName(fileName);
    struct stat st {};
    if (::lstat(t.path.constData(), &st) != 0) {
        if (errno != ENOENT)
            throw FileError(fileName, systemText(errno));
        return t;
    }
    if (S_ISLNK(st.st_mode)) {
        char *real = ::realpath(t.path.constData(), nullptr);
        if (!real)
            throw FileError(fileName, systemText(errno));
        t.path = QByteArray(real);
        std::free(real);
        if (::stat(t.path.constData(), &st) != 0)
            throw FileError(fileName, systemText(errno));
    }
    t.exists = true;
    t.st = st;
    if (S_ISDIR(st.st_mode))
        throw FileError(fileName, QCoreApplication::translate(
                                      "textfile", "Is a folder, not a file; nothing was written"));
    if (!S_ISREG(st.st_mode))
        throw FileError(fileName,
                        QCoreApplication::translate("textfile",
                                                    "Not an ordinary file (a pipe or a device has "
                                                    "taken its name); nothing was written"));
    // Root may write anything: a file without a single write permission is protected all the same.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
        || ::faccessat(AT_FDCWD, t.path.constData(), W_OK, AT_EACCESS) != 0) {
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && errno != EACCES)
            throw FileError(fileName, systemText(errno));
        throw FileError(fileName, QCoreApplication::translate(
                                      "textfile", "Is write-protected; it was left as it is"));
    }
    return t;
}

// ".NAME.kes-tmp" beside the file: hidden, so no file list offers it, and named after the file
// it was meant to replace.
QByteArray temporaryName(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return path.left(slash + 1) + '.' + path.mid(slash + 1) + ".kes-tmp";
}

// A temporary file that a save killed half-way left behind: a plain file of this user that no
// running save holds (each holds a lock on its own while it writes). Removed; false when what
// has the name is anything else.
bool removeStale(const QByteArray &temp)
{
    struct stat named {};
    if (::lstat(temp.constData(), &named) != 0 || !S_ISREG(named.st_mode)
        || named.st_uid != ::geteuid())
        return false;
    const int fd = ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    const bool stale = ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev
                       && opened.st_ino == named.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                       && ::unlink(temp.constData()) == 0;
    ::close(fd);
    return stale;
}

// A new file of our own under the temporary name, locked while it is written: never one that
// was there already, nor whatever a link of that name points to. -1 with errno set.
int createTemporary(const QByteArray &base, mode_t mode, QByteArray &temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = attempt == 0 ? base : base + '-' + QByteArray::number(attempt);
        for (int pass = 0; pass < 2; ++pass) {
            const int fd = ::open(temp.constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) {
                (void)::flock(fd, LOCK_EX | LOCK_NB);
                return fd;
            }
            if (errno != EEXIST)
                return -1;
            if (pass > 0 || !removeStale(temp))
                break;
        }
    }
    errno = EEXIST;
    return -1;
}

// Overwrites the file from its start and cuts it to the new length: for a folder where no
// new file can be made. Not atomic, but the old bytes past a failed write are left alone.
void rewriteInPlace(const QString &fileName, const QByteArray &target, const QByteArray &bytes)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError(fileName, systemText(errno));
    auto fail = [&](const QString &reason) {
        ::close(fd);
        throw FileError(fileName, reason);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(systemText(errno));
    if (!S_ISREG(st.st_mode))
        fail(refusal(st));
    if (!writeAll(fd, bytes) || ::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        fail(systemText(errno));
    if (::close(fd) != 0)
        throw FileError(fileName, systemText(errno));
}
} // namespace

QString errnoText(int err)
{
    return systemText(err);
}

QString decode1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && High1252[b - 0x80] != 0)
            out.append(QChar(High1252[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QByteArray encode1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        // An undefined position came in as itself and goes out as itself.
        if (u >= 0x80 && u <= 0x9F && High1252[u - 0x80] == 0) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (High1252[i] == u && u != 0) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

namespace {
// Non-blocking, so that a pipe in the file's place cannot hold the open up; only regular
// files are read, so a link to a device cannot be read without end. With checkSize, only
// files of a sane size.
int openRegular(const QString &fileName, struct stat &st, bool checkSize)
{
    const QByteArray name = QFile::encodeName(fileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError(fileName, systemText(errno));
    auto fail = [&](const QString &reason) {
        ::close(fd);
        throw FileError(fileName, reason);
    };
    if (::fstat(fd, &st) != 0)
        fail(systemText(errno));
    QString why = refusal(st);
    if (!checkSize && S_ISREG(st.st_mode))
        why.clear();
    if (!why.isEmpty())
        fail(why);
    return fd;
}

QString firstLineOf(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return decode1252(line.left(MaxLineLength));
}
} // namespace

QStringList readLines(const QString &fileName, int maxLineLength)
{
    struct stat st {};
    const int fd = openRegular(fileName, st, true);
    auto fail = [&](const QString &reason) {
        ::close(fd);
        throw FileError(fileName, reason);
    };

    // Room for one byte more than fstat gave, to see a file that grew meanwhile; it grows up to
    // one byte past the limit.
    const qsizetype limit = qsizetype(MaxFileSize) + 1;
    QByteArray all(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == all.size()) {
            if (all.size() >= limit)
                break;
            all.resize(qMin(limit, all.size() * 2));
        }
        const ssize_t n = ::read(fd, all.data() + got, size_t(all.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(systemText(errno));
        if (n == 0)
            break;
        got += n;
    }
    if (got > MaxFileSize)
        fail(tooLargeText());
    ::close(fd);
    all.truncate(got);

    QStringList lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = all.size();
        QByteArray line = all.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(decode1252(maxLineLength > 0 ? line.left(maxLineLength) : line));
        start = end + 1;
    }
    return lines;
}

QString readFirstLine(const QString &fileName)
{
    const QStringList lines = readLines(fileName);
    return lines.isEmpty() ? QString() : lines.first();
}

QString readLeadingLine(const QString &fileName)
{
    struct stat st {};
    const int fd = openRegular(fileName, st, false);
    // The longest line kept, its CR LF, and nothing more.
    QByteArray head(MaxLineLength + 2, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(head.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw FileError(fileName, systemText(err));
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    head.truncate(got);
    return firstLineOf(head);
}

bool checkReplaceable(const QString &fileName)
{
    return replaceTarget(fileName).exists;
}

namespace {

// The one way a file of ours is replaced; with keepOpen the new file's descriptor is handed
// back, open at its end, else -1.
int replace(const QString &fileName, const QByteArray &bytes, InPlaceRewrite inPlace, bool keepOpen)
{
    const Target target = replaceTarget(fileName);
    QByteArray temp;
    // A file that takes another's place takes its permissions too; a new one those of any new file.
    const int fd = createTemporary(temporaryName(target.path), target.exists ? 0600 : 0666, temp);
    if (fd < 0) {
        if (target.exists && !keepOpen && (errno == EACCES || errno == EPERM)
            && inPlace == InPlaceRewrite::Allowed) {
            rewriteInPlace(fileName, target.path, bytes);
            return -1;
        }
        throw FileError(fileName, systemText(errno));
    }

    // Every step is checked by hand: a buffered writer can report a short write to a full disk
    // as success and leave a truncated file behind.
    auto fail = [&](const QString &reason) {
        ::close(fd);
        ::unlink(temp.constData());
        throw FileError(fileName, reason);
    };
    if (target.exists) {
        struct stat made {};
        if (::fstat(fd, &made) != 0)
            fail(systemText(errno));
        if ((made.st_uid != target.st.st_uid || made.st_gid != target.st.st_gid)
            && ::fchown(fd, target.st.st_uid, target.st.st_gid) != 0)
            fail(QCoreApplication::translate("textfile",
                                             "Belongs to another user or group, which the new "
                                             "file could not keep; it was left as it is"));
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd, target.st.st_mode & 07777) != 0)
            fail(systemText(errno));
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        fail(systemText(errno));
    // Still our file under that name: what is renamed over the target is what was written.
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) != 0 || ::lstat(temp.constData(), &named) != 0
        || mine.st_dev != named.st_dev || mine.st_ino != named.st_ino) {
        ::close(fd);
        throw FileError(fileName,
                        QCoreApplication::translate("textfile", "Another program took the "
                                                                "temporary file away; nothing "
                                                                "was written"));
    }
    if (::rename(temp.constData(), target.path.constData()) != 0)
        fail(systemText(errno));
    if (keepOpen)
        return fd;
    if (::close(fd) != 0)
        throw FileError(fileName, systemText(errno));
    return -1;
}

} // namespace

void replaceFile(const QString &fileName, const QByteArray &bytes, InPlaceRewrite inPlace)
{
    (void)replace(fileName, bytes, inPlace, false);
}

int replaceFileKeepingOpen(const QString &fileName, const QByteArray &bytes)
{
    return replace(fileName, bytes, InPlaceRewrite::Refused, true);
}

void writeLinesAtomically(const QString &fileName, const QStringList &lines, InPlaceRewrite inPlace)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode1252(line) + "\r\n";
    replaceFile(fileName, bytes, inPlace);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace textfile
