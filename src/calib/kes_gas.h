#pragma once
// The gas calibration's dialog: the speed, the step motor, the lambda probe and the TPS live, the
// instructions, and "Ok" / "Annulla". It has no logic of its own: the procedure fills it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TGauge;
class TImage;
class TMotoMetr;
class TPanel;
class TValueIndicator;

class TCalibrationForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalibrationForm(QWidget *parent = nullptr);

    TPanel *RPMTotalPanel;
    TMotoMetr *InfoRPM;
    QLabel *LowRPM;
    TPanel *RPMPanel;
    TPanel *StepPanel;
    TValueIndicator *StepMoveIndicator;
    TImage *Step_Motor_IMG;
    TPanel *StepMPanel;
    TPanel *LambdaPanel;
    TValueIndicator *LambdaIndicator;
    TPanel *LambdaPanel2;
    QLabel *LambdaStatusLabel;
    QLabel *Lam_Label_Vol;
    QPlainTextEdit *GasMemo;
    TPanel *TPSPanel;
    TValueIndicator *TaraTPSIndicator;
    QLabel *InfoTPSLabel;
    QLabel *RilevLabel;
    TPanel *TPS_Status_Panel;
    QPlainTextEdit *OkMemo;
    QPushButton *OkBtn;
    QPushButton *AnnullaBtn;
    TGauge *TransGauge;
    // Under a summary whose result cannot be right: why, above the buttons.
    QLabel *WarningLabel;

    // The warnings shown, the dialog made taller to hold them above the buttons so that no live
    // value is covered; an empty text hides them and gives the dialog its design size back.
    void showWarnings(const QString &text);

protected:
    // Shown non-modally, the dialog goes only when the procedure hides it: no close, no Escape.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
