// VUPE.CFG, VUPE.DEF and VUPE.DIZ as files in a temporary working directory.
#include "core/dictionary.h"
#include "shell/settings.h"
#include "shell/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "kes_test_disk.h"

namespace {

// Checks the settings, text file and dictionary code at two levels. The plain tests hand literal
// lines to functions that need no disk, while the fixture's tests work on real files. Those calls
// mostly name a file without a folder, so the fixture makes a fresh temporary directory the
// current one, and its own write and read reach the same directory by full path. The current
// directory belongs to the whole process, so TearDown puts the old one back before the temporary
// directory is removed with the fixture.
class WorkDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    void write(const QString &name, const QByteArray &bytes)
    {
        // No text mode, so the \r\n in a test's bytes reaches the disk as given.
        QFile f(dir.filePath(name));
        // A failed ASSERT leaves only this helper; the calling test goes on without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &name)
    {
        QFile f(dir.filePath(name));
        // The marker keeps a file that cannot be opened apart from one that is there but empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    QString previous;
};

TEST(CfgLine, PortNumberAndSelection)
{
    struct Case {
        const char *line;
        int number;
        int index;   // of the four-entry port group
    } cases[] = {
        {"13", 3, 2}, {"1x", 0, -1}, {"19", 9, 3}, {"10", 0, -1}, {"12abc", 2, 1},
        {"1", 0, -1},  {"", 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(settings::portNumber(c.line), c.number);
        // The index is the number less one, held at 3: port 3 gives 2, port 9 gives 3 instead of
        // 8, and 0, no port, gives -1, no selection.
        EXPECT_EQ(settings::clampIndex(c.number, 3), c.index);
    }
}

// The first character is the language, the second the port; what follows them must survive either
// change.
TEST(CfgLine, RewritingOneCharacterKeepsTheRest)
{
    EXPECT_EQ(settings::withLanguage("12abc", 3), "32abc");
    EXPECT_EQ(settings::withPort("19", 4), "14");
    // A tenth language is remembered as the first character of 10.
    EXPECT_EQ(settings::withLanguage("12", 10), "12");
}

TEST(CfgLine, ShortLinesAreLengthenedToBothPositions)
{
    EXPECT_EQ(settings::languageChar(""), QChar('1'));
    EXPECT_EQ(settings::languageChar("2"), QChar('2'));
    // A line too short for the port gets 1 as its language, and one too short for the language's
    // neighbour gets 2 as its port: "" becomes "13" here and "22" below.
    EXPECT_EQ(settings::withPort("", 3), "13");
    EXPECT_EQ(settings::withPort("2", 4), "24");
    EXPECT_EQ(settings::withLanguage("", 2), "22");
    EXPECT_EQ(settings::withLanguage("3", 2), "22");
}

TEST_F(WorkDir, CfgRewriteKeepsOnlyTheFirstLineAndLeavesNoTemporaryFile)
{
    write("VUPE.CFG", "12abc\r\nsecond line\r\n");
    // Read, change and write in one go: only the first line was read, so the second is gone
    // afterwards.
    settings::writeCfgLine(settings::withLanguage(settings::readCfgLine(), 3));
    EXPECT_EQ(read("VUPE.CFG"), "32abc\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VUPE.CFG"});
}

TEST_F(WorkDir, CfgRewriteOnAFullDiskLeavesTheOldFile)
{
    write("VUPE.CFG", "12abc\r\n");
    bool threw = false;
    {
        // Three bytes are fewer than the five of the new line, so the write must fail. The block
        // ends the limit's life before the old file is checked.
        kestest::FileSizeLimit fullDisk(3);
        ASSERT_TRUE(fullDisk.active());
        try {
            settings::writeCfgLine("22abc");
        } catch (const FileError &) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(read("VUPE.CFG"), "12abc\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"VUPE.CFG"});
}

TEST_F(WorkDir, MissingFilesRaiseTheSystemText)
{
    try {
        settings::readCfgLine();
        // FAIL returns from the test, so a call that does not throw cannot slip through to the
        // checks below.
        FAIL() << "no error for a missing VUPE.CFG";
    } catch (const FileError &e) {
        EXPECT_EQ(e.fileName(), "VUPE.CFG");
        EXPECT_TRUE(e.text().contains("No such file")) << e.text().toStdString();
    }
    EXPECT_THROW(settings::readDefaultTable(), FileError);
}

TEST(DefaultTable, NumbersModulo256AndZeroForAnythingElse)
{
    QStringList lines{"heading"};
    const char *values[] = {"300", "-1", "256", "  17", "abc", "", "12x", "255"};
    for (const char *v : values)
        lines << v;
    const auto table = settings::parseDefaultTable(lines);
    // 300 wraps to 300 - 256 = 44 and -1 to 255. Leading blanks are accepted, but "12x" gives 0,
    // not 12. The heading takes no entry.
    const int expected[] = {44, 255, 0, 17, 0, 0, 0, 255};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(table[k], expected[k]) << "entry " << k;
    // The file ended early: the rest is 0.
    for (int k = 8; k < settings::ParameterCells; ++k)
        EXPECT_EQ(table[k], 0) << "entry " << k;
}

TEST(DefaultTable, LinesAfterTheLastCellAreIgnored)
{
    QStringList lines{"heading"};
    // Fifty values follow the heading, eight more than it takes to reach index 41.
    for (int k = 0; k < 50; ++k)
        lines << QString::number(k + 1);
    const auto table = settings::parseDefaultTable(lines);
    EXPECT_EQ(table[0], 1);
    EXPECT_EQ(table[41], 42);
}

TEST_F(WorkDir, ShippedDefaultsFileHasAllCells)
{
    const QString shipped = qEnvironmentVariable("KES_DATA_DIR") + "/VUPE.DEF";
    const QStringList lines = textfile::readLines(shipped);
    // A heading and 42 cells.
    ASSERT_GE(lines.size(), 43);
    for (int k = 1; k <= 42; ++k) {
        bool ok = false;
        // The table's own parser turns a bad line into 0 without a word, so each line is parsed
        // strictly here.
        lines.at(k).trimmed().toInt(&ok);
        EXPECT_TRUE(ok) << "line " << k + 1 << ": " << lines.at(k).toStdString();
    }
}

// --- dictionary -----------------------------------------------------------------------------

QStringList twoSections()
{
    QStringList lines{"a comment before the first marker", "#2"};
    for (int s = 1; s <= 2; ++s) {
        lines << "###" << QString("#%1").arg(s) << QString("XLanguage%1").arg(s);
        for (int n = 2; n <= dictionary::SectionLines; ++n)
            lines << QString("L%1 line %2").arg(s).arg(n);
    }
    return lines;
}

TEST(Dictionary, ListPassShowsEveryNameWithABlankFirstCharacter)
{
    EXPECT_EQ(dictionary::languageNames(twoSections()),
              (QStringList{" Language1", " Language2"}));
}

TEST(Dictionary, KeyLinesAreMatchedExactly)
{
    QStringList lines = twoSections();
    // "#2" before the first marker is found first: a line equal to the key wins wherever it is.
    auto s = dictionary::findSection(lines, '2');
    ASSERT_TRUE(s);
    // The decoy was taken as the key, so the next line is the first section's marker.
    EXPECT_EQ(s->at(1), "###");

    lines.removeAt(1);
    s = dictionary::findSection(lines, '2');
    ASSERT_TRUE(s);
    EXPECT_EQ(s->at(2), "L2 line 2");
    EXPECT_EQ(s->size(), dictionary::SectionLines + 1);

    // One blank after the key or inside it is enough to miss it.
    for (QString &l : lines) {
        if (l == "#1")
            l = "#1 ";
        if (l == "#2")
            l = "# 2";
    }
    EXPECT_FALSE(dictionary::findSection(lines, '1'));
    EXPECT_FALSE(dictionary::findSection(lines, '2'));
}

TEST(Dictionary, NonDigitKeyAndShortSection)
{
    QStringList lines{"###", "#E", " English", "Caption"};
    const auto s = dictionary::findSection(lines, 'E');
    ASSERT_TRUE(s);
    EXPECT_EQ(s->at(2), "Caption");
    // The file ends early: the missing lines read as empty.
    EXPECT_EQ(s->at(3), QString());
    EXPECT_EQ(s->at(dictionary::SectionLines), QString());
}

TEST_F(WorkDir, Windows1252TextIsDecoded)
{
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two decodings apart.
    write("VUPE.DIZ", QByteArray("###\r\n#1\r\n Italiano\r\n\xBA C \x80 \xE0\r\n"));
    const QStringList lines = textfile::readLines("VUPE.DIZ");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(3), QString::fromUtf8("º C € à"));
    EXPECT_EQ(textfile::encode1252(lines.at(3)), QByteArray("\xBA C \x80 \xE0"));
}

TEST_F(WorkDir, LongLinesAreCutAt255Characters)
{
    write("VUPE.DIZ", QByteArray(300, 'x') + "\nnext\n");
    const QStringList lines = textfile::readLines("VUPE.DIZ");
    // The 45 characters past the cut are dropped, not carried into a line of their own. A bare \n
    // ends a line as well.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).size(), 255);
    EXPECT_EQ(lines.at(1), "next");
}

} // namespace
