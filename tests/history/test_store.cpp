// The service history's store in a SQLite file: a job stored whole and read back, stored again
// in place, the list and its filters, the vehicle a board's cells point to, the schema's
// migrations, and server addresses.
#include "kes_core_app.h"
#include "history/job_keeper.h"
#include "history/store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace history;

namespace {

Cells cellsOf(int base)
{
    Cells c{};
    for (int i = 0; i < Cell::BlockSize; ++i)
        c[std::size_t(i)] = std::uint8_t(base + i);
    return c;
}

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 11, day), QTime(hour, minute, 0, 125));
}

Job sampleJob()
{
    Job job = Job::begin(QStringLiteral("window"));
    job.start = at(2, 9);
    job.end = at(2, 10, 30);
    job.fitter = QStringLiteral("Rossi");
    job.vehicle = {QStringLiteral("AB 123 CD"), QStringLiteral("ZFA19900001234567"),
                   QStringLiteral("Fiat Punto"), 123456};
    job.hardwareVersion = 3;
    job.asFound = cellsOf(10);
    job.asLeft = cellsOf(11);
    job.changes = {{at(2, 9, 5), QStringLiteral("TimeHSpin"), 17, 4, 8, QStringLiteral("stored")},
                   {at(2, 9, 6), QStringLiteral("load A.VPE"), 2, std::nullopt, 9,
                    QStringLiteral("unconfirmed")}};
    job.calibrations = {{at(2, 9, 20), QStringLiteral("gas"), QStringLiteral("cut-off step 40"), true}};
    job.events = {{at(2, 9, 1), QStringLiteral("load"), QStringLiteral("A.VPE")},
                  {at(2, 10, 0), QStringLiteral("report"), QStringLiteral("printer")}};
    return job;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        store = Store::open(file(), &error);
        ASSERT_TRUE(store) << error.toStdString();
    }
    QString file() const { return dir.filePath(QStringLiteral("sub/history.sqlite")); }
    Job saved(Job job)
    {
        EXPECT_TRUE(store->save(job)) << store->lastError().toStdString();
        return job;
    }

    QTemporaryDir dir;
    std::unique_ptr<Store> store;
};

TEST_F(StoreTest, AJobIsStoredWholeAndStoringItAgainReplacesIt)
{
    Job job = sampleJob();
    ASSERT_TRUE(store->save(job)) << store->lastError().toStdString();
    ASSERT_GT(job.id, 0);
    const std::optional<Job> back = store->job(job.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, job);
    EXPECT_EQ(back->vehicle.plate, "AB 123 CD") << "the plate as the fitter wrote it";

    // The same uid again, with the job grown: one job, the children replaced.
    const qint64 id = job.id;
    job.changes.push_back({at(2, 10, 1), QStringLiteral("undo"), 17, 8, 4, QStringLiteral("stored")});
    job.calibrations.clear();
    job.vehicle.odometerKm.reset();
    ASSERT_TRUE(store->save(job));
    EXPECT_EQ(job.id, id);
    EXPECT_EQ(store->count({}), 1);
    const std::optional<Job> again = store->jobByUid(job.uid);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, job);
    EXPECT_EQ(store->list({}, 10, 0).at(0).changes, 3);
}

