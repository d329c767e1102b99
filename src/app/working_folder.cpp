#include "app/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KES_DATA_FROM_BIN
#define KES_DATA_FROM_BIN "../share/kestrilon"
#endif

namespace workfolder {

QStringList dataFileNames()
{
    return {QStringLiteral("VUPE.DIZ"), QStringLiteral("VUPE.DEF"), QStringLiteral("VUPE.CFG")};
}

QString userFolder()
{
    // Spelt out rather than AppDataLocation, whose last part is the application name
    // ("Kestrilon") that window titles and message boxes show.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kestrilon");
}

QString installedDataFolder(const QString &executableFolder)
{
    return QDir::cleanPath(executableFolder + QLatin1Char('/') +
                           QStringLiteral(KES_DATA_FROM_BIN));
}

SeedResult seed(const QString &folder, const QString &dataFolder)
{
    SeedResult result;
    if (!QDir().mkpath(folder)) {
        result.ok = false;
        result.error = QStringLiteral("cannot create the folder %1").arg(folder);
        return result;
    }
    QStringList errors;
    const QDir to(folder);
    const QDir from(dataFolder);
    for (const QString &name : dataFileNames()) {
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        const QString source = from.filePath(name);
        if (!QFileInfo::exists(source)) {
            errors << QStringLiteral("%1 is missing, and there is no %2 to copy").arg(target, source);
            continue;
        }
        if (!QFile::copy(source, target)) {
            errors << QStringLiteral("cannot copy %1 to %2").arg(source, target);
            continue;
        }
        result.copied << name;
    }
    result.ok = errors.isEmpty();
    result.error = errors.join(QLatin1Char('\n'));
    return result;
}

} // namespace workfolder
