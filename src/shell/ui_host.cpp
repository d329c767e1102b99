#include "shell/ui_host.h"

#include "widgets/message_box.h"

#include <QApplication>
#include <QDialog>

#include <cstdlib>

int UiHost::execModal(QDialog *dialog)
{
    return dialog->exec();
}

void UiHost::showFileError(QWidget *parent, const QString &text)
{
    // Over the window, not owned by it; a file name or a system message is text, never markup.
    MessageBoxSpec spec;
    spec.icon = QMessageBox::Critical;
    spec.title = QApplication::applicationName();
    spec.text = text;
    spec.objectName = QStringLiteral("FileErrorBox");
    spec.over = parent;
    showMessageBox([this](QDialog *box) { return execModal(box); }, spec);
}

void UiHost::endProgram(int exitCode)
{
    std::exit(exitCode);
}

namespace {
UiHost realHost;
UiHost *currentHost = &realHost;
}

UiHost &uiHost()
{
    return *currentHost;
}

void setUiHost(UiHost *host)
{
    currentHost = host ? host : &realHost;
}
