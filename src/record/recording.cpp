#include "record/recording.h"

#include "core/textfile.h"

#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace live {

namespace {

const QString TimeColumn = QStringLiteral("time");
const QString SourceColumn = QStringLiteral("source");
const QString LinkColumn = QStringLiteral("link");
const QString ThresholdColumn = QStringLiteral("lambda_threshold_raw");

QString rawColumn(Channel c) { return channelName(c) + QStringLiteral("_raw"); }
QString shownColumn(Channel c) { return channelName(c) + QStringLiteral("_shown"); }

QString quoted(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString out = field;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString timeText(const QDateTime &time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Splits text into CSV records. A record is complete only when its line end was read; the text
// after the last line end, if any, comes back in rest.
std::vector<QStringList> parseRecords(const QString &text, QString *rest)
{
    std::vector<QStringList> records;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    qsizetype recordStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            inQuotes = true;
        } else if (ch == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            fields << field;
            field.clear();
            records.push_back(fields);
            fields.clear();
            recordStart = i + 1;
        } else {
            field += ch;
        }
    }
    *rest = text.mid(recordStart);
    return records;
}

std::optional<std::uint8_t> rawValue(const QString &text, bool *ok)
{
    *ok = true;
    if (text.isEmpty())
        return std::nullopt;
    bool number = false;
    const uint v = text.toUInt(&number);
    if (!number || v > 255) {
        *ok = false;
        return std::nullopt;
    }
    return std::uint8_t(v);
}

} // namespace

QStringList csvHeader()
{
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
    return QString::fromLocal8Bit(std::strerror(err));
}


} // namespace

bool RecordingWriter::open(const QString &path, bool overwrite)
{
    close();
    m_error.clear();
    m_rows = 0;
    m_path = path;
    const QByteArray header =
        (csvHeader().join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
    const QByteArray name = QFile::encodeName(path);
    auto cannotWrite = [&](const QString &reason) {
        m_error = QStringLiteral("%1 cannot be written: %2").arg(path, reason);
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
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                m_error = QStringLiteral("%1 already exists; it was left as it is").arg(path);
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
    m_size = header.size();
    return true;
}

bool RecordingWriter::write(const Sample &sample)
{
    if (m_fd < 0)
        return false;
    // One write of the whole row: a crash leaves at most this row cut short.
    const QByteArray row = (csvRow(sample) + QStringLiteral("\r\n")).toUtf8();
    if (!textfile::writeAll(m_fd, row)) {
        const int err = errno;
        // The part of the row a full disk took is taken back: the file ends with a whole row.
        (void)::ftruncate(m_fd, off_t(m_size));
        m_error = QStringLiteral("%1: the recording stopped, a row could not be written: %2")
                      .arg(m_path, systemText(err));
        close();
        return false;
    }
    m_size += row.size();
    ++m_rows;
    return true;
}

void RecordingWriter::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

RecordingRead readRecording(const QString &path)
{
    RecordingRead result;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.error = QStringLiteral("%1 is not a file").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return result;
    }
    QString rest;
    const std::vector<QStringList> records =
        parseRecords(QString::fromUtf8(file.readAll()), &rest);
    if (records.empty()) {
        result.error = QStringLiteral("%1 is not a recording: it has no header line").arg(path);
        return result;
    }
    QHash<QString, int> column;
    for (int i = 0; i < records[0].size(); ++i)
        column.insert(records[0][i], i);
    for (const QString &needed : {TimeColumn, LinkColumn}) {
        if (!column.contains(needed)) {
            result.error =
                QStringLiteral("%1 is not a recording: its header has no column %2").arg(path, needed);
            return result;
        }
    }
    const int width = int(records[0].size());
    auto field = [&](const QStringList &r, const QString &name) {
        const int i = column.value(name, -1);
        return i >= 0 ? r[i] : QString();
    };

    int unreadable = 0;
    int firstUnreadable = 0;
    for (std::size_t n = 1; n < records.size(); ++n) {
        const QStringList &r = records[n];
        if (r.size() == 1 && r[0].isEmpty())
            continue;   // an empty line
        bool good = r.size() == width;
        Sample s;
        if (good) {
            s.time = QDateTime::fromString(field(r, TimeColumn), Qt::ISODateWithMs).toLocalTime();
            good = s.time.isValid();
        }
        if (good) {
            const QString source = field(r, SourceColumn);
            s.source = source == sourceName(Source::GasCalibration)      ? Source::GasCalibration
                       : source == sourceName(Source::LambdaAcquisition) ? Source::LambdaAcquisition
                                                                         : Source::LiveTick;
            const QString link = field(r, LinkColumn);
            if (link == linkName(Link::OnLine))
                s.link = Link::OnLine;
            else if (link == linkName(Link::OffLine))
                s.link = Link::OffLine;
            else if (link == linkName(Link::NotRead))
                s.link = Link::NotRead;
            else
                good = false;
        }
        for (int c = 0; good && c < ChannelCount; ++c) {
            bool ok = false;
            const auto raw = rawValue(field(r, rawColumn(Channel(c))), &ok);
            good = ok;
            if (raw)
                s.values[std::size_t(c)] = Reading{*raw, field(r, shownColumn(Channel(c)))};
        }
        if (good) {
            bool ok = false;
            s.lambdaThreshold = rawValue(field(r, ThresholdColumn), &ok);
            good = ok;
        }
        if (!good) {
            if (unreadable++ == 0)
                firstUnreadable = int(n) + 1;
            continue;
        }
        result.samples.push_back(std::move(s));
    }
    QStringList notes;
    if (!rest.isEmpty())
        notes << QStringLiteral("The last row was cut short (the recording was interrupted while "
                                "writing it) and is left out.");
    if (unreadable > 0)
        notes << QStringLiteral("%1 row(s) could not be read and are left out, the first on line %2.")
                     .arg(unreadable)
                     .arg(firstUnreadable);
    result.note = notes.join(QLatin1Char(' '));
    result.ok = true;
    return result;
}

Recorder::Recorder(LiveFeed &feed, QObject *parent) : QObject(parent)
{
    connect(&feed, &LiveFeed::sampled, this, &Recorder::take);
}

bool Recorder::start(const QString &path, bool overwrite)
{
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
    if (!m_writer.write(sample)) {
        emit failed(m_writer.error());
        emit recordingChanged(false);
    }
}

} // namespace live
