/*
 * Checks how raw bytes become shown values: a 256-entry temperature table that falls as the byte
 * rises, and the small arithmetic conversions.
 */
#include "core/conversions.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(TemperatureTable, EdgeBytes)
{
    struct Case { int raw; int degrees; };
    const Case cases[] = {
        {0, 180}, {1, 180}, {2, 175}, {3, 155}, {12, 105}, {13, 100},
        {127, 30}, {128, 25}, {142, 25}, {143, 20},
        {198, 5}, {199, 0}, {211, 0}, {212, -5},
        {251, -40}, {252, -45}, {253, -50}, {254, -55}, {255, -55},
    };
    // A freshly built table and the single-byte lookup must agree on both sides of a band edge,
    // such as 12 giving 105 and 13 giving 100.
    const TTemperatureTable table = buildTemperatureTable();
    for (const Case &c : cases) {
        EXPECT_EQ(table[c.raw], c.degrees) << "raw " << c.raw;
        EXPECT_EQ(probeTemperature(quint8(c.raw)), c.degrees) << "raw " << c.raw;
    }
}

TEST(TemperatureTable, NonIncreasingInStepsOfFive)
{
    const TTemperatureTable &table = TemperatureTable();
    for (int raw = 0; raw < 256; ++raw) {
        EXPECT_EQ(table[raw] % 5, 0) << "raw " << raw;
        if (raw > 0) {
            EXPECT_LE(table[raw], table[raw - 1]) << "raw " << raw;
        }
    }
    // The ends are the range the vaporizer bar is given.
    EXPECT_EQ(table.front(), 180);
    EXPECT_EQ(table.back(), -55);
}

TEST(TemperatureTable, EveryBandIsDistinct)
{
    // 43 bands of the probe: any gap or overlap in the band list changes this.
    const TTemperatureTable &table = TemperatureTable();
    // Raw 0 opens a band with no change before it, so the count starts at 1. Fives from 180 to -55
    // would make 48 values; some are skipped, as between raw 2 (175) and 3 (155).
    int bands = 1;
    for (int raw = 1; raw < 256; ++raw)
        bands += table[raw] != table[raw - 1];
    EXPECT_EQ(bands, 43);
}

TEST(Conversions, ByteConversions)
{
    EXPECT_EQ(mirroredReading(0), 255);
    EXPECT_EQ(mirroredReading(255), 0);
    EXPECT_EQ(mirroredReading(100), 155);

    struct Case { int raw; int steps; };
    // Zero sits at raw 27 and lower bytes wrap: 20 - 27 = -7 becomes 249.
    const Case steps[] = {{27, 0}, {28, 1}, {20, 249}, {0, 229}, {26, 255}, {255, 228}};
    for (const Case &c : steps)
        EXPECT_EQ(stepPosition(quint8(c.raw)), c.steps) << "raw " << c.raw;

    EXPECT_EQ(engineSpeedRpm(35), 3500);
    // 200 * 4 = 800 needs a result wider than a byte.
    EXPECT_EQ(heatingSeconds(200), 800);
}
