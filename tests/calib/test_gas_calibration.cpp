// The gas calibration against the simulated board, in fast time: the clock jumps over every
// pause, and a fitter who follows the dialog drives the engine, the TPS and the buttons. The
// board's record tells what the procedure sent.
#include "calib/calibration.h"
#include "calib/gas_calibration.h"
#include "calib/kes_gas.h"
#include "core/board_addresses.h"
#include "kes_pages_fixture.h"
#include "procedure_fixture.h"
#include "link/board_session.h"
#include "sim/board_simulator.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace kestest;

namespace {

constexpr int AtSpeed = 35;    // 3500 rpm
constexpr int AtIdle = 8;
constexpr std::uint8_t HeatingDone = 0x02;

// Where a pass finds the procedure: the first line of its memo names the phase.
enum class Memo { Other, EngineCheck, Search, Hold, IdleHold, Summary };

// When the fitter lets the engine come back to idle.
enum class Release {
    DuringHold,   // early: the engine idles when the 20 s are up
    AfterHold,    // when the bar is full: 5 units of 100 rpm less at every pause
    KeptUp,       // as AfterHold, but only after keeping 3500 rpm for keptPauses pauses
};

// What the dialog showed at one pause of the way back to idle.
struct AtWayBack {
    bool guidance;     // the large-print memo on show, the TPS panel not
    QString text;
    std::uint32_t tick;
};

class GasCalibrationTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        PagesOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        // A narrow probe, an increasing TPS, the engine at 3500 rpm, heating done.
        board.withModel([](sim::BoardModel &m) {
            m.setProbe(sim::ProbeKind::Narrow);
            m.setProbeHysteresis(0);
            m.holdTps(60);
        });
        board.setEngineSpeed(AtSpeed);
        board.setRam(Ram::LambdaStatus, HeatingDone);
        board.setEeprom(Cell::SogliaLambda, 23);
        board.setEeprom(Cell::ConfigFlags, Mask::TPSPresent);
        mixture(100, 0);
        board.setEeprom(Cell::Def_Min, 101);
        dialog = std::make_unique<TCalibrationForm>();

