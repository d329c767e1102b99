// A calibration run, started from the tester on the "Calibration" page.
#include "shell/kes_main.h"

void TMain::DES_PulsanteClick() {}
