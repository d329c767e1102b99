// The per-user working folder: filled from the installed files once, then the user's own.
#include "app/working_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<unreadable>";
}

// The copied names as one line, so a failure reads plainly.
std::string names(const QStringList &list)
{
    return list.join(',').toStdString();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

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
        user = tmp.filePath("home/.local/share/kestrilon");
    }
    QTemporaryDir tmp;
    QString installed;
    QString user;
};

TEST_F(WorkingFolderTest, FirstStartCreatesTheFolderAndCopiesAllThreeFiles)
{
    const workfolder::SeedResult r = workfolder::seed(user, installed);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(names(r.copied), "VUPE.DIZ,VUPE.DEF,VUPE.CFG");
    EXPECT_EQ(contents(user + "/VUPE.DIZ"), "installed dictionary\n");
    EXPECT_EQ(contents(user + "/VUPE.DEF"), "installed defaults\n");
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "10\n");
}

TEST_F(WorkingFolderTest, FilesAlreadyInTheFolderAreKeptAndOnlyMissingOnesCopied)
{
    ASSERT_TRUE(QDir().mkpath(user));
    write(user + "/VUPE.CFG", "21\n");   // language and port the user chose last time
    write(user + "/VUPE.DEF", "workshop defaults\n");

    const workfolder::SeedResult r = workfolder::seed(user, installed);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(names(r.copied), "VUPE.DIZ");
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "21\n");
    EXPECT_EQ(contents(user + "/VUPE.DEF"), "workshop defaults\n");
    EXPECT_EQ(contents(user + "/VUPE.DIZ"), "installed dictionary\n");
}

TEST_F(WorkingFolderTest, SecondStartCopiesNothingAndKeepsTheRememberedSettings)
{
    ASSERT_TRUE(workfolder::seed(user, installed).ok);
    write(user + "/VUPE.CFG", "32\n");
    const workfolder::SeedResult again = workfolder::seed(user, installed);
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_EQ(contents(user + "/VUPE.CFG"), "32\n");
}

TEST_F(WorkingFolderTest, AMissingInstalledFileIsReportedAndTheOthersAreStillCopied)
{
    ASSERT_TRUE(QFile::remove(installed + "/VUPE.DEF"));
    const workfolder::SeedResult r = workfolder::seed(user, installed);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.indexOf("VUPE.DEF"), -1) << r.error.toStdString();
    EXPECT_EQ(names(r.copied), "VUPE.DIZ,VUPE.CFG");
    EXPECT_FALSE(QFile::exists(user + "/VUPE.DEF"));   // no empty stand-in
}

TEST_F(WorkingFolderTest, AFolderThatCannotBeCreatedIsReported)
{
    write(tmp.filePath("blocker"), "a file where the folder should go");
    const workfolder::SeedResult r = workfolder::seed(tmp.filePath("blocker/kestrilon"), installed);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.copied.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(WorkingFolder, InstalledFilesAreFoundBesideTheExecutablesFolder)
{
    EXPECT_EQ(workfolder::installedDataFolder("/opt/kes/bin").toStdString(),
              "/opt/kes/share/kestrilon");
    EXPECT_EQ(workfolder::installedDataFolder("/usr/bin").toStdString(), "/usr/share/kestrilon");
}

TEST(WorkingFolder, UserFolderLiesInTheUsersDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/kes-data-home");
    const std::string folder = workfolder::userFolder().toStdString();
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(folder, "/tmp/kes-data-home/kestrilon");
}

} // namespace
