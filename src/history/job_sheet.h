#pragma once
// The job sheet as lines of text: what the customer takes away and the workshop files, printed
// as the parameter report is (one line a line, a new page when one is full). A plain function,
// no window, so the command line prints the same sheet.
#include "core/cell_texts.h"
#include "history/job.h"

#include <QStringList>

namespace history {

// The workshop's name (none: no line for it), the job's number, date and fitter, the vehicle,
// the board's hardware version when known, the parameters as left with their names and shown
// values, what changed from as found, and the calibrations with their results.
QStringList jobSheetLines(const Job &job, const QString &workshop, const CellUnits &units);

} // namespace history
