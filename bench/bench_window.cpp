// Kestrilon window benchmark against the paced simulated board: the full parameter read, an
// editor's change with the switch page's read-back, editor changes each with its refresh and its
// row in the journal of changes, the live tick of the Monitor page, saving and loading a
// parameter file and the board reset, and the CPU share of a stretch of live polling with the
// window painting; each beside the floor, kes_bare_client doing as many transactions (the same
// ones where the window only reads) on the same board in the same run, before the window opens
// and after it has closed.
//   build/bench/kes_bench_window [seconds of live polling, default 60] [editor changes, default 20]
#include "core/local_time.h"
#include "bench_common.h"
#include "bench_window_setup.h"

#include "files_ui/kes_file.h"
#include "core/board_addresses.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "record/recording.h"
#include "shell/app_forms.h"
#include "shell/kes_main.h"
#include "shell/kes_wait.h"
#include "shell/ui_host.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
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

using bench::median;

// The bare client's runs on the board, taken while the window does not hold the port: before it
// opens and after it has closed, so that a machine whose load changes during the run weighs on
// both sides alike.
struct Floors {
    std::vector<bench::Figure> fullRead, ticks;
    // Consecutive reads, as many as an editor change (10), a save (42), a load (114) and a reset
    // (156) has transactions.
    std::vector<bench::Figure> reads10, reads42, reads114, reads156;
    bench::Figure poll;   // the stretches of polling, added up
};

// Each count's first run is left out: the first transactions pay for what runs the first time.
void addRuns(std::vector<bench::Figure> &to, const bench::Bare &bare, int transactions)
{
    std::vector<bench::Figure> runs =
        bench::runsOf(bare, transactions * bench::BytesPerTransaction * bench::ByteMs);
    if (runs.size() > 1)
        runs.erase(runs.begin());
    to.insert(to.end(), runs.begin(), runs.end());
}

bool measureFloors(const QString &device, int pollSeconds, Floors &floors)
{
    const bench::Bare full = bench::runBare(device, {"fullread", "--runs", "4"});
    const bench::Bare reads = bench::runBare(device, {"reads", "10,42,114,156", "--runs", "4"});
    const bench::Bare poll = bench::runBare(device, {"poll", QString::number(pollSeconds)},
                                            (pollSeconds + 60) * 1000);
    if (!full.ok || !reads.ok || !poll.ok)
        return false;
    addRuns(floors.fullRead, full, 30);
    addRuns(floors.reads10, reads, 10);
    addRuns(floors.reads42, reads, 42);
    addRuns(floors.reads114, reads, 114);
    addRuns(floors.reads156, reads, 156);
    floors.ticks.insert(floors.ticks.end(), poll.ticks.begin(), poll.ticks.end());
    floors.poll.wall += poll.poll.wall;
    floors.poll.cpu += poll.poll.cpu;
    floors.poll.wire += poll.poll.wire;
    return true;
}

// The window's figures, each with the floor it is set beside at the end of the run.
struct Beside {
    const char *name;
    bench::Figure tool;
    std::vector<bench::Figure> Floors::*floor;
};
using Summary = std::vector<Beside>;

// ---- Editor changes and the journal of changes ----------------------------------------------

// The rows in the journal files of the folder (each row one line, each file one header line).
int journalRows(const QString &folder)
{
    int rows = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        rows += int(f.readAll().count("\r\n")) - 1;
    }
    return rows;
}

