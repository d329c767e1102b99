// The journal of changes through the calibration procedures, against the simulated board: what
// each procedure stored, under its own name and a change per store step, what "Annulla" put back
// as a change of its own, and the safety copy put back at the wake after a cancel off line.
#include "calib/calibration_run.h"
#include "calib/gas_calibration.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "calib/lambda_acquisition.h"
#include "calib/rpm_setting.h"
#include "files/journal.h"
#include "pages/pages.h"
#include "procedure_fixture.h"
#include "widgets/combobox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace kestest;

namespace {

// One journal row as a test writes it out.
struct Row {
    std::string source;
    int cell = 0;
    std::optional<int> oldRaw;
    int newRaw = 0;
    JournalOutcome outcome = JournalOutcome::Stored;
    bool operator==(const Row &) const = default;
};

void PrintTo(const Row &r, std::ostream *os)
{
    const char *outcomes[] = {"stored", "unconfirmed", "differs", "not sent"};
    *os << "{" << r.source << ", cell " << r.cell << ", "
        << (r.oldRaw ? std::to_string(*r.oldRaw) : std::string("not known")) << " -> " << r.newRaw
        << ", " << outcomes[int(r.outcome)] << "}";
}

const std::string RpmSource = "calibration: rpm setting";
const std::string RpmCancelledSource = "calibration: rpm setting, cancelled";
const std::string GasSource = "calibration: gas";
const std::string GasCancelledSource = "calibration: gas, cancelled";
const std::string LambdaSource = "calibration: lambda probe";
const std::string LambdaCancelledSource = "calibration: lambda probe, cancelled";
const std::string SafetyCopySource = "restore safety copy";

constexpr auto Stored = JournalOutcome::Stored;
constexpr auto NotSent = JournalOutcome::NotSent;

// 4 cylinders with 2 coils (item 6): code 0x42, constant 25000 = 0x61A8.
const std::map<int, int> FourCylindersTwoCoils = {
    {Cell::RPMOption, 0x42}, {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8}};
constexpr int FourTwoItem = 6;
// 6 cylinders, 1 coil: code 0x61, constant 8333 = 0x208D.
constexpr int SixOneItem = 10;
// 3 cylinders, 1 coil: code 0x31, constant 16666 = 0x411A.
constexpr int ThreeOneItem = 3;

class CalibrationJournalTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(bench->procs.journal->rows().empty());
    }

    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        for (const JournalRow &r : bench->procs.journal->rows())
            out.push_back({r.source.toStdString(), r.cell,
                           r.oldRaw ? std::optional<int>(*r.oldRaw) : std::nullopt, r.newRaw,
                           r.outcome});
        return out;
    }
    // The rows' steps of undo, numbered 0, 1, ... in the order they first appear.
    std::vector<int> steps() const
    {
        std::vector<std::uint64_t> seen;
        std::vector<int> out;
        for (const JournalRow &r : bench->procs.journal->rows()) {
            const auto at = std::find(seen.begin(), seen.end(), r.step);
            if (at == seen.end())
                seen.push_back(r.step);
            out.push_back(int(std::find(seen.begin(), seen.end(), r.step) - seen.begin()));
        }
        return out;
    }
    // No write of a procedure is left without its name.
    void expectNoneUngrouped() const
    {
        for (const JournalRow &r : bench->procs.journal->rows())
            EXPECT_NE(r.source, BoardSession::ungroupedSource()) << "cell " << r.cell;
    }

    // The backup as the run reads it, through the session: the tool then knows every cell.
    EepromBackup backupThroughSession()
    {
        EepromBackup backup;
        for (int i = Cell::FirstAddress; i <= Cell::LastAddress; ++i) {
            std::uint8_t value = 0;
            bench->session->ReadSyncData(CmdReadEE, std::uint8_t(i), value);
            backup.cells[std::size_t(i)] = value;
        }
        board.clearTransactions();
        return backup;
    }
};

// ---- RPM setting -----------------------------------------------------------------------------

