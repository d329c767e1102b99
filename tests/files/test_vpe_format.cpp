// The .VPE parameter file format on its own: which lines are taken and which are turned down
// (and with what words), reading a file from disk in its line-end and code-page forms, and
// the lines a save writes.
#include "core/textfile.h"
#include "files/vpe_format.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A description, then cell k holding (5k + 1) mod 256: every cell its own value.
QStringList goodLines()
{
    // The description takes index 0, so cell k stands at index k + 1, which is line k + 2 of the
    // file when lines are counted from 1.
    QStringList lines{QStringLiteral("Fiat Punto, 1.2 GPL")};
    // The values run from 1 for cell 0 to 206 for cell 41, so the modulo never wraps here and no
    // two cells are equal. A parser that shifted or swapped cells would fail the comparison.
    for (int k = 0; k < 42; ++k)
        lines << QString::number((5 * k + 1) % 256);
    return lines;
}

// Uses the same formula as goodLines(), so the block parsed from those lines can be compared as a
// whole. The two formulas must be changed together.
CellBlock goodCells()
{
    CellBlock cells{};
    for (int k = 0; k < 42; ++k)
        cells[std::size_t(k)] = std::uint8_t((5 * k + 1) % 256);
    return cells;
}

// goodLines() with line `lineNo` (counted from 1) replaced.
QStringList withLine(int lineNo, const QString &text)
{
    // Works on a fresh list, so cases cannot affect each other. lineNo must lie from 1 to 43, as
    // nothing here checks the index.
    QStringList lines = goodLines();
    lines[lineNo - 1] = text;
    return lines;
}

// The fixed start of the reason for a bad value. The tests add the offending text in double
// quotes, so the wording has to match to the character.
const QString NotANumber = QStringLiteral("is not a whole number from 0 to 255: ");

TEST(VpeParse, ValueLinesAreWholeNumbersFromZeroTo255AfterOptionalBlanks)
{
    // Leading zeros do not count against a value, so "000255" is 255, while "0256" is turned down
    // for its size. Blanks are allowed only before the number: "  12" is taken and "12 " is not.
    const struct {
        const char *line;
        std::optional<int> value;   // nullopt: the line is turned down
        const char *quoted = nullptr;   // as the reason quotes it, when not as it stands
    } cases[] = {
        {"0", 0},
        {"255", 255},
        {"7", 7},
        {"007", 7},
        {"000255", 255},
        {"  12", 12},
        {"\t12", 12},
        {" \t 12", 12},
        {"256", std::nullopt},
        {"0256", std::nullopt},
        {"99999999999", std::nullopt},
        {"4294967303", std::nullopt},   // 2^32 + 7: no wrap-around to 7
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"12 ", std::nullopt},
        {"12\t", std::nullopt, "12\\t"},
        {"1 2", std::nullopt},
        {"12\r", std::nullopt, "12\\r"},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"1e2", std::nullopt},
        {"twelve", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\xd9\xa1", std::nullopt},       // ARABIC-INDIC DIGIT ONE
        {"\xef\xbc\x91", std::nullopt},   // FULLWIDTH DIGIT ONE
    };
    // Cell 9 is on line 11.
    for (const auto &c : cases) {
        // Decoding as UTF-8 turns the two foreign digits into single characters that Unicode
        // counts as digits, so these cases show that only 0 to 9 are accepted.
        const QString text = QString::fromUtf8(c.line);
        SCOPED_TRACE(testing::Message() << '"' << c.line << '"');
        const vpe::Parsed parsed = vpe::parse(withLine(11, text));
        if (c.value) {
            // The assertion ends the test when there are no contents, since the lines below
            // dereference them.
            ASSERT_TRUE(parsed.contents.has_value()) << parsed.reason.toStdString();
            // Only cell 9 is changed, from its usual 46. Comparing the whole block also shows that
            // the odd line left its neighbours alone.
            CellBlock expected = goodCells();
            expected[9] = std::uint8_t(*c.value);
            EXPECT_EQ(parsed.contents->cells, expected);
            // Lines are counted from 1, so 0 can stand for no bad line.
            EXPECT_EQ(parsed.badLine, 0);
        } else {
            EXPECT_FALSE(parsed.contents.has_value());
            EXPECT_EQ(parsed.badLine, 11);
            // For a value ending in a real tab, the reason must show a backslash and a t instead,
            // which is why the table holds that form separately.
            const QString quoted = c.quoted ? QString::fromUtf8(c.quoted) : text;
            EXPECT_EQ(parsed.reason, NotANumber + '"' + quoted + '"');
        }
    }
}

