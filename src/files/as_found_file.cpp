#include "files/as_found_file.h"

#include "files/vpe_format.h"

#include <QDir>
#include <QFileInfo>

namespace asfound {

QString fileNameFor(const QString &folder, const QDateTime &when, const QString &extension)
{
    const QString ext = extension.isEmpty() ? vpe::Extension : extension;
    const QDir dir(folder);
    const QString stem = when.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    QString name = dir.filePath(stem + ext);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = dir.filePath(stem + QStringLiteral("-%1").arg(n) + ext);
    return name;
}

} // namespace asfound
