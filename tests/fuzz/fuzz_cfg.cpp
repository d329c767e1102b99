// VUPE.CFG: the first line, its language and port characters, and the line rewritten with a
// new choice as the settings page saves it.
#include "core/textfile.h"
#include "fuzz_support.h"
#include "core/settings_files.h"

using kesfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kesfuzz::InScratchDir inScratch;
    kesfuzz::writeInput(settings::CfgFileName, data, size);
    QString line;
    try {
        line = settings::readCfgLine();
    } catch (const FileError &) {
        return 0;
    }
    settings::languageChar(line);
    const int port = settings::portNumber(line);
    require(port >= 0 && port <= 9, "the port is a digit's value or 0");
    const int index = settings::clampIndex(port, 3);
    require(index >= -1 && index <= 3, "the index lies in the radio group");

    for (int choice : {1, 4, 12}) {
        const QChar digit = QString::number(choice).at(0);
        const QString withLanguage = settings::withLanguage(line, choice);
        require(!withLanguage.isEmpty() && withLanguage.at(0) == digit, "language replaced");
        // A short line is lengthened to both positions, the port filled with "2".
        require(withLanguage.size() >= 2, "lengthened to the port position");
        require(withLanguage.at(1) == (line.size() >= 2 ? line.at(1) : QChar('2')), "port stays");
        require(withLanguage.mid(2) == line.mid(2), "the rest of the line stays");
        const QString withPort = settings::withPort(line, choice);
        require(withPort.size() >= 2 && withPort.at(1) == digit, "port replaced");
        require(withPort.at(0) == (line.isEmpty() ? QChar('1') : line.at(0)), "language stays");
        require(withPort.mid(2) == line.mid(2), "the rest of the line stays");
    }

    // Saved and read again, the line is the one that was saved.
    const QString saved = settings::withPort(line, 2);
    try {
        settings::writeCfgLine(saved);
        require(settings::readCfgLine() == saved, "a saved line reads back as it was");
    } catch (const FileError &) {
    }
    return 0;
}
