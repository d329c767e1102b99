// VUPE.CFG, VUPE.DEF and VUPE.DIZ as files in a temporary working directory.
#include "core/dictionary.h"
#include "core/textfile.h"
#include "core/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kes_test_disk.h"

namespace {

// The largest settings file the tool reads.
constexpr qint64 OneMiB = 1024 * 1024;

// Gives each test a new temporary folder as its current directory, because the settings functions
// open their files by bare name. gtest builds a fresh fixture for every test, so no file carries
// over, and QTemporaryDir removes the folder with the fixture.
class WorkDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The current directory belongs to the whole process, so it is noted before the change and
        // put back in TearDown, ahead of the folder's removal.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    // Replaces the whole file; the bytes are flushed when f goes out of scope. A failed ASSERT
    // here ends just this helper, and the calling test runs on.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives a marker text, so a comparison fails with a readable
    // message and is not mistaken for an empty file.
    QByteArray read(const QString &name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The absolute path as bytes for the POSIX calls. The result is a temporary, so constData() on
    // it holds only until the end of the calling statement.
    QByteArray local(const QString &name) const { return QFile::encodeName(dir.filePath(name)); }
    // Everything in the folder, links and special files too.
    QStringList entries(const QString &sub = QString()) const
    {
        return QDir(sub.isEmpty() ? dir.path() : dir.filePath(sub))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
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
        // The number is the second character, or 0 when that is missing or no digit. The index is
        // one less, at most 3: port 9 gives 3, and 0 gives -1, no selection.
        EXPECT_EQ(settings::clampIndex(c.number, 3), c.index);
    }
}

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
    // Setting the port on an empty line needs a language in front of it, so '1' is filled in.
    EXPECT_EQ(settings::withPort("", 3), "13");
    EXPECT_EQ(settings::withPort("2", 4), "24");
    // Setting the language on a line without a port adds '2' as the second character, and a lone
    // "3" becomes "22".
    EXPECT_EQ(settings::withLanguage("", 2), "22");
    EXPECT_EQ(settings::withLanguage("3", 2), "22");
}

TEST_F(WorkDir, CfgRewriteKeepsOnlyTheFirstLineAndLeavesNoTemporaryFile)
{
    write("VUPE.CFG", "12abc\r\nsecond line\r\n");
    settings::writeCfgLine(settings::withLanguage(settings::readCfgLine(), 3));
    EXPECT_EQ(read("VUPE.CFG"), "32abc\r\n");
    EXPECT_EQ(entries(), QStringList{"VUPE.CFG"});
}

