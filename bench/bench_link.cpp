// Kestrilon link benchmark: consecutive reads against the paced simulated board.
//   build/bench/kes_bench [runs]
#include "bench_common.h"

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QProcess board;
    const QString simPath = QCoreApplication::applicationDirPath() + "/../sim/kestrilon-board-sim";
    const QString device = bench::startBoard(board, simPath, {"--paced", "--no-wake"});
    if (device.isEmpty()) {
        std::fprintf(stderr, "kes_bench: the simulated board did not start (%s)\n", qPrintable(simPath));
        return 1;
    }
    TMSComm::setPortPath(1, device);
    TMSComm comm;
    comm.setPort(1);
    if (!comm.OpenPort()) {
        std::fprintf(stderr, "kes_bench: %s\n", qPrintable(comm.LastError()));
        return 1;
    }
    // The link is taken on line directly: the figure is about transactions, not the wake.
    BoardSession link(comm);
    link.LinkOnLine = true;
    link.attach();

    std::printf("board: %s (paced, 9600 8N1, %.3f ms a byte)\n", qPrintable(device), bench::ByteMs);
    std::vector<bench::Figure> figures;
    for (int r = 0; r < runs; ++r) {
        figures.push_back(readBurst(link));
        if (!link.LinkOnLine) {
            std::fprintf(stderr, "kes_bench: the link went off line\n");
            return 1;
        }
        bench::print("30 x CmdReadEE", figures.back(), 1.10, 0.05);
    }
    std::sort(figures.begin(), figures.end(),
              [](const auto &a, const auto &b) { return a.wallRatio() < b.wallRatio(); });
    bench::print("median", figures[figures.size() / 2], 1.10, 0.05);

    comm.ClosePort();
    board.terminate();
    board.waitForFinished(2000);
    return 0;
}
