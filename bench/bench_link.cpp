// Kestrilon link benchmark: consecutive reads against the paced simulated board, then the live
// tick's 12 transactions through a USB adapter's latency timer at its usual 16 ms and at the 1 ms
// its low-latency mode sets; each beside the floor, kes_bare_client doing the same transactions
// on the same board in the same run.
//   build/bench/kes_bench [runs]
#include "bench_common.h"

#include "core/local_time.h"
#include "link/board_image.h"
#include "link/board_session.h"
#include "link/mscomm.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <vector>

namespace {

constexpr int Reads = 30;

bench::Figure readBurst(BoardSession &link)
{
    const double wall0 = bench::wallMs();
    const double cpu0 = bench::cpuMs();
    std::uint8_t reply = 0;
    for (int i = 0; i < Reads; ++i)
        link.ReadSyncData(CmdReadEE, std::uint8_t(i), reply);
    bench::Figure f;
    f.wall = bench::wallMs() - wall0;
    f.cpu = bench::cpuMs() - cpu0;
    f.wire = Reads * bench::BytesPerTransaction * bench::ByteMs;
    return f;
}

constexpr int LiveTickTransactions = 12;
constexpr double LiveTickBudgetMs = 300.0;

// The median wall time of a live tick's worth of transactions, through the adapter latency given,
// and in floorMs the bare client's on the same board; a negative figure when the board could not
// be reached.
double liveTickMs(const QString &simPath, int latencyMs, int runs, double &floorMs)
{
    QProcess board;
    const QString device = bench::startBoard(
        board, simPath, {"--paced", "--no-wake", "--adapter-latency", QString::number(latencyMs)});
    if (device.isEmpty())
        return -1;
    TMSComm comm;
    comm.setPortResolver(onePath(device));
    comm.setPort(2);
    if (!comm.OpenPort())
        return -1;
    BoardSession link(comm);
    link.forceOnLineForTest();
    link.attach();
    std::vector<double> walls;
    for (int r = 0; r < runs && link.linkOnLine(); ++r) {
        const double wall0 = bench::wallMs();
        std::uint8_t reply = 0;
        for (int i = 0; i < LiveTickTransactions; ++i)
            link.ReadSyncData(CmdReadRAM, std::uint8_t(i), reply);
        walls.push_back(bench::wallMs() - wall0);
    }
    comm.ClosePort();
    const bench::Bare bare =
        bench::runBare(device, {"reads", QString::number(LiveTickTransactions), "--ram", "--runs",
                                QString::number(runs), "--no-wake"});
    board.terminate();
    board.waitForFinished(2000);
    if (!link.linkOnLine() || walls.empty() || !bare.ok)
        return -1;
    floorMs = bench::median(bare.runs).wall;
    std::sort(walls.begin(), walls.end());
    return walls[walls.size() / 2];
}

// What the board record adds to each transaction: the session feeds it every transaction it puts
// on the wire, so its cost per transaction stands beside one transaction's wire time.
void boardImageCost()
{
    constexpr int Transactions = 1'000'000;
    BoardImage image;
    const double cpu0 = bench::cpuMs();
    for (int i = 0; i < Transactions; ++i) {
        const auto cell = std::uint8_t(i % 42);
        switch (i % 4) {
        case 0: image.onTransaction(CmdReadEE, cell, std::uint8_t(i)); break;
        case 1: image.onTransaction(CmdSetAddress, cell, 0); break;
        case 2: image.onTransaction(CmdWriteEE, std::uint8_t(i), 0); break;
        default: image.onTransaction(CmdReadRAM, std::uint8_t(0x80 + cell), std::uint8_t(i)); break;
        }
    }
    const double perTransactionUs = (bench::cpuMs() - cpu0) * 1000.0 / Transactions;
    const double wireUs = bench::BytesPerTransaction * bench::ByteMs * 1000.0;
    std::printf("board record, fed %d transactions: %.3f us of CPU each against %.0f us on the "
                "wire (%.5f of it); cell 5 %s\n",
                Transactions, perTransactionUs, wireUs, perTransactionUs / wireUs,
                image.cell(5).known == Known::Read ? "read" : "written");
}

} // namespace

int main(int argc, char *argv[])
{
    pinLocalTimeZone();   // as the program does: the link reads the time of day at every byte
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QProcess board;
    const QString simPath = QCoreApplication::applicationDirPath() + "/../sim/kestrilon-board-sim";
    const QString device = bench::startBoard(board, simPath, {"--paced", "--no-wake"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench: the simulated board did not start (%s)\n", qPrintable(simPath));
        return 1;
    }
    TMSComm comm;
    comm.setPortResolver(onePath(device));
    comm.setPort(1);
    if (!comm.OpenPort()) {
        std::fprintf(stderr, "kes_bench: %s\n", qPrintable(comm.LastError()));
        return 1;
    }
    // The link is taken on line directly: the figure is about transactions, not the wake.
    BoardSession link(comm);
    link.forceOnLineForTest();
    link.attach();

    std::printf("board: %s (paced, 9600 8N1, %.3f ms a byte)\n", qPrintable(device), bench::ByteMs);
    // The first burst after the start pays for what runs for the first time (code paged in, the
    // zone file read): it is shown, and not counted, here nor in the floor.
    bench::print("first burst, not counted", readBurst(link), 0, 0);
    // Each burst of the link is followed by one of the bare client on the same board, the port
    // handed over in between, so a machine whose load changes weighs on both alike.
    std::vector<bench::Figure> figures, floors;
    for (int r = 0; r < runs; ++r) {
        if (r > 0 && !comm.OpenPort()) {
            std::fprintf(stderr, "kes_bench: %s\n", qPrintable(comm.LastError()));
            return 1;
        }
        figures.push_back(readBurst(link));
        if (!link.linkOnLine()) {
            std::fprintf(stderr, "kes_bench: the link went off line\n");
            return 1;
        }
        comm.ClosePort();
        // The bare client's first burst is its own first time, and not counted either.
        const bench::Bare bare = bench::runBare(
            device, {"reads", QString::number(Reads), "--runs", "2", "--no-wake"});
        if (!bare.ok || bare.runs.size() != 2) {
            std::fprintf(stderr, "kes_bench: the bare client did not give its two bursts\n");
            return 1;
        }
        floors.push_back(bare.runs.back());
        bench::print("30 x CmdReadEE", figures.back(), 1.10, 0.05);
        bench::print("  bare client, 30 reads", floors.back(), 0, 0);
    }
    const bench::Figure reads = bench::median(figures);
    bench::print("median", reads, 1.10, 0.05);
    bench::printFloor(reads, bench::median(floors));
    board.terminate();
    board.waitForFinished(2000);

    const struct {
        const char *name;
        int latencyMs;
    } adapters[] = {{"adapter timer 16 ms (no low-latency mode)", 16},
                    {"adapter timer 1 ms (low-latency mode)", 1}};
    for (const auto &a : adapters) {
        double floorMs = 0;
        const double wall = liveTickMs(simPath, a.latencyMs, runs, floorMs);
        if (wall < 0) {
            std::fprintf(stderr, "kes_bench: the live tick through %s failed\n", a.name);
            return 1;
        }
        std::printf("live tick, %d transactions, %-43s wall %6.1f ms (budget %.0f ms: %s), "
                    "floor %6.1f ms\n",
                    LiveTickTransactions, a.name, wall, LiveTickBudgetMs,
                    wall <= LiveTickBudgetMs ? "fits" : "does not fit", floorMs);
    }
    boardImageCost();
    return 0;
}
