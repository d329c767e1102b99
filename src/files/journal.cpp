/*
 * Turns the board session's write notes into change rows, a CSV file and undo steps. cellWritten
 * queues each note with its time; groupEnded takes the ended group out of the queue, settles the
 * outcomes and passes real changes to append, which stores a row in memory before trying the file.
 * nextUndo walks back over the same rows and uses m_undone to pass over steps already put back. No
 * note arrives before attach, and startConnection sets the path and clears the previous
 * connection's rows.
 */
#include "files/journal.h"

#include "core/text_forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// RFC 4180: a field with a comma, a quote or a line break goes in quotes, its quotes doubled.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // The inner quotes are doubled before the outer ones go on, otherwise those would be doubled
    // too: a"b becomes "a""b".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Differs does not come from here: a write's own outcome cannot show it, so groupEnded sets it
// from the read-back.
JournalOutcome outcomeOf(WriteOutcome write)
{
    switch (write) {
    case WriteOutcome::Acknowledged:
        return JournalOutcome::Stored;
    case WriteOutcome::Unconfirmed:
        return JournalOutcome::Unconfirmed;
    case WriteOutcome::NotSent:
        break;
    }
    return JournalOutcome::NotSent;
}

} // namespace

QString journalOutcomeName(JournalOutcome outcome)
{
    // These words are not translated, so the outcome column reads the same in every language.
    switch (outcome) {
    case JournalOutcome::Stored:
        return QStringLiteral("stored");
    case JournalOutcome::Unconfirmed:
        return QStringLiteral("unconfirmed");
    case JournalOutcome::Differs:
        return QStringLiteral("differs");
    case JournalOutcome::NotSent:
        break;
    }
    return QStringLiteral("not sent");
}

QString journalUndoSource()
{
    return QStringLiteral("undo");
}

QString journalHeaderLine()
{
    // The nine columns must stay in the order of the fields in journalCsvLine.
    return QStringLiteral("time,source,cell,name,old_raw,old_shown,new_raw,new_shown,outcome\r\n");
}

QString journalUnknownText()
{
    return QCoreApplication::translate("Journal", "not known");
}

QString journalSourceText(const QString &source)
{
    // The names the writes are grouped under, as their makers give them.
    const QString cancelled = QStringLiteral(", cancelled");
    // The suffix is taken off first and the rest translated by a second call, so "load X.VPE,
    // cancelled" still gets its load wording.
    if (source.endsWith(cancelled))
        return QCoreApplication::translate("Journal", "%1, cancelled")
            .arg(journalSourceText(source.chopped(cancelled.size())));
    const QString load = QStringLiteral("load ");
    if (source.startsWith(load))
        return QCoreApplication::translate("Journal", "load %1").arg(source.mid(load.size()));
    const QString cliWrite = QStringLiteral("cli write ");
    if (source.startsWith(cliWrite))
        return QCoreApplication::translate("Journal", "command line: write %1")
            .arg(source.mid(cliWrite.size()));
    if (source == QLatin1String("reset"))
        return QCoreApplication::translate("Journal", "reset");
    if (source == QLatin1String("cli reset"))
        return QCoreApplication::translate("Journal", "command line: reset");
    if (source == journalUndoSource())
        return QCoreApplication::translate("Journal", "undo");
    if (source == QLatin1String("restore as found"))
        return QCoreApplication::translate("Journal", "restore as found");
    if (source == QLatin1String("restore safety copy"))
        return QCoreApplication::translate("Journal", "restore safety copy");
    if (source == BoardSession::ungroupedSource())
        return QCoreApplication::translate("Journal", "write");
    if (source == QLatin1String("calibration: rpm setting"))
        return QCoreApplication::translate("Journal", "calibration: rpm setting");
    if (source == QLatin1String("calibration: lambda probe"))
        return QCoreApplication::translate("Journal", "calibration: lambda probe");
    if (source == QLatin1String("calibration: gas"))
        return QCoreApplication::translate("Journal", "calibration: gas");
    // An editor's control by its name, the same in every language.
    return source;
}

