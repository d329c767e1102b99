#include "chart/strip_view.h"

#include <limits>

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// A round value a little above v (2345 -> 2500), so the axis does not grow at every sample.
double roundAbove(double v)
{
    v *= 1.05;
    if (v <= 0)
        return 0;
    const double step = std::pow(10.0, std::floor(std::log10(v))) / 2.0;
    return std::ceil(v / step) * step;
}

// Narrower than this on the screen, a drag is a click, not a zoom.
constexpr int MinZoomPixels = 5;

const QColor OffLineFill(120, 120, 120, 70);
const QColor DragFill(40, 110, 220, 50);
const QColor CursorColour(170, 20, 20);

} // namespace

StripView::StripView(const StripSpec &spec, QWidget *parent)
    // The view owns the chart given at construction; one set later would leave the view's own
    // default chart to nobody.
    : QChartView(new QChart, parent), m_chart(chart()), m_x(new QDateTimeAxis), m_y(new QValueAxis),
      m_spec(spec), m_yMin(spec.yMin), m_yMax(spec.yMax)
{
    setObjectName(spec.title);
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins(2, 2, 6, 0));   // BaseMargins
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundRoundness(0);
    QFont small = font();
    small.setPointSizeF(8);
    m_x->setFormat(QStringLiteral("hh:mm:ss"));
    m_x->setTickCount(7);
    m_x->setLabelsFont(small);
    m_y->setLabelFormat(spec.labelFormat);
    m_y->setTickCount(5);
    m_y->setLabelsFont(small);
    m_y->setTitleText(spec.title);
    QFont title = small;
    title.setBold(true);
    m_y->setTitleFont(title);
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    applyY();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    setView(now - 60'000, now);
    for (const StripTrace &t : spec.traces)
        m_lines.push_back({t, {}});
    setRenderHint(QPainter::Antialiasing, false);
    viewport()->setMouseTracking(true);
    setMinimumHeight(110);
}

const std::deque<QLineSeries *> &StripView::runsOf(Trace trace) const
{
    static const std::deque<QLineSeries *> none;
    for (const Line &line : m_lines)
        if (line.style.trace == trace)
            return line.runs;
    return none;
}

QLineSeries *StripView::newRun(Line &line)
{
    auto *series = new QLineSeries;
    series->setName(traceName(line.style.trace));
    m_chart->addSeries(series);
    series->attachAxis(m_x);
    series->attachAxis(m_y);
    series->setPen(line.style.pen);
    line.runs.push_back(series);
    return series;
}

void StripView::dropRun(Line &line)
{
    QLineSeries *series = line.runs.front();
    line.runs.pop_front();
    m_chart->removeSeries(series);
    delete series;
}

void StripView::setView(qint64 from, qint64 to)
{
    if (to <= from)
        to = from + 1;
    if (from == m_from && to == m_to)
        return;
    m_from = from;
    m_to = to;
    m_x->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
}

void StripView::applyY()
{
    m_y->setRange(m_yMin, m_yMax);
    // Round steps between the labels (0, 500, 1000 ... rather than 0, 875, 1750 ...).
    const double rough = (m_yMax - m_yMin) / 3;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= rough) {
            step = m * magnitude;
            break;
        }
    m_y->setTickType(QValueAxis::TicksDynamic);
    m_y->setTickAnchor(0);
    m_y->setTickInterval(step);
    emit yRangeChanged();
}

void StripView::takeIntoY(double value)
{
    if (m_spec.fixedY)
        return;
    bool changed = false;
    if (value > m_yMax) {
        m_yMax = roundAbove(value);
        changed = true;
    }
    if (value < m_yMin) {
        m_yMin = -roundAbove(-value);
        changed = true;
    }
    if (changed)
        applyY();
}

