#pragma once
// The windows the program makes at start-up and keeps until it ends: the main window, the wait
// dialog of its long operations and the dialogs of the three calibration procedures. Every other
// dialog is made where it is shown.
#include <memory>

class TMain;
class TWaitForm;
class TGiriForm;
class TLambdaForm;
class TCalibrationForm;
struct AppOptions;

// The wait dialog the main window shows; null while no AppForms holds one (a test may put its
// own here).
extern TWaitForm *WaitForm;

class AppForms {
public:
    // The main window first (its create handler runs then), then the dialogs.
    explicit AppForms(const AppOptions &options);
    ~AppForms();
    AppForms(const AppForms &) = delete;
    AppForms &operator=(const AppForms &) = delete;

    TMain &main() const { return *m_main; }

private:
    std::unique_ptr<TMain> m_main;
    std::unique_ptr<TWaitForm> m_wait;
    std::unique_ptr<TGiriForm> m_giri;
    std::unique_ptr<TLambdaForm> m_lambda;
    std::unique_ptr<TCalibrationForm> m_gas;
};
