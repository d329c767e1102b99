/*
 * Records the value of each board cell and how surely it is known, one transaction at a time. A
 * write takes two: the set-address leaves the cell in m_selected, and the write command after it
 * files its value there. A wake keeps the values but marks them as old until they are read or
 * written again.
 */
#include "link/board_image.h"

#include "link/board_session.h"

void BoardImage::record(Cells &cells, int address, std::uint8_t value, Known known)
{
    // The mask keeps the index within the 256 entries.
    CellState &c = cells[std::size_t(address & 0xFF)];
    c.value = value;
    c.known = known;
    c.before = Known::Never;
    c.at = QDateTime::currentDateTimeUtc();
}

// For a read arg is the address, for a write it is the value.
void BoardImage::onTransaction(std::uint8_t cmd, std::uint8_t arg,
                               std::optional<std::uint8_t> reply)
{
    switch (cmd) {
    case CmdSetAddress:
        // A set-address without a reply leaves the board's selection unknown; the link is off
        // line then and the write after it is never sent.
        m_selected = reply ? std::optional<std::uint8_t>(arg) : std::nullopt;
        return;
    case CmdWriteEE:
    case CmdWriteRAM:
        if (m_selected)
            record(cmd == CmdWriteEE ? m_eeprom : m_ram, *m_selected, arg,
                   reply ? Known::Written : Known::Unconfirmed);
        // A selection serves one write, whether or not that got a reply.
        m_selected.reset();
        return;
    case CmdReadEE:
        // A read without a reply leaves the earlier record as it was.
        if (reply)
            record(m_eeprom, arg, *reply, Known::Read);
        return;
    case CmdReadRAM:
        if (reply)
            record(m_ram, arg, *reply, Known::Read);
        return;
    default:
        // The live readings and the step motor's moves name no cell.
        return;
    }
}

void BoardImage::onWake()
{
    ++m_wakes;
    m_selected.reset();
    for (Cells *cells : {&m_eeprom, &m_ram}) {
        for (CellState &c : *cells) {
            // A cell already marked is skipped, so that after two wakes a read cell still has Read
            // in before, not BeforeWake.
            if (c.known == Known::Never || c.known == Known::BeforeWake)
                continue;
            c.before = c.known;
            c.known = Known::BeforeWake;
        }
    }
}

CellState BoardImage::cell(int address) const
{
    return m_eeprom[std::size_t(address & 0xFF)];
}

CellState BoardImage::ram(int address) const
{
    return m_ram[std::size_t(address & 0xFF)];
}

std::optional<EepromCells> BoardImage::allCells() const
{
    EepromCells out{};
    for (int a = 0; a < EepromCellCount; ++a) {
        const CellState &c = m_eeprom[std::size_t(a)];
        if (!c.current())
            return std::nullopt;
        out[std::size_t(a)] = c.value;
    }
    return out;
}

// Only the copy's EEPROM cell changes; this record stays as it is.
BoardImage BoardImage::withCell(int address, const CellState &state) const
{
    BoardImage copy = *this;
    copy.m_eeprom[std::size_t(address & 0xFF)] = state;
    return copy;
}
