// What the live tick hands to the feed, against the simulated board: each row of a recording
// against what the Monitor page showed right after that tick and the bytes the board sent, a drop
// of the link part way through a tick, and the tick's wire order with a recording running.
#include "core/board_addresses.h"
#include "core/text_forms.h"
#include "core/monitor_rules.h"
#include "kes_pages_fixture.h"
#include "params/working_copies.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "sim/board_model.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <set>
#include <vector>

using namespace kestest;
using live::Channel;

namespace {

constexpr int TickMs = 300;
constexpr int LambdaVoltsWidth = 5;

// The reads of a tick and the channel each brings back, as the wire order lists them; -1: any
// argument.
std::optional<Channel> channelOf(const sim::Transaction &t)
{
    struct Entry {
        int cmd, arg;
        Channel channel;
    };
    static const Entry entries[] = {
        {CmdReadRAM, 0xC3, Channel::GasStatus},     {CmdReadRAM, 0x8E, Channel::GasLevel},
        {CmdReadTPS, -1, Channel::Tps},             {CmdReadLambda, -1, Channel::Lambda},
        {CmdReadRAM, 0x8B, Channel::StepPosition},  {CmdReadEE, 0x12, Channel::BoardStatus},
        {CmdReadRAM, 0xBF, Channel::EngineSpeed},   {CmdReadRAM, 0xBE, Channel::EngineSpeed2},
        {CmdReadRAM, 0x98, Channel::CutOff},        {CmdReadTemp, -1, Channel::Vaporizer},
        {CmdReadRAM, 0x94, Channel::LambdaStatus},  {CmdReadRAM, 0x85, Channel::HeatingLeft},
        {CmdReadRAM, 0x8F, Channel::SwitchLeds},
    };
    for (const Entry &e : entries)
        if (t.cmd == e.cmd && (e.arg < 0 || t.arg == e.arg))
            return e.channel;
    return std::nullopt;
}

class LiveSampleTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        PagesOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        QObject::connect(bench->procs.liveFeed.get(), &live::LiveFeed::sampled,
                         [this](const live::Sample &s) { published.push_back(s); });
    }

    // The model moves on by one tick's time, and only then: the test drives the time.
    void advanceBoard(int ms)
    {
        board.withModel([ms](sim::BoardModel &m) {
            m.setLive(true);
            m.advance(ms);
            m.setLive(false);
        });
    }

    // The text the Monitor page shows for a channel, empty where it has no control of its own.
    QString shownOnMonitor(Channel c) const
    {
        const MonitorPage &mon = bench->Mon;
        switch (c) {
        case Channel::GasStatus:
        case Channel::GasLevel: return mon.FuelPanel->Caption();
        case Channel::Tps: return mon.TPS_Volts_Panel->Caption();
        case Channel::Lambda: return mon.Lam_Label_Vol->text();
        case Channel::FilteredLambda: return mon.LamF_Label_Vol->text();
        case Channel::StepPosition: return mon.StepMPanel->Caption();
        case Channel::BoardStatus: return mon.StatusPanel->Caption();
        case Channel::EngineSpeed: return mon.RPMPanel->Caption();
        case Channel::CutOff: return mon.CUTOFFPanel->Caption();
        case Channel::Vaporizer: return mon.VaporizerLabelTemp->text();
        case Channel::HeatingLeft: return mon.HeatingLabelSec->text();
        case Channel::EngineSpeed2:
        case Channel::LambdaStatus:
        case Channel::SwitchLeds: return QString();
        }
        return QString();
    }

    // The sample a whole tick should have given: every answered read with the board's byte and
    // the page's text right after the tick. The filtered lambda is checked on its own.
    live::Sample expectedOfTick() const
    {
        live::Sample s;
        s.link = bench->session->linkOnLine() ? live::Link::OnLine : live::Link::OffLine;
        s.lambdaThreshold = WorkingCopies(bench->session->image()).LambdaThreshold();
        for (const auto &t : board.transactions()) {
            const auto c = channelOf(t);
            if (c && t.outcome == sim::Transaction::Outcome::Answered)
                s[*c] = live::Reading{t.reply, shownOnMonitor(*c)};
        }
        return s;
    }

    static void expectSameValues(const live::Sample &got, const live::Sample &want)
    {
        EXPECT_EQ(got.source, live::Source::LiveTick);
        EXPECT_EQ(got.link, want.link);
        EXPECT_EQ(got.lambdaThreshold, want.lambdaThreshold);
        for (int c = 0; c < live::ChannelCount; ++c) {
            if (Channel(c) == Channel::FilteredLambda)
                continue;
            SCOPED_TRACE(live::channelName(Channel(c)).toStdString());
            EXPECT_EQ(got[Channel(c)].has_value(), want[Channel(c)].has_value());
            if (got[Channel(c)] && want[Channel(c)]) {
                EXPECT_EQ(int(got[Channel(c)]->raw), int(want[Channel(c)]->raw));
                EXPECT_EQ(got[Channel(c)]->shown, want[Channel(c)]->shown);
            }
        }
    }

    std::vector<live::Sample> published;
};

