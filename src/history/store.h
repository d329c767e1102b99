#pragma once
// Where the service history is kept: a SQLite file on this PC, or a workshop's PostgreSQL
// server that several PCs share. Both hold the same schema, made and upgraded by numbered
// migrations when the store is opened. Every value reaches the database as a bound parameter.
#include "history/job.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace history {

// "postgresql://USER@HOST[:PORT]/DB". The password is never part of it: the server's client
// library takes it from ~/.pgpass or PGPASSWORD.
struct ServerAddress {
    QString user;
    QString host;
    int port = 5432;
    QString database;
};
bool isServerUrl(const QString &location);
// The address, or none with the reason in *error (a password in the URL is refused).
std::optional<ServerAddress> parseServerUrl(const QString &url, QString *error);

// The migrations this build knows; a store at a higher version was made by a newer program.
int schemaVersion();

class Store {
public:
    // A SQLite file (made with its folder when missing) or a postgresql:// URL. None, with the
    // reason in *error, when it cannot be opened or brought to this build's schema.
    static std::unique_ptr<Store> open(const QString &location, QString *error);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    QString location() const { return m_location; }
    bool isServer() const { return m_server; }
    // The last error of the database, in its own words.
    QString lastError() const { return m_error; }
    // The connection answers (a server that went away does not).
    bool alive();

    // The job whole, in place of what the store held for its uid (so storing it again, or
    // from a second PC's queue, never makes a second job). Sets job.id.
    bool save(Job &job);
    // Newest first.
    std::vector<JobSummary> list(const JobFilter &filter, int limit, int offset);
    // The next page after `last` (a summary of the page before): the index walks on from where
    // the page before ended, so the thousandth page costs what the first does.
    std::vector<JobSummary> listAfter(const JobFilter &filter, const JobSummary &last, int limit);
    int count(const JobFilter &filter);
    std::optional<Job> job(qint64 id);
    std::optional<Job> jobByUid(const QString &uid);
    // The newest job, other than the one with uid `except`, that left a board holding exactly
    // these cells and names a vehicle: what a board found with them most likely belongs to.
    std::optional<JobSummary> lastLeftWith(const Cells &cells, const QString &except);

    // The uids of jobs waiting to be sent to the server (kept in the local file).
    bool queue(const QString &uid);
    bool unqueue(const QString &uid);
    std::vector<QString> queued();

private:
    Store() = default;
    bool migrate();
    bool exec(const QString &sql);

    QString m_connection;
    QString m_location;
    bool m_server = false;
    QString m_error;
};

} // namespace history
