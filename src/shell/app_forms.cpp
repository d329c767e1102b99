/*
 * Builds the main window and its dialogs, publishes the wait dialog through the global WaitForm
 * and lends the main window plain pointers to the three calibration dialogs, which stay owned
 * here.
 */
#include "shell/app_forms.h"

#include "calib/calibration_run.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "shell/kes_main.h"
#include "shell/kes_wait.h"

TWaitForm *WaitForm = nullptr;

AppForms::AppForms(const AppOptions &options)
    : m_main(std::make_unique<TMain>(options)),
      m_wait(std::make_unique<TWaitForm>()),
      m_giri(std::make_unique<TGiriForm>()),
      m_lambda(std::make_unique<TLambdaForm>()),
      m_gas(std::make_unique<TCalibrationForm>())
{
    WaitForm = m_wait.get();
    m_main->attachCalibrationDialogs({m_giri.get(), m_lambda.get(), m_gas.get()});
}

AppForms::~AppForms()
{
    // The dialogs go before the window that shows them, the last made first.
    m_gas.reset();
    m_lambda.reset();
    m_giri.reset();
    // Cleared before the dialog goes, so the global never points at a deleted form.
    WaitForm = nullptr;
    m_wait.reset();
    m_main.reset();
}