void StripView::rebuild(const ChartBuffer &buffer, qint64 from, qint64 to)
{
    const double oldMin = m_yMin, oldMax = m_yMax;
    m_yMin = m_spec.yMin;
    m_yMax = m_spec.yMax;
    for (Line &line : m_lines) {
        while (!line.runs.empty())
            dropRun(line);
        for (const QList<QPointF> &run : buffer.runs(line.style.trace, from, to)) {
            QLineSeries *series = newRun(line);
            series->replace(run);
            series->setPointsVisible(run.size() == 1);
            for (const QPointF &p : run) {
                if (m_spec.fixedY || p.x() < double(from) || p.x() > double(to))
                    continue;
                if (p.y() > m_yMax)
                    m_yMax = roundAbove(p.y());
                if (p.y() < m_yMin)
                    m_yMin = -roundAbove(-p.y());
            }
        }
    }
    if (m_yMin != oldMin || m_yMax != oldMax)
        applyY();
    setView(from, to);
    m_bands = buffer.offLineBands(from, to);
    viewport()->update();
}

void StripView::appendLast(const ChartBuffer &buffer, qint64 from, qint64 to)
{
    if (buffer.empty())
        return;
    const ChartPoint &p = buffer.back();
    for (Line &line : m_lines) {
        const std::optional<double> v = p[line.style.trace];
        if (!v)
            continue;
        const ChartPoint *previous = buffer.previousFor(buffer.size() - 1, line.style.trace);
        if (previous && !line.runs.empty() && joined(*previous, p, line.style.trace)) {
            QLineSeries *run = line.runs.back();
            run->append(double(p.ms), *v);
            if (run->count() == 2)
                run->setPointsVisible(false);
        } else {
            QLineSeries *run = newRun(line);
            run->append(double(p.ms), *v);
            run->setPointsVisible(true);
        }
        takeIntoY(*v);
    }
    setView(from, to);
    // Points that scrolled out to the left cost little, each removal a pass over every point:
    // they go in batches, once a tenth of the view (at least 3 s) has gathered.
    const qint64 slack = std::max<qint64>((to - from) / 10, 3000);
    if (oldestPoint() < double(from - slack))
        trimBefore(from);
    m_bands = buffer.offLineBands(from, to);
    viewport()->update();
}

double StripView::oldestPoint() const
{
    double oldest = std::numeric_limits<double>::max();
    for (const Line &line : m_lines)
        if (!line.runs.empty() && line.runs.front()->count() > 0)
            oldest = std::min(oldest, line.runs.front()->at(0).x());
    return oldest;
}

void StripView::trimBefore(qint64 from)
{
    const double edge = double(from);
    for (Line &line : m_lines) {
        while (!line.runs.empty()) {
            QLineSeries *first = line.runs.front();
            const int n = first->count();
            if (n == 0 || first->at(n - 1).x() < edge) {
                dropRun(line);
                continue;
            }
            // Keep one point left of the edge, so the line runs in from the border.
            int before = 0;
            while (before < n && first->at(before).x() < edge)
                ++before;
            if (before > 1)
                first->removePoints(0, before - 1);
            break;
        }
    }
}

void StripView::setCursorTime(std::optional<qint64> ms)
{
    if (ms == m_cursor)
        return;
    m_cursor = ms;
    viewport()->update();
}

void StripView::setDragBand(std::optional<Band> band)
{
    if (band == m_drag)
        return;
    m_drag = band;
    viewport()->update();
}

void StripView::setTimeLabelsVisible(bool visible)
{
    m_x->setLabelsVisible(visible);
}

namespace {
const QMargins BaseMargins(2, 2, 6, 0);
}

std::pair<qreal, qreal> StripView::naturalEdges() const
{
    const QRectF plot = m_chart->plotArea();
    return {plot.left() - m_roomLeft, plot.right() + m_roomRight};
}

void StripView::setAlignRoom(qreal left, qreal right)
{
    left = std::max<qreal>(0, std::round(left));
    right = std::max<qreal>(0, std::round(right));
    if (left == m_roomLeft && right == m_roomRight)
        return;
    m_roomLeft = left;
    m_roomRight = right;
    m_chart->setMargins(BaseMargins + QMargins(int(left), 0, int(right), 0));
}

