#pragma once
// What the window benchmarks share: the program's files in a working directory of their own (the
// files kept at connect and the journal of changes too), and every COM port mapped to the
// simulated board.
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
    // The files kept at connect, the journal of changes, the service history and the window's
    // settings stay in the run's folder, out of the user's data: a history the runs before had
    // filled would also offer their vehicle at the connect, in a box nobody answers.
    options.asFoundFolder = work.filePath(QStringLiteral("as-found"));
    options.journalFolder = work.filePath(QStringLiteral("journal"));
    options.historyDb = work.filePath(QStringLiteral("history.sqlite"));
    options.settingsFile = work.filePath(QStringLiteral("kestrilon.conf"));
    return options;
}

} // namespace bench
