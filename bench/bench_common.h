#pragma once
// Figures against the wire limit: the simulated board runs paced (every byte takes its 9600-baud
// wire time) in a process of its own, so the CPU figure is the tool's alone.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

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

// This process's resident memory in KiB, from /proc/self/status; -1 where it cannot be read.
inline long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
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

// Each column its own median: the CPU figure of the run with the median wall time would be
// whichever run that happened to be.
inline Figure median(std::vector<Figure> v)
{
    Figure f;
    if (v.empty())
        return f;
    const auto mid = [&v](double Figure::*column) {
        std::sort(v.begin(), v.end(), [column](const Figure &a, const Figure &b) {
            return a.*column < b.*column;
        });
        return v[v.size() / 2].*column;
    };
    f.wall = mid(&Figure::wall);
    f.cpu = mid(&Figure::cpu);
    f.wire = mid(&Figure::wire);
    return f;
}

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

// ---- The floor: kes_bare_client, the same transactions with nothing else ------------------

// What one kes_bare_client process measured.
struct Bare {
    bool ok = false;
    double wakeMs = 0;            // the wait for the wake, as it reports it
    std::vector<Figure> runs;     // each run of reads, fullread or read, timed inside the process
    std::vector<Figure> ticks;    // poll: each tick
    Figure poll;                  // poll: the whole stretch, from the first tick on
    Figure process;               // the whole process, start to exit less the wake; its CPU
};

inline Figure bareFigure(const QString &line)
{
    Figure f;
    static const QRegularExpression field(QStringLiteral("(\\w+)=([0-9.]+)"));
    for (auto it = field.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        const double v = m.captured(2).toDouble();
        if (m.captured(1) == QLatin1String("wall_ms"))
            f.wall = v;
        else if (m.captured(1) == QLatin1String("cpu_ms"))
            f.cpu = v;
        else if (m.captured(1) == QLatin1String("transactions"))
            f.wire = v * BytesPerTransaction * ByteMs;
    }
    return f;
}

// Runs kes_bare_client (beside this program) on device with the arguments given: a mode, its
// count and options (see bench/bare_client.c). Not ok, with its message on standard error, when
// it failed; the port must not be held by this program meanwhile.
inline Bare runBare(const QString &device, const QStringList &arguments, int timeoutMs = 120000)
{
    Bare bare;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpu0 = childCpuMs();
    const double wall0 = wallMs();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kes_bare_client"),
                  QStringList{device} + arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    bare.process.wall = wallMs() - wall0;
    bare.process.cpu = childCpuMs() - cpu0;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "bench: kes_bare_client %s failed (%s)\n",
                     qPrintable(arguments.join(QLatin1Char(' '))),
                     finished ? "non-zero exit" : "did not finish");
        process.kill();
        process.waitForFinished(2000);
        return bare;
    }
    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    double wire = 0;
    for (const QString &line : lines) {
        const Figure f = bareFigure(line);
        if (line.startsWith(QLatin1String("wake_ms="))) {
            bare.wakeMs = line.mid(8).toDouble();
        } else if (line.startsWith(QLatin1String("run "))) {
            bare.runs.push_back(f);
            wire += f.wire;
        } else if (line.startsWith(QLatin1String("tick "))) {
            bare.ticks.push_back(f);
        } else if (line.startsWith(QLatin1String("poll "))) {
            bare.poll = f;
            wire += f.wire;
        }
    }
    bare.process.wall -= bare.wakeMs;
    bare.process.wire = wire;
    bare.ok = !bare.runs.empty() || !bare.ticks.empty();
    return bare;
}

// The runs of one count of transactions (reads N,M,... gives the runs of each in turn).
inline std::vector<Figure> runsOf(const Bare &bare, double wire)
{
    std::vector<Figure> out;
    for (const Figure &f : bare.runs)
        if (std::abs(f.wire - wire) < 1e-6)
            out.push_back(f);
    return out;
}

// The floor's line under a figure, with how far the tool's figure is above it.
inline void printFloor(const Figure &tool, const Figure &floor)
{
    std::printf("  floor, kes_bare_client   wall %8.1f ms  wire %8.1f ms  wall/wire %5.3f"
                "  cpu/wall %5.3f   the tool %+6.3f and %+6.3f\n",
                floor.wall, floor.wire, floor.wallRatio(), floor.cpuRatio(),
                tool.wallRatio() - floor.wallRatio(), tool.cpuRatio() - floor.cpuRatio());
}

} // namespace bench
