#include "calib/lambda_acquisition.h"

#include "calib/kes_lamb.h"

LambdaAcquisition::LambdaAcquisition(const CalibrationContext &context, TLambdaForm &dialog) : m_c(context), m_dialog(dialog) {}

void LambdaAcquisition::run(const EepromBackup &) {}
