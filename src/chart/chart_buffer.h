#pragma once
// What the chart keeps of the samples: the plotted values of each moment, in time order, at most
// a given number of them (the oldest go first), and the questions the strips ask of them: which
// points join into one line, where the link was off line, what the values were at a moment.
#include "record/live_sample.h"

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace chart {

// The lines the chart draws.
enum class Trace { EngineSpeed, Lambda, FilteredLambda, LambdaThreshold, Tps, StepPosition, Vaporizer };
constexpr int TraceCount = int(Trace::Vaporizer) + 1;

QString traceName(Trace trace);   // "Engine speed", "Lambda", ...
QString traceUnit(Trace trace);   // "rpm", "V", "steps", "°C"
// The value as the cursor's label shows it, with its unit and the language's decimal separator:
// "1800 rpm", "0.45 V" ("0,45 V" in Italian).
QString traceText(Trace trace, double value);
// The language of the moment's numbers, without a group separator ("1800", not "1.800").
QLocale numberLocale();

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

// The width in time of one pixel column of a strip showing span ms over `columns` columns.
qint64 columnMs(qint64 span, int columns);

// A trace's lines as a strip draws them: each run of joined moments, and within each pixel column
// the run's lowest and its highest moment (the earliest of the lowest, the latest of the
// highest), so that no peak or drop is lost; a run also keeps its first and its last moment, so
// a line starts and stops exactly where its moments do, and the newest column keeps its latest
// moment, where a live line ends. So a column holds at most two points of a run, three where a
// run starts or ends; one with fewer moments keeps them all: zoomed in, the moments themselves are
// drawn, but that of three points in a row at one height the middle one is left out (it adds no
// pixel: a steady value costs two points however long it lasts). The columns lie on a grid fixed
// in time (multiples of the column's width), so a view that slides on with the live samples
// keeps its columns and only the newest one changes.
class DrawnLine {
public:
    explicit DrawnLine(qint64 columnMs = 1) : m_columnMs(std::max<qint64>(1, columnMs)) {}

    // The trace's next moment, later than every one before; joined: the line runs on to it from
    // the last one added. Only the last run's last few points change.
    void add(qint64 ms, double value, bool joined);
    // Drops what lies wholly before ms, keeping the point just left of it that the line runs in
    // from. The runs removed from the front, and the points from the front of the first left.
    std::pair<std::size_t, qsizetype> dropBefore(qint64 ms);
    // Leaves out the runs that lie wholly outside [from, to].
    void keepRunsWithin(qint64 from, qint64 to);

    qint64 columnWidth() const { return m_columnMs; }
    const std::deque<QList<QPointF>> &runs() const { return m_runs; }
    std::size_t points() const;

private:
    // The newest column of the last run: what it keeps, and how many points at the end of the
    // run are its own.
    struct Column {
        qint64 index = 0;
        std::optional<QPointF> first;   // the run's first moment, when the run starts here
        QPointF lo, hi, last;
        int points = 0;                 // 0: none (the next moment starts a run)
    };
    // The column's points at the end of the run, in time order; closed: a later column of the
    // run has begun, and its latest moment is no longer kept for itself.
    void putColumn(QList<QPointF> &run, bool closed);

    qint64 m_columnMs;
    std::deque<QList<QPointF>> m_runs;
    Column m_column;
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
    // The same lines as a strip draws them with columns of columnMs (see DrawnLine): runs that lie
    // wholly outside [from, to] left out.
    DrawnLine drawnLine(Trace trace, qint64 from, qint64 to, qint64 columnMs) const;
    // Whether the trace's line runs to the last point from the one before it that has the trace.
    bool lastJoined(Trace trace) const;
    // Where the link was off line within [from, to]: from each off-line point to the next point
    // (or to the last point's time), touching bands merged, clipped to [from, to].
    std::vector<Band> offLineBands(qint64 from, qint64 to) const;

private:
    std::size_t m_capacity;
    std::deque<ChartPoint> m_points;
};

} // namespace chart
