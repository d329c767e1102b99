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

// A local time ms after 10:15:00, so at(310) is 10:15:00.310. Samples built from it differ only by
// the offset they ask for.
QDateTime at(int ms)
{
    return QDateTime(QDate(2026, 12, 22), QTime(10, 15, 0)).addMSecs(ms);
}

// Four samples 310 ms apart that between them hold the cases a row must carry: texts with a comma
// and quotes, a reading without text, and two moments with no values. The tests pick them by
// index, [0] for the full row and [2] for the empty one, so their order matters.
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
    // Only this sample has a threshold; the other three leave the last column of their rows empty.
    tick.lambdaThreshold = 115;
    out.push_back(tick);

    Sample calibration;
    calibration.time = at(310);
    calibration.source = Source::GasCalibration;
    // A byte of 0 with no text is still a value that was read. It must come back as a reading and
    // not be taken for an empty field.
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

// Gives an empty array both for an empty file and for one that cannot be opened, so the tests
// compare with the bytes they expect.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly empties an existing file first, so a shorter content leaves no tail of the longer one
// behind. The file is closed on return and can be read at once.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(Recording, HeaderNamesTimeSourceLinkAndBothFormsOfEveryChannel)
{
    const QStringList header = csvHeader();
    EXPECT_EQ(header.mid(0, 3), (QStringList{"time", "source", "link"}));
    // Three leading columns, a raw and a shown column for each channel, and the threshold at the
    // end: with 14 channels that makes 32.
    EXPECT_EQ(header.size(), 3 + 2 * ChannelCount + 1);
    EXPECT_EQ(header.last(), "lambda_threshold_raw");
    for (const char *name : {"engine_speed_raw", "engine_speed_shown", "lambda_raw",
                             "filtered_lambda_shown", "tps_raw", "step_position_raw",
                             "vaporizer_shown", "gas_status_raw", "cut_off_shown",
                             "board_status_raw"})
        EXPECT_TRUE(header.contains(QLatin1String(name))) << name;
    QStringList unique = header;
    // removeDuplicates returns how many entries it took out, so 0 means that no column name occurs
    // twice.
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(Recording, ARowHoldsTheTimeToTheMillisecondAndEmptyFieldsForValuesNotRead)
{
    const Sample s = drive()[0];
    // A plain split at commas knows nothing of quotes. It serves here because the three fields
    // looked at stand before the gas text, which has a comma of its own.
    const QStringList fields = csvRow(s).split(',');
    const QString time = fields[0];
    // Only the start is compared, since an offset from UTC may follow the milliseconds.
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
    // The second argument says whether an existing file may be replaced; in a fresh folder there
    // is none, so false will do.
    ASSERT_TRUE(w.open(dir.filePath("r.csv"), false)) << w.error().toStdString();
    ASSERT_TRUE(w.write(s));
    w.close();
    const QList<QByteArray> lines = contents(dir.filePath("r.csv")).split('\n');
    ASSERT_EQ(lines.size(), 3);   // header, row, the end after the last line break
    EXPECT_TRUE(lines[1].contains(",35,3500 RPM,"));
    // A text with a comma or a quote goes inside quotes, and its own quotes are doubled: Gas,
    // "full" is written as "Gas, ""full""".
    EXPECT_TRUE(lines[1].contains(",\"Gas, \"\"full\"\"\","));
    // The lines were split at the LF, so the CR of the line end is still there after the
    // threshold, the last column.
    EXPECT_TRUE(lines[1].endsWith("115\r"));
    // Past the quoted text the fields line up with the header again.
    const RecordingRead read = readRecording(dir.filePath("r.csv"));
    ASSERT_EQ(read.samples.size(), 1u);
    EXPECT_EQ(read.samples[0][Channel::EngineSpeed], (Reading{35, "3500 RPM"}));
    // The throttle was not set in this sample. Its empty field has to read back as no value, not
    // as a reading of 0.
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
    // The header is not counted: four samples, four rows.
    EXPECT_EQ(w.rows(), 4);
    w.close();

    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
    ASSERT_EQ(read.samples.size(), 4u);
    const std::vector<Sample> expected = drive();
    // The whole sample is compared, so time, source, link, readings and threshold must all survive
    // the way through the text.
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
    // The search for lastRow starts just before the file's final CR LF, so it finds the line end
    // of the row above, and adding 2 gives the first byte of the last row. Half of that row stays,
    // without a line end.
    bytes.truncate(lastRow + (bytes.size() - lastRow) / 2);
    ASSERT_TRUE(writeBytes(path, bytes));

    const RecordingRead read = readRecording(path);
    // A cut last row does not make the file unreadable: the read succeeds with the three whole
    // rows and the loss is told in the note.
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
    // 300 does not fit the byte a raw value is kept in. The commas in the pattern keep the
    // replacement to the raw field and leave the text 3500 RPM alone.
    QByteArray badRaw = csvRow(drive()[0]).toUtf8().replace(",35,", ",300,") + "\r\n";
    // Three fields where the header has 32.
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
    // An empty file, a table with other columns and a text with no header at all: each lacks the
    // recording's header, so the read as a whole is refused instead of giving zero rows with a
    // note.
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        const RecordingRead read = readRecording(path);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.error.contains(path)) << read.error.toStdString();
    }
    EXPECT_FALSE(readRecording(dir.filePath("missing.csv")).ok);
    // A folder exists but cannot be read as a file, which must end in a refusal like the missing
    // one.
    EXPECT_FALSE(readRecording(dir.path()).ok);
}

