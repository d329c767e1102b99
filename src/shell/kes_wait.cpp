/*
 * Shows the progress of a long operation in a small dialog of fixed size. start() sets the range,
 * the first value and the text before it shows the dialog, and step() then moves the gauge; both
 * paint at once, without waiting for the event loop. Close requests and Escape are refused, so
 * hiding it is left to the code that showed it.
 */
#include "shell/kes_wait.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>

TWaitForm::TWaitForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("WaitForm");
    setWindowTitle(QString());
    // No border icons: the dialog goes away only when its caller hides it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(427, 129);

    MemoWaitForm = new QPlainTextEdit(this);
    MemoWaitForm->setObjectName("MemoWaitForm");
    MemoWaitForm->setGeometry(10, 10, 406, 56);
    MemoWaitForm->setFrameStyle(QFrame::NoFrame);
    MemoWaitForm->setEnabled(false);
    MemoWaitForm->setReadOnly(true);
    MemoWaitForm->setBackgroundRole(QPalette::Button);
    QPalette p = MemoWaitForm->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    // The memo is disabled, so the disabled group's base colour is the one drawn; setting the
    // general colour alone would not be enough to state it.
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Button));
    MemoWaitForm->setPalette(p);

    WaitFormGauge = new QProgressBar(this);
    WaitFormGauge->setObjectName("WaitFormGauge");
    WaitFormGauge->setGeometry(10, 80, 406, 36);
    WaitFormGauge->setRange(0, 100);
    WaitFormGauge->setValue(0);
}

void TWaitForm::setGaugeRange(int minimum, int maximum)
{
    // Each of the two setters moves the other bound along if they would cross, so the pair comes
    // out right whatever the range was before: from 0..100 to 200..300 it passes through 0..300.
    WaitFormGauge->setMaximum(maximum);
    WaitFormGauge->setMinimum(minimum);
}

void TWaitForm::setGaugeProgress(int progress)
{
    WaitFormGauge->setValue(progress);
}

void TWaitForm::setMemoLine(const QString &text)
{
    MemoWaitForm->setPlainText(text);
    QTextCursor c(MemoWaitForm->document());
    // The alignment belongs to the text blocks, so it is merged into the whole document after the
    // new text is in.
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(f);
}

void TWaitForm::start(const QString &text, int gaugeMinimum, int gaugeMaximum)
{
    setGaugeRange(gaugeMinimum, gaugeMaximum);
    setGaugeProgress(gaugeMinimum);
    setMemoLine(text);
    show();
    repaint();
}

void TWaitForm::step(int progress)
{
    setGaugeProgress(progress);
    // Only the gauge moves.
    WaitFormGauge->repaint();
}

void TWaitForm::closeEvent(QCloseEvent *event)
{
    // hide() sends no close event, so the caller can still take the dialog away.
    event->ignore();
}

void TWaitForm::keyPressEvent(QKeyEvent *event)
{
    // Escape would close a dialog; this one belongs to its caller.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
