/*
 * Turns one job into the printable lines of its sheet, from top to bottom, and only reads the job.
 * jobSheetLines() builds the sections in order and says so in words where the cells as found or as
 * left are missing. It takes the changed parameters from differingCells() and the wording of the
 * calibrations from procedureTitle() and noChangeText(). Times and the odometer follow the default
 * QLocale and the fixed wording goes through translation, so one job can read differently under
 * another language setting.
 */
#include "history/job_sheet.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace history {

namespace {

QString when(const QDateTime &t)
{
    return QLocale().toString(t, QLocale::ShortFormat);
}

QString cellLine(int cell, std::uint8_t raw, const CellUnits &units)
{
    return QStringLiteral("  %1: %2").arg(cellName(cell), cellShownText(cell, raw, units));
}

} // namespace

// The keys are compared exactly, so one that differs only in case is shown as it stands,
// untranslated.
QString procedureTitle(const QString &procedure)
{
    if (procedure == RpmSettingProcedure)
        return QCoreApplication::translate("JobSheet", "RPM setting");
    if (procedure == LambdaProcedure)
        return QCoreApplication::translate("JobSheet", "Lambda acquisition");
    if (procedure == GasProcedure)
        return QCoreApplication::translate("JobSheet", "Gas calibration");
    return procedure;
}

QString noChangeText()
{
    return QCoreApplication::translate("JobSheet", "no parameter changed");
}

std::vector<int> differingCells(const Cells &a, const Cells &b)
{
    std::vector<int> out;
    // The index is the cell number, so walking upwards gives the ascending order. Sets that differ
    // in cells 3 and 17 give {3, 17}, equal sets an empty list.
    for (int cell = 0; cell < Cell::BlockSize; ++cell)
        if (a[std::size_t(cell)] != b[std::size_t(cell)])
            out.push_back(cell);
    return out;
}

QStringList jobSheetLines(const Job &job, const QString &workshop, const CellUnits &units)
{
    QStringList out;
    // A name made only of spaces counts as empty and leaves no blank line at the top.
    if (!workshop.trimmed().isEmpty())
        out << workshop.trimmed();
    out << QCoreApplication::translate("JobSheet", "Job sheet");
    out << QString();
    QString date = when(job.start);
    // A job without an end time shows its start alone.
    if (job.end.isValid())
        date += QStringLiteral(" - ") + when(job.end);
    out << QCoreApplication::translate("JobSheet", "Date: %1").arg(date);
    out << QCoreApplication::translate("JobSheet", "Fitter: %1").arg(job.fitter);
    const Vehicle &v = job.vehicle;
    // Both values go into one arg() call, so a "%2" typed into the plate is printed and not taken
    // as the place for the make and model.
    out << QCoreApplication::translate("JobSheet", "Vehicle: %1   %2").arg(v.plate, v.makeModel);
    QString vin = QCoreApplication::translate("JobSheet", "VIN: %1").arg(v.vin);
    if (v.odometerKm)
        vin += QStringLiteral("   ")
               + QCoreApplication::translate("JobSheet", "Odometer: %1 km")
                     .arg(QLocale().toString(*v.odometerKm));
    out << vin;
    if (job.hardwareVersion)
        out << QCoreApplication::translate("JobSheet", "Board hardware version: %1")
                   .arg(*job.hardwareVersion);
    out << QString();

    // Both sets are needed for a comparison. With one missing the sheet must say "not known",
    // since "nothing" would claim that the board was unchanged.
    if (job.asFound && job.asLeft) {
        const std::vector<int> changed = differingCells(*job.asFound, *job.asLeft);
        if (changed.empty()) {
            out << QCoreApplication::translate("JobSheet",
                                               "Changed from as found: nothing, the board left "
                                               "as it came in.");
        } else {
            out << QCoreApplication::translate("JobSheet", "Changed from as found (%1):")
                       .arg(changed.size());
            for (const int cell : changed)
                out << QStringLiteral("  %1: %2 → %3")
                           .arg(cellName(cell),
                                cellShownText(cell, (*job.asFound)[std::size_t(cell)], units),
                                cellShownText(cell, (*job.asLeft)[std::size_t(cell)], units));
        }
    } else {
        out << QCoreApplication::translate("JobSheet",
                                           "Changed from as found: not known, the board's "
                                           "values were not all read.");
    }
    out << QString();

    if (job.asLeft) {
        out << QCoreApplication::translate("JobSheet", "Parameters as left:");
        for (int cell = 0; cell < Cell::BlockSize; ++cell)
            out << cellLine(cell, (*job.asLeft)[std::size_t(cell)], units);
    } else {
        out << QCoreApplication::translate("JobSheet",
                                           "Parameters as left: not known, the board's values "
                                           "were not all read.");
    }
    out << QString();

    if (job.calibrations.empty()) {
        out << QCoreApplication::translate("JobSheet", "Calibrations: none.");
    } else {
        out << QCoreApplication::translate("JobSheet", "Calibrations:");
        const int total = int(job.calibrations.size());
        // With 45 calibrations first is 5: the note counts 5 earlier ones and entries 5 to 44 are
        // listed. With 40 or fewer the difference is zero or negative, first is 0 and the note is
        // left out.
        const int first = std::max(0, total - SheetCalibrations);
        if (first > 0)
            out << QCoreApplication::translate("JobSheet", "  (%1 earlier ones are in the history)")
                       .arg(first);
        for (int i = first; i < total; ++i) {
            const JobCalibration &c = job.calibrations[std::size_t(i)];
            out << QStringLiteral("  %1 %2: %3 (%4)")
                       .arg(QLocale().toString(c.time.time(), QLocale::ShortFormat),
                            procedureTitle(c.procedure),
                            c.result.isEmpty() ? noChangeText() : c.result,
                            c.kept ? QCoreApplication::translate("JobSheet", "kept")
                                   : QCoreApplication::translate("JobSheet", "cancelled"));
        }
    }
    return out;
}

} // namespace history
