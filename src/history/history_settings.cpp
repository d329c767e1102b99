/*
 * Wraps an INI file in typed getters and setters, and works out from two texts where the history
 * is stored. Setters trim their text and change the settings in memory; sync() forces them to disk
 * and tells whether that worked. placeOf() takes plain strings and needs no Settings object.
 */
#include "history/history_settings.h"

#include "history/history.h"
#include "history/store.h"

#include <QSettings>
#include <QStandardPaths>

namespace history {

namespace {
// The part before the slash becomes the INI section, so this is the entry fitter under [job].
// Changing a key would leave values already saved under the old one unread.
const QString FitterKey = QStringLiteral("job/fitter");
const QString WorkshopKey = QStringLiteral("job/workshop");
const QString DatabaseKey = QStringLiteral("history/database");
} // namespace

QString defaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/kestrilon/kestrilon.conf");
}

Settings::Settings(const QString &file)
    : m_settings(std::make_unique<QSettings>(file.isEmpty() ? defaultSettingsFile() : file,
                                             QSettings::IniFormat))
{
}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
Settings::~Settings() = default;

QString Settings::file() const
{
    return m_settings->fileName();
}

QString Settings::fitter() const
{
    return m_settings->value(FitterKey).toString();
}

void Settings::setFitter(const QString &name)
{
    m_settings->setValue(FitterKey, name.trimmed());
}

QString Settings::workshop() const
{
    return m_settings->value(WorkshopKey).toString();
}

void Settings::setWorkshop(const QString &name)
{
    m_settings->setValue(WorkshopKey, name.trimmed());
}

QString Settings::database() const
{
    return m_settings->value(DatabaseKey).toString();
}

void Settings::setDatabase(const QString &location)
{
    m_settings->setValue(DatabaseKey, location.trimmed());
}

bool Settings::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

Place placeOf(const QString &option, const QString &setting)
{
    // An option of blanks alone counts as not given: "  " with the setting "/data/h.sqlite" yields
    // that file and no server.
    const QString chosen = !option.trimmed().isEmpty() ? option.trimmed() : setting.trimmed();
    if (chosen.isEmpty())
        return {defaultLocalFile(), QString()};
    if (isServerUrl(chosen))
        return {defaultLocalFile(), chosen};
    return {chosen, QString()};
}

} // namespace history
