/*
 * Keeps jobs in an SQL database, an SQLite file or a PostgreSQL server, chosen by the form of the
 * location. Store::open() connects and brings the schema up to date before it hands out a Store,
 * so the other methods can count on the tables. save() writes a job and its rows in one
 * transaction; list(), listAfter() and count() share one filter, and job() rebuilds a whole job
 * from four tables. The connection is looked up by name in Qt's registry, and m_error keeps the
 * text of a failed statement.
 */
#include "history/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>
#include <QVariant>

#include <atomic>

namespace history {

namespace {

// Times are kept as UTC text, which sorts as the times do in both databases.
QString timeText(const QDateTime &t)
{
    if (!t.isValid())
        return QString();
    // The fields have a fixed width and run from year to millisecond, so comparing two texts
    // compares their times. Without the padding or the change to UTC, the sorting and the range
    // terms on started_at would go wrong.
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// NULL and an empty text both mean no time, as for a job that has not ended. Otherwise the UTC
// text comes back as local time: 10:00 stored is 12:00 in a zone two hours ahead, the same
// instant.
QDateTime timeFrom(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QDateTime();
    QDateTime t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    t.setTimeZone(QTimeZone::utc());
    return t.toLocalTime();
}

// An absent value becomes a typed null, bound as SQL NULL, so "no odometer reading" stays apart
// from a reading of 0. intFrom() is the way back.
QVariant optionalInt(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}

QVariant optionalText(const std::optional<Cells> &cells)
{
    return cells ? QVariant(cellsText(*cells)) : QVariant(QMetaType::fromType<QString>());
}

// A text column is never NULL: an empty field is an empty text.
QVariant text(const QString &s)
{
    // A null QString could be bound as SQL NULL. The columns' DEFAULT '' does not step in for a
    // NULL given explicitly, so NOT NULL would refuse the row.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

std::optional<int> intFrom(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// The statements of each migration, in order; {id} is the dialect's auto-numbered key, {ctext} a
// text compared byte by byte (PostgreSQL's databases may collate by language; the plate
// search's range and the order of times need the plain order SQLite has).
struct Migration {
    // Must rise along the list: schemaVersion() takes the last entry's number as the newest.
    int version;
    std::vector<const char *> statements;
};

// A schema change goes in as a new entry at the end. migrate() skips the versions a database
// already has, so an edit to an applied entry would not reach existing databases. Within an entry
// the statements run in order, with jobs made before its indexes and before the tables that refer
// to it. jobs_started carries id as well as started_at because the listings sort by both.
const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> list = {
        {1,
         {
             "CREATE TABLE jobs ("
             " id {id},"
             " uid TEXT NOT NULL UNIQUE,"
             " started_at {ctext} NOT NULL,"
             " ended_at TEXT,"
             " fitter TEXT NOT NULL DEFAULT '',"
             " plate {ctext} NOT NULL DEFAULT '',"
             " plate_shown TEXT NOT NULL DEFAULT '',"
             " vin TEXT NOT NULL DEFAULT '',"
             " make_model TEXT NOT NULL DEFAULT '',"
             " odometer_km INTEGER,"
             " hardware_version INTEGER,"
             " as_found TEXT,"
             " as_left TEXT,"
             " origin TEXT NOT NULL DEFAULT '',"
             " pc TEXT NOT NULL DEFAULT '',"
             " changes_count INTEGER NOT NULL DEFAULT 0)",
             "CREATE INDEX jobs_started ON jobs (started_at, id)",
             "CREATE INDEX jobs_plate ON jobs (plate, started_at)",
             "CREATE INDEX jobs_vin ON jobs (vin)",
             "CREATE INDEX jobs_as_left ON jobs (as_left)",
             "CREATE TABLE job_changes ("
             " job_id BIGINT NOT NULL REFERENCES jobs (id) ON DELETE CASCADE,"
             " seq INTEGER NOT NULL,"
             " at TEXT NOT NULL,"
             " source TEXT NOT NULL,"
             " cell INTEGER NOT NULL,"
             " old_raw INTEGER,"
             " new_raw INTEGER NOT NULL,"
             " outcome TEXT NOT NULL,"
             " PRIMARY KEY (job_id, seq))",
             "CREATE TABLE job_calibrations ("
             " job_id BIGINT NOT NULL REFERENCES jobs (id) ON DELETE CASCADE,"
             " seq INTEGER NOT NULL,"
             " at TEXT NOT NULL,"
             " procedure_name TEXT NOT NULL,"
             " result TEXT NOT NULL,"
             " kept INTEGER NOT NULL,"
             " PRIMARY KEY (job_id, seq))",
             "CREATE TABLE job_events ("
             " job_id BIGINT NOT NULL REFERENCES jobs (id) ON DELETE CASCADE,"
             " seq INTEGER NOT NULL,"
             " at TEXT NOT NULL,"
             " kind TEXT NOT NULL,"
             " detail TEXT NOT NULL,"
             " PRIMARY KEY (job_id, seq))",
             // Jobs of this PC not yet on the workshop's server (used in the local file only).
             "CREATE TABLE outbox (uid TEXT PRIMARY KEY, queued_at TEXT NOT NULL)",
         }},
    };
    return list;
}

QString connectionName()
{
    // Qt's connection names are shared by the whole program, and adding one under a name in use
    // replaces the older connection. The atomic counter gives two Stores different names even when
    // threads open them at once.
    static std::atomic<int> n{0};
    return QStringLiteral("kes-history-%1").arg(++n);
}

// LIKE's own characters in a text the fitter typed match only themselves.
QString likeEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // The backslash is escaped too, as it is the escape character named in the query. A_1%
        // becomes A\_1\%.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

// The match is exact, in lower case. open() takes any other location as the path of an SQLite
// file.
bool isServerUrl(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"))
           || location.startsWith(QLatin1String("postgres://"));
}

std::optional<ServerAddress> parseServerUrl(const QString &url, QString *error)
{
    // The error pointer may be null; the caller then learns only that parsing failed.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QString rest = url;
    // 13 and 11 are the lengths of the two prefixes, so rest begins at the user name.
    if (rest.startsWith(QLatin1String("postgresql://")))
        rest = rest.mid(13);
    else if (rest.startsWith(QLatin1String("postgres://")))
        rest = rest.mid(11);
    else
        return fail(QCoreApplication::translate("HistoryStore", "%1 is not a postgresql:// address").arg(url));
    // The last @ divides user from host, so an earlier one stays in the user part. The result is
    // -1 without any @ and 0 with an empty user, and both are refused.
    const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return fail(QCoreApplication::translate("HistoryStore", "%1 names no user: postgresql://USER@HOST[:PORT]/DB").arg(url));
    const QString userPart = rest.left(at);
    // Checked before decoding, so a colon written as %3A may still be part of a user name. Unlike
    // the other messages here, this one does not repeat the address, which would show the
    // password.
    if (userPart.contains(QLatin1Char(':')))
        return fail(QCoreApplication::translate("HistoryStore", "The history address must not carry a password: put it in ~/.pgpass or "
                       "PGPASSWORD."));
    const QString hostPart = rest.mid(at + 1);
    const qsizetype slash = hostPart.indexOf(QLatin1Char('/'));
    // Refuses both a missing slash and a slash with nothing after it.
    if (slash < 0 || slash == hostPart.size() - 1)
        return fail(QCoreApplication::translate("HistoryStore", "%1 names no database: postgresql://USER@HOST[:PORT]/DB").arg(url));
    ServerAddress address;
    // Decoding comes after the splitting, so an encoded slash, colon or @ stays inside its own
    // field. From srv:5433/jobs after the @, the database is jobs, and srv:5433 is left for the
    // port step.
    address.user = QUrl::fromPercentEncoding(userPart.toUtf8());
    address.database = QUrl::fromPercentEncoding(hostPart.mid(slash + 1).toUtf8());
    QString hostPort = hostPart.left(slash);
    // A port after the last colon; a socket folder ("%2Ftmp%2Fpg") is percent-encoded.
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    // A host in brackets without a port ends in ], so the colons inside the brackets are not taken
    // for the one before a port.
    if (colon >= 0 && !hostPort.endsWith(QLatin1Char(']'))) {
        bool ok = false;
        const int port = hostPort.mid(colon + 1).toInt(&ok);
        // ok is false for letters and for an empty port, as in "srv:"; 0 and 65536 fail the range.
        if (!ok || port <= 0 || port > 65535)
            return fail(QCoreApplication::translate("HistoryStore", "%1: the port is not a number from 1 to 65535").arg(url));
        address.port = port;
        hostPort = hostPort.left(colon);
    }
    address.host = QUrl::fromPercentEncoding(hostPort.toUtf8());
    if (address.host.isEmpty())
        return fail(QCoreApplication::translate("HistoryStore", "%1 names no host").arg(url));
    return address;
}

int schemaVersion()
{
    return migrations().back().version;
}

// Returns null on failure, with the reason in error when a pointer is given. The Store and its
// connection name exist before the connection does, so on each early return the destructor closes
// and unregisters whatever was opened. The local db handles are declared later and so are gone by
// then.
std::unique_ptr<Store> Store::open(const QString &location, QString *error)
{
    std::unique_ptr<Store> store(new Store);
    store->m_location = location;
    store->m_connection = connectionName();
    store->m_server = isServerUrl(location);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::unique_ptr<Store>();
    };
    if (store->m_server) {
        QString why;
        const auto address = parseServerUrl(location, &why);
        if (!address)
            return fail(why);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), store->m_connection);
        if (!db.isValid())
            return fail(QCoreApplication::translate("HistoryStore", "The PostgreSQL driver of Qt SQL is not installed (libqt6sql6-psql)."));
        db.setHostName(address->host);
        db.setPort(address->port);
        db.setUserName(address->user);
        db.setDatabaseName(address->database);
        // Limits the wait for a server that does not answer to about five seconds.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        if (!db.open())
            return fail(QCoreApplication::translate("HistoryStore", "The history server %1 cannot be reached: %2")
                            .arg(location, db.lastError().text()));
    } else {
        const QFileInfo file(location);
        // SQLite makes a missing file but not its folder. mkpath() makes the parent folders as
        // well and also succeeds when the folder is already there.
        if (!QDir().mkpath(file.absolutePath()))
            return fail(QCoreApplication::translate("HistoryStore", "The folder %1 cannot be made.").arg(file.absolutePath()));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->m_connection);
        if (!db.isValid())
            return fail(QCoreApplication::translate("HistoryStore", "The SQLite driver of Qt SQL is not installed (libqt6sql6-sqlite)."));
        db.setDatabaseName(location);
        // Another program on this PC (the window and the command line) may be writing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        // The options count only when set before open(). With them, a statement that meets a lock
        // waits up to ten seconds before it fails.
        if (!db.open())
            return fail(QCoreApplication::translate("HistoryStore", "The history file %1 cannot be opened: %2")
                            .arg(location, db.lastError().text()));
        store->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        store->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    if (!store->migrate())
        return fail(QCoreApplication::translate("HistoryStore", "The history %1 cannot be brought up to date: %2")
                        .arg(location, store->m_error));
    return store;
}

Store::~Store()
{
    {
        // The inner block ends this handle before removeDatabase(), which otherwise warns that the
        // connection is still in use. The false keeps the lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Success does not clear m_error, so its text means something only after a call that has failed.
bool Store::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.exec(sql))
        return true;
    m_error = q.lastError().text();
    return false;
}

// One transaction covers the whole upgrade: lock, read the version, apply what is lacking, record
// it, commit. Both databases undo schema changes on rollback, so a failure halfway leaves the old
// schema. The lock must come before the version is read, or two programs could both read 0 and
// both create the tables. BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN
// would put it off; the server's advisory lock lasts until the transaction ends.
bool Store::migrate()
{
    // One PC at a time: a second one waits, then finds the schema made.
    if (m_server) {
        if (!exec(QStringLiteral("BEGIN"))
            || !exec(QStringLiteral("SELECT pg_advisory_xact_lock(7284051)")))
            return false;
    } else if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return false;
    }
    // A ROLLBACK that fails would overwrite m_error, so the first reason is put back afterwards.
    // The result is false, which lets the failing steps return it directly.
    auto rollback = [this] {
        const QString error = m_error;
        exec(QStringLiteral("ROLLBACK"));
        m_error = error;
        return false;
    };
    if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations "
                             "(version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)")))
        return rollback();
    int have = 0;
    {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        // MAX over an empty table is NULL; COALESCE makes it 0, so a new database gets every
        // migration.
        if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_migrations"))
            || !q.next()) {
            m_error = q.lastError().text();
            return rollback();
        }
        have = q.value(0).toInt();
    }
    // A schema above the known one is refused, as this code cannot tell what changed in it. The
    // text starts in lower case because open() puts it after a colon in its own message.
    if (have > schemaVersion()) {
        m_error = QCoreApplication::translate("HistoryStore", "it was made by a newer Kestrilon (schema %1, this one knows %2)")
                      .arg(have)
                      .arg(schemaVersion());
        return rollback();
    }
    // Both forms number new jobs by themselves, and the listings use that id to order jobs with
    // the same start time.
    const QString id = m_server ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    const QString ctext = m_server ? QStringLiteral("TEXT COLLATE \"C\"") : QStringLiteral("TEXT");
    for (const Migration &m : migrations()) {
        // With have at 0, version 1 is applied; with have at 1 it is skipped, and a database
        // already up to date runs no schema statement here.
        if (m.version <= have)
            continue;
        for (const char *statement : m.statements)
            if (!exec(QString::fromLatin1(statement)
                          .replace(QStringLiteral("{id}"), id)
                          .replace(QStringLiteral("{ctext}"), ctext)))
                return rollback();
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"));
        q.addBindValue(m.version);
        q.addBindValue(timeText(QDateTime::currentDateTime()));
        if (!q.exec()) {
            m_error = q.lastError().text();
            return rollback();
        }
    }
    // A COMMIT that fails may leave the transaction open, so it is rolled back, and the result is
    // then false.
    return exec(QStringLiteral("COMMIT")) || rollback();
}