TEST_F(WorkDir, CfgRewriteOnAFullDiskLeavesTheOldFile)
{
    write("VUPE.CFG", "12abc\r\n");
    bool threw = false;
    {
        // The limit holds for this block alone, so it is gone before the checks. The new line with
        // its line end takes 7 bytes, more than the 3 allowed, so the save fails before the old
        // file is replaced.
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
    EXPECT_EQ(entries(), QStringList{"VUPE.CFG"});
}

TEST_F(WorkDir, CfgInAFolderWithoutWriteAccessIsRewrittenInPlaceWhenTheFileAllows)
{
    struct Case {
        QFile::Permissions mode;
        bool rewritten;
    } cases[] = {
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
             | QFile::ReadOther | QFile::WriteOther,
         true},
        {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rewritten ? "writable file" : "read-only file");
        write("VUPE.CFG", "12abc\r\nsecond line\r\n");
        ASSERT_TRUE(QFile::setPermissions(dir.filePath("VUPE.CFG"), c.mode));
        QString error;
        {
            kestest::FolderWithoutWriteAccess folder(dir.path().toStdString());
            ASSERT_TRUE(folder.active());
            try {
                settings::writeCfgLine(settings::withPort(settings::readCfgLine(), 3));
            } catch (const FileError &e) {
                error = e.text();
            }
        }
        // A rewrite in place succeeds without an error and drops the second line. A refused one
        // must name the file and leave both old lines as they were.
        if (c.rewritten) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(read("VUPE.CFG"), "13abc\r\n");
        } else {
            EXPECT_TRUE(error.startsWith("VUPE.CFG: ")) << error.toStdString();
            EXPECT_EQ(read("VUPE.CFG"), "12abc\r\nsecond line\r\n");
        }
        EXPECT_EQ(entries(), QStringList{"VUPE.CFG"});
        // Gives the owner write permission again, without which the next write() to this file
        // could fail for an ordinary user.
        QFile::setPermissions(dir.filePath("VUPE.CFG"), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(WorkDir, CfgRewrittenInPlaceOnAFullDiskIsAFileError)
{
    // The old file is 3 bytes and the new line with its line end is 4, one more than the limit set
    // below, so the write in place starts but cannot finish.
    write("VUPE.CFG", "1\r\n");
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("VUPE.CFG"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                          | QFile::WriteOther));
    QString error;
    {
        kestest::FolderWithoutWriteAccess folder(dir.path().toStdString());
        ASSERT_TRUE(folder.active());
        kestest::FileSizeLimit fullDisk(3);
        ASSERT_TRUE(fullDisk.active());
        try {
            settings::writeCfgLine("13");
        } catch (const FileError &e) {
            error = e.text();
        }
    }
    // The content is not checked: a write in place keeps no old copy to fall back on. What must
    // hold is that the error reaches the caller and no extra file stays behind.
    EXPECT_TRUE(error.startsWith("VUPE.CFG: ")) << error.toStdString();
    EXPECT_EQ(entries(), QStringList{"VUPE.CFG"});
}

TEST_F(WorkDir, CfgThatIsALinkStaysALinkAndItsTargetIsRewritten)
{
    // The target's folder writable (a new file renamed over it) and not (rewritten in place).
    for (const bool targetFolderWritable : {true, false}) {
        SCOPED_TRACE(targetFolderWritable ? "writable folder" : "folder without write access");
        ASSERT_TRUE(QDir(dir.path()).mkpath("real"));
        write("real/settings.cfg", "12abc\r\nsecond line\r\n");
        ASSERT_TRUE(QFile::setPermissions(dir.filePath("real/settings.cfg"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                              | QFile::WriteOther));
        // A relative target is resolved from the folder of the link, not from the current
        // directory; here the two are the same.
        ASSERT_EQ(::symlink("real/settings.cfg", local("VUPE.CFG").constData()), 0);
        // Others may pass through the working folder to the target's.
        ASSERT_EQ(::chmod(local("").constData(), 0755), 0);
        {
            // Held by pointer so that the restriction exists in one of the two rounds only. It
            // ends with this block, before the folder has to be emptied again.
            std::unique_ptr<kestest::FolderWithoutWriteAccess> folder;
            if (!targetFolderWritable) {
                folder = std::make_unique<kestest::FolderWithoutWriteAccess>(
                    dir.filePath("real").toStdString());
                ASSERT_TRUE(folder->active());
            }
            EXPECT_NO_THROW(
                settings::writeCfgLine(settings::withLanguage(settings::readCfgLine(), 2)));
        }
        // Renaming a new file over the link's own name would turn it into a regular file and leave
        // the target with its old text; these checks catch both.
        const QFileInfo link(dir.filePath("VUPE.CFG"));
        EXPECT_TRUE(link.isSymLink());
        EXPECT_EQ(link.symLinkTarget(), QFileInfo(dir.filePath("real/settings.cfg")).absoluteFilePath());
        EXPECT_EQ(read("real/settings.cfg"), "22abc\r\n");
        // No temporary file may remain beside the link or beside the target. The sort is
        // case-sensitive, so capitals come first.
        EXPECT_EQ(entries(), (QStringList{"VUPE.CFG", "real"}));
        EXPECT_EQ(entries("real"), QStringList{"settings.cfg"});
        // Removes the link itself, not its target. symlink() fails on an existing name, so the
        // next round needs it gone.
        ASSERT_TRUE(QFile::remove(dir.filePath("VUPE.CFG")));
        ASSERT_TRUE(QDir(dir.filePath("real")).removeRecursively());
    }
}

TEST_F(WorkDir, CfgRewriteNeverWritesThroughWhatHoldsTheTemporaryName)
{
    // What another user may have left under the temporary names: a link to a file of theirs
    // and a file of their own (for a user who cannot give a file away, one a save under way
    // holds). Neither is written to or taken away.
    const QString first = QStringLiteral(".VUPE.CFG.kes-tmp");
    const QString second = first + "-1";
    write("VUPE.CFG", "12abc\r\n");
    write("victim", "keep\n");
    write(second, "theirs\n");
    ASSERT_EQ(::symlink("victim", local(first).constData()), 0);
    int held = -1;
    // Root can give the file to another user id. Others cannot, so they hold a lock on it instead
    // to make it look in use.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(local(second).constData(), 65534, 65534), 0);
    } else {
        held = ::open(local(second).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        // A flock lock belongs to the open file description, so it also stands against a second
        // open within this same process. It lasts until held is closed, after the checks.
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    }

    settings::writeCfgLine(settings::withLanguage(settings::readCfgLine(), 2));

    // If the save had used the planted link as its temporary file and renamed it, VUPE.CFG would
    // now be a link to victim.
    EXPECT_FALSE(QFileInfo(dir.filePath("VUPE.CFG")).isSymLink());
    EXPECT_EQ(read("VUPE.CFG"), "22abc\r\n");
    EXPECT_EQ(read("victim"), "keep\n");
    EXPECT_EQ(read(second), "theirs\n");
    EXPECT_TRUE(QFileInfo(dir.filePath(first)).isSymLink());
    EXPECT_EQ(entries(), (QStringList{first, second, "VUPE.CFG", "victim"}));
    if (held >= 0)
        ::close(held);
}

TEST_F(WorkDir, CfgRewriteKeepsEveryByteAfterTheTwoSettings)
{
    // Every byte but the line end, in two lines short enough to be read whole; the high half
    // holds the five bytes the code page leaves undefined.
    QByteArray low, high;
    // With the two settings in front the halves make lines of 129 and 130 characters. All 255
    // bytes in one line would make 257, beyond the 255 at which lines are cut.
    for (int b = 0x00; b < 0x80; ++b) {
        if (b != '\n')
            low.append(char(b));
    }
    for (int b = 0x80; b <= 0xFF; ++b)
        high.append(char(b));
    for (const QByteArray &rest : {low, high, QByteArray("\x81\x8D\x8F\x90\x9D")}) {
        SCOPED_TRACE(rest.toHex().toStdString());
        write("VUPE.CFG", "12" + rest + "\r\n");
        settings::writeCfgLine(settings::withPort(settings::readCfgLine(), 3));
        // Compared as hex, so that control characters and a lost or changed byte can be read in a
        // failure message.
        EXPECT_EQ(read("VUPE.CFG").toHex(), ("13" + rest + "\r\n").toHex());
    }
}

TEST_F(WorkDir, MissingFilesRaiseTheSystemText)
{
    // A plain try block is used because the file name and the text of the exception are checked
    // too, which EXPECT_THROW cannot do.
    try {
        settings::readCfgLine();
        FAIL() << "no error for a missing VUPE.CFG";
    } catch (const FileError &e) {
        EXPECT_EQ(e.fileName(), "VUPE.CFG");
        EXPECT_TRUE(e.text().contains("No such file")) << e.text().toStdString();
    }
    EXPECT_THROW(settings::readDefaultTable(), FileError);
}

TEST_F(WorkDir, PipeInPlaceOfTheDefaultsFileIsAFileErrorAtOnce)
{
    ASSERT_EQ(::mkfifo(local("VUPE.DEF").constData(), 0644), 0);
    // Opening a pipe for reading normally waits until a writer comes. Running the read in a second
    // thread lets the test notice that and report it, where a direct call would hang.
    auto reading = std::async(std::launch::async, [] {
        try {
            settings::readDefaultTable();
            return QString("<no error>");
        } catch (const FileError &e) {
            return e.text();
        }
    });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "opening the pipe blocked";
        // A writer that comes and goes lets the blocked open go on, so the test can end.
        const int fd = ::open(local("VUPE.DEF").constData(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing fails if no reader is waiting, so there may be nothing
        // to close.
        if (fd >= 0)
            ::close(fd);
    }
    // Must follow the release above: get() waits for the thread without a time limit.
    const QString text = reading.get();
    EXPECT_TRUE(text.startsWith("VUPE.DEF: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("pipe")) << text.toStdString();
}

TEST_F(WorkDir, OnlyRegularFilesUpTo1MiBAreRead)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("VUPE.CFG"));
    ASSERT_EQ(::symlink("/dev/zero", local("VUPE.DIZ").constData()), 0);
    // One byte over the limit. The device linked above never reaches an end, so it has to be
    // refused by its kind and not by what is read from it.
    write("VUPE.DEF", QByteArray(OneMiB + 1, '1'));
    struct Case {
        const char *name;
        std::function<void()> read;
        const char *reason;
    } cases[] = {
        {"VUPE.CFG", [] { settings::readCfgLine(); }, "folder"},
        {"VUPE.DIZ", [] { textfile::readLines("VUPE.DIZ"); }, "device"},
        {"VUPE.DEF", [] { settings::readDefaultTable(); }, "1 MiB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            ADD_FAILURE() << "read without an error";
        } catch (const FileError &e) {
            // The error carries the name that was asked for, here that of the link and not
            // /dev/zero.
            EXPECT_EQ(e.fileName(), c.name);
            EXPECT_TRUE(e.text().startsWith(QString(c.name) + ": ")) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.reason)) << e.text().toStdString();
        }
    }
}

TEST_F(WorkDir, LinkToARegularFileAndAFileOfExactly1MiBAreRead)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("real"));
    write("real/settings.cfg", "21\r\n");
    ASSERT_EQ(::symlink("real/settings.cfg", local("VUPE.CFG").constData()), 0);
    EXPECT_EQ(settings::readCfgLine(), "21");

    // 1 MiB exactly: lines of 1023 characters and a line end.
    write("VUPE.DIZ", QByteArray(1023, 'x').append('\n').repeated(1024));
    ASSERT_EQ(QFileInfo(dir.filePath("VUPE.DIZ")).size(), OneMiB);
    const QStringList lines = textfile::readLines("VUPE.DIZ");
    ASSERT_EQ(lines.size(), 1024);
    // Each line is 1023 characters long on disk but is cut to the longest length kept, so the size
    // limit and the line limit work independently.
    EXPECT_EQ(lines.last().size(), textfile::MaxLineLength);
}

