// The lambda acquisition against the simulated board in fast time: the wait for speed, the
// sampling windows, the probe type found from the highest reading, the failures and their
// reasons, and the cancel paths.
#include "calib/kes_lamb.h"
#include "calib/lambda_acquisition.h"
#include "core/lambda_probe.h"
#include "pages/pages.h"
#include "procedure_fixture.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace kestest;

namespace {

// A TPS and the 0..0.8 V probe with the middle style; with the inversion bit for the 5..0 V one.
constexpr int PlainFlags = Mask::TPSPresent;
constexpr int InvertedFlags = Mask::TPSPresent | Mask::LambdaInverted;
constexpr int ClockStepMs = 20;
// Far from any window's end: the test's changes land inside the window it means.
constexpr int EarlyInFirstWindowMs = 5000;
constexpr int InThirdWindowMs = 33000;
// Three windows of 13 s.
constexpr int ThreeWindowsMs = 36000;
constexpr int GiveUpMs = 150000;

struct Seen {
    bool liveCheck = false;   // the live check after the result was reached
    int atMs = 0;
    QStringList memo;
    bool okEnabled = false;
};

class LambdaAcquisitionTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        board.setEngineSpeed(35);
    }
    void configure(int flags, int sogliaLambda = 23)
    {
        readWith({{Cell::ConfigFlags, flags}, {Cell::SogliaLambda, sogliaLambda},
                  {Cell::Emulation, 8}});
    }
    void holdLambda(std::optional<std::uint8_t> raw)
    {
        board.withModel([raw](sim::BoardModel &m) { m.holdLambda(raw); });
    }

public:
    void holdLambdaForTest(std::uint8_t raw) { holdLambda(raw); }

protected:
    QStringList memo() const { return dialog.MemoLambda->toPlainText().split('\n'); }
    QString line(TextLine n) const { return bench->line(n); }

    // Runs the procedure in fast time; drive(ms) may change the board as the time goes on. The
    // first pass of the live check is seen, then the dialog is left with endWith.
    Seen runToLiveCheck(const std::function<void(int)> &drive, int endWith)
    {
        Seen seen;
        DrivenClock clock(ClockStepMs);
        clock.onRead = [&](int ms) {
            if (drive)
                drive(ms);
            if (!seen.liveCheck && !dialog.LambdaStatusLabel->text().isEmpty()) {
                seen.liveCheck = true;
                seen.atMs = ms;
                seen.memo = memo();
                seen.okEnabled = dialog.OkBtn->isEnabled();
                dialog.setResult(endWith);
            }
            if (ms > GiveUpMs)
                dialog.setResult(DialogResult::Annulla);
        };
        ClockScope scope(&clock);
        backup = backupOfBoard();
        board.clearTransactions();
        host.errorReports.clear();
        dialog.show();
        LambdaAcquisition procedure(bench->calibrationContext(), dialog);
        procedure.run(backup);
        return seen;
    }
    // Before the given time the probe reads `before`, from then on `after`.
    static std::function<void(int)> lambdaStep(LambdaAcquisitionTest *t, int atMs, int before,
                                               int after)
    {
        return [t, atMs, before, after](int ms) {
            t->holdLambda(std::uint8_t(ms < atMs ? before : after));
        };
    }
    QStringList found(int item) const
    {
        return {line(TextLine::LambdaFound), QString(), bench->Eng.RadioLambda->itemText(item)};
    }

    TLambdaForm dialog;
    EepromBackup backup;
};