// Asks the database a trivial question and, if that fails, reconnects one time and asks again. The
// first query sits in its own block so that it is destroyed before the connection is closed.
bool Store::alive()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT 1")))
            return true;
    }
    // A server that was restarted drops the connection: open it again once.
    db.close();
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1"));
}

// Writes the job as a whole, so saving the same job again after each edit is the normal use. The
// uid decides whether it is new or replaces a stored one. Everything happens in one transaction:
// after a failure the stored job is as it was before, and the caller's job is untouched.
bool Store::save(Job &job)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return false;
    }
    auto fail = [&](const QSqlQuery &q) {
        m_error = q.lastError().text();
        db.rollback();
        return false;
    };
    QSqlQuery q(db);
    // A known uid updates its row in place, so the id stays the same from save to save. RETURNING
    // gives that id for an insert and an update alike. The values below are bound by position and
    // must keep the order of the column list.
    q.prepare(QStringLiteral(
        "INSERT INTO jobs (uid, started_at, ended_at, fitter, plate, plate_shown, vin, make_model,"
        " odometer_km, hardware_version, as_found, as_left, origin, pc, changes_count)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (uid) DO UPDATE SET started_at = excluded.started_at,"
        " ended_at = excluded.ended_at, fitter = excluded.fitter, plate = excluded.plate,"
        " plate_shown = excluded.plate_shown, vin = excluded.vin,"
        " make_model = excluded.make_model, odometer_km = excluded.odometer_km,"
        " hardware_version = excluded.hardware_version, as_found = excluded.as_found,"
        " as_left = excluded.as_left, origin = excluded.origin, pc = excluded.pc,"
        " changes_count = excluded.changes_count"
        " RETURNING id"));
    q.addBindValue(job.uid);
    q.addBindValue(timeText(job.start));
    q.addBindValue(job.end.isValid() ? QVariant(timeText(job.end))
                                     : QVariant(QMetaType::fromType<QString>()));
    q.addBindValue(text(job.fitter));
    // The plate is stored twice: normalised for searching, where whereOf() treats the typed plate
    // the same way, and as typed for showing.
    q.addBindValue(text(normalPlate(job.vehicle.plate)));
    q.addBindValue(text(job.vehicle.plate.trimmed()));
    q.addBindValue(text(job.vehicle.vin.trimmed().toUpper()));
    q.addBindValue(text(job.vehicle.makeModel.trimmed()));
    q.addBindValue(optionalInt(job.vehicle.odometerKm));
    q.addBindValue(optionalInt(job.hardwareVersion));
    q.addBindValue(optionalText(job.asFound));
    q.addBindValue(optionalText(job.asLeft));
    q.addBindValue(text(job.origin));
    q.addBindValue(text(job.pc));
    // Stored with the job so that a listing can show the number without counting rows in
    // job_changes.
    q.addBindValue(int(job.changes.size()));
    if (!q.exec() || !q.next())
        return fail(q);
    const qint64 id = q.value(0).toLongLong();
    // Ends the statement that returned the id, so that it is not still active when the transaction
    // commits.
    q.finish();
    // The old rows are deleted and written anew, so rows no longer in the job disappear and seq
    // can start again at 0. Updating the jobs row does not set off ON DELETE CASCADE, so they must
    // be deleted here.
    for (const char *table : {"job_changes", "job_calibrations", "job_events"}) {
        QSqlQuery del(db);
        del.prepare(QStringLiteral("DELETE FROM %1 WHERE job_id = ?").arg(QLatin1String(table)));
        del.addBindValue(id);
        if (!del.exec())
            return fail(del);
    }
    QSqlQuery row(db);
    row.prepare(QStringLiteral("INSERT INTO job_changes (job_id, seq, at, source, cell, old_raw,"
                               " new_raw, outcome) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // seq is the position in the vector, which job() sorts by to restore the order. The statement
    // is prepared once; after each exec() the binding starts again at the first placeholder.
    for (std::size_t i = 0; i < job.changes.size(); ++i) {
        const JobChange &c = job.changes[i];
        row.addBindValue(id);
        row.addBindValue(int(i));
        row.addBindValue(timeText(c.time));
        row.addBindValue(text(c.source));
        row.addBindValue(c.cell);
        // NULL keeps an unknown old value apart from a raw value of 0.
        row.addBindValue(c.oldRaw ? QVariant(int(*c.oldRaw)) : QVariant(QMetaType::fromType<int>()));
        row.addBindValue(int(c.newRaw));
        row.addBindValue(text(c.outcome));
        if (!row.exec())
            return fail(row);
    }
    QSqlQuery cal(db);
    cal.prepare(QStringLiteral("INSERT INTO job_calibrations (job_id, seq, at, procedure_name,"
                               " result, kept) VALUES (?, ?, ?, ?, ?, ?)"));
    for (std::size_t i = 0; i < job.calibrations.size(); ++i) {
        const JobCalibration &c = job.calibrations[i];
        cal.addBindValue(id);
        cal.addBindValue(int(i));
        cal.addBindValue(timeText(c.time));
        cal.addBindValue(text(c.procedure));
        cal.addBindValue(text(c.result));
        cal.addBindValue(c.kept ? 1 : 0);
        if (!cal.exec())
            return fail(cal);
    }
    QSqlQuery ev(db);
    ev.prepare(QStringLiteral("INSERT INTO job_events (job_id, seq, at, kind, detail)"
                              " VALUES (?, ?, ?, ?, ?)"));
    for (std::size_t i = 0; i < job.events.size(); ++i) {
        const JobEvent &e = job.events[i];
        ev.addBindValue(id);
        ev.addBindValue(int(i));
        ev.addBindValue(timeText(e.time));
        ev.addBindValue(text(e.kind));
        ev.addBindValue(text(e.detail));
        if (!ev.exec())
            return fail(ev);
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return false;
    }
    // Set only after the commit, so a job whose save failed does not carry the id of a row that
    // was rolled back.
    job.id = id;
    return true;
}

namespace {

// The WHERE clause of a filter and its values, in order.
QString whereOf(const JobFilter &f, QVariantList &values)
{
    // Each term and its values are added together, because the placeholders are filled by
    // position. A filter with nothing set gives an empty string, which selects every job.
    QStringList terms;
    const QString plate = normalPlate(f.plate);
    if (!plate.isEmpty()) {
        // Plates starting with what was typed: a range the index on plates serves.
        terms << QStringLiteral("plate >= ? AND plate < ?");
        // AB12 gives the range from AB12 up to AB12 followed by U+FFFF: AB12 and AB12XY are
        // inside, AB13 is not.
        values << plate << plate + QChar(0xFFFF);
    }
    const QString vin = f.vin.trimmed().toUpper();
    // save() stores the VIN trimmed and in upper case, so the typed part is treated alike. It may
    // match anywhere in the VIN, and the leading % keeps the index on vin from narrowing the
    // search.
    if (!vin.isEmpty()) {
        terms << QStringLiteral("vin LIKE ? ESCAPE '\\'");
        values << QStringLiteral("%") + likeEscaped(vin) + QStringLiteral("%");
    }
    // The day starts at local midnight, which timeText() turns into UTC to match the column.
    if (f.from.isValid()) {
        terms << QStringLiteral("started_at >= ?");
        values << timeText(f.from.startOfDay());
    }
    if (f.to.isValid()) {
        terms << QStringLiteral("started_at < ?");
        // The end is the start of the following day, left out by the "<", so the last day counts
        // in full. With from and to on the same day, that whole day is found.
        values << timeText(f.to.addDays(1).startOfDay());
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// Reads by position, so the numbers must follow the order of SummaryColumns.
JobSummary summaryOf(const QSqlQuery &q)
{
    JobSummary s;
    s.id = q.value(0).toLongLong();
    s.uid = q.value(1).toString();
    s.start = timeFrom(q.value(2));
    s.end = timeFrom(q.value(3));
    s.plate = q.value(4).toString();
    s.vin = q.value(5).toString();
    s.fitter = q.value(6).toString();
    s.makeModel = q.value(7).toString();
    s.changes = q.value(8).toInt();
    return s;
}

const char *SummaryColumns =
    "SELECT id, uid, started_at, ended_at, plate_shown, vin, fitter, make_model, changes_count"
    " FROM jobs";

} // namespace

// Newest first, with id settling equal start times so that pages keep a fixed order. An empty
// result means no match or a failed query.
std::vector<JobSummary> Store::list(const JobFilter &filter, int limit, int offset)
{
    QVariantList values;
    const QString where = whereOf(filter, values);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SummaryColumns) + where
              + QStringLiteral(" ORDER BY started_at DESC, id DESC LIMIT ? OFFSET ?"));
    // The filter's placeholders stand before LIMIT and OFFSET in the text, so its values are bound
    // first.
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.addBindValue(limit);
    q.addBindValue(offset);
    std::vector<JobSummary> out;
    if (!q.exec()) {
        m_error = q.lastError().text();
        return out;
    }
    while (q.next())
        out.push_back(summaryOf(q));
    return out;
}

// Gives the page that follows last, counting from that job and not from a row number. Jobs added
// at the top meanwhile do not shift the next page, as they would with an offset. The filter must
// be the one that the earlier page used.
std::vector<JobSummary> Store::listAfter(const JobFilter &filter, const JobSummary &last,
                                         int limit)
{
    QVariantList values;
    QString where = whereOf(filter, values);
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
             + QStringLiteral("(started_at, id) < (?, ?)");
    // The pair is compared by start first and by id on a tie. If last is job 8 and job 7 started
    // at the same millisecond, 7 comes next and 8 is not repeated.
    values << timeText(last.start) << last.id;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SummaryColumns) + where
              + QStringLiteral(" ORDER BY started_at DESC, id DESC LIMIT ?"));
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.addBindValue(limit);
    std::vector<JobSummary> out;
    if (!q.exec()) {
        m_error = q.lastError().text();
        return out;
    }
    while (q.next())
        out.push_back(summaryOf(q));
    return out;
}

