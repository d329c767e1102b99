// What the chart keeps of the samples: bounded to its longest span, lines broken wherever the
// link was down, nothing was read or nothing came for a while, the off-line bands, and the
// moment the cursor stands on.
#include "chart/chart_buffer.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace chart;

namespace {

constexpr qint64 T0 = 1'766'400'000'000;   // a moment in December 2026
constexpr qint64 Tick = 300;

// A drive written as one letter a tick: 'v' on line with values, 'm' a tick on line that missed
// the engine speed, 'n' not read, 'o' off line, 'c' a calibration's reading of the lambda only,
// 'C' a calibration's reading of the engine speed; a '_' makes the next tick come 5 s late
// (nothing came in between).
ChartBuffer drive(const std::string &pattern, std::size_t capacity = LiveCapacity)
{
    ChartBuffer b(capacity);
    qint64 t = T0;
    int k = 0;
    for (char c : pattern) {
        if (c == '_') {
            t += 5000 - Tick;
            continue;
        }
        ChartPoint p;
        p.ms = t;
        p.link = c == 'n' ? live::Link::NotRead : c == 'o' ? live::Link::OffLine : live::Link::OnLine;
        p.partial = c == 'c' || c == 'C';
        if (c == 'v' || c == 'm')
            for (auto &v : p.values)
                v = double(k);
        if (c == 'm')
            p.values[std::size_t(Trace::EngineSpeed)].reset();
        if (c == 'c')
            p.values[std::size_t(Trace::Lambda)] = double(k);
        if (c == 'C')
            p.values[std::size_t(Trace::EngineSpeed)] = double(k);
        b.push(p);
        t += Tick;
        ++k;
    }
    return b;
}

std::vector<int> runLengths(const ChartBuffer &b, qint64 from, qint64 to)
{
    std::vector<int> out;
    for (const auto &run : b.runs(Trace::EngineSpeed, from, to))
        out.push_back(int(run.size()));
    return out;
}

} // namespace

