#include "widgets/valueind.h"

#include "widgets/colors.h"

#include <QPainter>

namespace {

// Shrink by scan deletion (nearest source pixel), dropping the scans at the bar's far end:
// the last column, and the last row of a horizontal bar but the first row of a vertical one,
// which grows upward from the bottom row. Either way a bar of n pixels keeps all n.
QImage shrinkDeletingScans(const QImage &src, QSize to, bool keepBottomRow)
{
    QImage out(to, src.format());
    for (int y = 0; y < to.height(); ++y) {
        const int fromEnd = keepBottomRow ? to.height() - 1 - y : y;
        const int sFromEnd = int(qint64(fromEnd) * src.height() / to.height());
        const int sy = keepBottomRow ? src.height() - 1 - sFromEnd : sFromEnd;
        const QRgb *in = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < to.width(); ++x)
            line[x] = in[qint64(x) * src.width() / to.width()];
    }
    return out;
}

// One-pixel frame on r (right and bottom exclusive): `topLeft` on the top and
// left edges, `bottomRight` on the bottom and right edges, which also own the
// top-right and bottom-left corners.
void frame3D(QImage &img, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    QPainter p(&img);
    const int l = r.left(), t = r.top();
    const int rr = r.left() + r.width() - 1;   // last column
    const int bb = r.top() + r.height() - 1;   // last row
    p.fillRect(QRect(QPoint(l, t), QPoint(rr - 1, t)), topLeft);
    p.fillRect(QRect(QPoint(l, t), QPoint(l, bb - 1)), topLeft);
    p.fillRect(QRect(QPoint(rr, t), QPoint(rr, bb)), bottomRight);
    p.fillRect(QRect(QPoint(l, bb), QPoint(rr, bb)), bottomRight);
}

} // namespace

TValueIndicator::TValueIndicator(QWidget *parent)
    : QWidget(parent),
      m_backColor(colorFromBGR(Bgr::Silver)),
      m_part1Color(colorFromBGR(Bgr::Red)),
      m_part2Color(colorFromBGR(0x00FFFF)),   // yellow
      m_part3Color(colorFromBGR(Bgr::Lime))
{
    // Every pixel is painted, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(150, 20);
}

bool TValueIndicator::acceptsValue(int value, int current) const
{
    return value != current && value >= m_minValue && value <= m_maxValue;
}

void TValueIndicator::scheduleRepaint()
{
    // Deferred: the monitor sets several properties per tick, and an unchanged control is not
    // touched at all, so a tick repaints each changed bar once.
    update();
}

void TValueIndicator::setIndicator(int value)
{
    if (!acceptsValue(value, m_indicator))
        return;
    m_indicator = value;
    scheduleRepaint();
}

void TValueIndicator::setFirstPoint(int value)
{
    if (!acceptsValue(value, m_firstPoint))
        return;
    m_firstPoint = value;
    scheduleRepaint();
}

void TValueIndicator::setSecondPoint(int value)
{
    if (!acceptsValue(value, m_secondPoint))
        return;
    m_secondPoint = value;
    scheduleRepaint();
}

#define KES_SET_IF_CHANGED(member, value) \
    do {                                  \
        if ((member) == (value))          \
            return;                       \
        (member) = (value);               \
        scheduleRepaint();                \
    } while (false)

void TValueIndicator::setMinValue(int value) { KES_SET_IF_CHANGED(m_minValue, value); }
void TValueIndicator::setMaxValue(int value) { KES_SET_IF_CHANGED(m_maxValue, value); }
void TValueIndicator::setBackColor(const QColor &color) { KES_SET_IF_CHANGED(m_backColor, color); }
void TValueIndicator::setPart1Color(const QColor &color) { KES_SET_IF_CHANGED(m_part1Color, color); }
void TValueIndicator::setPart2Color(const QColor &color) { KES_SET_IF_CHANGED(m_part2Color, color); }
void TValueIndicator::setPart3Color(const QColor &color) { KES_SET_IF_CHANGED(m_part3Color, color); }
void TValueIndicator::setKind(TIndicatorKind kind) { KES_SET_IF_CHANGED(m_kind, kind); }
void TValueIndicator::setBorder(bool on) { KES_SET_IF_CHANGED(m_border, on); }
void TValueIndicator::setBorder3D(bool on) { KES_SET_IF_CHANGED(m_border3D, on); }

#undef KES_SET_IF_CHANGED

int TValueIndicator::ValueToPixels(int value, int length) const
{
    // 32-bit product, divided in floating point, truncated toward zero.
    const qint32 product = qint32(quint32(value) * quint32(length));
    return int(double(product) / double(m_maxValue));
}

QImage TValueIndicator::picture() const
{
    QImage canvas(size(), QImage::Format_RGB32);
    if (canvas.isNull())
        return canvas;
    canvas.fill(m_backColor);

    QRect r = rect();
    if (m_border3D) {
        frame3D(canvas, r, colorFromBGR(Bgr::Gray), colorFromBGR(Bgr::White));
        r.adjust(1, 1, -1, -1);
    }
    if (m_border) {
        frame3D(canvas, r, Qt::black, Qt::black);
        r.adjust(1, 1, -1, -1);
    }
    if (r.width() <= 0 || r.height() <= 0)
        return canvas;

    // Composed off screen one pixel larger each way, then copied in once,
    // so the bar does not flicker at the monitor's update rate.
    const int w = r.width() + 1;
    const int h = r.height() + 1;
    QImage bar(w, h, QImage::Format_RGB32);
    bar.fill(m_backColor);

    // A scale that is not positive has no bar: only the background shows.
    if (m_maxValue > 0) {
        const bool horizontal = m_kind == ikHorizontal;
        const int length = horizontal ? w : h;
        const int v = m_indicator;
        int p1 = 0, p2 = 0, p3 = 0;
        if (v < m_firstPoint) {
            p1 = ValueToPixels(v, length);
        } else {
            p1 = ValueToPixels(m_firstPoint, length);
            if (v < m_secondPoint) {
                p2 = ValueToPixels(v, length);
            } else {
                p2 = ValueToPixels(m_secondPoint, length);
                p3 = ValueToPixels(v < m_maxValue ? v : m_maxValue, length);
            }
        }

        QPainter p(&bar);
        // Lengths from..to, both included, along the bar from its start
        // (left edge, or bottom edge growing upward); across: the whole bar.
        auto span = [&](int from, int to, const QColor &color) {
            if (to < from)
                return;
            if (horizontal)
                p.fillRect(QRect(QPoint(from, 0), QPoint(to, h - 1)), color);
            else
                p.fillRect(QRect(QPoint(0, h - 1 - to), QPoint(w - 1, h - 1 - from)), color);
        };
        if (p1 > 0)
            span(0, p1 - 1, m_part1Color);
        if (p2 > 0)
            span(p1, p2, m_part2Color);
        if (p3 > 0)
            span(p2, p3, m_part3Color);
    }

    QPainter p(&canvas);
    p.drawImage(r.topLeft(), shrinkDeletingScans(bar, r.size(), m_kind == ikVertical));
    return canvas;
}

void TValueIndicator::paintEvent(QPaintEvent *)
{
    ++m_paintCount;
    QPainter p(this);
    p.drawImage(0, 0, picture());
}