class RpmSettingJournalTest : public CalibrationJournalTest {
protected:
    void SetUp() override
    {
        CalibrationJournalTest::SetUp();
        if (HasFatalFailure())
            return;
        readWith(FourCylindersTwoCoils);
        board.setRam(Ram::EngineSpeed, 8);
    }
    void choose(int item) { dialog.RPMOptionCombo->setItemIndex(item); }
    void runProcedure(const EepromBackup &backup)
    {
        dialog.show();
        RpmSetting procedure(bench->calibrationContext(), dialog);
        procedure.run(backup);
    }
    // From the four cylinders with two coils: 6/1 chosen and written, then the board falls
    // silent (its time-out passing at once on `fast`) and the fitter presses "Annulla".
    void cancelOffLineAfterSixOne(Clock &clock, Clock &fast)
    {
        host.messages.clear();
        host.answerBox = nullptr;
        const EepromBackup backup = backupThroughSession();
        bool chosen = false;
        bool dropped = false;
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (!chosen && board.transactionCount() > 0) {
                chosen = true;
                choose(SixOneItem);
            } else if (chosen && !dropped && board.eeprom(Cell::RPMConstLow) == 0x8D) {
                dropped = true;
                setAppClock(&fast);
                board.silentFrom(board.transactionCount());
            } else if (dropped && !bench->session->linkOnLine()) {
                dialog.AnnullaBtn->click();
            }
        });
        steps.start(0);
        runProcedure(backup);
        setAppClock(&clock);
        board.silentFrom(-1);
        ASSERT_TRUE(dropped);
    }

    TGiriForm dialog;
};

