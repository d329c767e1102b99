#pragma once
// A recording: one CSV row per sample, written at every row, so a recording that is stopped or
// cut by a crash is a readable CSV up to its last row.
//
// Columns: time (ISO 8601 with milliseconds and the UTC offset), source, link, then for each
// channel <name>_raw and <name>_shown, then lambda_threshold_raw. A value not read is an empty
// field. Fields holding a comma, a quote or a line break are quoted, quotes doubled (RFC 4180);
// lines end in CRLF; UTF-8 without a byte-order mark.
#include "record/live_feed.h"
#include "record/live_sample.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace live {

QStringList csvHeader();
QString csvRow(const Sample &sample);   // without the line end

// Writes a recording file.
class RecordingWriter {
public:
    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter &) = delete;
    RecordingWriter &operator=(const RecordingWriter &) = delete;
    // Creates the file and writes the header; false with the reason in error(), and no file left
    // behind, when it cannot. An existing file is replaced only with overwrite set, and only as
    // every file of ours is (textfile::replaceFile): an ordinary file, not write-protected.
    bool open(const QString &path, bool overwrite);
    // One row, written whole; false (and closed, with error() set) when it cannot be, and then
    // the part of it that was written is taken back, so the file ends with its last whole row.
    bool write(const Sample &sample);
    void close();

    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    qint64 rows() const { return m_rows; }

private:
    int m_fd = -1;
    // The length of the header and the whole rows.
    qint64 m_size = 0;
    QString m_path;
    QString m_error;
    qint64 m_rows = 0;
};

// A recording read back: the samples of its whole rows, and a note where it had to leave
// something out (a last row cut in the middle, a row it could not read).
struct RecordingRead {
    bool ok = false;            // false: not a recording at all (error says why)
    QString error;
    std::vector<Sample> samples;
    QString note;               // empty when every row was read
};
RecordingRead readRecording(const QString &path);

// Keeps a recording of a feed: every sample the feed passes on becomes a row while recording.
class Recorder : public QObject {
    Q_OBJECT
public:
    explicit Recorder(LiveFeed &feed, QObject *parent = nullptr);

    bool start(const QString &path, bool overwrite);   // false: error() says why
    void stop();
    bool isRecording() const { return m_writer.isOpen(); }
    QString path() const { return m_writer.path(); }
    QString error() const { return m_writer.error(); }
    qint64 rows() const { return m_writer.rows(); }

signals:
    // Recording started or stopped (also when a write failed: failed() comes first).
    void recordingChanged(bool recording);
    void failed(const QString &error);

private:
    void take(const Sample &sample);
    RecordingWriter m_writer;
};

} // namespace live
