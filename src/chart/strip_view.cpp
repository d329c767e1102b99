#include "chart/strip_view.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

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
// Room around the plot: left of the y axis's title, right of the plot.
constexpr int BasePadding = 2;
constexpr int BaseRight = 6;
// Between the y axis's title and its labels.
constexpr int TitleGap = 5;
// Following live, a strip whose pixel column is about a tick wide is drawn no more often.
constexpr qint64 LiveStepMs = 600;

const QColor OffLineFill(120, 120, 120, 70);
const QColor DragFill(40, 110, 220, 50);
const QColor CursorColour(170, 20, 20);
const QColor GridColour(225, 225, 225);

// The plot keys are seconds, as QCustomPlot's time axis counts them.
double keyOf(qint64 ms) { return double(ms) / 1000.0; }
qint64 msOf(double key) { return qint64(std::llround(key * 1000.0)); }

QFont smallFont(const QFont &base)
{
    QFont small = base;
    small.setPointSizeF(8);
    return small;
}

} // namespace

// The plot's paint buffer, cleared to the background: an opaque picture that is copied to the
// screen, where a transparent one is cleared, filled and blended.
class OpaqueBuffer : public QCPPaintBufferPixmap {
public:
    using QCPPaintBufferPixmap::QCPPaintBufferPixmap;
    void clear(const QColor &) override { mBuffer.fill(Qt::white); }
};

