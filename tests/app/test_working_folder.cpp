// The per-user working folder: filled from the shipped files once, then the user's own; the
// shipped files found in the source tree from the build tree, else where the install put them.
#include "app/working_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// An unreadable or missing file gives "<unreadable>" and not an empty string, so a check against
// expected text fails visibly and a missing file can't pass for an empty one.
std::string contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<unreadable>";
}

// The copied names as one line, so a failure reads plainly.
std::string names(const QStringList &list)
{
    // The order of the list is kept in the line, so comparing it also checks the order in which
    // the files were copied.
    return list.join(',').toStdString();
}

// ASSERT_TRUE returns only from this helper, which is why it must return void. A failure is
// recorded against the test, but the calling test carries on after the call.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // The bytes reach the disk when f is destroyed at the closing brace, so the file is complete
    // by the time the caller goes on.
    f.write(bytes);
}

// Each test gets its own fixture object and so its own temporary directory, holding an installed
// folder with all three files. Tests may delete or overwrite files freely, because nothing carries
// over to the next one.
class WorkingFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        installed = tmp.filePath("share/kestrilon");
        ASSERT_TRUE(QDir().mkpath(installed));
        write(installed + "/VUPE.DIZ", "installed dictionary\n");
        write(installed + "/VUPE.DEF", "installed defaults\n");
        write(installed + "/VUPE.CFG", "10\n");
        // Only the path is set. Neither the folder nor its parents exist yet, so a test that wants
        // a folder already in place must make it itself.
        user = tmp.filePath("home/.local/share/kestrilon");
    }
    // Its destructor removes the directory and everything the test put in it.
    QTemporaryDir tmp;
    QString installed;
    QString user;
};

TEST_F(WorkingFolderTest, FirstStartCreatesTheFolderAndCopiesAllThreeFiles)
{
    const workfolder::SeedResult r = workfolder::seed(user, {installed});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(names(r.copied), "VUPE.DIZ,VUPE.DEF,VUPE.CFG");
    EXPECT_EQ(contents(user + "/VUPE.DIZ"), "installed dictionary\n");
    EXPECT_EQ(contents(user + "/VUPE.DEF"), "installed defaults\n");
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "10\n");
}

TEST_F(WorkingFolderTest, FilesAlreadyInTheFolderAreKeptAndOnlyMissingOnesCopied)
{
    // Creating the folder here makes seed() start from an existing folder that holds two of the
    // three files.
    ASSERT_TRUE(QDir().mkpath(user));
    write(user + "/VUPE.CFG", "21\n");   // language and port the user chose last time
    write(user + "/VUPE.DEF", "workshop defaults\n");

    const workfolder::SeedResult r = workfolder::seed(user, {installed});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    // r.ok is true although just one file was copied: files already present count as success and
    // are left out of copied.
    EXPECT_EQ(names(r.copied), "VUPE.DIZ");
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "21\n");
    EXPECT_EQ(contents(user + "/VUPE.DEF"), "workshop defaults\n");
    EXPECT_EQ(contents(user + "/VUPE.DIZ"), "installed dictionary\n");
}

TEST_F(WorkingFolderTest, SecondStartCopiesNothingAndKeepsTheRememberedSettings)
{
    ASSERT_TRUE(workfolder::seed(user, {installed}).ok);
    // The new text differs from the installed "10\n", so a second copy over the user's file would
    // show in the last check.
    write(user + "/VUPE.CFG", "32\n");
    const workfolder::SeedResult again = workfolder::seed(user, {installed});
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "32\n");
}

TEST_F(WorkingFolderTest, AMissingInstalledFileIsReportedAndTheOthersAreStillCopied)
{
    ASSERT_TRUE(QFile::remove(installed + "/VUPE.DEF"));
    const workfolder::SeedResult r = workfolder::seed(user, {installed});
    EXPECT_FALSE(r.ok);
    // indexOf() gives -1 when the text is absent, so this asks only that the error names the file,
    // not for its exact wording.
    EXPECT_NE(r.error.indexOf("VUPE.DEF"), -1) << r.error.toStdString();
    // VUPE.DEF comes second in the copying order, so VUPE.CFG in the list proves that the work
    // goes on past a file that failed.
    EXPECT_EQ(names(r.copied), "VUPE.DIZ,VUPE.CFG");
    EXPECT_FALSE(QFile::exists(user + "/VUPE.DEF"));   // no empty stand-in
}

TEST_F(WorkingFolderTest, AFolderThatCannotBeCreatedIsReported)
{
    // A plain file used as a parent folder makes creation fail for every user, root included,
    // which taking away permissions would not.
    write(tmp.filePath("blocker"), "a file where the folder should go");
    const workfolder::SeedResult r = workfolder::seed(tmp.filePath("blocker/kestrilon"), {installed});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.copied.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(WorkingFolderTest, EachFileComesFromTheFirstFolderThatHoldsIt)
{
    const QString source = tmp.filePath("source/data");
    ASSERT_TRUE(QDir().mkpath(source));
    // This folder holds just one of the three files, so the search has to be made per file:
    // VUPE.DIZ is taken here although the installed folder has one too, and the other two fall
    // through to the installed folder.
    write(source + "/VUPE.DIZ", "source dictionary\n");
    const QString nowhere = tmp.filePath("not-there");

    const workfolder::SeedResult r = workfolder::seed(user, {nowhere, source, installed});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(names(r.copied), "VUPE.DIZ,VUPE.DEF,VUPE.CFG");
    EXPECT_EQ(contents(user + "/VUPE.DIZ"), "source dictionary\n");
    EXPECT_EQ(contents(user + "/VUPE.DEF"), "installed defaults\n");
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "10\n");
}