        clock.afterSleep = [this](std::uint32_t) { atPause(); };
        fitter.setInterval(0);
        QObject::connect(&fitter, &QTimer::timeout, [this] { atDispatch(); });
    }
    void TearDown() override
    {
        fitter.stop();
        dialog.reset();
        PagesOnBoardTest::TearDown();
    }

    // The probe reads rich from `point` + 1 + hysteresis up, lean from `point` - hysteresis down.
    void mixture(int point, int hysteresis)
    {
        board.withModel([=](sim::BoardModel &m) {
            m.setMixturePoint(point);
            m.setProbeHysteresis(hysteresis);
        });
    }
    void holdTps(int raw)
    {
        board.withModel([=](sim::BoardModel &m) { m.holdTps(raw); });
    }

    // The backup the run would take, then the procedure on its own until it returns.
    void runCalibration()
    {
        // The fitter starts afresh: the engine at speed, nothing seen yet.
        speed = AtSpeed;
        released = false;
        dispatches = 0;
        movesAtAnswer = -1;
        seen.clear();
        searchPositions.clear();
        wayBack.clear();
        beeps.clear();
        EepromBackup backup;
        for (int i = 0; i < Cell::BlockSize; ++i) {
            before[std::size_t(i)] = board.eeprom(i);
            backup.cells[std::size_t(i)] = before[std::size_t(i)];
        }
        dialog->show();
        board.clearTransactions();
        CalibrationContext context = bench->calibrationContext();
        // Counted, never sounded: each with the clock's tick and the speed the fitter holds.
        context.beep = [this] { beeps.push_back({appClock().tickCount(), speed, memo()}); };
        GasCalibration gas(context, *dialog);
        fitter.start();
        gas.run(backup);
        fitter.stop();
        wire = wireOf(board.transactions());
    }

    Memo memo() const
    {
        const QString first = dialog->GasMemo->document()->firstBlock().text();
        const std::pair<TextLine, Memo> phases[] = {
            {TextLine::GasEngineCheck, Memo::EngineCheck}, {TextLine::GasMixtureSearch, Memo::Search},
            {TextLine::GasHold, Memo::Hold},               {TextLine::GasIdleHold, Memo::IdleHold},
            {TextLine::GasSummary, Memo::Summary}};
        for (const auto &[line, phase] : phases)
            if (first == bench->line(line))
                return phase;
        return Memo::Other;
    }

    // The fitter at each message dispatch: reads the dialog and does what it asks.
    void atDispatch()
    {
        if (++dispatches > 20000) {
            ADD_FAILURE() << "the procedure does not end";
            dialog->AnnullaBtn->click();
            return;
        }
        const Memo m = memo();
        seen.insert(m);
        if (onDispatch && onDispatch(m))
            return;
        if (m == Memo::EngineCheck && dialog->OkBtn->isEnabled())
            dialog->OkBtn->click();
        if (m == Memo::Hold && release == Release::DuringHold && !released) {
            released = true;
            board.setEngineSpeed(AtIdle);
            holdTps(tpsAtIdle);
        }
        if (m == Memo::Summary && movesAtAnswer < 0) {
            movesAtAnswer = movesSoFar();
            toolOwnedMotorAtAnswer = (board.ram(Ram::LambdaStatus) & Mask::GasCalibrationRunning) != 0;
            (answer == DialogResult::Ok ? dialog->OkBtn : dialog->AnnullaBtn)->click();
        }
    }

    // The fitter at each pause of the search and of the way back to idle.
    void atPause()
    {
        const Memo m = memo();
        if (m == Memo::Search) {
            searchPositions.push_back(board.ram(Ram::StepMotorPos));
            if (onSearchPause)
                onSearchPause(int(searchPositions.size()));
        }
        if (m == Memo::Hold && release == Release::AfterHold) {
            speed = std::max(speed - 5, AtIdle);
            board.setEngineSpeed(speed);
            holdTps(tpsAtIdle);
        }
        // The hold itself never pauses: a pause under its memo is one of the way back.
        if (m == Memo::Hold && release == Release::KeptUp) {
            wayBack.push_back({!dialog->OkMemo->isHidden() && dialog->TPSPanel->isHidden(),
                               dialog->OkMemo->toPlainText(), appClock().tickCount()});
            if (int(wayBack.size()) > keptPauses) {
                speed = std::max(speed - 5, AtIdle);
                board.setEngineSpeed(speed);
                holdTps(tpsAtIdle);
            }
        }
    }

    int movesSoFar() const
    {
        int n = 0;
        for (const auto &t : board.transactions())
            n += t.cmd == CmdStepMotor;
        return n;
    }

    std::vector<int> moves() const
    {
        std::vector<int> out;
        for (const auto &[cmd, arg] : wire)
            if (cmd == CmdStepMotor)
                out.push_back(arg);
        return out;
    }

    bool wroteCell(int cell) const
    {
        for (std::size_t i = 0; i + 1 < wire.size(); ++i)
            if (wire[i] == std::pair{int(CmdSetAddress), cell} && wire[i + 1].first == CmdWriteEE)
                return true;
        return false;
    }

    bool containsInOrder(const Wire &part) const
    {
        return std::search(wire.begin(), wire.end(), part.begin(), part.end()) != wire.end();
    }

    // All 42 cells written back in ascending order, the window refilled, the motor handed back.
    Wire cancelledEnding(int controlByte) const
    {
        Wire out;
        for (int i = 0; i < Cell::BlockSize; ++i)
            out = out + Wire{{CmdSetAddress, i}, {CmdWriteEE, before[std::size_t(i)]}};
        return out + FullRead
            + Wire{{CmdReadRAM, Ram::LambdaStatus}, {CmdSetAddress, Ram::LambdaStatus},
                   {CmdWriteRAM, controlByte}};
    }

    QStringList memoLines() const { return dialog->GasMemo->toPlainText().split('\n'); }

    SteppingClock clock{5};
    ClockScope clockScope{&clock};
    QTimer fitter;
    std::unique_ptr<TCalibrationForm> dialog;

    // What the fitter does.
    Release release = Release::DuringHold;
    int keptPauses = 0;
    int tpsAtIdle = 40;
    int answer = DialogResult::Ok;
    int speed = AtSpeed;
    bool released = false;
    std::function<bool(Memo)> onDispatch;   // true: the fitter does nothing else this time
    std::function<void(int)> onSearchPause;

    // What was seen.
    int dispatches = 0;
    std::set<Memo> seen;
    std::vector<int> searchPositions;   // the motor at each pause of the search
    int movesAtAnswer = -1;
    bool toolOwnedMotorAtAnswer = false;
    std::array<int, Cell::BlockSize> before{};
    Wire wire;
    std::vector<AtWayBack> wayBack;
    struct Beep {
        std::uint32_t tick;
        int speed;
        Memo memo;
    };
    std::vector<Beep> beeps;
};