TEST_F(LambdaAcquisitionTest, EachProbeKindOfTheBoardIsFoundAsItsType)
{
    struct Case {
        sim::ProbeKind kind;
        int flags;
        int startThreshold;   // a type other than the one to be found
        int item;
    } cases[] = {
        {sim::ProbeKind::Narrow, PlainFlags, 128, Probe::Low},
        {sim::ProbeKind::Mid, PlainFlags, 23, Probe::Mid},
        {sim::ProbeKind::Wide, PlainFlags, 23, Probe::Straight},
        {sim::ProbeKind::Inverted, InvertedFlags, 23, Probe::Inverted},
    };
    const int point = 120;
    board.withModel([point](sim::BoardModel &m) { m.setMixturePoint(point); });
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        board.setProbe(c.kind);
        configure(c.flags, c.startThreshold);
        ASSERT_NE(bench->Eng.RadioLambda->ItemIndex(), c.item);
        // The board's own regulation: lean, then rich, well inside the first window.
        int motor = -1;
        const Seen seen = runToLiveCheck(
            [&](int ms) {
                const int want = ms < EarlyInFirstWindowMs ? point - 5 : point + 5;
                if (want != motor)
                    board.setRam(Ram::StepMotorPos, std::uint8_t(motor = want));
            },
            DialogResult::Ok);
        ASSERT_TRUE(seen.liveCheck);
        EXPECT_EQ(seen.memo, found(c.item));
        EXPECT_TRUE(seen.okEnabled);
        EXPECT_TRUE(host.errorReports.empty());
        // Kept with "Ok": the board holds the type and the window shows it.
        EXPECT_EQ(bench->Eng.RadioLambda->ItemIndex(), c.item);
        EXPECT_EQ(board.eeprom(Cell::Emulation), c.item == Probe::Low ? 8 : 4);
        EXPECT_EQ((board.eeprom(Cell::ConfigFlags) & Mask::LambdaInverted) != 0,
                  c.item == Probe::Inverted);
        EXPECT_TRUE(dialog.isHidden());
    }
}

TEST_F(LambdaAcquisitionTest, HighestReadingPicksTheTypeAtItsBorders)
{
    struct Case {
        int high;
        int flags;
        int item;
    } cases[] = {
        {61, PlainFlags, Probe::Low},         {62, PlainFlags, Probe::Mid},
        {128, PlainFlags, Probe::Mid},        {129, PlainFlags, Probe::Straight},
        {129, InvertedFlags, Probe::Inverted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.high << " flags " << c.flags);
        configure(c.flags);
        const Seen seen =
            runToLiveCheck(lambdaStep(this, EarlyInFirstWindowMs, c.high - 20, c.high),
                           DialogResult::Ok);
        ASSERT_TRUE(seen.liveCheck);
        EXPECT_EQ(seen.memo, found(c.item));
        EXPECT_EQ(bench->Eng.RadioLambda->ItemIndex(), c.item);
    }
}

TEST_F(LambdaAcquisitionTest, ASwingIsMoreThanTenCounts)
{
    configure(PlainFlags);
    const Seen ten = runToLiveCheck(lambdaStep(this, EarlyInFirstWindowMs, 100, 110),
                                    DialogResult::Annulla);
    ASSERT_TRUE(ten.liveCheck);
    EXPECT_EQ(ten.memo, QStringList{line(TextLine::LambdaNoSwing)});
    EXPECT_FALSE(ten.okEnabled);

    configure(PlainFlags);
    const Seen eleven = runToLiveCheck(lambdaStep(this, EarlyInFirstWindowMs, 100, 111),
                                       DialogResult::Annulla);
    ASSERT_TRUE(eleven.liveCheck);
    EXPECT_EQ(eleven.memo, found(Probe::Mid));
    EXPECT_TRUE(eleven.okEnabled);
    // Found in the first window, which ends after 12 to 14 s.
    EXPECT_LT(eleven.atMs, 2 * lambdaacq::WindowMs);
}

TEST_F(LambdaAcquisitionTest, NoSwingInThreeWindowsReportsCodeSixAndTheProbeAsTheReason)
{
    configure(PlainFlags);
    holdLambda(std::uint8_t(40));
    const Seen seen = runToLiveCheck({}, DialogResult::Annulla);
    ASSERT_TRUE(seen.liveCheck);
    EXPECT_GE(seen.atMs, ThreeWindowsMs);
    EXPECT_LT(seen.atMs, ThreeWindowsMs + lambdaacq::WindowMs);
    EXPECT_EQ(host.errorReports, std::vector<QString>{line(TextLine::LambdaFailed)});
    EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::LambdaFailed);
    EXPECT_EQ(seen.memo, QStringList{line(TextLine::LambdaNoSwing)});
    EXPECT_FALSE(seen.okEnabled);
    // Left with "Annulla": the backup goes back.
    EXPECT_EQ(eepromWrites(board.transactions()), restoreOf(backup));
}

