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

    // As a long board operation drives it: shown with its line and the gauge at its minimum,
    // then one step of the gauge at a time. The operation's loop dispatches no messages, so
    // each is painted at once.
    void start(const QString &text, int gaugeMinimum, int gaugeMaximum);
    void step(int progress);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
