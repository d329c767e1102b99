#include "cli/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {
bool g_failed = false;
} // namespace

void prepareStandardStreams()
{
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
