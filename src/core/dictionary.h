#pragma once
// VUPE.DIZ: one section per language. A section is the marker "###", the key line "#" + one
// character, then exactly SectionLines positional lines.
#include <QString>
#include <QStringList>
#include <optional>

namespace dictionary {

inline const QString DizFileName = QStringLiteral("VUPE.DIZ");
inline const QString SectionMarker = QStringLiteral("###");
constexpr int SectionLines = 170;

// The names for the language list, in file order: for each marker the line after its key
// line, with its first character replaced by a blank.
QStringList languageNames(const QStringList &fileLines);

// Lines 1..SectionLines of the section whose key is "#" + key, matched exactly against every
// line of the file from its start (the first equal line wins). Index 0 holds the key line;
// lines missing at the end of the file are empty. No value when no line equals the key.
std::optional<QStringList> findSection(const QStringList &fileLines, QChar key);

} // namespace dictionary

// The texts of the chosen language, by line number; lines never loaded read as empty.
class Dictionary {
public:
    QString line(int n) const;
    void setSection(const QStringList &section) { m_lines = section; }
    bool isLoaded() const { return !m_lines.isEmpty(); }

private:
    QStringList m_lines;
};
