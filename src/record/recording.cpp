/*
 * Writes live samples to a CSV file as they arrive and reads such a file back into a compact
 * table. On the way out, Recorder takes each sample from the feed and RecordingWriter appends it
 * as one row, cutting off a row that failed part way. On the way in, readRecording feeds pieces of
 * the file to CsvSplitter, checks each record, and hands good rows to RowCollector, which packs
 * them into RecordedRows. Both directions share the column names and the words for source and
 * link. A bad row is counted and left out, while a bad header ends the read.
 */
#include "record/recording.h"

#include "core/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace live {

namespace {

// The writer's header and the reader's column search both use these names, so renaming one also
// makes the reader miss that column in files already written.
const QString TimeColumn = QStringLiteral("time");
const QString SourceColumn = QStringLiteral("source");
const QString LinkColumn = QStringLiteral("link");
const QString ThresholdColumn = QStringLiteral("lambda_threshold_raw");

QString rawColumn(Channel c) { return channelName(c) + QStringLiteral("_raw"); }
QString shownColumn(Channel c) { return channelName(c) + QStringLiteral("_shown"); }

QString quoted(const QString &field)
{
    // A field with none of these characters goes out unchanged; the others would be split or
    // misread by CsvSplitter.
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString out = field;
    // The inner quotes are doubled before the outer ones are added, or the outer ones would be
    // doubled too: a"b becomes "a""b".
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString timeText(const QDateTime &time)
{
    // Qt prints a local time without its offset. Converting to a fixed offset first puts +01:00 or
    // Z in the text, so the row names one instant even in the hour that a clock change repeats.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Splits a stream of bytes into CSV records, a piece at a time. A record is complete only when
// its line end was read (CR LF, CR or LF); a quote opens and closes a quoted part anywhere in a
// field, where a doubled quote stands for one. Delimiters are ASCII, so splitting the UTF-8 bytes
// gives the fields the decoded text would give.
class CsvSplitter {
public:
    // Calls onRecord(splitter) for each record completed in the bytes; stops when it says false.
    template <typename OnRecord>
    bool feed(const char *data, std::size_t size, OnRecord &&onRecord)
    {
        // State, bytes and field ends live in members because a piece may end anywhere, even
        // inside a quoted part or between the CR and LF of one line end.
        std::size_t i = 0;
        while (i < size) {
            if (m_lineFeedEnds) {
                // The flag is good for one byte only: any byte other than LF already belongs to
                // the next record.
                m_lineFeedEnds = false;
                if (data[i] == '\n') {
                    ++i;   // the LF of a CR LF
                    continue;
                }
            }
            // Set only after the LF of a CR LF was skipped, so that a file ending in CR LF does
            // not look like one with a record begun.
            m_midRecord = true;
            if (m_state == State::Quoted) {
                // Up to the next quote, line ends and commas included.
                const void *quote = std::memchr(data + i, '"', size - i);
                const std::size_t end = quote ? std::size_t(static_cast<const char *>(quote) - data) : size;
                m_bytes.append(data + i, end - i);
                i = end;
                if (quote) {
                    // This quote either closes the quoted part or is the first half of a doubled
                    // one. The next byte decides, and it may come with the next piece.
                    m_state = State::QuoteInQuoted;
                    ++i;
                }
                continue;
            }
            if (m_state == State::QuoteInQuoted) {
                if (data[i] == '"') {
                    m_bytes.push_back('"');
                    m_state = State::Quoted;
                    ++i;
                    continue;
                }
                m_state = State::Plain;
            }
            // A run of ordinary bytes, then what ends it.
            std::size_t end = i;
            while (end < size && !isSpecial(data[end]))
                ++end;
            // The bytes must be kept before the test for the end of the piece, since the run may
            // go on in the next one.
            m_bytes.append(data + i, end - i);
            if (end == size)
                break;
            const char ch = data[end];
            i = end + 1;
            if (ch == '"') {
                m_state = State::Quoted;
            } else if (ch == ',') {
                // Ends are offsets into the joined bytes, without the commas: the record a,bc
                // gives the bytes abc and the ends 1 and 3.
                m_ends.push_back(m_bytes.size());
            } else {
                m_ends.push_back(m_bytes.size());
                // The record is handed over before the buffers are cleared, because field returns
                // views into them.
                if (!onRecord(*this))
                    return false;
                m_bytes.clear();
                m_ends.clear();
                m_midRecord = false;
                m_lineFeedEnds = ch == '\r';
            }
        }
        return true;
    }

    // Bytes of a record whose line end never came.
    bool midRecord() const { return m_midRecord; }

    // The fields of the record just completed.
    std::size_t fieldCount() const { return m_ends.size(); }
    std::string_view field(std::size_t i) const
    {
        // A field starts where the one before it ended: with the ends 1 and 3, field 1 is the two
        // bytes from offset 1. The index must be below fieldCount, and the view lasts only until
        // the splitter takes more bytes.
        const std::size_t from = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_bytes).substr(from, m_ends[i] - from);
    }

private:
    static bool isSpecial(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

    enum class State { Plain, Quoted, QuoteInQuoted };
    State m_state = State::Plain;
    bool m_lineFeedEnds = false;
    bool m_midRecord = false;
    std::string m_bytes;                // the record's fields, one after the other
    std::vector<std::size_t> m_ends;    // where each field ends in m_bytes
};

QString decoded(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

int digits(std::string_view text, std::size_t at, std::size_t count)
{
    // The caller makes sure that the text reaches at + count. A character that is no digit gives
    // -1, which the range checks in writtenTimeMsecs turn into a refusal.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar.
qint64 daysFromEpoch(int year, int month, int day)
{
    // Years are counted from March, so that a leap day is the last day of its year and shifts no
    // later month. January and February belong to the year before.
    year -= month <= 2;
    // Integer division rounds toward zero; taking 399 off a negative year makes it round down,
    // which keeps yearOfEra between 0 and 399.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // With March as month 0, the fraction gives the days before each month: 0 for March, 31 for
    // April, 61 for May.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the era is 4, the year of the era 369 and the day of the year 306, so
    // dayOfEra is 135080 and the sum is 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The time of a row as the writer writes it, "2026-12-22T10:15:00.300+01:00" or "...300Z",
// read without building a date-time, which a day of rows would spend most of its read on.
// Anything else is left to Qt's reader.
std::optional<qint64> writtenTimeMsecs(std::string_view t)
{
    // The text is 24 characters long with a Z and 29 with an offset such as +01:00. Checking this
    // first keeps the fixed positions below inside the text.
    if (t.size() != 24 && t.size() != 29)
        return std::nullopt;
    if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != '.')
        return std::nullopt;
    const int year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    const int hour = digits(t, 11, 2), minute = digits(t, 14, 2), second = digits(t, 17, 2);
    const int ms = digits(t, 20, 3);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0
        || minute > 59 || second < 0 || second > 59 || ms < 0)
        return std::nullopt;
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The leap day is added as a bool: February allows 28 + 1 days in a leap year and every other
    // month its table value.
    if (day > MonthDays[month - 1] + (month == 2 && leap))
        return std::nullopt;
    int offsetMinutes = 0;
    if (t.size() == 24) {
        if (t[23] != 'Z')
            return std::nullopt;
    } else {
        const int hours = digits(t, 24, 2), minutes = digits(t, 27, 2);
        if ((t[23] != '+' && t[23] != '-') || t[26] != ':' || hours < 0 || minutes < 0
            || minutes > 59 || hours * 60 + minutes > 14 * 60)
            return std::nullopt;
        // Both parts take the sign, so -03:30 is -210 minutes.
        offsetMinutes = (t[23] == '-' ? -1 : 1) * (hours * 60 + minutes);
    }
    const qint64 days = daysFromEpoch(year, month, day);
    // The offset is subtracted to get UTC: 10:15 at +01:00 is 615 - 60 = 555 minutes into the day,
    // which is 09:15.
    return ((days * 24 + hour) * 60 + minute - offsetMinutes) * 60'000 + second * 1000 + ms;
}

std::optional<qint64> timeMsecs(std::string_view text)
{
    if (const auto ms = writtenTimeMsecs(text))
        return ms;
    // A text without an offset is read as local time. The change to local time does not move the
    // instant, so both ways of reading return milliseconds since the epoch.
    const QDateTime time = QDateTime::fromString(decoded(text), Qt::ISODateWithMs).toLocalTime();
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

// A raw field: empty (not read) or a byte; false in *ok for anything else.
std::optional<std::uint8_t> rawValue(std::string_view text, bool *ok)
{
    *ok = true;
    if (text.empty())
        return std::nullopt;
    uint v = 0;
    // Three digits at most keep the sum under 1000; longer texts go straight to Qt's conversion,
    // which reports an overflow itself.
    bool number = text.size() <= 3;
    for (std::size_t i = 0; number && i < text.size(); ++i) {
        number = text[i] >= '0' && text[i] <= '9';
        // A character that is no digit spoils v here, but number is then false, so the loop ends
        // and v is read again below.
        v = v * 10 + uint(text[i] - '0');
    }
    // As Qt reads a number, for what the writer never writes ("0035", " 35").
    if (!number)
        v = decoded(text).toUInt(&number);
    if (!number || v > 255) {
        *ok = false;
        return std::nullopt;
    }
    return std::uint8_t(v);
}

// The columns of a row in the order the reader takes them.
enum Column : int {
    TimeAt,
    SourceAt,
    LinkAt,
    ThresholdAt,
    // The raw columns follow in channel order and the shown columns after them, so FirstRawAt + c
    // and FirstShownAt + c belong to channel c. With 14 channels they start at 4 and 18, and
    // ColumnCount is 32.
    FirstRawAt,
    FirstShownAt = FirstRawAt + ChannelCount,
    ColumnCount = FirstShownAt + ChannelCount
};
} // namespace

QStringList csvHeader()
{
    // csvRow must list its fields in this same order: three leading columns, a raw and shown pair
    // per channel, then the threshold.
    QStringList header{TimeColumn, SourceColumn, LinkColumn};
    for (int c = 0; c < ChannelCount; ++c)
        header << rawColumn(Channel(c)) << shownColumn(Channel(c));
    header << ThresholdColumn;
    return header;
}

QString csvRow(const Sample &sample)
{
    QStringList fields{timeText(sample.time), sourceName(sample.source), linkName(sample.link)};
    for (const auto &value : sample.values) {
        // A value that was not read leaves both fields empty, while a raw byte of 0 is written as
        // 0; the reader tells the two apart by this. Only the shown text is quoted, as the other
        // fields hold no comma, quote or line end.
        fields << (value ? QString::number(value->raw) : QString())
               << (value ? quoted(value->shown) : QString());
    }
    fields << (sample.lambdaThreshold ? QString::number(*sample.lambdaThreshold) : QString());
    return fields.join(QLatin1Char(','));
}

RecordingWriter::~RecordingWriter()
{
    close();
}

namespace {

QString systemText(int err)
{
    return textfile::errnoText(err);
}


} // namespace

bool RecordingWriter::open(const QString &path, bool overwrite)
{
    // A recording still open ends here, so a failed open leaves the writer closed and not on its
    // old file. Recorder::start relies on this.
    close();
    m_error.clear();
    m_rows = 0;
    m_path = path;
    const QByteArray header =
        (csvHeader().join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
    const QByteArray name = QFile::encodeName(path);
    // Returns false in each case, so that a failing branch can set the message and return in one
    // statement.
    auto cannotWrite = [&](const QString &reason) {
        m_error = QCoreApplication::translate("Recording", "%1 cannot be written: %2").arg(path, reason);
        return false;
    };
    if (overwrite) {
        // The old recording goes only when the new one has its header.
        try {
            m_fd = textfile::replaceFileKeepingOpen(path, header);
        } catch (const FileError &error) {
            m_error = error.text();
            return false;
        }
    } else {
        // O_EXCL makes the test for an existing file and the creation one step, so a file that
        // appears in between is not overwritten. O_NOFOLLOW refuses a symbolic link as the last
        // part of the path, and O_CLOEXEC keeps the descriptor out of programs started later.
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                m_error = QCoreApplication::translate("Recording", "%1 already exists; it was left as it is")
                              .arg(path);
            else
                cannotWrite(systemText(errno));
            return false;
        }
        if (!textfile::writeAll(fd, header)) {
            // A recording that never started leaves no file behind.
            const int err = errno;
            ::close(fd);
            ::unlink(name.constData());
            return cannotWrite(systemText(err));
        }
        m_fd = fd;
    }
    // The length of the file up to its last whole row, kept so that write knows where to cut when
    // a row fails.
    m_size = header.size();
    return true;
}

bool RecordingWriter::write(const Sample &sample)
{
    // A closed writer refuses without setting an error, so the message of the failure that closed
    // it stays readable.
    if (m_fd < 0)
        return false;
    // One write of the whole row: a crash leaves at most this row cut short.
    const QByteArray row = (csvRow(sample) + QStringLiteral("\r\n")).toUtf8();
    if (!textfile::writeAll(m_fd, row)) {
        // Saved first, because ftruncate may change errno before the message is built.
        const int err = errno;
        // The part of the row a full disk took is taken back: the file ends with a whole row.
        (void)::ftruncate(m_fd, off_t(m_size));
        m_error = QCoreApplication::translate(
                      "Recording", "%1: the recording stopped, a row could not be written: %2")
                      .arg(m_path, systemText(err));
        // The first failed row ends the recording; later calls stop at the check at the top.
        close();
        return false;
    }
    // Counted only once the whole row is written, which keeps m_size at a row boundary.
    m_size += row.size();
    ++m_rows;
    return true;
}

void RecordingWriter::close()
{
    // May be called at any time, since -1 marks a closed writer. The row count and the error stay
    // for whoever asks after the end.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Fills RecordedRows one row at a time. A text is looked up only when a channel's raw byte comes
// with other bytes than it came with last time, so a day of rows costs a comparison per value.
class RowCollector {
public:
    explicit RowCollector(RecordedRows &rows) : m_rows(rows) {}

    struct Row {
        qint64 ms = 0;
        Source source = Source::LiveTick;
        Link link = Link::OnLine;
        std::array<std::optional<std::uint8_t>, ChannelCount> raw{};
        // Views into the splitter's buffer, valid only while the record is being handled; add
        // copies what it keeps.
        std::array<std::string_view, ChannelCount> shown{};
        std::optional<std::uint8_t> threshold;
    };

    void add(const Row &in)
    {
        // The index of the row about to be added, taken before anything is pushed.
        const auto row = std::uint32_t(m_rows.m_ms.size());
        // The tables are made with the first row, one slot per channel and byte value: 14 * 256 =
        // 3584.
        if (m_rows.m_textFrom.empty()) {
            m_rows.m_textFrom.resize(std::size_t(ChannelCount) * 256);
            m_lastBytes.resize(m_rows.m_textFrom.size());
            m_lastText.assign(m_rows.m_textFrom.size(), NoText);
        }
        // Equal times still count as in order. One step back is enough to send rowAt to its slower
        // search for the whole recording.
        if (!m_rows.m_ms.empty() && in.ms < m_rows.m_ms.back())
            m_rows.m_inOrder = false;
        m_rows.m_ms.push_back(in.ms);
        RecordedRows::Packed p;
        // The link takes the two low bits and the source the two above them, enough for three
        // values each: NotRead (2) from GasCalibration (1) gives 2 | 4 = 6.
        p.linkAndSource = std::uint8_t(int(in.link) | int(in.source) << 2);
        if (in.threshold) {
            p.threshold = *in.threshold;
            // Presence needs a bit of its own, as 0 is a real threshold. The channels use the bits
            // from 0 up in present, so ThresholdBit must stay clear of them.
            p.present |= 1u << RecordedRows::ThresholdBit;
        }
        for (int c = 0; c < ChannelCount; ++c) {
            if (!in.raw[std::size_t(c)])
                continue;
            const std::uint8_t raw = *in.raw[std::size_t(c)];
            p.raw[std::size_t(c)] = raw;
            p.present |= std::uint16_t(1u << c);
            // For Tps, which is channel 2, a raw byte of 5 gives slot 2 * 256 + 5 = 517.
            const std::size_t key = std::size_t(c) * 256 + raw;
            const std::string_view shown = in.shown[std::size_t(c)];
            if (m_lastText[key] != NoText && m_lastBytes[key] == shown)
                continue;
            // The list of a slot grows only when its text changes. If a byte is shown one way from
            // row 0 and another way from row 10, it holds two entries, for rows 0 and 10. Rows are
            // added in order, so each list is sorted by row, which the binary search in shown
            // needs.
            const std::uint32_t text = textIndex(shown);
            if (text != m_lastText[key])
                m_rows.m_textFrom[key].push_back({row, text});
            m_lastText[key] = text;
            m_lastBytes[key].assign(shown);
        }
        // Pushed once per call, like the time, so that one index serves both m_ms and m_rows.
        m_rows.m_rows.push_back(p);
    }

    // What was reserved for more rows goes back.
    void finish()
    {
        m_rows.m_ms.shrink_to_fit();
        m_rows.m_rows.shrink_to_fit();
        m_rows.m_texts.shrink_to_fit();
        for (auto &from : m_rows.m_textFrom)
            from.shrink_to_fit();
    }

private:
    // Marks a slot whose byte has not come yet; without it, an empty first text would match the
    // empty m_lastBytes and never be recorded.
    static constexpr std::uint32_t NoText = 0xFFFFFFFF;

    std::uint32_t textIndex(std::string_view bytes)
    {
        // The lookup key borrows the bytes, so a text already known costs no allocation.
        const QByteArray key = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        if (const auto found = m_index.constFind(key); found != m_index.cend())
            return *found;
        const auto text = std::uint32_t(m_rows.m_texts.size());
        m_rows.m_texts.push_back(decoded(bytes));
        // The stored key must be a deep copy, because the splitter reuses the buffer behind the
        // view for the next record.
        m_index.insert(QByteArray(bytes.data(), qsizetype(bytes.size())), text);
        return text;
    }

    RecordedRows &m_rows;
    // Per channel and raw byte: the bytes and the text it came with last.
    std::vector<std::string> m_lastBytes;
    std::vector<std::uint32_t> m_lastText;
    QHash<QByteArray, std::uint32_t> m_index;
};

Link RecordedRows::link(std::size_t row) const
{
    // The mask drops the source bits that add put above the link.
    return Link(m_rows[row].linkAndSource & 3);
}

Source RecordedRows::source(std::size_t row) const
{
    return Source(m_rows[row].linkAndSource >> 2 & 3);
}

std::optional<std::uint8_t> RecordedRows::raw(std::size_t row, Channel channel) const
{
    const Packed &p = m_rows[row];
    // The bit decides and not the byte, since p.raw also holds 0 for a channel that was not read.
    if (!(p.present & 1u << int(channel)))
        return std::nullopt;
    return p.raw[std::size_t(channel)];
}

QString RecordedRows::shown(std::size_t row, Channel channel) const
{
    const std::optional<std::uint8_t> byte = raw(row, channel);
    if (!byte)
        return QString();
    // The slot is found with the same channel * 256 + byte formula that add uses; the two must
    // change together.
    const std::vector<TextFrom> &from = m_textFrom[std::size_t(channel) * 256 + *byte];
    // The last change at or before the row; the byte's first row made the first one.
    const auto after = std::upper_bound(from.begin(), from.end(), row,
                                        [](std::size_t r, const TextFrom &t) { return r < t.row; });
    // upper_bound gives the first change after the row, so the entry before it applies. With
    // changes at rows 0 and 10, row 9 takes the first and row 10 the second.
    return after == from.begin() ? QString() : m_texts[std::prev(after)->text];
}

std::optional<Reading> RecordedRows::reading(std::size_t row, Channel channel) const
{
    const std::optional<std::uint8_t> byte = raw(row, channel);
    if (!byte)
        return std::nullopt;
    return Reading{*byte, shown(row, channel)};
}

std::optional<std::uint8_t> RecordedRows::lambdaThreshold(std::size_t row) const
{
    const Packed &p = m_rows[row];
    if (!(p.present & 1u << ThresholdBit))
        return std::nullopt;
    return p.threshold;
}

Sample RecordedRows::operator[](std::size_t row) const
{
    Sample s;
    // Built as local time, as in a live sample; the offset written in the file is not kept.
    s.time = QDateTime::fromMSecsSinceEpoch(m_ms[row]);
    s.source = source(row);
    s.link = link(row);
    for (int c = 0; c < ChannelCount; ++c)
        s.values[std::size_t(c)] = reading(row, Channel(c));
    s.lambdaThreshold = lambdaThreshold(row);
    return s;
}

Sample RecordedRows::withoutTexts(std::size_t row) const
{
    Sample s;
    // UTC spares the time-zone conversion for each row. The instant is the same as from
    // operator[], but its clock fields read in UTC.
    s.time = QDateTime::fromMSecsSinceEpoch(m_ms[row], Qt::UTC);
    s.source = source(row);
    s.link = link(row);
    for (int c = 0; c < ChannelCount; ++c)
        if (const std::optional<std::uint8_t> byte = raw(row, Channel(c)))
            s.values[std::size_t(c)] = Reading{*byte, QString()};
    s.lambdaThreshold = lambdaThreshold(row);
    return s;
}

std::optional<std::size_t> RecordedRows::rowAt(qint64 ms) const
{
    if (m_inOrder) {
        // Finds the last row at or before ms: with the times 100, 200, 200, 300, asking for 200
        // gives row 2, and asking for 99 gives nothing.
        const auto after = std::upper_bound(m_ms.begin(), m_ms.end(), ms);
        if (after == m_ms.begin())
            return std::nullopt;
        return std::size_t(after - m_ms.begin()) - 1;
    }
    // The clock was set back somewhere: the times as the chart keeps them, in order.
    std::optional<std::size_t> found;
    qint64 latest = std::numeric_limits<qint64>::min();
    for (std::size_t i = 0; i < m_ms.size(); ++i) {
        // Each row counts as no earlier than the latest time before it. The times 100, 300, 200,
        // 400 act as 100, 300, 300, 400, so 250 gives row 0 and 300 gives row 2. This walks the
        // rows from the start.
        latest = std::max(latest, m_ms[i]);
        if (latest > ms)
            break;
        found = i;
    }
    return found;
}

std::size_t RecordedRows::memoryBytes() const
{
    // Capacities are counted and not sizes, because reserved room takes memory too.
    std::size_t bytes = sizeof(*this) + m_ms.capacity() * sizeof(qint64)
                        + m_rows.capacity() * sizeof(Packed)
                        + m_texts.capacity() * sizeof(QString)
                        + m_textFrom.capacity() * sizeof(std::vector<TextFrom>);
    for (const QString &text : m_texts)
        bytes += text.isNull() ? 0 : sizeof(QArrayData) + std::size_t(text.capacity() + 1) * sizeof(QChar);
    for (const auto &from : m_textFrom)
        bytes += from.capacity() * sizeof(TextFrom);
    return bytes;
}

RecordingRead readRecording(const QString &path)
{
    RecordingRead result;
    QFile file(path);
    const QFileInfo info(path);
    // Tested before the open, so that a folder or a missing path gets a plain message.
    if (!info.isFile()) {
        result.error = QCoreApplication::translate("Recording", "%1 is not a file").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = QCoreApplication::translate("Recording", "%1 cannot be read: %2")
                           .arg(path, file.errorString());
        return result;
    }

    // The words are turned into UTF-8 once, so that each row compares bytes without decoding its
    // fields. The live tick has none here because it is the fallback for the source.
    const std::string onLine = linkName(Link::OnLine).toStdString();
    const std::string offLine = linkName(Link::OffLine).toStdString();
    const std::string notRead = linkName(Link::NotRead).toStdString();
    const std::string gasCalibration = sourceName(Source::GasCalibration).toStdString();
    const std::string lambdaAcquisition = sourceName(Source::LambdaAcquisition).toStdString();

    CsvSplitter csv;
    RowCollector rows(result.samples);
    bool haveHeader = false;
    std::size_t width = 0;
    // The field of each column the reader takes; -1 where the header has none.
    std::array<int, ColumnCount> at;
    at.fill(-1);
    qint64 record = 0;   // the header is record 0
    qint64 unreadable = 0;
    qint64 firstUnreadable = 0;

    auto header = [&](const CsvSplitter &r) {
        QHash<QString, int> known{{TimeColumn, TimeAt},
                                  {SourceColumn, SourceAt},
                                  {LinkColumn, LinkAt},
                                  {ThresholdColumn, ThresholdAt}};
        for (int c = 0; c < ChannelCount; ++c) {
            known.insert(rawColumn(Channel(c)), FirstRawAt + c);
            known.insert(shownColumn(Channel(c)), FirstShownAt + c);
        }
        // Every later record must have this many fields, columns unknown to the reader included.
        width = r.fieldCount();
        // A name given twice: its last column counts.
        for (std::size_t i = 0; i < width; ++i)
            if (const auto role = known.constFind(decoded(r.field(i))); role != known.cend())
                at[std::size_t(*role)] = int(i);
        // Only time and link are required. Without its column a value counts as not read, and the
        // source as the live tick.
        for (const auto &[needed, name] : {std::pair{TimeAt, TimeColumn}, {LinkAt, LinkColumn}}) {
            if (at[needed] < 0) {
                result.error = QCoreApplication::translate(
                                   "Recording", "%1 is not a recording: its header has no column %2")
                                   .arg(path, name);
                return false;
            }
        }
        return true;
    };
    auto row = [&](const CsvSplitter &r) {
        if (r.fieldCount() == 1 && r.field(0).empty())
            return;   // an empty line
        auto field = [&](Column c) {
            // A column missing from the header reads as an empty field, which rawValue takes as
            // not read.
            return at[c] >= 0 ? r.field(std::size_t(at[c])) : std::string_view();
        };
        RowCollector::Row in;
        // Checked before any field is taken, as the splitter does not check the index and a short
        // row would lead past its ends.
        bool good = r.fieldCount() == width;
        if (good) {
            const std::optional<qint64> ms = timeMsecs(field(TimeAt));
            good = ms.has_value();
            in.ms = ms.value_or(0);
        }
        if (good) {
            const std::string_view source = field(SourceAt);
            // A source word that is not known falls back to the live tick, whereas an unknown link
            // word makes the row unreadable.
            in.source = source == gasCalibration      ? Source::GasCalibration
                        : source == lambdaAcquisition ? Source::LambdaAcquisition
                                                      : Source::LiveTick;
            const std::string_view link = field(LinkAt);
            if (link == onLine)
                in.link = Link::OnLine;
            else if (link == offLine)
                in.link = Link::OffLine;
            else if (link == notRead)
                in.link = Link::NotRead;
            else
                good = false;
        }
        // rawValue sets good anew at each call, so the loop must stop at the first failure or the
        // next valid field would hide it.
        for (int c = 0; good && c < ChannelCount; ++c) {
            in.raw[std::size_t(c)] = rawValue(field(Column(FirstRawAt + c)), &good);
            if (in.raw[std::size_t(c)])
                in.shown[std::size_t(c)] = field(Column(FirstShownAt + c));
        }
        if (good)
            in.threshold = rawValue(field(ThresholdAt), &good);
        if (!good) {
            if (unreadable++ == 0)
                firstUnreadable = record + 1;
            return;
        }
        rows.add(in);
    };
    auto take = [&](const CsvSplitter &r) {
        // A bad row does not end the read, so the row branch yields true whatever happened; only
        // the header can stop the splitter.
        const bool go = haveHeader ? (row(r), true) : header(r);
        haveHeader = true;
        ++record;
        return go;
    };

    std::vector<char> piece(RecordingReadPiece);
    for (;;) {
        const qint64 got = file.read(piece.data(), qint64(piece.size()));
        if (got < 0) {
            result.error = QCoreApplication::translate("Recording", "%1 cannot be read: %2")
                               .arg(path, file.errorString());
            // A read that fails part way returns no rows, so half a recording is not taken for a
            // whole one.
            result.samples = RecordedRows();
            return result;
        }
        if (got == 0)
            break;
        if (!csv.feed(piece.data(), std::size_t(got), take))
            return result;   // the header said it is no recording
    }
    // True for an empty file, and for one whose first line has no line end, because the splitter
    // then completed no record.
    if (!haveHeader) {
        result.error = QCoreApplication::translate(
                           "Recording", "%1 is not a recording: it has no header line")
                           .arg(path);
        return result;
    }
    rows.finish();

    QStringList notes;
    if (csv.midRecord())
        notes << QCoreApplication::translate(
            "Recording", "The last row was cut short (the recording was interrupted while "
                         "writing it) and is left out.");
    if (unreadable > 0)
        notes << QCoreApplication::translate(
                     "Recording", "%1 row(s) could not be read and are left out, the first on line %2.")
                     .arg(unreadable)
                     .arg(firstUnreadable);
    result.note = notes.join(QLatin1Char(' '));
    // The read also succeeds with rows left out; the note tells the user which.
    result.ok = true;
    return result;
}

Recorder::Recorder(LiveFeed &feed, QObject *parent) : QObject(parent)
{
    // The connection lasts as long as the recorder, and take drops the samples that come while
    // nothing is being recorded.
    connect(&feed, &LiveFeed::sampled, this, &Recorder::take);
}

bool Recorder::start(const QString &path, bool overwrite)
{
    // Asked before open, which ends a running recording even when it then fails; listeners must
    // hear of that end.
    const bool was = isRecording();
    if (!m_writer.open(path, overwrite)) {
        if (was)
            emit recordingChanged(false);
        return false;
    }
    emit recordingChanged(true);
    return true;
}

void Recorder::stop()
{
    if (!isRecording())
        return;
    m_writer.close();
    emit recordingChanged(false);
}

void Recorder::take(const Sample &sample)
{
    if (!isRecording())
        return;
    // After a failure the writer has already closed itself, so only the signals remain: the reason
    // first, then the end.
    if (!m_writer.write(sample)) {
        emit failed(m_writer.error());
        emit recordingChanged(false);
    }
}

} // namespace live
