#pragma once
#include <QDialog>

class QPushButton;

// The calibration menu. It returns nothing: a procedure button shows that procedure's dialog
// (non-modally) and closes the menu, and the run then looks at which dialog is on show.
class TSelectTarat : public QDialog {
    Q_OBJECT
public:
    explicit TSelectTarat(QWidget *parent = nullptr);

    QPushButton *TaraGiriBtn;
    QPushButton *TaraLambdaBtn;
    QPushButton *TaraGasBtn;
    QPushButton *AnnullaTaraBtn;

    // The dialogs the procedure buttons show; a button without one only closes the menu.
    void setProcedureDialogs(QDialog *giri, QDialog *lambda, QDialog *gas);

    void TaraGiriBtnClick();
    void TaraLambdaBtnClick();
    void TaraGasBtnClick();
    void AnnullaTaraBtnClick();

private:
    void showProcedure(QDialog *dialog);

    QDialog *m_giri = nullptr;
    QDialog *m_lambda = nullptr;
    QDialog *m_gas = nullptr;
};