TEST(Recording, AnExistingFileIsReplacedOnlyWhenAskedTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.csv");
    ASSERT_TRUE(writeBytes(path, "earlier drive\r\n"));
    RecordingWriter w;
    // The refusal must come before the file is touched, which the comparison of its bytes below
    // shows.
    EXPECT_FALSE(w.open(path, false));
    EXPECT_TRUE(w.error().contains("already exists")) << w.error().toStdString();
    EXPECT_EQ(contents(path), "earlier drive\r\n");
    // The same writer can be opened again after a refused open.
    ASSERT_TRUE(w.open(path, true)) << w.error().toStdString();
    w.close();
    // The header is in the file although no row was written.
    EXPECT_TRUE(contents(path).startsWith("time,source,link,"));
}

// Everything in a folder, hidden names and special files too.
QStringList entries(const QTemporaryDir &dir)
{
    // System brings in pipes and Hidden the names that start with a dot, so a temporary file left
    // behind by a failed write would show in the list.
    return QDir(dir.path()).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A write that runs out of room may leave a part of the row in the file. The writer has to cut the
// file back to the end of the last whole row, or a later read would report a cut recording.
TEST(Recording, ARowCutByAFullDiskIsTakenBackSoTheFileEndsWithAWholeRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("drive.csv");
    RecordingWriter w;
    ASSERT_TRUE(w.open(path, false)) << w.error().toStdString();
    ASSERT_TRUE(w.write(drive()[0]));
    ASSERT_TRUE(w.write(drive()[1]));
    // Read while the writer is still open: a row is in the file once write() returns, without
    // waiting for close().
    const QByteArray whole = contents(path);
    {
        // Room for a part of the next row only.
        kestest::FileSizeLimit fullDisk(rlim_t(whole.size() + 40));
        // Forty bytes cannot hold a row: the time, source and link alone take at least 23 + 10 + 8
        // = 41. The write therefore breaks off inside the row.
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(w.write(drive()[0]));
    }
    // The failed write also ends the recording, and rows() goes on counting just the two whole
    // rows.
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.rows(), 2);
    EXPECT_TRUE(
        w.error().startsWith(path + ": the recording stopped, a row could not be written: "))
        << w.error().toStdString();
    EXPECT_EQ(contents(path), whole);
    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.samples.size(), 2u);
    // An empty note shows that the reader finds no trace of the part that was taken back.
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
}

