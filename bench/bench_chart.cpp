// Kestrilon chart benchmark: opening a one-hour recording of 12,000 rows; against the paced
// simulated board, the CPU share of live polling by the bare client (the floor, kes_bare_client
// before the window takes the port), by the window without the chart and with it open on the
// 1-, 5- and 30-minute spans over a full 30-minute history (painting included); the time a frame
// of the cursor and of a drag-zoom takes over a full 30-minute span; and a working day, 8 hours of
// moments fed through the real window in fast time with a recording running, its resident memory
// at 1, 2, 4 and 8 hours.
//   build/bench/kes_bench_chart [seconds of live polling per figure, default 60]
//       [--fill-minutes N]   history filled before the chart opens, default 30 (0: none)
//       [--day-moments N]    moments of the working day, default 96000 (0: skipped)
//       [--frames N]         cursor and drag frames measured, default 60
//       [--cost-moments N]   moments drawn in fast time on each span for their cost, default 1000
//       [--day-span S]       the working day on span S (0, 1, 2) only; default: the next each hour
//       [--day-process-events] the working day's moments each followed by processEvents() alone,
//                            not by a turn of the event loop (what is left to be deleted later
//                            then never goes: the way the day was first fed, for comparison)
//       [--pictures DIR]     the window saved on each span after those moments
#include "core/local_time.h"
#include "bench_common.h"
#include "bench_window_setup.h"

#include "chart/kes_chart.h"
#include "chart/live_history.h"
#include "chart/strip_view.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/kes_main.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>
#include <string>

namespace {

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

live::Sample sampleAt(const QDateTime &t, int k)
{
    live::Sample s;
    s.time = t;
    s[live::Channel::EngineSpeed] = live::Reading{std::uint8_t(20 + k % 30), "rpm"};
    s[live::Channel::Lambda] = live::Reading{std::uint8_t(k % 50), "V"};
    s[live::Channel::FilteredLambda] = live::Reading{std::uint8_t(20 + k % 7), "V"};
    s[live::Channel::Tps] = live::Reading{std::uint8_t(k % 200), "V"};
    s[live::Channel::StepPosition] = live::Reading{std::uint8_t(27 + k % 90), "steps"};
    s[live::Channel::Vaporizer] = live::Reading{std::uint8_t(60 + k % 30), "C"};
    s.lambdaThreshold = 25;
    return s;
}


struct Args {
    int seconds = 60;
    int fillMinutes = 30;
    int dayMoments = 96'000;
    int frames = 60;
    int daySpan = -1;   // the span of the whole working day; -1: changed every hour
    int costMoments = 1000;
    bool dayProcessEvents = false;
    QString pictures;   // where the window is saved on each span after the moments' costs
};

Args parseArgs(int argc, char *argv[])
{
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fill-minutes" && hasValue)
            a.fillMinutes = std::max(0, atoi(argv[++i]));
        else if (arg == "--day-moments" && hasValue)
            a.dayMoments = std::max(0, atoi(argv[++i]));
        else if (arg == "--frames" && hasValue)
            a.frames = std::max(1, atoi(argv[++i]));
        else if (arg == "--pictures" && hasValue)
            a.pictures = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--cost-moments" && hasValue)
            a.costMoments = std::max(1, atoi(argv[++i]));
        else if (arg == "--day-process-events")
            a.dayProcessEvents = true;
        else if (arg == "--day-span" && hasValue)
            a.daySpan = std::clamp(atoi(argv[++i]), 0, 2);
        else
            a.seconds = std::max(1, atoi(argv[i]));
    }
    return a;
}

// The bytes the heap holds in use: a leak shows here even where the resident size hides it.
double heapKiB()
{
    return double(mallinfo2().uordblks) / 1024.0;
}