// After the hold the fitter keeps 3500 rpm for 30 pauses, then lets the engine come down 500 rpm
// a pause: 3000, 2500, 2000, 1500, 1000. The pass after the fifth of those pauses reads 1000,
// which is idle, so the way back takes 30 + 6 passes. From its first pass the dialog calls for
// the throttle in large print and beeps, and beeps again every two seconds while the engine is
// above idle; at idle the call is gone. What goes to the board is the way back as it always
// was: per pass the TPS, the probe, the motor's position, one step closed, the speed.
TEST_F(GasCalibrationTest, KeepingTheRevsAfterTheHoldCallsForTheThrottleUntilIdle)
{
    release = Release::KeptUp;
    keptPauses = 30;
    board.setEeprom(Cell::TPSHyst, 5);   // below the threshold's margin of 7: nothing to warn of
    std::optional<std::size_t> beepsAtIdleHold;
    bool callAtIdleHold = true;
    bool tpsPanelAtIdleHold = false;
    onDispatch = [&](Memo m) {
        if (m == Memo::IdleHold && !beepsAtIdleHold) {
            beepsAtIdleHold = beeps.size();
            callAtIdleHold = !dialog->OkMemo->isHidden();
            tpsPanelAtIdleHold = !dialog->TPSPanel->isHidden();
        }
        return false;
    };
    runCalibration();

    ASSERT_EQ(wayBack.size(), 36u);
    std::uint32_t longestPass = 0;
    for (std::size_t i = 0; i < wayBack.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(wayBack[i].guidance);
        EXPECT_EQ(wayBack[i].text, QString::fromUtf8("Rilasciare subito l'acceleratore!"));
        if (i > 0)
            longestPass = std::max(longestPass, wayBack[i].tick - wayBack[i - 1].tick);
    }
    ASSERT_GT(longestPass, 0u);

    // The first beep in the way back's first pass, then one every 2 s (checked once a pass) while
    // the engine reads above idle: 35 passes of at least 200 ms each, so at least four.
    ASSERT_GE(beeps.size(), 4u);
    EXPECT_LE(beeps[0].tick, wayBack[0].tick);
    EXPECT_GE(beeps[0].tick + longestPass, wayBack[0].tick);
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(beeps[i].speed, 12);
        EXPECT_EQ(beeps[i].memo, Memo::Hold);
        if (i > 0) {
            EXPECT_GE(beeps[i].tick - beeps[i - 1].tick, 2000u);
            EXPECT_LT(beeps[i].tick - beeps[i - 1].tick, 2000u + longestPass);
        }
    }
    // Still calling at the last pass above idle (the 35th, which read 1500 rpm).
    EXPECT_LT(wayBack[34].tick - beeps.back().tick, 2000u + longestPass);
    ASSERT_TRUE(beepsAtIdleHold);
    EXPECT_EQ(*beepsAtIdleHold, beeps.size()) << "a beep at idle";
    EXPECT_FALSE(callAtIdleHold);
    EXPECT_TRUE(tpsPanelAtIdleHold);

    // The middle is 100 and the new default 110: 36 steps closed from 99 down to 64, then back
    // to the default for the idle hold.
    Wire way;
    for (int i = 0; i < 36; ++i)
        way = way + Wire{{CmdReadTPS, 0}, {CmdReadLambda, 0}, {CmdReadRAM, Ram::StepMotorPos},
                         {CmdStepMotor, 99 - i}, {CmdReadRAM, Ram::EngineSpeed}};
    EXPECT_TRUE(containsInOrder(Wire{{CmdReadRAM, Ram::EngineSpeed}} + way
                                + Wire{{CmdReadEE, Cell::Def_Min}, {CmdStepMotor, 110}}));
    EXPECT_EQ(eepromWrites(board.transactions()),
              (std::vector<CellWrite>{{Cell::Def_MAX, 100}, {Cell::Def_Min, 110},
                                      {Cell::ConfigFlags, Mask::TPSPresent}, {Cell::Soglia_TPS, 47},
                                      {Cell::CUTStep, 36}, {Cell::OptionFlags, 0x1D}}));
    EXPECT_TRUE(dialog->WarningLabel->isHidden());
    EXPECT_EQ(dialog->height(), 466);
}

TEST_F(GasCalibrationTest, EngineIdlingWhenTheHoldEndsGetsNoCallToRelease)
{
    runCalibration();
    ASSERT_TRUE(seen.count(Memo::Summary));
    EXPECT_TRUE(beeps.empty());
    EXPECT_TRUE(dialog->OkMemo->isHidden());
    EXPECT_FALSE(dialog->TPSPanel->isHidden());
}

