// The recording file: what a row holds, a round trip through the file, and the files a crash or
// a stranger leaves behind.
#include "record/recording.h"

#include "kes_test_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace live;

namespace {

QDateTime at(int ms)
{
    return QDateTime(QDate(2026, 12, 22), QTime(10, 15, 0)).addMSecs(ms);
}

std::vector<Sample> drive()
{
    std::vector<Sample> out;
    Sample tick;
    tick.time = at(0);
    tick[Channel::EngineSpeed] = Reading{35, "3500 RPM"};
    tick[Channel::Lambda] = Reading{128, "2.500 Volt"};
    tick[Channel::StepPosition] = Reading{67, "Step: 40"};
    // A dictionary text may hold a comma or a quote.
    tick[Channel::GasStatus] = Reading{1, "Gas, \"full\""};
    tick.lambdaThreshold = 115;
    out.push_back(tick);

    Sample calibration;
    calibration.time = at(310);
    calibration.source = Source::GasCalibration;
    calibration[Channel::Tps] = Reading{0, ""};
    calibration[Channel::Lambda] = Reading{255, "4.980 Volt"};
    out.push_back(calibration);

    Sample away;
    away.time = at(620);
    away.link = Link::NotRead;
    out.push_back(away);

    Sample dropped;
    dropped.time = at(930);
    dropped.link = Link::OffLine;
    dropped.source = Source::LambdaAcquisition;
    out.push_back(dropped);
    return out;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(Recording, HeaderNamesTimeSourceLinkAndBothFormsOfEveryChannel)
{
    const QStringList header = csvHeader();
    EXPECT_EQ(header.mid(0, 3), (QStringList{"time", "source", "link"}));
    EXPECT_EQ(header.size(), 3 + 2 * ChannelCount + 1);
    EXPECT_EQ(header.last(), "lambda_threshold_raw");
    for (const char *name : {"engine_speed_raw", "engine_speed_shown", "lambda_raw",
                             "filtered_lambda_shown", "tps_raw", "step_position_raw",
                             "vaporizer_shown", "gas_status_raw", "cut_off_shown",
                             "board_status_raw"})
        EXPECT_TRUE(header.contains(QLatin1String(name))) << name;
    QStringList unique = header;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(Recording, ARowHoldsTheTimeToTheMillisecondAndEmptyFieldsForValuesNotRead)
{
    const Sample s = drive()[0];
    const QStringList fields = csvRow(s).split(',');
    const QString time = fields[0];
    EXPECT_TRUE(time.startsWith("2026-12-22T10:15:00.000")) << time.toStdString();
    EXPECT_EQ(QDateTime::fromString(time, Qt::ISODateWithMs), s.time);
    EXPECT_EQ(fields[1], "live tick");
    EXPECT_EQ(fields[2], "on line");
    // A moment with nothing read: every value field is empty, none left out.
    const QStringList away = csvRow(drive()[2]).split(',');
    ASSERT_EQ(away.size(), csvHeader().size());
    EXPECT_EQ(away[2], "not read");
    for (qsizetype i = 3; i < away.size(); ++i)
        EXPECT_TRUE(away[i].isEmpty()) << csvHeader()[i].toStdString();
    RecordingWriter w;
    QTemporaryDir dir;
    ASSERT_TRUE(w.open(dir.filePath("r.csv"), false)) << w.error().toStdString();
    ASSERT_TRUE(w.write(s));
    w.close();
    const QList<QByteArray> lines = contents(dir.filePath("r.csv")).split('\n');
    ASSERT_EQ(lines.size(), 3);   // header, row, the end after the last line break
    EXPECT_TRUE(lines[1].contains(",35,3500 RPM,"));
    EXPECT_TRUE(lines[1].contains(",\"Gas, \"\"full\"\"\","));
    EXPECT_TRUE(lines[1].endsWith("115\r"));
    // Past the quoted text the fields line up with the header again.
    const RecordingRead read = readRecording(dir.filePath("r.csv"));
    ASSERT_EQ(read.samples.size(), 1u);
    EXPECT_EQ(read.samples[0][Channel::EngineSpeed], (Reading{35, "3500 RPM"}));
    EXPECT_FALSE(read.samples[0][Channel::Tps].has_value());
}

TEST(Recording, ReadBackGivesTheSameSamples)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("drive.csv");
    RecordingWriter w;
    ASSERT_TRUE(w.open(path, false)) << w.error().toStdString();
    for (const Sample &s : drive())
        ASSERT_TRUE(w.write(s));
    EXPECT_EQ(w.rows(), 4);
    w.close();

    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
    ASSERT_EQ(read.samples.size(), 4u);
    const std::vector<Sample> expected = drive();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(read.samples[i], expected[i]) << "row " << i + 1;
}

TEST(Recording, AFileCutInTheMiddleOfARowLoadsUpToItsLastWholeRowWithANote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.csv");
    RecordingWriter w;
    ASSERT_TRUE(w.open(path, false));
    for (const Sample &s : drive())
        ASSERT_TRUE(w.write(s));
    w.close();
    QByteArray bytes = contents(path);
    // Cut the last row in half, as a crash during its write would.
    const qsizetype lastRow = bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2;
    bytes.truncate(lastRow + (bytes.size() - lastRow) / 2);
    ASSERT_TRUE(writeBytes(path, bytes));

    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.samples.size(), 3u);
    EXPECT_EQ(read.samples[2], drive()[2]);
    EXPECT_TRUE(read.note.contains("cut short")) << read.note.toStdString();
}

TEST(Recording, RowsThatCannotBeReadAreLeftOutAndCounted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.csv");
    const QByteArray header = csvHeader().join(',').toUtf8() + "\r\n";
    QByteArray good = csvRow(drive()[2]).toUtf8() + "\r\n";
    QByteArray badRaw = csvRow(drive()[0]).toUtf8().replace(",35,", ",300,") + "\r\n";
    QByteArray fewFields = "2026-12-22T10:15:00.000,live tick,on line\r\n";
    ASSERT_TRUE(writeBytes(path, header + badRaw + good + fewFields + good));
    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.samples.size(), 2u);
    EXPECT_TRUE(read.note.contains("2 row(s)")) << read.note.toStdString();
    EXPECT_TRUE(read.note.contains("line 2")) << read.note.toStdString();
}

