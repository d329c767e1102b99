/*
 * Keeps a list of texts, one radio button for each and the selected index in step. The button's id
 * in the exclusive group is its index in both lists, so a click arrives as an index and goes
 * through setItemIndex, the one place that raises Click. A change to the number of items goes
 * through rebuild, which makes all buttons anew and raises no Click.
 */
#include "widgets/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // idClicked comes from a click, not from setChecked, so a selection made by code does not come
    // back through here.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        // A click on the item already selected changes nothing.
        if (id != m_index)
            setItemIndex(id);
    });
}

QString TRadioGroup::itemText(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : QString();
}

void TRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    rebuild();
}

void TRadioGroup::setItemText(int index, const QString &text)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The button stays, and with it the selection and layout.
    m_items[index] = text;
    m_buttons.at(index)->setText(text);
}

void TRadioGroup::addItem(const QString &text)
{
    m_items.append(text);
    rebuild();
}

void TRadioGroup::clearItems()
{
    m_items.clear();
    // Cleared here without Click; setItemIndex(-1) would raise it.
    m_index = -1;
    rebuild();
}

QRadioButton *TRadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < -1)
        index = -1;
    // With three items, 7 becomes 2. With none, count() - 1 is -1, so any index ends as nothing
    // selected.
    if (index > count() - 1)
        index = count() - 1;
    if (index == m_index)
        return;
    // Stored before Click is raised, so a receiver reading ItemIndex gets the new value.
    m_index = index;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button by itself.
        m_group->setExclusive(false);
        for (QRadioButton *b : m_buttons)
            b->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_buttons.at(index)->setChecked(true);
    }
    emit Click();
}

void TRadioGroup::rebuild()
{
    for (QRadioButton *b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        auto *b = new QRadioButton(m_items.at(i), this);
        m_group->addButton(b, i);
        m_buttons.append(b);
        // A child added to a parent already on screen stays hidden until shown.
        b->show();
    }
    // The selection is kept by position, not by text: index 2 survives a new list of three items,
    // but becomes -1 with two.
    if (m_index >= int(m_items.size()))
        m_index = -1;
    if (m_index >= 0)
        m_buttons.at(m_index)->setChecked(true);
    placeButtons();
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    placeButtons();
}

void TRadioGroup::placeButtons()
{
    // The items share the room below the caption evenly, as a one-column radio group does.
    if (m_buttons.isEmpty())
        return;
    const int top = 16;
    const int bottom = 4;
    const int room = qMax(0, height() - top - bottom);
    // At height 110 with three items, room is 90 and each row 30. The buttons are 20 high, centred
    // in their rows at y 21, 51 and 81.
    const int rowHeight = room / int(m_buttons.size());
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int h = qMin(rowHeight, 20);
        const int y = top + i * rowHeight + (rowHeight - h) / 2;
        m_buttons.at(i)->setGeometry(8, y, qMax(0, width() - 12), h);
    }
}
