#include "shell/app_forms.h"

#include "calib/calibration_run.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "files_ui/kes_file.h"
#include "files_ui/kes_prn.h"
#include "shell/kes_errr.h"
#include "shell/kes_main.h"
#include "shell/kes_wait.h"

TMain *Main = nullptr;
TErrorForm *ErrorForm = nullptr;
TFileForm *FileForm = nullptr;
TPrintForm *PrintForm = nullptr;
TWaitForm *WaitForm = nullptr;
TGiriForm *GiriForm = nullptr;
TLambdaForm *LambdaForm = nullptr;
TCalibrationForm *CalibrationForm = nullptr;
TSelectTarat *SelectTarat = nullptr;

void createForms(const AppOptions &options)
{
    Main = new TMain(options);
    ErrorForm = new TErrorForm();
    FileForm = new TFileForm();
    PrintForm = new TPrintForm();
    WaitForm = new TWaitForm();
    GiriForm = new TGiriForm();
    LambdaForm = new TLambdaForm();
    CalibrationForm = new TCalibrationForm();
    SelectTarat = new TSelectTarat();
    Main->attachCalibrationDialogs({GiriForm, LambdaForm, CalibrationForm});
}

void destroyForms()
{
    delete SelectTarat;
    delete CalibrationForm;
    delete LambdaForm;
    delete GiriForm;
    delete WaitForm;
    delete PrintForm;
    delete FileForm;
    delete ErrorForm;
    delete Main;
    SelectTarat = nullptr;
    CalibrationForm = nullptr;
    LambdaForm = nullptr;
    GiriForm = nullptr;
    WaitForm = nullptr;
    PrintForm = nullptr;
    FileForm = nullptr;
    ErrorForm = nullptr;
    Main = nullptr;
}