TEST(VpeParse, AFileIsTakenWholeOrTheFirstLineThatBreaksItIsNamed)
{
    // One character more than a reason quotes, so the cut and its three dots appear. The case with
    // 40 characters checks the other side of that limit.
    const QString longLine = QStringLiteral("x").repeated(41);
    const struct {
        const char *what;
        QStringList lines;
        int badLine;
        QString reason;
    } cases[] = {
        {"empty", {}, 1,
         "is missing: the file is empty, a parameter file has 43 lines"},
        {"only the description", {"setup"}, 2,
         "is missing: the file ends after line 1, a parameter file has 43 lines"},
        {"41 values", goodLines().mid(0, 42), 43,
         "is missing: the file ends after line 42, a parameter file has 43 lines"},
        {"43 values", goodLines() << "5", 44,
         "is one too many: a parameter file ends at line 43"},
        {"a blank line after the last value", goodLines() << " ", 44,
         "is one too many: a parameter file ends at line 43"},
        {"a value after empty lines", goodLines() << "" << "" << "5", 46,
         "is one too many: a parameter file ends at line 43"},
        {"the first value bad", withLine(2, "x"), 2, NotANumber + "\"x\""},
        {"the last value bad", withLine(43, "300"), 43, NotANumber + "\"300\""},
        {"two bad lines", [] {
             QStringList lines = withLine(5, "a");
             lines[20] = "b";
             return lines;
         }(), 5, NotANumber + "\"a\""},
        {"a bad line and too few", withLine(3, "q").mid(0, 10), 3, NotANumber + "\"q\""},
        {"a bad line and too many", withLine(40, "q") << "1", 40, NotANumber + "\"q\""},
        // A long line is quoted by its first 40 characters.
        {"a long bad line", withLine(7, longLine), 7,
         NotANumber + '"' + longLine.left(40) + "...\""},
        {"a bad line of 40", withLine(7, longLine.left(40)), 7,
         NotANumber + '"' + longLine.left(40) + '"'},
        // Control characters are quoted as escapes: the line cannot drive the terminal.
        {"a bad line that clears the screen", withLine(9, "\x1b[2J\x1b[H7\r"), 9,
         NotANumber + "\"\\x1b[2J\\x1b[H7\\r\""},
        {"a bad line of C1 controls", withLine(9, QString(QChar(0x9D)) + QChar(0x85) + "1"), 9,
         NotANumber + "\"\\x9d\\x85" + "1\""},
        {"a long bad line with a control character",
         withLine(7, QChar(0x1B) + longLine.left(40)), 7,
         NotANumber + "\"\\x1b" + longLine.left(39) + "...\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const vpe::Parsed parsed = vpe::parse(c.lines);
        // A rejected file gives no contents at all, even when only its last value is bad and 41
        // cells were readable.
        EXPECT_FALSE(parsed.contents.has_value());
        EXPECT_EQ(parsed.badLine, c.badLine);
        EXPECT_EQ(parsed.reason, c.reason);
    }
}

TEST(VpeParse, EmptyLinesAfterTheLastValueAreTaken)
{
    for (const int empty : {1, 2, 5}) {
        SCOPED_TRACE(empty);
        QStringList lines = goodLines();
        // These lines have no characters at all. A single blank in the same place is turned down,
        // as the case with 44 lines above shows.
        for (int n = 0; n < empty; ++n)
            lines << QString();
        const vpe::Parsed parsed = vpe::parse(lines);
        ASSERT_TRUE(parsed.contents.has_value()) << parsed.reason.toStdString();
        EXPECT_EQ(parsed.contents->description, QStringLiteral("Fiat Punto, 1.2 GPL"));
        EXPECT_EQ(parsed.contents->cells, goodCells());
    }
}

TEST(VpeParse, TheDescriptionIsAnyLineAndIsKeptAsItIs)
{
    // Longer than the 255 characters a save keeps, so this shows that the cut belongs to writing
    // and that parsing leaves the text whole.
    const QString long300 = QStringLiteral("d").repeated(300);
    for (const QString &description :
         {QString(), QStringLiteral("300"), QStringLiteral("  Punto, \"GPL\"  "),
          QStringLiteral("Fiat Punto \u2013 GPL"), long300}) {
        SCOPED_TRACE(description.toStdString());
        QStringList lines = goodLines();
        lines[0] = description;
        const vpe::Parsed parsed = vpe::parse(lines);
        ASSERT_TRUE(parsed.contents.has_value()) << parsed.reason.toStdString();
        EXPECT_EQ(parsed.contents->description, description);
        EXPECT_EQ(parsed.contents->cells, goodCells());
    }
}

// The bytes of a file with these lines, each ended by `end`; the last one only if endLast.
QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end, bool endLast = true)
{
    // join() puts the line end only between lines: "a" and "b" with LF give "a\nb", and the last
    // LF is added separately below.
    QByteArray out = lines.join(end);
    // An empty list stays zero bytes long. With a line end added it would be a file holding one
    // empty line.
    if (endLast && !lines.isEmpty())
        out += end;
    return out;
}