TEST_F(LiveSampleTest, AScriptedDriveIsRecordedAsTheMonitorShowedItTickByTick)
{
    // Every live read of the tick: gas, a TPS, the vaporizer probe, a probe still heating.
    readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::OptionFlags, Mask::TempProbe}});
    board.withModel([](sim::BoardModel &m) {
        m.setDriverScript({{8, 600}, {45, 1200}, {20, 900}}, true);
    });
    bench->procs.liveFeed->setOffLineIntervalMs(20);
    const QString path = work.path("drive.csv");
    ASSERT_TRUE(bench->procs.recorder->start(path, false))
        << bench->procs.recorder->error().toStdString();

    // 8.1 s of the drive, then a drop between the two engine-speed reads.
    constexpr int Ticks = 27;
    std::vector<live::Sample> expected;
    std::vector<int> lambdas;
    std::vector<bool> filterWasFull;
    std::vector<QString> filteredShown;
    for (int i = 0; i < Ticks; ++i) {
        advanceBoard(TickMs);
        filterWasFull.push_back(bench->live.Filter.full());
        tick();
        expected.push_back(expectedOfTick());
        filteredShown.push_back(shownOnMonitor(Channel::FilteredLambda));
        ASSERT_TRUE(expected.back()[Channel::Lambda]) << "tick " << i;
        lambdas.push_back(expected.back()[Channel::Lambda]->raw);
    }
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    advanceBoard(TickMs);
    board.silentFrom(board.transactionCount() + 7);
    tick();
    ASSERT_FALSE(bench->session->linkOnLine());
    live::Sample dropped = expectedOfTick();
    // Read, but the tick ended before the page showed it.
    ASSERT_TRUE(dropped[Channel::EngineSpeed]);
    dropped[Channel::EngineSpeed]->shown.clear();
    expected.push_back(dropped);
    // While the link stays down the feed goes on adding off-line rows of its own.
    constexpr int Repeats = 3;
    ASSERT_TRUE(waitUntil(
        [&] { return bench->procs.recorder->rows() >= qint64(expected.size()) + Repeats; }));
    bench->procs.recorder->stop();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList header = QString::fromUtf8(file.readLine()).trimmed().split(',');
    QStringList columns{"time", "source", "link"};
    for (const char *stem :
         {"gas_status", "gas_level", "tps", "lambda", "filtered_lambda", "step_position",
          "board_status", "engine_speed", "engine_speed2", "cut_off", "vaporizer",
          "lambda_status", "heating_left", "switch_leds"})
        columns << QString::fromLatin1(stem) + "_raw" << QString::fromLatin1(stem) + "_shown";
    columns << "lambda_threshold_raw";
    EXPECT_EQ(header, columns);

    const live::RecordingRead read = live::readRecording(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_TRUE(read.note.isEmpty()) << read.note.toStdString();
    ASSERT_GE(read.samples.size(), expected.size() + Repeats);

    std::set<int> speeds;
    int filtered = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const live::Sample &row = read.samples[i];
        expectSameValues(row, expected[i]);
        if (expected[i][Channel::EngineSpeed])
            speeds.insert(expected[i][Channel::EngineSpeed]->raw);
        if (i >= std::size_t(Ticks))
            continue;
        // The filter's value: once its ring was full before the tick, the average of the
        // readings before it, in the page's volts.
        ASSERT_EQ(row[Channel::FilteredLambda].has_value(), bool(filterWasFull[i]));
        if (!row[Channel::FilteredLambda])
            continue;
        EXPECT_EQ(row[Channel::FilteredLambda]->shown,
                  voltsText(row[Channel::FilteredLambda]->raw, LambdaVoltsWidth,
                            bench->line(TextLine::VoltUnit)));
        EXPECT_EQ(row[Channel::FilteredLambda]->shown, filteredShown[i]);
        if (i >= std::size_t(MonitorAverageCount)) {
            const int sum = std::accumulate(lambdas.begin() + long(i - MonitorAverageCount),
                                            lambdas.begin() + long(i), 0);
            EXPECT_EQ(int(row[Channel::FilteredLambda]->raw), sum / MonitorAverageCount);
            ++filtered;
        }
    }
    EXPECT_GT(filtered, 3) << "the filter's average must be checked on some ticks";
    EXPECT_GE(speeds.size(), 3u) << "the drive must move the engine";
    for (std::size_t i = expected.size(); i < read.samples.size(); ++i) {
        EXPECT_EQ(read.samples[i].link, live::Link::OffLine) << "row " << i + 1;
        for (const auto &value : read.samples[i].values)
            EXPECT_FALSE(value) << "row " << i + 1;
    }
}

