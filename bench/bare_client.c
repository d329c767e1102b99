/* kes_bare_client: the floor of the figures. The board's transactions with nothing else around
 * them: plain POSIX termios, no Qt, no event loop, one blocking poll() per byte awaited. The
 * benchmarks run it against the same paced simulated board as the tool, so each figure of the
 * tool stands beside what the wire and the operating system cost alone.
 *
 *   kes_bare_client DEVICE MODE [ARG] [--runs R] [--no-wake] [--wait MS]
 *   kes_bare_client --start-only     starts and ends: what a process of its own costs
 *
 * MODE
 *   reads N[,N...] [--ram]  N consecutive reads: CmdReadEE of cell i (mod 42), or CmdReadRAM of
 *                    address i; with several counts, the runs of each count in turn
 *   fullread         the window's full parameter read (30 transactions)
 *   read             the 42 cells in ascending order, as `kestrilon-cli read` reads them
 *   poll SECONDS     live polling: the full read, then a Monitor tick every 300 ms for SECONDS
 *
 * The board's wake is awaited and echoed first (--wait MS, default 10000), unless --no-wake
 * takes the link as on line (a board started with --no-wake). Each run of reads, fullread and
 * read prints "run wall_ms=W cpu_ms=C transactions=T" (the transactions alone, timed inside this
 * process); poll prints one "tick ..." line a tick and a closing "poll ..." line. A board that
 * does not answer ends the program with status 1 and says where. */
#define _DEFAULT_SOURCE /* cfmakeraw */

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

/* The board's commands and the cells the live tick depends on. */
enum {
    CmdReadEE = 0x06,
    CmdReadRAM = 0x08,
    CmdReadTemp = 0x1A,
    CmdReadLambda = 0x1B,
    CmdReadTPS = 0x1C,
    WakeByte = 'w',
    Cells = 42,
    CellBoardStatus = 0x12,
    CellConfigFlags = 0x14,
    CellOptionFlags = 0x1E,
    RamHeatingLeft = 0x85,
    RamStepMotorPos = 0x8B,
    RamGasLevel = 0x8E,
    RamSwitchLeds = 0x8F,
    RamLambdaStatus = 0x94,
    RamCutOffStatus = 0x98,
    RamHardwareVersion = 0xB5,
    RamEngineSpeed2 = 0xBE,
    RamEngineSpeed = 0xBF,
    RamGasStatus = 0xC3,
    MaskTPSPresent = 0x04,
    MaskTempProbe = 0x10,
    MaskHeatingDone = 0x02,
    MaskGasBit = 0x02,
    PhaseTimeoutMs = 5000,
    TickMs = 300
};

/* The cells of the window's full read, in its order, after its read of the hardware version. */
static const uint8_t FullReadCells[] = {1,  6,  16, 17, 5,  4,  10, 9,  2,  7,  3,  8,  14, 15, 19,
                                        20, 11, 12, 13, 13, 23, 31, 26, 25, 27, 28, 30, 32, 29};

static int g_fd = -1;
static long g_transactions = 0;

static double monotonicMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static double cpuMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static void fail(const char *fmt, unsigned a, unsigned b)
{
    fprintf(stderr, "kes_bare_client: ");
    fprintf(stderr, fmt, a, b);
    fputc('\n', stderr);
    exit(1);
}

/* One byte from the board within deadlineMs (monotonic); -1 when none came. */
static int takeByte(double deadlineMs)
{
    for (;;) {
        uint8_t byte;
        const ssize_t n = read(g_fd, &byte, 1);
        if (n == 1)
            return byte;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        const double left = deadlineMs - monotonicMs();
        if (left <= 0)
            return -1;
        struct pollfd p = {g_fd, POLLIN, 0};
        const int r = poll(&p, 1, (int)left + 1);
        if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN))
            return -1;
    }
}

static void sendByte(uint8_t byte)
{
    for (;;) {
        const ssize_t n = write(g_fd, &byte, 1);
        if (n == 1)
            return;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            fail("the port refused a byte (0x%02X): errno %u", byte, (unsigned)errno);
        struct pollfd p = {g_fd, POLLOUT, 0};
        poll(&p, 1, 10);
    }
}