TEST_F(WorkingFolderTest, FilesFoundNowhereAreNamedWithEveryFolderLookedIn)
{
    ASSERT_TRUE(QFile::remove(installed + "/VUPE.DIZ"));
    ASSERT_TRUE(QFile::remove(installed + "/VUPE.CFG"));
    // One folder exists but is empty and the next one named doesn't exist at all; both must still
    // appear in the error as places searched.
    const QString empty = tmp.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString nowhere = tmp.filePath("not-there");

    const workfolder::SeedResult r = workfolder::seed(user, {nowhere, installed, empty});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(names(r.copied), "VUPE.DEF");
    EXPECT_EQ(names(r.missing), "VUPE.DIZ,VUPE.CFG");
    // The whole text is fixed here: missing names joined by commas in copying order, then the
    // folders in the order given, each on its own line behind four spaces.
    EXPECT_EQ(r.error.toStdString(),
              (user + " lacks VUPE.DIZ, VUPE.CFG, and none of these folders holds a copy:\n    "
               + nowhere + "\n    " + installed + "\n    " + empty)
                  .toStdString());
    EXPECT_FALSE(QFile::exists(user + "/VUPE.DIZ"));
    EXPECT_FALSE(QFile::exists(user + "/VUPE.CFG"));
}

// Sets environment variables for its life and puts the old values back.
class EnvScope {
public:
    // The names are kept as bare pointers, so they must outlive the object, as string literals do.
    // Give each name once, since a second entry would save the value just set.
    EnvScope(std::initializer_list<std::pair<const char *, QByteArray>> values)
    {
        for (const auto &[name, value] : values) {
            // The old value has to be read before qputenv() replaces it.
            m_saved.emplace_back(name, qgetenv(name));
            qputenv(name, value);
        }
    }
    ~EnvScope()
    {
        for (const auto &[name, value] : m_saved) {
            // qgetenv() returns a null array for a variable that was not set. Such a variable is
            // removed again, because setting it to an empty value would leave it defined.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

private:
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

TEST(WorkingFolder, ShippedFilesAreLookedForInTheSourceTreeFromTheBuildTreeElseBesideTheInstall)
{
    // The user's own data home among the system's folders is no source of the files.
    const EnvScope env{{"XDG_DATA_HOME", "/tmp/kes-home"},
                       {"XDG_DATA_DIRS", "/tmp/kes-sys-a:/tmp/kes-home:/tmp/kes-sys-b/"}};
    // Of the three system entries, /tmp/kes-home is dropped because it equals the user's data
    // home, and the trailing slash of the third is cleaned away. The rest keep their order and
    // follow the one folder that depends on the program's place.
    const QStringList system = {"/tmp/kes-sys-a/kestrilon", "/tmp/kes-sys-b/kestrilon"};
    EXPECT_EQ(workfolder::dataFolders(KES_TEST_BUILD_DIR),
              QStringList{KES_TEST_SOURCE_DIR "/data"} + system);
    // The added "/." names the same folder, so the match with the build tree must not rest on the
    // raw spelling of the path.
    EXPECT_EQ(workfolder::dataFolders(KES_TEST_BUILD_DIR "/."),
              QStringList{KES_TEST_SOURCE_DIR "/data"} + system);
    EXPECT_EQ(workfolder::dataFolders("/opt/kes/bin"),
              QStringList{"/opt/kes/share/kestrilon"} + system);
    // A folder inside the build tree is not where the program was built to run.
    EXPECT_EQ(workfolder::dataFolders(KES_TEST_BUILD_DIR "/tests/app"),
              QStringList{QDir::cleanPath(KES_TEST_BUILD_DIR "/tests/share/kestrilon")} + system);
}

TEST(WorkingFolder, InstalledFilesAreFoundBesideTheExecutablesFolder)
{
    // The last part of the path gives way to share/kestrilon: /opt/kes/bin becomes
    // /opt/kes/share/kestrilon.
    EXPECT_EQ(workfolder::installedDataFolder("/opt/kes/bin").toStdString(),
              "/opt/kes/share/kestrilon");
    EXPECT_EQ(workfolder::installedDataFolder("/usr/bin").toStdString(), "/usr/share/kestrilon");
}

TEST(WorkingFolder, UserFolderLiesInTheUsersDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/kes-data-home");
    // The result is held in a variable so that the environment is put back before the check is
    // made.
    const std::string folder = workfolder::userFolder().toStdString();
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(folder, "/tmp/kes-data-home/kestrilon");
}

} // namespace
