// The chart window on a feed and a history of its own: it takes samples, keeps its buffer bounded, breaks its
// lines where the link was down, pauses, zooms with the mouse, reads the values at the cursor,
// records and opens recordings; its dialogs are answered here.
#include "chart/kes_chart.h"
#include "chart/live_history.h"
#include "chart/strip_view.h"
#include "record/live_feed.h"
#include "record/recording.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace chart;
using live::Channel;

namespace {

const QDateTime Start(QDate(2026, 12, 22), QTime(10, 15, 0));
constexpr int Tick = 300;

// The k-th tick of a drive: values that change from tick to tick.
live::Sample tick(int k, live::Link link = live::Link::OnLine)
{
    live::Sample s;
    s.time = Start.addMSecs(qint64(k) * Tick);
    s.link = link;
    if (link != live::Link::OnLine)
        return s;
    s[Channel::EngineSpeed] = live::Reading{std::uint8_t(10 + k % 40), ""};
    s[Channel::Lambda] = live::Reading{std::uint8_t(k % 50), ""};
    s[Channel::FilteredLambda] = live::Reading{std::uint8_t(20 + k % 7), ""};
    s[Channel::Tps] = live::Reading{std::uint8_t(k % 200), ""};
    s[Channel::StepPosition] = live::Reading{std::uint8_t(27 + k % 90), ""};
    s[Channel::Vaporizer] = live::Reading{std::uint8_t(60 + k % 30), ""};
    s.lambdaThreshold = 25;
    return s;
}

// The moments of a line as a strip draws them while it has fewer than its pixel columns: every
// one, but that of three in a row at one height the middle one is left out (it adds no pixel).
QList<QPointF> steadyThinned(const QList<QPointF> &moments)
{
    QList<QPointF> out;
    for (const QPointF &p : moments) {
        out.append(p);
        const qsizetype n = out.size();
        if (n >= 3 && out[n - 1].y() == out[n - 2].y() && out[n - 2].y() == out[n - 3].y())
            out.remove(n - 2);
    }
    return out;
}

class ChartFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeForm();
        form->show();
    }
    // A window on a history that holds nothing yet.
    void makeForm()
    {
        form.reset();
        history = std::make_unique<LiveHistory>(feed);
        form = std::make_unique<TChartForm>(*history, recorder, [this](QDialog *d) { return answer(d); });
    }
    void TearDown() override
    {
        form.reset();
        recorder.stop();
    }
    int answer(QDialog *dialog)
    {
        shown.push_back(dialog->objectName());
        if (const auto during = whileShown.find(dialog->objectName()); during != whileShown.end())
            during->second();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            messages.push_back({box->icon(), box->text()});
            return box->objectName() == "ChartOverwrite" ? overwriteAnswer : QMessageBox::Ok;
        }
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            if (chosen.isEmpty())
                return QDialog::Rejected;
            files->show();
            files->selectFile(chosen);
            static_cast<QDialog *>(files)->accept();   // as the dialog's own button does
            const int result = files->result();
            files->hide();
            return result;
        }
        return QDialog::Rejected;
    }
    void publish(int from, int to, live::Link link = live::Link::OnLine)
    {
        for (int k = from; k < to; ++k)
            feed.publish(tick(k, link));
    }
    // The points of a trace as the chart draws them, run by run.
    std::vector<QList<QPointF>> drawn(Trace trace) const
    {
        std::vector<QList<QPointF>> out;
        for (StripView *s : form->Strips)
            for (const QList<QPointF> &run : s->drawnRuns(trace))
                out.push_back(run);
        return out;
    }
    std::size_t drawnPoints(Trace trace) const
    {
        std::size_t n = 0;
        for (const auto &run : drawn(trace))
            n += std::size_t(run.size());
        return n;
    }
    static qint64 ms(int k) { return Start.addMSecs(qint64(k) * Tick).toMSecsSinceEpoch(); }

    struct Message {
        QMessageBox::Icon icon;
        QString text;
    };
    live::LiveFeed feed;
    live::Recorder recorder{feed};
    std::unique_ptr<LiveHistory> history;
    std::unique_ptr<TChartForm> form;
    QTemporaryDir dir;
    QString chosen;                              // the file the file dialogs choose
    int overwriteAnswer = QMessageBox::No;
    std::vector<QString> shown;
    std::vector<Message> messages;
    // Done while the dialog of that name shows, before it is answered.
    std::map<QString, std::function<void()>> whileShown;
};

