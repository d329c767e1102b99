// Recording benchmark: recordings of 1, 8 and 24 hours written in the recording format at the
// live tick's 300 ms (the Monitor page's values moving as on a drive, the link dropping now and
// then), each opened as a fitter opens one from the file manager, as the whole process
// `kestrilon --open-recording FILE --screenshot DIR` from start to exit: its wall time and its
// peak resident memory (the child's own, from wait4). A recording with no rows gives the floor.
//   build/bench/kes_bench_recording [runs, default 5] [another kestrilon to measure instead]
#include "bench_common.h"
#include "record/recording.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int TickMs = 300;
constexpr double OpenTargetMs = 1000;       // the 24-hour open
constexpr double MemoryTargetMb = 150;      // the 24-hour open above the 1-hour one

QString volts(int raw)
{
    return QString::number(raw * 5.0 / 255, 'f', 3) + QStringLiteral(" Volt");
}

// The k-th tick of a drive as the Monitor page records it, texts as the shipped dictionary
// shows them.
live::Sample tick(const QDateTime &start, int k)
{
    using live::Channel;
    using live::Reading;
    live::Sample s;
    s.time = start.addMSecs(qint64(k) * TickMs);
    s.lambdaThreshold = 23;
    if (k % 4000 >= 3990) {   // three seconds off line every twenty minutes
        s.link = live::Link::OffLine;
        return s;
    }
    const int speed = 8 + (k / 7) % 40;
    const int tps = 26 + (k / 3) % 120;
    const int lambda = (k * 37) % 50;
    const int filtered = 20 + (k / 5) % 12;
    const int step = 27 + (k / 11) % 90;
    const int vaporizer = 146 - (k / 600) % 40;
    s[Channel::GasStatus] = Reading{1, QStringLiteral("GAS")};
    s[Channel::Tps] = Reading{std::uint8_t(tps), volts(tps)};
    s[Channel::Lambda] = Reading{std::uint8_t(lambda), volts(lambda)};
    s[Channel::FilteredLambda] = Reading{std::uint8_t(filtered), volts(filtered)};
    s[Channel::StepPosition] =
        Reading{std::uint8_t(step), QStringLiteral("Passi: %1").arg(step - 27)};
    s[Channel::BoardStatus] = Reading{2, QStringLiteral("BLOCCATA")};
    s[Channel::EngineSpeed] =
        Reading{std::uint8_t(speed), QStringLiteral("RPM: %1").arg(speed * 100)};
    s[Channel::EngineSpeed2] = Reading{std::uint8_t(speed), QString()};
    s[Channel::CutOff] = Reading{0, QStringLiteral("STABILE")};
    s[Channel::Vaporizer] =
        Reading{std::uint8_t(vaporizer), QStringLiteral("%1 \u00BAC").arg(166 - vaporizer)};
    s[Channel::LambdaStatus] = Reading{0, QString()};
    s[Channel::SwitchLeds] = Reading{0, QString()};
    return s;
}

bool writeRecording(const QString &path, int rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk = (live::csvHeader().join(',') + QStringLiteral("\r\n")).toUtf8();
    const QDateTime start(QDate(2026, 12, 22), QTime(6, 0));
    for (int k = 0; k < rows; ++k) {
        chunk += (live::csvRow(tick(start, k)) + QStringLiteral("\r\n")).toUtf8();
        if (chunk.size() > (1 << 20)) {
            if (f.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return f.write(chunk) == chunk.size();
}

struct Run {
    bool ok = false;
    double wallMs = 0;
    double peakMb = 0;   // the child's peak resident set
};

Run openOnce(const QString &program, const QString &file, const QString &shots)
{
    QFile::remove(shots + QStringLiteral("/chart.png"));
    const QList<QByteArray> args{QFile::encodeName(program), "-platform", "offscreen",
                                 "--open-recording", QFile::encodeName(file), "--screenshot",
                                 QFile::encodeName(shots)};
    std::vector<char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    Run run;
    // The program's remarks on standard error go to a file, shown when the open failed.
    const QByteArray log = QFile::encodeName(shots + QStringLiteral(".log"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const double wall0 = bench::wallMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallMs = bench::wallMs() - wall0;
    run.peakMb = usage.ru_maxrss / 1024.0;   // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0
             && QFileInfo(shots + QStringLiteral("/chart.png")).size() > 0;
    if (!run.ok) {
        QFile said(QString::fromLocal8Bit(log));
        if (said.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s", said.readAll().constData());
    }
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KES_PROGRAM);
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QString shots = work.filePath(QStringLiteral("shots"));

    const struct {
        const char *name;
        int hours;
    } lengths[] = {{"no rows", 0}, {"1 h", 1}, {"8 h", 8}, {"24 h", 24}};
    bool ok = true;
    double hourPeak = 0;
    for (const auto &length : lengths) {
        const int rows = length.hours * 3600 * 1000 / TickMs;
        const QString file = work.filePath(QStringLiteral("drive-%1h.csv").arg(length.hours));
        if (!writeRecording(file, rows)) {
            std::fprintf(stderr, "kes_bench_recording: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::vector<double> walls, peaks;
        for (int r = 0; r < runs; ++r) {
            const Run run = openOnce(program, file, shots);
            if (!run.ok) {
                std::fprintf(stderr, "kes_bench_recording: the open of %s failed\n", length.name);
                return 1;
            }
            walls.push_back(run.wallMs);
            peaks.push_back(run.peakMb);
        }
        const double wall = median(walls);
        const double peak = median(peaks);
        if (length.hours == 1)
            hourPeak = peak;
        std::printf("open %-7s (%6d rows, %5.1f MB file): %6.0f ms, peak resident %6.1f MB", length.name,
                    rows, QFileInfo(file).size() / 1e6, wall, peak);
        if (length.hours > 1)
            std::printf(", %+6.1f MB above the 1-hour open", peak - hourPeak);
        if (length.hours == 24) {
            const bool met = wall < OpenTargetMs && peak - hourPeak < MemoryTargetMb;
            std::printf("  (targets < %.0f ms, < %.0f MB above)%s", OpenTargetMs, MemoryTargetMb,
                        met ? "" : "  MISSED");
            ok = ok && met;
        }
        std::printf("\n");
        QFile::remove(file);
    }
    std::printf("medians of %d runs\n", runs);
    return ok ? 0 : 1;
}
