#pragma once
#include <QDialog>

class QPlainTextEdit;
class QProgressBar;

// The wait dialog: callers show it, set the gauge and the memo lines, and hide it.
class TWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget *parent = nullptr);
    QPlainTextEdit *MemoWaitForm;
    QProgressBar *WaitFormGauge;

    // Gauge range, maximum first as the callers set it.
    void setGaugeRange(int minimum, int maximum);
    void setGaugeProgress(int progress);
    // Clears the memo and adds one centred line.
    void setMemoLine(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