// A drive of the kind a workshop sees: the engine's speed and the lambda swing, a one-moment
// spike of the speed every 97 moments and a one-moment drop every 89, the link off line for 20 s
// every 40 minutes and 10 s of another page shown (nothing read) every 25 minutes.
live::Sample driveAt(const QDateTime &t, int k)
{
    live::Sample s;
    s.time = t;
    if (k % 8000 >= 7933) {
        s.link = live::Link::OffLine;
        return s;
    }
    if (k % 5000 >= 4966) {
        s.link = live::Link::NotRead;
        return s;
    }
    const double phase = double(k) / 200.0;
    int rpm = int(30 + 12 * std::sin(phase) + 3 * std::sin(phase * 7.3));
    if (k % 97 == 0)
        rpm = 70;
    if (k % 89 == 0)
        rpm = 8;
    s[live::Channel::EngineSpeed] = live::Reading{std::uint8_t(rpm), "rpm"};
    s[live::Channel::Lambda] = live::Reading{std::uint8_t(k % 9 < 4 ? 5 + k % 9 : 40 + k % 9), "V"};
    s[live::Channel::FilteredLambda] = live::Reading{std::uint8_t(20 + k % 7), "V"};
    s[live::Channel::Tps] = live::Reading{std::uint8_t(60 + 40 * std::sin(phase * 2)), "V"};
    s[live::Channel::StepPosition] = live::Reading{std::uint8_t(60 + 30 * std::sin(phase * 3)), "steps"};
    s[live::Channel::Vaporizer] = live::Reading{std::uint8_t(70 + k / 6000 % 10), "C"};
    s.lambdaThreshold = 25;
    return s;
}

// The live history the program would hold after `minutes` of polling, ending now: handed to the
// feed as the tick hands its samples, so the history (and a recording, if one ran) takes them.
void fillHistory(live::LiveFeed &feed, int minutes)
{
    const int moments = minutes * 60'000 / 300;
    const QDateTime now = QDateTime::currentDateTime();
    for (int k = 0; k < moments; ++k)
        feed.publish(driveAt(now.addMSecs(-qint64(moments - k) * 300), k));
}

double historyMinutes(const chart::ChartBuffer &b)
{
    return b.empty() ? 0.0 : double(b.back().ms - b.front().ms) / 60'000.0;
}

// The points the strips hand to the painter now, all strips together.
std::size_t pointsDrawn(const TChartForm &chart)
{
    std::size_t n = 0;
    for (const chart::StripView *s : chart.Strips)
        n += s->pointsDrawn();
    return n;
}

struct Polling {
    double wall = 0, cpu = 0;
    std::uint64_t transactions = 0;
    long long moments = 0;
    double share() const { return cpu / wall; }
    double tickWireMs() const
    {
        return moments > 0 ? double(transactions) * bench::BytesPerTransaction * bench::ByteMs
                                 / double(moments)
                           : 0.0;
    }
    double tickWallMs() const { return tickWallSum / std::max(1.0, double(ticks)); }
    double tickWallSum = 0;
    int ticks = 0;
};

// `seconds` of the program's own event loop with the live tick running.
Polling poll(TMain &main, int seconds)
{
    Polling p;
    long long moments = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&main.liveFeed(), &live::LiveFeed::sampled, [&] { ++moments; });
    const std::uint64_t before = main.Board->transactionsStarted();
    const double wall0 = bench::wallMs();
    const double cpu0 = bench::cpuMs();
    runEvents(seconds * 1000);
    p.wall = bench::wallMs() - wall0;
    p.cpu = bench::cpuMs() - cpu0;
    p.transactions = main.Board->transactionsStarted() - before;
    p.moments = moments;
    QObject::disconnect(counting);
    // A tick of its own, timed alone, against its time on the wire.
    main.TimerControl->stop();
    for (int i = 0; i < 5; ++i) {
        const std::uint64_t t0 = main.Board->transactionsStarted();
        const double w0 = bench::wallMs();
        main.TimerControlTimer();
        p.tickWallSum += bench::wallMs() - w0;
        ++p.ticks;
        if (main.Board->transactionsStarted() == t0)
            break;
    }
    main.TimerControl->start();
    return p;
}

struct Frames {
    double median = 0, slowest = 0, release = 0;
};

