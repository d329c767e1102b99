/*
 * Draws a round gauge in two layers: a dial cached in m_frame and a needle XORed onto the same
 * image. A changed dial property or a resize only marks the cache invalid; the next paint or
 * picture() rebuilds it through dialLayout, drawDial and one drawNeedle. setPosition leaves the
 * dial alone and XORs the needle at the old value, then at the new one. The erase works only if it
 * repeats the earlier line exactly, so the needle uses the centre and radius saved at the last
 * rebuild, and its colour and scale change only through changed().
 */
#include "widgets/motometr.h"

#include "widgets/colors.h"
#include "widgets/make.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kScaleDegrees = 270;
// Degree 0 lies at the lower left; the 270-degree sweep runs over the top to the lower right, at
// screen angle 405.
constexpr int kScaleStart = 135;      // screen angle of scale degree 0
constexpr int kMaxTextLength = 255;
constexpr int kMaxFontNameLength = 31;
// Beyond this a zone limit is nonsense (thousands of turns); it is not drawn.
constexpr double kMaxZoneDegrees = 1e6;

// Round half to even, as the dial's arithmetic has always rounded.
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

// Angles grow clockwise because y points down: around (105, 105) with radius 100, 0 degrees gives
// (205, 105) and 90 gives (105, 205).
QPoint polar(int cx, int cy, double radius, double screenDegrees)
{
    const double a = screenDegrees * kPi / 180.0;
    return QPoint(roundEven(cx + radius * std::cos(a)), roundEven(cy + radius * std::sin(a)));
}

// Points to pixels at the classic 96 dpi, rounded half away from zero.
int pointsToPixels(int points)
{
    // Half the divisor is added before the truncating division: 8 points give (768 + 36) / 72 = 11
    // pixels.
    return (points * 96 + (points >= 0 ? 36 : -36)) / 72;
}

// Shortest general form, up to 15 significant digits, point as separator.
QString floatText(double v)
{
    return QString::number(v, 'g', 15);
}

// The box of a text centred on x with its bottom on y.
QRect textBox(const QFont &font, const QPoint &at, const QString &text)
{
    // drawTextAt and textPlaces both measure here, so with the same font the reported boxes match
    // the painted ones.
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();
    return QRect(at.x() - w / 2, at.y() - h, w, h);
}

// Text centred on x with its bottom on y, over a box in the current brush.
void drawTextAt(QPainter &p, const QPoint &at, const QString &text, const QColor &background)
{
    const QFontMetrics fm(p.font());
    const QRect box = textBox(p.font(), at, text);
    p.fillRect(box, background);
    p.drawText(QPoint(box.left(), at.y() - fm.descent()), text);
}

} // namespace

QString kesFontFamily(const QString &requested)
{
    if (!requested.isEmpty() && QFontDatabase::hasFamily(requested))
        return requested;
    QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (family.isEmpty())
        family = QApplication::font().family();
    return family;
}

QFont kesFont(const QString &requested, int pixelHeight, bool bold)
{
    QFont f(kesFontFamily(requested));
    // A pixel size must be positive, and on a tiny widget the radius, and with it the text size,
    // can fall to 0 or below.
    f.setPixelSize(qMax(1, pixelHeight));
    f.setBold(bold);
    return f;
}

const QString TMotoMetr::DialMark = QStringLiteral("RPM");

TMotoMetr::TMotoMetr(QWidget *parent)
    : QWidget(parent),
      m_colorBack(colorFromBGR(Bgr::Silver)),
      m_colorScale(colorFromBGR(Bgr::Black)),
      m_colorFont(colorFromBGR(Bgr::White)),
      m_colorNeedle(colorFromBGR(Bgr::Orange)),
      m_colorDangerZ(colorFromBGR(Bgr::Red)),
      m_colorBorder(colorFromBGR(Bgr::Gray))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(210, 210);
}

QFont TMotoMetr::textFont(int pointSize, bool bold) const
{
    return kesFont(m_fontName, pointsToPixels(pointSize), bold);
}