TEST(Recording, FilesThatAreNoRecordingAreRefused)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.csv", ""},
        {"other.csv", "a,b,c\r\n1,2,3\r\n"},
        {"vpe.csv", "fleet car\r\n12\r\n"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        const RecordingRead read = readRecording(path);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
    }
    EXPECT_FALSE(readRecording(dir.filePath("missing.csv")).ok);
    EXPECT_FALSE(readRecording(dir.path()).ok);
}

TEST(Recording, AnExistingFileIsReplacedOnlyWhenAskedTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.csv");
    ASSERT_TRUE(writeBytes(path, "earlier drive\r\n"));
    RecordingWriter w;
    EXPECT_FALSE(w.open(path, false));
    EXPECT_TRUE(w.error().contains("already exists")) << w.error().toStdString();
    EXPECT_EQ(contents(path), "earlier drive\r\n");
    ASSERT_TRUE(w.open(path, true)) << w.error().toStdString();
    w.close();
    EXPECT_TRUE(contents(path).startsWith("time,source,link,"));
}

// Everything in a folder, hidden names and special files too.
QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Recording, ARowCutByAFullDiskIsTakenBackSoTheFileEndsWithAWholeRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("drive.csv");
    RecordingWriter w;
    ASSERT_TRUE(w.open(path, false)) << w.error().toStdString();
    ASSERT_TRUE(w.write(drive()[0]));
    ASSERT_TRUE(w.write(drive()[1]));
    const QByteArray whole = contents(path);
    {
        // Room for a part of the next row only.
        kestest::FileSizeLimit fullDisk(rlim_t(whole.size() + 40));
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(w.write(drive()[0]));
    }
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.rows(), 2);
    EXPECT_TRUE(
        w.error().startsWith(path + ": the recording stopped, a row could not be written: "))
        << w.error().toStdString();
    EXPECT_EQ(contents(path), whole);
    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.samples.size(), 2u);
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
}

