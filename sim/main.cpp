// kestrilon-board-sim: the simulated board on a pseudo-terminal. Prints the
// device path to open and answers until SIGINT or SIGTERM.
#include "sim/board_simulator.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "Usage: kestrilon-board-sim [options]\n"
    "Serves the engine control board on a pseudo-terminal and prints its path.\n"
    "  --trace                        print every transaction on stderr\n"
    "  --paced                        every byte takes its 9600-baud wire time\n"
    "  --probe narrow|mid|wide|inverted  lambda probe fitted (default narrow)\n"
    "  --tps none|inc|dec             throttle sensor fitted (default inc)\n"
    "  --status 0|1|2                 board status cell (default 1)\n"
    "  --hw N                         hardware version reported (0..255)\n"
    "  --no-wake                      never send the wake byte\n"
    "  --adapter-latency MS           every byte sent reaches the tool MS later (0..1000),\n"
    "                                 as through a USB adapter's latency timer\n"
    "  --help                         this text\n";

// Returns the exit code so that main can report and leave in one statement; 2 marks a bad command
// line, 1 a board that did not start.
int usageError(const char *what)
{
    std::fprintf(stderr, "kestrilon-board-sim: %s\n%s", what, kUsage);
    return 2;
}

// Takes a whole decimal number from 0 to max, which may lie above 255: the latency passes 1000. An
// empty string, trailing characters and negative values are refused, so "12x" fails because end
// stops at the x. A number too big for a long comes back from strtol as LONG_MAX and fails the
// range test. On failure out keeps its old value.
bool parseByte(const char *s, int max, int &out)
{
    char *end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < 0 || v > max)
        return false;
    out = int(v);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace sim;
    bool trace = false, paced = false, wake = true;
    ProbeKind probe = ProbeKind::Narrow;
    TpsKind tps = TpsKind::Increasing;
    // -1 stands for an option not given, since 0 is a valid status and a valid hardware version.
    int status = -1, hw = -1, latency = 0;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Only a look ahead: a branch that uses the value steps i past it. As the last argument,
        // "--hw" has a null value, matches no branch and ends in the final else as incomplete.
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--paced") {
            paced = true;
        } else if (a == "--no-wake") {
            wake = false;
        } else if (a == "--probe" && value) {
            const std::string v = value;
            ++i;
            if (v == "narrow")
                probe = ProbeKind::Narrow;
            else if (v == "mid")
                probe = ProbeKind::Mid;
            else if (v == "wide")
                probe = ProbeKind::Wide;
            else if (v == "inverted")
                probe = ProbeKind::Inverted;
            else
                return usageError("unknown probe kind");
        } else if (a == "--tps" && value) {
            const std::string v = value;
            ++i;
            if (v == "none")
                tps = TpsKind::None;
            else if (v == "inc")
                tps = TpsKind::Increasing;
            else if (v == "dec")
                tps = TpsKind::Decreasing;
            else
                return usageError("unknown TPS kind");
        } else if (a == "--status" && value) {
            ++i;
            if (!parseByte(value, 2, status))
                return usageError("status must be 0, 1 or 2");
        } else if (a == "--adapter-latency" && value) {
            ++i;
            if (!parseByte(value, 1000, latency))
                return usageError("adapter latency must be 0..1000 ms");
        } else if (a == "--hw" && value) {
            ++i;
            if (!parseByte(value, 255, hw))
                return usageError("hardware version must be 0..255");
        } else {
            return usageError(("unknown or incomplete option " + a).c_str());
        }
    }

    // Block the signals before the board's thread exists, so it inherits the
    // mask and only sigwait() below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BoardSimulator board;
    board.setTrace(trace);
    board.setPaced(paced);
    // Must be set before start(), which sends the power-up wake.
    board.setWakeEnabled(wake);
    board.setAdapterLatencyMs(latency);
    board.withModel([&](BoardModel &m) {
        m.setProbe(probe);
        m.setTps(tps);
        // Comes before the status is written, so a status given on the command line stands
        // whatever this puts into the cells.
        m.configureEepromFor(probe, tps);
        if (status >= 0)
            m.setEeprom(EeBoardStatus, std::uint8_t(status));
        if (hw >= 0)
            m.setRam(RamHardwareVersion, std::uint8_t(hw));
        m.runDemoDriver();
    });
    if (!board.start()) {
        std::fprintf(stderr, "kestrilon-board-sim: %s\n", board.lastError().c_str());
        return 1;
    }
    std::printf("%s\n", board.devicePath().c_str());
    // A piped stdout is fully buffered and sigwait() blocks next, so without the flush a script
    // waiting for the path would not get it until exit.
    std::fflush(stdout);

    int sig = 0;
    // A signal that came after the mask was set is still pending and is taken here at once. The
    // mask stays on, so a second Ctrl-C does not cut stop() short.
    sigwait(&stopSignals, &sig);
    board.stop();
    return 0;
}