// ---- properties -----------------------------------------------------------

void TMotoMetr::changed()
{
    // The dial is rebuilt at the next paint; several changes in one tick rebuild it once.
    m_frameValid = false;
    update();
}

// The return leaves the setter itself, so an equal value costs no rebuild. The value argument is
// evaluated twice and must have no side effects. A NaN never equals itself, so it counts as a
// change each time.
#define KES_SET_IF_CHANGED(member, value) \
    do {                                  \
        if ((member) == (value))          \
            return;                       \
        (member) = (value);               \
        changed();                        \
    } while (false)

void TMotoMetr::setMaxValue(int value) { KES_SET_IF_CHANGED(m_maxValue, value); }
void TMotoMetr::setDangerZoneMin(float value) { KES_SET_IF_CHANGED(m_dangerZoneMin, value); }
void TMotoMetr::setDangerZoneMax(float value) { KES_SET_IF_CHANGED(m_dangerZoneMax, value); }
void TMotoMetr::setUnits(const QString &text) { KES_SET_IF_CHANGED(m_units, text.left(kMaxTextLength)); }
void TMotoMetr::setTitle(const QString &text) { KES_SET_IF_CHANGED(m_title, text.left(kMaxTextLength)); }
void TMotoMetr::setMarks(qint16 value) { KES_SET_IF_CHANGED(m_marks, value); }
void TMotoMetr::setDangerZone(bool on) { KES_SET_IF_CHANGED(m_dangerZone, on); }
void TMotoMetr::setColorBack(const QColor &color) { KES_SET_IF_CHANGED(m_colorBack, color); }
void TMotoMetr::setColorScale(const QColor &color) { KES_SET_IF_CHANGED(m_colorScale, color); }
void TMotoMetr::setColorFont(const QColor &color) { KES_SET_IF_CHANGED(m_colorFont, color); }
void TMotoMetr::setColorNeedle(const QColor &color) { KES_SET_IF_CHANGED(m_colorNeedle, color); }
void TMotoMetr::setColorDangerZ(const QColor &color) { KES_SET_IF_CHANGED(m_colorDangerZ, color); }
void TMotoMetr::setColorBorder(const QColor &color) { KES_SET_IF_CHANGED(m_colorBorder, color); }
void TMotoMetr::setFontName(const QString &name) { KES_SET_IF_CHANGED(m_fontName, name.left(kMaxFontNameLength)); }

#undef KES_SET_IF_CHANGED

void TMotoMetr::setPosition(float value)
{
    // m_position holds the clamped value: at 70 of 70, setting 90 still passes this test, erases
    // and redraws the needle in the same place and ends at 70.
    if (value == m_position)
        return;
    // With no dial on screen yet there is nothing to XOR; the clamp still
    // applies, and the next paint draws the needle once on the new dial.
    QImage *target = frameFits() ? &m_frame : nullptr;
    // drawNeedle reads m_position, so the old needle has to be erased before the new value is
    // stored.
    QRect dirty = drawNeedle(target);    // erase the old needle
    m_position = value;
    dirty |= drawNeedle(target);         // draw the new one
    // Only the needle's old and new places are shown again, at the next paint.
    if (target && !dirty.isEmpty())
        update(dirty);
}

// ---- layout ---------------------------------------------------------------

