/*
 * Builds a small modal dialog around one read-only text box and decides, from the error code and
 * the board session, whether a report appears at all.
 */
#include "shell/kes_errr.h"

#include "pages/window_frame.h"
#include "link/board_session.h"
#include "shell/ui_host.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

TErrorForm::TErrorForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("ErrorForm");
    setWindowTitle("ErrorForm");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 236);
    ErrorMemo = new QPlainTextEdit(this);
    ErrorMemo->setObjectName("ErrorMemo");
    ErrorMemo->setReadOnly(true);
    ErrorMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ErrorMemo->setPlainText("ErrorMemo");
    CloseBtn = new QPushButton(tr("Close"), this);
    CloseBtn->setObjectName("CloseBtn");
    // Enter closes the report as the button does.
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(ErrorMemo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);
    CloseBtn->setFocus();
    // Comes last because it empties the memo created above; text meant for the user must be set
    // after construction.
    FormCreate();
}

void TErrorForm::FormCreate()
{
    ErrorMemo->clear();
}

bool showErrorReport(BoardSession &board, const QString &text, int code)
{
    // The && asks the session only for NotOnLine, so reports with other codes leave its off-line
    // state alone.
    if (code == ErrorCode::NotOnLine && !board.takeOfflineReport())
        return false;
    TErrorForm form;
    form.ErrorMemo->setPlainText(text);
    uiHost().execModal(&form);
    // True however the dialog was closed; Errorproc then repaints the main window.
    return true;
}