TEST_F(LambdaAcquisitionTest, TooLowASpeedReportsTheSpeedAsTheReason)
{
    configure(PlainFlags);
    bool warnedWhileSampling = false;
    const Seen seen = runToLiveCheck(
        [&](int ms) {
            // Up to speed for the start, then back near idle; the probe swings all the same.
            board.setRam(Ram::EngineSpeed, ms < 1000 ? 35 : 25);
            holdLambda(std::uint8_t(ms < EarlyInFirstWindowMs ? 100 : 120));
            if (ms > 8000 && ms < 9000)
                warnedWhileSampling = !dialog.LowRPMLabel->isHidden();
        },
        DialogResult::Annulla);
    ASSERT_TRUE(seen.liveCheck);
    EXPECT_TRUE(warnedWhileSampling);
    EXPECT_EQ(host.errorReports, std::vector<QString>{line(TextLine::LambdaFailed)});
    EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::LambdaFailed);
    EXPECT_EQ(seen.memo, QStringList{line(TextLine::LambdaSpeedTooLow)});
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_TRUE(dialog.LowRPMLabel->isHidden());
}

TEST_F(LambdaAcquisitionTest, SamplingStartsAtThreeThousandRpm)
{
    struct Case {
        int speed;
        TextLine memo;
    } cases[] = {
        {29, TextLine::LambdaWaitSpeed},
        {30, TextLine::LambdaSampling},
    };
    configure(PlainFlags);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        board.setEngineSpeed(c.speed);
        QStringList shown;
        runToLiveCheck(
            [&](int ms) {
                if (ms > EarlyInFirstWindowMs && shown.isEmpty()) {
                    shown = memo();
                    dialog.AnnullaBtn->click();
                }
            },
            DialogResult::Annulla);
        EXPECT_EQ(shown, QStringList{line(c.memo)});
    }
}

TEST_F(LambdaAcquisitionTest, AnnullaWhileWaitingForSpeedWritesNothing)
{
    configure(PlainFlags);
    board.setEngineSpeed(0);
    runToLiveCheck(
        [&](int ms) {
            if (ms > EarlyInFirstWindowMs)
                dialog.AnnullaBtn->click();
        },
        DialogResult::Annulla);
    const auto record = board.transactions();
    ASSERT_FALSE(record.empty());
    // Only the probe and the speed were read: no write, no restore, no parameter read.
    for (const auto &t : record)
        EXPECT_TRUE(t.cmd == CmdReadLambda || (t.cmd == CmdReadRAM && t.arg == Ram::EngineSpeed))
            << int(t.cmd) << " " << int(t.arg);
    EXPECT_TRUE(host.errorReports.empty());
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(LambdaAcquisitionTest, TwoWindowsWithoutASwingThenOneWithASwingSucceed)
{
    configure(PlainFlags);
    const Seen seen =
        runToLiveCheck(lambdaStep(this, InThirdWindowMs, 100, 120), DialogResult::Ok);
    ASSERT_TRUE(seen.liveCheck);
    // The third window ran to its end.
    EXPECT_GE(seen.atMs, ThreeWindowsMs);
    EXPECT_EQ(seen.memo, found(Probe::Mid));
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_TRUE(host.errorReports.empty());
    EXPECT_EQ(bench->Eng.RadioLambda->ItemIndex(), Probe::Mid);
}

// The probe swings between 20 and 50 every second, whenever the sampling starts: the 0..0.8 V
// probe.
void swingingNarrowProbe(LambdaAcquisitionTest *t, int ms);

TEST_F(LambdaAcquisitionTest, AWakeWhileWaitingForSpeedIsReadAndTheTypeFoundIsWritten)
{
    // The 0.8..1.6 V probe on the board before the run.
    configure(PlainFlags, 64);
    board.setEngineSpeed(20);
    SteppingClock fast(1000);
    // Until the wake byte has come through (real time), the off-line passes wait on a clock of
    // their own: their pauses would otherwise run the procedure's time past the test's limit.
    SteppingClock waiting(10);
    Clock *driven = nullptr;
    int stage = 0;
    QElapsedTimer sinceWake;
    // Each stage at a dispatch of the procedure's passes: the board falls silent while the engine
    // is still slow, comes back with a wake, and the engine is brought up to speed.
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (stage == 0 && board.transactionCount() > 0) {
            driven = &appClock();
            setAppClock(&fast);
            board.silentFrom(board.transactionCount());
            stage = 1;
        } else if (stage == 1 && !bench->session->linkOnLine()) {
            setAppClock(&waiting);
            board.silentFrom(-1);
            board.sendWake();
            sinceWake.start();
            stage = 2;
        } else if (stage == 2 && bench->session->linkOnLine()) {
            setAppClock(driven);
            board.setEngineSpeed(35);
            stage = 3;
        } else if (stage == 2 && sinceWake.elapsed() > 20000) {
            ADD_FAILURE() << "the wake did not come through";
            setAppClock(driven);
            dialog.setResult(DialogResult::Annulla);
            stage = 4;
        }
    });
    script.start(0);
    const Seen seen =
        runToLiveCheck([this](int ms) { swingingNarrowProbe(this, ms); }, DialogResult::Ok);
    ASSERT_EQ(stage, 3);
    ASSERT_TRUE(seen.liveCheck);
    EXPECT_EQ(seen.memo, found(Probe::Low));
    EXPECT_TRUE(seen.okEnabled);
    // Written: the emulation code 8 and the low probe's middle preset, 23.
    EXPECT_EQ(board.eeprom(Cell::Emulation), 8);
    EXPECT_EQ(board.eeprom(Cell::SogliaLambda), 23);
    EXPECT_EQ(bench->Eng.RadioLambda->ItemIndex(), Probe::Low);
    EXPECT_FALSE(bench->session->reloadPending());
}

