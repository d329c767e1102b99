/*
 * Builds single controls for the procedure dialogs from a parent, a name, a rectangle and, except
 * for the memo, a caption. Each function creates its widget through make, sets its fixed
 * properties and returns it for the caller to fill or show later. A warning is a label with its
 * font, colour and visibility changed.
 */
#include "calib/dialog_parts.h"

#include "widgets/colors.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

namespace dialogparts {
namespace {
// The warnings over the dials: a bold red font of this height.
constexpr int WarningPixels = 27;
const QString WarningFace = QStringLiteral("System");
} // namespace

TPanel *panel(QWidget *parent, const char *name, const QRect &at, const char *caption)
{
    auto *p = make<TPanel>(parent, name, at);
    p->setBevel(TPanel::Bevel::Lowered);
    // The caption is read as Latin-1, one character a byte: an accented letter saved as two UTF-8
    // bytes would show as two characters.
    p->setCaption(QString::fromLatin1(caption));
    return p;
}

QLabel *label(QWidget *parent, const char *name, const QRect &at, const char *caption)
{
    auto *l = make<QLabel>(parent, name, at);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAutoFillBackground(false);
    l->setText(QString::fromLatin1(caption));
    return l;
}

QLabel *warning(QWidget *parent, const char *name, const QRect &at, const char *caption)
{
    QLabel *l = label(parent, name, at, caption);
    l->setFont(kesFont(WarningFace, WarningPixels, true));
    // A copy of the label's palette, so the new colour has no effect until setPalette.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colorFromBGR(Bgr::Red));
    l->setPalette(p);
    l->setWordWrap(true);
    // An explicit hide also keeps the label hidden when its parent is shown.
    l->hide();
    return l;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &at)
{
    auto *m = make<QPlainTextEdit>(parent, name, at);
    m->setReadOnly(true);
    // On the document, so that clearing the memo keeps it.
    QTextOption centred = m->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    // The option was a copy too, and its settings not changed here carry over.
    m->document()->setDefaultTextOption(centred);
    return m;
}

QPushButton *button(QWidget *parent, const char *name, const QRect &at, const char *caption)
{
    auto *b = make<QPushButton>(parent, name, at);
    b->setText(QString::fromLatin1(caption));
    return b;
}

} // namespace dialogparts