// The run from the tester, as the fitter starts it: the menu, the backup, the procedure. Each
// choice is a change of its own, written down before the next one; opening the dialog writes the
// option the board already holds, which changes nothing.
TEST_F(RpmSettingJournalTest, OkFromTheTesterGivesEachChoiceAsAChangeOfItsOwn)
{
    SteppingClock clock(10);
    ClockScope scope(&clock);
    board.setEeprom(Cell::BoardStatus, 1);
    TLambdaForm lambda;
    TCalibrationForm gas;
    const CalibrationContext context = bench->calibrationContext();
    CalibrationRun run(context);
    run.setDialogs({&dialog, &lambda, &gas});
    host.answer = [](QDialog *menu) -> int {
        if (auto *press = menu->findChild<QPushButton *>("TaraGiriBtn"))
            QTimer::singleShot(0, press, &QPushButton::click);
        return menu->exec();
    };
    std::size_t rowsBeforeSecondChoice = 0;
    PassScript script(board, {
                                 [&] { choose(SixOneItem); },
                                 [&] {
                                     rowsBeforeSecondChoice = rows().size();
                                     choose(ThreeOneItem);
                                 },
                                 [&] { dialog.OkBtn->click(); },
                             });

    run.DES_PulsanteClick();
    host.answer = nullptr;
    ASSERT_TRUE(script.done());
    ASSERT_EQ(board.eeprom(Cell::RPMOption), 0x31) << "the procedure ran";

    EXPECT_EQ(rows(), (std::vector<Row>{
                          {RpmSource, 32, 0x42, 0x61, Stored},
                          {RpmSource, 21, 0x61, 0x20, Stored},
                          {RpmSource, 22, 0xA8, 0x8D, Stored},
                          {RpmSource, 32, 0x61, 0x31, Stored},
                          {RpmSource, 21, 0x20, 0x41, Stored},
                          {RpmSource, 22, 0x8D, 0x1A, Stored},
                      }));
    EXPECT_EQ(steps(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(rowsBeforeSecondChoice, 3u) << "the first choice was written down at once";
    expectNoneUngrouped();
}

// "Annulla" puts back what the choice changed: the journal shows the change and its undoing.
TEST_F(RpmSettingJournalTest, AnnullaGivesWhatItPutBackAsAChangeOfItsOwn)
{
    SteppingClock clock(10);
    ClockScope scope(&clock);
    const EepromBackup backup = backupThroughSession();
    PassScript script(board, {
                                 [&] { choose(SixOneItem); },
                                 [&] { dialog.AnnullaBtn->click(); },
                             });
    runProcedure(backup);
    ASSERT_TRUE(script.done());
    ASSERT_EQ(bench->Sw.RPMOptionCombo->ItemIndex(), FourTwoItem);

    // The write-back goes over the 42 cells in ascending order; only the three changed give rows.
    EXPECT_EQ(rows(), (std::vector<Row>{
                          {RpmSource, 32, 0x42, 0x61, Stored},
                          {RpmSource, 21, 0x61, 0x20, Stored},
                          {RpmSource, 22, 0xA8, 0x8D, Stored},
                          {RpmCancelledSource, 21, 0x20, 0x61, Stored},
                          {RpmCancelledSource, 22, 0x8D, 0xA8, Stored},
                          {RpmCancelledSource, 32, 0x61, 0x42, Stored},
                      }));
    EXPECT_EQ(steps(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    expectNoneUngrouped();
    // The last change is the write-back: an undo would put the 6/1 option back.
    const auto undo = bench->procs.journal->nextUndo();
    ASSERT_TRUE(undo.has_value());
    EXPECT_EQ(undo->source.toStdString(), RpmCancelledSource);
}

// "Annulla" with the board off line sends nothing: the write-back's rows say so. At the wake the
// fitter is asked, and the safety copy put back is a change of its own, read back.
TEST_F(RpmSettingJournalTest, SafetyCopyPutBackAtTheWakeGivesItsRows)
{
    const std::vector<Row> offLine = {
        {RpmSource, 32, 0x42, 0x61, Stored},
        {RpmSource, 21, 0x61, 0x20, Stored},
        {RpmSource, 22, 0xA8, 0x8D, Stored},
        {RpmCancelledSource, 21, 0x20, 0x61, NotSent},
        {RpmCancelledSource, 22, 0x8D, 0xA8, NotSent},
        {RpmCancelledSource, 32, 0x61, 0x42, NotSent},
    };
    struct Case {
        const char *name;
        int answer;
        int wornCell;   // keeps what it holds, -1 for none
        std::vector<Row> atWake;
    } cases[] = {
        {"written back", QMessageBox::Ok, -1,
         {{SafetyCopySource, 21, 0x20, 0x61, Stored},
          {SafetyCopySource, 22, 0x8D, 0xA8, Stored},
          {SafetyCopySource, 32, 0x61, 0x42, Stored}}},
        // The write-back reads each cell back, and a cell read back otherwise says so.
        {"written back, one cell worn", QMessageBox::Ok, Cell::RPMConstLow,
         {{SafetyCopySource, 21, 0x20, 0x61, Stored},
          {SafetyCopySource, 22, 0x8D, 0xA8, JournalOutcome::Differs},
          {SafetyCopySource, 32, 0x61, 0x42, Stored}}},
        {"kept as they are", QMessageBox::Cancel, -1, {}},
    };
    SteppingClock clock(10);
    SteppingClock fast(1000);
    ClockScope scope(&clock);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeBench();
        ASSERT_TRUE(bench->procs.journal->rows().empty());
        readWith(FourCylindersTwoCoils);
        ASSERT_NO_FATAL_FAILURE(cancelOffLineAfterSixOne(clock, fast));
        EXPECT_EQ(rows(), offLine);
        EXPECT_EQ(steps(), (std::vector<int>{0, 0, 0, 1, 1, 1}));

        const int answer = c.answer;
        host.answerBox = [answer](QMessageBox *) { return answer; };
        if (c.wornCell >= 0)
            board.storeWrongValue(c.wornCell, 0x8D);
        ASSERT_TRUE(wake());
        host.answerBox = nullptr;
        board.storeWrongValue(Cell::RPMConstLow, -1);
        tick();

        // The same board woke again, so the same journal: the change, the write-back not sent,
        // and the safety copy put back when the fitter took it.
        std::vector<Row> expected = offLine;
        expected.insert(expected.end(), c.atWake.begin(), c.atWake.end());
        EXPECT_EQ(rows(), expected);
        std::vector<int> expectedSteps = {0, 0, 0, 1, 1, 1};
        expectedSteps.insert(expectedSteps.end(), c.atWake.size(), 2);
        EXPECT_EQ(steps(), expectedSteps);
        expectNoneUngrouped();
    }
}

// ---- Gas calibration -------------------------------------------------------------------------

constexpr int AtSpeed = 35;   // 3500 rpm
constexpr int AtIdle = 8;
constexpr std::uint8_t HeatingDone = 0x02;

class GasJournalTest : public CalibrationJournalTest {
protected:
    void SetUp() override
    {
        CalibrationJournalTest::SetUp();
        if (HasFatalFailure())
            return;
        // A narrow probe turning rich at 106 and lean at 99, an increasing TPS at 60 at speed
        // and 40 at idle, the engine at 3500 rpm, heating done.
        board.withModel([](sim::BoardModel &m) {
            m.setProbe(sim::ProbeKind::Narrow);
            m.setMixturePoint(102);
            m.setProbeHysteresis(3);
            m.holdTps(60);
        });
        board.setEngineSpeed(AtSpeed);
        board.setRam(Ram::LambdaStatus, HeatingDone);
        for (const auto &[cell, value] : std::map<int, int>{{Cell::SogliaLambda, 23},
                                                            {Cell::ConfigFlags, Mask::TPSPresent},
                                                            {Cell::Def_MAX, 90},
                                                            {Cell::Def_Min, 99},
                                                            {Cell::Soglia_TPS, 40},
                                                            {Cell::CUTStep, 10},
                                                            {Cell::OptionFlags, 0x1D}})
            board.setEeprom(cell, std::uint8_t(value));
        QObject::connect(&fitter, &QTimer::timeout, [this] { atDispatch(); });
    }

    QString firstLine() const { return dialog.GasMemo->document()->firstBlock().text(); }

    // The fitter at each message dispatch: Ok when the engine is ready, the engine back to
    // idle as the hold starts, and the answer at the summary.
    void atDispatch()
    {
        if (++dispatches > 20000) {
            ADD_FAILURE() << "the procedure does not end";
            dialog.AnnullaBtn->click();
            return;
        }
        const QString first = firstLine();
        if (first == bench->line(TextLine::GasEngineCheck) && dialog.OkBtn->isEnabled())
            dialog.OkBtn->click();
        if (first == bench->line(TextLine::GasHold)) {
            if (rowsDuringHold < 0)
                rowsDuringHold = int(rows().size());
            board.setEngineSpeed(AtIdle);
            board.withModel([](sim::BoardModel &m) { m.holdTps(40); });
        }
        if (first == bench->line(TextLine::GasSummary) && !answered) {
            answered = true;
            (answer == DialogResult::Ok ? dialog.OkBtn : dialog.AnnullaBtn)->click();
        }
    }
    void runCalibration()
    {
        const EepromBackup backup = backupThroughSession();
        dialog.show();
        GasCalibration gas(bench->calibrationContext(), dialog);
        fitter.start(0);
        gas.run(backup);
        fitter.stop();
    }

    SteppingClock clock{5};
    ClockScope clockScope{&clock};
    QTimer fitter;
    TCalibrationForm dialog;
    int answer = DialogResult::Ok;
    bool answered = false;
    int dispatches = 0;
    int rowsDuringHold = -1;
};

// The middle of 105 and 100 is 102, the default minimum ten above it; the TPS moved from 60 to
// 40, so it is increasing with its threshold at 47; the engine idled when the hold ended, so no
// step was closed: the cut-off step 0 and the cut-off off. The configuration byte keeps its
// value and gives no row.
const std::vector<Row> GasStores = {
    {GasSource, 1, 90, 102, Stored},
    {GasSource, 6, 99, 112, Stored},
    {GasSource, 11, 40, 47, Stored},
    {GasSource, 27, 10, 0, Stored},
    {GasSource, 30, 0x1D, 0x15, Stored},
};

TEST_F(GasJournalTest, OkGivesTheStoredResultsAsAChangePerStoreStep)
{
    runCalibration();
    ASSERT_TRUE(answered) << "the summary was reached";
    ASSERT_EQ(board.eeprom(Cell::Def_MAX), 102);

    EXPECT_EQ(rows(), GasStores);
    // The positions, and later the TPS with the cut-off.
    EXPECT_EQ(steps(), (std::vector<int>{0, 0, 1, 1, 1}));
    // The positions were written down when they were stored, not at the end of the run.
    EXPECT_EQ(rowsDuringHold, 2);
    expectNoneUngrouped();
}

TEST_F(GasJournalTest, AnnullaGivesWhatItPutBackAfterTheStores)
{
    answer = DialogResult::Annulla;
    runCalibration();
    ASSERT_TRUE(answered);
    ASSERT_EQ(board.eeprom(Cell::Def_MAX), 90) << "the backup was written back";

    std::vector<Row> expected = GasStores;
    for (const Row &r : std::vector<Row>{
             {GasCancelledSource, 1, 102, 90, Stored},
             {GasCancelledSource, 6, 112, 99, Stored},
             {GasCancelledSource, 11, 47, 40, Stored},
             {GasCancelledSource, 27, 0, 10, Stored},
             {GasCancelledSource, 30, 0x15, 0x1D, Stored},
         })
        expected.push_back(r);
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(steps(), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2, 2}));
    expectNoneUngrouped();
}

// ---- Lambda acquisition ----------------------------------------------------------------------

class LambdaJournalTest : public CalibrationJournalTest {
protected:
    void SetUp() override
    {
        CalibrationJournalTest::SetUp();
        if (HasFatalFailure())
            return;
        board.setEngineSpeed(35);
        // A straight 0..5 V probe at the middle style (128), with its emulation code 4.
        readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::SogliaLambda, 128},
                  {Cell::Emulation, 4}});
    }
    // The probe swings between 41 and 61 (a 0..0.8 V one) early in the first window; the live
    // check is left with `endWith`.
    void runAcquisition(int endWith)
    {
        // Taken before the procedure's fast time starts, which counts from its first read.
        const EepromBackup backup = backupThroughSession();
        DrivenClock clock(20);
        clock.onRead = [&](int ms) {
            const std::uint8_t raw = ms < 5000 ? 41 : 61;
            board.withModel([raw](sim::BoardModel &m) { m.holdLambda(raw); });
            if (!liveCheck && !dialog.LambdaStatusLabel->text().isEmpty()) {
                liveCheck = true;
                rowsAtLiveCheck = int(rows().size());
                dialog.setResult(endWith);
            }
            if (ms > 150000)
                dialog.setResult(DialogResult::Annulla);
        };
        ClockScope scope(&clock);
        dialog.show();
        LambdaAcquisition procedure(bench->calibrationContext(), dialog);
        procedure.run(backup);
    }

    TLambdaForm dialog;
    bool liveCheck = false;
    int rowsAtLiveCheck = -1;
};

