#pragma once
// The file the values found at a wake are kept in.
#include <QDateTime>
#include <QString>

namespace asfound {

// The kept file of a wake: <folder>/YYYY-MM-DD_HHMMSS.VPE, one per wake, so that several boards
// on one day each keep their own; "_HHMMSS-2.VPE", "-3" ... when a file of that second exists.
// extension: another kind of file named like it (".csv" for the connection's journal).
QString fileNameFor(const QString &folder, const QDateTime &when, const QString &extension = {});

} // namespace asfound
