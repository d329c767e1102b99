#pragma once
// The pieces the procedure dialogs are laid out with: each control named, placed and set as
// the dialog's design gives it.
#include <QRect>
#include <QString>

#include <cstdint>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TMotoMetr;
class TPanel;

namespace dialogparts {

template <typename W>
W *make(QWidget *parent, const char *name, const QRect &at)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(at);
    return widget;
}

// A panel with a lowered bevel and the given design caption.
TPanel *panel(QWidget *parent, const char *name, const QRect &at, const char *caption = "");
// The dialogs' tachometer: dial colours, units and title of the design, no danger zone.
TMotoMetr *tachometer(QWidget *parent, const char *name, const QRect &at, int maxValue, int marks);
// A label of fixed size and centred text, transparent over what lies under it; its texts come
// from the dictionary and the board, never markup.
QLabel *label(QWidget *parent, const char *name, const QRect &at, const char *caption);
// The big red warning laid over a dial; hidden until the procedure shows it.
QLabel *warning(QWidget *parent, const char *name, const QRect &at, const char *caption);
// A memo that only shows the procedure's instructions, centred.
QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &at);
QPushButton *button(QWidget *parent, const char *name, const QRect &at, const char *caption);

} // namespace dialogparts
