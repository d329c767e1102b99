/*
 * Puts parameter cells and their raw bytes into the words of the pages, from two tables. The
 * control table gives each control its page, captions, cells and range or choices; the option
 * table splits flag and code bytes into the items a radio or panel shows, and finds its captions
 * in the control table by control name. Titles, change lists and tooltips are read from these
 * tables, with words from the dictionary passed in and plain values formatted by cellShownText.
 * The tables do not change once built, so the calls need no setup and may come in any order.
 */
#include "core/cell_captions.h"

#include "core/bit_fields.h"
#include "core/board_addresses.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "core/lambda_probe.h"
#include "core/rpm_options.h"
#include "core/text_forms.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The notebook's pages, as the dictionary's page captions (line 55 + page) number them.
constexpr int MonitorPage = 0, SwitchPage = 1, EnginePage = 2, ReservedPage = 3;

// Lines of the dictionary the table names beside the TextLine ones.
constexpr int EmergencyLine = 29, SwitchingLine = 32, RPMInputLine = 35, SwitchThresholdLine = 36;
constexpr int LimiterLine = 37, CutOffLine = 40, CutStepLine = 43, InhibitionLine = 44;
constexpr int TempProbeLine = 45, StatusLine = 50, TPSLine = 64, TPSTypeLine = 65;
constexpr int ProbeTypeLine = 69, EmulationLine = 72, EmulationTypeLine = 73;
constexpr int TimeHighLine = 77, TimeLowLine = 78, StyleLine = 79, BandLine = 80;
constexpr int StepMotorLine = 89, DefMaxLine = 90, DefMinLine = 91;
constexpr int SpeedMaxOpenLine = 92, SpeedMaxCloseLine = 93, SpeedMinOpenLine = 94;
constexpr int SpeedMinCloseLine = 95, HeatingLine = 96, WindowLine = 97, OpenMaxLine = 98;
constexpr int CloseMaxLine = 99, OpenMinLine = 100, CloseMinLine = 101, BoosterLine = 102;
constexpr int BoostTimeLine = 103, BoostStepsLine = 104, LambdaThresholdLine = 105;
constexpr int TPSHystLine = 106;
// This caption line is shared by the limiter, cut-off restore and TPS bars, so each of those rows
// also needs its groupLine: without it their titles would read the same.
constexpr int Threshold = int(TextLine::ThresholdLabel);
// The booster's step caption doubles as the unit word that the tooltip puts after both range ends
// of Def_MAX and Def_Min.
constexpr int StepsUnit = BoostStepsLine;

// The top of a raw byte. It also stands as rawLow where the scale runs backwards, as for
// SogliaTemp, whose lowest shown temperature is raw 255.
constexpr int Wide = 255;

