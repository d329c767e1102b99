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
    int bands = 1;
    for (int raw = 1; raw < 256; ++raw)
        bands += table[raw] != table[raw - 1];
    EXPECT_EQ(bands, 43);
}

TEST(Conversions, ProbeTemperatureText)
{
    EXPECT_EQ(probeTemperatureText(0, "C"), QString::fromUtf8("180 \u00BA" "C"));
    EXPECT_EQ(probeTemperatureText(255, "C"), QString::fromUtf8("-55 \u00BA" "C"));
    EXPECT_EQ(probeTemperatureText(199, ""), QString::fromUtf8("0 \u00BA"));
}

TEST(Conversions, VoltsText)
{
    struct Case { int raw; int width; const char *text; };
    const Case cases[] = {
        {0, 1, "0.000"},   {128, 1, "2.500"}, {255, 1, "4.980"},
        {13, 1, "0.254"},  {1, 1, "0.020"},   {255, 5, "4.980"},
        {128, 7, "  2.500"}, {16, 1, "0.313"}, {240, 1, "4.688"}, {8, 1, "0.156"},
        {254, 5, "4.961"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(volts(c.raw, c.width), QString::fromLatin1(c.text)) << c.raw << "/" << c.width;
    EXPECT_EQ(voltsText(128, 5, "Volts"), QStringLiteral("2.500 Volts"));
    EXPECT_DOUBLE_EQ(probeVolts(255), 4.98046875);
}

TEST(Conversions, VoltsIgnoreTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(volts(128, 1), QStringLiteral("2.500"));
    QLocale::setDefault(saved);
}

TEST(Conversions, ByteConversions)
{
    EXPECT_EQ(mirroredReading(0), 255);
    EXPECT_EQ(mirroredReading(255), 0);
    EXPECT_EQ(mirroredReading(100), 155);

    struct Case { int raw; int steps; };
    const Case steps[] = {{27, 0}, {28, 1}, {20, 249}, {0, 229}, {26, 255}, {255, 228}};
    for (const Case &c : steps)
        EXPECT_EQ(stepPosition(quint8(c.raw)), c.steps) << "raw " << c.raw;

    EXPECT_EQ(engineSpeedRpm(35), 3500);
    EXPECT_EQ(engineSpeedText(35), QStringLiteral("3500"));
    EXPECT_EQ(engineSpeedText(0), QStringLiteral("000"));
    EXPECT_EQ(rpmThresholdText(25), QStringLiteral("2500"));
    EXPECT_EQ(rpmThresholdText(100), QStringLiteral("10000"));

    EXPECT_EQ(heatingSecondsLeft(200), 800);
    EXPECT_EQ(heatingText(255), QStringLiteral("1020"));
    EXPECT_EQ(heatingText(0), QStringLiteral("0"));
}