TEST(DefaultTable, NumbersModulo256AndZeroForAnythingElse)
{
    // The first line is a heading and takes no cell, so line k + 1 fills entry k.
    QStringList lines{"heading"};
    const char *values[] = {"300", "-1", "256", "  17", "abc", "", "12x", "255"};
    for (const char *v : values)
        lines << v;
    const auto table = settings::parseDefaultTable(lines);
    // Numbers keep their low byte: 300 - 256 = 44, and -1 becomes 255. Blanks around a number do
    // no harm, but trailing letters, as in 12x, make the whole entry 0.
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
    // Fifty numbers are more than the table holds; the last one stored is 42, at index 41.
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
    ASSERT_GE(lines.size(), 43);
    // Parsed here directly because parseDefaultTable turns a bad line into 0 without a word, which
    // would hide a damaged file.
    for (int k = 1; k <= 42; ++k) {
        bool ok = false;
        lines.at(k).trimmed().toInt(&ok);
        EXPECT_TRUE(ok) << "line " << k + 1 << ": " << lines.at(k).toStdString();
    }
}

// --- dictionary -----------------------------------------------------------------------------

QStringList twoSections()
{
    // The "#2" in front of the first marker is a decoy: the same text as a real key, but outside
    // any section.
    QStringList lines{"a comment before the first marker", "#2"};
    for (int s = 1; s <= 2; ++s) {
        // A section is the marker, the key and then its lines, of which the name is number 1. The
        // loop below therefore starts at 2.
        lines << "###" << QString("#%1").arg(s) << QString("XLanguage%1").arg(s);
        for (int n = 2; n <= dictionary::SectionLines; ++n)
            lines << QString("L%1 line %2").arg(s).arg(n);
    }
    return lines;
}