double StripView::xOf(qint64 ms) const
{
    const QRectF plot = m_chart->mapRectToScene(m_chart->plotArea());
    return plot.left() + double(ms - m_from) / double(m_to - m_from) * plot.width();
}

std::optional<qint64> StripView::timeAt(const QPoint &viewPos) const
{
    const QRectF plot = m_chart->mapRectToScene(m_chart->plotArea());
    const QPointF scene = mapToScene(viewPos);
    if (plot.width() <= 0 || scene.x() < plot.left() || scene.x() > plot.right())
        return std::nullopt;
    return m_from + qint64(std::llround((scene.x() - plot.left()) / plot.width()
                                        * double(m_to - m_from)));
}

void StripView::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    const QRectF plot = m_chart->mapRectToScene(m_chart->plotArea());
    painter->save();
    painter->setClipRect(plot);
    auto span = [&](const Band &b) {
        return QRectF(QPointF(xOf(b.from), plot.top()), QPointF(xOf(b.to), plot.bottom()));
    };
    QFont small = font();
    small.setPointSizeF(8);
    painter->setFont(small);
    for (const Band &b : m_bands) {
        const QRectF r = span(b);
        painter->fillRect(r.adjusted(0, 0, b.to == b.from ? 2 : 0, 0), OffLineFill);
        if (r.width() > 50) {
            painter->setPen(QColor(70, 70, 70));
            painter->drawText(r.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                              QStringLiteral("off line"));
        }
    }
    if (m_drag) {
        const QRectF r = span(*m_drag);
        painter->fillRect(r, DragFill);
        painter->setPen(QPen(DragFill.darker(200), 1));
        painter->drawRect(r);
    }
    if (m_cursor && *m_cursor >= m_from && *m_cursor <= m_to) {
        painter->setPen(QPen(CursorColour, 1, Qt::DashLine));
        const double x = xOf(*m_cursor);
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    // The names of the lines where a strip has more than one.
    if (m_lines.size() > 1) {
        const QFontMetrics fm(small);
        double x = plot.right() - 6;
        for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
            const QString name = traceName(it->style.trace);
            const double w = fm.horizontalAdvance(name);
            x -= w;
            const double y = plot.top() + 4 + fm.ascent();
            painter->setPen(QColor(40, 40, 40));
            painter->drawText(QPointF(x, y), name);
            x -= 22;
            painter->setPen(it->style.pen);
            painter->drawLine(QPointF(x, y - fm.ascent() / 3.0), QPointF(x + 16, y - fm.ascent() / 3.0));
            x -= 12;
        }
    }
    painter->restore();
}

void StripView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit resetZoomRequested();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_pressAt = timeAt(event->position().toPoint());
        if (m_pressAt) {
            event->accept();
            return;
        }
    }
    QChartView::mousePressEvent(event);
}

void StripView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit cursorMoved(timeAt(pos));
    if (m_pressAt && (event->buttons() & Qt::LeftButton)) {
        const QRectF plot = m_chart->mapRectToScene(m_chart->plotArea());
        const QPointF scene = mapToScene(pos);
        const double x = std::clamp(scene.x(), plot.left(), plot.right());
        const QPoint clamped = mapFromScene(QPointF(x, plot.center().y()));
        if (const auto t = timeAt(clamped)) {
            m_dragging = Band{std::min(*m_pressAt, *t), std::max(*m_pressAt, *t)};
            emit dragged(m_dragging);
        }
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void StripView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressAt) {
        m_pressAt.reset();
        const std::optional<Band> band = m_dragging;
        m_dragging.reset();
        emit dragged(std::nullopt);
        if (band && std::abs(xOf(band->to) - xOf(band->from)) >= MinZoomPixels)
            emit zoomRequested(band->from, band->to);
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void StripView::leaveEvent(QEvent *event)
{
    emit cursorMoved(std::nullopt);
    QChartView::leaveEvent(event);
}

} // namespace chart
