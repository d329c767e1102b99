#pragma once
// The job sheet: one job on a page (two at most) for the customer and the workshop's file — the
// workshop, the date, the fitter, the vehicle, what changed from as found, every parameter as
// left with its name and shown value, and the calibrations with their results. Plain lines of
// text, printed as the report is (the window's printer or PDF, or kestrilon-pdf).
#include "core/cell_texts.h"
#include "history/job.h"

#include <QStringList>

#include <vector>

namespace history {

// The keys the window records its calibration procedures under.
inline const QString RpmSettingProcedure = QStringLiteral("rpm setting");
inline const QString LambdaProcedure = QStringLiteral("lambda");
inline const QString GasProcedure = QStringLiteral("gas");
// The procedure's title for the fitter; a key this build does not know, as it is.
QString procedureTitle(const QString &procedure);

// A calibration's result is what it left changed on the board; empty when it changed nothing,
// which is shown in the fitter's language as this.
QString noChangeText();

// The cells whose values differ between the two sets, ascending.
std::vector<int> differingCells(const Cells &a, const Cells &b);

// At most this many calibrations are listed, the newest last; the rest are counted.
constexpr int SheetCalibrations = 40;

// workshop: the workshop's name as set on this PC (empty leaves its line out).
QStringList jobSheetLines(const Job &job, const QString &workshop, const CellUnits &units);

} // namespace history
