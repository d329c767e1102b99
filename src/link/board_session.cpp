#include "link/board_session.h"

#include "link/clock.h"
#include "link/mscomm.h"

std::uint16_t DiffTime(const QTime &t1, const QTime &t2)
{
    int d = t2.second() - t1.second();
    if (d < 0)
        d += 60;
    return static_cast<std::uint16_t>(d * 1000);
}

BoardSession::BoardSession(TMSComm &comm, Events events)
    : m_comm(comm), m_events(std::move(events))
{
}

void BoardSession::deviceLost()
{
    if (m_linkOnLine)
        m_offLineSince = appClock().timeOfDay();
    m_linkOnLine = false;
}

void BoardSession::beginReload()
{
    m_reloadPending = true;
    m_filling = true;
}

void BoardSession::endReload()
{
    m_reloadPending = false;
    m_filling = false;
}

BoardSession::EditorsHold BoardSession::holdEditors()
{
    const EditorsHold before{m_reloadPending, m_filling};
    m_reloadPending = true;
    m_filling = true;
    return before;
}

void BoardSession::releaseEditors(EditorsHold before)
{
    m_reloadPending = before.reloadPending;
    m_filling = before.filling;
}

void BoardSession::startOffLine()
{
    m_reloadPending = false;
    m_filling = false;
    m_linkOnLine = false;
    m_offLineSince = appClock().timeOfDay();
}

bool BoardSession::takeOfflineReport()
{
    if (m_offlineReported)
        return false;
    m_offlineReported = true;
    return true;
}

void BoardSession::attach()
{
    m_comm.OnReceive = [this](TMSComm *sender, quint16 count) { MSCommReceive(sender, count); };
}

bool BoardSession::runPhase(Phase phase, std::uint8_t expected, std::uint8_t *received)
{
    Clock &clock = appClock();
    const QTime start = clock.timeOfDay();
    m_lastReading = start;
    for (;;) {
        // Block on the descriptor for a short slice at most: the byte is taken as soon as it
        // arrives, an idle wait costs no processor time, and no window message is dispatched.
        std::uint8_t byte = 0;
        bool done = false;
        if (m_comm.DeviceLost())
            return false;   // unplugged: no reply can come, so no waiting for the time-out
        if (m_comm.ReadBytes(&byte, 1) == 1) {
            if (phase == Phase::Reply) {
                *received = byte;
                done = true;
            } else if (byte == expected) {
                done = true;
            }
            // Any other byte before the echo is dropped and the phase goes on.
        }
        // The time-out is tested after the byte, so an echo taken in the poll that sees the
        // time-out still fails the phase.
        m_lastReading = clock.timeOfDay();
        if (DiffTime(start, m_lastReading) > PhaseTimeoutMs)
            return false;
        if (done)
            return true;
        // On a closed port this only sleeps the slice: the phase then ends in its time-out.
        m_comm.WaitReceive(PollSliceMs);
    }
}

void BoardSession::ReadSyncData(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &reply)
{
    if (!m_linkOnLine)
        return;
    // Bytes that arrive during the transaction stay queued for it, not for the wake handler.
    m_comm.OnReceive = nullptr;

    std::uint8_t answer = 0;
    bool ok = true;
    ++m_started;
    m_comm.WriteBytes(&cmd, 1);
    ok = runPhase(Phase::Echo, cmd, nullptr);
    if (ok) {
        m_comm.WriteBytes(&arg, 1);
        ok = runPhase(Phase::Echo, arg, nullptr);
    }
    if (ok)
        ok = runPhase(Phase::Reply, 0, &answer);

    attach();
    m_image.onTransaction(cmd, arg, ok ? std::optional<std::uint8_t>(answer) : std::nullopt);
    if (m_observer)
        m_observer(cmd, arg, ok ? std::optional<std::uint8_t>(answer) : std::nullopt);
    if (ok) {
        reply = answer;
        return;
    }
    m_linkOnLine = false;
    // The reading that saw the time-out: the clock is not read again for it.
    m_offLineSince = m_lastReading;
    if (m_events.onOffLine)
        m_events.onOffLine();
}

WriteOutcome BoardSession::writeCell(std::uint8_t writeCmd, std::uint8_t address,
                                     std::uint8_t value)
{
    std::uint8_t ignored = 0;
    ReadSyncData(CmdSetAddress, address, ignored);
    if (!m_linkOnLine)
        return WriteOutcome::NotSent;
    ReadSyncData(writeCmd, value, ignored);
    return m_linkOnLine ? WriteOutcome::Acknowledged : WriteOutcome::Unconfirmed;
}

WriteOutcome BoardSession::WriteSyncEE(std::uint8_t address, std::uint8_t value)
{
    const CellState before = m_image.cell(address);
    const WriteOutcome outcome = writeCell(CmdWriteEE, address, value);
    tellWrite(address, value, before, outcome);
    return outcome;
}

void BoardSession::noteNotSent(std::uint8_t cell, std::uint8_t value)
{
    tellWrite(cell, value, m_image.cell(cell), WriteOutcome::NotSent);
}

void BoardSession::tellWrite(std::uint8_t cell, std::uint8_t value, const CellState &before,
                             WriteOutcome outcome)
{
    if (!m_writeObserver.onCellWrite)
        return;
    // A write outside any group is a group of its own.
    std::optional<WriteGroup> own;
    if (m_groupDepth == 0)
        own.emplace(*this, ungroupedSource());
    m_writeObserver.onCellWrite({cell, value, before, outcome, m_groupSource, m_group});
}

BoardSession::WriteGroup::WriteGroup(BoardSession &board, const QString &source)
    : m_board(board), m_outer(board.m_groupDepth == 0)
{
    ++m_board.m_groupDepth;
    if (!m_outer)
        return;   // joins the group it is made in, under that group's name
    m_board.m_group = ++m_board.m_lastGroup;
    m_board.m_groupSource = source;
}

BoardSession::WriteGroup::~WriteGroup()
{
    --m_board.m_groupDepth;
    if (!m_outer)
        return;
    const std::uint64_t group = m_board.m_group;
    m_board.m_group = 0;
    m_board.m_groupSource.clear();
    if (m_board.m_writeObserver.onGroupEnd)
        m_board.m_writeObserver.onGroupEnd(group);
}

WriteOutcome BoardSession::WriteSyncRAM(std::uint8_t address, std::uint8_t value)
{
    return writeCell(CmdWriteRAM, address, value);
}

void BoardSession::MSCommReceive(TMSComm *sender, std::uint16_t count)
{
    Q_UNUSED(sender);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        if (m_comm.ReadBytes(&byte, 1) != 1)
            break;
        if (byte != WakeByte)
            continue;
        const std::uint8_t echo = WakeByte;
        m_comm.WriteBytes(&echo, 1);
        m_linkOnLine = true;
        m_reloadPending = true;
        // A new on-line period: the next off-line report is shown again.
        m_offlineReported = false;
        m_image.onWake();
        if (m_events.onWake)
            m_events.onWake();
    }
}
