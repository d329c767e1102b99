/*
 * Runs a throw-away PostgreSQL by calling its own command-line tools. start() finds the programs,
 * makes the folder, runs initdb, brings the server up and creates the database, giving up at the
 * first step that fails. Each program goes through run(), which leaves the reason for a failure in
 * m_error. start() fills m_bin and m_dir, so startServer() and url() must come after it;
 * stopServer() and startServer() can then restart the server on the same data.
 */
#pragma once
// A PostgreSQL server of the test's own: made with initdb in a temporary folder, listening only
// on a Unix socket in that folder, with password-less ("trust") access for its one user, and
// stopped and removed at the end. Run as root (as CI does), the server runs as "nobody":
// PostgreSQL refuses to run as root.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace kestest {

class PgServer {
public:
    // The body runs before the members are destroyed, so the server is told to stop before m_dir
    // removes its data.
    ~PgServer() { stop(); }

    // Makes and starts the server and its database; false with the reason in error().
    bool start()
    {
        const QString bin = binDir();
        if (bin.isEmpty())
            return fail(QStringLiteral("no PostgreSQL server programs under /usr/lib/postgresql "
                                       "(scripts/kes.sh installs the postgresql package)"));
        m_bin = bin;
        m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kes-pg-XXXXXX"));
        if (!m_dir->isValid())
            return fail(QStringLiteral("no temporary folder"));
        // QTemporaryDir makes a folder open to its owner alone. For root, run() starts the
        // programs as nobody, so the folder must change hands before initdb writes into it.
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(qPrintable(m_dir->path()), nobody->pw_uid, nobody->pw_gid) != 0)
                return fail(QStringLiteral("cannot hand the folder to the user nobody"));
        }
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"),
                                            user(), QStringLiteral("-A"), QStringLiteral("trust"),
                                            QStringLiteral("-E"), QStringLiteral("UTF8")}))
            return false;
        if (!startServer())
            return false;
        return run(QStringLiteral("createdb"),
                   {QStringLiteral("-h"), m_dir->path(), QStringLiteral("-U"), user(), database()});
    }
    bool startServer()
    {
        // -w holds pg_ctl until the server takes connections, for at most 60 seconds, so createdb
        // can follow at once. The text after -o is one argument, passed on to the server; the
        // empty listen_addresses turns TCP off.
        m_running = run(QStringLiteral("pg_ctl"),
                        {QStringLiteral("-D"), dataDir(), QStringLiteral("-l"),
                         m_dir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                         QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                         QStringLiteral("-k %1 -c listen_addresses=").arg(m_dir->path()),
                         QStringLiteral("start")});
        return m_running;
    }
    bool stopServer()
    {
        if (!m_running)
            return true;
        // A failed stop leaves m_running true, so a later call tries again. The fast mode
        // disconnects clients instead of waiting for them.
        m_running = !run(QStringLiteral("pg_ctl"),
                         {QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
                          QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"),
                          QStringLiteral("60"), QStringLiteral("stop")});
        return !m_running;
    }
    void stop()
    {
        if (m_dir)
            stopServer();
    }

    // postgresql://kes@%2Ftmp%2Fkes-pg-XXXXXX/kestrilon
    QString url() const
    {
        // The slashes are encoded so that the folder can stand in the host's place. All three
        // values go into one arg() call: with chained calls, the "%2" of an inserted "%2F" would
        // be taken for a place marker.
        return QStringLiteral("postgresql://%1@%2/%3")
            .arg(user(), QString::fromLatin1(QUrl::toPercentEncoding(m_dir->path())), database());
    }
    QString error() const { return m_error; }
    QString log() const
    {
        QFile f(m_dir ? m_dir->filePath(QStringLiteral("server.log")) : QString());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    static QString user() { return QStringLiteral("kes"); }
    static QString database() { return QStringLiteral("kestrilon"); }
    QString dataDir() const { return m_dir->filePath(QStringLiteral("data")); }

    static QString binDir()
    {
        const QDir root(QStringLiteral("/usr/lib/postgresql"));
        QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Walks the sorted names from the end, so "16" is tried before "15"; a version folder
        // without initdb is passed over.
        for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
            const QString bin = root.filePath(*it + QStringLiteral("/bin"));
            if (QFile::exists(bin + QStringLiteral("/initdb")))
                return bin;
        }
        return QString();
    }
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }
    // A server program, as the unprivileged user when the test runs as root.
    bool run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString path = m_bin + QLatin1Char('/') + program;
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), path}
                        + args);
        else
            p.start(path, args);
        // waitForFinished() is also false when the program could not be started. Its 120 seconds
        // outlast pg_ctl's own 60, so pg_ctl can report its time-out itself.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return fail(QStringLiteral("%1 failed: %2").arg(program, QString::fromUtf8(p.readAll())));
        return true;
    }

    QString m_bin;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_running = false;
    QString m_error;
};

} // namespace kestest
