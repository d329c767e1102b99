#pragma once
// The parameter report: a comment line, a header with the caption, the date and the time, and
// one line per parameter cell (its printing is in files_ui/report_print.h). Plain functions, no
// window.
#include "files/block_transfer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace report {

// What a cell line shows for a cell whose read got no reply: never a value it did not read.
inline const QString NotRead = QStringLiteral("--");

// The comment as the report's first line: whatever line breaks it holds become spaces, so it
// stays one line of the report.
QString commentLine(const QString &comment);
// caption + " - " + date + " - " + time, in the short date and long time formats of the default
// locale (the fitter's language: "24/12/26" in Italian).
QString headerLine(const QString &caption, const QDate &date, const QTime &time);
// decimal(cell) + "," + decimal(value), e.g. "5,128", or "5,--" when the cell was not read.
QString cellLine(int cell, const std::optional<std::uint8_t> &value);
// The comment, the header, then the 42 cell lines: 44 lines.
QStringList lines(const QString &comment, const QString &header, const BlockRead &read);

} // namespace report