// The channels that carry a value in the sample of a tick cut short by the link, and which of
// them the page had shown when it dropped.
TEST_F(LiveSampleTest, ATickCutByTheLinkKeepsWhatItReadBeforeTheDrop)
{
    struct Case {
        int answered;   // reads of the tick that get their reply
        std::vector<Channel> shown, notShown;
    } cases[] = {
        {0, {}, {}},
        {1, {}, {Channel::GasStatus}},
        {3, {Channel::GasStatus, Channel::GasLevel, Channel::Tps}, {}},
        {7,
         {Channel::GasStatus, Channel::GasLevel, Channel::Tps, Channel::Lambda,
          Channel::StepPosition, Channel::BoardStatus},
         {Channel::EngineSpeed}},
    };
    board.setRam(Ram::GasStatus, Mask::GasBit);
    readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::OptionFlags, 0}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answered);
        // The page shows other texts before, so a text left from an earlier tick cannot pass.
        bench->Mon.FuelPanel->setCaption("-");
        bench->Mon.TPS_Volts_Panel->setCaption("-");
        bench->Mon.Lam_Label_Vol->setText("-");
        bench->Mon.RPMPanel->setCaption("-");
        published.clear();
        {
            SteppingClock clock(1000);
            ClockScope scope(&clock);
            board.silentFrom(board.transactionCount() + c.answered);
            tick();
        }
        ASSERT_EQ(published.size(), 1u);
        const live::Sample &s = published[0];
        EXPECT_EQ(s.link, live::Link::OffLine);
        std::set<Channel> withValue;
        for (int ch = 0; ch < live::ChannelCount; ++ch)
            if (s[Channel(ch)])
                withValue.insert(Channel(ch));
        std::set<Channel> want(c.shown.begin(), c.shown.end());
        want.insert(c.notShown.begin(), c.notShown.end());
        EXPECT_EQ(withValue, want);
        for (Channel ch : c.shown) {
            ASSERT_TRUE(s[ch]);
            EXPECT_EQ(s[ch]->shown, shownOnMonitor(ch)) << live::channelName(ch).toStdString();
            EXPECT_NE(s[ch]->shown, "-");
        }
        for (Channel ch : c.notShown) {
            ASSERT_TRUE(s[ch]);
            EXPECT_TRUE(s[ch]->shown.isEmpty()) << live::channelName(ch).toStdString();
        }
        // Each raw value is the byte the board answered.
        const auto record = board.transactions();
        for (const auto &t : record) {
            const auto ch = channelOf(t);
            if (ch && t.outcome == sim::Transaction::Outcome::Answered && s[*ch]) {
                EXPECT_EQ(int(s[*ch]->raw), int(t.reply)) << live::channelName(*ch).toStdString();
            }
        }

        board.silentFrom(-1);
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    }
}

// A recording listening changes nothing the tick sends, whatever the tick does; and the tick's
// row tells what kind of tick it was.
TEST_F(LiveSampleTest, TheWireOrderIsTheSameWithARecordingRunning)
{
    struct Case {
        const char *name;
        int page;
        bool fullReadPending;
        live::Link link;
    } cases[] = {
        {"the Monitor page", Page::Monitor, false, live::Link::OnLine},
        {"the Calibration page", Page::Calibration, false, live::Link::OnLine},
        {"another page", Page::Various, false, live::Link::NotRead},
        {"a pending full read first", Page::Monitor, true, live::Link::OnLine},
    };
    // A full read due at the next tick, as a wake leaves it, or none.
    const auto pendFullRead = [&](bool pending) {
        if (pending)
            bench->session->beginReload();
        else
            bench->session->endReload();
    };
    readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::OptionFlags, Mask::TempProbe}});
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bench->showPage(c.page);
        pendFullRead(c.fullReadPending);
        tick();
        const Wire without = wireOf(board.transactions());

        const QString path = work.path(QStringLiteral("wire-%1.csv").arg(++n));
        ASSERT_TRUE(bench->procs.recorder->start(path, false));
        pendFullRead(c.fullReadPending);
        tick();
        const Wire with = wireOf(board.transactions());
        bench->procs.recorder->stop();

        EXPECT_EQ(with, without);
        if (c.fullReadPending) {
            EXPECT_GT(with.size(), FullRead.size());
        }
        const live::RecordingRead read = live::readRecording(path);
        ASSERT_EQ(read.samples.size(), 1u);
        EXPECT_EQ(read.samples[0].link, c.link);
        EXPECT_EQ(read.samples[0][Channel::Lambda].has_value(), c.link == live::Link::OnLine);
    }
}

} // namespace
