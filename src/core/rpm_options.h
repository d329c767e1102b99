#pragma once
// The RPM input option: the 18 cylinder/coil pairs of the switch page's list, the code and the
// RPM constant each writes, and the list's text.
#include "core/board_addresses.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

struct RPMOptionItem {
    int cylinders;
    int coils;
    quint8 code;      // cylinders in the high nibble, coils in the low
    quint16 constant; // RPMConstant = 50000 * coils / cylinders, truncated
    quint8 high() const { return quint8(constant >> 8); }
    quint8 low() const { return quint8(constant & 0xFF); }
};

constexpr quint16 RPMConstant(int cylinders, int coils)
{
    return quint16(50000 * coils / cylinders);
}

constexpr int RPMOptionCount = 18;
const std::array<RPMOptionItem, RPMOptionCount> &rpmOptionTable();
std::optional<int> rpmOptionItemFor(quint8 code);
// Cell 32, then 21 and 22; empty for an index outside the list (nothing is written).
std::optional<std::array<CellWrite, 3>> rpmOptionWrites(int item);
// " 4 " + line27 + "  -  " + " 2 " + line28
QString rpmOptionText(int item, const QString &line27, const QString &line28);
