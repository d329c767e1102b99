#pragma once
// Everything that shows a modal dialog or ends the program goes through here, so that tests
// can answer the dialogs and see the ends without a person at the screen.
#include <QString>

class QDialog;
class QWidget;

class UiHost {
public:
    virtual ~UiHost() = default;
    // Shows the dialog modally and returns its result.
    virtual int execModal(QDialog *dialog);
    // The default display of a file error (missing file, no access, full disk).
    virtual void showFileError(QWidget *parent, const QString &text);
    // Ends the program at once with the exit status.
    virtual void endProgram(int exitCode);
};

UiHost &uiHost();
void setUiHost(UiHost *host);   // nullptr puts the real one back