// Editor changes as the fitter makes them, one step of a spin each: the spin's own change signal
// writes the cell, the switch page is read again and the journal appends the change's row to its
// CSV file. Each change must add exactly one row; false when one did not. Between the changes,
// as many bare reads as a change has transactions: the link alone, under the same load.
bool measureJournaledEdits(TMain &main, const QString &journalFolder, int changes,
                           Summary &summary)
{
    QSpinBox *spin = main.Sw.CUTStepSpin;
    std::vector<bench::Figure> edits, bare;
    bench::Figure total;
    for (int i = 0; i < changes; ++i) {
        if (i > 0) {
            const int transactions =
                int(std::lround(edits.back().wire / (bench::BytesPerTransaction * bench::ByteMs)));
            bare.push_back(measure(main, [&] {
                for (int k = 0; k < transactions; ++k) {
                    std::uint8_t value = 0;
                    main.Board->ReadSyncData(CmdReadEE, Cell::CUTStep, value);
                }
            }));
        }
        const int rows = journalRows(journalFolder);
        const int step = spin->value() < spin->maximum() ? 1 : -1;
        edits.push_back(measure(main, [&] { spin->stepBy(step); }));
        if (journalRows(journalFolder) != rows + 1) {
            std::fprintf(stderr, "kes_bench_window: editor change %d left %d journal rows, not %d, "
                                 "in %s\n",
                         i + 1, journalRows(journalFolder), rows + 1, qPrintable(journalFolder));
            return false;
        }
        total.wall += edits.back().wall;
        total.cpu += edits.back().cpu;
        total.wire += edits.back().wire;
    }
    const auto worst = std::max_element(edits.begin(), edits.end(), [](auto &a, auto &b) {
        return a.wallRatio() < b.wallRatio();
    });
    std::printf("editor change + refresh + journal row: %d changes of CUTStepSpin, %d journal "
                "rows\n",
                changes, journalRows(journalFolder));
    bench::print("journaled change, median", median(edits), 1.10, 0);
    summary.push_back({"journaled change", median(edits), &Floors::reads10});
    bench::print("journaled change, worst", *worst, 0, 0);
    bench::print("journaled changes, all", total, 1.10, 0);
    if (!bare.empty())
        bench::print("as many bare reads, median", median(bare), 0, 0);
    return true;
}

// ---- Parameter files and the board reset ----------------------------------------------------

// Answers the file dialog with the file's name and its OK button, a question with Yes and every
// other message box with OK, at once; the dialog is shown first, so it lists its folder as it
// does for the fitter. Keeps the moment OK was pressed.
class AnsweringHost : public UiHost {
public:
    explicit AnsweringHost(QString fileName) : m_fileName(std::move(fileName)) {}
    int execModal(QDialog *dialog) override
    {
        if (auto *form = qobject_cast<TFileForm *>(dialog)) {
            form->setResult(QDialog::Rejected);
            form->show();
            form->NomeEdit->setText(m_fileName);
            form->OKBtn->click();
            okPressedMs = bench::wallMs();
            return form->result();
        }
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            // Each save after the first replaces the file it wrote before, and the reset goes on.
            if (box->icon() == QMessageBox::Question)
                return QMessageBox::Yes;
            if (box->icon() == QMessageBox::Critical) {
                failure = box->text();
                ++failures;
            } else {
                ++successes;
            }
            return QMessageBox::Ok;
        }
        ++others;
        return QDialog::Rejected;
    }
    int successes = 0;
    int failures = 0;
    int others = 0;
    QString failure;
    double okPressedMs = 0;

private:
    QString m_fileName;
};

