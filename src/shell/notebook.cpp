/*
 * Lets OnChange refuse a page change, and steps pages from the keyboard. Qt reports the change
 * when the new page is already current, so a refusal selects m_current, the last accepted page,
 * again; m_reverting keeps that second change from being asked about.
 */
#include "shell/notebook.h"

#include <QKeyEvent>
#include <QTabBar>

TNoteBook::TNoteBook(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_reverting)
            return;
        // The first page added is not a change anybody asked for.
        if (m_current < 0) {
            m_current = index;
            return;
        }
        bool allow = true;
        if (OnChange)
            OnChange(index, allow);
        if (allow) {
            m_current = index;
            return;
        }
        m_reverting = true;
        setCurrentIndex(m_current);
        m_reverting = false;
    });
}

bool TNoteBook::stepPageFor(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out, so the keypad's page keys count too; any further modifier,
    // such as Shift, leaves the key to others.
    if ((key != Qt::Key_PageDown && key != Qt::Key_PageUp)
        || (modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const bool forward = key == Qt::Key_PageDown;
    // Handing Qt its own key takes over its stepping rules, such as wrapping at the ends and
    // passing over disabled tabs.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    QTabWidget::keyPressEvent(&tab);
    return true;
}
