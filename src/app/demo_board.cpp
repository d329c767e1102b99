#include "app/demo_board.h"

#include "app/demo_panel.h"

#include "sim/board_simulator.h"

namespace {
constexpr std::uint8_t DemoTPSHysteresis = 5;
constexpr int StepOffset = 27;
} // namespace

DemoBoard::DemoBoard() = default;
DemoBoard::~DemoBoard() = default;

bool DemoBoard::start(QString *error, int boardStatus)
{
    m_sim = std::make_unique<sim::BoardSimulator>();
    // The engine goes through its idle, rev and hold cycle so there is something to watch.
    m_sim->runDemoDriver();
    // Status 1 offers the RPM setting and the lambda acquisition, status 0 the gas calibration.
    if (boardStatus >= 0 && boardStatus <= 2)
        m_sim->setEeprom(sim::EeBoardStatus, std::uint8_t(boardStatus));
    // The shipped defaults' TPS hysteresis: within the 7 counts the gas calibration puts the
    // threshold above idle, so a calibration on the demo engine comes out right unless the
    // fitter makes it otherwise.
    m_sim->setEeprom(sim::EeTPSHyst, DemoTPSHysteresis);
    // At the wire's own speed, so the procedures' loops are paced as a real board paces them.
    m_sim->setPaced(true);
    if (!m_sim->start()) {
        if (error)
            *error = QString::fromStdString(m_sim->lastError());
        m_sim.reset();
        return false;
    }
    return true;
}

QString DemoBoard::devicePath() const
{
    return m_sim ? QString::fromStdString(m_sim->devicePath()) : QString();
}

std::array<std::uint8_t, 42> DemoBoard::cells() const
{
    std::array<std::uint8_t, 42> out{};
    if (m_sim)
        for (int i = 0; i < int(out.size()); ++i)
            out[std::size_t(i)] = m_sim->eeprom(i);
    return out;
}

void DemoBoard::showEngineControls()
{
    if (!m_sim)
        return;
    if (!m_engine)
        m_engine = std::make_unique<DemoEnginePanel>(*m_sim);
    m_engine->show();
}

void DemoBoard::keepRevsAfterHold(bool keep)
{
    if (m_sim)
        m_sim->withModel([keep](sim::BoardModel &m) { m.setKeepRevsAfterHold(keep); });
}

void DemoBoard::setMixtureSteps(int steps)
{
    if (m_sim)
        m_sim->withModel([steps](sim::BoardModel &m) { m.setMixturePoint(steps + StepOffset); });
}

int DemoBoard::motorSteps() const
{
    return m_sim ? int(m_sim->ram(sim::RamMotorPosition)) - StepOffset : 0;
}

void DemoBoard::switchOff()
{
    if (!m_sim)
        return;
    m_sim->setWakeEnabled(false);
    m_sim->silentFrom(m_sim->transactionCount());
}
