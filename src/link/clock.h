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
    // Waits at least ms milliseconds without running the event loop: the procedures' pauses.
    // A test clock moves its time on instead of waiting.
    virtual void sleep(std::uint32_t ms);
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() override;
    std::uint32_t tickCount() override;
};

// The clock the program runs on; tests may replace it for a while.
Clock &appClock();
void setAppClock(Clock *clock);   // nullptr puts the system clock back
