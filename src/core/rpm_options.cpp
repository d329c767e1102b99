/*
 * Offers the fixed cylinder and coil pairs as list items. One table, derived from the pair list on
 * first use, serves the code lookup, the cell writes and the item text, so an item number means
 * the same pair in each.
 */
#include "core/rpm_options.h"

#include "core/text_forms.h"

namespace {

struct CylCoils {
    int cylinders;
    int coils;
};

constexpr std::array<CylCoils, RPMOptionCount> RPMOptionOrder{{
    {1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 3}, {4, 1}, {4, 2}, {4, 4}, {5, 1},
    {5, 5}, {6, 1}, {6, 2}, {6, 3}, {6, 6}, {8, 1}, {8, 2}, {8, 4}, {8, 8},
}};

} // namespace

const std::array<RPMOptionItem, RPMOptionCount> &rpmOptionTable()
{
    static const std::array<RPMOptionItem, RPMOptionCount> table = [] {
        std::array<RPMOptionItem, RPMOptionCount> t{};
        for (int i = 0; i < RPMOptionCount; ++i) {
            const auto [cyl, coils] = RPMOptionOrder[i];
            // For 8 cylinders and 4 coils the code is 0x84 and the constant 25000, sent as high
            // byte 97 and low byte 168. The nibbles hold because no count exceeds 15.
            t[i] = {cyl, coils, quint8((cyl << 4) | coils), RPMConstant(cyl, coils)};
        }
        return t;
    }();
    return table;
}

std::optional<int> rpmOptionItemFor(quint8 code)
{
    const auto &t = rpmOptionTable();
    for (int i = 0; i < RPMOptionCount; ++i)
        if (t[i].code == code)
            return i;
    return std::nullopt;
}

std::optional<std::array<CellWrite, 3>> rpmOptionWrites(int item)
{
    if (item < 0 || item >= RPMOptionCount)
        return std::nullopt;
    const RPMOptionItem &o = rpmOptionTable()[item];
    return std::array<CellWrite, 3>{{
        {Cell::RPMOption, o.code},
        {Cell::RPMConstHigh, o.high()},
        {Cell::RPMConstLow, o.low()},
    }};
}

QString rpmOptionText(int item, const QString &line27, const QString &line28)
{
    if (item < 0 || item >= RPMOptionCount)
        return {};
    const RPMOptionItem &o = rpmOptionTable()[item];
    auto count = [](int n) { return QLatin1Char(' ') + decimal(n) + QLatin1Char(' '); };
    return count(o.cylinders) + line27 + QStringLiteral("  -  ") + count(o.coils) + line28;
}
