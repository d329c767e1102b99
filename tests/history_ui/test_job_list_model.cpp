// The history window's list of jobs over a store of a thousand: fetched a page at a time as a
// view asks for more, newest first, and the filters by plate, VIN and days giving the right jobs.
#include "history_ui/job_list_model.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace history;

namespace {

constexpr int Jobs = 1000;

// Job i started i hours after midnight of 1 January 2026, on the car "FG <i, three digits>";
// every tenth has a VIN ending in its number.
class JobListModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        QString error;
        store = Store::open(dir->filePath("history.sqlite"), &error).release();
        ASSERT_NE(store, nullptr) << error.toStdString();
        // The thousand commits without waiting for the disk at each.
        QSqlDatabase::database(QSqlDatabase::connectionNames().front()).exec("PRAGMA synchronous = OFF");
        for (int i = 0; i < Jobs; ++i) {
            Job job = Job::begin("window");
            job.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(3600LL * i);
            job.end = job.start.addSecs(1800);
            job.vehicle.plate = QStringLiteral("FG %1").arg(i, 3, 10, QLatin1Char('0'));
            if (i % 10 == 0)
                job.vehicle.vin = QStringLiteral("ZFA1880000000%1").arg(i, 4, 10, QLatin1Char('0'));
            ASSERT_TRUE(store->save(job)) << store->lastError().toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
        delete dir;
        dir = nullptr;
    }
    static QStringList plates(const JobListModel &model)
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.data(model.index(r, JobListModel::PlateColumn), Qt::DisplayRole).toString();
        return out;
    }

    static QTemporaryDir *dir;
    static Store *store;
    JobListModel model{[] { return store; }};
};

QTemporaryDir *JobListModelTest::dir = nullptr;
Store *JobListModelTest::store = nullptr;

TEST_F(JobListModelTest, RowsComeAPageAtATimeNewestFirst)
{
    model.setFilter({});
    EXPECT_EQ(model.total(), Jobs);
    EXPECT_EQ(model.rowCount(), 100);
    for (int page = 2; page <= Jobs / JobListModel::PageSize; ++page) {
        ASSERT_TRUE(model.canFetchMore({})) << "page " << page;
        model.fetchMore({});
        ASSERT_EQ(model.rowCount(), page * 100);
    }
    EXPECT_EQ(model.summary(0)->plate, "FG 999");
    EXPECT_EQ(model.summary(1)->plate, "FG 998");
    EXPECT_EQ(model.summary(999)->plate, "FG 000");
    // Only a short page tells the end: one more asks, gets none, and ends the list.
    if (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), Jobs);
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(JobListModelTest, FiltersGiveTheirJobsOnly)
{
    struct Case {
        const char *name;
        JobFilter filter;
        QStringList plates;
    } cases[] = {
        {"a plate's start, any case and spacing", {"fg12", {}, {}, {}},
         {"FG 129", "FG 128", "FG 127", "FG 126", "FG 125", "FG 124", "FG 123", "FG 122", "FG 121",
          "FG 120"}},
        {"a part of the VIN", {{}, "0000020", {}, {}}, {"FG 200", "FG 020"}},
        {"one day: 2 January, hours 24 to 47", {{}, {}, QDate(2026, 1, 2), QDate(2026, 1, 2)},
         [] {
             QStringList p;
             for (int i = 47; i >= 24; --i)
                 p << QStringLiteral("FG %1").arg(i, 3, 10, QLatin1Char('0'));
             return p;
         }()},
        {"a plate nobody has", {"XX", {}, {}, {}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model.setFilter(c.filter);
        EXPECT_EQ(model.total(), c.plates.size());
        while (model.canFetchMore({}))
            model.fetchMore({});
        EXPECT_EQ(plates(model), c.plates);
    }
}

TEST(JobListModelWithoutAStore, ShowsNoJobsAndSaysTheHistoryDoesNotAnswer)
{
    JobListModel model{[] { return static_cast<Store *>(nullptr); }};
    model.setFilter({});
    EXPECT_EQ(model.total(), -1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
}

} // namespace