// Each button click whole: the file dialog made, shown and answered, the transfer under the
// wait dialog (shown and painted at every step), the full read where there is one, and the
// message; and the same from the moment OK was pressed, the part the fitter waits for. With
// the bare link's own figure for comparison: 42 reads with nothing around them. False when one
// went wrong.
bool measureBoardFiles(TMain &main, const QString &folder, Summary &summary)
{
    TWaitForm wait;
    WaitForm = &wait;
    AnsweringHost host(folder + "/bench.VPE");
    setUiHost(&host);
    std::vector<bench::Figure> bare, saves, savesFromOk, loads, loadsFromOk, resets;
    double clickStart = 0;
    auto click = [&](void (TMain::*handler)()) {
        clickStart = bench::wallMs();
        return measure(main, [&] { (main.*handler)(); });
    };
    auto fromOk = [&](bench::Figure f) {
        f.wall -= host.okPressedMs - clickStart;
        return f;
    };
    for (int i = 0; i < 7; ++i) {
        bare.push_back(measure(main, [&] {
            for (int cell = 0; cell < 42; ++cell) {
                std::uint8_t value = 0;
                main.Board->ReadSyncData(CmdReadEE, std::uint8_t(cell), value);
            }
        }));
        saves.push_back(click(&TMain::SaveBtnClick));
        savesFromOk.push_back(fromOk(saves.back()));
        loads.push_back(click(&TMain::LoadBtnClick));
        loadsFromOk.push_back(fromOk(loads.back()));
        resets.push_back(click(&TMain::ResetBtnClick));
        bench::print("save (SaveBtnClick)", saves.back(), 1.10, 0);
        bench::print("load (LoadBtnClick)", loads.back(), 1.10, 0);
        bench::print("reset (ResetBtnClick)", resets.back(), 1.10, 0);
    }
    bench::print("42 bare reads, median", median(bare), 0, 0);
    bench::print("save, median", median(saves), 1.10, 0);
    bench::print("save from OK, median", median(savesFromOk), 1.10, 0);
    bench::print("load, median", median(loads), 1.10, 0);
    bench::print("load from OK, median", median(loadsFromOk), 1.10, 0);
    bench::print("reset, median", median(resets), 1.10, 0);
    summary.push_back({"42 reads through the link", median(bare), &Floors::reads42});
    summary.push_back({"save", median(saves), &Floors::reads42});
    summary.push_back({"save from OK", median(savesFromOk), &Floors::reads42});
    summary.push_back({"load from OK", median(loadsFromOk), &Floors::reads114});
    summary.push_back({"reset", median(resets), &Floors::reads156});
    setUiHost(nullptr);
    WaitForm = nullptr;
    // One success message a click, and nothing else shown.
    const bool ok = host.successes == 21 && host.failures == 0 && host.others == 0
                    && main.Board->linkOnLine();
    if (!ok)
        std::fprintf(stderr, "kes_bench_window: the files run went wrong (%d of 21 succeeded%s%s)\n",
                     host.successes, host.failures ? "; told: " : "", qPrintable(host.failure));
    return ok;
}

bool runWindow(const AppOptions &options, QTemporaryDir &work, int seconds, int changes,
               Summary &summary, bench::Figure &live);

} // namespace