// Results that cannot be right, shown under the summary with the reason before the fitter
// answers; "Ok" keeps them all the same, "Annulla" writes the backup back.
TEST_F(GasCalibrationTest, TheSummaryWarnsOfAResultThatCannotBeRight)
{
    const QString cut = bench->Sw.CUTStepLabel->text();
    const QString ok = bench->line(TextLine::OkButton);
    const QString annulla = bench->line(TextLine::CancelButton);
    const QString open = bench->line(TextLine::TPSAbove);
    const QString switchPage = bench->line(56).trimmed();
    // In the fitter's language: the bench runs in Italian, as the shipped VUPE.CFG chooses.
    const QString closing = "\"" + ok + "\" lo conserva comunque; \"" + annulla
        + "\" riscrive i valori di prima della taratura.";
    // The revs kept up for 200 pauses after a search that found the middle at 160: the way back
    // closes all 133 steps down to 27. TPS 60 at speed, 40 at idle: the threshold 47 with the
    // simulator's hysteresis of 10 puts idle inside it.
    const QString keptUp =
        QString::fromUtf8("Questo risultato non può essere giusto:\n- ") + cut
        + QString::fromUtf8(" 133 è fuori dal campo del suo comando, da 0 a 100: la pagina \"")
        + switchPage
        + QString::fromUtf8("\" non può né mostrarlo né impostarlo.\n"
                            "- Il passo-passo è stato chiuso fino in fondo prima che il motore "
                            "tornasse al minimo: ")
        + cut
        + QString::fromUtf8(" 133 è tutta la corsa dal punto medio, non quanto serviva al "
                            "motore. Rilasciare l'acceleratore appena la barra è piena.\n"
                            "- TPS: a riposo (0,781 Volt) l'acceleratore cade dentro l'isteresi "
                            "0,195 Volt della soglia 0,918 Volt: dopo un'apertura risulta ")
        + open
        + QString::fromUtf8(" anche a riposo. Con questa soglia serve un'isteresi di al massimo "
                            "0,137 Volt.\n")
        + closing;
    // TPS 255 at speed and 249 at idle: the threshold stays at 255, and 255 + 10 wraps round.
    const QString wrapped =
        QString::fromUtf8("Questo risultato non può essere giusto:\n"
                          "- TPS: a riposo (4,863 Volt) l'acceleratore risulta ")
        + open
        + QString::fromUtf8(" con la soglia 4,980 Volt e l'isteresi 0,195 Volt: la centralina "
                            "non lo vede mai chiuso.\n")
        + closing;
    struct Case {
        const char *name;
        bool keptUp;
        int answer;
        QString warnings;
        int cutStep;
    } cases[] = {
        {"kept up, Ok", true, DialogResult::Ok, keptUp, 133},
        {"kept up, Annulla", true, DialogResult::Annulla, keptUp, 133},
        {"threshold wrapped, Ok", false, DialogResult::Ok, wrapped, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        board.setEngineSpeed(AtSpeed);
        board.setEeprom(Cell::TPSHyst, 10);
        board.setEeprom(Cell::Def_Min, 101);
        board.setEeprom(Cell::CUTStep, 10);
        board.setEeprom(Cell::OptionFlags, 0x1D);
        board.setEeprom(Cell::ConfigFlags, Mask::TPSPresent);
        if (c.keptUp) {
            mixture(160, 0);
            holdTps(60);
            tpsAtIdle = 40;
            release = Release::KeptUp;
            keptPauses = 200;
        } else {
            mixture(100, 0);
            holdTps(255);
            tpsAtIdle = 249;
            release = Release::AfterHold;
        }
        answer = c.answer;
        QString shown;
        QStringList summary;
        bool buttonsBelow = false;
        int height = 0;
        onDispatch = [&](Memo m) {
            if (m == Memo::Summary && summary.isEmpty()) {
                summary = memoLines();
                shown = dialog->WarningLabel->isHidden() ? QString() : dialog->WarningLabel->text();
                buttonsBelow = dialog->OkBtn->y() > dialog->WarningLabel->geometry().bottom()
                    && dialog->AnnullaBtn->y() == dialog->OkBtn->y()
                    && dialog->TransGauge->y() == dialog->OkBtn->y();
                height = dialog->height();
            }
            return false;
        };
        runCalibration();
        onDispatch = nullptr;

        EXPECT_EQ(shown, c.warnings);
        EXPECT_TRUE(buttonsBelow);
        EXPECT_GT(height, 466);
        // The summary itself is as it always was.
        ASSERT_EQ(summary.size(), 8);
        EXPECT_EQ(summary[5], cut + ": " + QString::number(c.cutStep));
        EXPECT_EQ(summary[7], bench->line(TextLine::GasKeepOrCancel));
        if (c.answer == DialogResult::Ok) {
            EXPECT_EQ(board.eeprom(Cell::CUTStep), c.cutStep);
            const std::vector<CellWrite> written = eepromWrites(board.transactions());
            ASSERT_EQ(written.size(), 6u) << "nothing written back";
            EXPECT_EQ(written[4], (CellWrite{Cell::CUTStep, quint8(c.cutStep)}));
        } else {
            for (int i = 0; i < Cell::BlockSize; ++i)
                EXPECT_EQ(board.eeprom(i), before[std::size_t(i)]) << "cell " << i;
            const Wire tail = cancelledEnding(HeatingDone);
            ASSERT_GE(wire.size(), tail.size());
            EXPECT_EQ(Wire(wire.end() - std::ptrdiff_t(tail.size()), wire.end()), tail);
        }
    }
    if (!HasFailure()) {
        // The next run starts with the dialog at its design size, here cancelled in the search.
        board.setEngineSpeed(AtSpeed);
        bool designSize = false;
        onDispatch = [&](Memo m) {
            if (m != Memo::Search)
                return false;
            designSize = dialog->WarningLabel->isHidden() && dialog->height() == 466
                && dialog->OkBtn->y() == 420 && dialog->TransGauge->y() == 420;
            dialog->AnnullaBtn->click();
            return true;
        };
        runCalibration();
        EXPECT_TRUE(designSize);
    }
}

// A probe that turns rich only at 106 and lean only at 99 makes the search turn back at 105
// on the way down and at 100 on the way up: the middle is 102.
TEST_F(GasCalibrationTest, NineCrossingsStoreTheMiddleAndTenAboveIt)
{
    mixture(102, 3);
    board.setEeprom(Cell::Def_Min, 99);
    runCalibration();

    EXPECT_EQ(board.eeprom(Cell::Def_MAX), 102);
    EXPECT_EQ(board.eeprom(Cell::Def_Min), 112);
    EXPECT_TRUE(containsInOrder({{CmdSetAddress, Cell::Def_MAX}, {CmdWriteEE, 102},
                                 {CmdSetAddress, Cell::Def_Min}, {CmdWriteEE, 112},
                                 {CmdStepMotor, 112}}));
    // Turning at 105 and 100, seven steps each way: the ninth crossing comes on the 64th pass.
    ASSERT_EQ(searchPositions.size(), 64u);
    EXPECT_EQ(*std::min_element(searchPositions.begin(), searchPositions.end()), 99);
    EXPECT_EQ(*std::max_element(searchPositions.begin(), searchPositions.end()), 106);

    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], bench->line(TextLine::GasSummary));
    EXPECT_EQ(lines[3], bench->Eng.Def_Min_Label->text() + ": 85");
    EXPECT_EQ(lines[4], bench->Eng.Def_MAX_Label->text() + ": 75");
    EXPECT_EQ(lines[7], bench->line(TextLine::GasKeepOrCancel));
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(board.ram(Ram::LambdaStatus), HeatingDone);
}

