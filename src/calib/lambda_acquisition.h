#pragma once
// The lambda acquisition: the fitted probe's type found from its signal and stored.
#include "calib/calibration.h"

class TLambdaForm;

class LambdaAcquisition {
public:
    LambdaAcquisition(const CalibrationContext &context, TLambdaForm &dialog);
    // Runs while the dialog is on show; cancelled, it writes the backup back.
    void run(const EepromBackup &backup);

private:
    CalibrationContext m_c;
    TLambdaForm &m_dialog;
};