// The mouse moved across the bottom strip frame by frame (with the left button held: a drag),
// each frame timed from the move to the strips painted.
Frames cursorFrames(TChartForm &chart, int frames, bool drag)
{
    chart::StripView *strip = chart.Strips.back();
    QWidget *surface = strip->mouseSurface();
    const QRect plot = strip->plotRect();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), surface->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    auto xAt = [&](int i) { return plot.left() + plot.width() / 5 + i * plot.width() * 3 / 5 / frames; };
    const int y = plot.center().y();
    if (drag)
        send(QEvent::MouseButtonPress, QPoint(xAt(0), y), Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 1; i <= frames; ++i) {
        const double w0 = bench::wallMs();
        send(QEvent::MouseMove, QPoint(xAt(i), y), Qt::NoButton, drag ? Qt::LeftButton : Qt::NoButton);
        QApplication::processEvents();
        times.push_back(bench::wallMs() - w0);
    }
    Frames f;
    if (drag) {
        const double w0 = bench::wallMs();
        send(QEvent::MouseButtonRelease, QPoint(xAt(frames), y), Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        f.release = bench::wallMs() - w0;
    }
    std::sort(times.begin(), times.end());
    f.median = times[times.size() / 2];
    f.slowest = times.back();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(strip, &leave);
    QApplication::processEvents();
    return f;
}

// Runs step(0) .. step(count - 1) in the program's own event loop, one a pass, so that what each
// leaves to the loop (the painting, the objects deleted later, the timers) is done before the
// next, as between two ticks. (processEvents() alone never deletes what was left to be deleted
// later, and a window would seem to grow for it.)
void inEventLoop(int count, const std::function<void(int)> &step)
{
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(0);
    int k = 0;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (k == count) {
            timer.stop();
            loop.quit();
            return;
        }
        step(k++);
    });
    timer.start();
    loop.exec();
}

// The chart's own work for one moment, on each span over a full history: moments handed to the
// real window's feed in fast time, each drawn before the next, CPU time per moment.
void momentCosts(TMain &main, TChartForm &chart, qint64 &nextMs, int moments)
{
    const char *spanNames[] = {"1 min", "5 min", "30 min"};
    std::printf("the chart's work for a moment drawn, in fast time over a full history:");
    for (int span = 0; span < 3; ++span) {
        chart.SpanCombo->setCurrentIndex(span);
        QApplication::processEvents();
        const double cpu0 = bench::cpuMs();
        inEventLoop(moments, [&](int k) {
            main.liveFeed().publish(driveAt(QDateTime::fromMSecsSinceEpoch(nextMs), k));
            nextMs += 300;
        });
        std::printf("  %s %.3f ms", spanNames[span], (bench::cpuMs() - cpu0) / moments);
    }
    std::printf(" of CPU (a tick every 300 ms)\n");
}

// The window as the moments left it, on each span: DIR/chart-span-N.png.
void savePictures(TChartForm &chart, const QString &dir)
{
    for (int span = 0; span < 3; ++span) {
        chart.SpanCombo->setCurrentIndex(span);
        QApplication::processEvents();
        chart.grab().save(QStringLiteral("%1/chart-span-%2.png").arg(dir).arg(span));
    }
}

