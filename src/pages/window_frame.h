#pragma once
// The few things a procedure asks of the main window. The window implements it; a test can hand
// a procedure a recorder instead.
#include <QString>

class QDialog;

// Codes of the error report.
namespace ErrorCode {
constexpr int LanguageMissing = 1;
constexpr int PortNotOpened = 2;
constexpr int NotOnLine = 3;
constexpr int ResetCheckFailed = 4;
constexpr int BackupIncomplete = 5;
constexpr int LambdaFailed = 6;
} // namespace ErrorCode

class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    // One repaint of the whole window, at the next pass of the event loop.
    virtual void repaintWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void showWindow() = 0;
    // The 300 ms timer that drives the live display.
    virtual void setTimerEnabled(bool enabled) = 0;
    virtual void setNotebookEnabled(bool enabled) = 0;
    // The error report: the error dialog with the text, and the code kept as the last error.
    virtual void reportError(const QString &text, int code) = 0;
    // Shows the dialog modally and returns its result.
    virtual int showModal(QDialog *dialog) = 0;
    // The shared wait dialog: its one memo line and its gauge, while a long board operation runs.
    virtual void showWait(const QString &text, int gaugeMinimum, int gaugeMaximum) = 0;
    virtual void setWaitProgress(int progress) = 0;
    virtual void hideWait() = 0;
};
