/*
 * Turns a block of cell values into the lines of a parameter file and back. Saving runs through
 * fileLines() into an atomic write; loading runs through parse(), which stops at the first bad
 * line. Bad content comes back as a Parsed without contents, which rejectionText() words for the
 * user, while file errors travel as exceptions.
 */
#include "files/vpe_format.h"

#include "core/escaped_text.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QDir>

namespace vpe {

namespace {

// What a rejection quotes of a bad line, counted before its control characters are escaped.
constexpr int QuotedLength = 40;

// Other white space, such as a no-break space, does not count and gets the line rejected.
bool isBlank(QChar c)
{
    return c == QChar(' ') || c == QChar('\t');
}

// A whole number 0..255 after optional blanks, and nothing else on the line.
std::optional<std::uint8_t> valueOf(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    // Without this an empty or all-blank line would pass as the value 0.
    if (i == line.size())
        return std::nullopt;
    int value = 0;
    for (; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Signs, decimal points and trailing blanks end here too, so "-1" and "12 " are refused.
        if (c < QChar('0') || c > QChar('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Tested after each digit, so value never exceeds 2559 and a long line cannot overflow it.
        // "256" fails at 25 * 10 + 6, while "007" passes as 7.
        if (value > 255)
            return std::nullopt;
    }
    return std::uint8_t(value);
}

QString quoted(const QString &line)
{
    // Cutting before escaping keeps an escape sequence from being split.
    const QString shown =
        line.size() > QuotedLength ? line.left(QuotedLength) + QStringLiteral("...") : line;
    return QStringLiteral("\"%1\"").arg(escapedControls(shown));
}

// Leaves contents empty, which is what marks a rejection; line counts from 1.
Parsed rejected(int line, const QString &reason)
{
    Parsed p;
    p.badLine = line;
    p.reason = reason;
    return p;
}

} // namespace

QString withExtension(const QString &name)
{
    // For a name shorter than the extension right() gives the whole name, which then does not
    // match.
    if (name.right(Extension.size()).compare(Extension, Qt::CaseInsensitive) == 0)
        return name;
    return name + Extension;
}

bool namesAFile(const QString &name)
{
    // On Windows separator() is a backslash, but Qt accepts "/" there as well, so both are tested.
    return !name.isEmpty() && !name.endsWith(QDir::separator()) && !name.endsWith(QChar('/'));
}

QString descriptionLine(const QString &description)
{
    // A pasted line break would make the file a line longer than any load takes.
    QString line = description;
    for (const QChar breaker : {QChar('\n'), QChar('\r'), QChar(QChar::ParagraphSeparator),
                                QChar(QChar::LineSeparator)})
        line.replace(breaker, QChar(' '));
    return line.left(DescriptionMaxLength);
}

QStringList fileLines(const QString &description, const CellBlock &cells)
{
    QStringList lines;
    lines.reserve(LineCount);
    lines.append(descriptionLine(description));
    // Plain decimals without blanks, which valueOf() reads back to the same number.
    for (const std::uint8_t value : cells)
        lines.append(QString::number(value));
    return lines;
}

Parsed parse(const QStringList &lines)
{
    if (lines.isEmpty())
        return rejected(1, QCoreApplication::translate("ParameterFile",
                                                       "is missing: the file is empty, a "
                                                       "parameter file has %1 lines")
                               .arg(LineCount));
    Contents contents;
    contents.description = lines.first();
    for (int cell = 0; cell < Cell::BlockSize; ++cell) {
        const int lineNo = cell + 2;
        if (lineNo > lines.size())
            return rejected(lineNo, QCoreApplication::translate(
                                        "ParameterFile", "is missing: the file ends after line "
                                                         "%1, a parameter file has %2 lines")
                                        .arg(lines.size())
                                        .arg(LineCount));
        const QString &line = lines.at(lineNo - 1);
        const std::optional<std::uint8_t> value = valueOf(line);
        if (!value)
            return rejected(lineNo, QCoreApplication::translate(
                                        "ParameterFile", "is not a whole number from 0 to 255: %1")
                                        .arg(quoted(line)));
        contents.cells[std::size_t(cell)] = *value;
    }
    // Empty lines after the last value are what some editors leave at a file's end.
    for (qsizetype extra = LineCount; extra < lines.size(); ++extra)
        if (!lines.at(extra).isEmpty())
            return rejected(int(extra) + 1,
                            QCoreApplication::translate("ParameterFile",
                                                        "is one too many: a parameter file ends "
                                                        "at line %1")
                                                .arg(LineCount));
    // The contents are handed over only after every check, so no caller gets a half-filled block.
    Parsed p;
    p.contents = contents;
    return p;
}

Parsed read(const QString &fileName)
{
    // Whole lines: a value line is checked to its last character.
    return parse(textfile::readLines(fileName, 0));
}

void write(const QString &fileName, const QString &description, const CellBlock &cells)
{
    textfile::writeLinesAtomically(fileName, fileLines(description, cells),
                                   textfile::InPlaceRewrite::Refused);
}

QString rejectionText(const QString &fileName, const Parsed &parsed)
{
    return QCoreApplication::translate("ParameterFile",
                                       "%1\nThis is not a parameter file that can be loaded: "
                                       "line %2 %3.\nNothing was written to the board.")
        .arg(fileName)
        .arg(parsed.badLine)
        .arg(parsed.reason);
}

} // namespace vpe
