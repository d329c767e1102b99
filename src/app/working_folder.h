#pragma once
// Where the program reads and writes VUPE.DIZ, VUPE.DEF and VUPE.CFG. Started in a folder
// that holds them it works there; an installed copy started from the desktop menu works in
// a folder of the user's own, filled from the shipped files the first time.
#include <QString>
#include <QStringList>

namespace workfolder {

// The three files, in the order they are seeded.
QStringList dataFileNames();

// The per-user folder: <XDG data home>/kestrilon, normally ~/.local/share/kestrilon.
QString userFolder();

// The installed copies of the files, found from the folder that holds the executable
// (<prefix>/bin -> <prefix>/share/kestrilon), so a relocated install still finds them.
QString installedDataFolder(const QString &executableFolder);

// Where the shipped files are looked for, first to last. The program run from its build tree
// takes them from the source tree's data/, an installed one from installedDataFolder; then
// kestrilon/ in each of the system's data folders ($XDG_DATA_DIRS, normally /usr/local/share
// and /usr/share), where a packaged copy keeps them.
QStringList dataFolders(const QString &executableFolder);

struct SeedResult {
    bool ok = true;          // the folder exists and holds every file
    QStringList copied;      // names copied in this call
    QStringList missing;     // names the folder lacks and none of the data folders holds
    // What went wrong when !ok, for the fitter: the folder that cannot be made, the missing
    // files with every folder looked in, the copies that failed.
    QString error;
};

// Creates folder if needed and copies into it each data file it does not hold yet, taken from
// the first of dataFolders that holds it. A file that is already there is left as it is: the
// user's VUPE.CFG, and any VUPE.DEF adjusted for the workshop, outlive new installs.
SeedResult seed(const QString &folder, const QStringList &dataFolders);

} // namespace workfolder
