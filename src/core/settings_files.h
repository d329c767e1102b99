#pragma once
// VUPE.CFG (language and port, first line only) and VUPE.DEF (the board's default cells).
#include <QString>
#include <array>
#include <cstdint>

namespace settings {

inline const QString CfgFileName = QStringLiteral("VUPE.CFG");
inline const QString DefFileName = QStringLiteral("VUPE.DEF");

constexpr int ParameterCells = 42;
using DefaultTableType = std::array<std::uint8_t, ParameterCells>;

// Character 1 of the first line; a line without it counts as language "1".
QChar languageChar(const QString &cfgLine);
// Character 2 of the first line as a number: a digit gives its value, anything else (also a
// missing character) gives 0. Kept to its low 8 bits as the radio group expects.
int portNumber(const QString &cfgLine);
// The radio-group index a number selects: -1 (nothing) up to lastIndex.
int clampIndex(int number, int lastIndex);

// The line with character 1 (language) or 2 (port) replaced by the first character of the
// decimal text of choice. A line too short for the position is lengthened: a missing language
// position is filled with "1", a missing port position with "2". Further characters stay.
QString withLanguage(const QString &cfgLine, int choice);
QString withPort(const QString &cfgLine, int choice);

// Reading and rewriting VUPE.CFG in the working directory; errors throw FileError.
QString readCfgLine();
void writeCfgLine(const QString &line);   // the file then holds only this line

// VUPE.DEF: line 1 a heading, lines 2..43 cells 0..41. Each number is kept modulo 256; a line
// that is not a whole number, an empty line or a missing line gives 0.
DefaultTableType parseDefaultTable(const QStringList &lines);
DefaultTableType readDefaultTable();

// Whether lines 2..43 all hold a whole number from 0 to 255 (blanks before it allowed): only
// then does the table hold what the file meant, rather than zeros standing in for what it lacked.
bool isCompleteDefaultTable(const QStringList &lines);

struct DefaultsFile {
    DefaultTableType table{};
    bool complete = false;
};
DefaultsFile readDefaultsFile();

} // namespace settings
