#pragma once
// The service history as the tool uses it: every job goes first to the SQLite file on this PC,
// then, when a workshop's server is named, to the server. A job the server did not take is
// queued in the local file and sent when the server answers again (at the next start at the
// latest); since a job is stored whole under its uid, sending it again replaces it and never
// makes a second one. Nothing here ever stops a write to the board: a job that cannot be
// stored is said, once, and kept in memory by its owner.
#include "history/store.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace history {

// $XDG_DATA_HOME/kestrilon/history.sqlite
QString defaultLocalFile();

class History {
public:
    // local: the SQLite file; server: empty, or a postgresql:// URL.
    History(QString localFile, QString serverUrl);
    ~History();

    // Opens the stores (the server's failure is said and the tool goes on with the local
    // file), then sends what is queued. False only when neither can be opened.
    bool open();
    bool usesServer() const { return !m_serverUrl.isEmpty(); }
    // The server took the last job it was given.
    bool serverReached() const { return m_server != nullptr && m_serverOk; }

    // Stores the job whole (job.id is the local file's number for it). False when the local
    // file could not take it either; the reason has been said.
    bool save(Job &job);
    // Sends the queued jobs to the server; the number still queued afterwards.
    int sendQueued();
    int queuedCount();

    // The store to show the history from: the server while it answers, else the local file.
    Store *reader();
    Store *local() { return m_local.get(); }

    // After the server failed to answer, the next attempt waits this long (each attempt can
    // block for the connection's time-out); 0 tries at every save.
    void setRetryIntervalMs(int ms) { m_retryMs = ms; }

    // Told once per kind of trouble (the local file, the server) until it is over.
    std::function<void(const QString &text)> onNotice;

private:
    bool reachServer();
    void notice(bool &said, const QString &text);

    QString m_localFile;
    QString m_serverUrl;
    std::unique_ptr<Store> m_local;
    std::unique_ptr<Store> m_server;
    bool m_serverOk = false;
    bool m_localSaid = false;
    bool m_serverSaid = false;
    int m_retryMs = 30000;
    QElapsedTimer m_sinceFailure;
};

} // namespace history
