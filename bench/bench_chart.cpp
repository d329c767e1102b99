// Kestrilon chart benchmark: the CPU share of live polling with the chart open on the 1-minute
// span (painting included) against the paced simulated board; opening a one-hour recording of
// 12,000 rows; and the resident memory after 6000 and after 100,000 samples pushed into the chart.
//   build/bench/kes_bench_chart [seconds of live polling, default 60]
#include "core/local_time.h"
#include "bench_common.h"
#include "bench_window_setup.h"

#include "chart/kes_chart.h"
#include "chart/live_history.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/kes_main.h"

#include <QComboBox>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pinLocalTimeZone();   // as the program does
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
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

    // Memory: flat however many samples come.
    {
        live::LiveFeed feed;
        chart::LiveHistory history(feed);
        live::Recorder recorder(feed);
        TChartForm chart(history, recorder, [](QDialog *) { return 0; });
        chart.show();
        const QDateTime start = QDateTime::currentDateTime();
        double at6000 = 0;
        // Drawn as they come for the first 6000 and the last 2000; kept only (paused) between,
        // which holds the buffer at work without the minutes the strips would take.
        for (int k = 0; k < 100'000; ++k) {
            chart.setPaused(k >= 6000 && k < 98'000);
            feed.publish(sampleAt(start.addMSecs(qint64(k) * 300), k));
            if (k % 500 == 0)
                QApplication::processEvents();
            if (k + 1 == 6000)
                at6000 = rssKiB();
        }
        QApplication::processEvents();
        const double at100k = rssKiB();
        std::printf("resident memory: %.0f KiB after 6000 samples, %.0f KiB after 100,000 "
                    "(kept: %zu)\n", at6000, at100k, chart.liveBuffer().size());
        ok = ok && chart.liveBuffer().size() == chart::LiveCapacity;
    }

    // Live polling with the chart open on the 1-minute span.
    QProcess board;
    const QString simPath = QCoreApplication::applicationDirPath() + "/../sim/kestrilon-board-sim";
    const QString device = bench::startBoard(board, simPath, {"--paced"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench_chart: the simulated board did not start\n");
        return 1;
    }
    const AppOptions options = bench::prepareWindowRun(work, device);
    TMain main{options};
    main.show();
    const QDeadlineTimer deadline(10000);
    while (!(main.Board->linkOnLine() && !main.Board->reloadPending()) && !deadline.hasExpired())
        runEvents(10);
    if (!main.Board->linkOnLine()) {
        std::fprintf(stderr, "kes_bench_chart: the board did not come on line\n");
        return 1;
    }
    TChartForm *chart = main.openChart();
    chart->SpanCombo->setCurrentIndex(0);
    main.TimerControl->start();
    runEvents(2000);
    const std::size_t samples0 = chart->liveBuffer().size();
    const double wall0 = bench::wallMs();
    const double cpu0 = bench::cpuMs();
    runEvents(seconds * 1000);
    const double wall = bench::wallMs() - wall0;
    const double cpu = bench::cpuMs() - cpu0;
    const std::size_t samples = chart->liveBuffer().size() - samples0;
    std::printf("live polling %d s on the Monitor page, chart open (1 min): cpu/wall %.3f "
                "(target <= 0.05), %zu samples charted\n",
                seconds, cpu / wall, samples);
    if (samples == 0)
        std::printf("  the live tick published no samples: the figure is without the chart's work\n");
    main.TimerControl->stop();
    main.close();
    board.terminate();
    board.waitForFinished(2000);
    return ok ? 0 : 1;
}