/* Waits for the echo of a byte sent: bytes before it are dropped, as the tool drops them. */
static void awaitEcho(uint8_t sent, uint8_t cmd, uint8_t arg, const char *what)
{
    const double deadline = monotonicMs() + PhaseTimeoutMs;
    for (;;) {
        const int byte = takeByte(deadline);
        if (byte < 0) {
            fprintf(stderr, "kes_bare_client: no echo of the %s within %d s (command 0x%02X, "
                            "argument 0x%02X, transaction %ld): the board does not answer\n",
                    what, PhaseTimeoutMs / 1000, cmd, arg, g_transactions + 1);
            exit(1);
        }
        if (byte == sent)
            return;
    }
}

/* One transaction: the command, its echo, the argument, its echo, the reply. */
static uint8_t transact(uint8_t cmd, uint8_t arg)
{
    sendByte(cmd);
    awaitEcho(cmd, cmd, arg, "command");
    sendByte(arg);
    awaitEcho(arg, cmd, arg, "argument");
    const int reply = takeByte(monotonicMs() + PhaseTimeoutMs);
    if (reply < 0) {
        fprintf(stderr, "kes_bare_client: no reply within %d s (command 0x%02X, argument 0x%02X, "
                        "transaction %ld): the board does not answer\n",
                PhaseTimeoutMs / 1000, cmd, arg, g_transactions + 1);
        exit(1);
    }
    ++g_transactions;
    return (uint8_t)reply;
}

static void openPort(const char *path)
{
    g_fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (g_fd < 0) {
        fprintf(stderr, "kes_bare_client: cannot open %s: %s\n", path, strerror(errno));
        exit(1);
    }
    /* A port another program holds (the tool takes the same lock) is left alone. */
    if (flock(g_fd, LOCK_EX | LOCK_NB) != 0) {
        fprintf(stderr, "kes_bare_client: %s is in use by another program\n", path);
        exit(1);
    }
    struct termios t;
    if (tcgetattr(g_fd, &t) != 0) {
        fprintf(stderr, "kes_bare_client: %s is not a serial port: %s\n", path, strerror(errno));
        exit(1);
    }
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(g_fd, TCSANOW, &t);
    tcflush(g_fd, TCIOFLUSH);
}

static void awaitWake(int waitMs)
{
    const double start = monotonicMs();
    for (;;) {
        const int byte = takeByte(start + waitMs);
        if (byte < 0) {
            fprintf(stderr, "kes_bare_client: the board did not wake within %d ms\n", waitMs);
            exit(1);
        }
        if (byte == WakeByte)
            break;
    }
    sendByte(WakeByte);
    printf("wake_ms=%.1f\n", monotonicMs() - start);
}

static void fullRead(uint8_t *cells)
{
    transact(CmdReadRAM, RamHardwareVersion);
    for (size_t i = 0; i < sizeof FullReadCells; ++i)
        cells[FullReadCells[i]] = transact(CmdReadEE, FullReadCells[i]);
}

/* The Monitor page's tick: what it reads depends on the gas, the throttle sensor, the probe and
 * the heating, as the window's tick does. */
static void liveTick(const uint8_t *cells)
{
    if (transact(CmdReadRAM, RamGasStatus) & MaskGasBit)
        transact(CmdReadRAM, RamGasLevel);
    if (cells[CellConfigFlags] & MaskTPSPresent)
        transact(CmdReadTPS, 0);
    transact(CmdReadLambda, 0);
    transact(CmdReadRAM, RamStepMotorPos);
    transact(CmdReadEE, CellBoardStatus);
    transact(CmdReadRAM, RamEngineSpeed);
    transact(CmdReadRAM, RamEngineSpeed2);
    transact(CmdReadRAM, RamCutOffStatus);
    if (cells[CellOptionFlags] & MaskTempProbe)
        transact(CmdReadTemp, 0);
    if (!(transact(CmdReadRAM, RamLambdaStatus) & MaskHeatingDone))
        transact(CmdReadRAM, RamHeatingLeft);
    transact(CmdReadRAM, RamSwitchLeds);
}

static void sleepUntil(double ms)
{
    struct timespec ts;
    ts.tv_sec = (time_t)(ms / 1000);
    ts.tv_nsec = (long)((ms - ts.tv_sec * 1000.0) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) == EINTR) {
    }
}

