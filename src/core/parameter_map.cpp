/*
 * Translates between the board's raw cell bytes and what the editors show: numbers, list items and
 * presets. Most topics come as a pair of functions, one reading a byte into a shown value or item,
 * the other clamping or rejecting the user's choice and returning the byte, or the ordered cell
 * writes, to send. Nothing here talks to the board; the constant tables are the only shared data,
 * and the switch-point seeders change just the struct they are given.
 */
#include "core/parameter_map.h"

#include "core/text_forms.h"

#include <algorithm>

namespace {

constexpr int DefOffset = 27;
constexpr int BoostStepOffset = 127;

struct CylCoils {
    int cylinders;
    int coils;
};

// The position in this list is the item number used by the lookup, the writes and the text, so
// reordering changes what an item means. A missing entry would be filled with zeros and make
// RPMConstant divide by zero.
constexpr std::array<CylCoils, RPMOptionCount> RPMOptionOrder{{
    {1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 3}, {4, 1}, {4, 2}, {4, 4}, {5, 1},
    {5, 5}, {6, 1}, {6, 2}, {6, 3}, {6, 6}, {8, 1}, {8, 2}, {8, 4}, {8, 8},
}};

// Row is the probe type, column the style. Each row stays inside the threshold range probeTypeFor
// assigns to that type (up to 45, 46 to 73, above 73), so a written preset reads back as the same
// type.
constexpr std::array<std::array<quint8, 3>, 4> StylePresets{{
    {20, 23, 31},
    {59, 64, 69},
    {77, 128, 179},
    {179, 128, 77},
}};

constexpr std::array<WindowCells, 3> BandPresets{{
    {5, 0, 15, 15},
    {15, 10, 30, 20},
    {25, 15, 45, 30},
}};

// Emulation codes in RadioEmulation item order.
constexpr std::array<quint8, 4> EmulationCodes{1, 2, 8, 4};

SuitabilityNote note(int steps, int low, int high)
{
    // Both limits count as a fit: with 70 and 110, 69 is too low and 110 still fits.
    if (steps < low)
        return {TextLine::NoteTooLow, NoteColor::Red};
    if (steps > high)
        return {TextLine::NoteTooHigh, NoteColor::Red};
    return {TextLine::NoteFit, NoteColor::Lime};
}

} // namespace

// ---- Encodings ------------------------------------------------------------------------------

int defStepsWrapped(quint8 raw)
{
    // Raw 26 becomes 255, so a raw value below 27 makes the suitability notes say too high, not
    // too low.
    return (raw - DefOffset) & 0xFF;
}

int defStepsSigned(quint8 raw)
{
    return raw - DefOffset;
}

quint8 defRaw(int steps)
{
    // Clamping before adding keeps the sum within 27..227, so the cast cannot wrap.
    return quint8(std::clamp(steps, Range::DefMin, Range::DefMax) + DefOffset);
}

int speedBarPosition(quint8 raw)
{
    return Range::SpeedBarMax - raw;
}

int speedBarAvoidZero(int position)
{
    return position >= Range::SpeedBarMax ? Range::SpeedBarMax - 1 : position;
}

quint8 speedRaw(int position)
{
    return quint8(Range::SpeedBarMax - std::clamp(position, Range::SpeedBarMin, Range::SpeedBarMax - 1));
}

int boostStepShown(quint8 raw)
{
    // Raw 255 shows 128, one step past the editor's range; boostStepRaw stays within 0..254.
    return raw - BoostStepOffset;
}

quint8 boostStepRaw(int steps)
{
    return quint8(std::clamp(steps, Range::BoostStepMin, Range::BoostStepMax) + BoostStepOffset);
}

int boostTimePosition(quint8 raw)
{
    return (raw - 1) * Range::TimeStep;
}

int boostTimeSnap(int position)
{
    // The integer division drops the remainder: 60 / 25 = 2, giving 50.
    return std::clamp(position, Range::TimeMin, Range::TimeMax) / Range::TimeStep * Range::TimeStep;
}

quint8 boostTimeRaw(int position)
{
    // The added 1 mirrors boostTimePosition: 50 becomes raw 3 and reads back as 50. The results
    // run from 1 to 201, never 0.
    return quint8(boostTimeSnap(position) / Range::TimeStep + 1);
}

int times25Shown(quint8 raw)
{
    // Raw 255 shows 6375, above TimeMax; passing that to times25Raw gives 200, not 255.
    return raw * Range::TimeStep;
}

quint8 times25Raw(int value)
{
    return quint8(std::clamp(value, Range::TimeMin, Range::TimeMax) / Range::TimeStep);
}

