#pragma once
// TLambdaForm: the lambda acquisition dialog. Its controls are filled and read by the procedure.
#include "calib/procedure_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TMotoMetr;
class TPanel;
class TValueIndicator;

class TLambdaForm : public TProcedureDialog {
    Q_OBJECT
public:
    explicit TLambdaForm(QWidget *parent = nullptr);

    TPanel *PanelRPM = nullptr;
    TMotoMetr *InfoRPM = nullptr;
    QLabel *LowRPMLabel = nullptr;
    TPanel *GiriPanel = nullptr;
    TValueIndicator *TaraLambdaIndicator = nullptr;
    QLabel *InfoLambdaLabel = nullptr;
    QLabel *LambdaStatusLabel = nullptr;
    QPlainTextEdit *MemoLambda = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *AnnullaBtn = nullptr;
};
