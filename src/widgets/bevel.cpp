#include "widgets/bevel.h"

#include <QPainter>

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLineWidth(1);
    applyShape();
}

void TBevel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    applyShape();
}

void TBevel::applyShape()
{
    // A frame two pixels high cannot show inside a one-pixel bevel: draw it as a line.
    if (height() <= 1)
        setFrameStyle(QFrame::HLine | QFrame::Sunken);
    else if (width() <= 1)
        setFrameStyle(QFrame::VLine | QFrame::Sunken);
    else
        setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void TBevel::paintEvent(QPaintEvent *event)
{
    // A one-pixel line has room for the shadow edge only (a frame would draw its light edge).
    if (height() <= 1 || width() <= 1) {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Dark));
        return;
    }
    QFrame::paintEvent(event);
}