// The probe flips at 100/101, so each pass from the second on is a crossing; one pass at the
// given speed comes after the fourth pass of the search.
TEST_F(GasCalibrationTest, CrossingCountStartsAgainBelow3000Rpm)
{
    struct Case {
        int dip;
        std::size_t passes;
        bool warned;
    } cases[] = {{29, 14, true}, {30, 10, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dip);
        board.setEngineSpeed(AtSpeed);
        board.setEeprom(Cell::Def_Min, 101);
        bool warnedAtDip = !c.warned;
        onSearchPause = [&](int pause) {
            if (pause == 4)
                board.setEngineSpeed(c.dip);
            if (pause == 5) {
                warnedAtDip = !dialog->LowRPM->isHidden();
                board.setEngineSpeed(AtSpeed);
            }
        };
        runCalibration();
        EXPECT_EQ(searchPositions.size(), c.passes);
        EXPECT_EQ(warnedAtDip, c.warned);
        EXPECT_TRUE(dialog->LowRPM->isHidden());
        EXPECT_EQ(board.eeprom(Cell::Def_MAX), 100);
    }
}

// The TPS at speed (last search pass) against the TPS after the idle hold; the way back to
// idle takes six passes, so the cut-off step is 6.
TEST_F(GasCalibrationTest, TpsFoundFromSpeedAndIdleReadings)
{
    constexpr int Untouched = 40;
    struct Case {
        const char *name;
        int high, idle;
        int optionsBefore;
        int config;        // with TPSDecreasing set before the run
        int threshold;
        int options;
        int radioItem;     // 0 none, 1 increasing, 2 decreasing
    } cases[] = {
        {"60/54 increasing", 60, 54, 0x15, Mask::TPSPresent, 61, 0x1D, 1},
        {"60/55 no TPS", 60, 55, 0x1D, Mask::TPSDecreasing, Untouched, 0x15, 0},
        {"60/200 decreasing", 60, 200, 0x15, Mask::TPSPresent | Mask::TPSDecreasing, 193, 0x1D, 2},
        {"255/249 stays at 255", 255, 249, 0x15, Mask::TPSPresent, 255, 0x1D, 1},
        {"0/6 stays at 0", 0, 6, 0x15, Mask::TPSPresent | Mask::TPSDecreasing, 0, 0x1D, 2},
    };
    release = Release::AfterHold;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        board.setEngineSpeed(AtSpeed);
        holdTps(c.high);
        tpsAtIdle = c.idle;
        board.setEeprom(Cell::ConfigFlags, Mask::TPSPresent | Mask::TPSDecreasing);
        board.setEeprom(Cell::Soglia_TPS, Untouched);
        board.setEeprom(Cell::OptionFlags, std::uint8_t(c.optionsBefore));
        board.setEeprom(Cell::CUTStep, 10);
        board.setEeprom(Cell::Def_Min, 101);
        runCalibration();

        EXPECT_EQ(board.eeprom(Cell::ConfigFlags), c.config);
        EXPECT_EQ(board.eeprom(Cell::Soglia_TPS), c.threshold);
        EXPECT_EQ(wroteCell(Cell::Soglia_TPS), c.threshold != Untouched);
        EXPECT_EQ(board.eeprom(Cell::CUTStep), 6);
        EXPECT_EQ(board.eeprom(Cell::OptionFlags), c.options);
        const QStringList lines = memoLines();
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[2], bench->line(TextLine::CalibrationTPSLabel) + ": "
                                + bench->Eng.RadioTPS->itemText(c.radioItem));
        EXPECT_EQ(lines[5], bench->Sw.CUTStepLabel->text() + ": 6");
        EXPECT_TRUE(seen.count(Memo::IdleHold));
    }
}

