/*
 * Turns live samples into plotted points, keeps them in time order and works out the lines and
 * off-line bands to draw. toPoint converts a sample, ReadingFolder gathers quick calibration
 * readings into fewer points, and ChartBuffer::push stores a point. The buffer's queries find
 * their place by binary search, which rests on times that never fall. joined and passesOver decide
 * where a line breaks, and runs, drawnLine and lastJoined share these two rules. DrawnLine thins a
 * line to a few points per pixel column as moments are added one by one.
 */
#include "chart/chart_buffer.h"

#include <QCoreApplication>
#include <QLocale>

#include <utility>

#include <algorithm>

namespace chart {

QString traceName(Trace trace)
{
    const char *name = nullptr;
    switch (trace) {
    case Trace::EngineSpeed: name = QT_TRANSLATE_NOOP("chart", "Engine speed"); break;
    case Trace::Lambda: name = QT_TRANSLATE_NOOP("chart", "Lambda"); break;
    case Trace::FilteredLambda: name = QT_TRANSLATE_NOOP("chart", "Filtered lambda"); break;
    case Trace::LambdaThreshold: name = QT_TRANSLATE_NOOP("chart", "Lambda threshold"); break;
    case Trace::Tps: name = QT_TRANSLATE_NOOP("chart", "TPS"); break;
    case Trace::StepPosition: name = QT_TRANSLATE_NOOP("chart", "Step position"); break;
    case Trace::Vaporizer: name = QT_TRANSLATE_NOOP("chart", "Vaporizer"); break;
    }
    // The switch only marks the names for translation; the lookup happens here at each call, so
    // the name follows the language in use. A value outside the enum gives an empty string.
    return name ? QCoreApplication::translate("chart", name) : QString();
}

QString traceUnit(Trace trace)
{
    switch (trace) {
    case Trace::EngineSpeed: return QCoreApplication::translate("chart", "rpm");
    case Trace::Lambda:
    case Trace::FilteredLambda:
    case Trace::LambdaThreshold:
    case Trace::Tps: return QStringLiteral("V");
    case Trace::StepPosition: return QCoreApplication::translate("chart", "steps");
    case Trace::Vaporizer: return QStringLiteral("\u00B0C");
    }
    return QString();
}

QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString traceText(Trace trace, double value)
{
    const QLocale locale = numberLocale();
    switch (trace) {
    case Trace::Lambda:
    case Trace::FilteredLambda:
    case Trace::LambdaThreshold:
    case Trace::Tps: return QStringLiteral("%1 V").arg(locale.toString(value, 'f', 2));
    default: return QStringLiteral("%1 %2").arg(locale.toString(value, 'f', 0), traceUnit(trace));
    }
}

ChartPoint toPoint(const live::Sample &sample)
{
    ChartPoint p;
    p.ms = sample.time.toMSecsSinceEpoch();
    p.link = sample.link;
    p.partial = sample.source != live::Source::LiveTick;
    // Off line every value stays empty, the threshold included, so all traces break at this point.
    if (sample.link != live::Link::OnLine)
        return p;
    auto take = [&](Trace trace, live::Channel channel) {
        if (const auto &reading = sample[channel])
            p.values[std::size_t(trace)] = live::plotted(channel, reading->raw);
    };
    take(Trace::EngineSpeed, live::Channel::EngineSpeed);
    take(Trace::Lambda, live::Channel::Lambda);
    take(Trace::FilteredLambda, live::Channel::FilteredLambda);
    take(Trace::Tps, live::Channel::Tps);
    take(Trace::StepPosition, live::Channel::StepPosition);
    take(Trace::Vaporizer, live::Channel::Vaporizer);
    // The threshold goes through the lambda channel's conversion, so both lines share one scale.
    if (sample.lambdaThreshold)
        p.values[std::size_t(Trace::LambdaThreshold)] =
            live::plotted(live::Channel::Lambda, *sample.lambdaThreshold);
    return p;
}

bool joined(const ChartPoint &a, const ChartPoint &b, Trace trace)
{
    // A gap of exactly 2000 ms still joins, 2001 ms does not. The points must be given in time
    // order: the difference is signed.
    return a[trace] && b[trace] && b.ms - a.ms <= MaxJoinMs;
}

bool passesOver(const ChartPoint &p, Trace trace)
{
    return p.partial && p.link == live::Link::OnLine && !p[trace];
}

std::vector<ChartPoint> ReadingFolder::take(const ChartPoint &point)
{
    std::vector<ChartPoint> done;
    const bool reading = point.partial && point.link == live::Link::OnLine;
    // The bucket keeps the time of its first reading and is not extended by later ones: readings
    // at 1000, 1100 and 1299 become one point at 1000, and one at 1300 ends it and opens the next.
    if (reading && m_bucket && point.ms - m_bucket->ms < FoldMs) {
        // Only values present overwrite, so lambda and speed, read in turn, end up side by side in
        // one point.
        for (std::size_t t = 0; t < point.values.size(); ++t)
            if (point.values[t])
                m_bucket->values[t] = point.values[t];
        return done;
    }
    // The bucket goes out ahead of the point that ended it, which keeps the order of time. The
    // last bucket comes out only through flush when no further point follows.
    if (auto ended = flush())
        done.push_back(*ended);
    if (reading)
        m_bucket = point;
    else
        done.push_back(point);
    return done;
}

std::optional<ChartPoint> ReadingFolder::flush()
{
    // The exchange empties the member; a plain move would leave the optional engaged and the
    // bucket would be handed out again.
    return std::exchange(m_bucket, std::nullopt);
}

qint64 columnMs(qint64 span, int columns)
{
    if (columns < 1)
        columns = 1;
    // Rounded up so that the columns cover the whole span: 1000 ms over 300 columns gives 4 ms,
    // where 3 ms would reach only 900. At least 1, since columnOf divides by the width.
    return std::max<qint64>(1, (span + columns - 1) / columns);
}

namespace {
qint64 columnOf(qint64 ms, qint64 width)
{
    // Floor division: a column holds [k * width, (k + 1) * width).
    return ms >= 0 ? ms / width : -((-ms + width - 1) / width);
}
} // namespace

void DrawnLine::add(qint64 ms, double value, bool joined)
{
    const QPointF p(double(ms), value);
    const qint64 column = columnOf(ms, m_columnMs);
    // No points in the column means its run was removed, so even a joined moment has nothing to
    // run on from and starts a run.
    if (!joined || m_column.points == 0 || m_runs.empty()) {
        m_runs.emplace_back();
        m_column = Column{column, p, p, p, p, 0};
        putColumn(m_runs.back(), false);
        return;
    }
    QList<QPointF> &run = m_runs.back();
    if (column != m_column.index) {
        // The column before is done: it keeps its lowest and highest (and a run's first moment).
        putColumn(run, true);
        // No first moment here: only the column that opens a run keeps one. With width 100, a run
        // of 110:5, 130:2, 150:8, 170:6 shows all four; once 210 arrives, 170 goes, being neither
        // first, lowest nor highest.
        m_column = Column{column, std::nullopt, p, p, p, 0};
        putColumn(run, false);
        return;
    }
    // The strict test here and the >= below make a level stretch keep its earliest moment as
    // lowest and its latest as highest, so both its ends survive.
    if (p.y() < m_column.lo.y())
        m_column.lo = p;
    if (p.y() >= m_column.hi.y())
        m_column.hi = p;
    m_column.last = p;
    putColumn(run, false);
}

void DrawnLine::putColumn(QList<QPointF> &run, bool closed)
{
    // Takes the column's previous points off the end before writing the new choice. This relies on
    // m_column.points being exactly the number at the tail that are the column's own.
    run.resize(run.size() - m_column.points);
    QPointF kept[4];
    int n = 0;
    if (m_column.first)
        kept[n++] = *m_column.first;
    kept[n++] = m_column.lo;
    kept[n++] = m_column.hi;
    if (!closed)
        kept[n++] = m_column.last;
    // One moment can fill several places, a lone one all four. Sorting puts the repeats side by
    // side, as unique removes only neighbours.
    std::sort(kept, kept + n, [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    n = int(std::unique(kept, kept + n) - kept);
    for (int i = 0; i < n; ++i)
        run.append(kept[i]);
    m_column.points = n;
    // Three points in a row at one height: the middle one adds no pixel and goes. Its value is
    // still drawn, so nothing is lost; the run's first point is never a middle one, nor is its
    // latest. Only the column's points and the one before them can have become a middle one.
    qsizetype start = run.size() - n;
    for (qsizetype i = std::max<qsizetype>(1, start - 1); i + 1 < run.size();) {
        // After a removal i stays, since the next point has moved into its place. Removing one of
        // the column's points lowers its count, removing an earlier one shifts start, so the count
        // still matches the tail.
        if (run[i - 1].y() == run[i].y() && run[i].y() == run[i + 1].y()) {
            run.remove(i);
            if (i >= start)
                --m_column.points;
            else
                --start;
        } else {
            ++i;
        }
    }
}

std::pair<std::size_t, qsizetype> DrawnLine::dropBefore(qint64 ms)
{
    const double edge = double(ms);
    std::size_t runsDropped = 0;
    while (!m_runs.empty() && m_runs.front().back().x() < edge) {
        m_runs.pop_front();
        ++runsDropped;
    }
    if (m_runs.empty())
        m_column.points = 0;
    qsizetype pointsDropped = 0;
    if (!m_runs.empty()) {
        QList<QPointF> &first = m_runs.front();
        // Keep one point left of the edge, so the line runs in from the border.
        qsizetype before = 0;
        while (before < first.size() && first[before].x() < edge)
            ++before;
        // The last point before the edge stays: with points at 700, 800, 950 and an edge at 1000,
        // two go and 950 remains.
        if (before > 1) {
            pointsDropped = before - 1;
            first.remove(0, pointsDropped);
        }
    }
    return {runsDropped, pointsDropped};
}

void DrawnLine::keepRunsWithin(qint64 from, qint64 to)
{
    const auto outside = [&](const QList<QPointF> &run) {
        return run.back().x() < double(from) || run.front().x() > double(to);
    };
    // Checked before the erase: afterwards the last run may be an older one, and the old count
    // would make putColumn cut points off it.
    if (!m_runs.empty() && outside(m_runs.back()))
        m_column.points = 0;   // the next moment starts a run of its own
    std::erase_if(m_runs, outside);
}

std::size_t DrawnLine::points() const
{
    std::size_t n = 0;
    for (const QList<QPointF> &run : m_runs)
        n += std::size_t(run.size());
    return n;
}

DrawnLine ChartBuffer::drawnLine(Trace trace, qint64 from, qint64 to, qint64 columnMs) const
{
    DrawnLine line(columnMs);
    if (m_points.empty() || to < from)
        return line;
    // As runs(): from one point before the start to the one just past the end; from the column
    // before that point's, so that the columns at the left edge are drawn as a live view that
    // went on past them has them.
    std::size_t i = lowerBound(from);
    // Stepping back also gives a valid index when every point lies before the start and lowerBound
    // returned the size.
    if (i > 0)
        --i;
    // With columns of 100 ms and that point at 1234, its column is 12 and the reading starts at
    // 1100. Starting in the middle of a column could pick another lowest or highest.
    i = lowerBound((columnOf(m_points[i].ms, columnMs) - 1) * columnMs);
    const ChartPoint *previous = nullptr;
    for (; i < m_points.size(); ++i) {
        const ChartPoint &p = m_points[i];
        if (const auto v = p[trace])
            line.add(p.ms, *v, previous && joined(*previous, p, trace));
        // A calibration point without the trace does not become the previous one, so the line can
        // cross it, but MaxJoinMs still counts from the last point that did. An off-line point or
        // a live tick without the value does, and breaks the line.
        if (!passesOver(p, trace))
            previous = &p;
        if (p.ms > to)
            break;
    }
    line.dropBefore(from);
    line.keepRunsWithin(from, to);
    return line;
}

bool ChartBuffer::lastJoined(Trace trace) const
{
    if (m_points.empty())
        return false;
    const ChartPoint *previous = previousFor(m_points.size() - 1, trace);
    // The point found may itself lack the trace, as an off-line one does; joined is then false.
    return previous && joined(*previous, m_points.back(), trace);
}

const ChartPoint *ChartBuffer::previousFor(std::size_t index, Trace trace) const
{
    // The point at index is not looked at itself, so index may equal size().
    while (index > 0) {
        const ChartPoint &p = m_points[--index];
        if (!passesOver(p, trace))
            return &p;
    }
    return nullptr;
}

void ChartBuffer::push(ChartPoint point)
{
    // The binary searches need this order. After a point at 5000, one stamped 4200 is stored at
    // 5000; equal times are allowed.
    if (!m_points.empty() && point.ms < m_points.back().ms)
        point.ms = m_points.back().ms;
    m_points.push_back(point);
    while (m_capacity > 0 && m_points.size() > m_capacity)
        m_points.pop_front();
}

std::size_t ChartBuffer::lowerBound(qint64 ms) const
{
    const auto it = std::lower_bound(m_points.begin(), m_points.end(), ms,
                                     [](const ChartPoint &p, qint64 t) { return p.ms < t; });
    return std::size_t(it - m_points.begin());
}

const ChartPoint *ChartBuffer::at(qint64 ms) const
{
    const auto it = std::upper_bound(m_points.begin(), m_points.end(), ms,
                                     [](qint64 t, const ChartPoint &p) { return t < p.ms; });
    if (it == m_points.begin())
        return nullptr;
    const ChartPoint &p = *std::prev(it);
    // The limit holds only past the last point: with that at 10000, a cursor at 12000 still finds
    // it and 12001 does not. Between two points the earlier one answers, however wide the gap.
    if (it == m_points.end() && ms - p.ms > MaxJoinMs)
        return nullptr;
    return &p;
}

std::vector<QList<QPointF>> ChartBuffer::runs(Trace trace, qint64 from, qint64 to) const
{
    std::vector<QList<QPointF>> out;
    if (m_points.empty() || to < from)
        return out;
    // One point before the start, so that a line running in from the left is drawn.
    std::size_t i = lowerBound(from);
    if (i > 0)
        --i;
    const ChartPoint *previous = nullptr;
    for (; i < m_points.size(); ++i) {
        const ChartPoint &p = m_points[i];
        if (const auto v = p[trace]) {
            // When joined holds, the previous point has a value and was already put in a run, so
            // out.back() exists.
            if (!previous || !joined(*previous, p, trace))
                out.emplace_back();
            out.back().append(QPointF(double(p.ms), *v));
        }
        if (!passesOver(p, trace))
            previous = &p;
        // The point just past the end closes the line running out to the right.
        if (p.ms > to)
            break;
    }
    // A run that lies wholly outside [from, to] draws nothing there.
    std::erase_if(out, [&](const QList<QPointF> &run) {
        return run.back().x() < double(from) || run.front().x() > double(to);
    });
    return out;
}

std::vector<Band> ChartBuffer::offLineBands(qint64 from, qint64 to) const
{
    std::vector<Band> out;
    if (m_points.empty() || to < from)
        return out;
    // An off-line point before the start can hold a band that reaches into the range, hence the
    // step back.
    std::size_t i = lowerBound(from);
    if (i > 0)
        --i;
    for (; i < m_points.size() && m_points[i].ms <= to; ++i) {
        const ChartPoint &p = m_points[i];
        if (p.link != live::Link::OffLine)
            continue;
        // Off-line points in a row give touching bands, merged below: for 1000 to 3000, off line
        // at 400 and 1500 and on line at 2000, [1000, 1500] and [1500, 2000] become [1000, 2000].
        // An off-line last point gives a band of no width.
        const qint64 end = i + 1 < m_points.size() ? m_points[i + 1].ms : p.ms;
        Band band{std::max(p.ms, from), std::min(end, to)};
        if (band.to < band.from)
            continue;
        if (!out.empty() && out.back().to >= band.from)
            out.back().to = std::max(out.back().to, band.to);
        else
            out.push_back(band);
    }
    return out;
}

} // namespace chart
