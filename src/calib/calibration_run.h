#pragma once
// A calibration run, started from the tester on the "Calibration" page: the link check, the
// menu the board's status allows, the backup, the chosen procedure in its own dialog, and the
// tester back at rest.
#include "calib/calibration.h"

#include <QString>

#include <functional>
#include <memory>

class GasCalibration;
class LambdaAcquisition;
class RpmSetting;
class TCalibrationForm;
class TGiriForm;
class TLambdaForm;
class TSelectTarat;

// The procedure dialogs live as long as the program and are made after the main window.
struct CalibrationDialogs {
    TGiriForm *giri = nullptr;
    TLambdaForm *lambda = nullptr;
    TCalibrationForm *gas = nullptr;
};

class CalibrationRun {
public:
    explicit CalibrationRun(const CalibrationContext &context);
    ~CalibrationRun();
    void setDialogs(const CalibrationDialogs &dialogs);

    // The whole run, the chosen procedure included, before it returns.
    void DES_PulsanteClick();

    // What the last run read of the parameter cells.
    const EepromBackup &backup() const { return m_backup; }

    // Told when a procedure has ended: "rpm setting", "lambda" or "gas", and whether the fitter
    // kept its result (Ok) or not (Annulla).
    std::function<void(const QString &procedure, bool kept)> onProcedureEnded;

private:
    void showPressed();
    void showReleased();
    // Enables the menu's buttons as the board's status allows; false when no procedure is.
    bool offerProcedures(TSelectTarat &menu);
    void readBackup();
    void runChosenProcedure();

    CalibrationContext m_c;
    CalibrationDialogs m_dialogs;
    EepromBackup m_backup;
    std::unique_ptr<RpmSetting> m_rpm;
    std::unique_ptr<LambdaAcquisition> m_lambda;
    std::unique_ptr<GasCalibration> m_gas;
};
