// The monitor's per-tick rules: hysteresis, moving average, switch lamp, cut-off panel.
#include "core/monitor_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LambdaHysteresis, NormalProbeAroundThreshold100)
{
    // Right after a read the working point is threshold - 1 = 99.
    quint8 point = 99;
    struct Step {
        int raw;
        bool above;
        int pointAfter;
    } steps[] = {
        {100, true, 99},    // a first reading of 100 is already above
        {99, false, 101},   // at the point counts as not above
        {101, false, 101},  {102, true, 99}, {100, true, 99}, {99, false, 101}, {0, false, 101},
        {255, true, 99},
    };
    for (const Step &s : steps) {
        const LambdaReading r = lambdaReading(quint8(s.raw), false, 100, point, 255);
        EXPECT_EQ(r.above, s.above) << "reading " << s.raw;
        EXPECT_EQ(r.switchPoint, s.pointAfter) << "reading " << s.raw;
        point = r.switchPoint;
    }
}

TEST(LambdaHysteresis, InvertedProbeMirrorsTheReadingAndThePoint)
{
    // Threshold 128 inverted: the point after a read is 255 - 127 = 128.
    const LambdaReading high = lambdaReading(0, true, 128, 128, 255);
    EXPECT_EQ(high.indicator, 255);
    EXPECT_TRUE(high.above);
    EXPECT_EQ(high.switchPoint, 255 - 129);
    const LambdaReading low = lambdaReading(200, true, 128, 126, 255);
    EXPECT_EQ(low.indicator, 55);
    EXPECT_FALSE(low.above);
    EXPECT_EQ(low.switchPoint, 255 - 127);
}

TEST(LambdaHysteresis, BarStopsAtItsMaximumForANormalProbe)
{
    EXPECT_EQ(lambdaReading(60, false, 20, 19, 45).indicator, 45);
    EXPECT_EQ(lambdaReading(45, false, 20, 19, 45).indicator, 45);
    EXPECT_EQ(lambdaReading(44, false, 20, 19, 45).indicator, 44);
    // Byte arithmetic: threshold 0 gives the points 255 and 1.
    EXPECT_EQ(lambdaReading(10, false, 0, 0, 255).switchPoint, 255);
}

TEST(TPSHysteresis, IncreasingAndDecreasingSensors)
{
    // Threshold 100, hysteresis 40, increasing: seeded at 60.
    TPSReading r = tpsReading(61, false, 100, 40, 60);
    EXPECT_TRUE(r.above);
    EXPECT_EQ(r.switchPoint, 60);
    r = tpsReading(60, false, 100, 40, r.switchPoint);
    EXPECT_FALSE(r.above);
    EXPECT_EQ(r.switchPoint, 140);
    r = tpsReading(140, false, 100, 40, r.switchPoint);
    EXPECT_FALSE(r.above);

    // Decreasing: the reading is mirrored, seeded at 255 - 60 = 195.
    r = tpsReading(50, true, 100, 40, 195);
    EXPECT_EQ(r.indicator, 205);
    EXPECT_TRUE(r.above);
    EXPECT_EQ(r.switchPoint, 255 - 140);
    r = tpsReading(200, true, 100, 40, r.switchPoint);
    EXPECT_FALSE(r.above);
    EXPECT_EQ(r.switchPoint, 195);
}

TEST(LambdaFilter, ShowsNothingForTwentyTicksThenThePreviousAverage)
{
    LambdaFilter f;
    for (int i = 1; i <= MonitorAverageCount; ++i)
        EXPECT_FALSE(f.take(quint8(i * 10))) << "tick " << i;
    // Average of 10..200: the sample of this tick is not in it.
    const auto first = f.take(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, 105);
    // Slot 1 now holds the 0: (0 + 20 + ... + 200) / 20 = 104 (integer division).
    const auto second = f.take(0);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, 104);
}

TEST(LambdaFilter, AReadRefillsUpToSlotTwentyWithoutLeavingTheRing)
{
    LambdaFilter f;
    for (int i = 0; i < MonitorAverageCount + 5; ++i)
        f.take(100);
    EXPECT_EQ(f.index(), 5);
    f.clearFull();
    for (int i = 6; i <= MonitorAverageCount; ++i)
        EXPECT_FALSE(f.take(200)) << "slot " << i;
    EXPECT_TRUE(f.full());
    EXPECT_TRUE(f.take(200));

    // Cleared right after slot 20 was written: the fill starts at slot 1 and takes 20 ticks.
    LambdaFilter g;
    for (int i = 0; i < 2 * MonitorAverageCount; ++i)
        g.take(50);
    ASSERT_EQ(g.index(), MonitorAverageCount);
    g.clearFull();
    for (int i = 1; i <= MonitorAverageCount; ++i)
        EXPECT_FALSE(g.take(60)) << "tick " << i;
    const auto avg = g.take(0);
    ASSERT_TRUE(avg);
    EXPECT_EQ(*avg, 60);
}

TEST(SwitchMonitor, PlaysThePatternOneBitATick)
{
    SwitchMonitor m;
    std::vector<bool> lit;
    for (int i = 0; i < 16; ++i)
        lit.push_back(m.next(0b10100101));
    // The first cycle plays bits 0..7; the walker is reset to bit 0 at the end of a cycle and
    // shifted before use, so the later cycles play bits 1..7 and then 0.
    const std::vector<bool> expected = {true,  false, true, false, false, true, false, true,
                                        false, true,  false, false, true, false, true, true};
    EXPECT_EQ(lit, expected);
}

TEST(CutOffPanel, SpeedDifferencesOfMoreThanOne)
{
    struct Case {
        int a, p, line;
    } cases[] = {{30, 29, 17}, {31, 29, 15}, {29, 31, 16}, {29, 30, 17}, {0, 255, 16}, {255, 0, 15}};
    for (const Case &c : cases)
        EXPECT_EQ(cutOffLine(quint8(c.a), quint8(c.p)), TextLine(c.line)) << c.a << "/" << c.p;
}

} // namespace
