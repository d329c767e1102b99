// kestrilon --open-recording FILE.csv, the program itself: the chart window alone on the
// recording, with no board and no dictionary needed; with --screenshot its picture is saved and
// the program ends. A file that is missing or no recording is told on standard error, the start
// ends with status 2 and nothing is shown or written.
#include "record/recording.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int FinishMs = 60000;

class OpenRecording : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Runs the program in the folder, which holds no VUPE file; false when it did not end in time
    // or did not end by itself.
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
    bool write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    QProcess program;
    QString error;
};

TEST_F(OpenRecording, WithAPictureTheChartOfTheRecordingIsSavedAndTheProgramEnds)
{
    const QString path = dir.filePath("drive.csv");
    {
        live::RecordingWriter w;
        ASSERT_TRUE(w.open(path, false)) << w.error().toStdString();
        const QDateTime start(QDate(2026, 12, 22), QTime(10, 15));
        for (int k = 0; k < 400; ++k) {
            live::Sample s;
            s.time = start.addMSecs(qint64(k) * 300);
            s[live::Channel::EngineSpeed] = live::Reading{std::uint8_t(8 + k % 40), "RPM"};
            s[live::Channel::Lambda] = live::Reading{std::uint8_t(k % 50), "Volt"};
            ASSERT_TRUE(w.write(s));
        }
    }
    ASSERT_TRUE(run({"--open-recording", path, "--screenshot", dir.filePath("shots")}))
        << error.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << error.toStdString();
    QFile picture(dir.filePath("shots/chart.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picture.read(8).startsWith("\x89PNG\r\n")) << "no PNG";
    EXPECT_GT(picture.size(), 1000);
    // Read only: the recording is as it was and no dictionary or settings file appeared.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"drive.csv"});
    EXPECT_EQ(QDir(dir.filePath("shots")).entryList(QDir::Files), QStringList{"chart.png"});
}

TEST_F(OpenRecording, AFileThatIsMissingOrNoRecordingIsToldAndNothingIsShown)
{
    ASSERT_TRUE(write("table.csv", "name,value\r\nx,1\r\n"));
    ASSERT_TRUE(write("empty.csv", ""));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    const struct {
        const char *name;
        const char *told;
    } cases[] = {
        {"missing.csv", "is not a file"},
        {"folder.csv", "is not a file"},
        {"table.csv", "is not a recording: its header has no column time"},
        {"empty.csv", "is not a recording: it has no header line"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        // With a picture asked for too: told on standard error only, since nobody is there to
        // close a box.
        ASSERT_TRUE(run({"--open-recording", path, "--screenshot", dir.filePath("shots")}))
            << "did not end by itself: " << error.toStdString();
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(error.contains("kestrilon: --open-recording: " + path + " " + c.told))
            << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("shots")));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"empty.csv", "table.csv"}));
}

} // namespace