// Type 0 with the middle style: emulation code 8 and threshold 23; the configuration byte
// keeps its value.
TEST_F(LambdaJournalTest, OkAndAnnullaGiveTheProbeTypeWrittenAndPutBack)
{
    const std::vector<Row> found = {{LambdaSource, 29, 4, 8, Stored}, {LambdaSource, 13, 128, 23, Stored}};
    struct Case {
        int endWith;
        std::vector<Row> putBack;
    } cases[] = {
        {DialogResult::Ok, {}},
        {DialogResult::Annulla,
         {{LambdaCancelledSource, 13, 23, 128, Stored}, {LambdaCancelledSource, 29, 8, 4, Stored}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.endWith);
        makeBench();
        ASSERT_TRUE(bench->procs.journal->rows().empty());
        readWith({{Cell::ConfigFlags, Mask::TPSPresent}, {Cell::SogliaLambda, 128},
                  {Cell::Emulation, 4}});
        liveCheck = false;
        runAcquisition(c.endWith);
        ASSERT_TRUE(liveCheck);
        EXPECT_EQ(rowsAtLiveCheck, 2) << "the type was written down when it was written";

        std::vector<Row> expected = found;
        expected.insert(expected.end(), c.putBack.begin(), c.putBack.end());
        EXPECT_EQ(rows(), expected);
        std::vector<int> expectedSteps = {0, 0};
        expectedSteps.insert(expectedSteps.end(), c.putBack.size(), 1);
        EXPECT_EQ(steps(), expectedSteps);
        expectNoneUngrouped();
    }
}

} // namespace
