#pragma once
// The pieces the procedure dialogs are laid out with: each control named, placed and set as
// the dialog's design gives it.
#include "widgets/make.h"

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

// A panel with a lowered bevel and the given design caption.
TPanel *panel(QWidget *parent, const char *name, const QRect &at, const char *caption = "");
// A label of fixed size and centred text, transparent over what lies under it; its texts come
// from the dictionary and the board, never markup.
QLabel *label(QWidget *parent, const char *name, const QRect &at, const char *caption);
// The big red warning laid over a dial; hidden until the procedure shows it.
QLabel *warning(QWidget *parent, const char *name, const QRect &at, const char *caption);
// A memo that only shows the procedure's instructions, centred.
QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &at);
QPushButton *button(QWidget *parent, const char *name, const QRect &at, const char *caption);

} // namespace dialogparts
