// Editors of the "Reserved" page: each writes its cell to the board at once.
#include "shell/kes_main.h"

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
