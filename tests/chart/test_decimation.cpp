// What the strips draw of a full 30-minute history, on each span: at most two points a pixel
// column of each line, every peak and every drop kept at its own moment, the breaks of the lines
// and the off-line bands exact; the same whether the view followed the samples as they came or
// was drawn afresh; and as much kept after a working day as after half an hour.
#include "chart/kes_chart.h"
#include "chart/live_history.h"
#include "chart/strip_view.h"
#include "record/live_feed.h"
#include "record/recording.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace chart;
using live::Channel;

namespace {

const QDateTime Start(QDate(2026, 12, 22), QTime(8, 0, 0));
constexpr int Tick = 300;
constexpr int HalfHour = 6000;   // moments

qint64 ms(int k)
{
    return Start.addMSecs(qint64(k) * Tick).toMSecsSinceEpoch();
}

enum class Event { Spike, Drop, Gap };
const char *eventName(Event e)
{
    return e == Event::Spike ? "spike" : e == Event::Drop ? "drop" : "gap";
}

constexpr int GapTicks = 20;
// Engine speeds the drive never reaches but at its one-moment spike and drop.
constexpr std::uint8_t SpikeRaw = 80, DropRaw = 5;   // 8000 rpm, 500 rpm
constexpr double SpikeRpm = 8000, DropRpm = 500;

// The k-th moment of a drive with the event at each moment of `at`: an engine wobbling between
// 2200 and 2800 rpm (no two moments in a row alike), the other values swinging as well; a spike
// and a drop are one moment of the engine speed, a gap is GapTicks moments off line.
live::Sample moment(int k, Event event, const std::vector<int> &at)
{
    live::Sample s;
    s.time = Start.addMSecs(qint64(k) * Tick);
    for (int a : at)
        if (event == Event::Gap && k >= a && k < a + GapTicks) {
            s.link = live::Link::OffLine;
            return s;
        }
    std::uint8_t rpm = std::uint8_t(22 + k % 7);
    for (int a : at)
        if (k == a && event != Event::Gap)
            rpm = event == Event::Spike ? SpikeRaw : DropRaw;
    s[Channel::EngineSpeed] = live::Reading{rpm, ""};
    s[Channel::Lambda] = live::Reading{std::uint8_t(k % 2 ? 8 + k % 5 : 40 + k % 3), ""};
    s[Channel::FilteredLambda] = live::Reading{std::uint8_t(20 + k % 5), ""};
    s[Channel::Tps] = live::Reading{std::uint8_t(50 + k % 11), ""};
    s[Channel::StepPosition] = live::Reading{std::uint8_t(40 + k % 13), ""};
    s[Channel::Vaporizer] = live::Reading{std::uint8_t(60 + k % 3 * 15), ""};   // 55, 45, 40 °C
    s.lambdaThreshold = std::uint8_t(25 + k % 2);
    return s;
}

class DecimationTest : public ::testing::Test {
protected:
    // A window opened on the history of the first `before` moments, shown on `span`, then
    // following the moments up to `total` as they come.
    void run(Event event, const std::vector<int> &at, int span, int before, int total)
    {
        history = std::make_unique<LiveHistory>(feed);
        for (int k = 0; k < before; ++k)
            feed.publish(moment(k, event, at));
        form = std::make_unique<TChartForm>(*history, recorder, [](QDialog *) { return 0; });
        form->show();
        QApplication::processEvents();   // laid out: the strips know their width
        form->SpanCombo->setCurrentIndex(span);
        for (int k = before; k < total; ++k)
            feed.publish(moment(k, event, at));
    }
    std::vector<QList<QPointF>> drawn(Trace trace) const
    {
        std::vector<QList<QPointF>> out;
        for (StripView *s : form->Strips)
            for (const QList<QPointF> &run : s->drawnRuns(trace))
                out.push_back(run);
        return out;
    }
    StripView *stripOf(Trace trace) const
    {
        for (StripView *s : form->Strips)
            if (!s->drawnRuns(trace).empty())
                return s;
        return nullptr;
    }

