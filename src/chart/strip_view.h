#pragma once
// One strip of the chart window: a chart of one or more traces over the shared time axis. Each
// run of joined points is a line series of its own, so a gap is a gap; the off-line bands, the
// cursor line and the band being dragged for a zoom are painted over the plot.
#include "chart/chart_buffer.h"

#include <QChartView>
#include <QPen>

#include <deque>
#include <optional>
#include <vector>

class QChart;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace chart {

struct StripTrace {
    Trace trace;
    QPen pen;
};

struct StripSpec {
    QString title;                    // the y axis's title: "Engine speed (rpm)"
    std::vector<StripTrace> traces;
    // The y axis starts with [yMin, yMax] and grows to take in larger values unless fixed.
    double yMin = 0;
    double yMax = 1;
    bool fixedY = false;
    QString labelFormat = QStringLiteral("%.0f");
};

class StripView : public QChartView {
    Q_OBJECT
public:
    explicit StripView(const StripSpec &spec, QWidget *parent = nullptr);

    // Shows [from, to] of the buffer afresh.
    void rebuild(const ChartBuffer &buffer, qint64 from, qint64 to);
    // Follows the live view: the buffer's last point is new, and the view is now [from, to].
    void appendLast(const ChartBuffer &buffer, qint64 from, qint64 to);

    void setCursorTime(std::optional<qint64> ms);
    void setDragBand(std::optional<Band> band);
    void setTimeLabelsVisible(bool visible);
    // The plot's edges as the chart lays itself out without the room added to line it up
    // with the other strips, and that room (the strips' y labels differ in width).
    std::pair<qreal, qreal> naturalEdges() const;
    void setAlignRoom(qreal left, qreal right);

    QChart *chartItem() const { return m_chart; }
    QValueAxis *valueAxis() const { return m_y; }
    QDateTimeAxis *timeAxis() const { return m_x; }
    // The line series of a trace, oldest first: one per run of joined points.
    const std::deque<QLineSeries *> &runsOf(Trace trace) const;
    const std::vector<Band> &bands() const { return m_bands; }
    qint64 viewFrom() const { return m_from; }
    qint64 viewTo() const { return m_to; }
    // The time under a point of the view, when it lies over the plot.
    std::optional<qint64> timeAt(const QPoint &viewPos) const;

signals:
    void cursorMoved(std::optional<qint64> ms);
    void dragged(std::optional<chart::Band> band);
    void zoomRequested(qint64 from, qint64 to);
    void resetZoomRequested();
    void yRangeChanged();

protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Line {
        StripTrace style;
        std::deque<QLineSeries *> runs;
    };
    QLineSeries *newRun(Line &line);
    void dropRun(Line &line);
    void setView(qint64 from, qint64 to);
    void takeIntoY(double value);
    void applyY();
    void trimBefore(qint64 from);
    double oldestPoint() const;   // the x of the oldest point drawn, max() when none
    double xOf(qint64 ms) const;

    QChart *m_chart;
    QDateTimeAxis *m_x;
    QValueAxis *m_y;
    std::vector<Line> m_lines;
    std::vector<Band> m_bands;
    StripSpec m_spec;
    double m_yMin, m_yMax;
    qint64 m_from = 0, m_to = 1;
    std::optional<qint64> m_cursor;
    std::optional<Band> m_drag;
    std::optional<qint64> m_pressAt;
    std::optional<Band> m_dragging;   // the band this strip's own drag covers
    qreal m_roomLeft = 0, m_roomRight = 0;
};

} // namespace chart