TEST_F(GasCalibrationTest, EngineIdlingAfterTheHoldSkipsTheWayBackAndClearsTheCutOff)
{
    board.setEeprom(Cell::OptionFlags, 0x1D);
    board.setEeprom(Cell::CUTStep, 10);
    tpsAtIdle = 40;   // 60 at speed: a TPS is found all the same
    runCalibration();

    EXPECT_EQ(board.eeprom(Cell::CUTStep), 0);
    EXPECT_EQ(board.eeprom(Cell::OptionFlags), 0x15);
    EXPECT_EQ(board.eeprom(Cell::ConfigFlags), Mask::TPSPresent);
    EXPECT_EQ(board.eeprom(Cell::Soglia_TPS), 47);
    EXPECT_FALSE(seen.count(Memo::IdleHold));
    // After the new default: the move to it, and the move to it again at the result; no step
    // closed on the way back to idle.
    const std::vector<int> m = moves();
    const auto store = std::find(m.begin(), m.end(), 110);
    ASSERT_NE(store, m.end());
    EXPECT_EQ(std::vector<int>(store, m.end()), (std::vector<int>{110, 110}));
}

TEST_F(GasCalibrationTest, StoppedEngineCancelsAndRestoresTheBackup)
{
    onDispatch = [&](Memo m) {
        if (m != Memo::Hold)
            return false;
        board.setEngineSpeed(0);
        return true;
    };
    runCalibration();

    ASSERT_TRUE(wroteCell(Cell::Def_MAX)) << "the search ended before the engine stopped";
    for (int i = 0; i < Cell::BlockSize; ++i)
        EXPECT_EQ(board.eeprom(i), before[std::size_t(i)]) << "cell " << i;
    // The motor to the stored default minimum, then the restore.
    const Wire tail = Wire{{CmdReadEE, Cell::Def_Min}, {CmdStepMotor, 110}} + cancelledEnding(HeatingDone);
    ASSERT_GE(wire.size(), tail.size());
    EXPECT_EQ(Wire(wire.end() - std::ptrdiff_t(tail.size()), wire.end()), tail);
    EXPECT_FALSE(seen.count(Memo::Summary));
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(bench->frame.timerOn);
}

TEST_F(GasCalibrationTest, AnnullaInTheLiveWatchRestoresEveryCellAndGivesTheMotorBack)
{
    board.setEeprom(Cell::OptionFlags, 0x1D);
    board.setEeprom(Cell::CUTStep, 10);
    board.setEeprom(Cell::Soglia_TPS, 40);
    answer = DialogResult::Annulla;
    runCalibration();

    ASSERT_TRUE(toolOwnedMotorAtAnswer);
    for (int i = 0; i < Cell::BlockSize; ++i)
        EXPECT_EQ(board.eeprom(i), before[std::size_t(i)]) << "cell " << i;
    const Wire tail = cancelledEnding(HeatingDone);
    ASSERT_GE(wire.size(), tail.size());
    EXPECT_EQ(Wire(wire.end() - std::ptrdiff_t(tail.size()), wire.end()), tail);
    EXPECT_EQ(movesSoFar(), movesAtAnswer) << "no move after Annulla";
    EXPECT_EQ(board.ram(Ram::LambdaStatus) & Mask::GasCalibrationRunning, 0);
    EXPECT_TRUE(dialog->isHidden());
}

// The board falls silent during the idle hold, before the TPS, the cut-off and the options are
// stored: the summary does not say they were written, and shows what the board last held.
TEST_F(GasCalibrationTest, OffLineBeforeTheResultsAreStoredTheSummaryDoesNotSayWritten)
{
    release = Release::AfterHold;
    board.setEeprom(Cell::CUTStep, 10);
    SteppingClock fast(1000);
    QStringList summary;
    onDispatch = [&](Memo m) {
        if (m == Memo::IdleHold && bench->session->linkOnLine()) {
            // Its time-out passes at once.
            setAppClock(&fast);
            board.silentFrom(board.transactionCount());
            return true;
        }
        if (m == Memo::Other && summary.isEmpty() && !dialog->OkBtn->isHidden()
            && dialog->GasMemo->toPlainText().contains(QStringLiteral("interrotta"))) {
            summary = memoLines();
            dialog->OkBtn->click();
            return true;
        }
        return false;
    };
    runCalibration();
    setAppClock(&clock);
    board.silentFrom(-1);

    ASSERT_TRUE(seen.count(Memo::IdleHold));
    ASSERT_EQ(summary.size(), 8);
    // In the bench's language, Italian.
    EXPECT_EQ(summary[0], "Taratura a gas interrotta: la centralina non ha confermato tutti i "
                          "valori scritti, quindi potrebbe non contenere questi valori:");
    // The default positions were stored before the drop: 110 and 100, shown less 27; the
    // cut-off step was not, and the board still holds 10.
    EXPECT_EQ(summary[3], bench->Eng.Def_Min_Label->text() + ": 83");
    EXPECT_EQ(summary[4], bench->Eng.Def_MAX_Label->text() + ": 73");
    EXPECT_EQ(summary[5], bench->Sw.CUTStepLabel->text() + ": 10");
    EXPECT_EQ(summary[7], bench->line(TextLine::GasKeepOrCancel));
    EXPECT_EQ(board.eeprom(Cell::CUTStep), 10);
    EXPECT_FALSE(seen.count(Memo::Summary)) << "the summary of a calibration that was stored";
}

