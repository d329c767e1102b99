#include "shell/ui_host.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include <cstdlib>

int UiHost::execModal(QDialog *dialog)
{
    return dialog->exec();
}

void UiHost::showFileError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, QApplication::applicationName(), text);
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
