#include "history/job_sheet.h"

#include <QCoreApplication>
#include <QLocale>

namespace history {

namespace {

QString dateTimeText(const QDateTime &time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

QString vehicleText(const Vehicle &v)
{
    QStringList parts;
    if (!v.plate.trimmed().isEmpty())
        parts << v.plate.trimmed();
    if (!v.vin.trimmed().isEmpty())
        parts << QCoreApplication::translate("JobSheet", "VIN %1").arg(v.vin.trimmed());
    if (!v.makeModel.trimmed().isEmpty())
        parts << v.makeModel.trimmed();
    if (v.odometerKm)
        parts << QCoreApplication::translate("JobSheet", "%1 km")
                     .arg(QLocale().toString(*v.odometerKm));
    if (parts.isEmpty())
        return QCoreApplication::translate("JobSheet", "not given");
    return parts.join(QStringLiteral(" - "));
}

// "  TPSHyst  0.098 Volts": the cell by name and as the window shows it.
QString cellText(int cell, std::uint8_t raw, const CellUnits &units)
{
    return QStringLiteral("  ") + cellName(cell) + QStringLiteral("  ")
           + cellShownText(cell, raw, units);
}

} // namespace

QStringList jobSheetLines(const Job &job, const QString &workshop, const CellUnits &units)
{
    QStringList out;
    if (!workshop.trimmed().isEmpty())
        out << workshop.trimmed();
    out << QCoreApplication::translate("JobSheet", "Job sheet");
    const QString start = dateTimeText(job.start);
    out << (job.end.isValid()
                ? QCoreApplication::translate("JobSheet", "Job %1 - %2 to %3")
                      .arg(job.id)
                      .arg(start, dateTimeText(job.end))
                : QCoreApplication::translate("JobSheet", "Job %1 - %2").arg(job.id).arg(start));
    out << QCoreApplication::translate("JobSheet", "Fitter: %1")
               .arg(job.fitter.trimmed().isEmpty()
                        ? QCoreApplication::translate("JobSheet", "not given")
                        : job.fitter.trimmed());
    out << QCoreApplication::translate("JobSheet", "Vehicle: %1").arg(vehicleText(job.vehicle));
    if (job.hardwareVersion)
        out << QCoreApplication::translate("JobSheet", "Board hardware version: %1")
                   .arg(*job.hardwareVersion);

    out << QString();
    if (job.asLeft) {
        out << QCoreApplication::translate("JobSheet", "Parameters as left:");
        for (int cell = 0; cell < Cell::BlockSize; ++cell)
            out << cellText(cell, (*job.asLeft)[std::size_t(cell)], units);
    } else if (job.asFound) {
        // The link went down before the board's cells were all known again.
        out << QCoreApplication::translate("JobSheet",
                                           "Parameters as left: not known. As found:");
        for (int cell = 0; cell < Cell::BlockSize; ++cell)
            out << cellText(cell, (*job.asFound)[std::size_t(cell)], units);
    } else {
        out << QCoreApplication::translate("JobSheet", "Parameters: not read.");
    }

    if (job.asFound && job.asLeft) {
        out << QString();
        QStringList changed;
        for (int cell = 0; cell < Cell::BlockSize; ++cell) {
            const std::uint8_t before = (*job.asFound)[std::size_t(cell)];
            const std::uint8_t after = (*job.asLeft)[std::size_t(cell)];
            if (before != after)
                changed << QStringLiteral("  ") + cellName(cell) + QStringLiteral("  ")
                               + cellShownText(cell, before, units) + QStringLiteral(" -> ")
                               + cellShownText(cell, after, units);
        }
        if (changed.isEmpty()) {
            out << QCoreApplication::translate("JobSheet", "Changed from as found: nothing.");
        } else {
            out << QCoreApplication::translate("JobSheet", "Changed from as found:");
            out << changed;
        }
    }

    out << QString();
    if (job.calibrations.empty()) {
        out << QCoreApplication::translate("JobSheet", "Calibrations: none.");
    } else {
        out << QCoreApplication::translate("JobSheet", "Calibrations:");
        for (const JobCalibration &c : job.calibrations)
            out << QStringLiteral("  ")
                       + (c.kept ? QCoreApplication::translate("JobSheet", "%1  %2: %3 (kept)")
                                 : QCoreApplication::translate("JobSheet",
                                                               "%1  %2: %3 (not kept)"))
                             .arg(dateTimeText(c.time), c.procedure, c.result);
    }
    return out;
}

} // namespace history
