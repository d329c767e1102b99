#pragma once
// The program's version, one place for the window's caption and the command line's report.
#include <QString>

inline const QString ProgramVersion = QStringLiteral("1.5");
// As the main window's caption shows it after the dictionary's caption line.
inline const QString VersionText = QStringLiteral("Ver ") + ProgramVersion;
