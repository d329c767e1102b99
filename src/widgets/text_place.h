#pragma once
// Where a control that paints its own texts puts one, and the room it has for it, so a check can
// tell a text that does not fit from the layout alone, without reading pixels.
#include <QRectF>
#include <QString>

struct TextPlace {
    QString text;
    QRectF box;    // what the text takes as painted
    QRectF room;   // where it may go without being cut or running over the drawing
};
