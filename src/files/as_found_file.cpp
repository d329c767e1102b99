#include "files/as_found_file.h"

#include "files/vpe_format.h"

#include <QDir>
#include <QFileInfo>

namespace asfound {

QString fileNameFor(const QString &folder, const QDateTime &when)
{
    const QDir dir(folder);
    const QString stem = when.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    QString name = dir.filePath(stem + vpe::Extension);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(stem + QStringLiteral("-%1").arg(n) + vpe::Extension);
    return name;
}

} // namespace asfound
