#pragma once
// What the window benchmarks share: the program's files in a working directory of their own, and
// every COM port mapped to the simulated board.
#include "link/port_resolver.h"
#include "shell/kes_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bench {

// The window's options for the run.
inline AppOptions prepareWindowRun(const QTemporaryDir &work, const QString &device)
{
    const QString data = QStringLiteral(KES_DATA_DIR);
    for (const char *name : {"VUPE.DIZ", "VUPE.DEF", "VUPE.CFG"})
        QFile::copy(data + "/" + name, work.filePath(name));
    QDir::setCurrent(work.path());
    AppOptions options;
    options.portResolver = onePath(device);
    return options;
}

} // namespace bench
