// VUPE.DEF: the board's default cells, and whether the file gave all of them.
#include "core/textfile.h"
#include "fuzz_support.h"
#include "core/settings_files.h"

using kesfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kesfuzz::InScratchDir inScratch;
    kesfuzz::writeInput(settings::DefFileName, data, size);
    try {
        const settings::DefaultsFile file = settings::readDefaultsFile();
        const QStringList lines = textfile::readLines(settings::DefFileName);
        require(file.table == settings::parseDefaultTable(lines), "the same table from the lines");
        require(file.complete == settings::isCompleteDefaultTable(lines), "the same verdict");
        // A complete file has at least the heading and the 42 cell lines.
        require(!file.complete || lines.size() >= 1 + settings::ParameterCells, "complete file");
    } catch (const FileError &) {
    }
    return 0;
}
