/*
 * Turns Windows-1252 files into lists of QString lines and back, and reports failures as
 * FileError. Reading loads the whole file, splits it at line feeds and decodes each piece, and
 * readFirstLine goes through the same path. Writing encodes all lines in memory first, then takes
 * them through a temporary file in a fixed order: write, fsync, close, rename. The target is not
 * touched before the rename, so a failure at an earlier step leaves its old content in place.
 */
#include "shell/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The message is stored as UTF-8, which text() turns back into a QString, so accented file names
// survive the trip through what().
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

// Meaningful only straight after the failed call, with errno set to 0 before it: a successful call
// need not clear errno, so an old value would be reported as the reason.
QString systemReason(const QFileDevice &file)
{
    // QFile's own text is fine, but the errno text is what a fitter knows from other tools.
    const int err = errno;
    if (err != 0)
        return QString::fromLocal8Bit(std::strerror(err));
    return file.errorString();
}
} // namespace

QString decode1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside 0x80..0x9F the byte equals its Unicode number. For example 0x80 becomes U+20AC
        // through the table, while 0xE0 stays U+00E0; an unassigned byte such as 0x81 keeps its
        // own number.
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
        char mapped = '?';
        // The table is searched backwards: U+20AC is found at index 0 and gives byte 0x80.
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

QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(fileName, systemReason(file));
    const QByteArray all = file.readAll();
    // readAll returns what it got without a sign of failure, so the error state tells a broken
    // read from a short file.
    if (file.error() != QFileDevice::NoError)
        throw FileError(fileName, file.errorString());
    file.close();

    QStringList lines;
    qsizetype start = 0;
    // "AB\r\nC" gives "AB" and "C". A line feed at the very end adds no empty line after it, and
    // an empty file gives an empty list.
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = all.size();
        QByteArray line = all.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        // Cutting bytes before decoding equals cutting characters, as one byte is one character
        // here; the CR is already gone and does not count.
        lines.append(decode1252(line.left(MaxLineLength)));
        start = end + 1;
    }
    return lines;
}

QString readFirstLine(const QString &fileName)
{
    const QStringList lines = readLines(fileName);
    return lines.isEmpty() ? QString() : lines.first();
}

void writeLinesAtomically(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encode1252(line) + "\r\n";

    // Every step is checked by hand: a buffered writer can report a short write to a full disk
    // as success and leave a truncated file behind.
    const QByteArray target = QFile::encodeName(fileName);
    const QByteArray temp = target + ".tmp-" + QByteArray::number(::getpid());
    // The error number comes in as an argument because close and unlink may overwrite errno. It
    // always throws, so callers need no return after it.
    auto fail = [&](int err, int fd) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.constData());
        throw FileError(fileName, QString::fromLocal8Bit(std::strerror(err)));
    };

    struct stat old {};
    // An existing target hands its permission bits to the new file, which takes its place at the
    // rename; a new one asks for 0644.
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        throw FileError(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    qsizetype done = 0;
    // write may take fewer bytes than offered, so the loop goes on from what was accepted; an
    // interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC, fd);
        done += n;
    }
    if (::fsync(fd) != 0)
        fail(errno, fd);
    // After close the descriptor must not be used again, even on an error, so fail gets -1 and
    // only removes the temporary file.
    if (::close(fd) != 0)
        fail(errno, -1);
    if (::rename(temp.constData(), target.constData()) != 0)
        fail(errno, -1);
}

} // namespace textfile
