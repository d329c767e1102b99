/*
 * Puts one shared event filter on the controls under a root that react to the wheel. The filter is
 * a child of the root, found again by its object name, so a later call reuses it and the root
 * deletes it. Focus policy and filter work together: the first stops a turn from giving focus, the
 * second holds back turns while there is none.
 */
#include "widgets/wheel_focus.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

const QString FilterName = QStringLiteral("WheelOnlyWithFocus");

class WheelOnlyWithFocus : public QObject {
public:
    explicit WheelOnlyWithFocus(QObject *parent) : QObject(parent) { setObjectName(FilterName); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is installed on widgets only.
        if (event->type() != QEvent::Wheel || static_cast<QWidget *>(watched)->hasFocus())
            return false;
        // Not taken: the parents may scroll with it.
        event->ignore();
        // True keeps the event from the control itself; the ignore above lets Qt offer it to the
        // parent.
        return true;
    }
};

bool insideScrollArea(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

bool takesTheWheel(const QWidget *w, const QWidget *root)
{
    if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w))
        return true;
    // Spins and combo boxes count wherever they are, a slider or scroll bar only outside a scroll
    // area.
    return qobject_cast<const QAbstractSlider *>(w) && !insideScrollArea(w, root);
}

} // namespace

void takeWheelOnlyWithFocus(QWidget &root)
{
    QObject *filter = root.findChild<QObject *>(FilterName, Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new WheelOnlyWithFocus(&root);
    QList<QWidget *> controls = root.findChildren<QWidget *>();
    // findChildren does not return the root itself.
    controls.prepend(&root);
    for (QWidget *w : controls) {
        if (!takesTheWheel(w, &root))
            continue;
        // Spins and lists take the focus from a wheel turn by default, which would make any turn
        // over them count.
        if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        // Installing the same filter again does not make it run twice.
        w->installEventFilter(filter);
    }
}