TEST(ChartBuffer, KeepsAtMostItsCapacityDroppingTheOldest)
{
    struct Case {
        int pushed;
        std::size_t kept;
    };
    for (const Case c : {Case{10, 10}, Case{6000, 6000}, Case{6001, 6000}, Case{7000, 6000},
                         Case{100'000, 6000}}) {
        ChartBuffer b;
        for (int i = 0; i < c.pushed; ++i) {
            ChartPoint p;
            p.ms = T0 + i * Tick;
            b.push(p);
        }
        EXPECT_EQ(b.size(), c.kept) << c.pushed;
        EXPECT_EQ(b.front().ms, T0 + (c.pushed - qint64(c.kept)) * Tick) << c.pushed;
        EXPECT_EQ(b.back().ms, T0 + (c.pushed - 1) * Tick) << c.pushed;
    }
    // A recording read back is kept whole.
    const ChartBuffer whole = drive(std::string(12'000, 'v'), 0);
    EXPECT_EQ(whole.size(), 12'000u);
}

TEST(ChartBuffer, AClockSetBackKeepsThePointsInOrder)
{
    ChartBuffer b;
    for (qint64 ms : {T0, T0 + 300, T0 - 60'000, T0 + 900}) {
        ChartPoint p;
        p.ms = ms;
        b.push(p);
    }
    ASSERT_EQ(b.size(), 4u);
    for (std::size_t i = 1; i < b.size(); ++i)
        EXPECT_LE(b[i - 1].ms, b[i].ms) << i;
}

TEST(ChartBuffer, LinesBreakWhereNothingWasReadOrNothingCame)
{
    struct Case {
        const char *pattern;
        std::vector<int> runs;
    };
    const Case cases[] = {
        {"vvvv", {4}},
        {"vvoovv", {2, 2}},       // off line
        {"vvnnnvvv", {2, 3}},     // on another page: not read
        {"vv_vv", {2, 2}},        // 5 s with no sample at all
        {"vovovo", {1, 1, 1}},    // a lone reading is a run of its own
        {"oooo", {}},
        {"nvn", {1}},
        {"vvmvv", {2, 2}},        // a tick that missed it
        // A calibration reads one value at a time: the others' lines run on across its readings.
        {"vvccvv", {4}},
        {"vvCcCvv", {6}},
        {"vc_cv", {1, 1}},        // but never across a gap
        {"vcocv", {1, 1}},        // nor across a drop
    };
    for (const Case &c : cases) {
        const ChartBuffer b = drive(c.pattern);
        EXPECT_EQ(runLengths(b, b.front().ms, b.back().ms), c.runs) << c.pattern;
    }
}

TEST(ChartBuffer, RunsOfAViewReachOnePointPastEitherEdge)
{
    const ChartBuffer b = drive(std::string(100, 'v'));
    // From tick 10.5 to tick 20.5: ticks 10 (left of the edge) to 21 (right of it).
    const auto runs = b.runs(Trace::Lambda, T0 + 10 * Tick + 150, T0 + 20 * Tick + 150);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].front().x(), double(T0 + 10 * Tick));
    EXPECT_EQ(runs[0].back().x(), double(T0 + 21 * Tick));
    EXPECT_EQ(runs[0].front().y(), 10.0);
    // A run that ends before the view is not in it.
    const ChartBuffer gap = drive("vvvoooooooooovv");
    EXPECT_EQ(runLengths(gap, T0 + 6 * Tick, T0 + 14 * Tick), std::vector<int>{2});
}

TEST(ChartBuffer, OffLineBandsRunFromTheDropToTheNextSample)
{
    struct Case {
        const char *pattern;
        std::vector<Band> bands;   // in ticks from T0
    };
    const Case cases[] = {
        {"vvvv", {}},
        {"vvoovv", {{2, 4}}},
        {"vovvoov", {{1, 2}, {4, 6}}},
        {"vvnnvv", {}},        // not read is no drop of the link
        {"vvooo", {{2, 4}}},   // still off line: up to the last sample
    };
    for (const Case &c : cases) {
        const ChartBuffer b = drive(c.pattern);
        std::vector<Band> want;
        for (const Band &t : c.bands)
            want.push_back({T0 + t.from * Tick, T0 + t.to * Tick});
        EXPECT_EQ(b.offLineBands(b.front().ms, b.back().ms), want) << c.pattern;
    }
    // Clipped to the view.
    const ChartBuffer b = drive("vvoooooovv");
    EXPECT_EQ(b.offLineBands(T0 + 4 * Tick, T0 + 6 * Tick),
              (std::vector<Band>{{T0 + 4 * Tick, T0 + 6 * Tick}}));
}

TEST(ChartBuffer, TheCursorStandsOnTheLastMomentAtOrBeforeIt)
{
    const ChartBuffer b = drive("vvvo");
    struct Case {
        qint64 at;
        int tick;   // -1: none
    };
    const Case cases[] = {
        {T0 - 1, -1},                         // before the first
        {T0, 0},
        {T0 + Tick - 1, 0},                   // between two: the earlier
        {T0 + 2 * Tick, 2},
        {T0 + 3 * Tick + MaxJoinMs, 3},       // just after the last
        {T0 + 3 * Tick + MaxJoinMs + 1, -1},  // long after it: nothing known
    };
    for (const Case &c : cases) {
        const ChartPoint *p = b.at(c.at);
        if (c.tick < 0) {
            EXPECT_EQ(p, nullptr) << c.at - T0;
        } else {
            ASSERT_NE(p, nullptr) << c.at - T0;
            EXPECT_EQ(p->ms, T0 + c.tick * Tick) << c.at - T0;
        }
    }
}

TEST(ChartBuffer, ASampleBecomesThePlottedValuesOfItsChannels)
{
    live::Sample s;
    s.time = QDateTime::fromMSecsSinceEpoch(T0);
    s[live::Channel::EngineSpeed] = live::Reading{35, "3500 RPM"};
    s[live::Channel::Lambda] = live::Reading{23, ""};
    s[live::Channel::FilteredLambda] = live::Reading{20, ""};
    s[live::Channel::Tps] = live::Reading{100, ""};
    s[live::Channel::StepPosition] = live::Reading{67, ""};
    s[live::Channel::Vaporizer] = live::Reading{90, ""};
    s.lambdaThreshold = 25;
    struct Case {
        Trace trace;
        live::Channel channel;
        std::uint8_t raw;
    };
    const Case cases[] = {
        {Trace::EngineSpeed, live::Channel::EngineSpeed, 35},
        {Trace::Lambda, live::Channel::Lambda, 23},
        {Trace::FilteredLambda, live::Channel::FilteredLambda, 20},
        {Trace::LambdaThreshold, live::Channel::Lambda, 25},
        {Trace::Tps, live::Channel::Tps, 100},
        {Trace::StepPosition, live::Channel::StepPosition, 67},
        {Trace::Vaporizer, live::Channel::Vaporizer, 90},
    };
    const ChartPoint p = toPoint(s);
    EXPECT_EQ(p.ms, T0);
    for (const Case &c : cases)
        EXPECT_EQ(p[c.trace], live::plotted(c.channel, c.raw)) << traceName(c.trace).toStdString();
    EXPECT_EQ(p[Trace::EngineSpeed], 3500.0);

    // Not read, or a value missing, plots nothing for it; off line plots nothing at all.
    live::Sample partial = s;
    partial[live::Channel::Vaporizer].reset();
    EXPECT_FALSE(toPoint(partial)[Trace::Vaporizer]);
    EXPECT_TRUE(toPoint(partial)[Trace::Tps]);
    for (live::Link link : {live::Link::OffLine, live::Link::NotRead}) {
        live::Sample down = s;
        down.link = link;
        const ChartPoint q = toPoint(down);
        EXPECT_EQ(q.link, link);
        for (int t = 0; t < TraceCount; ++t)
            EXPECT_FALSE(q[Trace(t)]) << t;
    }
}

TEST(ReadingFolder, TakesACalibrationsReadingsInBucketsAndLetsTheRestThrough)
{
    auto reading = [](qint64 ms, Trace trace, double value) {
        ChartPoint p;
        p.ms = T0 + ms;
        p.partial = true;
        p.values[std::size_t(trace)] = value;
        return p;
    };
    ChartPoint tick;
    tick.ms = T0 + 1000;
    tick.values[std::size_t(Trace::Tps)] = 2.0;
    ChartPoint drop;
    drop.ms = T0 + 1300;
    drop.link = live::Link::OffLine;

    ReadingFolder folder;
    std::vector<ChartPoint> out;
    auto take = [&](const ChartPoint &p) {
        for (const ChartPoint &q : folder.take(p))
            out.push_back(q);
    };
    take(reading(0, Trace::Lambda, 0.1));
    take(reading(50, Trace::EngineSpeed, 900));
    take(reading(100, Trace::Lambda, 0.7));   // the latest lambda of the bucket stands
    EXPECT_TRUE(out.empty()) << "a bucket is held until it ends";
    take(reading(300, Trace::Lambda, 0.3));   // a new bucket
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].ms, T0);
    EXPECT_EQ(out[0][Trace::Lambda], 0.7);
    EXPECT_EQ(out[0][Trace::EngineSpeed], 900.0);
    EXPECT_TRUE(out[0].partial);

    take(tick);   // a live tick ends the bucket and passes as it is
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].ms, T0 + 300);
    EXPECT_EQ(out[1][Trace::Lambda], 0.3);
    EXPECT_FALSE(out[1][Trace::EngineSpeed]);
    EXPECT_EQ(out[2].ms, tick.ms);
    EXPECT_FALSE(out[2].partial);

    take(reading(1200, Trace::Lambda, 0.5));
    take(drop);   // so does a drop
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[3][Trace::Lambda], 0.5);
    EXPECT_EQ(out[4].link, live::Link::OffLine);
    EXPECT_FALSE(folder.flush());

    take(reading(2000, Trace::Tps, 1.0));
    const auto last = folder.flush();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->ms, T0 + 2000);
}

