#pragma once
// A child widget under the name and at the place the window's design gives it.
#include <QRect>
#include <QString>
#include <QWidget>

template <typename W>
W *make(QWidget *parent, const char *name, const QRect &at)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(at);
    return widget;
}