TEST(Recording, AHeaderThatCannotBeWrittenLeavesNoNewFileAndTheOldOneWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString earlier = dir.filePath("earlier.csv");
    ASSERT_TRUE(writeBytes(earlier, "an earlier drive\r\n"));
    RecordingWriter w;
    {
        kestest::FileSizeLimit fullDisk(40);
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(w.open(dir.filePath("new.csv"), false));
        EXPECT_TRUE(w.error().startsWith(dir.filePath("new.csv") + " cannot be written: "))
            << w.error().toStdString();
        EXPECT_FALSE(w.open(earlier, true));
        EXPECT_TRUE(w.error().startsWith(earlier + ": ")) << w.error().toStdString();
    }
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(entries(dir), QStringList{"earlier.csv"});
    EXPECT_EQ(contents(earlier), "an earlier drive\r\n");
}

TEST(Recording, OnlyAnOrdinaryFileIsReplacedAndItKeepsItsMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString earlier = dir.filePath("earlier.csv");
    ASSERT_TRUE(writeBytes(earlier, "an earlier drive\r\n"));
    ASSERT_TRUE(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner
                                                   | QFile::ReadGroup | QFile::WriteGroup));
    RecordingWriter w;
    ASSERT_TRUE(w.open(earlier, true)) << w.error().toStdString();
    ASSERT_TRUE(w.write(drive()[0]));
    w.close();
    EXPECT_EQ(QFile::permissions(earlier), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                               | QFile::WriteUser | QFile::ReadGroup
                                               | QFile::WriteGroup);
    EXPECT_EQ(readRecording(earlier).samples.size(), 1u);
    EXPECT_EQ(entries(dir), QStringList{"earlier.csv"});

    // A pipe would hold the start up for good; a folder or a write-protected file would be lost.
    const QString pipe = dir.filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    const QString kept = dir.filePath("kept.csv");
    ASSERT_TRUE(writeBytes(kept, "kept\r\n"));
    ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup));
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {pipe, "Not an ordinary file"},
        {dir.filePath("folder.csv"), "Is a folder"},
        {kept, "Is write-protected"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(w.open(c.path, true));
        EXPECT_TRUE(w.error().startsWith(c.path + ": " + c.reason)) << w.error().toStdString();
    }
    EXPECT_EQ(contents(kept), "kept\r\n");
    EXPECT_EQ(entries(dir), (QStringList{"earlier.csv", "folder.csv", "kept.csv", "pipe.csv"}));
}

TEST(Recording, ARowThatCannotBeWrittenStopsTheRecordingAndSaysSo)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    LiveFeed feed;
    Recorder recorder(feed);
    int failed = 0;
    std::vector<bool> changes;
    QObject::connect(&recorder, &Recorder::failed, [&] { ++failed; });
    QObject::connect(&recorder, &Recorder::recordingChanged, [&](bool on) { changes.push_back(on); });
    // The header fits the device's buffer only if flushing does not check; /dev/full refuses
    // every write, so the start already fails, or the first row does.
    if (recorder.start("/dev/full", true)) {
        feed.publish(drive()[0]);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    }
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(recorder.error().isEmpty());
}

} // namespace

namespace {

TEST(Recording, AShownTextWithAQuoteAndNoCommaIsQuotedWithTheQuoteDoubled)
{
    const struct {
        QString shown;
        QByteArray written;
    } cases[] = {
        {"Gas \"full\"", "\"Gas \"\"full\"\"\""},
        {"\"Gas\"", "\"\"\"Gas\"\"\""},
        {"5\"", "\"5\"\"\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        Sample s;
        s.time = at(0);
        s[Channel::GasStatus] = Reading{1, c.shown};
        s[Channel::EngineSpeed] = Reading{35, "3500 RPM"};
        QTemporaryDir dir;
        const QString path = dir.filePath("q.csv");
        RecordingWriter w;
        ASSERT_TRUE(w.open(path, false)) << w.error().toStdString();
        ASSERT_TRUE(w.write(s));
        w.close();
        const QList<QByteArray> lines = contents(path).split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[1].contains(",1," + c.written + ",")) << lines[1].toStdString();

        const RecordingRead read = readRecording(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
        ASSERT_EQ(read.samples.size(), 1u);
        EXPECT_EQ(read.samples[0], s);
        EXPECT_EQ(read.samples[0][Channel::GasStatus], (Reading{1, c.shown}));
    }
}

} // namespace