TEST_F(StoreTest, TheListIsNewestFirstAndFiltersByPlateVinAndDay)
{
    auto make = [&](const char *plate, const char *vin, int day) {
        Job j = Job::begin(QStringLiteral("cli"));
        j.vehicle.plate = QString::fromLatin1(plate);
        j.vehicle.vin = QString::fromLatin1(vin);
        j.start = at(day, 8);
        return saved(j);
    };
    make("AB123CD", "VIN0001", 1);
    make("ab-124 xy", "VIN0002", 3);
    make("ZZ999ZZ", "WVW%_0003", 5);
    make("", "", 7);   // a job with no vehicle entered

    auto byPlate = [](const char *plate) {
        JobFilter f;
        f.plate = QString::fromLatin1(plate);
        return f;
    };
    auto byVin = [](const char *vin) {
        JobFilter f;
        f.vin = QString::fromLatin1(vin);
        return f;
    };
    auto byDays = [](QDate from, QDate to) {
        JobFilter f;
        f.from = from;
        f.to = to;
        return f;
    };
    auto plates = [&](const JobFilter &f) {
        QStringList out;
        for (const JobSummary &s : store->list(f, 100, 0))
            out << s.plate;
        return out;
    };
    EXPECT_EQ(plates({}), QStringList({"", "ZZ999ZZ", "ab-124 xy", "AB123CD"}));
    // The start of the plate, any case, spaces and dashes not counted.
    EXPECT_EQ(plates(byPlate("ab 12")), QStringList({"ab-124 xy", "AB123CD"}));
    EXPECT_EQ(plates(byPlate("AB123")), QStringList({"AB123CD"}));
    EXPECT_EQ(plates(byPlate("123")), QStringList());
    // A part of the VIN; LIKE's own characters match only themselves.
    EXPECT_EQ(plates(byVin("0002")), QStringList({"ab-124 xy"}));
    EXPECT_EQ(plates(byVin("%_")), QStringList({"ZZ999ZZ"}));
    EXPECT_EQ(plates(byVin("_")), QStringList({"ZZ999ZZ"}));
    // Days, both ends counted.
    EXPECT_EQ(plates(byDays(QDate(2026, 11, 3), QDate(2026, 11, 5))),
              QStringList({"ZZ999ZZ", "ab-124 xy"}));
    EXPECT_EQ(store->count(byDays(QDate(2026, 11, 2), QDate())), 3);
    // Pages, by number and after the last row of the page before; two jobs of one moment
    // are told apart by their numbers.
    const auto page = store->list({}, 2, 1);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].plate, "ZZ999ZZ");
    EXPECT_EQ(page[1].plate, "ab-124 xy");
    make("SAME01", "", 5);
    EXPECT_EQ(plates({}), QStringList({"", "SAME01", "ZZ999ZZ", "ab-124 xy", "AB123CD"}));
    QStringList walked;
    std::vector<JobSummary> part = store->list({}, 2, 0);
    while (!part.empty()) {
        for (const JobSummary &s : part)
            walked << s.plate;
        part = store->listAfter({}, part.back(), 2);
    }
    EXPECT_EQ(walked, plates({}));
    const auto after = store->listAfter(byPlate("ab"), store->list(byPlate("ab"), 1, 0).at(0), 5);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].plate, "AB123CD");
}

TEST_F(StoreTest, TextsThatLookLikeSqlAreKeptAsTheyAre)
{
    Job j = Job::begin(QStringLiteral("window"));
    j.vehicle.plate = QStringLiteral("X'); DROP TABLE jobs;--");
    j.fitter = QStringLiteral("O'Brien");
    saved(j);
    JobFilter filter;
    filter.plate = QStringLiteral("X'); DROP");
    const auto found = store->list(filter, 10, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].plate, "X'); DROP TABLE jobs;--");
    EXPECT_EQ(found[0].fitter, "O'Brien");
}

TEST_F(StoreTest, TheVehicleABoardPointsToIsTheNewestThatLeftItWithTheseCells)
{
    Job older = sampleJob();
    older.vehicle.plate = QStringLiteral("OLD111");
    older.start = at(1, 9);
    saved(older);
    Job newer = sampleJob();
    newer.vehicle.plate = QStringLiteral("AB123CD");
    newer.start = at(2, 9);
    saved(newer);
    Job nameless = sampleJob();   // same cells, no vehicle entered: names nothing
    nameless.vehicle = {};
    nameless.start = at(3, 9);
    saved(nameless);
    Job other = sampleJob();
    other.asLeft = cellsOf(50);
    other.start = at(4, 9);
    saved(other);

    const auto match = store->lastLeftWith(cellsOf(11), QString());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->plate, "AB123CD");
    EXPECT_EQ(match->start, at(2, 9));
    // The job now being made is not its own match.
    EXPECT_EQ(store->lastLeftWith(cellsOf(11), newer.uid)->plate, "OLD111");
    EXPECT_FALSE(store->lastLeftWith(cellsOf(12), QString()));
}

TEST_F(StoreTest, TheSchemaIsMadeOnceAndAFileOfANewerProgramIsRefused)
{
    saved(sampleJob());
    store.reset();
    QString error;
    store = Store::open(file(), &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_EQ(store->count({}), 1) << "opened again, nothing made anew";
    store.reset();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(file());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), schemaVersion());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO schema_migrations VALUES (99, 'x')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    store = Store::open(file(), &error);
    EXPECT_FALSE(store);
    EXPECT_TRUE(error.contains(QStringLiteral("newer"))) << error.toStdString();
}