// goodLines() as a file holds them, the description in Windows-1252 (0x96 is the en dash).
QList<QByteArray> goodFileLines()
{
    QList<QByteArray> lines{"Fiat Punto \x96 GPL"};
    for (int k = 0; k < 42; ++k)
        lines << QByteArray::number((5 * k + 1) % 256);
    return lines;
}

// Takes raw bytes so that a line can hold a CR or a NUL of its own ahead of the line end that
// joined() adds.
QList<QByteArray> goodFileLinesWith(int lineNo, const QByteArray &bytes)
{
    QList<QByteArray> lines = goodFileLines();
    lines[lineNo - 1] = bytes;
    return lines;
}

TEST(VpeRead, AFileReadsAlikeWithEitherLineEndAndWithOrWithoutTheLastOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *what;
        QByteArray bytes;
        std::optional<int> badLine;   // nullopt: taken
    } cases[] = {
        {"CR LF", joined(goodFileLines(), "\r\n"), std::nullopt},
        {"LF", joined(goodFileLines(), "\n"), std::nullopt},
        {"CR LF but the last", joined(goodFileLines(), "\r\n", false), std::nullopt},
        {"LF but the last", joined(goodFileLines(), "\n", false), std::nullopt},
        {"an empty line at the end", joined(goodFileLines() << "", "\r\n"), std::nullopt},
        {"empty lines at the end, LF", joined(goodFileLines() << "" << "" << "", "\n"),
         std::nullopt},
        {"a CR alone on a line at the end", joined(goodFileLines() << "\r", "\r\n"), 44},
        {"a value after an empty line", joined(goodFileLines() << "" << "7", "\r\n"), 45},
        // CR alone ends no line: the description runs on over the whole file.
        {"CR alone as the line end", joined(goodFileLines(), "\r"), 2},
        {"a NUL after a value", joined(goodFileLinesWith(3, QByteArray("6\0", 2)), "\r\n"), 3},
        {"two CRs before the LF", joined(goodFileLinesWith(3, "6\r"), "\r\n"), 3},
        {"empty", QByteArray(), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("in.VPE");
        {
            // The inner block closes the file, which flushes it to disk before vpe::read opens the
            // same path. Truncating removes what the previous case left there.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        const vpe::Parsed parsed = vpe::read(path);
        if (!c.badLine) {
            ASSERT_TRUE(parsed.contents.has_value()) << parsed.reason.toStdString();
            // The byte 0x96 in the file must arrive as U+2013. Decoded as Latin-1 it would become
            // a control character instead.
            EXPECT_EQ(parsed.contents->description, QStringLiteral("Fiat Punto \u2013 GPL"));
            EXPECT_EQ(parsed.contents->cells, goodCells());
        } else {
            EXPECT_FALSE(parsed.contents.has_value());
            EXPECT_EQ(parsed.badLine, *c.badLine) << parsed.reason.toStdString();
        }
    }
    // A path that cannot be read throws FileError, whereas a readable file with wrong contents
    // returns a reason and a line number. Callers have to handle both.
    EXPECT_THROW(vpe::read(dir.filePath("missing.VPE")), FileError);
    EXPECT_THROW(vpe::read(dir.path()), FileError);
}

TEST(VpeWrite, ASaveWritesTheDescriptionCutTo255AndOneDecimalLinePerCell)
{
    const QStringList lines = vpe::fileLines(QStringLiteral("d").repeated(300), goodCells());
    ASSERT_EQ(lines.size(), 43);
    EXPECT_EQ(lines[0], QStringLiteral("d").repeated(255));
    EXPECT_EQ(lines.mid(1), goodLines().mid(1));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.VPE");
    // The cells are zero except the first and the last, so a reversed order or a lost end cell
    // shows up in the bytes.
    CellBlock cells{};
    cells[0] = 255;
    cells[41] = 9;
    vpe::write(path, QStringLiteral("Punto \u2013 GPL"), cells);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is compared byte by byte: the dash as one Windows-1252 byte, CR LF after
    // every line including the last, and no padding of the numbers.
    QByteArray expected = "Punto \x96 GPL\r\n255\r\n";
    for (int k = 1; k < 41; ++k)
        expected += "0\r\n";
    expected += "9\r\n";
    EXPECT_EQ(f.readAll(), expected);
}

TEST(VpeWrite, EachLineBreakOfTheDescriptionIsSavedAsASpace)
{
    // Each break character becomes its own space, so CR LF leaves two. In the last case "a" and
    // its space use 2 of the 255 characters, which leaves room for 253 of the 300 that follow.
    const struct {
        QString description;
        QString line;
    } cases[] = {
        {QStringLiteral("Fiat Punto\n1.2 GPL"), QStringLiteral("Fiat Punto 1.2 GPL")},
        {QStringLiteral("Punto\r\nGPL\r\n"), QStringLiteral("Punto  GPL  ")},
        {QStringLiteral("Punto\rGPL"), QStringLiteral("Punto GPL")},
        {QStringLiteral("Punto\u2028GPL\u2029"), QStringLiteral("Punto GPL ")},
        {QStringLiteral("\n"), QStringLiteral(" ")},
        // The cut comes after the breaks are spaces.
        {QStringLiteral("a\n") + QStringLiteral("d").repeated(300),
         QStringLiteral("a ") + QStringLiteral("d").repeated(253)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("pasted.VPE");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.left(20).toStdString());
        const QStringList lines = vpe::fileLines(c.description, goodCells());
        ASSERT_EQ(lines.size(), 43);
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines.mid(1), goodLines().mid(1));

        vpe::write(path, c.description, goodCells());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A break left in the description would make 44 line ends and push every cell down a line.
        // As each case saves over the same path, the count would also catch lines left from a
        // longer earlier file.
        EXPECT_EQ(bytes.count('\n'), 43);
        EXPECT_TRUE(bytes.startsWith(c.line.toLatin1() + "\r\n1\r\n"));
        const vpe::Parsed back = vpe::read(path);
        ASSERT_TRUE(back.contents.has_value()) << back.reason.toStdString();
        // Compared with the saved line and not with the original description, because the replaced
        // breaks and the cut text cannot be recovered.
        EXPECT_EQ(back.contents->description, c.line);
        EXPECT_EQ(back.contents->cells, goodCells());
    }
}

