// The gas calibration and the lambda acquisition read the board themselves: each live reading
// they take reaches the feed at once, as the byte the board sent and in the window's own text,
// and a recording keeps it under the procedure's name; off line the readings become off-line
// samples without values.
#include "calib/gas_calibration.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/lambda_acquisition.h"
#include "core/board_addresses.h"
#include "core/text_forms.h"
#include "params/working_copies.h"
#include "procedure_fixture.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace kestest;
using live::Channel;

namespace {

constexpr int AtSpeed = 35;
constexpr int BelowLambdaStart = 20;   // the lambda acquisition keeps waiting for speed
constexpr std::uint8_t HeatingDone = 0x02;
constexpr int StepOffset = 27;
// Whatever happens, a run ends.
constexpr int GiveUpMs = 10000;

// The live reads of a procedure and the channel each is; nothing else a procedure reads is one.
std::optional<Channel> channelOf(const sim::Transaction &t)
{
    if (t.cmd == CmdReadTPS)
        return Channel::Tps;
    if (t.cmd == CmdReadLambda)
        return Channel::Lambda;
    if (t.cmd == CmdReadRAM && t.arg == 0x8B)
        return Channel::StepPosition;
    if (t.cmd == CmdReadRAM && t.arg == 0xBF)
        return Channel::EngineSpeed;
    return std::nullopt;
}

// One procedure sample as the test saw it come: the sample and how many transactions the board
// had taken by then.
struct Seen {
    live::Sample sample;
    int transactions = 0;
};

class LiveReadingsTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        if (HasFatalFailure())
            return;
        board.withModel([](sim::BoardModel &m) {
            m.setProbe(sim::ProbeKind::Narrow);
            m.holdTps(60);
        });
        board.setRam(Ram::LambdaStatus, HeatingDone);
        readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::SogliaLambda, 23}});
        QObject::connect(bench->procs.liveFeed.get(), &live::LiveFeed::sampled,
                         [this](const live::Sample &s) {
                             if (s.source == live::Source::LiveTick)
                                 return;
                             seen.push_back({s, board.transactionCount()});
                             if (onSample)
                                 onSample(int(seen.size()));
                         });
    }

    // The text the window shows such a reading in.
    QString formOf(Channel c, std::uint8_t raw) const
    {
        const QString volt = bench->line(TextLine::VoltUnit);
        switch (c) {
        case Channel::Tps: return voltsText(raw, 1, volt);
        case Channel::Lambda: return voltsText(raw, 5, volt);
        case Channel::StepPosition:
            return bench->line(TextLine::StepLabel) + ": " + decimal(raw - StepOffset);
        case Channel::EngineSpeed:
            return engineSpeedLabelText(raw, bench->line(TextLine::SpeedLabel));
        default: return QString();
        }
    }

    // The procedure's samples so far, in the record's order: each names the channel of the last
    // read before it and holds that read's reply; no live read of the procedure went without one.
    void expectEveryLiveReadPublished(live::Source source)
    {
        const std::vector<sim::Transaction> record = board.transactions();
        const int first = record.empty() ? 0 : board.transactionCount() - int(record.size());
        int lastSeen = first;
        for (const Seen &s : seen) {
            SCOPED_TRACE(s.transactions);
            EXPECT_EQ(s.sample.source, source);
            int values = 0;
            for (const auto &v : s.sample.values)
                values += v.has_value();
            // Off line a read may not reach the wire at all.
            if (s.sample.link == live::Link::OffLine) {
                EXPECT_EQ(values, 0);
                continue;
            }
            ASSERT_GT(s.transactions, lastSeen);
            // The reads between two samples carry no live value.
            for (int k = lastSeen; k < s.transactions - 1; ++k)
                EXPECT_FALSE(channelOf(record[std::size_t(k - first)])) << "read " << k;
            lastSeen = s.transactions;
            const sim::Transaction &t = record[std::size_t(s.transactions - 1 - first)];
            const auto channel = channelOf(t);
            ASSERT_TRUE(channel);
            EXPECT_EQ(s.sample.link, live::Link::OnLine);
            EXPECT_EQ(values, 1);
            ASSERT_TRUE(s.sample[*channel]);
            EXPECT_EQ(int(s.sample[*channel]->raw), int(t.reply));
            EXPECT_EQ(s.sample[*channel]->shown, formOf(*channel, t.reply));
            EXPECT_EQ(s.sample.lambdaThreshold,
                      WorkingCopies(bench->session->image()).LambdaThreshold());
        }
    }

public:
    // The procedure on its own, until it returns.
    void runGasCalibration()
    {
        TCalibrationForm dialog;
        runProcedure<GasCalibration>(dialog, [&dialog] { return dialog.RPMPanel->Caption(); });
    }
    void runLambdaAcquisition()
    {
        TLambdaForm dialog;
        runProcedure<LambdaAcquisition>(dialog, [&dialog] { return dialog.GiriPanel->Caption(); });
    }

