/*
 * Picks language names and one language's section out of the dictionary file's lines, then serves
 * single lines by number. The list from findSection() has the shape that Dictionary::line()
 * indexes, with the key line at 0.
 */
#include "core/dictionary.h"

namespace dictionary {

QStringList languageNames(const QStringList &fileLines)
{
    QStringList names;
    for (qsizetype i = 0; i < fileLines.size(); ++i) {
        if (fileLines.at(i) != SectionMarker)
            continue;
        // The key line is dropped; a file that ends early gives an empty name.
        QString name = i + 2 < fileLines.size() ? fileLines.at(i + 2) : QString();
        if (name.isEmpty())
            name = QStringLiteral(" ");
        else
            name[0] = QChar(' ');
        names.append(name);
        // With the loop's own increment this resumes after the name line, so neither the key line
        // nor the name can be taken for a marker.
        i += 2;
    }
    return names;
}

std::optional<QStringList> findSection(const QStringList &fileLines, QChar key)
{
    const QString keyLine = QStringLiteral("#") + key;
    const qsizetype at = fileLines.indexOf(keyLine);
    if (at < 0)
        return std::nullopt;
    QStringList section;
    section.reserve(SectionLines + 1);
    // Runs to SectionLines inclusive, giving 171 entries, so that index n is line n of the
    // section.
    for (int n = 0; n <= SectionLines; ++n) {
        const qsizetype i = at + n;
        section.append(i < fileLines.size() ? fileLines.at(i) : QString());
    }
    return section;
}

} // namespace dictionary

QString Dictionary::line(int n) const
{
    return n >= 0 && n < m_lines.size() ? m_lines.at(n) : QString();
}
