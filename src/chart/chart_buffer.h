#pragma once
// What the chart keeps of the samples: the plotted values of each moment, in time order, at most
// a given number of them (the oldest go first), and the questions the strips ask of them: which
// points join into one line, where the link was off line, what the values were at a moment.
#include "record/live_sample.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

namespace chart {

// The lines the chart draws.
enum class Trace { EngineSpeed, Lambda, FilteredLambda, LambdaThreshold, Tps, StepPosition, Vaporizer };
constexpr int TraceCount = int(Trace::Vaporizer) + 1;

QString traceName(Trace trace);   // "Engine speed", "Lambda", ...
QString traceUnit(Trace trace);   // "rpm", "V", "steps", "°C"
// The value as the cursor's label shows it, with its unit: "1800 rpm", "0.45 V".
QString traceText(Trace trace, double value);

// The longest span, 30 minutes, at the live tick's 300 ms.
constexpr std::size_t LiveCapacity = 6000;
// Two moments further apart than this are never joined by a line: nothing is known between them.
constexpr qint64 MaxJoinMs = 2000;

struct ChartPoint {
    qint64 ms = 0;   // milliseconds since the epoch
    live::Link link = live::Link::OnLine;
    // A calibration's own readings: a value it lacks was not read then, which breaks no line.
    bool partial = false;
    std::array<std::optional<double>, TraceCount> values{};
    std::optional<double> operator[](Trace t) const { return values[std::size_t(t)]; }
};

// The plotted values of a sample; none while the link was off line or nothing was read.
ChartPoint toPoint(const live::Sample &sample);

// Whether the line of a trace runs from a to the next point b that has the trace.
bool joined(const ChartPoint &a, const ChartPoint &b, Trace trace);
// A calibration's point on line without the trace: the trace's line runs on across it.
bool passesOver(const ChartPoint &p, Trace trace);

// Calibration readings come many a second, each with the one value it read; the chart takes them
// in buckets of FoldMs, one point each, holding the latest of every value read in the bucket
// (a recording keeps every reading). Live ticks and off-line moments pass through as they are.
constexpr qint64 FoldMs = 300;
class ReadingFolder {
public:
    // The points that are complete now, in order: none while a bucket fills.
    std::vector<ChartPoint> take(const ChartPoint &point);
    // The bucket being filled, if any, ended.
    std::optional<ChartPoint> flush();

private:
    std::optional<ChartPoint> m_bucket;
};

struct Band {
    qint64 from = 0;
    qint64 to = 0;
    friend bool operator==(const Band &, const Band &) = default;
};

class ChartBuffer {
public:
    // capacity 0: unbounded (a recording read back is kept whole).
    explicit ChartBuffer(std::size_t capacity = LiveCapacity) : m_capacity(capacity) {}

    // Appends a point and drops the oldest beyond the capacity. A point stamped before the last
    // one (the clock set back) is kept at the last one's time, so the points stay in order.
    void push(ChartPoint point);
    void clear() { m_points.clear(); }

    std::size_t size() const { return m_points.size(); }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_points.empty(); }
    const ChartPoint &operator[](std::size_t i) const { return m_points[i]; }
    const ChartPoint &front() const { return m_points.front(); }
    const ChartPoint &back() const { return m_points.back(); }

    // The first point at or after ms.
    std::size_t lowerBound(qint64 ms) const;
    // The point before index that the trace's line would come from (calibration points without
    // the trace passed over); none at the start.
    const ChartPoint *previousFor(std::size_t index, Trace trace) const;
    // The moment the cursor at ms stands on: the last point at or before it, unless ms lies past
    // the last point by more than MaxJoinMs (or before the first).
    const ChartPoint *at(qint64 ms) const;
    // The lines of a trace that cross [from, to]: each run of joined points, with the point just
    // outside either end where the line runs on past it.
    std::vector<QList<QPointF>> runs(Trace trace, qint64 from, qint64 to) const;
    // Where the link was off line within [from, to]: from each off-line point to the next point
    // (or to the last point's time), touching bands merged, clipped to [from, to].
    std::vector<Band> offLineBands(qint64 from, qint64 to) const;

private:
    std::size_t m_capacity;
    std::deque<ChartPoint> m_points;
};

} // namespace chart
