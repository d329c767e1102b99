// The job sheet's lines (the window prints them, and the command line through kestrilon-pdf),
// the history's settings file, and where the history is kept from the command line and the
// setting.
#include "kes_core_app.h"
#include "history/history_settings.h"
#include "history/job_sheet.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace history;

namespace {

class JobSheetTest : public ::testing::Test {
protected:
    // Dates and numbers as the window shows them with the shipped dictionary's Italian.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static Job sampleJob()
    {
        Job job;
        job.uid = "sheet-1";
        job.start = QDateTime(QDate(2026, 11, 2), QTime(9, 0));
        job.end = QDateTime(QDate(2026, 11, 2), QTime(10, 30));
        job.fitter = "Rossi";
        job.vehicle = {"AB 123 CD", "ZFA18800000123456", "Fiat Punto", 84210};
        job.hardwareVersion = 3;
        Cells found{};
        for (int i = 0; i < Cell::BlockSize; ++i)
            found[std::size_t(i)] = std::uint8_t(10 + i);
        found[Cell::TimeH] = 4;
        found[Cell::Soglia_Comm] = 20;
        Cells left = found;
        left[Cell::TimeH] = 6;
        left[Cell::Soglia_Comm] = 35;
        job.asFound = found;
        job.asLeft = left;
        job.calibrations = {
            {QDateTime(QDate(2026, 11, 2), QTime(9, 20)), "rpm setting", "", true},
            {QDateTime(QDate(2026, 11, 2), QTime(9, 40)), "gas", "cut short", false}};
        return job;
    }
};

TEST_F(JobSheetTest, TheSheetNamesTheWorkshopTheVehicleWhatChangedAndEveryParameterAsLeft)
{
    const QStringList lines = jobSheetLines(sampleJob(), "Autogas Rossi", englishCellUnits());
    const QStringList head = {"Autogas Rossi",
                              "Job sheet",
                              "",
                              "Date: 02/11/26 09:00 - 02/11/26 10:30",
                              "Fitter: Rossi",
                              "Vehicle: AB 123 CD   Fiat Punto",
                              "VIN: ZFA18800000123456   Odometer: 84.210 km",
                              "Board hardware version: 3",
                              "",
                              "Changed from as found (2):",
                              "  TimeH: 100 → 150",
                              "  Soglia_Comm: 2000 RPM → 3500 RPM",
                              "",
                              "Parameters as left:"};
    ASSERT_EQ(lines.size(), head.size() + 42 + 4);
    EXPECT_EQ(lines.mid(0, head.size()), head);
    const QStringList params = lines.mid(head.size(), 42);
    EXPECT_EQ(params[0], "  Cell_00: 10");
    EXPECT_EQ(params[Cell::TimeH], "  TimeH: 150");
    EXPECT_EQ(params[Cell::Soglia_Comm], "  Soglia_Comm: 3500 RPM");
    EXPECT_EQ(params[41], "  Cell_41: 51");
    EXPECT_EQ(lines.mid(head.size() + 42),
              (QStringList{"", "Calibrations:", "  09:20 RPM setting: no parameter changed (kept)",
                           "  09:40 Gas calibration: cut short (cancelled)"}));
}

TEST_F(JobSheetTest, WhatIsNotKnownIsSaidAndNothingIsMadeUp)
{
    Job job = sampleJob();
    job.asLeft.reset();
    job.hardwareVersion.reset();
    job.vehicle.odometerKm.reset();
    job.calibrations.clear();
    const QStringList lines = jobSheetLines(job, QString(), englishCellUnits());
    EXPECT_EQ(lines, (QStringList{
                         "Job sheet",
                         "",
                         "Date: 02/11/26 09:00 - 02/11/26 10:30",
                         "Fitter: Rossi",
                         "Vehicle: AB 123 CD   Fiat Punto",
                         "VIN: ZFA18800000123456",
                         "",
                         "Changed from as found: not known, the board's values were not all read.",
                         "",
                         "Parameters as left: not known, the board's values were not all read.",
                         "",
                         "Calibrations: none.",
                     }));
    job.asLeft = job.asFound;
    EXPECT_TRUE(jobSheetLines(job, QString(), englishCellUnits())
                    .contains("Changed from as found: nothing, the board left as it came in."));
}

TEST_F(JobSheetTest, ALongJobStaysWithinTwoPages)
{
    // Every cell changed and a hundred calibrations: the oldest calibrations are counted only.
    Job job = sampleJob();
    for (int i = 0; i < Cell::BlockSize; ++i)
        (*job.asLeft)[std::size_t(i)] = std::uint8_t((*job.asFound)[std::size_t(i)] + 1);
    job.calibrations.clear();
    for (int i = 0; i < 100; ++i)
        job.calibrations.push_back({job.start.addSecs(60 * i), "lambda", QString::number(i), true});
    const QStringList lines = jobSheetLines(job, "Autogas Rossi", englishCellUnits());
    EXPECT_TRUE(lines.contains("Changed from as found (42):"));
    EXPECT_TRUE(lines.contains("  (60 earlier ones are in the history)"));
    EXPECT_EQ(lines.back(), "  10:39 Lambda acquisition: 99 (kept)");
    EXPECT_EQ(lines.filter("Lambda acquisition: ").size(), SheetCalibrations);
    // The report's printing puts 78 lines of its font on an A4 page.
    EXPECT_LE(lines.size(), 2 * 78);
}

TEST(HistoryPlace, TheCommandLineWinsAndAServerKeepsThisPcsFileAsItsQueue)
{
    const QString local = qEnvironmentVariable("XDG_DATA_HOME") + "/kestrilon/history.sqlite";
    const QString url = "postgresql://kes@db.workshop/history";
    struct Case {
        const char *name;
        QString option, setting;
        QString localFile, serverUrl;
    } cases[] = {
        {"neither: this PC's file", "", "", local, ""},
        {"the setting names a file", "", "/srv/h.sqlite", "/srv/h.sqlite", ""},
        {"the setting names a server", "", url, local, url},
        {"the option's file wins over the setting's server", "/tmp/a.sqlite", url, "/tmp/a.sqlite", ""},
        {"the option's server wins over the setting's file", url, "/srv/h.sqlite", local, url},
        {"blanks are no choice", "  ", "  ", local, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Place place = placeOf(c.option, c.setting);
        EXPECT_EQ(place.localFile, c.localFile);
        EXPECT_EQ(place.serverUrl, c.serverUrl);
    }
}

TEST(HistorySettings, TheNamesAndThePlaceAreKeptInTheirFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("conf/kestrilon.conf");
    {
        Settings s(file);
        EXPECT_EQ(s.fitter(), "");
        s.setFitter("  Rossi ");
        s.setWorkshop("Autogas Rossi, Torino");
        s.setDatabase("postgresql://kes@db/history");
        EXPECT_TRUE(s.sync());
    }
    const Settings again(file);
    EXPECT_EQ(again.fitter(), "Rossi");
    EXPECT_EQ(again.workshop(), "Autogas Rossi, Torino");
    EXPECT_EQ(again.database(), "postgresql://kes@db/history");
    EXPECT_EQ(Settings().file(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + "/kestrilon/kestrilon.conf");
}

} // namespace
