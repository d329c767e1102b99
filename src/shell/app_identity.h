#pragma once
// The program's name and version, as the window system and --version show them.
#include <QCoreApplication>
#include <QString>

inline void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kestrilon"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5"));
    // No display name of its own: platforms append one to every window title, and each
    // window's caption is exactly its own (the dictionary's for the main window).
}

// The version as the main window's caption shows it after the dictionary's caption line.
inline const QString VersionText = QStringLiteral("Ver 1.5");

inline QString mainWindowCaption(const QString &captionLine)
{
    return captionLine + QStringLiteral(" - ") + VersionText;
}
