#pragma once
// --demo keeps its service history apart from the workshop's: a file of its own, made afresh
// with a few jobs of made-up cars, one of which left a board with the simulated board's cells,
// so the connect offers that car.
#include "history/job.h"

#include <QString>

// Writes the demo jobs into the new history file and the workshop's and fitter's names into the
// settings file; false with the reason in *error.
bool seedDemoHistory(const QString &historyFile, const QString &settingsFile,
                     const history::Cells &boardCells, QString *error);
