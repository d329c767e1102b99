#pragma once
#include <QDialog>

class BoardSession;
class QPlainTextEdit;

// The error report: one read-only memo, closed with the window's close box.
class TErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit TErrorForm(QWidget *parent = nullptr);
    QPlainTextEdit *ErrorMemo;

private:
    void FormCreate();
};

// The error report as the main window shows it, through the UI host; the off-line report only
// once per off-line period. False when nothing was shown.
bool showErrorReport(BoardSession &board, const QString &text, int code);