TMotoMetrDial TMotoMetr::dialLayout() const
{
    TMotoMetrDial d;
    const int w = width(), h = height();
    // The 4 pixels make room for the face, which reaches 3 beyond R, and for its thick outline: a
    // 210 by 210 widget gives R = 101.
    d.R = qMin(w, h) / 2 - 4;
    d.cx = w / 2;
    d.cy = h / 2;
    const int R = d.R, cx = d.cx, cy = d.cy;

    // Ellipse corners, right and bottom exclusive: (l, t) to (r, b) covers
    // the pixels l..r-1 and t..b-1.
    d.faceRect = QRect(cx - R - 3, cy - R - 3, 2 * (R + 3), 2 * (R + 3));
    d.hub = roundEven(0.15 * R);
    d.hubRect = QRect(cx - d.hub, cy - d.hub, 2 * d.hub, 2 * d.hub);

    d.textPointSize = roundEven(8.0 * R / 102);
    d.numberPointSize = roundEven(9.0 * R / 102);
    d.titleAt = QPoint(cx, cy - roundEven(0.4 * R));
    d.unitsAt = QPoint(cx, cy - roundEven(0.25 * R));
    d.markTextAt = QPoint(cx, cy + roundEven(0.55 * R));

    if (m_dangerZone && m_maxValue > m_dangerZoneMin && m_maxValue > 0) {
        // Limits 23 and 35 on a scale of 70 give 88.7 and 135, so the zone spans degrees 89 to
        // 135.
        const double a1 = std::nearbyint(double(kScaleDegrees) * m_dangerZoneMin / m_maxValue);
        const double a2 = std::nearbyint(double(kScaleDegrees) * m_dangerZoneMax / m_maxValue);
        // Tested before the casts to int, which are undefined for NaN, infinite or out-of-range
        // values; the limit also bounds the polygon's size.
        const bool sane = std::isfinite(a1) && std::isfinite(a2)
                          && std::fabs(a1) <= kMaxZoneDegrees && std::fabs(a2) <= kMaxZoneDegrees;
        // Two points for each whole degree, both ends included: 89 to 135 is 47 degrees, so n =
        // 94. Reversed limits give 0 or less and no zone.
        const int n = sane ? (int(a2) - int(a1) + 1) * 2 : 0;
        if (n > 0) {
            d.zone = true;
            d.zoneFirstDegree = int(a1);
            d.zoneLastDegree = int(a2);
            d.zonePolygon.resize(n);
            for (int i = 0; i < n / 2; ++i) {
                const double angle = i + a1 + kScaleStart;
                d.zonePolygon[i] = polar(cx, cy, R, angle);
                // The inner arc is filled from the back, so the outline runs along points 0..46
                // outside and returns along 47..93 inside without crossing itself.
                d.zonePolygon[n - 1 - i] = polar(cx, cy, R - 0.15 * R, angle);
            }
        }
    }

    if (m_maxValue > 0 && m_marks > 0) {
        const QFontMetrics fm(textFont(d.numberPointSize, true));
        const int halfA = roundEven(fm.height() / 2.0);
        const double step = double(kScaleDegrees) / m_marks;
        double m = 0;
        for (int i = 0; i <= m_marks; ++i) {
            TMotoMetrDial::Number num;
            num.labelPoint = polar(cx, cy, R - 0.28 * R, m + kScaleStart);
            num.text = floatText(i * (double(m_maxValue) / m_marks));
            // textBox measures upwards from the text's bottom, so moving down half a line height
            // centres the number on labelPoint.
            num.textAnchor = num.labelPoint + QPoint(0, halfA);
            d.numbers.append(num);

            TMotoMetrDial::Mark mark;
            mark.scaleDegrees = m;
            mark.outer = polar(cx, cy, R, m + kScaleStart);
            mark.inner = polar(cx, cy, R - 0.15 * R, m + kScaleStart);
            d.majorMarks.append(mark);
            m += step;
        }
        m = 0;
        // One minor mark sits halfway through each interval, one fewer than the major marks: with
        // 6 marks the step is 45 and the first lies at 22.5.
        for (int j = 0; j < m_marks; ++j) {
            TMotoMetrDial::Mark mark;
            mark.scaleDegrees = m + double(kScaleDegrees) / (2 * m_marks);
            mark.outer = polar(cx, cy, R, mark.scaleDegrees + kScaleStart);
            mark.inner = polar(cx, cy, R - 0.12 * R, mark.scaleDegrees + kScaleStart);
            d.minorMarks.append(mark);
            m += step;
        }
    }
    return d;
}

