#include "app/demo_board.h"

#include "app/demo_panel.h"

#include "sim/board_simulator.h"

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
