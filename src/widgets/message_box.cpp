/*
 * Builds a parentless box from a spec, runs it through the caller's showModal and frees it
 * afterwards; on show, the box centres itself over the spec's window.
 */
#include "widgets/message_box.h"

#include <QPointer>
#include <QShowEvent>
#include <QWidget>

namespace {

// Placed over its window the way a child box would be, without being the window's child.
class PlacedMessageBox : public QMessageBox {
public:
    explicit PlacedMessageBox(const MessageBoxSpec &spec)
        : QMessageBox(spec.icon, spec.title, spec.text, spec.buttons), m_over(spec.over)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The base handler runs first, as it may size and place the box itself.
        QMessageBox::showEvent(event);
        if (m_over && m_over->isVisible())
            move(m_over->window()->frameGeometry().center() - rect().center());
    }

private:
    QPointer<QWidget> m_over;
};

} // namespace

int showMessageBox(std::function<int(QDialog *)> showModal, const MessageBoxSpec &spec)
{
    // The QPointer turns null if the box is destroyed during showModal, and deleting null does
    // nothing.
    const QPointer<QMessageBox> box = new PlacedMessageBox(spec);
    box->setObjectName(spec.objectName);
    box->setTextFormat(Qt::PlainText);
    if (spec.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(spec.defaultButton);
    const int pressed = showModal(box);
    delete box.data();
    return pressed;
}
