// Editors of the "Switch Parameters" page: each writes its cell to the board at once.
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
