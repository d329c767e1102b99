#pragma once
#include <QDialog>

class BoardSession;
class QPlainTextEdit;
class QPushButton;

// The error report: one read-only memo, whose text can be read, selected and scrolled, and a
// button that closes it (as do Esc and the window's close box).
class TErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit TErrorForm(QWidget *parent = nullptr);
    QPlainTextEdit *ErrorMemo;
    QPushButton *CloseBtn;

private:
    void FormCreate();
};

// The error report as the main window shows it, through the UI host; the off-line report only
// once per off-line period. False when nothing was shown.
bool showErrorReport(BoardSession &board, const QString &text, int code);
