// The service history on a real PostgreSQL server of the test's own: the same store as the
// SQLite file, two programs writing jobs at once into a database neither has seen before, and a
// server lost in the middle of a job: the job is kept on the PC, said once, and arrives whole,
// once, when the server is back.
#include "kes_core_app.h"
#include "kes_pg_server.h"
#include "history/history.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace history;
using namespace kestest;

namespace {

Cells cellsOf(int base)
{
    Cells c{};
    for (int i = 0; i < Cell::BlockSize; ++i)
        c[std::size_t(i)] = std::uint8_t(base + i);
    return c;
}

Job sampleJob(const QString &plate)
{
    Job job = Job::begin(QStringLiteral("window"));
    job.start = QDateTime(QDate(2026, 12, 1), QTime(9, 0, 0, 250));
    job.fitter = QStringLiteral("Bianchi");
    job.vehicle = {plate, QStringLiteral("VF1ABC"), QStringLiteral("Renault Clio"), 90000};
    job.asFound = cellsOf(1);
    job.asLeft = cellsOf(2);
    job.changes = {{job.start.addSecs(60), QStringLiteral("ComboFascia"), 11, 40, 44,
                    QStringLiteral("stored")}};
    job.calibrations = {{job.start.addSecs(120), QStringLiteral("rpm setting"),
                         QStringLiteral("4 cylinders"), false}};
    job.events = {{job.start.addSecs(5), QStringLiteral("save"), QStringLiteral("B.VPE")}};
    return job;
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        ASSERT_TRUE(local.isValid());
    }
    QString localFile() const { return local.filePath(QStringLiteral("history.sqlite")); }

    PgServer server;
    QTemporaryDir local;
};

TEST_F(ServerTest, AJobIsStoredWholeOnTheServerAndFoundByPlate)
{
    QString error;
    auto store = Store::open(server.url(), &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_TRUE(store->isServer());
    Job job = sampleJob(QStringLiteral("AB 123 CD"));
    ASSERT_TRUE(store->save(job)) << store->lastError().toStdString();
    ASSERT_TRUE(store->save(job)) << "stored again in place";
    EXPECT_EQ(store->count({}), 1);
    JobFilter filter;
    filter.plate = QStringLiteral("ab123");
    const auto found = store->list(filter, 10, 0);
    ASSERT_EQ(found.size(), 1u);
    const auto back = store->job(found[0].id);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, job);
    EXPECT_EQ(store->lastLeftWith(cellsOf(2), QString())->plate, "AB 123 CD");
}

// Run only as a child of the test below: stores its jobs on the server named in the environment.
TEST(ServerChild, StoresJobs)
{
    const QString url = qEnvironmentVariable("KES_HISTORY_CHILD_URL");
    if (url.isEmpty())
        GTEST_SKIP() << "only as a child of ServerTest.TwoProgramsWriteJobsAtOnce";
    QString error;
    auto store = Store::open(url, &error);
    ASSERT_TRUE(store) << error.toStdString();
    const QString plate = qEnvironmentVariable("KES_HISTORY_CHILD_PLATE");
    for (int n = 0; n < 40; ++n) {
        Job job = sampleJob(plate + QString::number(n));
        ASSERT_TRUE(store->save(job)) << store->lastError().toStdString();
    }
}

TEST_F(ServerTest, TwoProgramsWriteJobsAtOnce)
{
    // Both start on a database without the schema: one makes it, the other waits for it.
    std::vector<std::unique_ptr<QProcess>> children;
    for (const char *plate : {"PCA", "PCB"}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KES_HISTORY_CHILD_URL"), server.url());
        env.insert(QStringLiteral("KES_HISTORY_CHILD_PLATE"), QString::fromLatin1(plate));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        children.push_back(std::move(child));
    }
    for (auto &child : children)
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=ServerChild.*")});
    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }
    QString error;
    auto store = Store::open(server.url(), &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_EQ(store->count({}), 80);
    for (const char *plate : {"PCA", "PCB"}) {
        JobFilter f;
        f.plate = QString::fromLatin1(plate);
        EXPECT_EQ(store->count(f), 40) << plate;
    }
}

TEST_F(ServerTest, AServerLostDuringAJobGetsTheJobWholeAndOnceWhenItIsBack)
{
    History history(localFile(), server.url());
    history.setRetryIntervalMs(0);
    QStringList said;
    history.onNotice = [&](const QString &text) { said << text; };
    ASSERT_TRUE(history.open());
    Job job = sampleJob(QStringLiteral("ZX 555 ZX"));
    ASSERT_TRUE(history.save(job));
    EXPECT_TRUE(history.serverReached());
    EXPECT_TRUE(said.isEmpty());

    // The server goes away in the middle of the job: the job goes on growing on this PC.
    ASSERT_TRUE(server.stopServer()) << server.error().toStdString();
    job.changes.push_back({job.start.addSecs(300), QStringLiteral("undo"), 11, 44, 40,
                           QStringLiteral("stored")});
    EXPECT_TRUE(history.save(job)) << "kept in the local file";
    job.end = job.start.addSecs(900);
    EXPECT_TRUE(history.save(job));
    EXPECT_FALSE(history.serverReached());
    ASSERT_EQ(said.size(), 1) << "said once";
    EXPECT_TRUE(said[0].contains(QStringLiteral("sent when it answers again")));
    EXPECT_EQ(history.queuedCount(), 1);
    EXPECT_EQ(history.local()->jobByUid(job.uid)->changes.size(), 2u);

    // Back: what waited is sent, whole and once.
    ASSERT_TRUE(server.startServer()) << server.error().toStdString();
    EXPECT_EQ(history.sendQueued(), 0);
    EXPECT_EQ(history.sendQueued(), 0) << "nothing left to send again";
    QString error;
    auto store = Store::open(server.url(), &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_EQ(store->count({}), 1);
    const auto onServer = store->jobByUid(job.uid);
    ASSERT_TRUE(onServer);
    Job expected = job;
    expected.id = onServer->id;
    EXPECT_EQ(*onServer, expected);
    EXPECT_TRUE(history.serverReached());
}

TEST_F(ServerTest, AServerThatDoesNotAnswerAtTheStartLeavesTheLocalFileToWorkWith)
{
    ASSERT_TRUE(server.stopServer());
    History history(localFile(), server.url());
    QStringList said;
    history.onNotice = [&](const QString &text) { said << text; };
    EXPECT_TRUE(history.open());
    Job job = sampleJob(QStringLiteral("NO 000 NE"));
    EXPECT_TRUE(history.save(job));
    EXPECT_TRUE(history.save(job));
    EXPECT_EQ(history.queuedCount(), 1);
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(history.reader(), history.local());
    EXPECT_EQ(history.reader()->count({}), 1);

    // At the next start, with the server up, the queued job is sent.
    ASSERT_TRUE(server.startServer());
    History next(localFile(), server.url());
    ASSERT_TRUE(next.open());
    EXPECT_EQ(next.queuedCount(), 0);
    EXPECT_EQ(next.reader()->count({}), 1);
    EXPECT_NE(next.reader(), next.local());
}

} // namespace
