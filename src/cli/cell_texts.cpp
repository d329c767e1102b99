/*
 * Turns a cell number into a printable name, and the raw byte held in a cell into readable text
 * with its unit where it has one. The two lookups are independent: names come from a table, value
 * forms from a switch, and neither keeps state between calls. The conversions themselves are left
 * to shared helpers.
 */
#include "cli/cell_texts.h"

#include "core/parameter_map.h"
#include "core/text_forms.h"

#include <QLatin1String>

namespace clitext {

namespace {

struct Named {
    quint8 cell;
    const char *name;
};

// An entry here gives a cell its name only; its unit needs a case in shownValue as well.
// RPMOption, for one, is named here yet shown as a bare number.
constexpr Named Names[] = {
    {Cell::Def_MAX, "Def_MAX"},
    {Cell::CloseMax, "CloseMax"},
    {Cell::OpenMax, "OpenMax"},
    {Cell::SpeedMaxClose, "SpeedMaxClose"},
    {Cell::SpeedMaxOpen, "SpeedMaxOpen"},
    {Cell::Def_Min, "Def_Min"},
    {Cell::CloseMin, "CloseMin"},
    {Cell::OpenMin, "OpenMin"},
    {Cell::SpeedMinClose, "SpeedMinClose"},
    {Cell::SpeedMinOpen, "SpeedMinOpen"},
    {Cell::Soglia_TPS, "Soglia_TPS"},
    {Cell::TPSHyst, "TPSHyst"},
    {Cell::SogliaLambda, "SogliaLambda"},
    {Cell::BoostStep, "BoostStep"},
    {Cell::BoostTime, "BoostTime"},
    {Cell::TimeL, "TimeL"},
    {Cell::TimeH, "TimeH"},
    {Cell::BoardStatus, "BoardStatus"},
    {Cell::Heating, "Heating"},
    {Cell::ConfigFlags, "ConfigFlags"},
    {Cell::RPMConstHigh, "RPMConstHigh"},
    {Cell::RPMConstLow, "RPMConstLow"},
    {Cell::Soglia_Comm, "Soglia_Comm"},
    {Cell::SogliaTemp, "SogliaTemp"},
    {Cell::SogliaRestore, "SogliaRestore"},
    {Cell::CUTStep, "CUTStep"},
    {Cell::Inibition, "Inibition"},
    {Cell::Emulation, "Emulation"},
    {Cell::OptionFlags, "OptionFlags"},
    {Cell::Soglia_Lim, "Soglia_Lim"},
    {Cell::RPMOption, "RPMOption"},
};

const QString Rpm = QStringLiteral("RPM");
const QString Volt = QStringLiteral("V");
const QString Seconds = QStringLiteral("s");
const QString Millis = QStringLiteral("ms");
const QString Steps = QStringLiteral("steps");

} // namespace

QString cellName(int cell)
{
    for (const Named &n : Names)
        if (n.cell == cell)
            return QLatin1String(n.name);
    // A cell without an entry still gets a name, its number padded to two digits: 7 gives Cell_07,
    // 123 gives Cell_123.
    return QStringLiteral("Cell_%1").arg(cell, 2, 10, QChar('0'));
}

QString shownValue(int cell, std::uint8_t raw)
{
    switch (cell) {
    case Cell::Def_MAX:
    case Cell::Def_Min:
        return decimal(defStepsWrapped(raw)) + ' ' + Steps;
    case Cell::SpeedMaxClose:
    case Cell::SpeedMaxOpen:
    case Cell::SpeedMinClose:
    case Cell::SpeedMinOpen:
        // Trimmed because the text stands alone here, so blanks at either end would only show as
        // stray spaces.
        return speedText(raw).trimmed();
    case Cell::Soglia_TPS:
    case Cell::SogliaLambda:
        return voltsText(raw, 1, Volt);
    case Cell::BoostStep:
        return decimal(boostStepShown(raw)) + ' ' + Steps;
    case Cell::BoostTime:
        return decimal(boostTimePosition(raw)) + ' ' + Millis;
    case Cell::TimeL:
    case Cell::TimeH:
    case Cell::Inibition:
        return decimal(times25Shown(raw)) + ' ' + Millis;
    case Cell::Heating:
        // The unit is passed in rather than appended, so heatingText decides where it goes.
        return heatingText(raw, Seconds);
    case Cell::Soglia_Comm:
    case Cell::SogliaRestore:
    case Cell::Soglia_Lim:
        return engineSpeedText(raw) + ' ' + Rpm;
    default:
        // Cells without a case, unknown numbers included, show the raw byte from 0 to 255,
        // unscaled and without a unit.
        return decimal(raw);
    }
}

} // namespace clitext