QString journalTimeText(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    // The sign is added separately, so the minutes come from the magnitude: an offset of -12600
    // seconds gives 210 minutes and "-03:30".
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
           + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1:%2")
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString journalCsvLine(const JournalRow &row, const CellUnits &units)
{
    // The file's numbers keep a point in every language.
    const FileNumbers fileNumbers;
    // An unknown old value leaves old_raw empty, which tells it apart from a known 0 whatever the
    // language of old_shown.
    const QStringList fields = {
        journalTimeText(row.time),
        row.source,
        QString::number(row.cell),
        cellName(row.cell),
        row.oldRaw ? QString::number(*row.oldRaw) : QString(),
        row.oldRaw ? cellShownText(row.cell, *row.oldRaw, units) : journalUnknownText(),
        QString::number(row.newRaw),
        cellShownText(row.cell, row.newRaw, units),
        journalOutcomeName(row.outcome),
    };
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csvField(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

Journal::Journal(CellUnits units) : m_units(std::move(units)) {}

// Defined here because deleting the QFile needs its full type, which the header only declares.
Journal::~Journal() = default;

void Journal::attach(BoardSession &board)
{
    // The board is kept as well as observed, since groupEnded looks up read-back values in its
    // record.
    m_board = &board;
    board.setWriteObserver({[this](const BoardSession::CellWriteNote &note) { cellWritten(note); },
                            [this](std::uint64_t group) { groupEnded(group); }});
}

void Journal::startConnection(const QString &filePath)
{
    // Undone steps go together with the rows they refer to. Clearing the error lets append try a
    // file again after a failure on the previous connection.
    m_rows.clear();
    m_undone.clear();
    m_file.reset();
    m_fileError.clear();
    m_fileErrorReason.clear();
    m_path = filePath;
}

void Journal::cellWritten(const BoardSession::CellWriteNote &note)
{
    // The time is taken as each note arrives, so the rows of a long group show when each write was
    // made, not when the group ended.
    m_pending.push_back({note, QDateTime::currentDateTime()});
}

void Journal::groupEnded(std::uint64_t group)
{
    std::vector<Pending> ended;
    // Only this group's notes leave the queue, in the order they came; notes of other groups wait
    // for their own end.
    auto inGroup = [group](const Pending &p) { return p.note.group == group; };
    std::copy_if(m_pending.begin(), m_pending.end(), std::back_inserter(ended), inGroup);
    std::erase_if(m_pending, inGroup);
    bool added = false;
    for (const Pending &p : ended) {
        const BoardSession::CellWriteNote &n = p.note;
        JournalOutcome outcome = outcomeOf(n.outcome);
        // A cell read after an acknowledged write (the record then holds it as read, not as
        // written) was read back inside the group.
        if (outcome == JournalOutcome::Stored && m_board) {
            // For example, a cell sent 40 and read back as 38 turns from Stored to Differs.
            const CellState now = m_board->image().cell(n.cell);
            if (now.known == Known::Read && now.value != n.value)
                outcome = JournalOutcome::Differs;
        }
        // With a known and equal old value, an unconfirmed or unsent write gives no row either.
        const bool oldKnown = n.before.current();
        // A write of what the cell already held changes nothing, unless the board now holds
        // something else.
        if (oldKnown && n.before.value == n.value && outcome != JournalOutcome::Differs)
            continue;
        JournalRow row;
        row.time = p.time;
        row.source = n.source;
        row.cell = n.cell;
        if (oldKnown)
            row.oldRaw = n.before.value;
        row.newRaw = n.value;
        row.outcome = outcome;
        row.step = n.group;
        append(row);
        added = true;
    }
    // Told once per group, and not at all when no write of it gave a row.
    if (added && onRowsAdded)
        onRowsAdded();
}

void Journal::append(const JournalRow &row)
{
    m_rows.push_back(row);
    // The row is already in memory here, so list and undo work without a path. After one failure
    // the file is left alone until the next startConnection, which keeps the error from being told
    // for each row.
    if (m_path.isEmpty() || !m_fileError.isEmpty())
        return;
    auto fail = [this](const QString &why) {
        // Both texts go in with one arg call, so a "%2" inside the path is not taken for a
        // placeholder.
        m_fileError = QCoreApplication::translate("Journal",
                                                  "The journal of changes cannot be written to "
                                                  "%1: %2. The changes are kept for this session "
                                                  "only.")
                          .arg(QDir::toNativeSeparators(m_path), why);
        m_fileErrorReason = why;
        m_file.reset();
        if (onFileError)
            onFileError(m_fileError);
    };
    // Opening waits for the first row, so a connection without changes leaves no file behind.
    if (!m_file) {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!QDir().mkpath(folder)) {
            fail(QCoreApplication::translate("Journal", "the folder %1 could not be made")
                     .arg(QDir::toNativeSeparators(folder)));
            return;
        }
        auto file = std::make_unique<QFile>(m_path);
        // Unbuffered: each row goes to the file in one write, so a process killed between two
        // rows leaves every earlier row whole.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            fail(file->errorString());
            return;
        }
        // Handed over only once open, so a set m_file means a file that can be written.
        m_file = std::move(file);
        // Appending to a file that already has content must not repeat the header.
        if (m_file->size() == 0) {
            const QByteArray header = journalHeaderLine().toUtf8();
            if (m_file->write(header) != header.size()) {
                fail(m_file->errorString());
                return;
            }
        }
    }
    const QByteArray line = journalCsvLine(row, m_units).toUtf8();
    // The length compared is that of the UTF-8 bytes, so a row written only in part counts as a
    // failure.
    if (m_file->write(line) != line.size() || !m_file->flush())
        fail(m_file->errorString());
}

std::optional<Journal::UndoStep> Journal::nextUndo() const
{
    // The loop has no increment of its own: gathering a step's rows moves the iterator, also for
    // steps that are then passed over.
    for (auto it = m_rows.rbegin(); it != m_rows.rend();) {
        const std::uint64_t step = it->step;
        UndoStep undo;
        undo.step = step;
        undo.source = it->source;
        std::vector<const JournalRow *> rows;
        // groupEnded adds a group's rows together, so the rows of one step are neighbours.
        for (; it != m_rows.rend() && it->step == step; ++it)
            rows.push_back(&*it);
        if (undo.source == journalUndoSource()
            || std::find(m_undone.begin(), m_undone.end(), step) != m_undone.end())
            continue;
        // Oldest first, so a cell written twice in the step goes back to what it held before
        // the first write.
        std::reverse(rows.begin(), rows.end());
        for (const JournalRow *r : rows) {
            // Unconfirmed writes are kept, because the board may have stored them.
            if (r->outcome == JournalOutcome::NotSent)
                continue;
            // The first row of a cell decides: written 20 to 30 and then 30 to 40 in one step, it
            // goes back to 20. If that first old value is unknown, a later known one does not
            // replace it.
            const auto same = [r](const CellWrite &w) { return w.address == r->cell; };
            if (std::any_of(undo.writes.begin(), undo.writes.end(), same)
                || std::find(undo.unknown.begin(), undo.unknown.end(), r->cell)
                       != undo.unknown.end())
                continue;
            if (r->oldRaw)
                undo.writes.push_back({quint8(r->cell), *r->oldRaw});
            else
                undo.unknown.push_back(r->cell);
        }
        if (undo.writes.empty() && undo.unknown.empty())
            continue;   // nothing of it reached the board
        // The rows were in writing order; sorting gives the ascending order that writeCells
        // expects of its caller.
        std::sort(undo.writes.begin(), undo.writes.end(),
                  [](const CellWrite &a, const CellWrite &b) { return a.address < b.address; });
        std::sort(undo.unknown.begin(), undo.unknown.end());
        return undo;
    }
    return std::nullopt;
}

void Journal::markUndone(std::uint64_t step)
{
    // This only records the step; it writes nothing to the board and keeps the rows in the list.
    m_undone.push_back(step);
}