TEST(DrawnLine, KeepsEachColumnsLowestAndHighestAndWhereARunStartsAndStops)
{
    struct Moment {
        qint64 ms;
        double value;
        bool joined;
    };
    struct Case {
        const char *name;
        std::vector<Moment> moments;   // columns of 10 ms
        std::vector<QList<QPointF>> runs;
    };
    const Case cases[] = {
        {"the newest column keeps its first of the run, lowest, highest and latest",
         {{0, 5, false}, {2, 9, true}, {4, 1, true}, {6, 5, true}},
         {{{0, 5}, {2, 9}, {4, 1}, {6, 5}}}},
        {"a column done keeps its lowest and highest, the run's first moment too",
         {{0, 5, false}, {2, 9, true}, {4, 1, true}, {6, 5, true}, {12, 3, true}},
         {{{0, 5}, {2, 9}, {4, 1}, {12, 3}}}},
        {"a later column: its own first moment goes when it is neither",
         {{0, 5, false}, {12, 3, true}, {14, 8, true}, {16, 2, true}, {18, 4, true}, {21, 6, true}},
         {{{0, 5}, {14, 8}, {16, 2}, {21, 6}}}},
        {"a break: the run keeps its last moment, the next starts with its first",
         {{0, 5, false}, {12, 3, true}, {14, 8, true}, {16, 2, true}, {18, 4, true}, {40, 7, false},
          {42, 6, true}, {44, 9, true}, {46, 8, true}, {51, 7, true}},
         {{{0, 5}, {14, 8}, {16, 2}, {18, 4}}, {{40, 7}, {42, 6}, {44, 9}, {51, 7}}}},
        {"a spike and a drop of one moment each, in the middle of columns",
         {{0, 1, false}, {10, 1, true}, {12, 9, true}, {14, 1, true}, {20, 4, true}, {23, 0, true},
          {26, 4, true}, {30, 4, true}},
         {{{0, 1}, {10, 1}, {12, 9}, {23, 0}, {26, 4}, {30, 4}}}},
        {"ties: the earliest of the lowest, the latest of the highest",
         {{0, 2, false}, {10, 5, true}, {12, 3, true}, {14, 3, true}, {16, 5, true}, {20, 2, true}},
         {{{0, 2}, {12, 3}, {16, 5}, {20, 2}}}},
        {"a value that holds still: its first moment and its last",
         {{0, 5, false}, {3, 5, true}, {10, 5, true}, {17, 5, true}, {20, 5, true}, {34, 5, true}},
         {{{0, 5}, {34, 5}}}},
        {"fewer moments than columns: every moment",
         {{0, 1, false}, {10, 2, true}, {20, 1, true}, {30, 3, true}, {40, 2, true}},
         {{{0, 1}, {10, 2}, {20, 1}, {30, 3}, {40, 2}}}},
        {"a lone moment between two breaks is a run of its own",
         {{0, 1, false}, {10, 2, true}, {30, 4, false}, {50, 1, false}, {60, 2, true}},
         {{{0, 1}, {10, 2}}, {{30, 4}}, {{50, 1}, {60, 2}}}},
    };
    for (const Case &c : cases) {
        DrawnLine line(10);
        for (const Moment &m : c.moments)
            line.add(m.ms, m.value, m.joined);
        const std::vector<QList<QPointF>> got(line.runs().begin(), line.runs().end());
        EXPECT_EQ(got, c.runs) << c.name;
    }
}

TEST(DrawnLine, WhatScrolledOutGoesButThePointTheLineRunsInFrom)
{
    DrawnLine line(10);
    for (const auto &[ms, value, joined] : std::vector<std::tuple<qint64, double, bool>>{
             {0, 1, false}, {10, 2, true}, {20, 3, false}, {30, 1, true}, {40, 2, true}, {50, 4, true}})
        line.add(ms, value, joined);
    ASSERT_EQ(line.runs().size(), 2u);
    // The first run ends before 35 and goes; of the second, the point at 30 stays, left of 35.
    const auto [runs, points] = line.dropBefore(35);
    EXPECT_EQ(runs, 1u);
    EXPECT_EQ(points, 1);
    ASSERT_EQ(line.runs().size(), 1u);
    EXPECT_EQ(line.runs().front(), (QList<QPointF>{{30, 1}, {40, 2}, {50, 4}}));
    // The line goes on from there.
    line.add(60, 3, true);
    EXPECT_EQ(line.runs().back().back(), QPointF(60, 3));
    EXPECT_EQ(line.points(), 4u);
}
