#include "app/demo_panel.h"

#include "sim/board_simulator.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Engine speeds in hundreds of rpm: the demo engine's idle and a speed above the 3000 rpm the
// lambda acquisition and the gas calibration wait for.
constexpr int IdleSpeed = 8;
constexpr int HeldSpeed = 35;
// The mixture point is a raw motor position; the dialogs show positions less 27, in 0..200.
constexpr int StepOffset = 27;
constexpr int MixtureStepsMax = 200;
} // namespace

DemoEnginePanel::DemoEnginePanel(sim::BoardSimulator &board, QWidget *parent)
    : QWidget(parent, Qt::Window), m_board(board)
{
    setObjectName("DemoEnginePanel");
    // Closing the main window still ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    layout->addWidget(m_note);

    auto addButton = [&](const char *name, auto action) {
        auto *b = new QPushButton;
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        layout->addWidget(b);
        return b;
    };
    m_driveCycle = addButton("DriveCycle", [this] { m_board.runDemoDriver(); });
    m_hold = addButton("HoldSpeed", [this] { m_board.setEngineSpeed(HeldSpeed); });
    m_idle = addButton("Idle", [this] { m_board.setEngineSpeed(IdleSpeed); });
    m_stop = addButton("Stop", [this] { m_board.setEngineSpeed(0); });

    m_stuck = new QCheckBox;
    m_stuck->setObjectName("ProbeStuck");
    connect(m_stuck, &QCheckBox::toggled, this, [this](bool on) {
        m_board.withModel([on](sim::BoardModel &m) {
            m.holdLambda(on ? std::optional<std::uint8_t>(m.readLambda()) : std::nullopt);
        });
    });
    layout->addWidget(m_stuck);

    // What a gas calibration can be driven into: a fitter who keeps the revs up after the hold,
    // and an engine that wants the motor far open (a cut-off step beyond 100 once closed down).
    m_keep = new QCheckBox;
    m_keep->setObjectName("KeepRevs");
    connect(m_keep, &QCheckBox::toggled, this, [this](bool on) {
        m_board.withModel([on](sim::BoardModel &m) { m.setKeepRevsAfterHold(on); });
    });
    layout->addWidget(m_keep);
    auto *mixtureRow = new QHBoxLayout;
    m_mixtureLabel = new QLabel;
    auto *mixture = new QSpinBox;
    mixture->setObjectName("MixturePoint");
    mixture->setRange(0, MixtureStepsMax);
    int point = 0;
    m_board.withModel([&point](sim::BoardModel &m) { point = m.mixturePoint(); });
    mixture->setValue(point - StepOffset);
    m_mixtureLabel->setBuddy(mixture);
    connect(mixture, &QSpinBox::valueChanged, this, [this](int steps) {
        m_board.withModel([steps](sim::BoardModel &m) { m.setMixturePoint(steps + StepOffset); });
    });
    mixtureRow->addWidget(m_mixtureLabel);
    mixtureRow->addWidget(mixture);
    layout->addLayout(mixtureRow);
    retranslate();
}

void DemoEnginePanel::retranslate()
{
    setWindowTitle(tr("Demo engine"));
    m_note->setText(tr("The simulated board's engine: you are the driver."));
    m_driveCycle->setText(tr("Drive cycle (idle, revs, back to idle)"));
    m_hold->setText(tr("Hold %1 rpm").arg(HeldSpeed * 100));
    m_idle->setText(tr("Idle (%1 rpm)").arg(IdleSpeed * 100));
    m_stop->setText(tr("Stop the engine"));
    m_stuck->setText(tr("Lambda probe stuck (never switches)"));
    m_keep->setText(tr("Keep %1 rpm after the gas calibration's 20 s hold").arg(HeldSpeed * 100));
    m_mixtureLabel->setText(tr("Mixture right at step"));
}

void DemoEnginePanel::changeEvent(QEvent *event)
{
    // The window stays open while the language changes on the "Various" page.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
