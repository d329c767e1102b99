// The program's start as main() makes it: from the build tree, --user-folder fills the user's
// folder from the source tree's data/; a start that cannot find its files, or whose dictionary
// does not load, says why (every folder looked in) and ends without showing the main window.
#include "app/kestrilon_app.h"
#include "app/start_options.h"
#include "kes_test_support.h"
#include "record/recording.h"
#include "shell/translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kestest;

namespace {

constexpr int FinishMs = 60000;

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Sets an environment variable for its life and puts the old value back.
class EnvVar {
public:
    EnvVar(const char *name, const QByteArray &value) : m_name(name), m_saved(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvVar()
    {
        if (m_saved.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_saved);
    }

private:
    const char *m_name;
    QByteArray m_saved;
};

// The windows on show, by name.
QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names;
}

bool mainWindowMade()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "Main")
            return true;
    return false;
}

class FailedStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        work.copyShipped("VUPE.DIZ");
        work.copyShipped("VUPE.DEF");
        work.write("VUPE.CFG", "12\r\n");
        // No port of the machine is opened.
        for (int n = 1; n <= 4; ++n)
            options.ports.set(n, QStringLiteral("/nonexistent/kes-tty%1").arg(n));
    }
    // Runs the start. Should it go on into the event loop, the first turn of the loop notes the
    // windows then on show and ends it, so a start that went wrong fails here rather than hang.
    int start()
    {
        KestrilonApp app(options);
        QTimer loopGuard;
        loopGuard.setSingleShot(true);
        QObject::connect(&loopGuard, &QTimer::timeout, [this] {
            shownInLoop = visibleWindows();
            QCoreApplication::exit(99);
        });
        loopGuard.start(0);
        const int status = app.exec();
        shown = visibleWindows();
        made = mainWindowMade();
        return status;
    }

    WorkDir work;
    RecordingUiHost host;
    UiHostScope hostScope{&host};
    StartOptions options;
    QStringList shown;
    QStringList shownInLoop;
    bool made = false;
};

