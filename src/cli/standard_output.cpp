#include "cli/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {
bool g_failed = false;
} // namespace

void prepareStandardStreams()
{
    // A stream the program was started without would hand its number to the next file opened,
    // the board's port, and what is meant for the stream would go to the board. Read-only
    // /dev/null holds the number instead, so such a write fails and is reported.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", O_RDONLY);
        if (held != fd && held != -1)
            ::close(held);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

bool writeOut(const QByteArray &bytes)
{
    if (g_failed)
        return false;
    const std::size_t size = std::size_t(bytes.size());
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0)
        return true;
    const int error = errno;
    g_failed = true;
    const QString reason = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                      : QStringLiteral("the write did not complete");
    std::fputs(qPrintable(QStringLiteral("kestrilon-cli: cannot write to standard output: ")
                          + reason + '\n'),
               stderr);
    return false;
}

bool printOut(const QString &text)
{
    return writeOut(text.toLocal8Bit());
}

bool outputFailed()
{
    return g_failed;
}

} // namespace cli
