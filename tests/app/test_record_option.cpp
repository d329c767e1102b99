// kestrilon --record FILE.csv: a file that exists or cannot be made stops the start before the
// window with a reason and status 2, and leaves the disk as it was; with the simulated board the
// recording runs from the start and holds a header and the ticks' rows.
#include "record/recording.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr int FinishMs = 60000;

class RecordOption : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"VUPE.CFG", "VUPE.DEF", "VUPE.DIZ"})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KES_DATA_DIR") + "/" + name,
                                    dir.filePath(name)));
    }
    // Runs the program in the folder; false when it did not end in time.
    bool run(const QStringList &arguments)
    {
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(KES_PROGRAM), QStringList{"-platform", "offscreen"} + arguments);
        if (!program.waitForFinished(FinishMs)) {
            program.kill();
            program.waitForFinished();
            return false;
        }
        error = QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit;
    }
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QProcess program;
    QString error;
};

TEST_F(RecordOption, AFileThatExistsOrCannotBeMadeIsRefusedBeforeTheWindow)
{
    const QByteArray earlier = "time,source\r\nan earlier drive\r\n";
    const QString existing = dir.filePath("earlier.csv");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    const QString unmakeable = dir.filePath("no-such-folder/drive.csv");
    struct Case {
        const char *name;
        QString path;
        const char *reason;
    } cases[] = {
        {"an existing file", existing, "already exists"},
        {"a folder that is not there", unmakeable, "cannot be created"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // --demo: were the start to go on, the window would come up on line and record.
        ASSERT_TRUE(run({"--demo", "--record", c.path}));
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
    EXPECT_EQ(contents(existing), earlier);
    EXPECT_FALSE(QFileInfo::exists(unmakeable));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));
}

TEST_F(RecordOption, ARecordingWhoseHeaderTheDiskRefusesLeavesNoFile)
{
    const QString path = dir.filePath("drive.csv");
    // A full disk for the program alone: its files cannot grow past a few bytes, and a write
    // past that fails instead of ending it.
    program.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    ASSERT_TRUE(run({"--demo", "--record", path}));
    EXPECT_EQ(program.exitCode(), 2);
    // Told once the window has taken the shipped dictionary's language, Italian.
    EXPECT_TRUE(error.contains(QString::fromUtf8("kestrilon: --record: Non è possibile scrivere ") + path))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"VUPE.CFG", "VUPE.DEF", "VUPE.DIZ"}));
}

TEST_F(RecordOption, ATraceFileThatExistsOrIsALinkStopsTheStartAndIsLeftAsItIs)
{
    const QByteArray earlier = "17:51:38.165 CmdReadEE arg=0x01 reply=0x6B\n";
    const QString existing = dir.filePath("earlier-trace.txt");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    const QString link = dir.filePath("link-trace.txt");
    ASSERT_TRUE(QFile::link(existing, link));
    for (const QString &path : {existing, link}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(run({"--demo", "--trace", path}));
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(error.contains("kestrilon: cannot write the trace file " + path
                                   + ": it exists already and was left as it is"))
            << error.toStdString();
    }
    EXPECT_EQ(contents(existing), earlier);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(RecordOption, ADemoRunRecordsFromTheStart)
{
    const QString path = dir.filePath("drive.csv");
    // The locked board status offers no calibration, so the pictures end the program soon.
    ASSERT_TRUE(run({"--demo", "--demo-status", "2", "--record", path, "--screenshot",
                     dir.filePath("shots"), "--screenshot-delay", "300"}))
        << error.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << error.toStdString();

    const QByteArray bytes = contents(path);
    const QByteArray header = bytes.left(bytes.indexOf("\r\n"));
    EXPECT_TRUE(header.startsWith("time,source,link,gas_status_raw,gas_status_shown,"))
        << header.toStdString();
    EXPECT_TRUE(header.endsWith(",lambda_threshold_raw")) << header.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const live::RecordingRead read = live::readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
    // The ticks of the Monitor and the Calibration page read the values (the pictures show every
    // page in turn); those of the other pages only keep the board awake.
    int onLine = 0, notRead = 0;
    for (const live::Sample &s : read.samples) {
        EXPECT_EQ(s.source, live::Source::LiveTick);
        if (s.link == live::Link::OnLine) {
            ++onLine;
            EXPECT_TRUE(s[live::Channel::Lambda]);
            EXPECT_TRUE(s[live::Channel::EngineSpeed]);
        } else if (s.link == live::Link::NotRead) {
            ++notRead;
            EXPECT_FALSE(s[live::Channel::Lambda]);
        }
    }
    EXPECT_GE(onLine, 1);
    EXPECT_GE(notRead, 1);
}

} // namespace
