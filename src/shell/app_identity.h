#pragma once
// The program's name and version, as the window system and --version show them.
#include "core/program_version.h"

#include <QCoreApplication>
#include <QString>

inline void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestrilon"));
    QCoreApplication::setApplicationVersion(ProgramVersion);
    // No display name of its own: platforms append one to every window title, and each
    // window's caption is exactly its own (the dictionary's for the main window).
}

inline QString mainWindowCaption(const QString &captionLine)
{
    return captionLine + QStringLiteral(" - ") + VersionText;
}
