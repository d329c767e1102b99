#pragma once
// What the procedure dialogs share. They are shown without a modal loop: a button only stores
// its result in the dialog's result field, which the procedure's loop reads, and nothing but the
// procedure hides the dialog.
#include <QDialog>

class QPushButton;

class TProcedureDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProcedureDialog(QWidget *parent = nullptr);

    // A press of the button stores result; the dialog stays on show.
    void setModalResult(QPushButton *button, int result);

    // Escape would hide the dialog under the running procedure.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
