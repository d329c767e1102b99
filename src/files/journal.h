#pragma once
// The journal: every change the tool made to a board cell, in the order made, kept in memory
// for the window's list and undo, and written row by row to a CSV file per connection, so that
// afterwards a fitter can say what was changed, from what, and what became of each write.
//
// It observes the board session's cell writes. A group of writes (one editor change, a load, a
// reset, a restore, a calibration's store, an undo) gives its rows when the group ends, so a
// cell read back inside the group is told as stored or as differing from what was sent.
#include "core/board_addresses.h"
#include "core/cell_texts.h"
#include "link/board_session.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFile;

enum class JournalOutcome {
    Stored,      // acknowledged, or read back equal where the operation reads back
    Unconfirmed, // no reply came: the board may or may not hold it
    Differs,     // read back another value than the one sent
    NotSent,     // off line or refused
};
// "stored", "unconfirmed", "differs", "not sent": the words of the file's outcome column.
QString journalOutcomeName(JournalOutcome outcome);

struct JournalRow {
    QDateTime time;
    QString source;
    int cell = 0;
    // What the cell held before; none when the tool did not know.
    std::optional<std::uint8_t> oldRaw;
    std::uint8_t newRaw = 0;
    JournalOutcome outcome = JournalOutcome::NotSent;
    // The group of writes the row belongs to: one step of undo.
    std::uint64_t step = 0;
};

// The source of the writes an undo makes; its steps are never undone themselves.
QString journalUndoSource();

// The file's header line and one row as a CSV line (RFC 4180 quoting, CRLF ending). The time is
// ISO 8601 with milliseconds and the UTC offset; the shown forms are those the pages show.
QString journalHeaderLine();
QString journalCsvLine(const JournalRow &row, const CellUnits &units);
// What the old columns say for a cell whose old value the tool did not know.
QString journalUnknownText();
// A row's source as the window shows it, in the fitter's language ("load AUDI.VPE" reads
// "caricamento AUDI.VPE" in Italian); an editor's source, the control's name, as it is. The
// file keeps the source as made.
QString journalSourceText(const QString &source);
// "2026-12-25T09:14:03.250+01:00"
QString journalTimeText(const QDateTime &time);

class Journal {
public:
    explicit Journal(CellUnits units);
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Observes the session's writes from now on (the session must outlive the journal, or be
    // given another observer first).
    void attach(BoardSession &board);
    // The shown forms of rows written from now on.
    void setUnits(CellUnits units) { m_units = std::move(units); }

    // A new connection: the rows so far are forgotten and the next go to the file (made with
    // its folder at the first row; none: kept in memory only).
    void startConnection(const QString &filePath);
    QString filePath() const { return m_path; }
    // Why the file could not be written; empty while it could.
    QString fileError() const { return m_fileError; }
    // The reason alone ("Permission denied", "the folder ... could not be made"), for a front end
    // that words the rest itself; empty while the file could be written.
    QString fileErrorReason() const { return m_fileErrorReason; }
    // Told once per connection when the file cannot be written; the rows stay in memory.
    std::function<void(const QString &error)> onFileError;
    // Told after the rows of a group have been added.
    std::function<void()> onRowsAdded;

    // This connection's rows, oldest first.
    const std::vector<JournalRow> &rows() const { return m_rows; }

    // What an undo would put back: the last step of this connection not yet undone that changed
    // something (not an undo's own step, not a step whose writes were all not sent).
    struct UndoStep {
        std::uint64_t step = 0;
        QString source;
        // The cells to put back, each with the value it held before the step, ascending by cell.
        std::vector<CellWrite> writes;
        // Cells the step wrote whose old value the tool did not know: they cannot be put back.
        std::vector<int> unknown;
    };
    std::optional<UndoStep> nextUndo() const;
    // The step has been put back; the next undo goes to the one before it.
    void markUndone(std::uint64_t step);

private:
    void cellWritten(const BoardSession::CellWriteNote &note);
    void groupEnded(std::uint64_t group);
    void append(const JournalRow &row);

    CellUnits m_units;
    BoardSession *m_board = nullptr;
    struct Pending {
        BoardSession::CellWriteNote note;
        QDateTime time;
    };
    std::vector<Pending> m_pending;
    std::vector<JournalRow> m_rows;
    std::vector<std::uint64_t> m_undone;
    QString m_path;
    std::unique_ptr<QFile> m_file;
    QString m_fileError;
    QString m_fileErrorReason;
};