// The board falls silent in the middle of the search and comes back with a wake after six
// passes: those passes moved nothing, so the motor goes on one step at a time from where it was.
// A mixture point at 110 makes the search walk up from 101 before it turns.
TEST_F(GasCalibrationTest, OffLinePassesOfTheSearchMoveNothing)
{
    mixture(110, 0);
    SteppingClock fast(1000);
    int offLinePasses = 0;
    onSearchPause = [&](int pause) {
        if (pause != 4)
            return;
        setAppClock(&fast);
        board.silentFrom(board.transactionCount());
    };
    fast.afterSleep = [&](std::uint32_t) {
        if (bench->session->linkOnLine() || ++offLinePasses != 6)
            return;
        setAppClock(&clock);
        board.silentFrom(-1);
        board.sendWake();
    };
    runCalibration();
    setAppClock(&clock);

    ASSERT_GE(offLinePasses, 6);
    ASSERT_GE(searchPositions.size(), 8u);
    for (std::size_t i = 1; i < searchPositions.size(); ++i)
        EXPECT_LE(std::abs(searchPositions[i] - searchPositions[i - 1]), 1)
            << "pause " << i << ": " << searchPositions[i - 1] << " to " << searchPositions[i];
    // Turning at 110 and 111: the middle is 110, the default minimum ten above it.
    EXPECT_EQ(board.eeprom(Cell::Def_MAX), 110);
    EXPECT_EQ(board.eeprom(Cell::Def_Min), 120);
}

// The board falls silent on the way back to idle and comes back after four passes: the cut-off
// step counts only the steps the board took, and they follow each other one by one.
TEST_F(GasCalibrationTest, OffLinePassesOnTheWayBackToIdleAddNoCutOffStep)
{
    release = Release::AfterHold;
    SteppingClock fast(1000);
    int backPauses = 0;
    int offLinePasses = 0;
    clock.afterSleep = [&](std::uint32_t) {
        // The hold itself never pauses: a pause under its memo is one of the way back.
        if (memo() == Memo::Hold && bench->session->linkOnLine() && ++backPauses == 2) {
            setAppClock(&fast);
            board.silentFrom(board.transactionCount());
            return;
        }
        atPause();
    };
    fast.afterSleep = [&](std::uint32_t) {
        if (bench->session->linkOnLine() || ++offLinePasses != 4)
            return;
        setAppClock(&clock);
        board.silentFrom(-1);
        board.sendWake();
    };
    runCalibration();
    setAppClock(&clock);

    ASSERT_GE(offLinePasses, 4);
    // The moves between the one to the new default minimum (110) and the idle hold's move back
    // to it: the way back to idle, from the middle (100) down.
    const std::vector<int> m = moves();
    const auto store = std::find(m.begin(), m.end(), 110);
    ASSERT_NE(store, m.end());
    const auto idle = std::find(store + 1, m.end(), 110);
    ASSERT_NE(idle, m.end());
    const std::vector<int> back(store + 1, idle);
    ASSERT_FALSE(back.empty());
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i], 99 - int(i)) << "move " << i;
    EXPECT_EQ(board.eeprom(Cell::CUTStep), int(back.size()));
}

// "Annulla" in the live watch with the board off line: nothing is put back and the step motor
// stays held. At the wake, before anything else, the motor's release goes out, then the five
// cells the run changed are offered and written back.
TEST_F(GasCalibrationTest, AnnullaOffLineLeavesTheReleaseAndTheCopyForTheWake)
{
    board.setEeprom(Cell::Def_MAX, 90);
    board.setEeprom(Cell::OptionFlags, 0x1D);
    board.setEeprom(Cell::CUTStep, 10);
    board.setEeprom(Cell::Soglia_TPS, 40);
    SteppingClock fast(1000);
    bool dropped = false;
    bool pressed = false;
    onDispatch = [&](Memo m) {
        if (m != Memo::Summary)
            return false;
        if (!dropped) {
            dropped = true;
            setAppClock(&fast);
            board.silentFrom(board.transactionCount());
        } else if (!pressed && !bench->session->linkOnLine()) {
            pressed = true;
            dialog->AnnullaBtn->click();
        }
        return true;
    };
    runCalibration();
    setAppClock(&clock);
    board.silentFrom(-1);
    ASSERT_TRUE(pressed);

    // Told which cells still hold the calibration's values; the motor is still the tool's.
    EXPECT_EQ(board.eeprom(Cell::Def_Min), 110);
    EXPECT_NE(board.ram(Ram::LambdaStatus) & Mask::GasCalibrationRunning, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Critical);
    // In the bench's language, Italian, its numbers with a comma.
    const QString lines = QStringLiteral(
        "Def_MAX (1): 73 nella centralina, 63 prima della taratura\n"
        "Def_Min (6): 83 nella centralina, 74 prima della taratura\n"
        "Soglia_TPS (11): 0,918 Volt nella centralina, 0,781 Volt prima della taratura\n"
        "CUTStep (27): 0 nella centralina, 10 prima della taratura\n"
        "OptionFlags (30): 0x15 nella centralina, 0x1D prima della taratura\n");
    EXPECT_EQ(host.messages[0].text,
              "La centralina non ha risposto, quindi 5 celle non sono state riportate ai valori "
              "di prima della taratura:\n"
                  + lines
                  + "Quei valori vengono conservati: quando la centralina risponderà di nuovo "
                    "verrà chiesto se riscriverli.")
        << host.messages[0].text.toStdString();

    host.messages.clear();
    board.clearTransactions();
    ASSERT_TRUE(wake());
    const Wire kept = reads(CmdReadEE, {1, 6, 11, 27, 30});
    const Wire expected =
        Wire{{CmdReadRAM, Ram::LambdaStatus}, {CmdSetAddress, Ram::LambdaStatus},
             {CmdWriteRAM, HeatingDone}}
        + kept + writes({{1, 90}, {6, 101}, {11, 40}, {27, 10}, {30, 0x1D}}) + kept;
    EXPECT_EQ(wireOf(board.transactions()), expected);
    EXPECT_EQ(board.ram(Ram::LambdaStatus), HeatingDone);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Question);
    EXPECT_TRUE(host.messages[0].text.contains(lines)) << host.messages[0].text.toStdString();
    EXPECT_EQ(host.messages[1].text, "I valori di prima della taratura sono di nuovo nella "
                                     "centralina: 5 celle scritte e rilette.");
    for (int i = 0; i < Cell::BlockSize; ++i)
        EXPECT_EQ(board.eeprom(i), before[std::size_t(i)]) << "cell " << i;
}

