/*
 * Reads and edits the one-line configuration, whose first two characters are language and port,
 * and parses the file of default cell values. Parsing works on lines already read, and the read
 * functions add the file access. The with functions only return a changed line; writeCfgLine must
 * be called to store it.
 */
#include "core/settings_files.h"

#include "core/textfile.h"

#include <QStringList>

namespace settings {

QChar languageChar(const QString &cfgLine)
{
    return cfgLine.isEmpty() ? QChar('1') : cfgLine.at(0);
}

int portNumber(const QString &cfgLine)
{
    // A line without a second character gives port 0, as does a character that is not an ASCII
    // digit.
    if (cfgLine.size() < 2)
        return 0;
    const QChar c = cfgLine.at(1);
    const int n = (c >= QChar('0') && c <= QChar('9')) ? c.digitValue() : 0;
    return n & 0xFF;
}

int clampIndex(int number, int lastIndex)
{
    const int index = number - 1;
    // Number 0 or less gives -1, and with lastIndex 3 number 9 gives 3.
    if (index < -1)
        return -1;
    return index > lastIndex ? lastIndex : index;
}

namespace {
QString withChar(QString line, int position, QChar value)
{
    // A short line is first lengthened to both positions: language "1", port "2".
    if (line.isEmpty())
        line.append(QChar('1'));
    if (line.size() < 2)
        line.append(QChar('2'));
    line[position] = value;
    return line;
}
} // namespace

QString withLanguage(const QString &cfgLine, int choice)
{
    // Only the first character of the number is stored: choice 12 would store 1.
    return withChar(cfgLine, 0, QString::number(choice).at(0));
}

QString withPort(const QString &cfgLine, int choice)
{
    return withChar(cfgLine, 1, QString::number(choice).at(0));
}

QString readCfgLine()
{
    return textfile::readFirstLine(CfgFileName);
}

void writeCfgLine(const QString &line)
{
    textfile::writeLinesAtomically(CfgFileName, QStringList{line});
}

DefaultTableType parseDefaultTable(const QStringList &lines)
{
    DefaultTableType table{};
    for (int k = 0; k < ParameterCells; ++k) {
        const int lineIndex = k + 1;   // line 1 is the heading
        // Cells without a line keep the 0 from the table's initialisation.
        if (lineIndex >= lines.size())
            break;
        // Blanks before the number are allowed; anything else that is not a whole number is 0.
        const QString text = lines.at(lineIndex).trimmed();
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok, 10);
        // Only the low byte is kept: 300 becomes 44 and -1 becomes 255, values
        // isCompleteDefaultTable rejects.
        table[k] = ok ? static_cast<std::uint8_t>(value & 0xFF) : 0;
    }
    return table;
}

DefaultTableType readDefaultTable()
{
    return parseDefaultTable(textfile::readLines(DefFileName));
}

bool isCompleteDefaultTable(const QStringList &lines)
{
    if (lines.size() < ParameterCells + 1)
        return false;
    for (int k = 0; k < ParameterCells; ++k) {
        // The same reading as the table's, so "complete" speaks of the values it kept.
        bool ok = false;
        const qlonglong value = lines.at(k + 1).trimmed().toLongLong(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

DefaultsFile readDefaultsFile()
{
    // One read feeds both results, so the flag describes the same contents as the table.
    const QStringList lines = textfile::readLines(DefFileName);
    return {parseDefaultTable(lines), isCompleteDefaultTable(lines)};
}

} // namespace settings
