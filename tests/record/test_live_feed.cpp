// The feed: samples pass through unchanged, and a drop of the link keeps showing as off line.
#include "record/live_feed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace live;

namespace {

// The tests share one application object, and spin() runs its event loop by hand, because repeats
// that arrive over time need events to be processed.
class LiveFeedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps a reference to argc, so both are static and live until the
        // process ends.
        static int argc = 0;
        static QCoreApplication app(argc, nullptr);
    }
    // Runs the event loop for ms.
    static void spin(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

TEST_F(LiveFeedTest, PassesSamplesOnAndStampsOnlyThoseWithoutATime)
{
    LiveFeed feed;
    std::vector<Sample> seen;
    QObject::connect(&feed, &LiveFeed::sampled, [&](const Sample &s) { seen.push_back(s); });
    Sample timed;
    timed.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 600));
    timed[Channel::EngineSpeed] = Reading{20, "2000 RPM"};
    feed.publish(timed);
    // The empty sample's stamp must fall between this moment and the check after it.
    const QDateTime before = QDateTime::currentDateTime();
    feed.publish(Sample{});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], timed);
    EXPECT_GE(seen[1].time, before);
    EXPECT_LE(seen[1].time, QDateTime::currentDateTime());
}

TEST_F(LiveFeedTest, AfterAnOffLineSampleItRepeatsOffLineUntilAnotherSampleComes)
{
    LiveFeed feed;
    feed.setOffLineIntervalMs(20);
    std::vector<Sample> seen;
    QObject::connect(&feed, &LiveFeed::sampled, [&](const Sample &s) { seen.push_back(s); });
    Sample drop;
    drop.link = Link::OffLine;
    feed.publish(drop);
    spin(150);
    // In 150 ms about seven repeats of 20 ms fit; asking for four samples leaves room for a slow
    // machine.
    ASSERT_GE(seen.size(), 4u);
    for (const Sample &s : seen) {
        EXPECT_EQ(s.link, Link::OffLine);
        EXPECT_EQ(s.values, Sample{}.values) << "an off-line moment has no values";
    }
    // Gaps may fall to 15 ms rather than 20, for the timer's slack.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i - 1].time.msecsTo(seen[i].time), 15);

    // The link is back: no more repeats.
    feed.publish(Sample{});
    // Counted after the on-line sample is in, so growth over the next four intervals could only be
    // a repeat.
    const std::size_t count = seen.size();
    spin(80);
    EXPECT_EQ(seen.size(), count);
    EXPECT_EQ(seen.back().link, Link::OnLine);
}

TEST_F(LiveFeedTest, OnLineSamplesAreNeverRepeated)
{
    LiveFeed feed;
    feed.setOffLineIntervalMs(10);
    int count = 0;
    QObject::connect(&feed, &LiveFeed::sampled, [&] { ++count; });
    Sample away;
    // Not read is a state of its own: it must not start the repeats as OffLine does.
    away.link = Link::NotRead;
    feed.publish(Sample{});
    feed.publish(away);
    spin(60);
    EXPECT_EQ(count, 2);
}

} // namespace
