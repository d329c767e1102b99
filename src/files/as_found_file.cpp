/*
 * Builds date-and-time file names that no existing file has. Nothing is created here, so a name
 * stays free only until some file takes it.
 */
#include "files/as_found_file.h"

#include "files/vpe_format.h"

#include <QDir>
#include <QFileInfo>

namespace asfound {

QString fileNameFor(const QString &folder, const QDateTime &when, const QString &extension)
{
    const QString ext = extension.isEmpty() ? vpe::Extension : extension;
    return QDir(folder).filePath(stemFor(when, {{folder, ext}}) + ext);
}

QString stemFor(const QDateTime &when, const std::vector<KeptFiles> &kept)
{
    const QString base = when.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    auto taken = [&kept](const QString &stem) {
        for (const KeptFiles &k : kept)
            if (QFileInfo::exists(QDir(k.folder).filePath(stem + k.extension)))
                return true;
        return false;
    };
    QString stem = base;
    // Numbering starts at 2: with the plain stem and "-2" both taken in whichever folder, the
    // result ends in "-3".
    for (int n = 2; taken(stem); ++n)
        stem = base + QStringLiteral("-%1").arg(n);
    return stem;
}

} // namespace asfound
