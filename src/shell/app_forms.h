#pragma once
// The nine forms, created at start-up in this order and living until the program ends; each is
// reached through its one global reference.
class TMain;
class TErrorForm;
class TFileForm;
class TPrintForm;
class TWaitForm;
class TGiriForm;
class TLambdaForm;
class TCalibrationForm;
class TSelectTarat;
struct AppOptions;

extern TMain *Main;
extern TErrorForm *ErrorForm;
extern TFileForm *FileForm;
extern TPrintForm *PrintForm;
extern TWaitForm *WaitForm;
extern TGiriForm *GiriForm;
extern TLambdaForm *LambdaForm;
extern TCalibrationForm *CalibrationForm;
extern TSelectTarat *SelectTarat;

// Creates the nine forms in order; creating TMain runs its create handler first.
void createForms(const AppOptions &options);
void destroyForms();