int main(int argc, char *argv[])
{
    pinLocalTimeZone();   // as the program does
    // Without a display the window paints into the offscreen platform's buffers.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    const int changes = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    QProcess board;
    const QString simPath = QCoreApplication::applicationDirPath() + "/../sim/kestrilon-board-sim";
    const QString device = bench::startBoard(board, simPath, {"--paced"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench_window: the simulated board did not start\n");
        return 1;
    }

    std::printf("board: %s (paced, 9600 8N1, %.3f ms a byte)\n", qPrintable(device), bench::ByteMs);

    // The floor before the window and after it, while the port is free: the window holds it
    // from its start to its end.
    Floors floors;
    if (!measureFloors(device, std::max(1, seconds / 2), floors)) {
        board.terminate();
        board.waitForFinished(2000);
        return 1;
    }

    // The program's files in a working directory of their own.
    QTemporaryDir work;
    const AppOptions options = bench::prepareWindowRun(work, device);

    Summary summary;
    bench::Figure live;
    if (!runWindow(options, work, seconds, changes, summary, live)) {
        board.terminate();
        board.waitForFinished(2000);
        return 1;
    }
    if (!measureFloors(device, std::max(1, seconds - seconds / 2), floors)) {
        board.terminate();
        board.waitForFinished(2000);
        return 1;
    }
    board.terminate();
    board.waitForFinished(2000);

    std::printf("\nbeside the floor (kes_bare_client, the same number of transactions, before and "
                "after the window):\n");
    for (const Beside &b : summary) {
        // The ticks read what the board's state asks for (12 or 13 transactions): the floor's
        // ticks with as many as the window's, where there are any.
        std::vector<bench::Figure> runs;
        for (const bench::Figure &f : floors.*b.floor)
            if (std::abs(f.wire - b.tool.wire) < 1e-6)
                runs.push_back(f);
        bench::print(b.name, b.tool, 0, 0);
        bench::printFloor(b.tool, median(runs.empty() ? floors.*b.floor : runs));
    }
    std::printf("live polling %d s on the Monitor page: cpu/wall %.4f, %.0f transactions\n",
                seconds, live.cpuRatio(),
                live.wire / (bench::BytesPerTransaction * bench::ByteMs));
    std::printf("  floor, kes_bare_client polling %.0f s: cpu/wall %.4f, %.0f transactions; the "
                "window %+.4f\n",
                floors.poll.wall / 1000, floors.poll.cpuRatio(),
                floors.poll.wire / (bench::BytesPerTransaction * bench::ByteMs),
                live.cpuRatio() - floors.poll.cpuRatio());
    return 0;
}

namespace {

// The window's part of the run; the window is closed and gone, and the port free, on return.
// False when a step went wrong.
bool runWindow(const AppOptions &options, QTemporaryDir &work, int seconds, int changes,
               Summary &summary, bench::Figure &live)
{
    TMain main{options};
    main.show();
    if (!waitFor([&] { return main.Board->linkOnLine() && !main.Board->reloadPending(); }, 10000)) {
        std::fprintf(stderr, "kes_bench_window: the board did not come on line\n");
        return false;
    }
    // The figures below are taken one at a time, with the timer out of the way.
    main.TimerControl->stop();

    std::vector<bench::Figure> reads, ticks;
    for (int i = 0; i < 5; ++i) {
        reads.push_back(measure(main, [&] {
            main.Board->beginReload();
            main.InitParameter();
        }));
        bench::print("full read (InitParameter)", reads.back(), 1.10, 0);
    }
    bench::print("full read, median", median(reads), 1.10, 0);
    summary.push_back({"full read", median(reads), &Floors::fullRead});

    // One write and the eight reads of the page, started by the bar's own change signal.
    std::vector<bench::Figure> edits;
    QScrollBar *bar = main.Sw.Soglia_Comm_Scrollbar;
    for (int i = 0; i < 5; ++i) {
        const int next = bar->value() < bar->maximum() ? bar->value() + 1 : bar->value() - 1;
        edits.push_back(measure(main, [&] { bar->setValue(next); }));
        bench::print("editor change + switch refresh", edits.back(), 1.10, 0);
    }
    bench::print("editor change, median", median(edits), 1.10, 0);
    summary.push_back({"editor change", median(edits), &Floors::reads10});
    if (!measureJournaledEdits(main, options.journalFolder, changes, summary))
        return false;
    for (int i = 0; i < 5; ++i) {
        ticks.push_back(measure(main, [&] { main.TimerControlTimer(); }));
        std::printf("live tick: %.1f ms of its 300 ms interval\n", ticks.back().wall);
    }
    const bench::Figure tick = median(ticks);
    bench::print("live tick, median", tick, 0, 0);
    summary.push_back({"live tick", tick, &Floors::ticks});
    std::printf("live tick: %.1f ms of its 300 ms interval (median)\n", tick.wall);

    // The same ticks with a recording running: the tick's sample becomes a row, written and
    // flushed before the tick returns.
    if (!main.recorder().start(work.filePath("bench-recording.csv"), false)) {
        std::fprintf(stderr, "kes_bench_window: %s\n", qPrintable(main.recorder().error()));
        return false;
    }
    std::vector<bench::Figure> recordedTicks;
    for (int i = 0; i < 5; ++i)
        recordedTicks.push_back(measure(main, [&] { main.TimerControlTimer(); }));
    main.recorder().stop();
    const bench::Figure recorded = median(recordedTicks);
    bench::print("live tick recording, median", recorded, 0, 0);
    summary.push_back({"live tick recording", recorded, &Floors::ticks});
    std::printf("live tick recording: %.1f ms wall, %.2f ms cpu (without: %.1f ms, %.2f ms cpu)\n",
                recorded.wall, recorded.cpu, tick.wall, tick.cpu);

    if (!measureBoardFiles(main, work.path(), summary))
        return false;

    // A stretch of live polling as the fitter sees it: timer running, window painting.
    main.TimerControl->start();
    live = measure(main, [&] { runEvents(seconds * 1000); });
    std::printf("live polling %d s on the Monitor page: cpu/wall %.3f (target <= 0.10), "
                "%.0f transactions\n",
                seconds, live.cpuRatio(), live.wire / (bench::BytesPerTransaction * bench::ByteMs));

    main.TimerControl->stop();
    main.close();
    if (!main.Board->linkOnLine())
        std::fprintf(stderr, "kes_bench_window: the link went off line\n");
    return main.Board->linkOnLine();
}

} // namespace
