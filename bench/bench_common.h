#pragma once
// Figures against the wire limit: the simulated board runs paced (every byte takes its 9600-baud
// wire time) in a process of its own, so the CPU figure is the tool's alone.
#include <QByteArray>
#include <QProcess>
#include <QString>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace bench {

// 10 bits a byte (start, 8 data, stop) at 9600 baud.
constexpr double ByteMs = 10.0 * 1000.0 / 9600.0;
// A transaction: command and argument out, their echoes and the reply back.
constexpr int BytesPerTransaction = 5;

inline double wallMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// User and system time of the children that have ended and been waited for.
inline double childCpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0
           + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

// Starts kestrilon-board-sim beside this program and returns the device path it serves.
inline QString startBoard(QProcess &process, const QString &program, const QStringList &args)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000))
        return QString();
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

struct Figure {
    double wall = 0, cpu = 0, wire = 0;
    double wallRatio() const { return wall / wire; }
    double cpuRatio() const { return cpu / wall; }
};

// A target of 0 is none.
inline void print(const char *name, const Figure &f, double wallTarget, double cpuTarget)
{
    std::printf("%-28s wall %8.1f ms  wire %8.1f ms  wall/wire %5.3f", name, f.wall, f.wire,
                f.wallRatio());
    if (wallTarget > 0)
        std::printf(" (target <= %.2f)", wallTarget);
    std::printf("  cpu/wall %5.3f", f.cpuRatio());
    if (cpuTarget > 0)
        std::printf(" (target <= %.2f)", cpuTarget);
    std::printf("\n");
}

} // namespace bench
