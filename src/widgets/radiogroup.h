#pragma once
// A captioned group of radio items in one column, selected by index. Selecting another item,
// by hand or from code, raises Click; selecting the item already selected raises nothing.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items);      // keeps the index when it is still valid
    int count() const { return int(m_items.size()); }
    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    void addItem(const QString &text);
    void clearItems();

    int ItemIndex() const { return m_index; }
    // Limited to -1 (nothing selected) .. count() - 1.
    void setItemIndex(int index);

    QRadioButton *button(int index) const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeButtons();

    QStringList m_items;
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
    int m_index = -1;
};
