/*
 * Checks the texts built from raw values for display: volts, speeds, temperatures, times and
 * engine speeds. Numbers are formatted first, and the words and units passed in by the caller are
 * joined on. The expected strings fix rounding, padding and the blanks between the parts.
 */
#include "core/conversions.h"
#include "core/text_forms.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(TextForms, Volts)
{
    // Volts are raw * 5 / 256 to three decimals. Raw 16 is exactly 0.3125 and shows that a tie is
    // rounded up, to 0.313.
    const std::pair<int, const char *> cases[] = {
        {0, "0.000"}, {13, "0.254"}, {16, "0.313"}, {51, "0.996"},
        {100, "1.953"}, {128, "2.500"}, {255, "4.980"},
    };
    for (auto [raw, want] : cases)
        EXPECT_EQ(volts(raw), QString::fromLatin1(want)) << raw;
}

TEST(TextForms, SpeedTextIsFortyOverRawAndSafeForZero)
{
    const std::pair<int, const char *> cases[] = {
        {1, "40.000"}, {3, "13.333"}, {40, "1.000"}, {80, "0.500"},
        {128, "0.313"}, {200, "0.200"}, {255, "0.157"},
    };
    for (auto [raw, want] : cases)
        EXPECT_EQ(speedText(raw), QString::fromLatin1(want)) << raw;
    // Raw 0 would mean a division by zero, so a fixed text of five characters stands in.
    EXPECT_EQ(speedText(0), SpeedTextNone);
    EXPECT_EQ(speedText(0).size(), 5);
}

TEST(TextForms, DictionaryLinesAreJoinedAsShown)
{
    EXPECT_EQ(thresholdVoltsText(13, "Threshold", "Volt"), QString("Threshold: 0.254 Volt"));
    EXPECT_EQ(speedThresholdText(25, "Threshold", "rpm"), QString("Threshold: 2500 rpm"));
    EXPECT_EQ(temperatureText(25, "C"), QString::fromUtf8("25 \u00BAC"));
    EXPECT_EQ(temperatureText(-55, "C"), QString::fromUtf8("-55 \u00BAC"));
    EXPECT_EQ(heatingText(30, "sec"), QString("120 sec"));
    EXPECT_EQ(boostTimeText(1225, "ms"), QString("1225 ms"));
    EXPECT_EQ(decimal(7), QString("7"));
}

TEST(TextForms, ProbeTemperatureText)
{
    // The scale falls as raw rises and is not one straight line: 180 degrees over the first 199
    // steps, 55 over the last 56.
    EXPECT_EQ(probeTemperatureText(0, "C"), QString::fromUtf8("180 \u00BA" "C"));
    EXPECT_EQ(probeTemperatureText(255, "C"), QString::fromUtf8("-55 \u00BA" "C"));
    EXPECT_EQ(probeTemperatureText(199, ""), QString::fromUtf8("0 \u00BA"));
}

TEST(TextForms, VoltsText)
{
    struct Case { int raw; int width; const char *text; };
    const Case cases[] = {
        {0, 1, "0.000"},   {128, 1, "2.500"}, {255, 1, "4.980"},
        {13, 1, "0.254"},  {1, 1, "0.020"},   {255, 5, "4.980"},
        {128, 7, "  2.500"}, {16, 1, "0.313"}, {240, 1, "4.688"}, {8, 1, "0.156"},
        {254, 5, "4.961"},
    };
    // The width is a minimum: 7 puts two blanks in front of 2.500, and 1 cuts nothing.
    for (const Case &c : cases)
        EXPECT_EQ(volts(c.raw, c.width), QString::fromLatin1(c.text)) << c.raw << "/" << c.width;
    EXPECT_EQ(voltsText(128, 5, "Volts"), QStringLiteral("2.500 Volts"));
    EXPECT_DOUBLE_EQ(probeVolts(255), 4.98046875);
}

TEST(TextForms, VoltsIgnoreTheLocale)
{
    // The default locale is shared by the whole process, so it is restored below. Italian would
    // write 2,500 with a comma.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(volts(128, 1), QStringLiteral("2.500"));
    QLocale::setDefault(saved);
}

TEST(TextForms, EngineSpeedsAreHundredsWithTwoZeros)
{
    EXPECT_EQ(engineSpeedText(35), QStringLiteral("3500"));
    // Two zeros are appended to the digits rather than multiplying by 100, so 0 shows as 000.
    EXPECT_EQ(engineSpeedText(0), QStringLiteral("000"));
    EXPECT_EQ(engineSpeedText(100), QStringLiteral("10000"));
    EXPECT_EQ(engineSpeedLabelText(35, "Giri"), QStringLiteral("Giri: 3500"));
    EXPECT_EQ(heatingText(255, "sec"), QStringLiteral("1020 sec"));
    EXPECT_EQ(heatingText(0, "sec"), QStringLiteral("0 sec"));
}
