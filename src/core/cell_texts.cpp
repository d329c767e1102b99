/*
 * Gives a cell its fixed name and turns its raw byte into the text an editor shows. The caller
 * first picks a set of unit words, from the dictionary or in plain English, and passes it to
 * cellShownText, which chooses the conversion by cell number. Neither names nor conversions keep
 * state between calls.
 */
#include "core/cell_texts.h"

#include "core/board_addresses.h"
#include "core/dictionary.h"
#include "core/editor_encodings.h"
#include "core/rpm_options.h"
#include "core/text_forms.h"

#include <algorithm>

namespace {

struct NamedCell {
    int cell;
    const char *name;
};

// Searched from the top by cellName, which is enough for so short a list. The names are
// identifiers and are not translated; a cell left out here still gets a numbered name.
constexpr NamedCell Names[] = {
    {Cell::Def_MAX, "Def_MAX"},           {Cell::CloseMax, "CloseMax"},
    {Cell::OpenMax, "OpenMax"},           {Cell::SpeedMaxClose, "SpeedMaxClose"},
    {Cell::SpeedMaxOpen, "SpeedMaxOpen"}, {Cell::Def_Min, "Def_Min"},
    {Cell::CloseMin, "CloseMin"},         {Cell::OpenMin, "OpenMin"},
    {Cell::SpeedMinClose, "SpeedMinClose"}, {Cell::SpeedMinOpen, "SpeedMinOpen"},
    {Cell::Soglia_TPS, "Soglia_TPS"},     {Cell::TPSHyst, "TPSHyst"},
    {Cell::SogliaLambda, "SogliaLambda"}, {Cell::BoostStep, "BoostStep"},
    {Cell::BoostTime, "BoostTime"},       {Cell::TimeL, "TimeL"},
    {Cell::TimeH, "TimeH"},               {Cell::BoardStatus, "BoardStatus"},
    {Cell::Heating, "Heating"},           {Cell::ConfigFlags, "ConfigFlags"},
    {Cell::RPMConstHigh, "RPMConstHigh"}, {Cell::RPMConstLow, "RPMConstLow"},
    {Cell::Soglia_Comm, "Soglia_Comm"},   {Cell::SogliaTemp, "SogliaTemp"},
    {Cell::SogliaRestore, "SogliaRestore"}, {Cell::CUTStep, "CUTStep"},
    {Cell::Inibition, "Inibition"},       {Cell::Emulation, "Emulation"},
    {Cell::OptionFlags, "OptionFlags"},   {Cell::Soglia_Lim, "Soglia_Lim"},
    {Cell::RPMOption, "RPMOption"},
};

QString hexByte(std::uint8_t raw)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(raw, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The words fill CellUnits by position. They are texts alike, so swapping two would still compile
// and show the wrong unit; keep this order and that of englishCellUnits in step with the struct.
CellUnits cellUnits(const Dictionary &texts)
{
    return {texts.line(TextLine::VoltUnit),    texts.line(TextLine::BoostTimeUnit),
            texts.line(TextLine::HeatingUnit), texts.line(TextLine::SpeedLabel),
            texts.line(TextLine::TemperatureUnit), texts.line(TextLine::Cylinders),
            texts.line(TextLine::Coils)};
}

CellUnits englishCellUnits()
{
    return {QStringLiteral("Volts"), QStringLiteral("ms"),  QStringLiteral("sec"),
            QStringLiteral("RPM"),   QStringLiteral("C"),   QStringLiteral("Cyl"),
            QStringLiteral("Coil")};
}

QString cellName(int cell)
{
    for (const NamedCell &n : Names)
        if (n.cell == cell)
            return QString::fromLatin1(n.name);
    // The number is padded to two digits: cell 5 becomes Cell_05.
    return QStringLiteral("Cell_%1").arg(cell, 2, 10, QLatin1Char('0'));
}

QString cellShownText(int cell, std::uint8_t raw, const CellUnits &u)
{
    switch (cell) {
    case Cell::Def_MAX:
    case Cell::Def_Min:
        return decimal(defStepsWrapped(raw));
    case Cell::SpeedMaxClose:
    case Cell::SpeedMaxOpen:
    case Cell::SpeedMinClose:
    case Cell::SpeedMinOpen:
        return speedText(raw).trimmed();
    case Cell::Soglia_TPS:
    case Cell::TPSHyst:
    case Cell::SogliaLambda:
        return voltsText(raw, 1, u.volt);
    case Cell::BoostStep:
        return decimal(boostStepShown(raw));
    case Cell::BoostTime:
        // A raw value below the bar's range would give a negative position; it is shown as
        // position 0, so several raw values can read the same.
        return boostTimeText(std::max(0, boostTimePosition(raw)), u.boostTime);
    case Cell::TimeL:
    case Cell::TimeH:
    case Cell::Inibition:
        return decimal(times25Shown(raw));
    case Cell::Heating:
        return heatingText(raw, u.heating);
    case Cell::Soglia_Comm:
    case Cell::Soglia_Lim:
    case Cell::SogliaRestore:
        return engineSpeedText(raw) + QStringLiteral(" ") + u.speed;
    case Cell::SogliaTemp:
        return probeTemperatureText(raw, u.temperature);
    case Cell::BoardStatus:
    case Cell::ConfigFlags:
    case Cell::OptionFlags:
    case Cell::Emulation:
        // Flag and code bytes have no single shown value, so they appear whole in hex; cellChanges
        // is what splits them into options.
        return hexByte(raw);
    case Cell::RPMOption:
        if (const auto item = rpmOptionItemFor(raw))
            return rpmOptionText(*item, u.cylinders, u.coils).simplified();
        // A byte that matches no RPM option is shown as it is, not as a guessed engine.
        return hexByte(raw);
    // Takes the cells whose raw number is what is shown, such as CUTStep and OpenMax, and cells
    // without a name.
    default:
        return decimal(raw);
    }
}

