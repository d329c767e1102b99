#pragma once
// One strip of the chart window: one or more traces over the shared time axis, drawn with
// QCustomPlot. What it draws of a trace is the trace's DrawnLine over the view, at most two points
// a pixel column, so a strip costs what its width shows, whatever the span and the history. The
// off-line bands lie over the lines; the cursor line and the band being dragged for a zoom are
// painted over the plot as it was last drawn, so moving the mouse draws no line again.
#include "chart/chart_buffer.h"

#include <QPen>
#include <QPixmap>
#include <QStaticText>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QCPGraph;
class QPainter;

namespace chart {

class StripPlot;
class StripOverlay;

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
    int decimals = 0;                 // of the y axis's labels
};

class StripView : public QWidget {
    Q_OBJECT
public:
    explicit StripView(const StripSpec &spec, QWidget *parent = nullptr);
    ~StripView() override;

    // Shows [from, to] of the buffer afresh, with the off-line bands given.
    void rebuild(const ChartBuffer &buffer, qint64 from, qint64 to, std::vector<Band> bands);
    // Follows the live view: the buffer's last point is new, and the view is now [from, to].
    void appendLast(const ChartBuffer &buffer, qint64 from, qint64 to, std::vector<Band> bands);

    void setCursorTime(std::optional<qint64> ms);
    void setDragBand(std::optional<Band> band);
    void setTimeLabelsVisible(bool visible);
    // The y axis's title, and the numbers of the axes in the language of the moment.
    void setTitle(const QString &title);
    QString title() const;
    // The plot's edges as it lays itself out without the room added to line it up with the
    // other strips, and that room (the strips' y labels differ in width).
    std::pair<qreal, qreal> naturalEdges() const;
    void setAlignRoom(qreal left, qreal right);

    // The pixel columns of the plot, and the column width the lines were last drawn with.
    int plotColumns() const;
    qint64 drawnColumnMs() const { return m_columnMs; }
    // The lines of a trace as the plot holds them to draw, run by run (x in ms).
    std::vector<QList<QPointF>> drawnRuns(Trace trace) const;
    // The points handed to the painter, all lines together.
    std::size_t pointsDrawn() const;
    const std::vector<Band> &bands() const { return m_bands; }
    qint64 viewFrom() const { return m_from; }
    qint64 viewTo() const { return m_to; }
    std::pair<double, double> yRange() const { return {m_yMin, m_yMax}; }
    // Where the mouse is taken, and the plot's rectangle in its coordinates.
    QWidget *mouseSurface() const;
    QRect plotRect() const;
    // The time under a point of the mouse surface, when it lies over the plot.
    std::optional<qint64> timeAt(const QPoint &surfacePos) const;

signals:
    void cursorMoved(std::optional<qint64> ms);
    void dragged(std::optional<chart::Band> band);
    void zoomRequested(qint64 from, qint64 to);
    void resetZoomRequested();
    void yRangeChanged();
    void plotAreaChanged();

private:
    friend class StripPlot;
    friend class StripOverlay;
    struct Line {
        StripTrace style;
        QCPGraph *graph = nullptr;   // the runs, a gap (NaN) between two
        QCPGraph *lone = nullptr;    // runs of one moment, drawn as a dot
        DrawnLine drawn;
        QStaticText name;   // as the strip's key shows it
        // The plot does not hold the drawn line's latest moments yet: they are handed to it when
        // it is drawn next (a moment that changes no pixel costs no copy of the line).
        mutable bool stale = false;
    };
    void toPlot(const Line &line) const;
    // The stale lines handed to the plot.
    void syncPlot() const;
    // The view [from, to]; snapped: shown with its right edge on the next column. True when
    // what the plot shows moved.
    bool setView(qint64 from, qint64 to, bool snapped);
    // How far the view moves on at a time while it follows live (snapped).
    qint64 liveStepMs() const;
    // Where the last points of a line's last run fall on the screen, and its count of runs.
    std::vector<QPoint> tailPixels(const Line &line) const;
    void takeIntoY(double value);
    void applyY();
    void replot();
    double xOf(qint64 ms) const;
    void paintCursor(QPainter &painter) const;
    void paintTitle(QPainter &painter) const;
    void pressed(QMouseEvent *event);
    void moved(QMouseEvent *event);
    void released(QMouseEvent *event);
    void left();

    StripPlot *m_plot;
    std::vector<Line> m_lines;
    std::vector<Band> m_bands;
    StripSpec m_spec;
    double m_yMin, m_yMax;
    qint64 m_from = 0, m_to = 1;             // the view
    qint64 m_shownFrom = 0, m_shownTo = 1;   // what the plot shows of it
    qint64 m_columnMs = 1;
    std::optional<qint64> m_cursor;
    std::optional<Band> m_drag;
    std::optional<qint64> m_pressAt;
    std::optional<Band> m_dragging;   // the band this strip's own drag covers
    int m_roomLeft = 0, m_roomRight = 0;
    QString m_title;
    QPixmap m_titlePicture;
    int m_titleRoom = 0;   // left of the y axis's labels
    QRect m_lastPlotRect;
    QTimer m_pending;   // a change of the newest column not drawn yet
};

} // namespace chart
