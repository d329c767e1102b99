#pragma once
// The gas calibration: the step-motor positions found and stored, the TPS detected, the cut-off set.
#include "calib/calibration.h"

class TCalibrationForm;

class GasCalibration {
public:
    GasCalibration(const CalibrationContext &context, TCalibrationForm &dialog);
    // Runs while the dialog is on show; cancelled, it writes the backup back.
    void run(const EepromBackup &backup);

private:
    CalibrationContext m_c;
    TCalibrationForm &m_dialog;
};
