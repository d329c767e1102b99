#pragma once
// The file the values found at a wake are kept in.
#include <QDateTime>
#include <QString>

#include <vector>

namespace asfound {

// The kept file of a wake: <folder>/YYYY-MM-DD_HHMMSS.VPE, one per wake, so that several boards
// on one day each keep their own; "_HHMMSS-2.VPE", "-3" ... when a file of that second exists.
// extension: another kind of file of the folder (a wake whose files go to two folders takes its
// name from stemFor below).
QString fileNameFor(const QString &folder, const QDateTime &when, const QString &extension = {});

// A folder and the extension of the files a wake keeps there.
struct KeptFiles {
    QString folder;
    QString extension;
};
// The name of a wake's files without folder or extension: YYYY-MM-DD_HHMMSS, then "-2", "-3" ...
// until no file of that name exists in any of the folders, so that the set's file and the
// connection's journal are named alike even when only one of them was kept before.
QString stemFor(const QDateTime &when, const std::vector<KeptFiles> &kept);

} // namespace asfound
