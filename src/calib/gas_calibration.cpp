#include "calib/gas_calibration.h"

#include "calib/kes_gas.h"

GasCalibration::GasCalibration(const CalibrationContext &context, TCalibrationForm &dialog) : m_c(context), m_dialog(dialog) {}

void GasCalibration::run(const EepromBackup &) {}
