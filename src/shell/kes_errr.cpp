#include "shell/kes_errr.h"

#include "pages/window_frame.h"
#include "link/board_session.h"
#include "shell/ui_host.h"

#include <QPlainTextEdit>

TErrorForm::TErrorForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("ErrorForm");
    setWindowTitle("ErrorForm");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 200);
    ErrorMemo = new QPlainTextEdit(this);
    ErrorMemo->setObjectName("ErrorMemo");
    ErrorMemo->setGeometry(10, 10, 301, 181);
    ErrorMemo->setReadOnly(true);
    ErrorMemo->setEnabled(false);
    ErrorMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ErrorMemo->setPlainText("ErrorMemo");
    FormCreate();
}

void TErrorForm::FormCreate()
{
    ErrorMemo->clear();
}

bool showErrorReport(BoardSession &board, const QString &text, int code)
{
    if (code == ErrorCode::NotOnLine && !board.takeOfflineReport())
        return false;
    TErrorForm form;
    form.ErrorMemo->setPlainText(text);
    uiHost().execModal(&form);
    return true;
}