TMotoMetrNeedle TMotoMetr::needleLayout() const
{
    TMotoMetrNeedle n;
    if (m_maxValue <= 0)
        return n;
    n.drawn = true;
    // Whole degrees only, so a small move may land on the same line. 35 of 70 gives 135, which
    // with kScaleStart is screen angle 270, straight up.
    n.scaleDegrees = roundEven(double(m_position) * kScaleDegrees / m_maxValue);
    const double angle = n.scaleDegrees + kScaleStart;
    // These come from the last rebuild, not from the current size, so that an erase meets the
    // pixels that were drawn.
    n.from = polar(m_cx, m_cy, m_radius - 0.15 * m_radius, angle);
    n.to = polar(m_cx, m_cy, m_radius - roundEven(0.85 * m_radius), angle);
    return n;
}

QVector<TextPlace> TMotoMetr::textPlaces() const
{
    const TMotoMetrDial d = dialLayout();
    const QRectF face = QRectF(d.faceRect & rect());
    QVector<TextPlace> places;
    const QFont text = textFont(d.textPointSize, false);
    for (const auto &[at, s] : {std::pair{d.titleAt, m_title}, std::pair{d.unitsAt, m_units},
                                std::pair{d.markTextAt, DialMark}})
        places.append({s, QRectF(textBox(text, at, s)), face});
    const QFont number = textFont(d.numberPointSize, true);
    for (const TMotoMetrDial::Number &num : d.numbers)
        places.append({num.text, QRectF(textBox(number, num.textAnchor, num.text)), face});
    return places;
}

// ---- drawing --------------------------------------------------------------