// Counts all matches, whatever the page size. -1 means the query failed, so it cannot be mistaken
// for no matches.
int Store::count(const JobFilter &filter)
{
    QVariantList values;
    const QString where = whereOf(filter, values);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM jobs") + where);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        m_error = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}

// Looks up the database's own id and leaves the loading to job(). An unknown uid gives nullopt, as
// a failed query does.
std::optional<Job> Store::jobByUid(const QString &uid)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT id FROM jobs WHERE uid = ?"));
    q.addBindValue(uid);
    if (!q.exec() || !q.next()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    return job(q.value(0).toLongLong());
}

std::optional<Job> Store::job(qint64 id)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // The shown plate is read and not the normalised one, which save() works out again from it.
    q.prepare(QStringLiteral(
        "SELECT uid, started_at, ended_at, fitter, plate_shown, vin, make_model, odometer_km,"
        " hardware_version, as_found, as_left, origin, pc FROM jobs WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    Job job;
    job.id = id;
    job.uid = q.value(0).toString();
    job.start = timeFrom(q.value(1));
    job.end = timeFrom(q.value(2));
    job.fitter = q.value(3).toString();
    job.vehicle.plate = q.value(4).toString();
    job.vehicle.vin = q.value(5).toString();
    job.vehicle.makeModel = q.value(6).toString();
    job.vehicle.odometerKm = intFrom(q.value(7));
    job.hardwareVersion = intFrom(q.value(8));
    // NULL leaves the set absent, meaning the cells were not known, and the job sheet words its
    // text by that.
    if (!q.value(9).isNull())
        job.asFound = cellsFromText(q.value(9).toString());
    if (!q.value(10).isNull())
        job.asLeft = cellsFromText(q.value(10).toString());
    job.origin = q.value(11).toString();
    job.pc = q.value(12).toString();

    // The three row tables are read by seq, the order in which save() numbered them. NULL in
    // old_raw comes back as no old value.
    QSqlQuery c(db);
    c.prepare(QStringLiteral("SELECT at, source, cell, old_raw, new_raw, outcome FROM job_changes"
                             " WHERE job_id = ? ORDER BY seq"));
    c.addBindValue(id);
    if (c.exec())
        while (c.next())
            job.changes.push_back({timeFrom(c.value(0)), c.value(1).toString(), c.value(2).toInt(),
                                   c.value(3).isNull()
                                       ? std::nullopt
                                       : std::optional<std::uint8_t>(std::uint8_t(c.value(3).toInt())),
                                   std::uint8_t(c.value(4).toInt()), c.value(5).toString()});
    QSqlQuery k(db);
    k.prepare(QStringLiteral("SELECT at, procedure_name, result, kept FROM job_calibrations"
                             " WHERE job_id = ? ORDER BY seq"));
    k.addBindValue(id);
    if (k.exec())
        while (k.next())
            job.calibrations.push_back({timeFrom(k.value(0)), k.value(1).toString(),
                                        k.value(2).toString(), k.value(3).toInt() != 0});
    QSqlQuery e(db);
    e.prepare(QStringLiteral("SELECT at, kind, detail FROM job_events WHERE job_id = ? ORDER BY seq"));
    e.addBindValue(id);
    if (e.exec())
        while (e.next())
            job.events.push_back({timeFrom(e.value(0)), e.value(1).toString(), e.value(2).toString()});
    return job;
}

// Finds the newest job that left exactly these cells and has a plate or a VIN. The cells are
// compared as text, so this relies on cellsText() writing equal cells alike. Jobs with NULL in
// as_left cannot match.
std::optional<JobSummary> Store::lastLeftWith(const Cells &cells, const QString &except)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QString::fromLatin1(SummaryColumns)
              + QStringLiteral(" WHERE as_left = ? AND uid <> ? AND (plate <> '' OR vin <> '')"
                               " ORDER BY started_at DESC, id DESC LIMIT 1"));
    q.addBindValue(cellsText(cells));
    // text() matters here: comparing uid with NULL is never true in SQL, so a null except would
    // hide every job. As an empty text it excludes only an empty uid.
    q.addBindValue(text(except));
    if (!q.exec()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    // Finding no such job is an ordinary answer and leaves m_error alone.
    if (!q.next())
        return std::nullopt;
    return summaryOf(q);
}

// Queuing a uid that is already waiting succeeds and keeps its first time, so repeated saves do
// not move the job back in the queue.
bool Store::queue(const QString &uid)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO outbox (uid, queued_at) VALUES (?, ?)"
                             " ON CONFLICT (uid) DO NOTHING"));
    q.addBindValue(uid);
    q.addBindValue(timeText(QDateTime::currentDateTime()));
    if (q.exec())
        return true;
    m_error = q.lastError().text();
    return false;
}

// A uid that is not in the outbox also gives true, as deleting no row is not an error.
bool Store::unqueue(const QString &uid)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE uid = ?"));
    q.addBindValue(uid);
    if (q.exec())
        return true;
    m_error = q.lastError().text();
    return false;
}

// Longest waiting first. An empty list can also mean that the query failed.
std::vector<QString> Store::queued()
{
    std::vector<QString> out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT uid FROM outbox ORDER BY queued_at"))) {
        m_error = q.lastError().text();
        return out;
    }
    while (q.next())
        out.push_back(q.value(0).toString());
    return out;
}

} // namespace history