TEST(Dictionary, ListPassShowsEveryNameWithABlankFirstCharacter)
{
    // The first character of the name line, X here, is replaced by a blank. The decoy key adds no
    // name, since no marker stands before it.
    EXPECT_EQ(dictionary::languageNames(twoSections()),
              (QStringList{" Language1", " Language2"}));
}

TEST(Dictionary, KeyLinesAreMatchedExactly)
{
    QStringList lines = twoSections();
    // "#2" before the first marker is found first: a line equal to the key wins wherever it is.
    auto s = dictionary::findSection(lines, '2');
    ASSERT_TRUE(s);
    // Index n is the nth line after the key. After the decoy comes the marker of section 1, which
    // shows which "#2" was taken.
    EXPECT_EQ(s->at(1), "###");

    lines.removeAt(1);
    s = dictionary::findSection(lines, '2');
    ASSERT_TRUE(s);
    EXPECT_EQ(s->at(2), "L2 line 2");
    // One more than the number of lines, because the lines are counted from 1.
    EXPECT_EQ(s->size(), dictionary::SectionLines + 1);

    // A trailing blank and a blank inside the key are both enough to stop a match; lines are not
    // trimmed before they are compared.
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
    // The result keeps its full length even for a short section, so a caller can read any line
    // number up to SectionLines without checking the size.
    EXPECT_EQ(s->at(dictionary::SectionLines), QString());
}

TEST_F(WorkDir, Windows1252TextIsDecoded)
{
    write("VUPE.DIZ", QByteArray("###\r\n#1\r\n Italiano\r\n\xBA C \x80 \xE0\r\n"));
    const QStringList lines = textfile::readLines("VUPE.DIZ");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(3), QString::fromUtf8("º C € à"));
    // Encoding the decoded text must give back the same bytes. 0x80 is the telling one: it is the
    // euro sign in this code page but a control character in Latin-1.
    EXPECT_EQ(textfile::encode1252(lines.at(3)), QByteArray("\xBA C \x80 \xE0"));
}

TEST_F(WorkDir, LongLinesAreCutAt255Characters)
{
    // The 45 characters past the cut are dropped and do not become a line of their own, so "next"
    // is still the second line.
    write("VUPE.DIZ", QByteArray(300, 'x') + "\nnext\n");
    const QStringList lines = textfile::readLines("VUPE.DIZ");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).size(), 255);
    EXPECT_EQ(lines.at(1), "next");
}

} // namespace
