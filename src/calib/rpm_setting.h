#pragma once
// The RPM setting: the RPM input option chosen with the engine running, with a live tachometer.
#include "calib/calibration.h"

#include <cstdint>

class TGiriForm;

class RpmSetting {
public:
    RpmSetting(const CalibrationContext &context, TGiriForm &dialog);
    // Runs while the dialog is on show; cancelled, it writes the backup back.
    void run(const EepromBackup &backup);

    // The end of the tachometer's scale, in hundreds of rpm, and its marks.
    static constexpr int MeterMaximum = 100;
    static constexpr int MeterMarks = 10;

private:
    void setUp();
    // The main window's option list stays the one that writes: a choice made in the dialog is
    // copied there and written at once.
    void followChoice(const ProcedureFrame &frame);
    void writeOption(const ProcedureFrame &frame);
    void showSpeed(std::uint8_t speed);

    CalibrationContext m_c;
    TGiriForm &m_dialog;
};
