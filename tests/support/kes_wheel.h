#pragma once
// A turn of the mouse wheel over a control, as the fitter's hand makes it.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace kestest {

// Notches of the wheel (up positive) at the middle of the control. From the mouse it comes as
// the window system hands it over, which may give the focus to what is under it first; else it
// is sent straight to the control.
inline void turnWheel(QWidget *control, int notches, bool fromTheMouse)
{
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    if (!fromTheMouse) {
        QApplication::sendEvent(control, &wheel);
        return;
    }
    // sendEvent would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(control, &wheel);
}

} // namespace kestest
