/*
 * Checks the functions that turn stored parameter bytes into what an editor shows, and back into
 * bytes to store: positions, times, speeds, RPM options, probe types, styles, bands and flag bits.
 * Table rows pair an input with its expected result, often with one value on each side of a
 * border. The functions that build cell writes give an empty result for an item outside their
 * table, so nothing is written by mistake. State is kept across calls just in the SwitchPoints
 * tests, where each seed call acts on the object left by the one before.
 */
#include "core/bit_fields.h"
#include "core/board_addresses.h"
#include "core/editor_encodings.h"
#include "core/editor_write_guard.h"
#include "core/lambda_probe.h"
#include "core/regulation_band.h"
#include "core/rpm_options.h"
#include "core/suitability_notes.h"
#include "core/tachometer_scale.h"
#include "core/tps_threshold_range.h"
#include "core/switch_points.h"

#include <gtest/gtest.h>

namespace {

// ---- Encodings ------------------------------------------------------------------------------

TEST(Encodings, DefaultPositionsWrapInTheFullReadAndKeepTheSignInTheRefresh)
{
    // The stored byte lies 27 above the shown position. Below 27 the two forms part: 20 - 27 is
    // -7, which the wrapped form holds as the byte 249 and the signed form leaves negative. From
    // 27 up they agree, as 227 gives 200 in both.
    EXPECT_EQ(defStepsWrapped(27), 0);
    EXPECT_EQ(defStepsWrapped(227), 200);
    EXPECT_EQ(defStepsWrapped(20), 249);
    EXPECT_EQ(defStepsSigned(20), -7);
    EXPECT_EQ(defStepsSigned(227), 200);
}

TEST(Encodings, ShownToRawStaysInsideTheEditorRange)
{
    struct Case { const char *what; int got; int want; };
    // Out-of-range input is limited: a typed Def of 250 counts as 200 and gives 227. Times are
    // divided by 25 and the remainder is dropped, so 1010 gives 40. BoostTime adds one to that
    // quotient, 1237 giving 49 + 1 = 50, which makes 1 its lowest raw value. The speed bar runs
    // backwards, as 255 minus the position, with 1 as the floor.
    const Case cases[] = {
        {"Def 0", defRaw(0), 27},
        {"Def 200", defRaw(200), 227},
        {"Def typed 250", defRaw(250), 227},
        {"Def typed -3", defRaw(-3), 27},
        {"BoostStep -127", boostStepRaw(-127), 0},
        {"BoostStep 0", boostStepRaw(0), 127},
        {"BoostStep 127", boostStepRaw(127), 254},
        {"BoostStep typed 500", boostStepRaw(500), 254},
        {"TimeH 5000", times25Raw(5000), 200},
        {"TimeL 25", times25Raw(25), 1},
        {"Inibition 75", times25Raw(75), 3},
        {"time not a multiple of 25", times25Raw(1010), 40},
        {"time typed 9999", times25Raw(9999), 200},
        {"time typed -25", times25Raw(-25), 0},
        {"BoostTime 0", boostTimeRaw(0), 1},
        {"BoostTime 1237", boostTimeRaw(1237), 50},
        {"BoostTime 5000", boostTimeRaw(5000), 201},
        {"speed bar 254", speedRaw(254), 1},
        {"speed bar 255 never writes 0", speedRaw(255), 1},
        {"speed bar 215", speedRaw(215), 40},
        {"speed bar 175", speedRaw(175), 80},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Encodings, RawToShownKeepsTheRawMathsForTheControlToLimit)
{
    EXPECT_EQ(boostTimePosition(1), 0);
    EXPECT_EQ(boostTimePosition(201), 5000);
    // The position is (raw - 1) * 25 with no limit applied, so raw 0 comes out as -25 and must be
    // brought into range by the control that shows it.
    EXPECT_EQ(boostTimePosition(0), -25);
    // Snapping drops the part step: 1237 holds 49 whole steps of 25, and 49 * 25 = 1225. That is
    // also the position read back from raw 50, the value 1237 encodes to.
    EXPECT_EQ(boostTimeSnap(1237), 1225);
    EXPECT_EQ(boostStepShown(0), -127);
    EXPECT_EQ(boostStepShown(254), 127);
    EXPECT_EQ(times25Shown(200), 5000);
    EXPECT_EQ(times25Shown(40), 1000);
    EXPECT_EQ(speedBarPosition(1), 254);
    EXPECT_EQ(speedBarPosition(80), 175);
    EXPECT_EQ(speedBarPosition(120), 135); // below the bar's range: the bar stops at 175
    // Position 255 would stand for raw 0, so it is pulled back to 254; other positions, such as
    // 200, pass through.
    EXPECT_EQ(speedBarAvoidZero(255), 254);
    EXPECT_EQ(speedBarAvoidZero(200), 200);
    }

// ---- RPM option -----------------------------------------------------------------------------

TEST(RPMOption, TableCodesAndConstants)
{
    const auto &t = rpmOptionTable();
    struct Row { int item; quint8 code; quint16 constant; quint8 high, low; };
    // In these rows the constant is 50000 times the low hex digit of the code, divided by the high
    // one, with the fraction dropped: 0x31 gives 50000 / 3 = 16666, and 0x88 gives 50000 again.
    // The last two columns are the constant's two bytes, 16666 being 0x411A.
    const Row rows[] = {
        {0, 0x11, 50000, 0xC3, 0x50}, {1, 0x21, 25000, 0x61, 0xA8}, {3, 0x31, 16666, 0x41, 0x1A},
        {5, 0x41, 12500, 0x30, 0xD4}, {8, 0x51, 10000, 0x27, 0x10}, {10, 0x61, 8333, 0x20, 0x8D},
        {14, 0x81, 6250, 0x18, 0x6A}, {17, 0x88, 50000, 0xC3, 0x50},
    };
    for (const Row &r : rows) {
        // An ASSERT, so that a table that is too short ends the test before the index is used.
        ASSERT_LT(std::size_t(r.item), t.size());
        EXPECT_EQ(t[r.item].code, r.code) << r.item;
        EXPECT_EQ(t[r.item].constant, r.constant) << r.item;
        EXPECT_EQ(t[r.item].high(), r.high) << r.item;
        EXPECT_EQ(t[r.item].low(), r.low) << r.item;
    }
    // Each code must lead back to its own index, which fails as soon as two items share a code.
    for (int i = 0; i < RPMOptionCount; ++i)
        EXPECT_EQ(rpmOptionItemFor(t[i].code), i);
}

TEST(RPMOption, CodeToItemAndItemToWrites)
{
    EXPECT_EQ(rpmOptionItemFor(0x42), 6);
    // The lookup wants an exact code: 0x43 and 0x23 are not in the table and give no item rather
    // than a near one.
    EXPECT_EQ(rpmOptionItemFor(0x43), std::nullopt);
    EXPECT_EQ(rpmOptionItemFor(0x23), std::nullopt);

    const auto item6 = rpmOptionWrites(6);
    ASSERT_TRUE(item6);
    // Cell 32 takes the code, 21 the high byte of the constant and 22 the low byte. For 0x42 the
    // constant is 50000 * 2 / 4 = 25000, or 0x61A8.
    EXPECT_EQ(*item6, (std::array<CellWrite, 3>{{{32, 0x42}, {21, 0x61}, {22, 0xA8}}}));
    const auto item10 = rpmOptionWrites(10);
    ASSERT_TRUE(item10);
    EXPECT_EQ(*item10, (std::array<CellWrite, 3>{{{32, 0x61}, {21, 0x20}, {22, 0x8D}}}));
    EXPECT_FALSE(rpmOptionWrites(-1));
    EXPECT_FALSE(rpmOptionWrites(18));

    EXPECT_EQ(rpmOptionText(6, "Cyl.", "Coils"), QString(" 4 Cyl.  -   2 Coils"));
}

TEST(Emulation, CodesAndItems)
{
    // Items do not follow the numeric order of the codes: 8 is item 2 and 4 is item 3, so the item
    // cannot be worked out from the code's size.
    const std::pair<quint8, int> pairs[] = {{1, 0}, {2, 1}, {8, 2}, {4, 3}};
    for (auto [code, item] : pairs) {
        EXPECT_EQ(emulationItemFor(code), item);
        EXPECT_EQ(emulationCodeFor(item), code);
    }
    EXPECT_EQ(emulationItemFor(3), std::nullopt);
    EXPECT_EQ(emulationItemFor(0), std::nullopt);
    EXPECT_EQ(emulationCodeFor(4), std::nullopt);
    EXPECT_EQ(emulationCodeFor(-1), std::nullopt);
}

// ---- Probe type, style, band ----------------------------------------------------------------

TEST(ProbeType, RangeBordersAndInversionBit)
{
    struct Case { quint8 threshold; bool inverted; int type; int barMax; };
    // Up to 45 the type is 0 and from 46 to 73 it is 1, whatever the inversion bit says. From 74
    // on the bit decides between 2 and 3, which share a bar maximum of 255.
    const Case cases[] = {
        {0, true, 0, 45},    {45, false, 0, 45},  {46, false, 1, 128}, {46, true, 1, 128},
        {73, true, 1, 128},  {74, false, 2, 255}, {74, true, 3, 255},  {128, true, 3, 255},
        {255, false, 2, 255},
    };
    for (const Case &c : cases) {
        const int type = probeTypeFor(c.threshold, c.inverted);
        EXPECT_EQ(type, c.type) << int(c.threshold) << " " << c.inverted;
        EXPECT_EQ(lambdaBarMaximum(type), c.barMax) << int(c.threshold);
    }
    EXPECT_EQ(probeEmulationCode(0), 8);
    for (int t : {1, 2, 3})
        EXPECT_EQ(probeEmulationCode(t), 4);
}

TEST(DrivingStyle, StoredValueToStyleOrCustom)
{
    struct Case { int type; quint8 stored; int style; };
    // The same byte means different styles on different types: 179 is style 0 on type 3 but style
    // 2 on type 2. A byte that matches no preset of its type, such as 65 on type 1, is custom.
    const Case cases[] = {
        {1, 64, 1}, {1, 65, CustomStyle}, {2, 128, 1}, {3, 128, 1},
        {3, 179, 0}, {2, 179, 2}, {0, 20, 0}, {0, 59, CustomStyle},
    };
    for (const Case &c : cases)
        EXPECT_EQ(drivingStyleFor(c.type, c.stored), c.style) << c.type << " " << int(c.stored);
    // Types 2 and 3 mirror each other around 128: 128 + 51 = 179 and 128 - 51 = 77 are their
    // presets for style 2.
    EXPECT_EQ(drivingStylePreset(2, 2), 179);
    EXPECT_EQ(drivingStylePreset(3, 2), 77);
}

TEST(DrivingStyle, ProbeChangeKeepsTheStyleOrFallsBackToOne)
{
    EXPECT_EQ(drivingStylePreset(Probe::Inverted, styleForProbeChange(0)), 179);
    // A custom value has no counterpart on another probe, so the change falls back to style 1,
    // whose preset for the low probe is 23.
    EXPECT_EQ(drivingStylePreset(Probe::Low, styleForProbeChange(CustomStyle)), 23);
    EXPECT_EQ(styleForProbeChange(2), 2);
    EXPECT_EQ(styleForProbeChange(-1), 1);
}

TEST(RegulationBand, StoredCellsToBandOrCustom)
{
    EXPECT_EQ(regulationBandFor({5, 0, 15, 15}), 0);
    // All four values must match a preset; one step off in the last of them already makes the band
    // custom.
    EXPECT_EQ(regulationBandFor({5, 0, 15, 16}), CustomBand);
    EXPECT_EQ(regulationBandFor({15, 10, 30, 20}), 1);
    EXPECT_EQ(regulationBandFor({15, 10, 30, 21}), CustomBand);
    EXPECT_EQ(regulationBandFor({25, 15, 45, 30}), 2);
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(regulationBandFor(regulationBandPreset(b)), b);
}

TEST(RegulationBand, WritesInCellOrder)
{
    const auto band1 = regulationBandWrites(1);
    ASSERT_TRUE(band1);
    // The values go out in the order of the preset's fields, which puts the cells in the order 2,
    // 7, 3, 8 and not in rising order.
    EXPECT_EQ(*band1, (std::array<CellWrite, 4>{{{2, 15}, {7, 10}, {3, 30}, {8, 20}}}));
    EXPECT_FALSE(regulationBandWrites(CustomBand));
    EXPECT_FALSE(regulationBandWrites(-1));
}

TEST(SuitabilityNotes, FromTheWrappedDefaultMax)
{
    struct Case { quint8 raw; SuitabilityNote cng; SuitabilityNote lpg; };
    const SuitabilityNote low{TextLine(142), NoteColor::Red}, high{TextLine(143), NoteColor::Red},
        fit{TextLine(144), NoteColor::Lime};
    // The raw byte is first reduced by 27 with wrapping. CNG turns from low to fit between 69 and
    // 70 steps, while LPG is already too high at 96. Raw 20 wraps to 249 and so counts as high for
    // both, not as low.
    const Case cases[] = {
        {96, low, fit},    // 69 steps
        {137, fit, high},  // 110
        {20, high, high},  // wraps to 249
        {97, fit, fit},    // 70
        {82, low, fit},    // 55
        {123, fit, high},  // 96
    };
    for (const Case &c : cases) {
        const int d = defStepsWrapped(c.raw);
        EXPECT_EQ(cngNote(d), c.cng) << int(c.raw);
        EXPECT_EQ(lpgNote(d), c.lpg) << int(c.raw);
    }
}

// ---- Bit fields -----------------------------------------------------------------------------

TEST(BitFields, TPSAndProbeTypeKeepTheOtherBits)
{
    // Types 0, 1 and 2 put 0x00, 0x04 and 0x06 into the two bits of mask 0x06. 0xC6 thus becomes
    // 0xC0 and the upper bits stay; item -1, no selection, leaves the flags alone.
    EXPECT_EQ(configFlagsForTPSType(0xC6, 0), 0xC0);
    EXPECT_EQ(configFlagsForTPSType(0x80, 2), 0x86);
    EXPECT_EQ(configFlagsForTPSType(0x42, 1), 0x44);
    EXPECT_EQ(configFlagsForTPSType(0x42, -1), 0x42);
    EXPECT_EQ(configFlagsForProbeType(0x04, Probe::Inverted), 0x44);
    EXPECT_EQ(configFlagsForProbeType(0xFF, Probe::Straight), 0xBF);

    EXPECT_EQ(tpsTypeItem(0x06), 2);
    EXPECT_EQ(tpsTypeItem(0x04), 1);
    EXPECT_EQ(tpsTypeItem(0x02), 0); // decreasing without present means none
}

TEST(BitFields, OptionRadiosBuildFromTheCopy)
{
    // Item 0 sets the bit and item 1 clears it for cut-off, emergency and the temperature probe.
    // Switching on deceleration runs the other way: item 1 sets bit 0x02.
    EXPECT_EQ(optionFlagsForItem(0x0D, Mask::CutOff, 1), quint8(0x05));
    EXPECT_EQ(optionFlagsForItem(0x05, Mask::SwitchOnDeceleration, 1), quint8(0x07));
    EXPECT_EQ(optionFlagsForItem(0x07, Mask::SwitchOnDeceleration, 0), quint8(0x05));
    EXPECT_EQ(optionFlagsForItem(0xE0, Mask::Emergency, 0), quint8(0xE1));
    EXPECT_EQ(optionFlagsForItem(0xFF, Mask::TempProbe, 1), quint8(0xEF));
    EXPECT_EQ(optionFlagsForItem(0x0D, Mask::Limiter, -1), std::nullopt);

    // Flags 0: emergency disabled, switching on acceleration, the rest disabled.
    EXPECT_EQ(optionItemFor(0x00, Mask::Emergency), 1);
    EXPECT_EQ(optionItemFor(0x00, Mask::SwitchOnDeceleration), 0);
    EXPECT_EQ(optionItemFor(0x02, Mask::SwitchOnDeceleration), 1);
    EXPECT_EQ(optionItemFor(0x08, Mask::CutOff), 0);
}

TEST(Guard, WritesOnlyOnLineAndOutsideARefresh)
{
    EXPECT_EQ(EditorWriteGuard(false, true), GuardAction::Write);
    EXPECT_EQ(EditorWriteGuard(true, true), GuardAction::Ignore);
    EXPECT_EQ(EditorWriteGuard(false, false), GuardAction::ReportOffline);
    // Being off line is decided first, so it is reported even during a refresh.
    EXPECT_EQ(EditorWriteGuard(true, false), GuardAction::ReportOffline);
}

// ---- Working switch points and the read's derived values ------------------------------------

TEST(SwitchPoints, LambdaSwitchPoint)
{
    SwitchPoints p;
    // With the inversion bit set the threshold is taken as it is; without it the point is 255 -
    // 128 = 127.
    seedLambdaSwitchPoint(p, 128, Mask::LambdaInverted);
    EXPECT_EQ(p.LambdaSwitchPoint, 128);
    seedLambdaSwitchPoint(p, 128, 0);
    EXPECT_EQ(p.LambdaSwitchPoint, 127);
    seedLambdaSwitchPoint(p, 128, quint8(~Mask::LambdaInverted)); // only the inversion bit counts
    EXPECT_EQ(p.LambdaSwitchPoint, 127);
    EXPECT_EQ(lambdaSwitchPointFor(0, false), 255);
    EXPECT_EQ(lambdaSwitchPointFor(0, true), 0);
}

TEST(SwitchPoints, TPSSwitchPointFollowsOnlyAPresentTPS)
{
    SwitchPoints p;
    // A rising TPS gives threshold minus hysteresis, 100 - 40 = 60. For a decreasing one (0x06)
    // that result is mirrored: 255 - 60 = 195.
    seedTPSSwitchPoint(p, 100, 40, 0x06);
    EXPECT_EQ(p.TPSSwitchPoint, 195);

    seedTPSSwitchPoint(p, 100, 40, 0x04);
    EXPECT_EQ(p.TPSSwitchPoint, 60);

    // A value neither formula gives for these inputs, so that any write would show.
    p.TPSSwitchPoint = 7;
    seedTPSSwitchPoint(p, 100, 40, 0x02); // no TPS: the point stays as it was
    EXPECT_EQ(p.TPSSwitchPoint, 7);
    EXPECT_EQ(p.LambdaSwitchPoint, 0) << "the other point is left alone";

    // 10 - 40 = -30 is stored in a byte as 226; mirrored, 255 + 30 = 285 becomes 29.
    EXPECT_EQ(tpsSwitchPointFor(10, 40, false), 226); // modulo 256
    EXPECT_EQ(tpsSwitchPointFor(10, 40, true), 29);
}

TEST(TPSThresholdRange, PositionIsKeptInsideHysteresisBounds)
{
    struct Case { int position, hyst; TPSThresholdRange want; };
    // The wanted triple is position, minimum, maximum. The bounds are the hysteresis and 255 minus
    // it, so for 40 they are 40 and 215, and 230 is pulled back to 215.
    const Case cases[] = {
        {100, 40, {100, 40, 215}},
        {230, 40, {215, 40, 215}},
        {0, 40, {40, 40, 215}},
        {0, 0, {0, 0, 255}},
        {255, 100, {155, 100, 155}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tpsThresholdRangeFor(c.position, c.hyst), c.want) << c.position << "/" << c.hyst;
}

TEST(RpmScale, LimiterSetsTheScaleAndTheZone)
{
    const RpmScale layout{70, 7, 70};
    EXPECT_EQ(rpmScaleFor(true, 65, layout), (RpmScale{70, 7, 65}));
    // The scale ends at the next ten strictly above the limit, so a limit of 70 needs 80, with 8
    // as the second field, one for each ten. The zone then starts at the limit.
    EXPECT_EQ(rpmScaleFor(true, 70, layout), (RpmScale{80, 8, 70}));
    EXPECT_EQ(rpmScaleFor(true, 0, layout), (RpmScale{10, 1, 0}));
    // Without a limiter the layout's scale is kept and the zone starts at its end, 80, which
    // leaves it empty; the limit of 30 is ignored.
    EXPECT_EQ(rpmScaleFor(false, 30, RpmScale{80, 8, 70}), (RpmScale{80, 8, 80}));
    EXPECT_EQ(rpmDangerZoneMin(true, 23), 23);
    EXPECT_EQ(rpmDangerZoneMin(false, 23), 0);
}

} // namespace