TEST_F(FailedStart, WithoutItsDictionaryTheStartEndsAndTheWindowIsNeverShown)
{
    struct Case {
        const char *name;
        std::function<void(WorkDir &)> prepare;
        const char *fileError;   // the file the window's error names, or none
    };
    const std::vector<Case> cases = {
        {"no VUPE.DIZ", [](WorkDir &w) { QFile::remove(w.path("VUPE.DIZ")); }, "VUPE.DIZ"},
        {"VUPE.DIZ a folder",
         [](WorkDir &w) {
             QFile::remove(w.path("VUPE.DIZ"));
             QDir().mkdir(w.path("VUPE.DIZ"));
         },
         "VUPE.DIZ"},
        {"no VUPE.CFG", [](WorkDir &w) { QFile::remove(w.path("VUPE.CFG")); }, "VUPE.CFG"},
        {"a language without its section", [](WorkDir &w) { w.write("VUPE.CFG", "E2\r\n"); },
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(work.path("VUPE.DIZ")).removeRecursively();
        SetUp();
        host.fileErrors.clear();
        host.errorReports.clear();
        host.exitCodes.clear();
        c.prepare(work);

        EXPECT_EQ(start(), 1);
        EXPECT_TRUE(made);
        EXPECT_EQ(shown.join(", ").toStdString(), "");
        EXPECT_EQ(shownInLoop.join(", ").toStdString(), "");
        if (c.fileError) {
            ASSERT_EQ(host.fileErrors.size(), 1u);
            EXPECT_TRUE(host.fileErrors[0].startsWith(QString(c.fileError) + ": "))
                << host.fileErrors[0].toStdString();
        } else {
            EXPECT_TRUE(host.fileErrors.empty());
            ASSERT_FALSE(host.errorReports.empty());
            EXPECT_EQ(host.errorReports[0], "Language Initialization Failed - Error #01");
            EXPECT_EQ(host.exitCodes, std::vector<int>{3});
        }
    }
}

TEST_F(FailedStart, AUserFolderWhoseFilesAreFoundNowhereNamesEveryFolderLookedIn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString home = tmp.filePath("home");
    const QString sysA = tmp.filePath("sys-a");
    const QString sysB = tmp.filePath("sys-b");
    ASSERT_TRUE(QDir().mkpath(sysA + "/kestrilon"));   // there, but empty
    const EnvVar dataHome("XDG_DATA_HOME", home.toLocal8Bit());
    const EnvVar dataDirs("XDG_DATA_DIRS", (sysA + ":" + sysB).toLocal8Bit());
    options.userFolder = true;
    const QString startedIn = QDir::currentPath();

    EXPECT_EQ(start(), 1);
    EXPECT_FALSE(made);
    EXPECT_EQ(shown.join(", ").toStdString(), "");
    EXPECT_EQ(shownInLoop.join(", ").toStdString(), "");
    // This test program is no build of the window program, so it looks where an installed
    // one keeps the files, beside the folder of its executable, and in the system's folders.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/kestrilon");
    ASSERT_EQ(host.fileErrors.size(), 1u);
    EXPECT_EQ(host.fileErrors[0].toStdString(),
              (home + "/kestrilon lacks VUPE.DIZ, VUPE.DEF, VUPE.CFG, and none of these folders "
                      "holds a copy:\n    "
               + installed + "\n    " + sysA + "/kestrilon\n    " + sysB + "/kestrilon")
                  .toStdString());
    EXPECT_EQ(QDir::currentPath(), startedIn);
    EXPECT_EQ(QDir(home + "/kestrilon").entryList(QDir::Files), QStringList());
}

// --open-recording with a person at the screen: the chart window alone, whatever the folder holds.
TEST_F(FailedStart, ARecordingOpensInTheChartWindowAloneAndOneThatIsNoneIsToldInABox)
{
    const QString drive = work.path("drive.csv");
    {
        live::RecordingWriter w;
        ASSERT_TRUE(w.open(drive, false)) << w.error().toStdString();
        live::Sample s;
        s.time = QDateTime(QDate(2026, 12, 22), QTime(10, 15));
        s[live::Channel::EngineSpeed] = live::Reading{35, "RPM: 3500"};
        ASSERT_TRUE(w.write(s));
    }
    // Without a dictionary too: a recording needs none, and the texts stay the program's own.
    QFile::remove(work.path("VUPE.DIZ"));
    useLanguage(QStringLiteral("en"));
    options.openRecording = drive;
    EXPECT_EQ(start(), 99);   // the loop ran, and the guard ended it
    EXPECT_FALSE(made);
    EXPECT_EQ(shownInLoop.join(", ").toStdString(), "ChartForm");
    EXPECT_TRUE(host.fileErrors.empty());
    EXPECT_TRUE(host.messages.empty());

    const QString table = work.path("table.csv");
    work.write("table.csv", "name,value\r\nx,1\r\n");
    const struct {
        QString path;
        QString told;
    } cases[] = {
        {work.path("missing.csv"), "missing.csv cannot be shown: " + work.path("missing.csv") + " is not a file"},
        {table, "table.csv cannot be shown: " + table + " is not a recording: its header has no column time"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        host.fileErrors.clear();
        shownInLoop.clear();
        options.openRecording = c.path;
        EXPECT_EQ(start(), 2);
        EXPECT_FALSE(made);
        EXPECT_EQ(shown.join(", ").toStdString(), "");
        EXPECT_EQ(shownInLoop.join(", ").toStdString(), "");
        EXPECT_EQ(host.fileErrors, std::vector<QString>{c.told});
    }
}

// The window program itself, started from the build tree as a developer starts it.
TEST(StartFromTheBuildTree, TheUserFolderIsFilledFromTheSourceTreesData)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString home = tmp.filePath("home");
    const QString startIn = tmp.filePath("start");
    ASSERT_TRUE(QDir().mkpath(startIn));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home);
    // No installed copy on this machine can stand in for the source tree's.
    env.insert("XDG_DATA_DIRS", tmp.filePath("no-system-data"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(startIn);
    // The locked board status offers no calibration, so the pictures end the program soon.
    program.start(QStringLiteral(KES_PROGRAM),
                  {"-platform", "offscreen", "--user-folder", "--demo", "--demo-status", "2",
                   "--screenshot", "shots", "--screenshot-delay", "0"});
    if (!program.waitForFinished(FinishMs)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the program did not end";
    }
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << error.toStdString();
    const QString data = qEnvironmentVariable("KES_DATA_DIR");
    for (const char *name : {"VUPE.DIZ", "VUPE.DEF", "VUPE.CFG"}) {
        EXPECT_EQ(contents(home + "/kestrilon/" + name), contents(data + "/" + name)) << name;
        EXPECT_FALSE(QFileInfo::exists(startIn + "/" + name)) << name;
    }
    EXPECT_TRUE(QFileInfo(startIn + "/shots/page-0-monitor.png").size() > 0);
}

} // namespace