TEST_F(ChartFormTest, OpensLiveAndDrawsEachSampleAsItComes)
{
    EXPECT_EQ(form->windowTitle(), "Kestrilon chart - live");
    ASSERT_EQ(form->Strips.size(), 5u);
    publish(0, 20);
    EXPECT_EQ(form->liveBuffer().size(), 20u);
    for (int t = 0; t < TraceCount; ++t) {
        const auto trace = Trace(t);
        const auto runs = drawn(trace);
        ASSERT_EQ(runs.size(), 1u) << traceName(trace).toStdString();
        QList<QPointF> moments;
        for (int k = 0; k < 20; ++k)
            moments.append(QPointF(double(ms(k)), *toPoint(tick(k))[trace]));
        EXPECT_EQ(runs[0], steadyThinned(moments)) << traceName(trace).toStdString();
    }
    // Every value but the threshold changes at each tick; the threshold holds still, from its
    // first moment to its last.
    EXPECT_EQ(drawn(Trace::Lambda)[0].size(), 20);
    EXPECT_EQ(drawn(Trace::LambdaThreshold)[0],
              (QList<QPointF>{QPointF(double(ms(0)), *toPoint(tick(0))[Trace::LambdaThreshold]),
                              QPointF(double(ms(19)), *toPoint(tick(0))[Trace::LambdaThreshold])}));
    // The view ends at the latest sample and spans a minute.
    EXPECT_EQ(form->viewRange(), std::pair(ms(19) - 60'000, ms(19)));
    for (StripView *s : form->Strips)
        EXPECT_EQ(s->viewTo(), ms(19));
}

TEST_F(ChartFormTest, LinesBreakAcrossOffLineAndNotReadWithABandOffLine)
{
    struct Case {
        live::Link gap;
        std::size_t bands;
    };
    for (const Case c : {Case{live::Link::OffLine, 1}, Case{live::Link::NotRead, 0}}) {
        makeForm();
        publish(0, 5);
        publish(5, 8, c.gap);
        publish(8, 12);
        const auto runs = drawn(Trace::EngineSpeed);
        ASSERT_EQ(runs.size(), 2u) << live::linkName(c.gap).toStdString();
        EXPECT_EQ(runs[0].back().x(), double(ms(4)));
        EXPECT_EQ(runs[1].front().x(), double(ms(8)));
        for (StripView *s : form->Strips)
            EXPECT_EQ(s->bands().size(), c.bands) << live::linkName(c.gap).toStdString();
    }
}

TEST_F(ChartFormTest, KeepsAtMostTheLongestSpanAndDrawsOnlyTheSpanShown)
{
    // Most of them while paused, which only keeps them; the last ones drawn as they come.
    form->setPaused(true);
    publish(0, 6700);
    form->setPaused(false);
    publish(6700, 7000);
    EXPECT_EQ(form->liveBuffer().size(), LiveCapacity);
    EXPECT_EQ(form->liveBuffer().front().ms, ms(1000));
    // The minute shown, both ends in it, and the point just left of it where the line runs in.
    const std::size_t minute = 60'000 / Tick + 2;
    EXPECT_EQ(drawnPoints(Trace::EngineSpeed), minute);
    EXPECT_EQ(drawn(Trace::EngineSpeed).front().front().x(), double(ms(6999 - 201)));

    // The minute and the five minutes hold at most two moments a pixel column of the strip
    // (about 950): every moment is drawn. The 30 minutes, 6000 moments, at most two points a
    // column, and at least one in each.
    const int columns = form->Strips[1]->plotColumns();
    ASSERT_GT(columns, 5 * 60'000 / Tick / 2);
    ASSERT_LT(2 * (columns + 3), 6000);
    struct Case {
        int span;
        std::size_t least, most;
    };
    const std::size_t fiveMinutes = 5 * 60'000 / Tick + 2;
    const std::size_t perColumn = 2 * std::size_t(columns + 3);
    for (const Case c : {Case{2, std::size_t(columns), perColumn}, Case{1, fiveMinutes, fiveMinutes},
                         Case{0, minute, minute}}) {
        form->SpanCombo->setCurrentIndex(c.span);
        EXPECT_GE(drawnPoints(Trace::Lambda), c.least) << c.span;
        EXPECT_LE(drawnPoints(Trace::Lambda), c.most) << c.span;
        EXPECT_EQ(form->viewRange().second - form->viewRange().first, TChartForm::SpanMs[c.span]);
    }
}

TEST_F(ChartFormTest, AWindowOpenedLaterShowsWhatTheFeedBroughtBeforeIt)
{
    form.reset();
    // Ten live ticks, 0 .. 2.7 s, then a gas calibration's readings of the engine speed every
    // 100 ms from 3.0 s (2000, 2100 .. 2500 rpm), then a live tick at 3.6 s: the readings fold
    // into the 300 ms steps starting at 3.0 s and 3.3 s, each with its latest reading.
    publish(0, 10);
    for (int j = 0; j < 6; ++j) {
        live::Sample s;
        s.time = Start.addMSecs(3000 + 100 * j);
        s.source = live::Source::GasCalibration;
        s[Channel::EngineSpeed] = live::Reading{std::uint8_t(20 + j), ""};
        feed.publish(s);
    }
    publish(12, 13);
    form = std::make_unique<TChartForm>(*history, recorder, [this](QDialog *d) { return answer(d); });
    form->show();

    ASSERT_EQ(form->liveBuffer().size(), 13u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(form->liveBuffer()[std::size_t(k)].ms, ms(k)) << k;
    EXPECT_EQ(form->liveBuffer()[10].ms, ms(10));   // 3.0 s
    EXPECT_EQ(form->liveBuffer()[11].ms, ms(11));   // 3.3 s
    EXPECT_EQ(form->liveBuffer()[12].ms, ms(12));   // 3.6 s
    // One line of the engine speed through all of them, as drawn when the window opened.
    const auto runs = drawn(Trace::EngineSpeed);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 13);
    EXPECT_EQ(runs[0][0], QPointF(double(ms(0)), 1000.0));
    EXPECT_EQ(runs[0][9], QPointF(double(ms(9)), 1900.0));
    EXPECT_EQ(runs[0][10], QPointF(double(ms(10)), 2200.0));
    EXPECT_EQ(runs[0][11], QPointF(double(ms(11)), 2500.0));
    EXPECT_EQ(runs[0][12], QPointF(double(ms(12)), 2200.0));
    EXPECT_EQ(form->viewRange(), std::pair(ms(12) - 60'000, ms(12)));

    // Closed and opened again, the window shows the same history and goes on from it.
    form = std::make_unique<TChartForm>(*history, recorder, [this](QDialog *d) { return answer(d); });
    publish(13, 15);
    EXPECT_EQ(form->liveBuffer().size(), 15u);
    EXPECT_EQ(drawnPoints(Trace::EngineSpeed), 15u);
}

TEST_F(ChartFormTest, WithNoWindowOpenTheHistoryKeepsOnlyTheLast30Minutes)
{
    form.reset();
    // 35 minutes of ticks every 300 ms: 7000 of them. 30 minutes are 6000 ticks; the first
    // 1000 (the first 5 minutes) are gone.
    publish(0, 7000);
    EXPECT_EQ(history->buffer().size(), 6000u);
    EXPECT_EQ(history->buffer().front().ms, ms(1000));
    EXPECT_EQ(history->buffer().back().ms, ms(6999));
    // A tick more pushes the oldest out, and no more is ever held.
    publish(7000, 7001);
    EXPECT_EQ(history->buffer().size(), 6000u);
    EXPECT_EQ(history->buffer().front().ms, ms(1001));

    form = std::make_unique<TChartForm>(*history, recorder, [this](QDialog *d) { return answer(d); });
    form->SpanCombo->setCurrentIndex(2);
    EXPECT_EQ(form->viewRange(), std::pair(ms(7000) - 30 * 60'000, ms(7000)));
    // The 30 minutes shown, both ends in it: from the first tick kept to the last, at most two
    // points a pixel column of the strip.
    const auto lambda = drawn(Trace::Lambda);
    ASSERT_EQ(lambda.size(), 1u);
    EXPECT_EQ(lambda[0].front().x(), double(ms(1001)));
    EXPECT_EQ(lambda[0].back().x(), double(ms(7000)));
    EXPECT_LE(drawnPoints(Trace::Lambda), 2 * std::size_t(form->Strips[1]->plotColumns() + 3));
}

TEST_F(ChartFormTest, PauseHoldsTheViewWhileSamplesGoOnAndUnpausingReturnsToLive)
{
    publish(0, 10);
    form->PauseBtn->click();
    EXPECT_FALSE(form->following());
    publish(10, 30);
    EXPECT_EQ(form->liveBuffer().size(), 30u);
    EXPECT_EQ(drawn(Trace::EngineSpeed).back().back().x(), double(ms(9)));
    EXPECT_EQ(form->viewRange().second, ms(9));
    form->PauseBtn->click();
    EXPECT_TRUE(form->following());
    EXPECT_EQ(drawn(Trace::EngineSpeed).back().back().x(), double(ms(29)));
    EXPECT_EQ(form->viewRange().second, ms(29));
}

TEST_F(ChartFormTest, ADragOnAnyStripZoomsThemAllAndRightClickGoesBack)
{
    publish(0, 200);
    const auto live = form->viewRange();
    StripView *bottom = form->Strips.back();
    QApplication::processEvents();
    const QRect plot = bottom->plotRect();
    const QPoint a(plot.left() + plot.width() / 4, plot.center().y());
    const QPoint b(plot.left() + plot.width() / 2, plot.center().y());
    QWidget *surface = bottom->mouseSurface();
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), surface->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(form->zoomed());
    const auto [from, to] = form->viewRange();
    const qint64 span = live.second - live.first;
    EXPECT_NEAR(double(from), double(live.first + span / 4), span / 100.0);
    EXPECT_NEAR(double(to), double(live.first + span / 2), span / 100.0);
    for (StripView *s : form->Strips) {
        EXPECT_EQ(s->viewFrom(), from);
        EXPECT_EQ(s->viewTo(), to);
    }
    // Zoomed, the view stands still as samples come.
    publish(200, 210);
    EXPECT_EQ(form->viewRange(), std::pair(from, to));
    mouse(QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(form->zoomed());
    EXPECT_EQ(form->viewRange(), std::pair(ms(209) - 60'000, ms(209)));
    // The button does the same.
    form->zoomTo(ms(10), ms(20));
    EXPECT_TRUE(form->ResetZoomBtn->isEnabled());
    form->ResetZoomBtn->click();
    EXPECT_FALSE(form->zoomed());
}

TEST_F(ChartFormTest, TheCursorShowsTheValuesAtItsTime)
{
    publish(0, 10);
    publish(10, 12, live::Link::OffLine);
    struct Case {
        qint64 at;
        std::optional<int> tick;   // the sample whose values the label shows
        QString text;              // otherwise, what it says
    };
    const Case cases[] = {
        {ms(4), 4, {}},
        {ms(6) + 150, 6, {}},
        {ms(10) + 10, std::nullopt, "off line"},
        {ms(-20), std::nullopt, "no reading"},
    };
    for (const Case &c : cases) {
        form->setCursorTime(c.at);
        const QString label = form->CursorLabel->text();
        EXPECT_TRUE(label.startsWith(QDateTime::fromMSecsSinceEpoch(c.at).toString("hh:mm:ss.zzz")))
            << label.toStdString();
        if (c.tick) {
            const ChartPoint p = toPoint(tick(*c.tick));
            for (int t = 0; t < TraceCount; ++t)
                EXPECT_TRUE(label.contains(traceName(Trace(t)) + " " + traceText(Trace(t), *p[Trace(t)])))
                    << label.toStdString() << " / " << traceName(Trace(t)).toStdString();
        } else {
            EXPECT_TRUE(label.endsWith(c.text)) << label.toStdString();
        }
    }
    // The mouse over a strip puts the cursor line on all of them; leaving takes it away.
    StripView *top = form->Strips.front();
    QApplication::processEvents();
    const QPoint over = top->plotRect().center();
    QWidget *surface = top->mouseSurface();
    QMouseEvent move(QEvent::MouseMove, QPointF(over), surface->mapToGlobal(QPointF(over)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    const std::optional<qint64> at = top->timeAt(over);
    ASSERT_TRUE(at);
    EXPECT_TRUE(form->CursorLabel->text().startsWith(
        QDateTime::fromMSecsSinceEpoch(*at).toString("hh:mm:ss.zzz")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(surface, &leave);
    EXPECT_FALSE(form->CursorLabel->text().startsWith(
        QDateTime::fromMSecsSinceEpoch(*at).toString("hh:mm:ss.zzz")));
}

TEST_F(ChartFormTest, OpenShowsARecordingsSeriesAndLiveGoesBack)
{
    const QString path = dir.filePath("drive.csv");
    {
        live::RecordingWriter w;
        ASSERT_TRUE(w.open(path, false));
        for (int k = 0; k < 40; ++k)
            ASSERT_TRUE(w.write(tick(k, k >= 15 && k < 18 ? live::Link::OffLine : live::Link::OnLine)));
    }
    publish(100, 110);   // live samples, left alone by the file
    chosen = path;
    form->OpenBtn->click();
    ASSERT_TRUE(form->showingFile());
    EXPECT_EQ(form->windowTitle(), "Kestrilon chart - drive.csv");
    EXPECT_FALSE(form->NoteLabel->isVisible());
    const live::RecordingRead read = live::readRecording(path);
    ASSERT_TRUE(read.ok);
    for (Trace trace : {Trace::EngineSpeed, Trace::Lambda, Trace::Vaporizer}) {
        // Each run of the recording's moments, as a strip draws fewer moments than its columns.
        QList<QPointF> want, run;
        for (const live::Sample &s : read.samples) {
            if (const auto v = toPoint(s)[trace]) {
                run.append(QPointF(double(s.time.toMSecsSinceEpoch()), *v));
                continue;
            }
            want.append(steadyThinned(run));
            run.clear();
        }
        want.append(steadyThinned(run));
        QList<QPointF> got;
        for (const auto &run : drawn(trace))
            got.append(run);
        EXPECT_EQ(got, want) << traceName(trace).toStdString();
        EXPECT_EQ(drawn(trace).size(), 2u);
    }
    EXPECT_EQ(form->Strips.front()->bands().size(), 1u);
    // Live samples still come into the live buffer, not into the view of the file.
    publish(110, 112);
    EXPECT_EQ(form->liveBuffer().size(), 12u);
    EXPECT_EQ(drawnPoints(Trace::EngineSpeed), 37u);

    form->LiveBtn->click();
    EXPECT_FALSE(form->showingFile());
    EXPECT_EQ(form->windowTitle(), "Kestrilon chart - live");
    EXPECT_EQ(drawnPoints(Trace::EngineSpeed), 12u);
}

TEST_F(ChartFormTest, ARecordingCutShortShowsTheReadersNote)
{
    const QString path = dir.filePath("cut.csv");
    {
        live::RecordingWriter w;
        ASSERT_TRUE(w.open(path, false));
        for (int k = 0; k < 5; ++k)
            ASSERT_TRUE(w.write(tick(k)));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(live::csvRow(tick(5)).left(30).toUtf8());
    f.close();
    const live::RecordingRead read = live::readRecording(path);
    ASSERT_FALSE(read.note.isEmpty());
    ASSERT_TRUE(form->openRecording(path));
    EXPECT_TRUE(form->NoteLabel->isVisible());
    EXPECT_EQ(form->NoteLabel->text(), read.note);
    EXPECT_EQ(drawnPoints(Trace::EngineSpeed), 5u);

    // Not a recording at all: told, and the view stays as it was.
    const QString stranger = dir.filePath("stranger.csv");
    QFile s(stranger);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("name,value\r\nx,1\r\n");
    s.close();
    EXPECT_FALSE(form->openRecording(stranger));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages[0].text.contains("stranger.csv"));
    EXPECT_EQ(form->windowTitle(), "Kestrilon chart - cut.csv");
}

TEST_F(ChartFormTest, ADayLongRecordingOpensWithItsNoteForACutLastRow)
{
    // 24 hours of ticks, and half of the next row, as a crash leaves it.
    constexpr int Day = 24 * 60 * 60 * 1000 / Tick;
    const QString path = dir.filePath("day.csv");
    QByteArray bytes = live::csvHeader().join(',').toUtf8() + "\r\n";
    bytes.reserve(qsizetype(Day) * 120);
    for (int k = 0; k < Day; ++k)
        bytes += live::csvRow(tick(k)).toUtf8() + "\r\n";
    bytes += live::csvRow(tick(Day)).toUtf8().left(40);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    bytes.clear();

    ASSERT_TRUE(form->openRecording(path));
    EXPECT_EQ(form->windowTitle(), "Kestrilon chart - day.csv");
    EXPECT_TRUE(form->NoteLabel->isVisible());
    EXPECT_EQ(form->NoteLabel->text(), "The last row was cut short (the recording was interrupted "
                                       "while writing it) and is left out.");
    EXPECT_EQ(form->shownBuffer().size(), std::size_t(Day));
    EXPECT_EQ(form->shownBuffer().back().ms, Start.addMSecs(qint64(Day - 1) * Tick).toMSecsSinceEpoch());
    // The window keeps the rows as read, a few bytes each, for what the cursor stands on.
    const live::RecordedRows *rows = form->recordingRows();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), std::size_t(Day));
    EXPECT_LE(rows->memoryBytes(), std::size_t(Day) * 40);
    const std::optional<std::size_t> noon = rows->rowAt(Start.addSecs(6 * 3600).toMSecsSinceEpoch());
    ASSERT_EQ(noon, std::size_t(6 * 3600 * 1000 / Tick));
    EXPECT_EQ(rows->raw(*noon, Channel::EngineSpeed), std::uint8_t(10 + 72'000 % 40));
    // Whatever the recording's length, each line of a strip draws at most two points a pixel
    // column of the span shown (and a few where it runs in and out and breaks), on each span.
    for (int span = 0; span < 3; ++span) {
        form->SpanCombo->setCurrentIndex(span);
        for (chart::StripView *s : form->Strips) {
            std::size_t lines = 0;
            for (int t = 0; t < TraceCount; ++t)
                lines += s->drawnRuns(Trace(t)).empty() ? 0 : 1;
            EXPECT_GT(lines, 0u) << s->objectName().toStdString();
            EXPECT_LE(s->pointsDrawn(), lines * (2 * std::size_t(s->plotColumns() + 3) + 8))
                << s->objectName().toStdString() << " on span " << span;
        }
    }

    form->LiveBtn->click();
    EXPECT_EQ(form->recordingRows(), nullptr);
}

TEST_F(ChartFormTest, RecordAsksBeforeReplacingAFileAndStopEndsTheRecording)
{
    struct Case {
        bool exists;
        int answer;
        bool records;
    };
    const Case cases[] = {
        {false, QMessageBox::No, true},
        {true, QMessageBox::No, false},
        {true, QMessageBox::Yes, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("rec%1.csv").arg(++n));
        if (c.exists) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept\n");
        }
        chosen = path;
        overwriteAnswer = c.answer;
        messages.clear();
        form->RecordBtn->click();
        EXPECT_EQ(recorder.isRecording(), c.records) << n;
        EXPECT_EQ(messages.size(), c.exists ? 1u : 0u) << n;
        EXPECT_EQ(form->RecordBtn->text(), c.records ? "Stop" : "Record") << n;
        publish(0, 3);
        if (c.records) {
            EXPECT_TRUE(form->StatusLabel->text().contains("3 rows")) << n;
            form->RecordBtn->click();
            EXPECT_FALSE(recorder.isRecording()) << n;
            EXPECT_EQ(form->RecordBtn->text(), "Record");
            const live::RecordingRead read = live::readRecording(path);
            EXPECT_EQ(read.samples.size(), 3u) << n;
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("kept\n")) << n;
        }
    }
}

TEST_F(ChartFormTest, ARecordingThatCannotStartIsTold)
{
    chosen = dir.filePath("no-such-folder/drive.csv");
    form->RecordBtn->click();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(messages[0].text.startsWith("The recording did not start")) << messages[0].text.toStdString();
    EXPECT_EQ(form->RecordBtn->text(), "Record");
    // Cancelled: nothing happens.
    chosen.clear();
    messages.clear();
    form->RecordBtn->click();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChartFormTest, TheWindowFreedWhileItsDialogShowsTakesNoDialogWithItAndDoesNothingAfter)
{
    const QString existing = dir.filePath("kept.csv");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    const QString stranger = dir.filePath("stranger.csv");
    {
        QFile f(stranger);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("name,value\r\nx,1\r\n");
    }
    const struct {
        const char *dialog;
        QString chosen;
        int overwrite;
        std::function<void(TChartForm *)> act;
    } cases[] = {
        {"ChartRecordFile", existing, QMessageBox::Yes, [](TChartForm *f) { f->RecordBtnClick(); }},
        {"ChartOverwrite", existing, QMessageBox::Yes, [](TChartForm *f) { f->RecordBtnClick(); }},
        {"ChartMessage", dir.filePath("no-such-folder/drive.csv"), QMessageBox::Yes,
         [](TChartForm *f) { f->RecordBtnClick(); }},
        {"ChartOpenFile", stranger, QMessageBox::Yes, [](TChartForm *f) { f->OpenBtnClick(); }},
        {"ChartMessage", stranger, QMessageBox::Yes, [](TChartForm *f) { f->OpenBtnClick(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        if (!form)
            SetUp();
        shown.clear();
        messages.clear();
        chosen = c.chosen;
        overwriteAnswer = c.overwrite;
        // The window closed and freed under the dialog, as by the main window's end.
        whileShown = {{c.dialog, [this] { form.reset(); }}};
        c.act(form.get());
        EXPECT_FALSE(form);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.dialog);
        // Nothing that the window would have gone on to do: no recording, the file kept.
        EXPECT_FALSE(recorder.isRecording());
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("kept\n"));
    }
    whileShown.clear();
}

} // namespace
