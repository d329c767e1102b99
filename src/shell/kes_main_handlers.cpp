// The main window's handlers whose subsystems are still to come: the editors of the three
// parameter pages, the tester, and the files, report and reset of the "Various" page. Each will
// hand its work to its subsystem, like the handlers in kes_main.cpp.
#include "shell/kes_main.h"

void TMain::RadioEmergenzaClick() {}
void TMain::RadioCommutazioneClick() {}
void TMain::RPMOptionComboChange() {}
void TMain::Soglia_Comm_ScrollbarChange() {}
void TMain::Soglia_Lim_ScrollbarChange() {}
void TMain::RadioLimitatoreClick() {}
void TMain::TempScrollbarChange() {}
void TMain::RadioTempClick() {}
void TMain::RadioCUTOFFClick() {}
void TMain::CUTStepSpinChange() {}
void TMain::InibitionSpinChange() {}
void TMain::SogliaRestoreScrollbarChange() {}

void TMain::RadioTPSClick() {}
void TMain::Soglia_TPS_ScrollbarChange() {}
void TMain::RadioLambdaClick() {}
void TMain::HeatingScrollbarChange() {}
void TMain::RadioEmulationClick() {}
void TMain::TimeHSpinChange() {}
void TMain::TimeLSpinChange() {}
void TMain::Def_MAX_SpinChange() {}
void TMain::Def_Min_SpinChange() {}
void TMain::ComboGuidaChange() {}
void TMain::ComboFasciaChange() {}
void TMain::BoostTimeScrollBarChange() {}
void TMain::BoostStepSpinChange() {}

void TMain::SpinOpenMaxChange() {}
void TMain::SpinCloseMaxChange() {}
void TMain::SpinCloseMinChange() {}
void TMain::SpinOpenMinChange() {}
void TMain::SogliaLambdaScrollBarChange() {}
void TMain::TPSHystScrollBarChange() {}
void TMain::SpeedMaxOpenScrollBarChange() {}
void TMain::SpeedMaxCloseScrollBarChange() {}
void TMain::SpeedMinOpenScrollBarChange() {}
void TMain::SpeedMinCloseScrollBarChange() {}

void TMain::DES_PulsanteClick() {}

void TMain::ResetBtnClick() {}
void TMain::LoadBtnClick() {}
void TMain::SaveBtnClick() {}
void TMain::PrintBtnClick() {}
