#pragma once
// What the tool knows each board cell holds, and how it knows it. The board session feeds it
// from every transaction it puts on the wire, so whatever asks "what does the board hold" (the
// working copies, a block write's check, the as-found set, the count of a write cut short)
// reads one record instead of keeping its own.
#include <QDateTime>

#include <array>
#include <cstdint>
#include <optional>

// The board's EEPROM parameter cells, addresses 0..41.
constexpr int EepromCellCount = 42;
using EepromCells = std::array<std::uint8_t, EepromCellCount>;

enum class Known {
    Never,       // never read or written since the session began
    Read,        // read from the board at `at`
    Written,     // written, and the board acknowledged the write
    Unconfirmed, // written, but no reply came: the board may or may not have stored it
    BeforeWake,  // known only from before the board's last wake (see `before`)
};

struct CellState {
    std::uint8_t value = 0;
    Known known = Known::Never;
    // When the value was read or written (UTC).
    QDateTime at;
    // With Known::BeforeWake: how the value was known before that wake.
    Known before = Known::Never;
    // Read or written and acknowledged since the last wake.
    bool current() const { return known == Known::Read || known == Known::Written; }
};

class BoardImage {
public:
    // One transaction that went on the wire: reply is empty when it timed out.
    void onTransaction(std::uint8_t cmd, std::uint8_t arg, std::optional<std::uint8_t> reply);
    // The board woke: every value is kept but known only from before this wake.
    void onWake();

    CellState cell(int address) const;       // an EEPROM cell
    CellState ram(int address) const;        // a RAM address read with CmdReadRAM
    // The 42 cells, only when every one of them is current.
    std::optional<EepromCells> allCells() const;
    // Wakes seen since the session began.
    int wakes() const { return m_wakes; }
    // A copy that takes one cell as known otherwise: what a display shows when a write got no
    // reply and the tool keeps to what it knew for certain before it.
    BoardImage withCell(int address, const CellState &state) const;

private:
    using Cells = std::array<CellState, 256>;
    static void record(Cells &cells, int address, std::uint8_t value, Known known);

    Cells m_eeprom{};
    Cells m_ram{};
    // The address the last acknowledged CmdSetAddress selected; the write that follows goes there.
    std::optional<std::uint8_t> m_selected;
    int m_wakes = 0;
};
