#pragma once
// The RPM setting: the RPM input option chosen with the engine running, with a live tachometer.
#include "calib/calibration.h"

class TGiriForm;

class RpmSetting {
public:
    RpmSetting(const CalibrationContext &context, TGiriForm &dialog);
    // Runs while the dialog is on show; cancelled, it writes the backup back.
    void run(const EepromBackup &backup);

private:
    CalibrationContext m_c;
    TGiriForm &m_dialog;
};