void TMotoMetr::drawDial(QImage &target, const TMotoMetrDial &d) const
{
    QPainter p(&target);
    // The painter works in widget coordinates; at ratio 2 the image's own size() would be twice
    // too large here.
    p.fillRect(QRectF(QPointF(0, 0), target.deviceIndependentSize()), m_colorBack);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Integer coordinates name pixels: draw through their centres.
    p.translate(0.5, 0.5);

    // The outline runs through the centres of the first and last pixels.
    auto ellipse = [&](const QRect &box) {
        p.drawEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    };

    p.setBrush(m_colorScale);
    p.setPen(QPen(m_colorBorder, 3));
    ellipse(d.faceRect);
    p.setPen(QPen(m_colorBorder, 1));
    ellipse(d.hubRect);

    p.setPen(m_colorFont);
    p.setFont(textFont(d.textPointSize, false));
    // The text boxes take the face colour, as the brush still holds it.
    p.translate(-0.5, -0.5);
    // The half-pixel shift is undone for text, because an antialiased box fill at half coordinates
    // would have blurred edges.
    drawTextAt(p, d.titleAt, m_title, m_colorScale);
    drawTextAt(p, d.unitsAt, m_units, m_colorScale);
    drawTextAt(p, d.markTextAt, DialMark, m_colorScale);
    p.translate(0.5, 0.5);

    // Painted before the marks, which lie in the same outer ring and have to show on top of it.
    if (d.zone) {
        p.setPen(QPen(m_colorDangerZ, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(m_colorDangerZ);
        p.drawPolygon(d.zonePolygon.constData(), int(d.zonePolygon.size()));
        p.setBrush(m_colorScale);
    }

    p.setFont(textFont(d.numberPointSize, true));
    p.setPen(m_colorFont);
    for (const TMotoMetrDial::Number &num : d.numbers) {
        p.translate(-0.5, -0.5);
        drawTextAt(p, num.textAnchor, num.text, m_colorScale);
        p.translate(0.5, 0.5);
    }
    p.setPen(QPen(m_colorFont, 2, Qt::SolidLine, Qt::RoundCap));
    for (const TMotoMetrDial::Mark &mark : d.majorMarks)
        p.drawLine(mark.outer, mark.inner);
    p.setPen(QPen(m_colorFont, 1, Qt::SolidLine, Qt::RoundCap));
    for (const TMotoMetrDial::Mark &mark : d.minorMarks)
        p.drawLine(mark.outer, mark.inner);
}

QRect TMotoMetr::drawNeedle(QImage *target)
{
    // Without a positive scale there is no needle, and m_position keeps its value unclamped.
    if (m_maxValue <= 0)
        return QRect();
    // The clamped value is the one kept.
    if (m_position > m_maxValue)
        m_position = float(m_maxValue);
    // NaN fails every ordered comparison, so it needs its own test.
    if (m_position < 0 || std::isnan(m_position))
        m_position = 0;
    if (!target)
        return QRect();

    const TMotoMetrNeedle n = needleLayout();
    QPainter p(target);
    // XOR, unsmoothed: a second pass over the very same pixels erases it.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Over black the XOR shows m_colorNeedle unchanged; over another colour it shows the bitwise
    // mix of both.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(m_colorNeedle, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(n.from, n.to);
    ++m_needleDraws;
    // normalized() is needed because the needle can point in any direction; the margin takes in
    // the pen's width.
    return QRect(n.from, n.to).normalized().adjusted(-3, -3, 3, 3);
}

void TMotoMetr::rebuildFrame()
{
    const TMotoMetrDial d = dialLayout();
    // In the screen's own pixels, so that the numbers stay sharp on a scaled desktop; the
    // painters on it work in the widget's coordinates all the same.
    const qreal ratio = devicePixelRatioF();
    m_frame = QImage(size() * ratio, QImage::Format_RGB32);
    m_frame.setDevicePixelRatio(ratio);
    // A widget with no width or height gives a null image; the cache stays invalid and the next
    // paint tries again.
    if (m_frame.isNull()) {
        m_frameValid = false;
        return;
    }
    drawDial(m_frame, d);
    ++m_dialBuilds;
    // needleLayout reads these three, so they must be set before drawNeedle below.
    m_cx = d.cx;
    m_cy = d.cy;
    m_radius = d.R;
    m_frameValid = true;
    drawNeedle(&m_frame);    // exactly once after the dial
}

bool TMotoMetr::frameFits() const
{
    // The ratio can change without a resize, so it is compared too. Rounding evens out: a width of
    // 210 at ratio 1.25 is stored as 263 pixels, or 210.4 units, which toSize turns back into 210.
    return m_frameValid && m_frame.devicePixelRatio() == devicePixelRatioF()
           && m_frame.deviceIndependentSize().toSize() == size();
}

QImage TMotoMetr::picture()
{
    if (!frameFits())
        rebuildFrame();
    // QImage shares its data implicitly: the caller's picture keeps its pixels when a later needle
    // draw changes m_frame.
    return m_frame;
}

void TMotoMetr::paintEvent(QPaintEvent *event)
{
    ++m_paintCount;
    if (!frameFits())
        rebuildFrame();
    QPainter p(this);
    // Only the exposed part is copied. The source is in image pixels: x = 100 at ratio 2 reads
    // from pixel 200.
    const QRectF shown(event->rect());
    const qreal ratio = m_frame.devicePixelRatio();
    p.drawImage(shown, m_frame,
                QRectF(shown.topLeft() * ratio, shown.size() * ratio));
}

void TMotoMetr::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frameValid = false;
}

TMotoMetr *designTachometer(QWidget *parent, const char *name, const QRect &at, int maxValue,
                            int marks)
{
    auto *t = make<TMotoMetr>(parent, name, at);
    // None of these setters draws; they at most invalidate the frame, so the first paint builds
    // the dial once for all of them.
    t->setFontName(QStringLiteral("Century Gothic"));
    t->setColorScale(colorFromBGR(Bgr::Black));
    t->setColorBack(colorFromBGR(Bgr::Silver));
    t->setColorFont(colorFromBGR(Bgr::White));
    t->setColorNeedle(colorFromBGR(Bgr::Orange));
    t->setColorBorder(colorFromBGR(Bgr::Gray));
    t->setMaxValue(maxValue);
    // marks has to fit in 16 bits to survive this cast.
    t->setMarks(qint16(marks));
    t->setUnits(QStringLiteral("1/min"));
    t->setTitle(QStringLiteral("x 100"));
    t->setDangerZone(false);
    return t;
}
