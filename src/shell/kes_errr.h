#pragma once
#include <QDialog>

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
