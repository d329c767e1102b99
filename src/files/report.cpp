/*
 * Builds the report as text lines, with no printing. lines() takes the comment and header as
 * given, so a caller runs commentLine() and headerLine() first, and it adds one cellLine() per
 * cell.
 */
#include "files/report.h"

#include <QLocale>

namespace report {

QString commentLine(const QString &comment)
{
    QString text = comment;
    // Each character is replaced by itself, so a CR LF pair leaves two spaces.
    for (const QChar breaker : {QChar('\n'), QChar('\r'), QChar(QChar::ParagraphSeparator),
                                QChar(QChar::LineSeparator)})
        text.replace(breaker, QChar(' '));
    return text;
}

QString headerLine(const QString &caption, const QDate &date, const QTime &time)
{
    // The language's forms: the default locale, which the language setting chooses.
    const QLocale locale;
    return caption + QStringLiteral(" - ") + locale.toString(date, QLocale::ShortFormat)
           + QStringLiteral(" - ") + locale.toString(time, QLocale::LongFormat);
}

QString cellLine(int cell, const std::optional<std::uint8_t> &value)
{
    // "5,0" is therefore a zero that was read.
    return QString::number(cell) + QChar(',') + (value ? QString::number(*value) : NotRead);
}

QStringList lines(const QString &comment, const QString &header, const BlockRead &read)
{
    QStringList out{comment, header};
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell)
        out.append(cellLine(cell, read.cells[std::size_t(cell)]));
    return out;
}

} // namespace report
