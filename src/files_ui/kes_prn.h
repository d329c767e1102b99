#pragma once
// The report dialog: the comment field and the report's text as it will be printed. Made for
// each use and released after it.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget *parent = nullptr);

    QLabel *PrintLabel;
    QPlainTextEdit *PrintMemo;
    QLineEdit *PrintEdit;
    QPushButton *PrintButton;

    // The memo is the preview and the source of the print, one report line per memo line.
    void setLines(const QStringList &lines);
    QStringList lines() const;

    // The comment field's change: its text becomes the memo's first line.
    void PrintEditChange();
};
