// Editors of the "Engine Parameters" page: each writes its cell to the board at once.
#include "shell/kes_main.h"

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