TEST_F(StoreTest, TheQueueHoldsEachUidOnce)
{
    EXPECT_TRUE(store->queue(QStringLiteral("a")));
    EXPECT_TRUE(store->queue(QStringLiteral("b")));
    EXPECT_TRUE(store->queue(QStringLiteral("a")));
    EXPECT_EQ(store->queued(), (std::vector<QString>{"a", "b"}));
    EXPECT_TRUE(store->unqueue(QStringLiteral("a")));
    EXPECT_EQ(store->queued(), (std::vector<QString>{"b"}));
}

TEST(ServerUrl, TheFormsOfAWorkshopServersAddress)
{
    struct Case {
        const char *url;
        bool ok;
        const char *user, *host;
        int port;
        const char *db;
    };
    const Case cases[] = {
        {"postgresql://kes@server/workshop", true, "kes", "server", 5432, "workshop"},
        {"postgresql://kes@10.0.0.5:5433/hist", true, "kes", "10.0.0.5", 5433, "hist"},
        {"postgres://kes@%2Ftmp%2Fpg:6000/kestrilon", true, "kes", "/tmp/pg", 6000, "kestrilon"},
        {"postgresql://kes:secret@server/workshop", false, "", "", 0, ""},
        {"postgresql://server/workshop", false, "", "", 0, ""},
        {"postgresql://kes@server", false, "", "", 0, ""},
        {"postgresql://kes@server:99999/db", false, "", "", 0, ""},
        {"mysql://kes@server/db", false, "", "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        QString error;
        const auto address = parseServerUrl(QString::fromLatin1(c.url), &error);
        ASSERT_EQ(bool(address), c.ok) << error.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(address->user, c.user);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->database, c.db);
    }
    QString error;
    parseServerUrl(QStringLiteral("postgresql://kes:secret@server/workshop"), &error);
    EXPECT_FALSE(error.contains(QStringLiteral("secret")));
    EXPECT_TRUE(error.contains(QStringLiteral("pgpass")));
}

} // namespace

namespace {

// The job of a connection, kept in the history as it grows.
TEST(JobKeeperTest, TheJobIsStoredAsItGrowsAndAnEarlierVehicleIsOfferedByTheCellsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    History history(dir.filePath(QStringLiteral("h.sqlite")), QString());
    ASSERT_TRUE(history.open());
    JobKeeper keeper(history, QStringLiteral("window"));
    EXPECT_FALSE(keeper.active());
    keeper.addChange({QDateTime::currentDateTime(), QStringLiteral("TimeHSpin"), 17, 4, 8,
                      QStringLiteral("stored")});
    EXPECT_EQ(history.local()->count({}), 0) << "no connection, no job";

    // First visit: found with cells 10.., left with 11.., a vehicle entered on the way.
    keeper.begin(cellsOf(10), 3, QStringLiteral("Rossi"));
    EXPECT_FALSE(keeper.earlierVehicle());
    keeper.addChange({QDateTime::currentDateTime(), QStringLiteral("TimeHSpin"), 17, 27, 28,
                      QStringLiteral("stored")});
    keeper.setVehicle({QStringLiteral("AB123CD"), {}, QStringLiteral("Fiat Punto"), 1000});
    keeper.addCalibration({QDateTime::currentDateTime(), QStringLiteral("gas"),
                           QStringLiteral("cut-off step 40"), true});
    keeper.addEvent(QStringLiteral("save"), QStringLiteral("PUNTO.VPE"));
    keeper.leave(cellsOf(11));
    const Job first = *keeper.job();
    auto stored = history.local()->jobByUid(first.uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, first);
    EXPECT_EQ(stored->changes.size(), 1u);
    EXPECT_EQ(stored->vehicle.plate, "AB123CD");
    EXPECT_TRUE(stored->end.isValid());

    // The next car's board holds what the first left: its vehicle is offered, not filled in.
    keeper.begin(cellsOf(11), 3, QStringLiteral("Rossi"));
    EXPECT_NE(keeper.job()->uid, first.uid);
    EXPECT_TRUE(keeper.job()->vehicle.empty());
    const auto offer = keeper.earlierVehicle();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->plate, "AB123CD");
    EXPECT_EQ(offer->uid, first.uid);
    EXPECT_EQ(history.local()->count({}), 2);
}

} // namespace