TEST(VpeNames, TheExtensionIsAddedUnlessPresentInAnyCaseAndAFolderIsNoFile)
{
    // The extension is appended and never replaces another, so "setup.txt" becomes
    // "setup.txt.VPE". The dot is part of what is looked for: "VPE" alone gets the extension,
    // while ".VPE" already has it.
    const struct {
        const char *name;
        const char *saved;
    } extensions[] = {
        {"setup", "setup.VPE"},   {"setup.VPE", "setup.VPE"}, {"SETUP.vpe", "SETUP.vpe"},
        {"a.Vpe", "a.Vpe"},       {"setup.txt", "setup.txt.VPE"}, {"VPE", "VPE.VPE"},
        {".VPE", ".VPE"},
    };
    for (const auto &c : extensions)
        EXPECT_EQ(vpe::withExtension(QString::fromLatin1(c.name)), QString::fromLatin1(c.saved))
            << c.name;
    // The test creates none of these paths, so a name counts by its text alone. A trailing slash
    // leaves no file name after it.
    EXPECT_TRUE(vpe::namesAFile("cars/punto.VPE"));
    EXPECT_TRUE(vpe::namesAFile("punto"));
    EXPECT_FALSE(vpe::namesAFile(""));
    EXPECT_FALSE(vpe::namesAFile("cars/"));
}

TEST(VpeRejection, TheMessageNamesTheFileItsLineAndThatNothingWasWritten)
{
    const vpe::Parsed parsed = vpe::parse(withLine(12, "abc"));
    EXPECT_EQ(vpe::rejectionText("/home/fitter/punto.VPE", parsed),
              "/home/fitter/punto.VPE\nThis is not a parameter file that can be loaded: line 12 "
              "is not a whole number from 0 to 255: \"abc\".\nNothing was written to the board.");
}

} // namespace
