#pragma once
// The controls of the six pages, one plain struct of pointers per page, built by the layout
// code. Each control's objectName is its name here.
class QGroupBox;
class QPlainTextEdit;
class TComboBox;
class TPanel;
class TRadioGroup;

struct MonitorPage {
    TPanel *ConnectionPanel = nullptr;
    TPanel *VersionPanel = nullptr;
    TPanel *FuelPanel = nullptr;
    TPanel *StatusPanel = nullptr;
};

struct SwitchPage {
    QGroupBox *Cil_Bob_Group = nullptr;
    TComboBox *RPMOptionCombo = nullptr;
};

struct EnginePage {
};

struct ReservedPage {
};

struct CalibrationPage {
    QGroupBox *GPLBox = nullptr;
    QPlainTextEdit *GPLMemo = nullptr;
    QGroupBox *MetanoBox = nullptr;
    QPlainTextEdit *MetanoMemo = nullptr;
};

struct VariousPage {
    QGroupBox *OptionGroup = nullptr;
    TRadioGroup *RadioComPort = nullptr;
    TRadioGroup *RadioLanguage = nullptr;
};
