#pragma once
// A live value the tool can no longer read is drawn greyed, as the style draws a disabled
// control's picture. Only the look changes: the widget takes its values, clicks and menus as
// before, so nothing it does on line depends on it.
class QWidget;

void setStale(QWidget *widget, bool stale);
bool isStale(const QWidget *widget);