TEST_F(LambdaAcquisitionTest, LinkDownAtTheResultFindsTheTypeButDoesNotSayItIsWritten)
{
    configure(PlainFlags, 64);
    SteppingClock fast(1000);
    bool dropped = false;
    Seen atResult;
    // Off line no reading takes the time: the fitter acts at the dispatches. At the live check
    // the board comes back (the memo said it was off line meanwhile), then the fitter cancels.
    bool woken = false;
    QTimer fitter;
    QObject::connect(&fitter, &QTimer::timeout, [&] {
        if (atResult.liveCheck || dialog.LambdaStatusLabel->text().isEmpty())
            return;
        if (!woken) {
            woken = true;
            board.silentFrom(-1);
            board.sendWake();
            return;
        }
        if (!bench->session->linkOnLine() || memo() == QStringList{line(TextLine::NotOnLine)})
            return;
        atResult.liveCheck = true;
        atResult.memo = memo();
        atResult.okEnabled = dialog.OkBtn->isEnabled();
        dialog.setResult(DialogResult::Annulla);
    });
    fitter.start(0);
    // The board falls silent late in the first window, after the probe has swung, and its
    // time-out passes at once: the result comes off line. The transaction under way, if the
    // board has begun it, is still answered.
    runToLiveCheck(
        [&](int ms) {
            swingingNarrowProbe(this, ms);
            if (ms > 8000 && !dropped) {
                dropped = true;
                board.silentFrom(board.transactionCount() + 1);
                setAppClock(&fast);
            }
        },
        DialogResult::Annulla);
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(atResult.liveCheck);
    EXPECT_EQ(atResult.memo,
              (QStringList{"Sonda riconosciuta, ma la centralina non ha confermato la scrittura: "
                           "potrebbe avere ancora il tipo di prima. Controllare il cavo, premere "
                           "Annulla e ripetere la prova. Tipo di sonda trovato:",
                           QString(), bench->Eng.RadioLambda->itemText(Probe::Low)}));
    EXPECT_FALSE(atResult.okEnabled);
    // Nothing was written; the window shows the type the board holds, and the cancel has put
    // the board's cells back.
    EXPECT_EQ(board.eeprom(Cell::SogliaLambda), 64);
    EXPECT_EQ(bench->Eng.RadioLambda->ItemIndex(), Probe::Mid);
}

void swingingNarrowProbe(LambdaAcquisitionTest *t, int ms)
{
    t->holdLambdaForTest(std::uint8_t((ms / 1000) % 2 == 0 ? 20 : 50));
}

