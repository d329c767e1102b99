// .VPE parameter files: taken whole or not at all; what is taken is written and read back the same.
#include "core/textfile.h"
#include "files/vpe_format.h"
#include "fuzz_support.h"

using kesfuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = kesfuzz::writeInput(QStringLiteral("INPUT.VPE"), data, size);
    vpe::Parsed parsed;
    try {
        parsed = vpe::read(path);
    } catch (const FileError &) {
        return 0;
    }
    if (!parsed.contents) {
        require(parsed.badLine >= 1, "a rejected file names its bad line");
        require(!vpe::rejectionText(path, parsed).isEmpty(), "a rejection has a message");
        return 0;
    }
    const vpe::Contents &contents = *parsed.contents;
    const QStringList lines = vpe::fileLines(contents.description, contents.cells);
    require(lines.size() == vpe::LineCount, "a file has its 43 lines");
    const vpe::Parsed again = vpe::parse(lines);
    require(again.contents && again.contents->cells == contents.cells, "cells survive a rewrite");

    const QString copy = kesfuzz::scratchDir().filePath(QStringLiteral("COPY.VPE"));
    try {
        vpe::write(copy, contents.description, contents.cells);
        const vpe::Parsed back = vpe::read(copy);
        require(back.contents.has_value(), "a written file reads back");
        require(back.contents->cells == contents.cells, "written cells read back");
        require(back.contents->description == lines.first(),
                "the written description reads back");
        require(!lines.first().contains(QChar('\r')), "a description is saved as one line");
    } catch (const FileError &) {
    }
    return 0;
}
