#pragma once
// Clocks that tests drive, and an event-loop wait that does not sleep blindly.
#include "link/clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <functional>
#include <vector>

namespace kestest {

// Moves forward by a fixed step every time it is read, so a time-out of seconds passes in a
// handful of polls.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(int stepMs, QTime start = QTime(12, 0, 0)) : m_now(start), m_step(stepMs) {}
    QTime timeOfDay() override
    {
        const QTime t = m_now;
        m_now = m_now.addMSecs(m_step);
        ++reads;
        return t;
    }
    std::uint32_t tickCount() override { return std::uint32_t(QTime(0, 0).msecsTo(m_now)); }
    // A pause takes no real time: the clock jumps over it, then the test may act.
    void sleep(std::uint32_t ms) override
    {
        m_now = m_now.addMSecs(int(ms));
        ++sleeps;
        if (afterSleep)
            afterSleep(ms);
    }
    std::function<void(std::uint32_t)> afterSleep;
    int reads = 0;
    int sleeps = 0;

private:
    QTime m_now;
    int m_step;
};

// Gives the listed times one after the other, then repeats the last; an optional action
// runs before a given reading is handed out.
class ScriptedClock : public Clock {
public:
    explicit ScriptedClock(std::vector<QTime> times) : m_times(std::move(times)) {}
    QTime timeOfDay() override
    {
        const std::size_t i = std::min<std::size_t>(std::size_t(reads), m_times.size() - 1);
        if (beforeRead)
            beforeRead(reads);
        ++reads;
        return m_times[i];
    }
    std::uint32_t tickCount() override { return 0; }
    // Its times are the script's: a pause only returns.
    void sleep(std::uint32_t) override {}
    std::function<void(int)> beforeRead;
    int reads = 0;

private:
    std::vector<QTime> m_times;
};

struct ClockScope {
    explicit ClockScope(Clock *c) { setAppClock(c); }
    ~ClockScope() { setAppClock(nullptr); }
};

// How long a test waits for an event it expects: generous, for a machine busy with other work;
// a wait whose event comes returns as soon as it does.
constexpr int EventDeadlineMs = 30000;

// Runs the event loop until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = EventDeadlineMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for a while, for checks that something does NOT happen.
inline void runEventsFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace kestest
