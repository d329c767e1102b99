// Parameter files, the report and the board reset on the "Various" page.
#include "shell/kes_main.h"

void TMain::ResetBtnClick() {}

void TMain::LoadBtnClick() {}

void TMain::SaveBtnClick() {}

void TMain::PrintBtnClick() {}