// The header is the first thing written, so a disk with no room shows already at open(). A new
// file must then vanish again, and a file that was to be replaced must keep its old content.
TEST(Recording, AHeaderThatCannotBeWrittenLeavesNoNewFileAndTheOldOneWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString earlier = dir.filePath("earlier.csv");
    ASSERT_TRUE(writeBytes(earlier, "an earlier drive\r\n"));
    RecordingWriter w;
    {
        // The header is far longer than 40 bytes, so it cannot be written whole. The earlier file,
        // 18 bytes long, was written before the limit was set.
        kestest::FileSizeLimit fullDisk(40);
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(w.open(dir.filePath("new.csv"), false));
        EXPECT_TRUE(w.error().startsWith(dir.filePath("new.csv") + " cannot be written: "))
            << w.error().toStdString();
        // Replacing is allowed here, yet the old drive may be given up only once the new header is
        // written.
        EXPECT_FALSE(w.open(earlier, true));
        EXPECT_TRUE(w.error().startsWith(earlier + ": ")) << w.error().toStdString();
    }
    EXPECT_FALSE(w.isOpen());
    // Neither new.csv nor a helper file remains, hidden ones included.
    EXPECT_EQ(entries(dir), QStringList{"earlier.csv"});
    EXPECT_EQ(contents(earlier), "an earlier drive\r\n");
}

TEST(Recording, OnlyAnOrdinaryFileIsReplacedAndItKeepsItsMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString earlier = dir.filePath("earlier.csv");
    ASSERT_TRUE(writeBytes(earlier, "an earlier drive\r\n"));
    // Write access for the group is something a newly made file usually lacks, so a replacement
    // that did not take over the old mode would show below.
    ASSERT_TRUE(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner
                                                   | QFile::ReadGroup | QFile::WriteGroup));
    RecordingWriter w;
    ASSERT_TRUE(w.open(earlier, true)) << w.error().toStdString();
    ASSERT_TRUE(w.write(drive()[0]));
    w.close();
    // Qt also reports what the current user may do, hence ReadUser and WriteUser, which were not
    // among the flags set.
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
    // Nobody has the right to write this file, and asking for a replacement does not override
    // that.
    ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup));
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {pipe, "Not an ordinary file"},
        {dir.filePath("folder.csv"), "Is a folder"},
        {kept, "Is write-protected"},
    };
    // The same writer is tried on all three paths with replacing allowed, so the refusal comes
    // from what stands at the path and not from its existing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(w.open(c.path, true));
        EXPECT_TRUE(w.error().startsWith(c.path + ": " + c.reason)) << w.error().toStdString();
    }
    EXPECT_EQ(contents(kept), "kept\r\n");
    // After three refusals the folder holds the same four names: nothing was removed, and no
    // helper file was added.
    EXPECT_EQ(entries(dir), (QStringList{"earlier.csv", "folder.csv", "kept.csv", "pipe.csv"}));
}

TEST(Recording, ARowThatCannotBeWrittenStopsTheRecordingAndSaysSo)
{
    // The device is not there on every system; without it there is no file that opens but takes no
    // bytes.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    LiveFeed feed;
    // Declared after the feed it listens to, so it is destroyed first.
    Recorder recorder(feed);
    int failed = 0;
    std::vector<bool> changes;
    QObject::connect(&recorder, &Recorder::failed, [&] { ++failed; });
    QObject::connect(&recorder, &Recorder::recordingChanged, [&](bool on) { changes.push_back(on); });
    // The header fits the device's buffer only if flushing does not check; /dev/full refuses
    // every write, so the start already fails, or the first row does.
    if (recorder.start("/dev/full", true)) {
        // The sample reaches the recorder through the feed. The failure is signalled before
        // publish() returns, since the counts are checked right after without running the event
        // loop.
        feed.publish(drive()[0]);
        EXPECT_EQ(failed, 1);
        // On at the start, then off once by the failed row.
        EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    }
    // Both ways end the same: not recording, with a reason to show.
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(recorder.error().isEmpty());
}

} // namespace

