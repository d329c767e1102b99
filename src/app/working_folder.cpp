/*
 * Decides which folders can supply the three data files and fills a working folder from them.
 * dataFolders builds the search list: the source tree's or the installed folder first, then the
 * system's data folders. The caller passes that list to seed, which takes each absent file from
 * the first folder holding it and reports copied, missing and failed names together. Nothing is
 * kept between calls.
 */
#include "app/working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KES_DATA_FROM_BIN
// Relative to the folder of the executable, not to the current folder.
#define KES_DATA_FROM_BIN "../share/kestrilon"
#endif

namespace workfolder {

namespace {

// The build tree knows its source tree: a program started from where it was built takes the
// files of the tree it was built from, never an older installed copy.
bool inBuildTree(const QString &executableFolder)
{
#ifdef KES_BUILD_DIR
    // Canonical paths resolve symbolic links, so a build tree reached through a link still
    // matches. A path that does not exist gives an empty string, and the isEmpty test keeps two
    // empty strings from counting as equal.
    const QString build = QFileInfo(QStringLiteral(KES_BUILD_DIR)).canonicalFilePath();
    return !build.isEmpty() && QFileInfo(executableFolder).canonicalFilePath() == build;
#else
    Q_UNUSED(executableFolder);
    return false;
#endif
}

} // namespace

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
    // Works on the text alone, without looking at the disk: /opt/k/bin with the default
    // ../share/kestrilon gives /opt/k/share/kestrilon.
    return QDir::cleanPath(executableFolder + QLatin1Char('/') +
                           QStringLiteral(KES_DATA_FROM_BIN));
}

QStringList dataFolders(const QString &executableFolder)
{
    QStringList folders;
#ifdef KES_SOURCE_DATA_DIR
    if (inBuildTree(executableFolder))
        folders << QDir::cleanPath(QStringLiteral(KES_SOURCE_DATA_DIR));
    else
#endif
        folders << installedDataFolder(executableFolder);
    // The user's own data folder is where the files go, not where they come from.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt lists the user's writable folder among the standard locations, so it has to be skipped
    // here.
    for (const QString &system : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QDir::cleanPath(system) == QDir::cleanPath(own))
            continue;
        const QString folder = QDir::cleanPath(system + QStringLiteral("/kestrilon"));
        // A program in /usr/bin already has /usr/share/kestrilon from the installed folder, and
        // /usr/share would add it again.
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

SeedResult seed(const QString &folder, const QStringList &dataFolders)
{
    SeedResult result;
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        result.ok = false;
        result.error = QCoreApplication::translate("workfolder", "The folder %1 cannot be created.")
                           .arg(QDir::toNativeSeparators(folder));
        return result;
    }
    QStringList failures;
    const QDir to(folder);
    for (const QString &name : dataFileNames()) {
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        QString source;
        for (const QString &from : dataFolders) {
            if (QFileInfo(QDir(from).filePath(name)).isFile()) {
                source = QDir(from).filePath(name);
                break;
            }
        }
        // One missing file does not stop the loop, so a single report names them all.
        if (source.isEmpty()) {
            result.missing << name;
            continue;
        }
        if (!QFile::copy(source, target)) {
            failures << QCoreApplication::translate("workfolder", "%1 could not be copied to %2.")
                            .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
            continue;
        }
        result.copied << name;
    }
    QStringList lines;
    if (!result.missing.isEmpty()) {
        lines << QCoreApplication::translate("workfolder",
                                             "%1 lacks %2, and none of these folders holds a copy:")
                     .arg(QDir::toNativeSeparators(folder), result.missing.join(QStringLiteral(", ")));
        for (const QString &from : dataFolders)
            lines << QStringLiteral("    ") + QDir::toNativeSeparators(from);
    }
    lines << failures;
    // Any missing name or failed copy leaves a line here, so ok and an empty error text always go
    // together.
    result.ok = lines.isEmpty();
    result.error = lines.join(QLatin1Char('\n'));
    return result;
}

} // namespace workfolder
