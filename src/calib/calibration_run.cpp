#include "calib/calibration_run.h"

CalibrationRun::CalibrationRun(const CalibrationContext &context) : m_c(context) {}

void CalibrationRun::DES_PulsanteClick() {}
