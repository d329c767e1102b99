#pragma once
// A calibration run, started from the tester on the "Calibration" page: the link check, the
// menu the board's status allows, the backup, the chosen procedure in its own dialog, and the
// tester back at rest.
#include "calib/calibration.h"

class TCalibrationForm;
class TGiriForm;
class TLambdaForm;

// The procedure dialogs live as long as the program and are made after the main window.
struct CalibrationDialogs {
    TGiriForm *giri = nullptr;
    TLambdaForm *lambda = nullptr;
    TCalibrationForm *gas = nullptr;
};

class CalibrationRun {
public:
    explicit CalibrationRun(const CalibrationContext &context);
    void setDialogs(const CalibrationDialogs &dialogs) { m_dialogs = dialogs; }

    // The whole run, the chosen procedure included, before it returns.
    void DES_PulsanteClick();

private:
    CalibrationContext m_c;
    CalibrationDialogs m_dialogs;
    EepromBackup m_backup;
};
