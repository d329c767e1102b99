/*
 * Paints a bar and a percentage for a progress held between two bounds. The setters keep m_min <=
 * m_progress <= m_max and schedule a repaint only when something changed. Painting and PercentDone
 * both work from those three fields, so bar and text agree.
 */
#include "widgets/gauge.h"

#include "widgets/colors.h"

#include <QFontMetricsF>
#include <QPainter>

TGauge::TGauge(QWidget *parent) : QWidget(parent) {}

void TGauge::setProgress(int value)
{
    if (value < m_min || value > m_max || value == m_progress)
        return;
    m_progress = value;
    update();
}

void TGauge::setMinValue(int value)
{
    if (value > m_max || value == m_min)
        return;
    m_min = value;
    m_progress = qMax(m_progress, m_min);
    update();
}

void TGauge::setMaxValue(int value)
{
    if (value < m_min || value == m_max)
        return;
    m_max = value;
    m_progress = qMin(m_progress, m_max);
    update();
}

void TGauge::setForeColor(std::uint32_t bgr)
{
    if (bgr == m_foreColor)
        return;
    m_foreColor = bgr;
    update();
}

void TGauge::setBackColor(std::uint32_t bgr)
{
    if (bgr == m_backColor)
        return;
    m_backColor = bgr;
    update();
}

int TGauge::PercentDone() const
{
    // No range, no progress to show: a heating time of 0 leaves the gauge empty.
    const qint64 range = qint64(m_max) - m_min;
    if (range <= 0)
        return 0;
    // The 64-bit product cannot overflow. The division truncates: 2 of 0..3 gives 66, and 100
    // appears only when the progress equals m_max.
    return int((qint64(m_progress) - m_min) * 100 / range);
}

TextPlace TGauge::textPlace() const
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const QString text = QStringLiteral("%1%").arg(PercentDone());
    return {text, QFontMetricsF(font(), this).boundingRect(QRectF(inner), Qt::AlignCenter, text),
            QRectF(inner)};
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    p.fillRect(outer, colorFromBGR(0x000000));
    p.fillRect(inner, colorFromBGR(m_backColor));
    const qint64 range = qint64(m_max) - m_min;
    // The same sum in pixels: a progress of 50 in 0..100 fills 99 of 198 inner pixels.
    const int filled = range <= 0 ? 0 : int((qint64(m_progress) - m_min) * inner.width() / range);
    const QRect bar(inner.topLeft(), QSize(filled, inner.height()));
    p.fillRect(bar, colorFromBGR(m_foreColor));

    // The percentage reads in the back colour over the bar and in the fore colour beside it.
    const QString text = textPlace().text;
    p.setClipRect(inner);
    p.setPen(colorFromBGR(m_foreColor));
    p.drawText(inner, Qt::AlignCenter, text);
    // The same text at the same place again, clipped to the bar, so a digit that straddles the
    // bar's end changes colour midway.
    p.setClipRect(bar);
    p.setPen(colorFromBGR(m_backColor));
    p.drawText(inner, Qt::AlignCenter, text);
}