// The plot widget: its mouse goes to the strip.
class StripPlot : public QCustomPlot {
public:
    StripPlot(StripView *strip) : QCustomPlot(strip), m_strip(strip)
    {
        setMouseTracking(true);
        // The plot keeps the buffers it finds (one here: every layer is a logical one).
        mPaintBuffers.clear();
        mPaintBuffers.append(QSharedPointer<QCPAbstractPaintBuffer>(
            new OpaqueBuffer(viewport().size(), bufferDevicePixelRatio())));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { m_strip->pressed(event); }
    void mouseMoveEvent(QMouseEvent *event) override { m_strip->moved(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_strip->released(event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
    void leaveEvent(QEvent *event) override
    {
        m_strip->left();
        QCustomPlot::leaveEvent(event);
    }
    // The cursor and the drag band go over the plot as it was last drawn: moving the mouse
    // paints them and copies the plot's buffer, and draws none of the plot again.
    void paintEvent(QPaintEvent *) override
    {
        QCPPainter painter(this);
        for (const QSharedPointer<QCPAbstractPaintBuffer> &buffer : std::as_const(mPaintBuffers))
            buffer->draw(&painter);
        m_strip->paintTitle(painter);
        m_strip->paintCursor(painter);
    }

private:
    StripView *m_strip;
};

// What the strip paints over the lines in the plot itself: the off-line bands and the names of
// its lines.
class StripOverlay : public QCPLayerable {
public:
    StripOverlay(StripView *strip, const QString &layer)
        : QCPLayerable(strip->m_plot, layer), m_strip(strip)
    {
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    QRect clipRect() const override { return m_strip->m_plot->axisRect()->rect(); }
    void draw(QCPPainter *painter) override { drawBands(painter); }

private:
    QRectF span(const Band &b) const
    {
        const QRect plot = m_strip->m_plot->axisRect()->rect();
        return QRectF(QPointF(m_strip->xOf(b.from), plot.top()),
                      QPointF(m_strip->xOf(b.to), plot.bottom() + 1));
    }
    void drawBands(QCPPainter *painter)
    {
        const QFont small = smallFont(m_strip->font());
        painter->setFont(small);
        for (const Band &b : m_strip->m_bands) {
            const QRectF r = span(b);
            painter->fillRect(r.adjusted(0, 0, b.to == b.from ? 2 : 0, 0), OffLineFill);
            if (r.width() > 50) {
                painter->setPen(QColor(70, 70, 70));
                painter->drawText(r.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                  QCoreApplication::translate("chart::StripView", "off line"));
            }
        }
        // The names of the lines where a strip has more than one, laid out once.
        if (m_strip->m_lines.size() > 1) {
            const QRect plot = m_strip->m_plot->axisRect()->rect();
            const QFontMetrics fm(small);
            double x = plot.right() - 6;
            for (auto it = m_strip->m_lines.rbegin(); it != m_strip->m_lines.rend(); ++it) {
                const QStaticText &name = it->name;
                x -= name.size().width();
                const double y = plot.top() + 4 + fm.ascent();
                painter->setPen(QColor(40, 40, 40));
                painter->drawStaticText(QPointF(x, plot.top() + 4), name);
                x -= 22;
                painter->setPen(it->style.pen);
                painter->drawLine(QPointF(x, y - fm.ascent() / 3.0),
                                  QPointF(x + 16, y - fm.ascent() / 3.0));
                x -= 12;
            }
        }
    }
    StripView *m_strip;
};

StripView::StripView(const StripSpec &spec, QWidget *parent)
    : QWidget(parent), m_plot(new StripPlot(this)), m_spec(spec), m_yMin(spec.yMin),
      m_yMax(spec.yMax)
{
    setObjectName(spec.title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);

    // The strips draw without antialiasing, and the lines as plain polylines: the points they
    // are given are already what the pixels can show.
    m_plot->setNotAntialiasedElements(QCP::aeAll);
    m_plot->setPlottingHints(QCP::phCacheLabels);
    m_plot->setInteractions({});
    // The numbers in the language's own way, as the cursor's line shows them.
    m_plot->setLocale(numberLocale());

    m_plot->setBackground(Qt::NoBrush);
    m_plot->setAttribute(Qt::WA_OpaquePaintEvent);
    const QFont small = smallFont(font());
    QFont title = small;
    title.setBold(true);

    QCPAxis *x = m_plot->xAxis;
    QSharedPointer<QCPAxisTickerDateTime> times(new QCPAxisTickerDateTime);
    times->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    times->setTickCount(7);
    x->setTicker(times);
    x->setTickLabelFont(small);
    x->setSubTicks(false);
    x->grid()->setPen(QPen(GridColour, 1));
    QCPAxis *y = m_plot->yAxis;
    QSharedPointer<QCPAxisTickerFixed> steps(new QCPAxisTickerFixed);
    steps->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    steps->setTickOrigin(0);
    y->setTicker(steps);
    y->setNumberFormat(QStringLiteral("f"));
    y->setNumberPrecision(spec.decimals);
    y->setTickLabelFont(small);
    // The title is drawn beside the axis from a picture made once (the plot would lay it out
    // again at every drawing).
    y->setSubTicks(false);
    y->setPadding(BasePadding);
    y->grid()->setPen(QPen(GridColour, 1));
    m_plot->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom | QCP::msTop);
    m_plot->axisRect()->setMargins(QMargins(0, 0, BaseRight, 0));
    // Room above and below the plot for half a label, so the labels at both ends are drawn.
    const int half = QFontMetrics(small).height() / 2 + 2;
    m_plot->axisRect()->setMinimumMargins(QMargins(0, half, 0, half));

    // One paint buffer for the whole plot: each more is cleared and blended at every replot.
    m_plot->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    m_plot->addLayer(QStringLiteral("bands"), m_plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    new StripOverlay(this, QStringLiteral("bands"));

    for (const StripTrace &t : spec.traces) {
        Line line{t, m_plot->addGraph(), m_plot->addGraph(), DrawnLine(), {}};
        line.graph->setName(traceName(t.trace));
        line.graph->setPen(t.pen);
        line.graph->setLineStyle(QCPGraph::lsLine);
        line.graph->setAdaptiveSampling(false);
        line.lone->setPen(t.pen);
        line.lone->setLineStyle(QCPGraph::lsNone);
        line.lone->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 4));
        line.lone->setAdaptiveSampling(false);
        m_lines.push_back(line);
    }
    // Whatever draws the plot (a replot of ours or its own on a resize) draws the latest moments.
    connect(m_plot, &QCustomPlot::beforeReplot, this, &StripView::syncPlot);
    m_pending.setSingleShot(true);
    connect(&m_pending, &QTimer::timeout, this, &StripView::replot);
    connect(m_plot, &QCustomPlot::afterLayout, this, [this] {
        const QRect r = m_plot->axisRect()->rect();
        if (r != m_lastPlotRect) {
            m_lastPlotRect = r;
            emit plotAreaChanged();
        }
    });
    setTitle(spec.title);
    applyY();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    setView(now - 60'000, now, false);
    setMinimumHeight(110);
}

StripView::~StripView() = default;

QWidget *StripView::mouseSurface() const
{
    return m_plot;
}

QRect StripView::plotRect() const
{
    return m_plot->axisRect()->rect();
}

int StripView::plotColumns() const
{
    // Before its first layout the plot has no width: as many columns as the screen is wide lose
    // nothing, and the layout has the lines drawn again for the plot's own.
    int width = m_plot->axisRect()->width();
    if (width < 2)
        width = screen() ? screen()->geometry().width() : 1920;
    return std::max(1, int(std::lround(width * devicePixelRatioF())));
}

void StripView::syncPlot() const
{
    for (const Line &line : m_lines)
        if (line.stale)
            toPlot(line);
}

void StripView::toPlot(const Line &line) const
{
    line.stale = false;
    QVector<QCPGraphData> points, lone;
    points.reserve(qsizetype(line.drawn.points() + line.drawn.runs().size()));
    for (const QList<QPointF> &run : line.drawn.runs()) {
        if (run.size() == 1) {
            lone.append(QCPGraphData(keyOf(qint64(run[0].x())), run[0].y()));
            continue;
        }
        // A gap between two runs: the line breaks there.
        if (!points.isEmpty())
            points.append(QCPGraphData((points.back().key + keyOf(qint64(run[0].x()))) / 2,
                                       std::numeric_limits<double>::quiet_NaN()));
        for (const QPointF &p : run)
            points.append(QCPGraphData(keyOf(qint64(p.x())), p.y()));
    }
    line.graph->data()->set(points, true);
    line.lone->data()->set(lone, true);
}

std::vector<QList<QPointF>> StripView::drawnRuns(Trace trace) const
{
    // Read back from what the plot holds, the lone points among the runs in time order.
    syncPlot();
    std::vector<QList<QPointF>> out;
    for (const Line &line : m_lines) {
        if (line.style.trace != trace)
            continue;
        bool open = false;
        for (const QCPGraphData &d : *line.graph->data()) {
            if (std::isnan(d.value)) {
                open = false;
                continue;
            }
            if (!open)
                out.emplace_back();
            open = true;
            out.back().append(QPointF(double(msOf(d.key)), d.value));
        }
        for (const QCPGraphData &d : *line.lone->data())
            out.push_back({QPointF(double(msOf(d.key)), d.value)});
        std::sort(out.begin(), out.end(),
                  [](const QList<QPointF> &a, const QList<QPointF> &b) { return a[0].x() < b[0].x(); });
    }
    return out;
}

std::size_t StripView::pointsDrawn() const
{
    syncPlot();
    std::size_t n = 0;
    for (const Line &line : m_lines)
        for (const QCPGraph *g : {line.graph, line.lone})
            for (const QCPGraphData &d : *g->data())
                n += std::isnan(d.value) ? 0 : 1;
    return n;
}

qint64 StripView::liveStepMs() const
{
    // A column of several ticks' time moves on once in those ticks anyway; a column of about a
    // tick's time would have the strip drawn at every tick for one pixel: it moves on two columns
    // at a time, drawn at most every LiveStepMs. Narrow columns move on with every tick.
    if (m_columnMs < LiveStepMs / 4 || m_columnMs >= LiveStepMs)
        return m_columnMs;
    return (LiveStepMs + m_columnMs - 1) / m_columnMs * m_columnMs;
}

bool StripView::setView(qint64 from, qint64 to, bool snapped)
{
    if (to <= from)
        to = from + 1;
    m_from = from;
    m_to = to;
    // Following live, the plot moves on a whole pixel column at a time: between two steps a
    // moment that changes no pixel needs no drawing.
    qint64 shownTo = to;
    if (snapped) {
        const qint64 step = liveStepMs();
        shownTo = (to + step - 1) / step * step;
    }
    const qint64 shownFrom = shownTo - (to - from);
    if (shownFrom == m_shownFrom && shownTo == m_shownTo)
        return false;
    m_shownFrom = shownFrom;
    m_shownTo = shownTo;
    m_plot->xAxis->setRange(keyOf(shownFrom), keyOf(shownTo));
    return true;
}

std::vector<QPoint> StripView::tailPixels(const Line &line) const
{
    std::vector<QPoint> out;
    const auto &runs = line.drawn.runs();
    if (runs.empty())
        return out;
    const QList<QPointF> &run = runs.back();
    for (qsizetype i = std::max<qsizetype>(0, run.size() - 3); i < run.size(); ++i)
        out.emplace_back(int(std::floor(xOf(qint64(run[i].x())))),
                         int(std::floor(m_plot->yAxis->coordToPixel(run[i].y()))));
    out.emplace_back(int(runs.size()), 0);
    return out;
}

void StripView::applyY()
{
    // A hair wider, so that the labels at both ends are drawn.
    const double hair = (m_yMax - m_yMin) * 1e-9;
    m_plot->yAxis->setRange(m_yMin - hair, m_yMax + hair);
    // Round steps between the labels (0, 500, 1000 ... rather than 0, 875, 1750 ...).
    const double rough = (m_yMax - m_yMin) / 3;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * magnitude >= rough) {
            step = m * magnitude;
            break;
        }
    m_plot->yAxis->ticker().staticCast<QCPAxisTickerFixed>()->setTickStep(step);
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

void StripView::replot()
{
    m_pending.stop();
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void StripView::rebuild(const ChartBuffer &buffer, qint64 from, qint64 to, std::vector<Band> bands)
{
    const double oldMin = m_yMin, oldMax = m_yMax;
    m_yMin = m_spec.yMin;
    m_yMax = m_spec.yMax;
    m_columnMs = columnMs(std::max<qint64>(1, to - from), plotColumns());
    for (Line &line : m_lines) {
        line.drawn = buffer.drawnLine(line.style.trace, from, to, m_columnMs);
        toPlot(line);
        if (m_spec.fixedY)
            continue;
        for (const QList<QPointF> &run : line.drawn.runs())
            for (const QPointF &p : run) {
                if (p.x() < double(from) || p.x() > double(to))
                    continue;
                if (p.y() > m_yMax)
                    m_yMax = roundAbove(p.y());
                if (p.y() < m_yMin)
                    m_yMin = -roundAbove(-p.y());
            }
    }
    if (m_yMin != oldMin || m_yMax != oldMax)
        applyY();
    setView(from, to, false);
    m_bands = std::move(bands);
    replot();
}

void StripView::appendLast(const ChartBuffer &buffer, qint64 from, qint64 to, std::vector<Band> bands)
{
    if (buffer.empty())
        return;
    const ChartPoint &p = buffer.back();
    const double oldMin = m_yMin, oldMax = m_yMax;
    const bool moved = setView(from, to, true);
    bool changed = false;
    for (Line &line : m_lines) {
        const std::optional<double> v = p[line.style.trace];
        if (!v)
            continue;
        const std::vector<QPoint> before = tailPixels(line);
        line.drawn.add(p.ms, *v, buffer.lastJoined(line.style.trace));
        // What scrolled out to the left goes, the point the line runs in from kept.
        line.drawn.dropBefore(from);
        line.stale = true;
        takeIntoY(*v);
        changed = changed || tailPixels(line) != before;
    }
    const bool now = moved || m_yMin != oldMin || m_yMax != oldMax || bands != m_bands;
    m_bands = std::move(bands);
    // A moment that only changes the newest pixel column (a long span, several moments a column)
    // is drawn with the next column, or after a column's time at the latest: the plot is drawn
    // once a column rather than once a moment.
    if (now)
        replot();
    else if (changed && !m_pending.isActive())
        m_pending.start(int(std::min<qint64>(liveStepMs(), 60'000)));
}

void StripView::setCursorTime(std::optional<qint64> ms)
{
    if (ms == m_cursor)
        return;
    m_cursor = ms;
    m_plot->update();
}

void StripView::setDragBand(std::optional<Band> band)
{
    if (band == m_drag)
        return;
    m_drag = band;
    m_plot->update();
}

void StripView::paintCursor(QPainter &painter) const
{
    const QRect plot = m_plot->axisRect()->rect();
    painter.setClipRect(plot.adjusted(0, 0, 1, 1));
    if (m_drag) {
        const QRectF r(QPointF(xOf(m_drag->from), plot.top()), QPointF(xOf(m_drag->to), plot.bottom()));
        painter.fillRect(r, DragFill);
        painter.setPen(QPen(DragFill.darker(200), 1));
        painter.drawRect(r);
    }
    if (m_cursor && *m_cursor >= m_shownFrom && *m_cursor <= m_shownTo) {
        painter.setPen(QPen(CursorColour, 1, Qt::DashLine));
        const double x = xOf(*m_cursor);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
}

void StripView::setTitle(const QString &title)
{
    m_plot->setLocale(numberLocale());
    m_title = title;
    // Reading upwards, as a y axis's title.
    QFont font = smallFont(this->font());
    font.setBold(true);
    const QFontMetrics fm(font);
    const int length = fm.horizontalAdvance(title) + 2, height = fm.height();
    const qreal ratio = devicePixelRatioF();
    m_titlePicture = QPixmap(QSize(height, length) * ratio);
    m_titlePicture.setDevicePixelRatio(ratio);
    m_titlePicture.fill(Qt::transparent);
    {
        QPainter p(&m_titlePicture);
        p.setFont(font);
        p.setPen(Qt::black);
        p.translate(0, length);
        p.rotate(-90);
        p.drawText(QPointF(1, fm.ascent()), title);
    }
    m_titleRoom = title.isEmpty() ? 0 : height + TitleGap;
    m_plot->yAxis->setPadding(BasePadding + m_roomLeft + m_titleRoom);
    QFont small = smallFont(this->font());
    for (Line &line : m_lines) {
        line.name = QStaticText(traceName(line.style.trace));
        line.name.setTextFormat(Qt::PlainText);
        line.name.prepare(QTransform(), small);
    }
    replot();
}

QString StripView::title() const
{
    return m_title;
}

void StripView::paintTitle(QPainter &painter) const
{
    const QRect plot = m_plot->axisRect()->rect();
    const QSizeF size = m_titlePicture.deviceIndependentSize();
    painter.drawPixmap(QPointF(BasePadding + m_roomLeft, plot.center().y() - size.height() / 2),
                       m_titlePicture);
}

void StripView::setTimeLabelsVisible(bool visible)
{
    m_plot->xAxis->setTickLabels(visible);
    replot();
}

std::pair<qreal, qreal> StripView::naturalEdges() const
{
    const QRect plot = m_plot->axisRect()->rect();
    return {qreal(plot.left() - m_roomLeft), qreal(plot.right() + 1 + m_roomRight)};
}

void StripView::setAlignRoom(qreal left, qreal right)
{
    const int l = std::max(0, int(std::lround(left)));
    const int r = std::max(0, int(std::lround(right)));
    if (l == m_roomLeft && r == m_roomRight)
        return;
    m_roomLeft = l;
    m_roomRight = r;
    m_plot->yAxis->setPadding(BasePadding + l + m_titleRoom);
    m_plot->axisRect()->setMargins(QMargins(0, 0, BaseRight + r, 0));
    replot();
}

double StripView::xOf(qint64 ms) const
{
    const QRect plot = m_plot->axisRect()->rect();
    return plot.left() + double(ms - m_shownFrom) / double(m_shownTo - m_shownFrom) * plot.width();
}

std::optional<qint64> StripView::timeAt(const QPoint &pos) const
{
    const QRect plot = m_plot->axisRect()->rect();
    if (plot.width() <= 0 || pos.x() < plot.left() || pos.x() > plot.left() + plot.width())
        return std::nullopt;
    return m_shownFrom + qint64(std::llround(double(pos.x() - plot.left()) / plot.width()
                                             * double(m_shownTo - m_shownFrom)));
}

void StripView::pressed(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit resetZoomRequested();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_pressAt = timeAt(event->position().toPoint());
    event->accept();
}

void StripView::moved(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit cursorMoved(timeAt(pos));
    if (m_pressAt && (event->buttons() & Qt::LeftButton)) {
        const QRect plot = m_plot->axisRect()->rect();
        const QPoint clamped(std::clamp(pos.x(), plot.left(), plot.left() + plot.width()),
                             plot.center().y());
        if (const auto t = timeAt(clamped)) {
            m_dragging = Band{std::min(*m_pressAt, *t), std::max(*m_pressAt, *t)};
            emit dragged(m_dragging);
        }
    }
    event->accept();
}

void StripView::released(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressAt) {
        m_pressAt.reset();
        const std::optional<Band> band = m_dragging;
        m_dragging.reset();
        emit dragged(std::nullopt);
        if (band && std::abs(xOf(band->to) - xOf(band->from)) >= MinZoomPixels)
            emit zoomRequested(band->from, band->to);
    }
    event->accept();
}

void StripView::left()
{
    emit cursorMoved(std::nullopt);
}

} // namespace chart
