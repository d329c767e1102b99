#include "app/demo_board.h"

#include "app/demo_panel.h"

#include "sim/board_simulator.h"

DemoBoard::DemoBoard() = default;
DemoBoard::~DemoBoard() = default;

bool DemoBoard::start(QString *error)
{
    m_sim = std::make_unique<sim::BoardSimulator>();
    // The engine goes through its idle, rev and hold cycle so there is something to watch.
    m_sim->runDemoDriver();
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

void DemoBoard::showEngineControls()
{
    if (!m_sim)
        return;
    if (!m_engine)
        m_engine = std::make_unique<DemoEnginePanel>(*m_sim);
    m_engine->show();
}
