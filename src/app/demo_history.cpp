/*
 * Fills a history store with three invented jobs built around the cells it is given, then writes a
 * workshop and a fitter name to a settings file. Each job is built backwards, from the cells it
 * left to those it found. Only the first leaves exactly the given cells; the other two share an
 * altered copy. The settings are written only once all three jobs are saved.
 */
#include "app/demo_history.h"

#include "history/history_settings.h"
#include "history/job_sheet.h"
#include "history/store.h"

namespace {

// A made-up job that ended `daysAgo` days ago and left the board with `left`; the cells it
// changed held `before` when it came in.
history::Job demoJob(int daysAgo, const history::Vehicle &vehicle, const history::Cells &left,
                     const std::vector<std::pair<int, std::uint8_t>> &before)
{
    history::Job job = history::Job::begin(QStringLiteral("window"));
    job.start = QDateTime::currentDateTime().addDays(-daysAgo).addSecs(-3 * 3600);
    job.end = job.start.addSecs(50 * 60);
    job.fitter = QStringLiteral("M. Rossi");
    job.vehicle = vehicle;
    job.hardwareVersion = 3;
    job.asLeft = left;
    // Starts from the cells as left and puts the old values back, so each change runs from value
    // to what left holds. Changes fall at minutes 5, 9 and so on; up to twelve fit the 50-minute
    // visit.
    history::Cells found = left;
    int minute = 5;
    for (const auto &[cell, value] : before) {
        found[std::size_t(cell)] = value;
        job.changes.push_back({job.start.addSecs(60 * minute), QStringLiteral("demo"), cell,
                               value, left[std::size_t(cell)], QStringLiteral("stored")});
        minute += 4;
    }
    job.asFound = found;
    return job;
}

} // namespace

bool seedDemoHistory(const QString &historyFile, const QString &settingsFile,
                     const history::Cells &boardCells, QString *error)
{
    std::unique_ptr<history::Store> store = history::Store::open(historyFile, error);
    if (!store)
        return false;
    history::Cells other = boardCells;
    // The cast wraps the int sum, so 252 becomes 2. Adding 6 modulo 256 never gives the old value
    // back, so this set cannot equal the board's.
    other[Cell::Soglia_Comm] = std::uint8_t(other[Cell::Soglia_Comm] + 6);
    other[Cell::TimeH] = std::uint8_t(other[Cell::TimeH] + 2);

    // With 100 in Soglia_Comm and 10 in TimeH, the changes read 96 to 100 and 11 to 10.
    history::Job punto = demoJob(
        34, {QStringLiteral("AB 123 CD"), QStringLiteral("ZFA18800000123456"),
             QStringLiteral("Fiat Punto 1.2"), 84210},
        boardCells,
        {{Cell::Soglia_Comm, std::uint8_t(boardCells[Cell::Soglia_Comm] - 4)},
         {Cell::TimeH, std::uint8_t(boardCells[Cell::TimeH] + 1)}});
    punto.calibrations.push_back({punto.start.addSecs(25 * 60), history::RpmSettingProcedure,
                                  QString(), true});
    punto.events.push_back({punto.start.addSecs(45 * 60), QStringLiteral("save"),
                            QStringLiteral("AB123CD.VPE")});
    history::Job corsa = demoJob(
        12, {QStringLiteral("FG 456 HJ"), QStringLiteral("W0L0XCF0812345678"),
             QStringLiteral("Opel Corsa 1.4"), 132500},
        other, {{Cell::Soglia_Comm, std::uint8_t(other[Cell::Soglia_Comm] + 2)}});
    history::Job sandero = demoJob(
        3, {QStringLiteral("GH 789 KL"), QString(), QStringLiteral("Dacia Sandero 1.0"), 40100},
        other, {});
    // Pointers, so the jobs are not copied into the list. The first failure ends the seeding; jobs
    // saved before it are not removed here.
    for (history::Job *job : {&punto, &corsa, &sandero})
        if (!store->save(*job)) {
            if (error)
                *error = store->lastError();
            return false;
        }
    history::Settings settings(settingsFile);
    settings.setWorkshop(QStringLiteral("Autogas Demo, Via Roma 1, Torino"));
    settings.setFitter(QStringLiteral("M. Rossi"));
    if (!settings.sync()) {
        if (error)
            *error = settingsFile;
        return false;
    }
    return true;
}
