/*
 * Keeps a local store and an optional server store in step, with the local one also holding the
 * uids the server has yet to take. open() has to run before the other calls, since it alone
 * creates the local store. Everything that needs the server passes through reachServer(), which
 * opens it on demand and spaces out attempts after a failure.
 */
#include "history/history.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace history {

QString defaultLocalFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/kestrilon/history.sqlite");
}

History::History(QString localFile, QString serverUrl)
    : m_localFile(std::move(localFile)), m_serverUrl(std::move(serverUrl))
{
}

History::~History() = default;

void History::notice(bool &said, const QString &text)
{
    if (said)
        return;
    // Set even when onNotice is empty, so a handler must be attached before open() to hear of
    // trouble at the start.
    said = true;
    if (onNotice)
        onNotice(text);
}

bool History::open()
{
    QString error;
    m_local = Store::open(m_localFile, &error);
    if (!m_local)
        notice(m_localSaid, QCoreApplication::translate(
                                "History", "The service history cannot be kept: %1")
                                .arg(error));
    if (usesServer()) {
        // Called on its own because sendQueued() returns before trying the server when nothing is
        // queued or there is no local store.
        reachServer();
        sendQueued();
    }
    return m_local || m_server;
}

// With the default 30000 ms, a save 10 seconds after a failure gets false at once, while one after
// 31 seconds tries the server again.
bool History::reachServer()
{
    // A server that did not answer a moment ago is not asked again at every save.
    if (m_sinceFailure.isValid() && !m_sinceFailure.hasExpired(m_retryMs))
        return false;
    if (m_server && m_server->alive()) {
        m_sinceFailure.invalidate();
        return true;
    }
    QString error;
    if (!m_server)
        m_server = Store::open(m_serverUrl, &error);
    else
        error = m_server->lastError();
    if (m_server && m_server->alive()) {
        m_sinceFailure.invalidate();
        return true;
    }
    m_sinceFailure.start();
    m_serverOk = false;
    notice(m_serverSaid,
           QCoreApplication::translate(
               "History", "The workshop's history server does not answer (%1). Jobs are kept on "
                          "this PC and sent when it answers again.")
               .arg(error));
    return false;
}

bool History::save(Job &job)
{
    bool stored = false;
    if (m_local) {
        if (m_local->save(job)) {
            stored = true;
            m_localSaid = false;
        } else {
            notice(m_localSaid, QCoreApplication::translate(
                                    "History", "The job cannot be stored in %1: %2")
                                    .arg(m_local->location(), m_local->lastError()));
        }
    }
    if (!usesServer())
        return stored;
    // The server gets its own copy; the local number stays the job's id here.
    Job copy = job;
    if (reachServer() && m_server->save(copy)) {
        m_serverOk = true;
        m_serverSaid = false;
        if (m_local)
            m_local->unqueue(job.uid);
        return true;
    }
    m_serverOk = false;
    // The timer is still invalid here only when the server answered but refused the job. A running
    // timer is left alone, so frequent saves do not keep pushing the next attempt back.
    if (!m_sinceFailure.isValid())
        m_sinceFailure.start();
    if (m_server)
        notice(m_serverSaid,
               QCoreApplication::translate(
                   "History", "The workshop's history server does not answer (%1). Jobs are "
                              "kept on this PC and sent when it answers again.")
                   .arg(m_server->lastError()));
    // Only a job the local file holds is queued, because sendQueued() fetches it from there by
    // uid.
    if (m_local && stored)
        m_local->queue(job.uid);
    return stored;
}

int History::sendQueued()
{
    if (!m_local)
        return 0;
    const std::vector<QString> uids = m_local->queued();
    if (uids.empty() || !usesServer())
        return int(uids.size());
    if (!reachServer())
        return int(uids.size());
    // Only tells whether anything failed. With five queued and the third refused, left is 1 but
    // three uids are still queued, so the result is counted afresh at the end.
    int left = 0;
    for (const QString &uid : uids) {
        std::optional<Job> job = m_local->jobByUid(uid);
        if (!job) {
            ++left;
            continue;
        }
        if (m_server->save(*job)) {
            m_local->unqueue(uid);
        } else {
            ++left;
            m_serverOk = false;
            // Stops at the first refusal, as each further attempt could block too; a job that
            // cannot be read locally is merely passed over.
            break;
        }
    }
    if (left == 0) {
        m_serverOk = true;
        m_serverSaid = false;
    }
    return int(m_local->queued().size());
}

int History::queuedCount()
{
    return m_local ? int(m_local->queued().size()) : 0;
}

// The pointer stays owned here and is null when no store is open. A later call may return the
// other store, so ask again instead of keeping it.
Store *History::reader()
{
    if (usesServer() && reachServer())
        return m_server.get();
    return m_local.get();
}

} // namespace history