namespace {

// A quote alone must be enough to put the text in quotes, even without a comma. For 5" the field
// becomes "5""": the opening quote, the 5, the doubled quote and the closing one.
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
        // A reading in a later column, which would land in the wrong place if the quoted text were
        // ended too early or too late.
        s[Channel::EngineSpeed] = Reading{35, "3500 RPM"};
        QTemporaryDir dir;
        const QString path = dir.filePath("q.csv");
        RecordingWriter w;
        ASSERT_TRUE(w.open(path, false)) << w.error().toStdString();
        ASSERT_TRUE(w.write(s));
        w.close();
        const QList<QByteArray> lines = contents(path).split('\n');
        ASSERT_EQ(lines.size(), 3);
        // The raw 1 and the commas on both sides are part of the search, so the field must match
        // from end to end.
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

namespace {

// A day of the Monitor page at the live tick's 300 ms, the link dropping now and then: the values
// move with the engine, their texts follow their bytes, and the filtered lambda, an average,
// shows finer than its byte, so its text changes with the same byte.
const QDateTime DayStart(QDate(2026, 12, 22), QTime(6, 0));
// 86,400,000 ms in a day at 300 ms a row make 288,000 rows.
constexpr int DayRows = 24 * 60 * 60 * 1000 / 300;

// Takes quarters of a byte's step, 1024 of them to 5 volts, so a text can be finer than the byte
// beside it. A byte of 128 is 512 quarters, shown as 2.500 Volt.
QString volts(int quarterSteps)
{
    return QString::number(quarterSteps * 5.0 / 1024, 'f', 3) + " Volt";
}

// The sample depends on k alone, so the test can build the expected row again for any k instead of
// keeping the whole day. The gas level and the heating time are left unset and must read back as
// not read.
Sample dayTick(int k)
{
    Sample s;
    s.time = DayStart.addMSecs(qint64(k) * 300);
    s.lambdaThreshold = 115;
    // Ticks 4999, 9999 and so on are off line: they carry a time and the threshold but no
    // readings.
    if (k % 5000 == 4999) {
        s.link = Link::OffLine;
        return s;
    }
    const int speed = 8 + k % 40;
    // 7 and 256 share no factor, so the byte runs through all its 256 values before it repeats.
    const int lambda = k * 7 % 256;
    const int filtered = 20 + k / 3 % 60;
    const int tps = 26 + k / 10 % 100;
    const int step = 27 + k / 5 % 90;
    s[Channel::GasStatus] = Reading{1, "GAS"};
    s[Channel::Tps] = Reading{std::uint8_t(tps), volts(tps * 4)};
    s[Channel::Lambda] = Reading{std::uint8_t(lambda), volts(lambda * 4)};
    // The byte holds for three ticks while k % 3 moves the text. At k = 0, 1 and 2 the byte is 20
    // and the texts are 0.391, 0.396 and 0.400 Volt, so a text cannot be looked up by its byte
    // alone.
    s[Channel::FilteredLambda] = Reading{std::uint8_t(filtered), volts(filtered * 4 + k % 3)};
    s[Channel::StepPosition] = Reading{std::uint8_t(step), "Passi: " + QString::number(step - 27)};
    s[Channel::BoardStatus] = Reading{2, "BLOCCATA"};
    s[Channel::EngineSpeed] = Reading{std::uint8_t(speed), "RPM: " + QString::number(speed * 100)};
    s[Channel::EngineSpeed2] = Reading{std::uint8_t(speed), ""};
    s[Channel::CutOff] = Reading{0, "STABILE"};
    // The byte falls while the temperature rises: 146 goes with 20 degrees and 117 with 49.
    s[Channel::Vaporizer] = Reading{std::uint8_t(146 - k / 20 % 30), QString::number(20 + k / 20 % 30) + " \u00BAC"};
    s[Channel::LambdaStatus] = Reading{0, ""};
    s[Channel::SwitchLeds] = Reading{0, ""};
    return s;
}

// The rows are built as text, read back and compared at a few places. The last check allows 40
// bytes a row, 11,520,000 for the day, too little to keep the texts of each row apart, so repeated
// texts have to be shared.
TEST(RecordingRead, ADayOfRowsIsKeptInAFewBytesARowAndItsCutLastRowIsNoted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("day.csv");
    QByteArray bytes = csvHeader().join(',').toUtf8() + "\r\n";
    // Room for about 52 MB is asked for once, so the array need not be moved again and again as it
    // grows.
    bytes.reserve(qsizetype(DayRows) * 180);
    for (int k = 0; k < DayRows; ++k)
        bytes += csvRow(dayTick(k)).toUtf8() + "\r\n";
    // The laptop's battery gave out while the next row was written.
    bytes += csvRow(dayTick(DayRows)).toUtf8().left(70);
    // The 70 bytes added last end inside the row and have no line end, which is how the reader can
    // tell a cut row from a whole one.
    ASSERT_TRUE(writeBytes(path, bytes));

    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // The exact note also shows that no other row of the day was left out.
    EXPECT_EQ(read.note, "The last row was cut short (the recording was interrupted while writing "
                         "it) and is left out.");
    ASSERT_EQ(read.samples.size(), std::size_t(DayRows));
    // 0 to 2 share one filtered byte with three texts and 3 starts the next; 4999 is off line and
    // 5000 follows it; the rest look at the middle and the end.
    for (int k : {0, 1, 2, 3, 4999, 5000, 123'457, DayRows - 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(read.samples[std::size_t(k)], dayTick(k));
    }
    // The last tick is k = 287,999; its remainder by 40 is 39, so the speed byte is 47 and the
    // text 4700.
    EXPECT_EQ(read.samples.shown(std::size_t(DayRows) - 1, Channel::EngineSpeed), "RPM: 4700");
    // The time (8 bytes), the link and source, the 15 bytes and which of them were read (10), and
    // what the texts take: a filtered lambda text for every row at most (8).
    EXPECT_LE(read.samples.memoryBytes(), std::size_t(DayRows) * 32 + std::size_t(DayRows) * 8)
        << double(read.samples.memoryBytes()) / DayRows << " bytes a row";
}

// Some rows as a recording holds them, written out by hand.
const QByteArray HandHeader =
    "time,source,link,gas_status_raw,gas_status_shown,gas_level_raw,gas_level_shown,tps_raw,"
    "tps_shown,lambda_raw,lambda_shown,filtered_lambda_raw,filtered_lambda_shown,"
    "step_position_raw,step_position_shown,board_status_raw,board_status_shown,engine_speed_raw,"
    "engine_speed_shown,engine_speed2_raw,engine_speed2_shown,cut_off_raw,cut_off_shown,"
    "vaporizer_raw,vaporizer_shown,lambda_status_raw,lambda_status_shown,heating_left_raw,"
    "heating_left_shown,switch_leds_raw,switch_leds_shown,lambda_threshold_raw\r\n";

// The same byte may stand for different texts in one file: gas status 1 reads "Gas, pieno" in the
// first two rows and "Gas, full" in the fourth. The text shown has to be the one in force at its
// row, not the first or last seen for the byte.
TEST(RecordingRead, TheShownTextsAtACursorAreWhatTheRecordingsTextColumnsSaid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hand.csv");
    // The language changed between the second and third row: the same bytes, other texts.
    ASSERT_TRUE(writeBytes(
        path,
        HandHeader
            + "2026-12-22T10:15:00.000+01:00,live tick,on line,1,\"Gas, pieno\",200,\"Gas, pieno\","
              "26,0.508 Volt,12,0.234 Volt,,,121,Passi: 94,2,BLOCCATA,8,RPM: 800,8,,0,STABILE,146,"
              "20 \xC2\xBA""C,0,,75,300 sec,0,,23\r\n"
              "2026-12-22T10:15:00.300+01:00,live tick,on line,1,\"Gas, pieno\",200,\"Gas, pieno\","
              "26,0.508 Volt,13,0.254 Volt,,,121,Passi: 94,2,BLOCCATA,9,RPM: 900,9,,0,STABILE,146,"
              "20 \xC2\xBA""C,0,,74,299 sec,0,,23\r\n"
              "2026-12-22T10:15:00.600+01:00,live tick,not read,,,,,,,,,,,,,,,,,,,,,,,,,,,,,23\r\n"
              "2026-12-22T10:15:00.900+01:00,live tick,on line,1,\"Gas, full\",200,\"Gas, full\","
              "26,0.508 Volt,12,0.234 Volt,,,121,Steps: 94,2,LOCKED,8,\"RPM: 800, \"\"idle\"\"\",8,,"
              "0,STEADY,146,20 \xC2\xBA""C,0,,,,0,,23\r\n"
              "2026-12-22T10:15:01.000+01:00,gas calibration,on line,,,,,,,40,,,,,,,,,,,,,,,,,,,,,,\r\n"));
    const RecordingRead read = readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.samples.size(), 5u);
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
    const RecordedRows &rows = read.samples;
    // The file's 10:15 at +01:00 is 9:15 in UTC. Built in UTC, the cursor does not depend on the
    // time zone of the machine.
    auto cursor = [](int ms) {
        return QDateTime(QDate(2026, 12, 22), QTime(9, 15), Qt::UTC).addMSecs(ms).toMSecsSinceEpoch();
    };
    const struct {
        int ms;                         // the cursor, after 10:15:00.000
        std::optional<std::size_t> row;
        const char *speed;
        const char *gas;
        const char *step;
        const char *vaporizer;
        const char *heating;
    } cases[] = {
        {-1, std::nullopt, "", "", "", "", ""},
        {0, 0, "RPM: 800", "Gas, pieno", "Passi: 94", "20 \u00BAC", "300 sec"},
        {299, 0, "RPM: 800", "Gas, pieno", "Passi: 94", "20 \u00BAC", "300 sec"},
        {300, 1, "RPM: 900", "Gas, pieno", "Passi: 94", "20 \u00BAC", "299 sec"},
        {700, 2, "", "", "", "", ""},
        {950, 3, "RPM: 800, \"idle\"", "Gas, full", "Steps: 94", "20 \u00BAC", ""},
        {5000, 4, "", "", "", "", ""},
    };
    // A cursor stands on the last row that is not later than it: 299 is still row 0, 300 is row 1,
    // 700 falls in the unread row stamped 600, and 5000, past the end, stays on row 4. Before the
    // first row there is none.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ms);
        const std::optional<std::size_t> row = rows.rowAt(cursor(c.ms));
        ASSERT_EQ(row, c.row);
        if (!row)
            continue;
        EXPECT_EQ(rows.shown(*row, Channel::EngineSpeed), QString::fromUtf8(c.speed));
        EXPECT_EQ(rows.shown(*row, Channel::GasStatus), QString::fromUtf8(c.gas));
        // The file gives the gas level the same text as the gas status, so one expected value
        // serves both columns.
        EXPECT_EQ(rows.shown(*row, Channel::GasLevel), QString::fromUtf8(c.gas));
        EXPECT_EQ(rows.shown(*row, Channel::StepPosition), QString::fromUtf8(c.step));
        EXPECT_EQ(rows.shown(*row, Channel::Vaporizer), QString::fromUtf8(c.vaporizer));
        EXPECT_EQ(rows.shown(*row, Channel::HeatingLeft), QString::fromUtf8(c.heating));
    }
    // A value read with no text of its own, and one not read at all.
    EXPECT_EQ(rows.reading(0, Channel::EngineSpeed2), (Reading{8, ""}));
    EXPECT_FALSE(rows.reading(0, Channel::FilteredLambda).has_value());
    EXPECT_FALSE(rows.reading(3, Channel::HeatingLeft).has_value());
    EXPECT_EQ(rows.reading(4, Channel::Lambda), (Reading{40, ""}));
    EXPECT_EQ(rows.source(4), Source::GasCalibration);
    EXPECT_EQ(rows.link(2), Link::NotRead);
    // The threshold is kept apart from the readings: a row with nothing read still has its 23,
    // while the calibration row left that column empty.
    EXPECT_EQ(rows.lambdaThreshold(2), std::uint8_t(23));
    EXPECT_FALSE(rows.lambdaThreshold(4).has_value());
}

// The rows stand at 0, 2, 1 and 3 seconds. For the cursor each counts as at the latest time
// reached so far, 0, 2, 2 and 3, so the order never runs backwards and a position can be looked
// up.
TEST(RecordingRead, ACursorOverRowsStampedBeforeTheRowAboveStandsOnTheLastRowUpToIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("back.csv");
    // The link is followed by 29 empty fields, the 28 of the channels and the threshold, to fill
    // the 32 columns.
    const QByteArray empty(29, ',');
    // The clock was set back by a second after the second row.
    ASSERT_TRUE(writeBytes(path, HandHeader + "2026-12-22T10:15:00.000Z,live tick,not read" + empty
                                     + "\r\n2026-12-22T10:15:02.000Z,live tick,not read" + empty
                                     + "\r\n2026-12-22T10:15:01.000Z,live tick,off line" + empty
                                     + "\r\n2026-12-22T10:15:03.000Z,live tick,on line" + empty
                                     + "\r\n"));
    const RecordingRead read = readRecording(path);
    ASSERT_EQ(read.samples.size(), 4u) << read.note.toStdString();
    // Hides the at() above within this test: it takes seconds, and in UTC, as the rows are
    // written.
    auto at = [](int s) {
        return QDateTime(QDate(2026, 12, 22), QTime(10, 15, s), Qt::UTC).toMSecsSinceEpoch();
    };
    EXPECT_EQ(read.samples.rowAt(at(0) - 1), std::nullopt);
    // The third row's own stamp is this very second, but it counts as two seconds, so the cursor
    // is still on the first row.
    EXPECT_EQ(read.samples.rowAt(at(1)), 0u);
    EXPECT_EQ(read.samples.rowAt(at(2)), 2u);   // the row set back counts as at 10:15:02
    EXPECT_EQ(read.samples.rowAt(at(3)), 3u);
    EXPECT_EQ(read.samples.msecs(2), at(1));    // and keeps its own time
}

// The good times cover offsets that cross midnight or a year's end, a leap day, a moment before
// 1970 whose count of milliseconds is negative, no milliseconds, and an offset beyond +14:00. An
// offset is taken away to get UTC: 10:15 at -05:30 is 15:45. The bad ones have a day, second or
// month that does not exist, a letter in the offset, or no date at all.
TEST(RecordingRead, TheTimeOfARowIsReadToTheMillisecondInEachFormItMayTake)
{
    const struct {
        const char *time;
        QDateTime utc;   // invalid: the row cannot be read
    } cases[] = {
        {"2026-12-22T10:15:00.300+01:00", QDateTime(QDate(2026, 12, 22), QTime(9, 15, 0, 300), Qt::UTC)},
        {"2026-12-22T10:15:00.300Z", QDateTime(QDate(2026, 12, 22), QTime(10, 15, 0, 300), Qt::UTC)},
        {"2026-12-22T10:15:00.300-05:30", QDateTime(QDate(2026, 12, 22), QTime(15, 45, 0, 300), Qt::UTC)},
        {"2026-12-22T00:10:00.000+02:00", QDateTime(QDate(2026, 12, 21), QTime(22, 10), Qt::UTC)},
        {"2024-02-29T10:15:00.000Z", QDateTime(QDate(2024, 2, 29), QTime(10, 15), Qt::UTC)},
        {"1999-12-31T23:59:59.999-01:00", QDateTime(QDate(2000, 1, 1), QTime(0, 59, 59, 999), Qt::UTC)},
        {"1969-12-31T23:59:59.999Z", QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)},
        // Saved again by another program.
        {"2026-12-22T10:15:00+01:00", QDateTime(QDate(2026, 12, 22), QTime(9, 15), Qt::UTC)},
        {"2026-12-22T10:15:00.300+14:30", QDateTime(QDate(2026, 12, 21), QTime(19, 45, 0, 300), Qt::UTC)},
        {"2026-02-29T10:15:00.000Z", {}},
        {"2026-12-22T10:15:60.000Z", {}},
        {"2026-13-01T10:15:00.000Z", {}},
        {"2026-12-22T10:15:00.300+01:0x", {}},
        {"yesterday", {}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        // The same name in every round: each write replaces the file, so it holds the header and
        // one row.
        const QString path = dir.filePath("t.csv");
        ASSERT_TRUE(writeBytes(path, HandHeader + c.time + ",live tick,not read"
                                         + QByteArray(29, ',') + "\r\n"));
        const RecordingRead read = readRecording(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        // The header is good, so the file counts as read even when its only row does not.
        if (!c.utc.isValid()) {
            EXPECT_EQ(read.samples.size(), 0u);
            EXPECT_EQ(read.note, "1 row(s) could not be read and are left out, the first on line 2.");
            continue;
        }
        ASSERT_EQ(read.samples.size(), 1u) << read.note.toStdString();
        // Compared as a moment in UTC, both through the sample and through the milliseconds the
        // rows give directly.
        EXPECT_EQ(read.samples[0].time.toUTC(), c.utc);
        EXPECT_EQ(read.samples.msecs(0), c.utc.toMSecsSinceEpoch());
    }
}

// The reader holds a piece of the file at a time: what falls across two pieces is read whole.
TEST(RecordingRead, ALineEndOrAQuoteFallingAcrossTwoPiecesOfTheReadIsReadWhole)
{
    // Up to the lambda's text, and after it to the row's end.
    const QByteArray head = "2026-12-22T10:15:00.000Z,live tick,on line,,,,,,,12,";
    // After the lambda's text come 21 more columns: 20 empty ones and the threshold, 23.
    const QByteArray tail = QByteArray(20, ',') + ",23\r\n";
    const struct {
        const char *name;
        QByteArray text;    // the lambda's text as written
        const char *at;     // the byte of it that is the last of the first piece
        const char *shown;
    } cases[] = {
        {"the CR of a CR LF", "0.234 Volt", "\r", "0.234 Volt"},
        {"the first quote of a doubled one", "\"0.234 \"\" Volt\"", "\"\"", "0.234 \" Volt"},
        {"a CR LF within quotes", "\"0.234 \r\n Volt\"", "\r", "0.234 \r\n Volt"},
        {"the quote that closes the text", "\"0.234 Volt\"", "\",", "0.234 Volt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray row = head + c.text + tail;
        // The first byte of the match is the one to place last in the piece. In the first case the
        // text has no CR, so the search finds the one that ends the row; in the third it finds the
        // one within the quotes.
        const qsizetype split = row.indexOf(c.at, head.size());
        ASSERT_GE(split, 0);
        // Whole rows, then one padded so that the row of the case starts where it must.
        const QByteArray filler = head + "0.508 Volt" + tail;
        QByteArray bytes = HandHeader;
        int fillers = 0;
        // The byte at start + split must be the last of the first piece, which is number
        // RecordingReadPiece - 1 counted from 0.
        const qsizetype start = qsizetype(RecordingReadPiece) - 1 - split;
        // A filler is added only while a padded row with some text would still fit after it, so
        // the number of x bytes below cannot become negative.
        while (bytes.size() + filler.size() + head.size() + tail.size() + 1 < start) {
            bytes += filler;
            ++fillers;
        }
        // The x bytes make the lambda's text just long enough for the next row to begin at start.
        bytes += head + QByteArray(start - bytes.size() - head.size() - tail.size(), 'x') + tail;
        ASSERT_EQ(bytes.size() + split, qsizetype(RecordingReadPiece) - 1);
        bytes += row;
        // Then a row that cannot be read, whose line number tells no line end was read twice,
        // and a last good one.
        bytes += "2026-12-22T10:15:00.300Z,live tick,sideways" + QByteArray(29, ',') + "\r\n";
        // The row before has "sideways" where a link's name belongs and is left out; this one must
        // still load after it.
        bytes += "2026-12-22T10:15:00.600Z,live tick,not read" + QByteArray(29, ',') + "\r\n";
        QTemporaryDir dir;
        const QString path = dir.filePath("pieces.csv");
        ASSERT_TRUE(writeBytes(path, bytes));

        const RecordingRead read = readRecording(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        // The fillers, the padded row, the row of the case and the last one. The case is therefore
        // at rows - 2 and the good row after the bad one at rows - 1.
        const std::size_t rows = std::size_t(fillers) + 3;
        ASSERT_EQ(read.samples.size(), rows) << read.note.toStdString();
        EXPECT_EQ(read.samples.shown(rows - 2, Channel::Lambda), QString::fromUtf8(c.shown));
        EXPECT_EQ(read.samples.raw(rows - 2, Channel::Lambda), std::uint8_t(12));
        EXPECT_EQ(read.samples.link(rows - 1), Link::NotRead);
        EXPECT_EQ(read.note, QStringLiteral("1 row(s) could not be read and are left out, the first "
                                            "on line %1.")
                                 .arg(fillers + 4));
    }
}

} // namespace
