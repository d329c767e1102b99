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

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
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

// The rows of a recording read back, kept compactly so that a whole day of them stays small: per
// row its time, who read it, the link and the raw bytes (with which of them were read). A shown
// text is kept once per channel and raw byte, with the rows where that byte's text changed (a
// language change, a filtered value shown finer than its byte), and looked up when asked for.
class RecordedRows {
public:
    std::size_t size() const { return m_ms.size(); }
    bool empty() const { return m_ms.empty(); }
    // A row as it was written (its time in local time).
    Sample operator[](std::size_t row) const;
    Sample at(std::size_t row) const { return (*this)[row]; }
    // The same without the shown texts and with the time in UTC: what a plot of the row needs,
    // without a text looked up for each value and a conversion to local time.
    Sample withoutTexts(std::size_t row) const;

    qint64 msecs(std::size_t row) const { return m_ms[row]; }   // since the epoch
    Link link(std::size_t row) const;
    Source source(std::size_t row) const;
    std::optional<std::uint8_t> raw(std::size_t row, Channel channel) const;
    // What the window showed for the channel then; empty where it was not read or showed none.
    QString shown(std::size_t row, Channel channel) const;
    std::optional<Reading> reading(std::size_t row, Channel channel) const;
    std::optional<std::uint8_t> lambdaThreshold(std::size_t row) const;

    // The row the cursor at ms stands on: the last one at or before it, taking a row stamped
    // before the one above it (the clock set back) as at that one's time; none before the first.
    std::optional<std::size_t> rowAt(qint64 ms) const;

    // The bytes these rows hold on the heap and in themselves, as the containers account them.
    std::size_t memoryBytes() const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Sample;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Sample;
        const_iterator() = default;
        Sample operator*() const { return (*m_rows)[m_row]; }
        const_iterator &operator++()
        {
            ++m_row;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_row;
            return before;
        }
        friend bool operator==(const const_iterator &, const const_iterator &) = default;

    private:
        friend class RecordedRows;
        const_iterator(const RecordedRows *rows, std::size_t row) : m_rows(rows), m_row(row) {}
        const RecordedRows *m_rows = nullptr;
        std::size_t m_row = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend class RowCollector;
    // The bit of the present mask that says the lambda threshold was there.
    static constexpr int ThresholdBit = ChannelCount;
    struct Packed {
        std::array<std::uint8_t, ChannelCount> raw{};
        std::uint8_t threshold = 0;
        std::uint8_t linkAndSource = 0;   // link in the low two bits, source in the next two
        std::uint16_t present = 0;        // a bit per channel, then ThresholdBit
    };
    // From this row on, the channel's raw byte showed texts[text].
    struct TextFrom {
        std::uint32_t row = 0;
        std::uint32_t text = 0;
    };

    std::vector<qint64> m_ms;
    std::vector<Packed> m_rows;
    bool m_inOrder = true;   // every row stamped at or after the one above it
    std::vector<QString> m_texts;
    // At channel * 256 + raw byte, in row order; empty while no row was read.
    std::vector<std::vector<TextFrom>> m_textFrom;
};

// A recording read back: the samples of its whole rows, and a note where it had to leave
// something out (a last row cut in the middle, a row it could not read). Read in one pass over
// the file, a piece at a time.
struct RecordingRead {
    bool ok = false;            // false: not a recording at all (error says why)
    QString error;
    RecordedRows samples;
    QString note;               // empty when every row was read
};
RecordingRead readRecording(const QString &path);
// How much of the file the reader holds at a time.
constexpr std::size_t RecordingReadPiece = 256 * 1024;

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
