#pragma once
// What the window benchmarks share: the program's files in a working directory of their own, and
// every COM port mapped to the simulated board.
#include "link/mscomm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bench {

inline void prepareWindowRun(const QTemporaryDir &work, const QString &device)
{
    const QString data = QStringLiteral(KES_DATA_DIR);
    for (const char *name : {"VUPE.DIZ", "VUPE.DEF", "VUPE.CFG"})
        QFile::copy(data + "/" + name, work.filePath(name));
    QDir::setCurrent(work.path());
    for (int n = 1; n <= 4; ++n)
        TMSComm::setPortPath(n, device);
}

} // namespace bench
