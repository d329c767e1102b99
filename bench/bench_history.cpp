// The service history at a workshop's size: N generated jobs (100,000 by default) in a SQLite
// file and on a PostgreSQL server of the bench's own, and what the history window asks of them:
// the first page (open, count, 50 newest), a search by plate, and a walk through every page
// with the memory it takes.
//
//   build/bench/kes_bench_history [JOBS]
#include "bench_common.h"
#include "history/store.h"
#include "kes_pg_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace history;

namespace {

// Jobs every 25 minutes back from late 2023, plates AA000AA.. in turn, three changes each.
bool generate(const QString &location, int jobs, bool server)
{
    QString error;
    // The INSERTs below need the jobs and job_changes tables in place, so the store is opened
    // before this function makes its own connection, which bypasses Store and fills the tables in
    // bulk.
    if (!Store::open(location, &error)) {   // the schema, by the migrations
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QSqlDatabase db;
    if (server) {
        const auto address = parseServerUrl(location, &error);
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("gen"));
        db.setHostName(address->host);
        db.setPort(address->port);
        db.setUserName(address->user);
        db.setDatabaseName(address->database);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
        db.setDatabaseName(location);
    }
    if (!db.open())
        return false;
    {
    // The query gets a block of its own so that it is destroyed before the connection is closed
    // and removed below; Qt warns that a connection is still in use when a query outlives it.
    QSqlQuery q(db);
    // 42 sevens joined by commas, with the SQL quotes already around them. The same text goes into
    // as_found and as_left.
    const QString cells = QStringLiteral("'") + QStringList(42, QStringLiteral("7")).join(QLatin1Char(','))
                          + QStringLiteral("'");
    QStringList sql;
    if (server) {
        // Gives SQL text, not a letter: the server works it out for each i. Integer division makes
        // the letters turn like an odometer, the first at every job, the next every 26, then every
        // 676 (26 * 26) and 17576. Job 700 gets Y (700 % 26 = 24), A (700 / 26 = 26, back to 0),
        // 700, B, A: YA700BA. Letters and digits together repeat only after 57,122,000 jobs.
        auto letter = [](int d) {
            return QStringLiteral("chr(65 + (i / ") + QString::number(d) + QStringLiteral(") % 26)");
        };
        const QString plate = letter(1) + QStringLiteral("||") + letter(26)
                              + QStringLiteral("||lpad((i % 1000)::text, 3, '0')||") + letter(676)
                              + QStringLiteral("||") + letter(17576);
        // The two-argument arg() fills %1 and %2 in one pass, then arg(jobs) takes %3. The SQL
        // remainders keep a space after their % because a % directly before a digit would be read
        // as a marker. Job 1 is the newest: 1700000000 - 1500 is 2023-11-14T21:48:20.000Z, and it
        // ends 1200 s later. AT TIME ZONE 'UTC' keeps the session's own zone out of the text.
        sql << QStringLiteral(
                   "INSERT INTO jobs (uid, started_at, ended_at, fitter, plate, plate_shown, vin,"
                   " make_model, origin, pc, changes_count, as_found, as_left)"
                   " SELECT 'gen-' || lpad(i::text, 8, '0'),"
                   " to_char(to_timestamp(1700000000 - i * 1500) AT TIME ZONE 'UTC',"
                   " 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
                   " to_char(to_timestamp(1700000000 - i * 1500 + 1200) AT TIME ZONE 'UTC',"
                   " 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),"
                   " 'Fitter ' || (i % 7), %1, %1, 'VIN' || lpad(i::text, 14, '0'),"
                   " 'Make ' || (i % 40), 'window', 'bench', 3, %2, %2"
                   " FROM generate_series(1, %3) AS i")
                   .arg(plate, cells)
                   .arg(jobs)
            << QStringLiteral("INSERT INTO job_changes (job_id, seq, at, source, cell, old_raw,"
                              " new_raw, outcome) SELECT id, s, started_at, 'TimeHSpin', 17, 4,"
                              " 8, 'stored' FROM jobs CROSS JOIN generate_series(0, 2) AS s")
            << QStringLiteral("ANALYZE");
    } else {
        // Built by joining, not by QString::arg: SQLite's printf formats look like its markers.
        auto letter = [](int d) {
            return QStringLiteral("char(65 + (i / ") + QString::number(d) + QStringLiteral(") % 26)");
        };
        const QString plate = letter(1) + QStringLiteral("||") + letter(26)
                              + QStringLiteral("||printf('%03d', i % 1000)||") + letter(676)
                              + QStringLiteral("||") + letter(17576);
        // One statement to each entry, as the SQLite driver runs just one per exec. The explicit
        // transaction spares a commit per INSERT, and ANALYZE follows it so that the planner has
        // statistics on the full tables. The recursive n counts from 1 to jobs inclusive; the
        // dates come out in the same form as on the server.
        sql << QStringLiteral("BEGIN")
            << QStringLiteral("INSERT INTO jobs (uid, started_at, ended_at, fitter, plate, plate_shown, vin,"
                              " make_model, origin, pc, changes_count, as_found, as_left)"
                              " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ")
                   + QString::number(jobs)
                   + QStringLiteral(") SELECT printf('gen-%08d', i),"
                                    " strftime('%Y-%m-%dT%H:%M:%S.000Z', 1700000000 - i * 1500, 'unixepoch'),"
                                    " strftime('%Y-%m-%dT%H:%M:%S.000Z', 1700000000 - i * 1500 + 1200, 'unixepoch'),"
                                    " 'Fitter ' || (i % 7), ")
                   + plate + QStringLiteral(", ") + plate
                   + QStringLiteral(", printf('VIN%014d', i), 'Make ' || (i % 40), 'window', 'bench', 3, ")
                   + cells + QStringLiteral(", ") + cells + QStringLiteral(" FROM n")
            << QStringLiteral("INSERT INTO job_changes (job_id, seq, at, source, cell, old_raw,"
                              " new_raw, outcome) SELECT id, s.v, started_at, 'TimeHSpin', 17, 4,"
                              " 8, 'stored' FROM jobs, (SELECT 0 AS v UNION ALL SELECT 1 UNION"
                              " ALL SELECT 2) AS s")
            << QStringLiteral("COMMIT") << QStringLiteral("ANALYZE");
    }
    // The order matters: job_changes selects from the jobs inserted before it. The first failure
    // ends the run.
    for (const QString &s : sql)
        if (!q.exec(s)) {
            std::fprintf(stderr, "generating: %s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    db.close();
    // The handle has to let go of the connection before removeDatabase. Removing it frees the name
    // "gen" for the next call of generate.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
    return true;
}

// Takes a copy, so the caller's order stays. v must not be empty; with an even count this is the
// upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(const char *name, const QString &location, int jobs)
{
    QElapsedTimer t;
    t.start();
    if (!generate(location, jobs, isServerUrl(location)))
        return;
    std::printf("%s: %d jobs generated in %.1f s\n", name, jobs, t.elapsed() / 1000.0);

    // The history window's first page: open the store, count, the 50 newest.
    t.start();
    QString error;
    // Opened afresh inside the timed stretch, so the cost of opening counts towards the 500 ms.
    auto store = Store::open(location, &error);
    const int count = store ? store->count({}) : -1;
    const auto first = store ? store->list({}, 50, 0) : std::vector<JobSummary>{};
    const double firstMs = t.nsecsElapsed() / 1e6;
    std::printf("  first page (open, count %d, 50 newest): %.1f ms (limit 500 ms)\n", count,
                firstMs);

    // A search by plate: the start of a plate the fitter types, a page of what matches.
    std::vector<double> searches;
    int found = 0;
    // Partial and whole plates. With the default 100,000 jobs the last letter gets no further than
    // F (100000 / 17576 = 5), so ZZ999ZZ is not among the generated plates.
    for (const char *plate : {"KQ123", "AB0", "ZZ999ZZ", "MN55", "CD123EF"}) {
        JobFilter f;
        f.plate = QString::fromLatin1(plate);
        t.start();
        const auto rows = store->list(f, 50, 0);
        // Called for its time alone. The found total adds up the rows of the pages, not these
        // counts.
        store->count(f);
        searches.push_back(t.nsecsElapsed() / 1e6);
        found += int(rows.size());
    }
    std::printf("  search by plate (page and count, median of 5, %d rows found): %.2f ms "
                "(limit 50 ms)\n",
                found, median(searches));

    // Every page of 100, each after the last: memory before and after.
    const long before = bench::residentKiB();
    t.start();
    int walked = 0;
    long peak = before;
    std::vector<JobSummary> page = store->list({}, 100, 0);
    while (!page.empty()) {
        walked += int(page.size());
        // The last row of the page in hand marks where the next begins, so each page replaces the
        // one before and no list builds up. The walk ends on an empty page: 100,000 jobs take
        // 1,000 full pages and one more call.
        page = store->listAfter({}, page.back(), 100);
        // Sampled between pages, so a rise that comes and goes inside listAfter is not seen.
        // Starting from before keeps the difference from going negative.
        peak = std::max(peak, bench::residentKiB());
    }
    std::printf("  all %d jobs page by page: %.2f s, resident %ld KB before, %ld KB at most "
                "(+%ld KB)\n",
                walked, t.elapsed() / 1000.0, before, peak, peak - before);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which max turns into a single job; generate and
    // the medians thus have at least one row to work on.
    const int jobs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    measure("SQLite", dir.filePath(QStringLiteral("history.sqlite")), jobs);
    // Started only once the SQLite figures are printed, so they stand even where no server can be
    // started.
    kestest::PgServer server;
    if (!server.start()) {
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(server.error()));
        return 1;
    }
    measure("PostgreSQL", server.url(), jobs);
    return 0;
}
