#include "app/demo_panel.h"

#include "sim/board_simulator.h"

#include <QCheckBox>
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
    setWindowTitle(QStringLiteral("Demo engine"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("The simulated board's engine: you are the driver."));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto addButton = [&](const char *name, const QString &text, auto action) {
        auto *b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        layout->addWidget(b);
    };
    addButton("DriveCycle", QStringLiteral("Drive cycle (idle, revs, back to idle)"),
              [this] { m_board.runDemoDriver(); });
    addButton("HoldSpeed", QStringLiteral("Hold 3500 rpm"),
              [this] { m_board.setEngineSpeed(HeldSpeed); });
    addButton("Idle", QStringLiteral("Idle (800 rpm)"), [this] { m_board.setEngineSpeed(IdleSpeed); });
    addButton("Stop", QStringLiteral("Stop the engine"), [this] { m_board.setEngineSpeed(0); });

    auto *stuck = new QCheckBox(QStringLiteral("Lambda probe stuck (never switches)"));
    stuck->setObjectName("ProbeStuck");
    connect(stuck, &QCheckBox::toggled, this, [this](bool on) {
        m_board.withModel([on](sim::BoardModel &m) {
            m.holdLambda(on ? std::optional<std::uint8_t>(m.readLambda()) : std::nullopt);
        });
    });
    layout->addWidget(stuck);

    // What a gas calibration can be driven into: a fitter who keeps the revs up after the hold,
    // and an engine that wants the motor far open (a cut-off step beyond 100 once closed down).
    auto *keep = new QCheckBox(tr("Keep 3500 rpm after the gas calibration's 20 s hold"));
    keep->setObjectName("KeepRevs");
    connect(keep, &QCheckBox::toggled, this, [this](bool on) {
        m_board.withModel([on](sim::BoardModel &m) { m.setKeepRevsAfterHold(on); });
    });
    layout->addWidget(keep);
    auto *mixtureRow = new QHBoxLayout;
    auto *mixtureLabel = new QLabel(tr("Mixture right at step"));
    auto *mixture = new QSpinBox;
    mixture->setObjectName("MixturePoint");
    mixture->setRange(0, MixtureStepsMax);
    int point = 0;
    m_board.withModel([&point](sim::BoardModel &m) { point = m.mixturePoint(); });
    mixture->setValue(point - StepOffset);
    mixtureLabel->setBuddy(mixture);
    connect(mixture, &QSpinBox::valueChanged, this, [this](int steps) {
        m_board.withModel([steps](sim::BoardModel &m) { m.setMixturePoint(steps + StepOffset); });
    });
    mixtureRow->addWidget(mixtureLabel);
    mixtureRow->addWidget(mixture);
    layout->addLayout(mixtureRow);
}
