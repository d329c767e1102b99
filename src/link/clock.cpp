/*
 * Supplies real time to the link through one process-wide clock pointer that a test can redirect.
 */
#include "link/clock.h"

#include <chrono>
#include <thread>

void Clock::sleep(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QTime SystemClock::timeOfDay()
{
    return QTime::currentTime();
}

std::uint32_t SystemClock::tickCount()
{
    using namespace std::chrono;
    // Keeps the low 32 bits, wrapping after about 49.7 days; unsigned differences stay right.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {
SystemClock systemClock;
Clock *currentClock = &systemClock;
}

Clock &appClock()
{
    return *currentClock;
}

void setAppClock(Clock *clock)
{
    currentClock = clock ? clock : &systemClock;
}
