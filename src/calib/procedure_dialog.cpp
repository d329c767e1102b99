#include "calib/procedure_dialog.h"

#include "widgets/wheel_focus.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TProcedureDialog::TProcedureDialog(QWidget *parent) : QDialog(parent)
{
    // Single border, no border icons: only the procedure closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TProcedureDialog::setModalResult(QPushButton *button, int result)
{
    // Not a default button: Enter must not choose for the fitter.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, result] { setResult(result); });
}

void TProcedureDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void TProcedureDialog::showEvent(QShowEvent *event)
{
    // Centred on the screen each time it is shown.
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // The procedure writes what its controls show: a wheel turn passing over one is no choice.
    takeWheelOnlyWithFocus(*this);
    QDialog::showEvent(event);
}
