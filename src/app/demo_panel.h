#pragma once
// The fitter's hands on the demo engine: with --demo there is no engine to rev, so this small
// window does what the calibration dialogs ask of the fitter (hold the speed, let it idle, stop),
// can spoil the lambda probe to show a failed acquisition, and can keep the revs up after the gas
// calibration's hold or move the engine's mixture point to show a result that cannot be right.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace sim {
class BoardSimulator;
}

class DemoEnginePanel : public QWidget {
    Q_OBJECT
public:
    explicit DemoEnginePanel(sim::BoardSimulator &board, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    sim::BoardSimulator &m_board;
    QLabel *m_note;
    QPushButton *m_driveCycle;
    QPushButton *m_hold;
    QPushButton *m_idle;
    QPushButton *m_stop;
    QCheckBox *m_stuck;
    QCheckBox *m_keep;
    QLabel *m_mixtureLabel;
};
