#pragma once
// TGiriForm: the RPM setting dialog. Its controls are filled and read by the procedure.
#include "calib/procedure_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TComboBox;
class TMotoMetr;
class TPanel;

class TGiriForm : public TProcedureDialog {
    Q_OBJECT
public:
    explicit TGiriForm(QWidget *parent = nullptr);

    TPanel *Panel1 = nullptr;
    TMotoMetr *RPMMeter = nullptr;
    QLabel *HighRPM = nullptr;
    TPanel *GiriPanel = nullptr;
    QPlainTextEdit *MemoRPM = nullptr;
    TComboBox *RPMOptionCombo = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *AnnullaBtn = nullptr;
};