// Builds the rows that the rest of the code searches. Row order matters: cellEditors keeps it, and
// cellTitle takes the page from the first matching row and joins captions in this order. Each row
// needs at least one cell, since cells.front() is read without a check, and the edited cell has to
// come first. The designated initializers must follow the member order of CellControl, or the row
// does not compile.
std::vector<CellControl> makeControls()
{
    using C = CellControl;
    using K = ComposedChoices;
    // In page order; the option radios of a byte in the order of their bits.
    std::vector<C> t = {
        // "Switch Parameters"
        {.control = "RadioEmergenza", .page = SwitchPage, .captionLine = EmergencyLine,
         .cells = {Cell::OptionFlags}, .choiceLine = 30, .choiceCount = 2,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "Whether the board's emergency function is enabled.")},
        {.control = "RadioCommutazione", .page = SwitchPage, .captionLine = SwitchingLine,
         .cells = {Cell::OptionFlags}, .choiceLine = 33, .choiceCount = 2,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "Whether the board changes over to gas while the engine accelerates or while it decelerates.")},
        {.control = "RPMOptionCombo", .page = SwitchPage, .groupLine = RPMInputLine,
         .cells = {Cell::RPMOption, Cell::RPMConstHigh, Cell::RPMConstLow},
         .composed = K::RPMOptions,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The engine's cylinders and ignition coils, from which the board counts the engine speed; the speed constant is written with them.")},
        {.control = "Soglia_Comm_Scrollbar", .shownIn = "Soglia_Comm_Edit", .page = SwitchPage,
         .groupLine = SwitchThresholdLine, .cells = {Cell::Soglia_Comm}, .rawLow = 1, .rawHigh = 100,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The engine speed at which the board changes over to gas.")},
        {.control = "Soglia_Lim_Scrollbar", .shownIn = "Soglia_Lim_Edit", .page = SwitchPage,
         .groupLine = LimiterLine, .captionLine = Threshold, .cells = {Cell::Soglia_Lim},
         .rawLow = 1, .rawHigh = 100,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The engine speed of the limiter.")},
        {.control = "RadioLimitatore", .page = SwitchPage, .groupLine = LimiterLine,
         .cells = {Cell::OptionFlags}, .choiceLine = 38, .choiceCount = 2,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "Whether the engine speed limiter is enabled.")},
        {.control = "RadioCUTOFF", .page = SwitchPage, .groupLine = CutOffLine,
         .cells = {Cell::OptionFlags}, .choiceLine = 41, .choiceCount = 2,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "Whether the cut-off is enabled.")},
        {.control = "CUTStepSpin", .page = SwitchPage, .groupLine = CutOffLine,
         .captionLine = CutStepLine, .cells = {Cell::CUTStep}, .rawLow = 0, .rawHigh = 100,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step count of the cut-off.")},
        {.control = "InibitionSpin", .page = SwitchPage, .groupLine = CutOffLine,
         .captionLine = InhibitionLine, .cells = {Cell::Inibition}, .rawLow = 0, .rawHigh = 200,
         .step = 25,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The inhibition time of the cut-off.")},
        {.control = "SogliaRestoreScrollbar", .shownIn = "SogliaRestoreEdit", .page = SwitchPage,
         .groupLine = CutOffLine, .captionLine = Threshold, .cells = {Cell::SogliaRestore},
         .rawLow = 1, .rawHigh = 100,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The engine speed at which the board restores the supply after a cut-off.")},

        {.control = "TempScrollbar", .shownIn = "TempEdit", .page = SwitchPage,
         .groupLine = TempProbeLine, .cells = {Cell::SogliaTemp}, .rawLow = Wide, .rawHigh = 0,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The vaporizer temperature threshold.")},
        {.control = "RadioTemp", .page = SwitchPage, .groupLine = TempProbeLine,
         .cells = {Cell::OptionFlags}, .choiceLine = 46, .choiceCount = 2,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "Whether the vaporizer temperature probe is used.")},
        // "Engine Parameters"
        {.control = "RadioTPS", .page = EnginePage, .groupLine = TPSLine, .captionLine = TPSTypeLine,
         .cells = {Cell::ConfigFlags}, .choiceLine = 66, .choiceCount = 3,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The throttle position sensor: none, or the way its voltage moves as the throttle opens.")},
        {.control = "Soglia_TPS_Scrollbar", .shownIn = "Soglia_TPS_Edit", .page = EnginePage,
         .groupLine = TPSLine, .captionLine = Threshold, .cells = {Cell::Soglia_TPS},
         .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The throttle position between idle and open; it stays at least the TPS hysteresis away from either end.")},
        {.control = "RadioLambda", .page = EnginePage, .captionLine = ProbeTypeLine,
         .cells = {Cell::ConfigFlags, Cell::Emulation, Cell::SogliaLambda},
         .composed = K::ProbeTypes,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The lambda probe type; the emulation type and the lambda threshold of the driving style are written with it.")},
        {.control = "HeatingScrollbar", .shownIn = "HeatingEdit", .page = EnginePage,
         .groupLine = HeatingLine, .cells = {Cell::Heating}, .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The heating time of the lambda probe.")},
        {.control = "RadioEmulation", .page = EnginePage, .groupLine = EmulationLine,
         .captionLine = EmulationTypeLine, .cells = {Cell::Emulation},
         .composed = K::EmulationTypes,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The lambda probe signal the board emulates.")},
        {.control = "TimeHSpin", .page = EnginePage, .groupLine = EmulationLine,
         .captionLine = TimeHighLine, .cells = {Cell::TimeH}, .rawLow = 0, .rawHigh = 200, .step = 25,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "How long the emulated lambda signal stays high.")},
        {.control = "TimeLSpin", .page = EnginePage, .groupLine = EmulationLine,
         .captionLine = TimeLowLine, .cells = {Cell::TimeL}, .rawLow = 0, .rawHigh = 200, .step = 25,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "How long the emulated lambda signal stays low.")},
        {.control = "Def_MAX_Spin", .page = EnginePage, .groupLine = StepMotorLine,
         .captionLine = DefMaxLine, .cells = {Cell::Def_MAX}, .rawLow = 27, .rawHigh = 227,
         .unitLine = StepsUnit,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step motor's default MAX position.")},
        {.control = "Def_Min_Spin", .page = EnginePage, .groupLine = StepMotorLine,
         .captionLine = DefMinLine, .cells = {Cell::Def_Min}, .rawLow = 27, .rawHigh = 227,
         .unitLine = StepsUnit,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step motor's default Min position.")},
        {.control = "ComboGuida", .page = EnginePage, .groupLine = StyleLine,
         .cells = {Cell::SogliaLambda}, .namesCell = false,
         .choiceLine = int(TextLine::FirstStyle), .choiceCount = 3,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The driving style: writes the style's lambda threshold for the probe type.")},
        {.control = "ComboFascia", .page = EnginePage, .groupLine = BandLine,
         .cells = {Cell::CloseMax, Cell::CloseMin, Cell::OpenMax, Cell::OpenMin}, .namesCell = false,
         .choiceLine = int(TextLine::FirstBand), .choiceCount = 3,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The regulation band: writes the band's four cells of the step motor's window.")},
        {.control = "BoostTimeScrollBar", .shownIn = "BoostTimeEdit", .page = EnginePage,
         .groupLine = BoosterLine, .captionLine = BoostTimeLine, .cells = {Cell::BoostTime},
         .rawLow = 1, .rawHigh = 201, .step = 25,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "How long the booster lasts.")},
        {.control = "BoostStepSpin", .page = EnginePage, .groupLine = BoosterLine,
         .captionLine = BoostStepsLine, .cells = {Cell::BoostStep}, .rawLow = 0, .rawHigh = 254,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The booster's step-motor steps.")},

        // "Reserved"
        {.control = "SpinOpenMax", .page = ReservedPage, .groupLine = WindowLine,
         .captionLine = OpenMaxLine, .cells = {Cell::OpenMax}, .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "One of the four cells of the step motor's regulation window.")},
        {.control = "SpinCloseMax", .page = ReservedPage, .groupLine = WindowLine,
         .captionLine = CloseMaxLine, .cells = {Cell::CloseMax}, .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "One of the four cells of the step motor's regulation window.")},
        {.control = "SpinCloseMin", .page = ReservedPage, .groupLine = WindowLine,
         .captionLine = CloseMinLine, .cells = {Cell::CloseMin}, .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "One of the four cells of the step motor's regulation window.")},
        {.control = "SpinOpenMin", .page = ReservedPage, .groupLine = WindowLine,
         .captionLine = OpenMinLine, .cells = {Cell::OpenMin}, .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "One of the four cells of the step motor's regulation window.")},
        {.control = "SogliaLambdaScrollBar", .shownIn = "SogliaLambdaEdit", .page = ReservedPage,
         .groupLine = LambdaThresholdLine, .cells = {Cell::SogliaLambda}, .rawLow = 0, .rawHigh = Wide,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The lambda voltage between lean and rich; its range also gives the probe type.")},
        {.control = "TPSHystScrollBar", .shownIn = "TPSHystEdit", .page = ReservedPage,
         .groupLine = TPSHystLine, .cells = {Cell::TPSHyst}, .rawLow = 0, .rawHigh = 100,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The hysteresis around the TPS threshold.")},
        // A speed shows 40 / raw: the lowest speed is the highest raw value the bar writes.
        {.control = "SpeedMaxOpenScrollBar", .shownIn = "SpeedMaxOpenEdit", .page = ReservedPage,
         .captionLine = SpeedMaxOpenLine, .cells = {Cell::SpeedMaxOpen}, .rawLow = 80, .rawHigh = 1,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step motor's MAX speed when it opens.")},
        {.control = "SpeedMaxCloseScrollBar", .shownIn = "SpeedMaxCloseEdit", .page = ReservedPage,
         .captionLine = SpeedMaxCloseLine, .cells = {Cell::SpeedMaxClose}, .rawLow = 80, .rawHigh = 1,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step motor's MAX speed when it closes.")},
        {.control = "SpeedMinOpenScrollBar", .shownIn = "SpeedMinOpenEdit", .page = ReservedPage,
         .captionLine = SpeedMinOpenLine, .cells = {Cell::SpeedMinOpen}, .rawLow = 80, .rawHigh = 1,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step motor's Min speed when it opens.")},
        {.control = "SpeedMinCloseScrollBar", .shownIn = "SpeedMinCloseEdit", .page = ReservedPage,
         .captionLine = SpeedMinCloseLine, .cells = {Cell::SpeedMinClose}, .rawLow = 80, .rawHigh = 1,
         .purpose = QT_TRANSLATE_NOOP("CellCaptions", "The step motor's Min speed when it closes.")},

        // Shown, not edited: the monitor's status panel under its caption.
        {.control = "StatusPanel", .page = MonitorPage, .captionLine = StatusLine,
         .cells = {Cell::BoardStatus}, .editor = false, .composed = K::BoardStatuses},
    };
    return t;
}

// The table is built on the first call and then stays in place, so the pointers that controlNamed
// and cellTitle take into it remain valid between calls.
const std::vector<CellControl> &cellControls()
{
    static const std::vector<CellControl> table = makeControls();
    return table;
}

// Finds a row by exact, case-sensitive name with a linear scan; the first match wins. An unknown
// name gives nullptr, which fieldCaption and itemText turn into an empty text.
const CellControl *controlNamed(const char *name)
{
    for (const CellControl &c : cellControls())
        if (qstrcmp(c.control, name) == 0)
            return &c;
    return nullptr;
}

// One option of a flag or code cell as one radio (or panel) shows it: the item the value
// selects, -1 for a value with none.
struct OptionField {
    // Several rows may carry the same cell; each then describes one option of that byte.
    int cell;
    // The bits this option owns. They are what is shown in hex when a value has no item, what
    // decides whether two values without an item differ, and what is kept out of "other bits".
    std::uint8_t mask;
    // Has to equal the control field of a row in the control table. Otherwise the caption is
    // empty, and without ownLine the items are too, so the option falls back to hex.
    const char *control;
    // Gets the whole byte, not the masked one, and returns an index into the control's choices, or
    // an offset from ownLine where that is set.
    int (*itemOf)(std::uint8_t value);
    int ownLine = 0;   // the items' first line when they are not the control's own items
};

// These adapters fix the mask so that each option fits the one-argument itemOf pointer. The mask
// here must match the one in the option's table row; if they drift apart, the item and the hex
// fallback would speak of different bits.
int emergencyItem(std::uint8_t v) { return optionItemFor(v, Mask::Emergency); }
int switchingItem(std::uint8_t v) { return optionItemFor(v, Mask::SwitchOnDeceleration); }
int limiterItem(std::uint8_t v) { return optionItemFor(v, Mask::Limiter); }
int cutOffItem(std::uint8_t v) { return optionItemFor(v, Mask::CutOff); }
int tempProbeItem(std::uint8_t v) { return optionItemFor(v, Mask::TempProbe); }
int tpsItem(std::uint8_t v) { return tpsTypeItem(v); }
// The result is an offset from ProbeStraight, not an item of RadioLambda: 0 reads that line and 1
// the line after it, so the word for inverted has to follow directly in the dictionary.
int invertedItem(std::uint8_t v) { return (v & Mask::LambdaInverted) ? 1 : 0; }
// A byte that matches no emulation code becomes -1, which makes fieldItemShown print it in hex.
int emulationItem(std::uint8_t v) { return emulationItemFor(v).value_or(-1); }
// Status 0, 1 and 2 are themselves the indexes of the BoardStatuses items. Status 3 gives -1 and
// is shown as 0x03.
int boardStatusItem(std::uint8_t v) { return v <= 2 ? int(v) : -1; }

// Row order is the order in which cellChanges and cellOptionTexts list the options of one byte.
// Emulation and BoardStatus are codes rather than flags, so their mask 0xFF claims the whole byte
// and cellOptionTexts has no other bits left to report for them.
const OptionField OptionFields[] = {
    {Cell::OptionFlags, Mask::Emergency, "RadioEmergenza", emergencyItem},
    {Cell::OptionFlags, Mask::SwitchOnDeceleration, "RadioCommutazione", switchingItem},
    {Cell::OptionFlags, Mask::Limiter, "RadioLimitatore", limiterItem},
    {Cell::OptionFlags, Mask::CutOff, "RadioCUTOFF", cutOffItem},
    {Cell::OptionFlags, Mask::TempProbe, "RadioTemp", tempProbeItem},
    {Cell::ConfigFlags, Mask::TPSPresent | Mask::TPSDecreasing, "RadioTPS", tpsItem},
    // The probe radio shows the inversion only with the threshold's range; alone it is the
    // probe's straight or inverted.
    {Cell::ConfigFlags, Mask::LambdaInverted, "RadioLambda", invertedItem,
     int(TextLine::ProbeStraight)},
    {Cell::Emulation, 0xFF, "RadioEmulation", emulationItem},
    {Cell::BoardStatus, 0xFF, "StatusPanel", boardStatusItem},
};

QString lineAt(const Dictionary &texts, int line)
{
    return line > 0 ? texts.line(line).trimmed() : QString();
}

// The control's caption as its page shows it: the group's, then its own.
QString controlCaption(const CellControl &c, const Dictionary &texts)
{
    QStringList parts;
    for (int line : {c.groupLine, c.captionLine}) {
        const QString text = lineAt(texts, line);
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(" > "));
}

// An option by the caption around its radio: the group's ("Gestione TPS", not its radio's
// "Tipo"), else the radio's own.
QString optionCaption(const CellControl &c, const Dictionary &texts)
{
    const QString group = lineAt(texts, c.groupLine);
    return group.isEmpty() ? lineAt(texts, c.captionLine) : group;
}

// The page number is an offset from FirstPage, so the page constants above must keep the order of
// the caption lines in the dictionary.
QString pageCaption(int page, const Dictionary &texts)
{
    return lineAt(texts, int(TextLine::FirstPage) + page);
}

// Gives the item's words from one of two places: consecutive dictionary lines from ownLine, or the
// choices of the named control. fieldItemShown calls it with an item of 0 or more.
QString itemText(const OptionField &f, int item, const Dictionary &texts)
{
    if (f.ownLine > 0)
        return lineAt(texts, f.ownLine + item);
    const CellControl *c = controlNamed(f.control);
    const QStringList items = c ? cellControlChoices(*c, texts) : QStringList();
    // value() returns an empty string for an index past the end, so a missing control or a short
    // list ends in the hex fallback instead of an out-of-range access.
    return items.value(item);
}

// toUpper applies to the digits alone, because the prefix is joined on afterwards: 10 gives 0x0A,
// not 0X0A. Two digits are kept so that a byte has the same width for small values.
QString hexByte(std::uint8_t raw)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(raw, 2, 16, QLatin1Char('0')).toUpper();
}

// The option's caption, and the item a value selects as its radio shows it (the value's bits as
// a byte where the radio has no item for them).
QString fieldCaption(const OptionField &f, const Dictionary &texts)
{
    const CellControl *c = controlNamed(f.control);
    return c ? optionCaption(*c, texts) : QString();
}

QString fieldItemShown(const OptionField &f, std::uint8_t value, const Dictionary &texts)
{
    // Two cases end in hex: a value without an item, and an item whose text is blank. The masked
    // bits stay in their place and are not shifted down, so a lone bit 2 reads 0x04; a board
    // status of 7, with mask 0xFF, reads 0x07.
    const int item = f.itemOf(value);
    const QString t = item >= 0 ? itemText(f, item, texts) : QString();
    return t.isEmpty() ? hexByte(std::uint8_t(value & f.mask)) : t;
}

} // namespace

// Holds copies of the rows that have editor set, in table order, which leaves out StatusPanel.
// Being copies, their addresses differ from those that controlNamed returns, so compare controls
// by name and not by pointer.
const std::vector<CellControl> &cellEditors()
{
    static const std::vector<CellControl> editors = [] {
        std::vector<CellControl> out;
        for (const CellControl &c : cellControls())
            if (c.editor)
                out.push_back(c);
        return out;
    }();
    return editors;
}

// The ranges are fixed text with a decimal comma, whatever the locale; the unit and the words in
// brackets come from the dictionary. Straight and Inverted share the range 0..5, so the bracketed
// word is what tells them apart. The leading space stays for direct callers, while
// cellControlChoices removes it. An unknown item gives an empty text.
QString probeTypeItemText(int item, const Dictionary &texts)
{
    const QString volts = texts.line(TextLine::VoltUnit);
    switch (item) {
    case Probe::Low: return QStringLiteral(" 0..0,8 ") + volts;
    case Probe::Mid: return QStringLiteral(" 0,8..1,6 ") + volts;
    case Probe::Straight:
        return QStringLiteral(" 0..5 ") + volts + QStringLiteral(" (") + texts.line(TextLine::ProbeStraight) + QStringLiteral(")");
    case Probe::Inverted:
        return QStringLiteral(" 0..5 ") + volts + QStringLiteral(" (") + texts.line(TextLine::ProbeInverted) + QStringLiteral(")");
    default: return {};
    }
}

// Items 0 and 1 have lines of their own, 74 and 75. Items 2 and 3 share one dictionary line and
// differ just by the fixed range added to it. Other items give an empty text.
QString emulationItemText(int item, const Dictionary &texts)
{
    constexpr int FirstEmulationItem = 74;
    switch (item) {
    case 0:
    case 1: return texts.line(FirstEmulationItem + item);
    case 2: return texts.line(TextLine::EmulationOutput) + QStringLiteral(" (0..0,8)");
    case 3: return texts.line(TextLine::EmulationOutput) + QStringLiteral(" (0..5)");
    default: return {};
    }
}

// The position in the returned list is the item number that itemText looks up, so blank texts are
// kept in place rather than skipped; dropping one would shift the items after it.
QStringList cellControlChoices(const CellControl &c, const Dictionary &texts)
{
    QStringList items;
    switch (c.composed) {
    case ComposedChoices::None:
        for (int i = 0; i < c.choiceCount; ++i)
            items << texts.line(c.choiceLine + i);
        break;
    case ComposedChoices::ProbeTypes:
        // Counts through the probe constants, so they have to run without a gap from Low to
        // Inverted.
        for (int i = Probe::Low; i <= Probe::Inverted; ++i)
            items << probeTypeItemText(i, texts);
        break;
    case ComposedChoices::EmulationTypes:
        // The bound of 4 has to agree with the cases 0 to 3 in emulationItemText: a higher one
        // would add blank choices, a lower one would drop items.
        for (int i = 0; i < 4; ++i)
            items << emulationItemText(i, texts);
        break;
    case ComposedChoices::RPMOptions:
        for (int i = 0; i < RPMOptionCount; ++i)
            items << rpmOptionText(i, texts.line(TextLine::Cylinders), texts.line(TextLine::Coils));
        break;
    case ComposedChoices::BoardStatuses:
        // As the monitor's status panel shows status 0, 1 and 2.
        items << texts.line(TextLine::BoardNormal) << texts.line(TextLine::NoGas)
              << texts.line(TextLine::BoardLocked);
        break;
    }
    // simplified() also shrinks runs of spaces inside an item to one, besides trimming its ends.
    for (QString &item : items)
        item = item.simplified();
    return items;
}

// Sorts the controls that touch the cell into those whose caption names it and those that merely
// write it, and uses the second group when the first is empty. SogliaLambda is named by its own
// bar, so RadioLambda and ComboGuida, which write it too, stay out of its title. RPMConstHigh has
// no control of its own and takes the caption of RPMOptionCombo.
QString cellTitle(int cell, const Dictionary &texts)
{
    const QString name = cellName(cell);
    std::vector<const CellControl *> named, writers;
    for (const CellControl &c : cellControls()) {
        // A preset such as ComboFascia has CloseMax as its first cell but namesCell false, so it
        // fails this test and is counted among the writers.
        if (c.namesCell && c.cells.front() == cell)
            named.push_back(&c);
        else if (std::find(c.cells.begin(), c.cells.end(), cell) != c.cells.end())
            writers.push_back(&c);
    }
    // A cell only written alongside another (the speed constant) takes its writer's caption.
    const std::vector<const CellControl *> &by = named.empty() ? writers : named;
    if (by.empty())
        return name;
    // One page stands for the whole title. That holds because the controls naming one cell share a
    // page in the table; a row that names the same cell from another page would be listed under
    // the wrong one.
    const QString page = pageCaption(by.front()->page, texts);
    QStringList captions;
    for (const CellControl *c : by) {
        const QString caption = controlCaption(*c, texts);
        // One blank caption drops the whole title back to the cell's name, so a half-filled
        // dictionary does not give a title with a control missing.
        if (caption.isEmpty())
            return name;
        if (!captions.contains(caption))
            captions << caption;
    }
    // Captions without their page are not shown either; the bare name is the common fallback.
    if (page.isEmpty())
        return name;
    return page + QStringLiteral(" > ") + captions.join(QStringLiteral(", ")) + QStringLiteral(" (")
           + name + QStringLiteral(")");
}

// Walks the option rows of the cell, and falls back to one plain change if there are none. Two
// different values give at least one entry, since a differing bit is either inside an option that
// was reported or is caught by the final test. A board status going from 1 to 5 has items 1 and
// -1, so it gives one change from the no-gas text to 0x05.
std::vector<CellChange> cellChanges(int cell, std::uint8_t from, std::uint8_t to,
                                    const Dictionary &texts, const CellUnits &units)
{
    if (from == to)
        return {};
    std::vector<CellChange> out;
    bool optionCell = false;
    std::uint8_t shown = 0;   // the bits whose change an option shows
    for (const OptionField &f : OptionFields) {
        if (f.cell != cell)
            continue;
        optionCell = true;
        const int a = f.itemOf(from), b = f.itemOf(to);
        // The same item on both sides is no change to a reader. The mask is deliberately not added
        // to shown here, so if bits inside it do differ, the test at the end still reports them.
        if (a == b && a >= 0)
            continue;
        // Without an item on either side the bits decide: board status 5 to 7 is reported as 0x05
        // and 0x07, while an option whose own bits are equal is passed over.
        if (a < 0 && b < 0 && (from & f.mask) == (to & f.mask))
            continue;
        out.push_back({fieldCaption(f, texts), fieldItemShown(f, from, texts),
                       fieldItemShown(f, to, texts)});
        shown |= f.mask;
    }
    if (!optionCell) {
        QString a = cellShownText(cell, from, units), b = cellShownText(cell, to, units);
        // Two raw values the editor shows alike (a time below its range) still differ.
        if (a == b) {
            // The raw numbers go on both sides, so the entry does not read as a change from a text
            // to itself.
            a += QStringLiteral(" (%1)").arg(from);
            b += QStringLiteral(" (%1)").arg(to);
        }
        // The empty caption tells cellChangeTexts to write the two values without a prefix.
        return {{QString(), a, b}};
    }
    // Bits no radio shows, or that change nothing a radio shows, are told as the bytes.
    if (std::uint8_t(from ^ to) & std::uint8_t(~shown))
        out.push_back({QCoreApplication::translate("CellCaptions", "other bits"), hexByte(from),
                       hexByte(to)});
    return out;
}

// Adds just the layout to cellChanges, so equal values give no lines here too.
QStringList cellChangeTexts(int cell, std::uint8_t from, std::uint8_t to, const Dictionary &texts,
                            const CellUnits &units)
{
    QStringList lines;
    for (const CellChange &c : cellChanges(cell, from, to, texts, units)) {
        const QString change = c.from + QStringLiteral(" -> ") + c.to;
        lines << (c.caption.isEmpty() ? change : c.caption + QStringLiteral(": ") + change);
    }
    return lines;
}

// Lists each option of the byte whether or not its value has an item, and therefore adds every
// row's mask to shown, unlike cellChanges, which adds a mask after reporting a change.
QStringList cellOptionTexts(int cell, std::uint8_t value, const Dictionary &texts)
{
    QStringList out;
    std::uint8_t shown = 0;
    for (const OptionField &f : OptionFields) {
        if (f.cell != cell)
            continue;
        const QString caption = fieldCaption(f, texts);
        const QString item = fieldItemShown(f, value, texts);
        out << (caption.isEmpty() ? item : caption + QStringLiteral(": ") + item);
        shown |= f.mask;
    }
    // An empty list means that no option row matched, and it must stay empty for a cell without
    // options. Otherwise the bits left over are shown alone, not as the full byte: with shown at
    // 0x1F, a value of 0x85 gives 0x80.
    if (!out.isEmpty() && (value & std::uint8_t(~shown)))
        out << QCoreApplication::translate("CellCaptions", "other bits") + QStringLiteral(": ")
                   + hexByte(std::uint8_t(value & std::uint8_t(~shown)));
    return out;
}

QString cellEditorToolTip(const CellControl &e, const Dictionary &texts, const CellUnits &units)
{
    QStringList lines;
    const QString caption = controlCaption(e, texts);
    if (!caption.isEmpty())
        lines << caption;
    // The table holds the English source text, marked for extraction there and translated here at
    // each call. The context must stay "CellCaptions" in both places, or the lookup finds no
    // translation.
    if (e.purpose)
        lines << QCoreApplication::translate("CellCaptions", e.purpose);

    if (e.isChoice()) {
        const QStringList items = cellControlChoices(e, texts);
        // A long list is told by its ends.
        constexpr int ListedChoices = 4;
        // Exactly four items, as for the emulation types, are still listed in full. Beyond that
        // the list cannot be empty, so first() and last() are valid. The two ends go into a single
        // arg() call, so a percent sign in an item's text is not taken for a place marker.
        if (items.size() > ListedChoices)
            lines << QCoreApplication::translate("CellCaptions", "%1 choices, from %2 to %3")
                         .arg(items.size())
                         .arg(items.first(), items.last());
        else
            lines << QCoreApplication::translate("CellCaptions", "Choices: %1")
                         .arg(items.join(QStringLiteral("; ")));
    } else {
        const int cell = e.cells.front();
        const QString unit = lineAt(texts, e.unitLine);
        // Formats a range end with the same function as the cell's value, so the tooltip and the
        // value lists agree. The cast needs rawLow and rawHigh within 0 to 255. The extra unit is
        // for cells whose shown text has none, such as Def_MAX with its ends at raw 27 and 227.
        auto end = [&](int raw) {
            const QString shown = cellShownText(cell, std::uint8_t(raw), units).trimmed();
            return unit.isEmpty() ? shown : shown + QLatin1Char(' ') + unit;
        };
        // The ends are printed in table order and not sorted by raw value, since some scales are
        // reversed: a speed bar goes from raw 80 to raw 1. A step of 0 means one and is not
        // mentioned.
        if (e.step > 0)
            lines << QCoreApplication::translate("CellCaptions", "Range: %1 to %2, in steps of %3")
                         .arg(end(e.rawLow), end(e.rawHigh), decimal(e.step));
        else
            lines << QCoreApplication::translate("CellCaptions", "Range: %1 to %2")
                         .arg(end(e.rawLow), end(e.rawHigh));
    }

    // Names the cells written alongside as well: for RadioLambda that is ConfigFlags, Emulation
    // and SogliaLambda, so the user sees what else a click alters.
    QStringList cells;
    for (int cell : e.cells)
        cells << QStringLiteral("%1 (%2)").arg(cell).arg(cellName(cell));
    const QString list = cells.join(QStringLiteral(", "));
    // Singular and plural are two whole strings, so that a translation can word each one freely.
    lines << (e.cells.size() == 1 ? QCoreApplication::translate("CellCaptions", "Cell %1").arg(list)
                                  : QCoreApplication::translate("CellCaptions", "Cells %1").arg(list));
    return lines.join(QLatin1Char('\n'));
}