TEST_F(LambdaAcquisitionTest, LinkDownWhileWaitingForSpeedPassesIdlyAndSaysSo)
{
    configure(PlainFlags);
    board.setEngineSpeed(0);
    backup = backupOfBoard();
    dialog.show();
    LambdaAcquisition procedure(bench->calibrationContext(), dialog);
    const OffLineStretch stretch =
        dropDuringRun([&] { procedure.run(backup); }, dialog.MemoLambda, dialog);
    ASSERT_TRUE(stretch.reached);
    EXPECT_EQ(stretch.memo, line(TextLine::NotOnLine));
    EXPECT_GE(stretch.wallMs, StretchMs * 0.9);
    EXPECT_LT(stretch.cpuMs, stretch.wallMs / 2);
    EXPECT_TRUE(dialog.isHidden());
}

} // namespace

namespace {

// Time that moves one second with each engine-speed reading the board has answered, so a
// sampling window holds a known number of speed readings: the window's first reading comes a
// second after its start, and it ends with the reading taken 13 s in, the 14th.
class SecondPerSpeedReading : public Clock {
public:
    explicit SecondPerSpeedReading(sim::BoardSimulator &board) : m_board(board) {}
    QTime timeOfDay() override
    {
        const int n = speedReadings();
        if (onRead)
            onRead(n);
        return QTime(12, 0, 0).addSecs(n);
    }
    std::uint32_t tickCount() override { return std::uint32_t(speedReadings()) * 1000u; }
    // Called before each reading of the time with the speed readings answered so far.
    std::function<void(int)> onRead;

private:
    int speedReadings() const
    {
        int n = 0;
        for (const auto &t : m_board.transactions())
            n += t.cmd == CmdReadRAM && t.arg == Ram::EngineSpeed;
        return n;
    }
    sim::BoardSimulator &m_board;
};

TEST_F(LambdaAcquisitionTest, AsManySlowSpeedReadingsAsFastOnesFailForTheSpeed)
{
    constexpr int FirstWindowReadings = 14;
    struct Case {
        const char *name;
        int slowFrom;   // sampling readings from this one on alternate slow, fast, slow, ...
        int slow;
        bool succeeds;
    } cases[] = {
        {"seven slow, seven fast", 1, 7, false},
        {"six slow, eight fast", 3, 6, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        configure(PlainFlags);
        board.setEngineSpeed(35);
        backup = backupOfBoard();
        board.clearTransactions();
        host.errorReports.clear();

        // Reading 0 starts the sampling; readings 1..14 are the first window's.
        int speed = 35;
        int slowSeen = 0;
        int readingsAtResult = -1;
        QStringList shown;
        bool okEnabled = true;
        SecondPerSpeedReading clock(board);
        clock.onRead = [&](int n) {
            const bool slow =
                n >= c.slowFrom && n <= FirstWindowReadings && (n - c.slowFrom) % 2 == 0;
            const int want = slow ? 25 : 35;
            if (want != speed)
                board.setEngineSpeed(speed = want);
            // The probe swings well inside the first window.
            holdLambda(std::uint8_t(n < 5 ? 100 : 120));
            if (readingsAtResult < 0 && !dialog.LambdaStatusLabel->text().isEmpty()) {
                readingsAtResult = n;
                shown = memo();
                okEnabled = dialog.OkBtn->isEnabled();
                dialog.setResult(DialogResult::Annulla);
            }
            if (n > 200)
                dialog.setResult(DialogResult::Annulla);
        };
        {
            ClockScope scope(&clock);
            dialog.show();
            LambdaAcquisition procedure(bench->calibrationContext(), dialog);
            procedure.run(backup);
        }
        for (const auto &t : board.transactions())
            slowSeen += t.cmd == CmdReadRAM && t.arg == Ram::EngineSpeed
                        && t.reply <= lambdaacq::SlowSpeed;
        // The set-up held: one window of 14 speed readings after the one that started it.
        ASSERT_EQ(readingsAtResult, 1 + FirstWindowReadings);
        ASSERT_EQ(slowSeen, c.slow);
        if (c.succeeds) {
            EXPECT_EQ(shown, found(Probe::Mid));
            EXPECT_TRUE(okEnabled);
            EXPECT_TRUE(host.errorReports.empty());
        } else {
            EXPECT_EQ(shown, QStringList{line(TextLine::LambdaSpeedTooLow)});
            EXPECT_FALSE(okEnabled);
            EXPECT_EQ(host.errorReports, std::vector<QString>{line(TextLine::LambdaFailed)});
            EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::LambdaFailed);
        }
    }
}

} // namespace
