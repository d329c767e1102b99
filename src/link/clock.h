#pragma once
// The one source of time for the link, its time-outs and the procedures' pauses.
// Tests put a clock in its place that moves forward on every reading, so a
// six-second time-out runs in milliseconds.
#include <QTime>
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // Time of the day (hour, minute, second, millisecond).
    virtual QTime timeOfDay() = 0;
    // Milliseconds from an arbitrary start, monotonic.
    virtual std::uint32_t tickCount() = 0;
    // Lets about this much time pass without using the processor (no window message is
    // dispatched meanwhile). A clock of fast time moves itself on instead.
    virtual void sleepMs(int ms);
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() override;
    std::uint32_t tickCount() override;
};

// The clock the program runs on; tests may replace it for a while.
Clock &appClock();
void setAppClock(Clock *clock);   // nullptr puts the system clock back
