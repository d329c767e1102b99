#pragma once
// The monitor's per-tick rules that need no widget: the two hysteresis machines, the lambda
// moving average, the switch-LED walker and the small panel choices.
#include "core/dictionary.h"

#include <QtGlobal>
#include <array>
#include <optional>

// The lambda probe against its working switch point. The point moves one count away from the
// side the reading is on, so the side flips only when the reading crosses it.
struct LambdaReading {
    int indicator;         // what the bar shows
    bool above;            // dictionary line 9 (above) or 10 (at or below)
    quint8 switchPoint;    // the working point for the next reading
};
LambdaReading lambdaReading(quint8 raw, bool inverted, quint8 threshold, quint8 switchPoint,
                            int barMaximum);
// The side of a filtered value against the point, without moving the point.
bool lambdaAbove(int value, bool inverted, quint8 switchPoint, int *indicator, int barMaximum);

// The TPS against its working point, the point moved by the hysteresis.
struct TPSReading {
    int indicator;
    bool above;            // dictionary line 4 (above) or 3 (at or below)
    quint8 switchPoint;
};
TPSReading tpsReading(quint8 raw, bool decreasing, quint8 threshold, quint8 hysteresis,
                      quint8 switchPoint);
// The working point a reading on that side leaves for the next one.
quint8 tpsPointAfter(bool above, bool decreasing, quint8 threshold, quint8 hysteresis);

// Moving average of the raw lambda byte over MonitorAverageCount ticks (slots 1..N).
constexpr int MonitorAverageCount = 20;
class LambdaFilter {
public:
    // Takes the tick's sample; once the ring is full, returns the average of the previous N
    // samples (the one just taken is not in it).
    std::optional<int> take(quint8 sample);
    void clearFull() { m_full = false; }
    bool full() const { return m_full; }
    int index() const { return m_index; }

private:
    std::array<quint8, MonitorAverageCount + 1> m_slot{};
    quint8 m_index = 0;
    bool m_full = false;
};

// Plays the switch-LED pattern byte back one bit a tick, eight ticks a cycle.
struct SwitchMonitor {
    quint8 mask = 0;
    quint8 step = 0;
    // True when the lamp is lit for this tick.
    bool next(quint8 pattern);
    void reset() { mask = 0; step = 0; }
};

// What the live tick keeps between ticks besides the switch points, which the reads also seed.
struct MonitorState {
    LambdaFilter Filter;
    SwitchMonitor Switch;
};

// The cut-off panel's text when no cut-off is active: ahead when the speed runs ahead of the
// second reading by more than 1, behind when it lags by more than 1, else steady.
TextLine cutOffLine(quint8 speed, quint8 secondSpeed);
