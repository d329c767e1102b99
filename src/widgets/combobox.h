#pragma once
// A drop-down list whose Change fires whenever the selected index changes, from code or by
// hand. Adding items never selects one by itself (a plain QComboBox selects the first item
// added to an empty list, which would look like a choice nobody made).
#include <QComboBox>

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    void appendItem(const QString &text);
    void clearItems();

signals:
    void Change();

private:
    bool m_quiet = false;
};
