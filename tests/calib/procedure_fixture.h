#pragma once
// A calibration procedure run on its own against the simulated board, in fast time: the clock
// moves on at every reading and lets the test act at chosen moments of that time.
#include "calib/calibration.h"
#include "kes_pages_fixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTime>
#include <QTimer>

#include <ctime>

#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const CellWrite &w, std::ostream *os)
{
    *os << "cell " << int(w.address) << " = " << int(w.value);
}

namespace kestest {

// Fast time with a hook: after each reading the test sees how far the clock has gone.
class DrivenClock : public SteppingClock {
public:
    explicit DrivenClock(int stepMs) : SteppingClock(stepMs) {}
    QTime timeOfDay() override
    {
        const QTime t = SteppingClock::timeOfDay();
        if (onRead)
            onRead(QTime(12, 0, 0).msecsTo(t));
        return t;
    }
    // Milliseconds since the clock started.
    std::function<void(int)> onRead;
};

// The EEPROM writes in a record: a set-address and the write that follows it.
inline std::vector<CellWrite> eepromWrites(const std::vector<sim::Transaction> &record)
{
    std::vector<CellWrite> out;
    int address = -1;
    for (const auto &t : record) {
        if (t.cmd == CmdSetAddress)
            address = t.arg;
        else if (t.cmd == CmdWriteEE && address >= 0)
            out.push_back({quint8(address), t.arg});
    }
    return out;
}

inline bool isBoardWrite(const sim::Transaction &t)
{
    return t.cmd == CmdSetAddress || t.cmd == CmdWriteEE || t.cmd == CmdWriteRAM
        || t.cmd == CmdStepMotor;
}

// Actions taken from inside a procedure's loop, one at a time: each waits until the procedure has
// read the engine speed a few more times, so every action gets passes of its own.
class PassScript {
public:
    PassScript(sim::BoardSimulator &board, std::vector<std::function<void()>> steps,
               int readsBetween = 3)
        : m_board(board), m_steps(std::move(steps)), m_between(readsBetween)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(0);
    }
    bool done() const { return m_next >= m_steps.size(); }

private:
    void poll()
    {
        if (done())
            return;
        int speedReads = 0;
        for (const auto &t : m_board.transactions())
            speedReads += t.cmd == CmdReadRAM && t.arg == Ram::EngineSpeed;
        if (speedReads < m_mark + m_between)
            return;
        m_mark = speedReads;
        m_steps[m_next++]();
    }

    sim::BoardSimulator &m_board;
    std::vector<std::function<void()>> m_steps;
    int m_between;
    std::size_t m_next = 0;
    int m_mark = 0;
    QTimer m_timer;
};

// Processor time of the whole process (every thread), in milliseconds.
inline double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

struct OffLineStretch {
    bool reached = false;   // the link went down during the run
    double cpuMs = 0;
    double wallMs = 0;
    QString memo;           // what the dialog said at the end of the stretch
};

class ProcedureTest : public PagesOnBoardTest {
protected:
    // The board falls silent while the procedure runs. Once the link is down, the procedure
    // passes in real time for StretchMs before the fitter presses "Annulla".
    static constexpr int StretchMs = 1000;
    OffLineStretch dropDuringRun(const std::function<void()> &run, QPlainTextEdit *memo,
                                 QDialog &dialog)
    {
        OffLineStretch out;
        // Fast time until the link is down: the dropped transaction's time-out passes at once.
        SteppingClock fast(1000);
        setAppClock(&fast);
        QTimer drop;
        drop.setSingleShot(true);
        QObject::connect(&drop, &QTimer::timeout,
                         [&] { board.silentFrom(board.transactionCount()); });
        drop.start(50);
        double cpuStart = 0;
        QElapsedTimer wall;
        QTimer end;
        end.setSingleShot(true);
        end.setTimerType(Qt::PreciseTimer);
        QObject::connect(&end, &QTimer::timeout, [&] {
            out.cpuMs = processCpuMs() - cpuStart;
            out.wallMs = double(wall.elapsed());
            out.memo = memo->toPlainText();
            dialog.setResult(DialogResult::Annulla);
        });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (out.reached || bench->session->linkOnLine())
                return;
            out.reached = true;
            setAppClock(nullptr);
            cpuStart = processCpuMs();
            wall.start();
            end.start(StretchMs);
        });
        watch.start(10);
        // Whatever happens, the run ends.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout,
                         [&] { dialog.setResult(DialogResult::Annulla); });
        guard.start(20000);
        run();
        setAppClock(nullptr);
        return out;
    }

    // The backup a run would have taken: the board's 42 cells as they are.
    EepromBackup backupOfBoard()
    {
        EepromBackup backup;
        for (int i = Cell::FirstAddress; i <= Cell::LastAddress; ++i)
            backup.cells[std::size_t(i)] = board.eeprom(i);
        return backup;
    }
    // The 42 cells written back in ascending order, each with its backed-up value.
    static std::vector<CellWrite> restoreOf(const EepromBackup &backup)
    {
        std::vector<CellWrite> out;
        for (int i = Cell::FirstAddress; i <= Cell::LastAddress; ++i)
            out.push_back({quint8(i), *backup.cells[std::size_t(i)]});
        return out;
    }
};

} // namespace kestest
