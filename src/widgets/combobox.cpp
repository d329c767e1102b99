/*
 * Passes index changes on as Change, except while m_quiet mutes them during list edits.
 */
#include "widgets/combobox.h"

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            emit Change();
    });
}

void TComboBox::appendItem(const QString &text)
{
    const int before = currentIndex();
    m_quiet = true;
    addItem(text);
    // addItem selects item 0 of an empty list; this restores -1.
    setCurrentIndex(before);
    m_quiet = false;
}

void TComboBox::clearItems()
{
    const bool hadSelection = currentIndex() >= 0;
    m_quiet = true;
    clear();
    m_quiet = false;
    if (hadSelection)
        emit Change();
}
