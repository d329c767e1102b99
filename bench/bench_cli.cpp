// kestrilon-cli benchmark: the whole `kestrilon-cli read -o FILE` process against the paced
// simulated board, from start to exit, less the time it spent waiting for the board's wake (as
// the tool itself reports it), against the wire time of its 42 reads. Beside it the floor: the
// whole kes_bare_client process doing the same (open, wake, 42 reads and nothing else), measured
// the same way, each run of the tool followed by one of the bare client on the same board; and
// what of the difference is Qt Core's alone: this program started again with --start-only, which
// makes its QCoreApplication and ends (like kestrilon-cli a program of Qt Core only), against the
// bare client started the same way.
//   build/bench/kes_bench_cli [runs]
#include "bench_common.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int Cells = 42;
constexpr double Target = 1.15;
// The tool's CPU share above the floor's.
constexpr double CpuAboveFloorTarget = 0.02;

struct Run {
    bool ok = false;
    double wall = 0;   // start to exit
    double wake = 0;   // of that, the wait for the wake
    double cpu = 0;    // user and system time of the process and its children
};

Run runOnce(const QString &cli, const QString &device, const QString &file)
{
    QProcess process;
    const double cpu0 = bench::childCpuMs();
    const double wall0 = bench::wallMs();
    process.start(cli, {"read", "--port", device, "-o", file});
    const bool finished = process.waitForFinished(30000);
    Run run;
    run.wall = bench::wallMs() - wall0;
    run.cpu = bench::childCpuMs() - cpu0;
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "kes_bench_cli: the read failed (%s): %s\n",
                     qPrintable(process.errorString()), qPrintable(err));
        return run;
    }
    const QRegularExpressionMatch woke =
        QRegularExpression(QStringLiteral("woke after (\\d+) ms")).match(err);
    if (!woke.hasMatch()) {
        std::fprintf(stderr, "kes_bench_cli: no wake time in: %s\n", qPrintable(err));
        return run;
    }
    run.wake = woke.captured(1).toDouble();
    run.ok = true;
    return run;
}

// The CPU of a whole program that does nothing: loading its libraries, for this one the
// application object, the exit. Negative when it failed.
double startOnlyCpuMs(const QString &program)
{
    QProcess process;
    const double cpu0 = bench::childCpuMs();
    process.start(program, {QStringLiteral("--start-only")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return bench::childCpuMs() - cpu0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--start-only") == 0)
        return 0;
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString cli = QStringLiteral(KES_CLI);

    QProcess board;
    const QString device = bench::startBoard(board, dir + "/../sim/kestrilon-board-sim", {"--paced"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench_cli: the simulated board did not start\n");
        return 1;
    }
    QTemporaryDir work;
    std::printf("board: %s (paced, 9600 8N1, %.3f ms a byte)\n", qPrintable(device), bench::ByteMs);
    const double wire = Cells * bench::BytesPerTransaction * bench::ByteMs;
    std::vector<bench::Figure> figures, floors;
    // Each run of the tool is set beside the bare client's run right after it, so a machine whose
    // load changes weighs on both alike: the distances are medians of these pairs.
    std::vector<double> above, qtStartMs, ownMs;
    for (int r = 0; r < runs; ++r) {
        const Run run = runOnce(cli, device, work.filePath(QStringLiteral("board%1.VPE").arg(r)));
        const bench::Bare bare = run.ok ? bench::runBare(device, {"read"}) : bench::Bare{};
        if (!run.ok || !bare.ok || std::abs(bare.process.wire - wire) > 1e-6) {
            board.terminate();
            board.waitForFinished(2000);
            return 1;
        }
        bench::Figure f;
        f.wall = run.wall - run.wake;
        f.cpu = run.cpu;
        f.wire = wire;
        std::printf("  process %7.1f ms, of which the wake wait %7.1f ms\n", run.wall, run.wake);
        bench::print("kestrilon-cli read", f, Target, 0);
        bench::print("kes_bare_client read", bare.process, 0, 0);
        figures.push_back(f);
        floors.push_back(bare.process);
        above.push_back(f.cpuRatio() - bare.process.cpuRatio());
        // Three of each, for the start alone is only a few milliseconds.
        std::vector<double> qt, c;
        for (int k = 0; k < 3; ++k) {
            qt.push_back(startOnlyCpuMs(QCoreApplication::applicationFilePath()));
            c.push_back(startOnlyCpuMs(dir + QStringLiteral("/kes_bare_client")));
        }
        std::sort(qt.begin(), qt.end());
        std::sort(c.begin(), c.end());
        if (qt.front() < 0 || c.front() < 0) {
            std::fprintf(stderr, "kes_bench_cli: a program that only starts did not end well\n");
            board.terminate();
            board.waitForFinished(2000);
            return 1;
        }
        qtStartMs.push_back(qt[1] - c[1]);
        ownMs.push_back(f.cpu - bare.process.cpu - qtStartMs.back());
    }
    const auto mid = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const bench::Figure tool = bench::median(figures);
    bench::print("median", tool, Target, 0);
    bench::printFloor(tool, bench::median(floors));
    const double distance = mid(above);
    std::printf("cpu/wall above the floor, median of the pairs %+.3f (target <= %+.2f): %s\n",
                distance, CpuAboveFloorTarget,
                distance <= CpuAboveFloorTarget ? "met" : "not met");
    std::printf("of it, Qt Core's own start (a Qt Core program that only starts and ends, less "
                "the bare client doing the same) %.2f ms of CPU (%+.3f), kestrilon-cli's own "
                "work %.2f ms (%+.3f)\n",
                mid(qtStartMs), mid(qtStartMs) / tool.wall, mid(ownMs), mid(ownMs) / tool.wall);
    board.terminate();
    board.waitForFinished(2000);
    return 0;
}
