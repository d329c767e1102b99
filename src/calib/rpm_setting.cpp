#include "calib/rpm_setting.h"

#include "calib/kes_rpm.h"

RpmSetting::RpmSetting(const CalibrationContext &context, TGiriForm &dialog) : m_c(context), m_dialog(dialog) {}

void RpmSetting::run(const EepromBackup &) {}
