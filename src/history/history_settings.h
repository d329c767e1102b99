#pragma once
// The service history's settings of this PC, kept in a file of our own beside the desktop's
// other settings ($XDG_CONFIG_HOME/kestrilon/kestrilon.conf): the fitter's name, the workshop's
// name for the job sheet and where the history is kept. The board tool's VUPE.CFG keeps its own
// fixed format and is not touched.
#include <QString>

#include <memory>

class QSettings;

namespace history {

// $XDG_CONFIG_HOME/kestrilon/kestrilon.conf
QString defaultSettingsFile();

class Settings {
public:
    // file: empty for defaultSettingsFile().
    explicit Settings(const QString &file = QString());
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    QString file() const;

    QString fitter() const;
    void setFitter(const QString &name);
    QString workshop() const;
    void setWorkshop(const QString &name);
    // A SQLite file or a postgresql:// URL; empty for this PC's default file.
    QString database() const;
    void setDatabase(const QString &location);

    // Written to the file now; false when it could not be.
    bool sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

// Where the history is kept: the local file (always: with a server it holds the queue) and the
// server, if any.
struct Place {
    QString localFile;
    QString serverUrl;
};
// The command line's --history-db wins over the setting; either may name a SQLite file or a
// postgresql:// URL, and with a URL (or neither) the local file is defaultLocalFile().
Place placeOf(const QString &option, const QString &setting);

} // namespace history
