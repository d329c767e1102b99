// VUPE.DIZ: the language list and the section of a language.
#include "core/dictionary.h"
#include "core/textfile.h"
#include "fuzz_support.h"

using kesfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kesfuzz::InScratchDir inScratch;
    kesfuzz::writeInput(dictionary::DizFileName, data, size);
    QStringList lines;
    try {
        lines = textfile::readLines(dictionary::DizFileName);
    } catch (const FileError &) {
        return 0;
    }
    dictionary::languageNames(lines);

    // The usual keys, one no file uses, and whatever the second line offers.
    QList<QChar> keys{QChar('1'), QChar('2'), QChar('#'), QChar(0)};
    if (lines.size() > 1 && lines[1].size() > 1)
        keys << lines[1].at(1);
    for (const QChar key : keys) {
        const std::optional<QStringList> section = dictionary::findSection(lines, key);
        const QString keyLine = QStringLiteral("#") + key;
        require(section.has_value() == lines.contains(keyLine), "found exactly when a line is the key");
        if (!section)
            continue;
        require(section->size() == dictionary::SectionLines + 1, "a section has all its lines");
        require(section->at(0) == keyLine, "index 0 holds the key line");
    }
    return 0;
}
