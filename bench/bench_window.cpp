// Kestrilon window benchmark against the paced simulated board: the full parameter read, an
// editor's change with the switch page's read-back, the live tick of the Monitor page, and the
// CPU share of a stretch of live polling with the window painting.
//   build/bench/kes_bench_window [seconds of live polling, default 60]
#include "bench_common.h"

#include "link/board_session.h"
#include "link/mscomm.h"
#include "shell/kes_main.h"
#include "shell/ui_host.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The program's own event loop, as it runs for the fitter: it sleeps between events.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        runEvents(10);
    }
    return true;
}

template <typename F>
bench::Figure measure(TMain &main, F &&work)
{
    const std::uint64_t before = main.Board->transactionsStarted();
    const double wall0 = bench::wallMs();
    const double cpu0 = bench::cpuMs();
    work();
    bench::Figure f;
    f.wall = bench::wallMs() - wall0;
    f.cpu = bench::cpuMs() - cpu0;
    f.wire = double(main.Board->transactionsStarted() - before) * bench::BytesPerTransaction
             * bench::ByteMs;
    return f;
}

bench::Figure median(std::vector<bench::Figure> v)
{
    std::sort(v.begin(), v.end(), [](auto &a, auto &b) { return a.wallRatio() < b.wallRatio(); });
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the window paints into the offscreen platform's buffers.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;

    QProcess board;
    const QString simPath = QCoreApplication::applicationDirPath() + "/../sim/kestrilon-board-sim";
    const QString device = bench::startBoard(board, simPath, {"--paced"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench_window: the simulated board did not start\n");
        return 1;
    }

    // The program's files in a working directory of their own.
    QTemporaryDir work;
    const QString data = QStringLiteral(KES_DATA_DIR);
    for (const char *name : {"VUPE.DIZ", "VUPE.DEF", "VUPE.CFG"})
        QFile::copy(data + "/" + name, work.filePath(name));
    QDir::setCurrent(work.path());
    for (int n = 1; n <= 4; ++n)
        TMSComm::setPortPath(n, device);

    TMain main{AppOptions{}};
    main.show();
    if (!waitFor([&] { return main.Board->LinkOnLine && !main.Board->ReloadPending; }, 10000)) {
        std::fprintf(stderr, "kes_bench_window: the board did not come on line\n");
        return 1;
    }
    // The figures below are taken one at a time, with the timer out of the way.
    main.TimerControl->stop();
    std::printf("board: %s (paced, 9600 8N1, %.3f ms a byte)\n", qPrintable(device), bench::ByteMs);

    std::vector<bench::Figure> reads, ticks;
    for (int i = 0; i < 5; ++i) {
        reads.push_back(measure(main, [&] {
            main.Board->ReloadPending = true;
            main.InitParameter();
        }));
        bench::print("full read (InitParameter)", reads.back(), 1.10, 0);
    }
    bench::print("full read, median", median(reads), 1.10, 0);

    // One write and the eight reads of the page, started by the bar's own change signal.
    std::vector<bench::Figure> edits;
    QScrollBar *bar = main.Sw.Soglia_Comm_Scrollbar;
    for (int i = 0; i < 5; ++i) {
        const int next = bar->value() < bar->maximum() ? bar->value() + 1 : bar->value() - 1;
        edits.push_back(measure(main, [&] { bar->setValue(next); }));
        bench::print("editor change + switch refresh", edits.back(), 1.10, 0);
    }
    bench::print("editor change, median", median(edits), 1.10, 0);
    for (int i = 0; i < 5; ++i) {
        ticks.push_back(measure(main, [&] { main.TimerControlTimer(); }));
        std::printf("live tick: %.1f ms of its 300 ms interval\n", ticks.back().wall);
    }
    const bench::Figure tick = median(ticks);
    bench::print("live tick, median", tick, 0, 0);
    std::printf("live tick: %.1f ms of its 300 ms interval (median)\n", tick.wall);

    // A stretch of live polling as the fitter sees it: timer running, window painting.
    main.TimerControl->start();
    const bench::Figure live = measure(main, [&] { runEvents(seconds * 1000); });
    std::printf("live polling %d s on the Monitor page: cpu/wall %.3f (target <= 0.10), "
                "%.0f transactions\n",
                seconds, live.cpuRatio(), live.wire / (bench::BytesPerTransaction * bench::ByteMs));

    main.TimerControl->stop();
    main.close();
    board.terminate();
    board.waitForFinished(2000);
    return main.Board->LinkOnLine ? 0 : 1;
}