// ---- RPM input option -----------------------------------------------------------------------

const std::array<RPMOptionItem, RPMOptionCount> &rpmOptionTable()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::array<RPMOptionItem, RPMOptionCount> table = [] {
        std::array<RPMOptionItem, RPMOptionCount> t{};
        for (int i = 0; i < RPMOptionCount; ++i) {
            const auto [cyl, coils] = RPMOptionOrder[i];
            // For 6 cylinders and 2 coils the code is 0x62 and the constant 100000 / 6 = 16666,
            // split into high byte 65 and low byte 26.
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
    // A stored byte such as 0x43 names no listed pair, and the empty result keeps it apart from
    // item 0.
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

// ---- Lambda emulation -----------------------------------------------------------------------

std::optional<int> emulationItemFor(quint8 code)
{
    for (int i = 0; i < int(EmulationCodes.size()); ++i)
        if (EmulationCodes[i] == code)
            return i;
    return std::nullopt;
}

std::optional<quint8> emulationCodeFor(int item)
{
    if (item < 0 || item >= int(EmulationCodes.size()))
        return std::nullopt;
    return EmulationCodes[item];
}

// ---- Probe type -----------------------------------------------------------------------------

int probeTypeFor(quint8 sogliaLambda, bool lambdaInverted)
{
    // The inversion flag is looked at only after both lower ranges are ruled out: 73 is Mid either
    // way, 74 depends on the flag.
    if (sogliaLambda <= 45)
        return Probe::Low;
    if (sogliaLambda <= 73)
        return Probe::Mid;
    return lambdaInverted ? Probe::Inverted : Probe::Straight;
}

int lambdaBarMaximum(int probeType)
{
    switch (probeType) {
    case Probe::Low: return 45;
    case Probe::Mid: return 128;
    default: return 255;
    }
}

quint8 probeEmulationCode(int probeType)
{
    return probeType == Probe::Low ? 8 : 4;
}

// ---- Driving style --------------------------------------------------------------------------

quint8 drivingStylePreset(int probeType, int style)
{
    // CustomStyle is clamped to column 2 here, while styleForProbeChange turns it into 1, so the
    // two give different presets for a custom style.
    return StylePresets[std::clamp(probeType, 0, 3)][std::clamp(style, 0, 2)];
}

int drivingStyleFor(int probeType, quint8 sogliaLambda)
{
    if (probeType < 0 || probeType >= int(StylePresets.size()))
        return CustomStyle;
    const auto &row = StylePresets[probeType];
    // Only the row of the given type is searched: 77 is style 0 for type 2 but style 2 for type 3.
    for (int s = 0; s < int(row.size()); ++s)
        if (row[s] == sogliaLambda)
            return s;
    return CustomStyle;
}

int styleForProbeChange(int shownStyle)
{
    return (shownStyle == 0 || shownStyle == 2) ? shownStyle : 1;
}

// ---- Regulation band ------------------------------------------------------------------------

WindowCells regulationBandPreset(int band)
{
    // An index outside the table is clamped here but refused by regulationBandWrites: band 3
    // yields preset 2 here and no writes there.
    return BandPresets[std::clamp(band, 0, 2)];
}

int regulationBandFor(const WindowCells &cells)
{
    // All four cells must match; one differing cell makes the band custom.
    for (int b = 0; b < int(BandPresets.size()); ++b)
        if (BandPresets[b] == cells)
            return b;
    return CustomBand;
}

std::optional<std::array<CellWrite, 4>> regulationBandWrites(int band)
{
    if (band < 0 || band >= int(BandPresets.size()))
        return std::nullopt;
    const WindowCells &w = BandPresets[band];
    return std::array<CellWrite, 4>{{
        {Cell::CloseMax, w.closeMax},
        {Cell::CloseMin, w.closeMin},
        {Cell::OpenMax, w.openMax},
        {Cell::OpenMin, w.openMin},
    }};
}

// ---- Suitability notes ----------------------------------------------------------------------

SuitabilityNote cngNote(int steps)
{
    return note(steps, 70, 110);
}

SuitabilityNote lpgNote(int steps)
{
    return note(steps, 55, 95);
}

// ---- Bit fields -----------------------------------------------------------------------------

quint8 withBits(quint8 value, quint8 mask, bool set)
{
    return set ? quint8(value | mask) : quint8(value & ~mask);
}

int tpsTypeItem(quint8 configFlags)
{
    // Presence is tested first, so a decreasing bit left without the present bit still reads as
    // item 0.
    if (!(configFlags & Mask::TPSPresent))
        return 0;
    return (configFlags & Mask::TPSDecreasing) ? 2 : 1;
}

quint8 configFlagsForTPSType(quint8 configFlags, int item)
{
    // Each valid item settles both bits, so tpsTypeItem returns the same item afterwards. Item 1
    // turns 0x46 into 0x44, leaving the lambda bit alone.
    switch (item) {
    case 0: return withBits(configFlags, Mask::TPSPresent | Mask::TPSDecreasing, false);
    case 1: return withBits(withBits(configFlags, Mask::TPSPresent, true), Mask::TPSDecreasing, false);
    case 2: return withBits(configFlags, Mask::TPSPresent | Mask::TPSDecreasing, true);
    default: return configFlags;
    }
}

quint8 configFlagsForProbeType(quint8 configFlags, int probeType)
{
    return withBits(configFlags, Mask::LambdaInverted, probeType == Probe::Inverted);
}

int optionSetItem(quint8 mask)
{
    return mask == Mask::SwitchOnDeceleration ? 1 : 0;
}

std::optional<quint8> optionFlagsForItem(quint8 optionFlagsCopy, quint8 mask, int item)
{
    if (item != 0 && item != 1)
        return std::nullopt;
    // For Limiter, item 0 turns 0x08 into 0x0C and item 1 clears the bit again; for
    // SwitchOnDeceleration the items are swapped.
    return withBits(optionFlagsCopy, mask, item == optionSetItem(mask));
}

int optionItemFor(quint8 optionFlags, quint8 mask)
{
    const int setItem = optionSetItem(mask);
    return (optionFlags & mask) ? setItem : 1 - setItem;
}

// ---- Editor write guard ---------------------------------------------------------------------

GuardAction EditorWriteGuard(bool reloadPending, bool linkOnLine)
{
    // The link is tested first, so an offline link is reported even while a reload is pending.
    if (!linkOnLine)
        return GuardAction::ReportOffline;
    return reloadPending ? GuardAction::Ignore : GuardAction::Write;
}

// ---- Working copies -------------------------------------------------------------------------

quint8 tpsSwitchPointFor(quint8 threshold, quint8 hysteresis, bool decreasing)
{
    // Threshold 100 with hysteresis 10 gives 90, or 165 when decreasing. Threshold 10 with
    // hysteresis 20 wraps to 246.
    const quint8 point = quint8(threshold - hysteresis);
    return decreasing ? quint8(255 - point) : point;
}

quint8 lambdaSwitchPointFor(quint8 threshold, bool inverted)
{
    // The hysteresis is a fixed 1; threshold 0 wraps to 255, which the inversion turns into 0.
    const quint8 point = quint8(threshold - 1);
    return inverted ? quint8(255 - point) : point;
}

void seedLambdaSwitchPoint(SwitchPoints &points, quint8 lambdaThreshold, quint8 configFlags)
{
    points.LambdaSwitchPoint =
        lambdaSwitchPointFor(lambdaThreshold, (configFlags & Mask::LambdaInverted) != 0);
}

void seedTPSSwitchPoint(SwitchPoints &points, quint8 tpsThreshold, quint8 tpsHysteresis,
                        quint8 configFlags)
{
    if (!(configFlags & Mask::TPSPresent))
        return;
    points.TPSSwitchPoint = tpsSwitchPointFor(tpsThreshold, tpsHysteresis,
                                              (configFlags & Mask::TPSDecreasing) != 0);
}

// ---- TPS threshold bar range ----------------------------------------------------------------

TPSThresholdRange tpsThresholdRangeFor(int position, int hysteresis)
{
    // Hysteresis 20 gives the range 20..235, so position 250 becomes 235 and 10 becomes 20. The
    // lower limit is applied last and would win if the limits crossed, which needs a hysteresis
    // above 127.
    const int top = 255 - hysteresis;
    if (position > top)
        position = top;
    if (hysteresis > position)
        position = hysteresis;
    return {position, hysteresis, top};
}

// ---- RPM_SP scale ---------------------------------------------------------------------------

RpmScale rpmScaleFor(bool limiterEnabled, quint8 limiterThreshold, const RpmScale &current)
{
    if (!limiterEnabled)
        return {current.maxValue, current.marks, current.maxValue};
    // A limiter of 65 gives a scale to 70 with 7 marks; 70 gives 80, so the scale always ends
    // above the limiter.
    const int maxValue = (limiterThreshold / 10 + 1) * 10;
    return {maxValue, maxValue / 10, limiterThreshold};
}

int rpmDangerZoneMin(bool cutOffEnabled, quint8 restoreThreshold)
{
    return cutOffEnabled ? restoreThreshold : 0;
}