// 8 hours of moments in fast time: each handed to the real window's feed and the chart drawn
// before the next; a recording takes every one. The resident memory at every hour.
bool workingDay(TMain &main, TChartForm &chart, const QString &path, int moments, int span,
                qint64 startMs, bool processEventsOnly)
{
    if (!main.recorder().start(path, false)) {
        std::fprintf(stderr, "kes_bench_chart: the recording did not start: %s\n",
                     qPrintable(main.recorder().error()));
        return false;
    }
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs);
    constexpr int PerHour = 12'000;
    double firstRss = 0, firstHeap = 0;
    double wall0 = bench::wallMs();
    long long others = 0;
    // Every sample the feed passes on, against the moments handed to it here: any other (the
    // feed's own off-line repeats) is counted and shown.
    long long sampled = 0;
    const QMetaObject::Connection counting = QObject::connect(
        &main.liveFeed(), &live::LiveFeed::sampled, [&](const live::Sample &) { ++sampled; });
    std::printf("working day, %d moments in fast time, chart drawing each, recording%s:\n", moments,
                processEventsOnly ? ", each moment followed by processEvents() alone" : "");
    long long handed = 0;
    const auto feed = processEventsOnly
                          ? std::function<void(int, const std::function<void(int)> &)>(
                                [](int count, const std::function<void(int)> &step) {
                                    for (int k = 0; k < count; ++k) {
                                        step(k);
                                        QApplication::processEvents();
                                    }
                                })
                          : std::function<void(int, const std::function<void(int)> &)>(inEventLoop);
    feed(moments, [&](int k) {
        if (k % PerHour == 0)
            chart.SpanCombo->setCurrentIndex(span >= 0 ? span : k / PerHour % 3);
        main.liveFeed().publish(driveAt(start.addMSecs(qint64(k) * 300), k));
        ++handed;
        if (sampled - handed != others && others < 3)
            std::printf("  %lld samples more than handed over before moment %d\n",
                        sampled - handed - others, k);
        others = sampled - handed;
        const int hour = (k + 1) / PerHour;
        if ((k + 1) % PerHour == 0) {
            const double rss = double(bench::residentKiB()) / 1024.0, heap = heapKiB() / 1024.0;
            if (hour == 1) {
                firstRss = rss;
                firstHeap = heap;
            }
            std::printf("  after %d h (%d moments): resident %.1f MB (%+.1f MB from 1 h), heap in use "
                        "%.1f MB (%+.2f MB), %.0f s of wall for the last stretch, %lld rows recorded\n",
                        hour, k + 1, rss, rss - firstRss, heap, heap - firstHeap,
                        (bench::wallMs() - wall0) / 1000.0, (long long)main.recorder().rows());
            wall0 = bench::wallMs();
        }
    });
    QObject::disconnect(counting);
    if (others > 0)
        std::printf("  %lld samples came from elsewhere during the day\n", others);
    const bool all = main.recorder().rows() == moments + others && main.recorder().isRecording();
    if (!all)
        std::printf("  the recording took %lld rows of %d moments%s: FAILED\n",
                    (long long)main.recorder().rows(), moments,
                    main.recorder().isRecording() ? "" : " and stopped");
    main.recorder().stop();
    return all;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pinLocalTimeZone();   // as the program does
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Args args = parseArgs(argc, argv);
    QTemporaryDir work;
    bool ok = true;

    // Opening a one-hour recording: written here, then read and shown as Open... does.
    {
        const QString path = work.filePath("hour.csv");
        live::RecordingWriter writer;
        if (!writer.open(path, false))
            return 1;
        const QDateTime start = QDateTime::currentDateTime();
        for (int k = 0; k < 12'000; ++k)
            writer.write(sampleAt(start.addMSecs(qint64(k) * 300), k));
        writer.close();
        live::LiveFeed feed;
        chart::LiveHistory history(feed);
        live::Recorder recorder(feed);
        TChartForm chart(history, recorder, [](QDialog *) { return 0; });
        chart.show();
        for (int span = 0; span < 3; ++span) {
            chart.SpanCombo->setCurrentIndex(span);
            const double wall0 = bench::wallMs();
            const bool opened = chart.openRecording(path);
            QApplication::processEvents();   // painted
            const double wall = bench::wallMs() - wall0;
            std::printf("open a 12,000-row recording, span %d: %.1f ms (target < 1000)%s\n", span,
                        wall, opened ? "" : "  FAILED");
            ok = ok && opened && chart.shownBuffer().size() == 12'000;
            chart.showLive();
        }
    }

    // The rest runs in the real window against the paced board.
    QProcess board;
    const QString simPath = QCoreApplication::applicationDirPath() + "/../sim/kestrilon-board-sim";
    const QString device = bench::startBoard(board, simPath, {"--paced"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench_chart: the simulated board did not start\n");
        return 1;
    }
    // The floor: the bare client polling the same board as long, before the window holds the port.
    const bench::Bare bare = bench::runBare(device, {"poll", QString::number(args.seconds)},
                                            (args.seconds + 60) * 1000);
    if (!bare.ok) {
        std::fprintf(stderr, "kes_bench_chart: the bare client did not poll the board\n");
        return 1;
    }
    std::printf("live polling %d s by the bare client (the floor): cpu/wall %.4f, %.0f transactions\n",
                args.seconds, bare.poll.cpuRatio(),
                bare.poll.wire / (bench::BytesPerTransaction * bench::ByteMs));

    const AppOptions options = bench::prepareWindowRun(work, device);
    TMain main{options};
    // The history the program would hold after half an hour of polling, ending now, handed to
    // the feed before the first tick (each moment later than the one before, as the ticks are).
    fillHistory(main.liveFeed(), args.fillMinutes);
    main.show();
    const QDeadlineTimer deadline(10000);
    while (!(main.Board->linkOnLine() && !main.Board->reloadPending()) && !deadline.hasExpired())
        runEvents(10);
    if (!main.Board->linkOnLine()) {
        std::fprintf(stderr, "kes_bench_chart: the board did not come on line\n");
        return 1;
    }

    // Live polling without the chart window (the history fills behind it, as in the program),
    // then with the window open on each span over a full history.
    main.TimerControl->start();
    runEvents(2000);
    const Polling alone = poll(main, args.seconds);
    std::printf("live polling %d s on the Monitor page, no chart window: cpu/wall %.4f, "
                "the tick %.1f ms of wall against %.1f ms on the wire\n",
                args.seconds, alone.share(), alone.tickWallMs(), alone.tickWireMs());
    TChartForm *chart = main.openChart();
    const char *spanNames[] = {"1 min", "5 min", "30 min"};
    double spanShare[3] = {0, 0, 0};
    for (int span = 0; span < 3; ++span) {
        chart->SpanCombo->setCurrentIndex(span);
        runEvents(2000);
        const Polling p = poll(main, args.seconds);
        std::printf("live polling %d s, chart open on the %s span (history %.1f min, %zu moments): "
                    "cpu/wall %.4f (target <= 0.015), %.4f above no chart; %zu points drawn, "
                    "%lld moments charted\n",
                    args.seconds, spanNames[span], historyMinutes(chart->liveBuffer()),
                    chart->liveBuffer().size(), p.share(), p.share() - alone.share(),
                    pointsDrawn(*chart), p.moments);
        if (p.moments == 0)
            std::printf("  the live tick published no samples: the figure is without the chart's work\n");
        spanShare[span] = p.share();
    }
    main.TimerControl->stop();

    // The cursor and a drag across a full 30-minute span: the time from the mouse's move to the
    // strips painted, frame by frame.
    chart->SpanCombo->setCurrentIndex(2);
    QApplication::processEvents();
    const Frames cursor = cursorFrames(*chart, args.frames, false);
    std::printf("cursor over a full 30-minute span (%zu moments): %.2f ms a frame (median), "
                "%.2f ms the slowest of %d (target < 16)\n",
                chart->liveBuffer().size(), cursor.median, cursor.slowest, args.frames);
    const Frames drag = cursorFrames(*chart, args.frames, true);
    std::printf("drag-zoom across a full 30-minute span: %.2f ms a frame (median), %.2f ms the "
                "slowest; the zoom drawn in %.2f ms\n",
                drag.median, drag.slowest, drag.release);
    chart->resetZoom();

    std::printf("\nside by side, cpu/wall of %d s of live polling each (target <= 0.015 with the chart):\n"
                "  the floor, kes_bare_client %.4f\n  the window, no chart      %.4f (%+.4f)\n",
                args.seconds, bare.poll.cpuRatio(), alone.share(),
                alone.share() - bare.poll.cpuRatio());
    for (int span = 0; span < 3; ++span)
        std::printf("  chart on the %-6s span   %.4f (%+.4f above the floor)\n", spanNames[span],
                    spanShare[span], spanShare[span] - bare.poll.cpuRatio());
    std::printf("  cursor frame on a full 30-minute span %.2f ms (median), %.2f ms the slowest\n\n",
                cursor.median, cursor.slowest);

    // A working day: 8 hours of moments through the real window's live feed in fast time, with
    // the chart drawing each one and a recording running, the span changed every hour. The board
    // is gone first: left without ticks it would wake again, and a wake starts the tick.
    board.terminate();
    board.waitForFinished(2000);
    main.TimerControl->stop();
    qint64 nextMs = std::max(QDateTime::currentMSecsSinceEpoch(), chart->liveBuffer().back().ms) + 1000;
    momentCosts(main, *chart, nextMs, args.costMoments);
    if (!args.pictures.isEmpty())
        savePictures(*chart, args.pictures);
    if (args.dayMoments > 0
        && !workingDay(main, *chart, work.filePath("day.csv"), args.dayMoments, args.daySpan, nextMs,
                       args.dayProcessEvents))
        ok = false;

    main.close();
    return ok ? 0 : 1;
}
