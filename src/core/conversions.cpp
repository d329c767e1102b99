/*
 * Converts raw board bytes to shown values with fixed arithmetic, except for temperature, which
 * goes through a 256-entry table. buildTemperatureTable() expands the band list into that table,
 * TemperatureTable() keeps the one shared copy, and probeTemperature() only indexes it.
 */
#include "core/conversions.h"

namespace {

// Last raw byte of each band and its temperature, bands in raw order.
struct TemperatureBand {
    int lastRaw;
    int degrees;
};

constexpr TemperatureBand kTemperatureBands[] = {
    {1, 180},   {2, 175},   {3, 155},   {4, 145},   {5, 135},   {6, 130},
    {7, 125},   {8, 120},   {9, 115},   {10, 110},  {12, 105},  {14, 100},
    {17, 95},   {20, 90},   {23, 85},   {27, 80},   {33, 75},   {39, 70},
    {45, 65},   {54, 60},   {63, 55},   {74, 50},   {85, 45},   {98, 40},
    {112, 35},  {127, 30},  {142, 25},  {157, 20},  {172, 15},  {186, 10},
    {198, 5},   {211, 0},   {220, -5},  {228, -10}, {235, -15}, {240, -20},
    {244, -25}, {247, -30}, {249, -35}, {251, -40}, {252, -45}, {253, -50},
    {255, -55},
};


} // namespace

TTemperatureTable buildTemperatureTable()
{
    TTemperatureTable table{};
    int raw = 0;
    for (const TemperatureBand &band : kTemperatureBands) {
        // raw carries on from one band to the next, so a band starts just after the previous
        // lastRaw: {10, 110} then {12, 105} gives 105 to raw 11 and 12. The last band must end at
        // exactly 255, or entries stay 0 or the index leaves the table.
        for (; raw <= band.lastRaw; ++raw)
            table[raw] = qint16(band.degrees);
    }
    return table;
}

const TTemperatureTable &TemperatureTable()
{
    static const TTemperatureTable table = buildTemperatureTable();
    return table;
}

int probeTemperature(quint8 raw)
{
    return TemperatureTable()[raw];
}

double probeVolts(int raw)
{
    return raw * 5.0 / 256.0;
}

quint8 mirroredReading(quint8 raw)
{
    return quint8(255 - raw);
}

quint8 stepPosition(quint8 raw)
{
    return quint8(raw - 27);   // wraps below 27, as the board's byte does
}

int engineSpeedRpm(quint8 hundreds)
{
    return hundreds * 100;
}

int heatingSeconds(quint8 raw)
{
    return 4 * raw;
}