// At either end of its range the motor stays there: the search goes on with the same
// position until the fitter gives up.
TEST_F(GasCalibrationTest, SearchKeepsTheMotorWithin27And227)
{
    struct Case {
        const char *name;
        int point;
        int stored;
        std::vector<int> positions;
    } cases[] = {
        {"rich at 27", 10, 30, {29, 28, 27, 27, 27, 27}},
        {"lean at 227", 250, 224, {225, 226, 227, 227, 227, 227}},
        {"stored default below the range", 10, 5, {27, 27, 27, 27, 27, 27}},
        {"stored default above the range", 250, 240, {227, 227, 227, 227, 227, 227}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mixture(c.point, 0);
        board.setEeprom(Cell::Def_Min, std::uint8_t(c.stored));
        onSearchPause = [&](int pause) {
            if (pause == int(c.positions.size()))
                dialog->AnnullaBtn->click();
        };
        runCalibration();
        EXPECT_EQ(searchPositions, c.positions);
        for (int p : moves()) {
            EXPECT_GE(p, 27);
            EXPECT_LE(p, 227);
        }
    }
}

// A mixture point near the top puts the middle at 222: ten above it would be 232.
TEST_F(GasCalibrationTest, DefaultMinimumTenAboveTheMiddleStaysAt227)
{
    mixture(222, 0);
    board.setEeprom(Cell::Def_Min, 223);
    runCalibration();

    EXPECT_EQ(board.eeprom(Cell::Def_MAX), 222);
    EXPECT_EQ(board.eeprom(Cell::Def_Min), 227);
    EXPECT_TRUE(containsInOrder({{CmdSetAddress, Cell::Def_Min}, {CmdWriteEE, 227},
                                 {CmdStepMotor, 227}}));
    for (int p : moves())
        EXPECT_LE(p, 227);
}

// The live watch after the summary puts the throttle through the monitor's rule with the
// direction and threshold the run has just stored: 61 (54 + 7) rising, or 193 (200 - 7)
// falling, each with the board's hysteresis of 3.
TEST_F(GasCalibrationTest, TheLiveWatchTakesTheThrottleByTheDirectionJustFound)
{
    struct Case {
        const char *name;
        int high, idle;
        int watched;       // the throttle's reading in the live watch
        TextLine status;
    } cases[] = {
        {"rising, at rest: 54 is not above 58", 60, 54, 54, TextLine::TPSBelow},
        {"rising, pressed: 100 is above 58", 60, 54, 100, TextLine::TPSAbove},
        {"falling, at rest: 255 - 200 is not above 65", 60, 200, 200, TextLine::TPSBelow},
        {"falling, pressed: 255 - 100 is above 65", 60, 200, 100, TextLine::TPSAbove},
    };
    release = Release::AfterHold;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        board.setEngineSpeed(AtSpeed);
        holdTps(c.high);
        tpsAtIdle = c.idle;
        // Fitted before the run the other way round, so that a rule left on it shows.
        const bool fallingBefore = c.idle < c.high;
        board.setEeprom(Cell::ConfigFlags,
                        std::uint8_t(Mask::TPSPresent | (fallingBefore ? Mask::TPSDecreasing : 0)));
        board.setEeprom(Cell::Soglia_TPS, 40);
        board.setEeprom(Cell::TPSHyst, 3);
        board.setEeprom(Cell::Def_Min, 101);
        onDispatch = [&](Memo m) {
            if (m == Memo::Summary)
                holdTps(c.watched);
            return false;
        };
        runCalibration();
        onDispatch = nullptr;

        ASSERT_TRUE(seen.count(Memo::Summary));
        EXPECT_EQ(dialog->TPS_Status_Panel->Caption(), bench->line(c.status));
    }
}

} // namespace