    live::LiveFeed feed;
    live::Recorder recorder{feed};
    std::unique_ptr<LiveHistory> history;
    std::unique_ptr<TChartForm> form;
};

// What a view from `from` on shows of the lines: each run's points from `from` on, and the
// height of the one left of it that the line runs in from (where that one lies does not show).
std::vector<QList<QPointF>> shownPart(const std::vector<QList<QPointF>> &runs, qint64 from)
{
    std::vector<QList<QPointF>> out;
    for (const QList<QPointF> &run : runs) {
        QList<QPointF> shown;
        for (qsizetype i = 0; i < run.size(); ++i)
            if (run[i].x() >= double(from))
                shown.append(run[i]);
            else if (i + 1 < run.size() && run[i + 1].x() >= double(from))
                shown.append(QPointF(double(from), run[i].y()));
        out.push_back(shown);
    }
    return out;
}

bool hasPoint(const std::vector<QList<QPointF>> &runs, QPointF p)
{
    for (const QList<QPointF> &run : runs)
        if (run.contains(p))
            return true;
    return false;
}

TEST_F(DecimationTest, EveryPeakDropAndGapIsDrawnAtItsMomentOnEverySpan)
{
    // One event 30 s before the end, in every span, drawn as it came; one 20 minutes before
    // the end, only in the 30 minutes, drawn from the history when the window opened.
    const int late = HalfHour - 100, early = HalfHour - 4000;
    for (Event event : {Event::Spike, Event::Drop, Event::Gap}) {
        for (int span = 0; span < 3; ++span) {
            SCOPED_TRACE(std::string(eventName(event)) + " on span " + std::to_string(span));
            run(event, {early, late}, span, HalfHour - 200, HalfHour);
            const auto [from, to] = form->viewRange();
            ASSERT_EQ(to, ms(HalfHour - 1));
            std::vector<int> shown;
            for (int a : {early, late})
                if (ms(a) >= from)
                    shown.push_back(a);
            ASSERT_EQ(shown.size(), span == 2 ? 2u : 1u);

            const auto rpm = drawn(Trace::EngineSpeed);
            double lowest = 1e9, highest = -1e9;
            for (const auto &run : rpm)
                for (const QPointF &p : run) {
                    lowest = std::min(lowest, p.y());
                    highest = std::max(highest, p.y());
                }
            for (int a : shown) {
                switch (event) {
                case Event::Spike:
                    EXPECT_TRUE(hasPoint(rpm, QPointF(double(ms(a)), SpikeRpm))) << a;
                    break;
                case Event::Drop:
                    EXPECT_TRUE(hasPoint(rpm, QPointF(double(ms(a)), DropRpm))) << a;
                    break;
                case Event::Gap:
                    // Every line stops at the last moment before the drop and starts again at
                    // the first after it, with nothing drawn between; the band covers it exactly.
                    for (int t = 0; t < TraceCount; ++t) {
                        const auto runs = drawn(Trace(t));
                        bool broken = false;
                        for (std::size_t i = 0; i + 1 < runs.size(); ++i)
                            if (runs[i].back().x() == double(ms(a - 1))
                                && runs[i + 1].front().x() == double(ms(a + GapTicks)))
                                broken = true;
                        EXPECT_TRUE(broken) << traceName(Trace(t)).toStdString() << " at " << a;
                        for (const auto &run : runs)
                            for (const QPointF &p : run)
                                EXPECT_FALSE(p.x() > double(ms(a - 1)) && p.x() < double(ms(a + GapTicks)))
                                    << traceName(Trace(t)).toStdString();
                    }
                    for (StripView *s : form->Strips) {
                        const auto &bands = s->bands();
                        EXPECT_NE(std::find(bands.begin(), bands.end(), Band{ms(a), ms(a + GapTicks)}),
                                  bands.end())
                            << s->objectName().toStdString() << " at " << a;
                        EXPECT_EQ(bands.size(), shown.size());
                    }
                    break;
                }
            }
            // Nothing beyond the drive's own values appears.
            if (event == Event::Spike) {
                EXPECT_EQ(highest, SpikeRpm);
                EXPECT_GE(lowest, 2200.0);
            } else if (event == Event::Drop) {
                EXPECT_EQ(lowest, DropRpm);
                EXPECT_LE(highest, 2800.0);
            } else {
                EXPECT_GE(lowest, 2200.0);
                EXPECT_LE(highest, 2800.0);
            }
        }
    }
}

TEST_F(DecimationTest, AStripDrawsAtMostTwoPointsAPixelColumnOfEachLine)
{
    // A full half hour of moments all unlike their neighbours, with two drops of the link. Each
    // line of a strip W pixel columns wide: at most 2 points in each column its view touches
    // (W + 1, the view's ends falling inside columns) and in the columns of the points that run
    // in from past either edge (2 more), and 2 more in a column where a line breaks: at most
    // 2 (W + 3) + 2 breaks.
    const int early = 1000, late = HalfHour - 1000;
    for (int span = 0; span < 3; ++span) {
        SCOPED_TRACE("span " + std::to_string(span));
        run(Event::Gap, {early, late}, span, HalfHour - 300, HalfHour);
        const auto [from, to] = form->viewRange();
        int moments = 0;
        for (int k = 0; k < HalfHour; ++k)
            if (ms(k) >= from && ms(k) <= to
                && moment(k, Event::Gap, {early, late}).link == live::Link::OnLine)
                ++moments;
        for (StripView *s : form->Strips) {
            const std::size_t width = std::size_t(s->plotColumns());
            ASSERT_GT(width, 500u) << s->objectName().toStdString();
            std::size_t strip = 0;
            for (int t = 0; t < TraceCount; ++t) {
                const auto runs = s->drawnRuns(Trace(t));
                if (runs.empty())
                    continue;
                std::size_t points = 0;
                for (const auto &run : runs)
                    points += std::size_t(run.size());
                EXPECT_LE(points, 2 * (width + 3) + 2 * (runs.size() - 1))
                    << traceName(Trace(t)).toStdString();
                // Fewer moments than columns: each one is drawn.
                if (std::size_t(moments) <= width) {
                    EXPECT_GE(points, std::size_t(moments)) << traceName(Trace(t)).toStdString();
                }
                strip += points;
            }
            EXPECT_EQ(s->pointsDrawn(), strip);
        }
        // The 30 minutes: 5960 moments a line, more than three a pixel column.
        if (span == 2) {
            EXPECT_GT(moments, 3 * form->Strips[0]->plotColumns());
        }
    }
}

TEST_F(DecimationTest, ZoomedInEveryMomentIsDrawn)
{
    run(Event::Spike, {HalfHour - 300}, 2, HalfHour, HalfHour);
    // Two minutes of the 30: 400 moments, fewer than the strip's columns.
    form->zoomTo(ms(HalfHour - 500), ms(HalfHour - 100));
    const auto rpm = drawn(Trace::EngineSpeed);
    ASSERT_EQ(rpm.size(), 1u);
    // From the moment just left of the view to the one just right of it.
    ASSERT_EQ(rpm[0].size(), 403);
    for (int i = 0; i < 403; ++i) {
        const int k = HalfHour - 501 + i;
        EXPECT_EQ(rpm[0][i], QPointF(double(ms(k)), *toPoint(moment(k, Event::Spike, {HalfHour - 300}))[Trace::EngineSpeed]))
            << k;
    }
}

TEST_F(DecimationTest, FollowingLiveDrawsWhatAFreshDrawingOfTheViewDraws)
{
    for (int span = 0; span < 3; ++span)
      for (Event event : {Event::Spike, Event::Gap}) {
        SCOPED_TRACE(std::string(eventName(event)) + " on span " + std::to_string(span));
        // Ten minutes followed as they came, spikes or drops of the link among them.
        run(event, {HalfHour - 1500, HalfHour - 150, HalfHour - 60}, span, HalfHour - 2000, HalfHour);
        const auto [from, to] = form->viewRange();
        std::vector<std::vector<QList<QPointF>>> followed;
        for (int t = 0; t < TraceCount; ++t)
            followed.push_back(shownPart(drawn(Trace(t)), from));
        // Paused and resumed: the same view drawn afresh from the history.
        form->setPaused(true);
        form->setPaused(false);
        ASSERT_EQ(form->viewRange(), std::pair(from, to));
        for (int t = 0; t < TraceCount; ++t)
            EXPECT_EQ(shownPart(drawn(Trace(t)), from), followed[std::size_t(t)])
                << traceName(Trace(t)).toStdString();
    }
}

TEST_F(DecimationTest, AWorkingDayKeepsNoMoreThanHalfAnHour)
{
    // 8 hours of moments (96,000), the window following the last hour and a half of them as
    // they come, on each span in turn, and paused (keeping only the history) before that.
    history = std::make_unique<LiveHistory>(feed);
    form = std::make_unique<TChartForm>(*history, recorder, [](QDialog *) { return 0; });
    form->show();
    QApplication::processEvents();
    constexpr int Day = 96'000;
    // The drive of half an hour over and over (a drop of the link in each), stamped on.
    auto dayMoment = [](int k) {
        live::Sample s = moment(k % HalfHour, Event::Gap, {1000});
        s.time = Start.addMSecs(qint64(k) * Tick);
        return s;
    };
    form->setPaused(true);
    for (int k = 0; k < Day - 3 * 6000; ++k)
        feed.publish(dayMoment(k));
    form->setPaused(false);
    for (int k = Day - 3 * 6000; k < Day; ++k) {
        if (k % 6000 == 0)
            form->SpanCombo->setCurrentIndex(k / 6000 % 3);
        feed.publish(dayMoment(k));
    }
    // The history: the last 30 minutes, no more.
    EXPECT_EQ(history->buffer().size(), LiveCapacity);
    EXPECT_EQ(history->buffer().back().ms, ms(Day - 1));
    // Each line of each strip: at most two points a column, as after half an hour.
    for (StripView *s : form->Strips) {
        std::size_t lines = 0;
        for (int t = 0; t < TraceCount; ++t)
            lines += s->drawnRuns(Trace(t)).empty() ? 0 : 1;
        EXPECT_LE(s->pointsDrawn(), lines * (2 * std::size_t(s->plotColumns() + 3) + 8))
            << s->objectName().toStdString();
    }
}

} // namespace
