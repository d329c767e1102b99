#pragma once
// Parameter files (.VPE): line 1 a free description, lines 2..43 the decimal values of cells
// 0..41; Windows-1252, CR LF. Plain functions, no window.
#include "files/block_transfer.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vpe {

inline const QString Extension = QStringLiteral(".VPE");
constexpr int LineCount = 1 + Cell::BlockSize;
constexpr int DescriptionMaxLength = 255;

// The name a save writes to: as typed, with ".VPE" appended unless it already ends in it in
// any letter case ("setup" -> "setup.VPE", "SETUP.vpe" stays, "setup.txt" -> "setup.txt.VPE").
QString withExtension(const QString &name);

// False for a name with no file in it: empty, or a folder with its separator after it.
bool namesAFile(const QString &name);

// Line 1 as a save writes it: each line break of the description a space (as in the report),
// cut to DescriptionMaxLength.
QString descriptionLine(const QString &description);
// The 43 lines of a file, the first the description's line.
QStringList fileLines(const QString &description, const CellBlock &cells);

struct Contents {
    QString description;
    CellBlock cells{};
};

// A file is taken whole or not at all: a description line, then exactly 42 lines, each a whole
// number 0..255 with optional blanks before it and nothing after, then nothing but empty lines.
// The first line that breaks this is named (counted from 1).
struct Parsed {
    std::optional<Contents> contents;
    int badLine = 0;
    QString reason;
};
Parsed parse(const QStringList &lines);

// Reading and writing a file by path; a file that cannot be read or written throws FileError.
// The write replaces a file only as textfile::replaceFile does: an ordinary file, not
// write-protected, replaced whole or left as it was.
Parsed read(const QString &fileName);
void write(const QString &fileName, const QString &description, const CellBlock &cells);

// The message for a file that parse() turned down: the file, its first bad line, and that
// nothing was written.
QString rejectionText(const QString &fileName, const Parsed &parsed);

} // namespace vpe