private:
    template <class Procedure, class Form>
    void runProcedure(Form &dialog, std::function<QString()> speedShown)
    {
        cancel = [&dialog] { dialog.setResult(DialogResult::Annulla); };
        lastSpeedShown = std::move(speedShown);
        const EepromBackup backup = backupOfBoard();
        dialog.show();
        board.clearTransactions();
        Procedure procedure(bench->calibrationContext(), dialog);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the procedure did not end";
            cancel();
        });
        guard.start(GiveUpMs);
        procedure.run(backup);
        speedShownAtEnd = lastSpeedShown();
    }

protected:
    std::vector<Seen> seen;
    std::function<void(int)> onSample;
    std::function<void()> cancel;
    std::function<QString()> lastSpeedShown;
    QString speedShownAtEnd;
};

struct Procedure {
    const char *name;
    live::Source source;
    int engineSpeed;
    void (LiveReadingsTest::*run)();
    std::vector<Channel> channels;   // what its passes read
};

const Procedure Procedures[] = {
    {"gas calibration", live::Source::GasCalibration, AtSpeed, &LiveReadingsTest::runGasCalibration,
     {Channel::Tps, Channel::Lambda, Channel::StepPosition, Channel::EngineSpeed}},
    {"lambda acquisition", live::Source::LambdaAcquisition, BelowLambdaStart,
     &LiveReadingsTest::runLambdaAcquisition, {Channel::Lambda, Channel::EngineSpeed}},
};

TEST_F(LiveReadingsTest, EachProcedureRecordsEveryLiveReadingUnderItsOwnName)
{
    int n = 0;
    for (const Procedure &p : Procedures) {
        SCOPED_TRACE(p.name);
        seen.clear();
        board.setEngineSpeed(p.engineSpeed);
        constexpr int Wanted = 16;
        onSample = [this](int count) {
            if (count == Wanted)
                cancel();
        };
        const QString path = work.path(QStringLiteral("procedure-%1.csv").arg(++n));
        ASSERT_TRUE(bench->procs.recorder->start(path, false));
        (this->*p.run)();
        bench->procs.recorder->stop();

        ASSERT_GE(seen.size(), std::size_t(Wanted));
        expectEveryLiveReadPublished(p.source);
        // Every channel its passes read came, and the speed's text is the dialog's own.
        for (Channel c : p.channels) {
            bool found = false;
            for (const Seen &s : seen)
                found = found || s.sample[c].has_value();
            EXPECT_TRUE(found) << live::channelName(c).toStdString();
        }
        std::optional<live::Reading> lastSpeed;
        for (const Seen &s : seen)
            if (s.sample[Channel::EngineSpeed])
                lastSpeed = s.sample[Channel::EngineSpeed];
        ASSERT_TRUE(lastSpeed);
        EXPECT_EQ(lastSpeed->shown, speedShownAtEnd);

        // The recording holds them as rows of the procedure, in the order they came.
        const live::RecordingRead read = live::readRecording(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        std::vector<live::Sample> rows;
        for (const live::Sample &s : read.samples)
            if (s.source == p.source)
                rows.push_back(s);
        ASSERT_EQ(rows.size(), seen.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].values, seen[i].sample.values) << "row " << i;
            EXPECT_EQ(rows[i].link, seen[i].sample.link) << "row " << i;
        }
    }
}

TEST_F(LiveReadingsTest, ReadingsWithoutAReplyAreOffLineSamplesWithoutValues)
{
    for (const Procedure &p : Procedures) {
        SCOPED_TRACE(p.name);
        seen.clear();
        board.setEngineSpeed(p.engineSpeed);
        constexpr int OnLine = 6;
        constexpr int OffLine = 8;
        onSample = [this](int count) {
            if (count == OnLine)
                board.silentFrom(board.transactionCount());
            if (count == OnLine + OffLine)
                cancel();
        };
        {
            // The time-out of the first read without a reply passes at once.
            SteppingClock fast(1000);
            ClockScope scope(&fast);
            (this->*p.run)();
        }
        ASSERT_GE(seen.size(), std::size_t(OnLine + OffLine));
        expectEveryLiveReadPublished(p.source);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const bool offLine = i >= std::size_t(OnLine);
            EXPECT_EQ(seen[i].sample.link, offLine ? live::Link::OffLine : live::Link::OnLine)
                << "sample " << i;
        }
        board.silentFrom(-1);
        // A lambda acquisition cancelled before its sampling leaves the window's timer and
        // notebook to the calibration run, which this test does not use: the wake brings the
        // link back and the test reads the map itself.
        ASSERT_TRUE(wake());
        bench->notebook->setEnabled(true);
        if (bench->session->reloadPending())
            bench->procs.reads->InitParameter();
    }
}

} // namespace
