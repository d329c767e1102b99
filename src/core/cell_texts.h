#pragma once
// A parameter cell by name, and its value as the window shows it: for every list of cells the
// tool prints or shows outside the pages (comparisons, verifications, the command line).
#include <QString>
#include <cstdint>

class Dictionary;

// The units and words the shown values take from the dictionary.
struct CellUnits {
    QString volt, boostTime, heating, speed, temperature, cylinders, coils;
};
CellUnits cellUnits(const Dictionary &texts);
// Those of the shipped dictionary's English section, for the tools that load no dictionary.
CellUnits englishCellUnits();

// The cell's name as the parameter map calls it ("Soglia_Comm"), "Cell_24" for a cell without one.
QString cellName(int cell);
// The value as the window shows it, e.g. "2300 RPM"; a flag byte in hex ("0x1F"); the raw value
// in decimal for cells that no editor shows.
QString cellShownText(int cell, std::uint8_t raw, const CellUnits &units);
