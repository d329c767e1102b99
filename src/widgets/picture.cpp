/*
 * Draws one SVG resource on a plain widget. setPicture loads the renderer and schedules a repaint,
 * and paintEvent draws only when hasPicture finds the loaded renderer valid.
 */
#include "widgets/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

TImage::TImage(QWidget *parent) : QWidget(parent) {}

// Defined here, where QSvgRenderer is a complete type: the unique_ptr cannot delete the type the
// header only declares.
TImage::~TImage() = default;

void TImage::setPicture(const QString &resource)
{
    // The monitor copies a picture on every tick: only a different one is loaded.
    if (resource == m_picture)
        return;
    // The name is kept even when loading fails, so setting the same name again does not retry it.
    m_picture = resource;
    m_renderer = std::make_unique<QSvgRenderer>(resource);
    update();
}

void TImage::setPictureFrom(const TImage *source)
{
    // A null source leaves the current picture in place.
    if (source)
        setPicture(source->Picture());
}

void TImage::setStretch(bool on)
{
    if (on == m_stretch)
        return;
    m_stretch = on;
    update();
}

bool TImage::hasPicture() const
{
    // There is no renderer until the first setPicture.
    return m_renderer && m_renderer->isValid();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!hasPicture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF target = m_stretch ? QRectF(rect())
                                    : QRectF(QPointF(0, 0), QSizeF(m_renderer->defaultSize()));
    m_renderer->render(&painter, target);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