static void poll_(double seconds)
{
    uint8_t cells[Cells] = {0};
    fullRead(cells);
    const long before = g_transactions;
    const double wall0 = monotonicMs();
    const double cpu0 = cpuMs();
    const long ticks = (long)(seconds * 1000.0 / TickMs + 0.5);
    for (long k = 0; k < ticks; ++k) {
        sleepUntil(wall0 + (double)k * TickMs);
        const long t0 = g_transactions;
        const double w = monotonicMs();
        const double c = cpuMs();
        liveTick(cells);
        printf("tick wall_ms=%.3f cpu_ms=%.3f transactions=%ld\n", monotonicMs() - w, cpuMs() - c,
               g_transactions - t0);
    }
    sleepUntil(wall0 + (double)ticks * TickMs);
    printf("poll wall_ms=%.1f cpu_ms=%.3f transactions=%ld ticks=%ld\n", monotonicMs() - wall0,
           cpuMs() - cpu0, g_transactions - before, ticks);
}

/* "10,114,156": the counts, how many; 0 for anything else. */
static int parseCounts(const char *text, long *counts, int max)
{
    int n = 0;
    for (;;) {
        char *end = NULL;
        if (n == max)
            return 0;
        counts[n] = strtol(text, &end, 10);
        if (end == text || counts[n] <= 0)
            return 0;
        ++n;
        if (*end == '\0')
            return n;
        if (*end != ',')
            return 0;
        text = end + 1;
    }
}

static void usage(void)
{
    fputs("Usage: kes_bare_client DEVICE reads N[,N...] [--ram] | fullread | read | poll SECONDS\n"
          "                       [--runs R] [--no-wake] [--wait MS]\n",
          stderr);
    exit(2);
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "--start-only") == 0)
        return 0;
    if (argc < 3)
        usage();
    const char *device = argv[1];
    const char *mode = argv[2];
    int argi = 3;
    double count = 0;
    long counts[16] = {0};
    int nCounts = 1;
    if (strcmp(mode, "poll") == 0) {
        if (argc < 4)
            usage();
        count = atof(argv[argi++]);
        if (count <= 0)
            usage();
    } else if (strcmp(mode, "reads") == 0) {
        if (argc < 4)
            usage();
        nCounts = parseCounts(argv[argi++], counts, 16);
        if (nCounts <= 0)
            usage();
    } else if (strcmp(mode, "fullread") != 0 && strcmp(mode, "read") != 0) {
        usage();
    }
    int runs = 1, wake = 1, waitMs = 10000, ram = 0;
    for (; argi < argc; ++argi) {
        if (strcmp(argv[argi], "--runs") == 0 && argi + 1 < argc)
            runs = atoi(argv[++argi]);
        else if (strcmp(argv[argi], "--wait") == 0 && argi + 1 < argc)
            waitMs = atoi(argv[++argi]);
        else if (strcmp(argv[argi], "--no-wake") == 0)
            wake = 0;
        else if (strcmp(argv[argi], "--ram") == 0)
            ram = 1;
        else
            usage();
    }
    if (runs < 1 || waitMs < 1)
        usage();

    openPort(device);
    if (wake)
        awaitWake(waitMs);
    if (strcmp(mode, "poll") == 0) {
        poll_(count);
        return 0;
    }
    for (int c = 0; c < nCounts; ++c) {
        for (int r = 0; r < runs; ++r) {
            uint8_t cells[Cells] = {0};
            const long before = g_transactions;
            const double wall0 = monotonicMs();
            const double cpu0 = cpuMs();
            if (strcmp(mode, "reads") == 0) {
                for (long i = 0; i < counts[c]; ++i)
                    transact(ram ? CmdReadRAM : CmdReadEE, (uint8_t)(ram ? i : i % Cells));
            } else if (strcmp(mode, "fullread") == 0) {
                fullRead(cells);
            } else {
                for (int cell = 0; cell < Cells; ++cell)
                    cells[cell] = transact(CmdReadEE, (uint8_t)cell);
            }
            printf("run wall_ms=%.3f cpu_ms=%.3f transactions=%ld\n", monotonicMs() - wall0,
                   cpuMs() - cpu0, g_transactions - before);
        }
    }
    close(g_fd);
    return 0;
}
