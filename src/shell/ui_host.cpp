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
    // A file name or a system message is text, never markup.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
