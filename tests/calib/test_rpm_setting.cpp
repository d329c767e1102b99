// The RPM setting against the simulated board: the option written when the dialog opens and at
// every real change, the speed on the panel and the needle, and "Annulla" writing the backup back.
#include "calib/kes_rpm.h"
#include "files_ui/as_found.h"
#include "calib/rpm_setting.h"
#include "pages/pages.h"
#include "kes_wheel.h"
#include "procedure_fixture.h"
#include "widgets/combobox.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kestest;

namespace {

// The option cells of 4 cylinders with 2 coils (item 6): code 0x42, constant 25000.
const std::map<int, int> FourCylindersTwoCoils = {
    {Cell::RPMOption, 0x42}, {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8}};
constexpr int FourTwoItem = 6;
// 6 cylinders, 1 coil: code 0x61, constant 8333 = 0x208D.
constexpr int SixOneItem = 10;
// 3 cylinders, 1 coil: code 0x31, constant 16666 = 0x411A.
constexpr int ThreeOneItem = 3;

class RpmSettingTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        readWith(FourCylindersTwoCoils);
        board.setRam(Ram::EngineSpeed, 8);
        dialog.show();
    }
    void run(const EepromBackup &backup)
    {
        RpmSetting procedure(bench->calibrationContext(), dialog);
        procedure.run(backup);
    }
    void choose(int item) { dialog.RPMOptionCombo->setItemIndex(item); }
    // From the four cylinders with two coils: 6/1 chosen and written, then the board falls
    // silent (its time-out passing at once on `fast`) and the fitter presses "Annulla".
    void cancelOffLineAfterSixOne(Clock &clock, Clock &fast);
    void press(QPushButton *button) { button->click(); }

    TGiriForm dialog;
};

// The writes and the speed reads of a record, a run of speed reads counted once: "W32=66 S".
std::string writesAndSpeedReads(const std::vector<sim::Transaction> &record)
{
    std::string out;
    int address = -1;
    bool lastWasSpeed = false;
    for (const auto &t : record) {
        if (t.cmd == CmdReadRAM && t.arg == Ram::EngineSpeed) {
            if (!lastWasSpeed)
                out += "S ";
            lastWasSpeed = true;
            continue;
        }
        if (t.cmd == CmdSetAddress) {
            address = t.arg;
        } else if (t.cmd == CmdWriteEE) {
            out += "W" + std::to_string(address) + "=" + std::to_string(t.arg) + " ";
            lastWasSpeed = false;
        }
    }
    return out;
}

TEST_F(RpmSettingTest, OptionIsWrittenOnOpeningAndOncePerRealChange)
{
    SteppingClock clock(10);
    ClockScope scope(&clock);
    PassScript script(board, {
                                 [&] { choose(FourTwoItem); },   // the same item: nothing
                                 [&] { choose(SixOneItem); },
                                 [&] { choose(SixOneItem); },    // again: nothing
                                 [&] { choose(ThreeOneItem); },
                                 [&] { press(dialog.OkBtn); },
                             });
    run(backupOfBoard());
    ASSERT_TRUE(script.done());

    // Each write comes before the next speed read, and "Ok" writes nothing back.
    EXPECT_EQ(writesAndSpeedReads(board.transactions()),
              "W32=66 W21=97 W22=168 S "
              "W32=97 W21=32 W22=141 S "
              "W32=49 W21=65 W22=26 S ");
    EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x31);
    EXPECT_EQ(bench->Sw.RPMOptionCombo->ItemIndex(), ThreeOneItem);
    EXPECT_FALSE(bench->session->reloadPending());
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(RpmSettingTest, AWheelTurnOverTheOptionListWithoutTheFocusChoosesNothing)
{
    // The dialog active, so that a focus handed over by the wheel would count.
    dialog.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return dialog.isActiveWindow(); }));
    SteppingClock clock(10);
    ClockScope scope(&clock);
    TComboBox *combo = dialog.RPMOptionCombo;
    auto turns = [&](bool fromTheMouse) {
        return [&, fromTheMouse] {
            if (QWidget *focus = QApplication::focusWidget())
                focus->clearFocus();
            for (const int notches : {1, 1, -3})
                turnWheel(combo, notches, fromTheMouse);
            EXPECT_FALSE(combo->hasFocus());
            EXPECT_EQ(combo->ItemIndex(), FourTwoItem);
        };
    };
    PassScript script(board, {turns(true), turns(false), [&] { press(dialog.OkBtn); }});
    run(backupOfBoard());
    ASSERT_TRUE(script.done());

    // Only the write of the option as the dialog opened.
    EXPECT_EQ(writesAndSpeedReads(board.transactions()), "W32=66 W21=97 W22=168 S ");
    EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x42);
    EXPECT_EQ(bench->Sw.RPMOptionCombo->ItemIndex(), FourTwoItem);
}

TEST_F(RpmSettingTest, PanelShowsTheWholeSpeedAndTheNeedleStopsAtTheEndOfTheScale)
{
    struct Case {
        int speed;
        const char *shown;
        float needle;
        bool outOfScale;
    } cases[] = {
        {99, "9900", 99, false},
        {100, "10000", 100, true},
        {150, "15000", 100, true},
    };
    SteppingClock clock(10);
    ClockScope scope(&clock);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        board.clearTransactions();
        board.setRam(Ram::EngineSpeed, std::uint8_t(c.speed));
        QString panel;
        float needle = -1;
        bool warning = false;
        PassScript script(board, {[&] {
                              panel = dialog.GiriPanel->Caption();
                              needle = dialog.RPMMeter->Position();
                              warning = !dialog.HighRPM->isHidden();
                              press(dialog.OkBtn);
                          }});
        dialog.show();
        run(backupOfBoard());
        ASSERT_TRUE(script.done());
        EXPECT_EQ(panel, bench->line(TextLine::SpeedLabel) + ": " + c.shown);
        EXPECT_EQ(needle, c.needle);
        EXPECT_EQ(warning, c.outOfScale);
        EXPECT_EQ(dialog.RPMMeter->MaxValue(), 100);
        EXPECT_EQ(dialog.RPMMeter->Marks(), 10);
        EXPECT_EQ(dialog.HighRPM->text(), bench->line(TextLine::RpmOutOfScale));
    }
}

TEST_F(RpmSettingTest, AnnullaWritesEveryCellBackAndTheWindowShowsTheOldOption)
{
    SteppingClock clock(10);
    ClockScope scope(&clock);
    const EepromBackup backup = backupOfBoard();
    PassScript script(board, {
                                 [&] { choose(SixOneItem); },
                                 [&] { choose(ThreeOneItem); },
                                 [&] {
                                     board.clearTransactions();
                                     press(dialog.AnnullaBtn);
                                 },
                             });
    run(backup);
    ASSERT_TRUE(script.done());

    // After the last pass: the 42 cells in ascending order, then the whole map read again.
    std::vector<sim::Transaction> record = board.transactions();
    const auto firstWrite = std::find_if(record.begin(), record.end(), isBoardWrite);
    ASSERT_NE(firstWrite, record.end());
    const std::vector<sim::Transaction> tail(firstWrite, record.end());
    EXPECT_EQ(eepromWrites(tail), restoreOf(backup));
    ASSERT_GE(tail.size(), 2 * restoreOf(backup).size() + FullRead.size());
    const Wire afterRestore = wireOf({tail.begin() + long(2 * restoreOf(backup).size()), tail.end()});
    EXPECT_EQ(afterRestore, FullRead);

    EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x42);
    EXPECT_EQ(board.eeprom(Cell::RPMConstHigh), 0x61);
    EXPECT_EQ(board.eeprom(Cell::RPMConstLow), 0xA8);
    EXPECT_EQ(bench->Sw.RPMOptionCombo->ItemIndex(), FourTwoItem);
    EXPECT_TRUE(dialog.isHidden());
}

// Actions from inside a procedure's loop, each once its condition holds at a message dispatch.
class Steps {
public:
    struct Step {
        std::function<bool()> when;
        std::function<void()> act;
    };
    explicit Steps(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (!done() && m_steps[m_next].when())
                m_steps[m_next++].act();
        });
        m_timer.start(0);
    }
    bool done() const { return m_next >= m_steps.size(); }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

TEST_F(RpmSettingTest, AfterAWakeInTheLoopThePassReadsTheBoardAndTheNextChoiceIsWritten)
{
    SteppingClock clock(10);
    SteppingClock fast(1000);
    ClockScope scope(&clock);
    auto speedReads = [&] {
        int n = 0;
        for (const auto &t : board.transactions())
            n += t.cmd == CmdReadRAM && t.arg == Ram::EngineSpeed;
        return n;
    };
    std::size_t wakeAt = 0;
    Steps steps({
        {[&] { return speedReads() >= 3; },
         [&] {
             // The board falls silent (the key turned off); its time-out passes at once.
             setAppClock(&fast);
             board.silentFrom(board.transactionCount());
         }},
        {[&] { return !bench->session->linkOnLine(); },
         [&] {
             setAppClock(&clock);
             board.silentFrom(-1);
             board.clearTransactions();
             wakeAt = bench->frame.calls.size();
             board.sendWake();
         }},
        {[&] { return speedReads() >= 3; }, [&] { choose(SixOneItem); }},
        {[&] { return speedReads() >= 6; }, [&] { press(dialog.OkBtn); }},
    });
    run(backupOfBoard());
    ASSERT_TRUE(steps.done());

    // After the wake: the whole parameter map first, then the choice written, before the Ok.
    const Wire wire = wireOf(board.transactions());
    const Wire afterWake = [&] {
        Wire out;
        for (const auto &t : wire)
            if (!(t.first == CmdReadRAM && t.second == Ram::EngineSpeed))
                out.push_back(t);
        return out;
    }();
    ASSERT_GE(afterWake.size(), FullRead.size());
    EXPECT_EQ(Wire(afterWake.begin(), afterWake.begin() + long(FullRead.size())), FullRead);
    EXPECT_EQ(writesAndSpeedReads(board.transactions()), "S W32=97 W21=32 W22=141 S ");
    EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x61);
    EXPECT_EQ(board.eeprom(Cell::RPMConstHigh), 0x20);
    EXPECT_EQ(board.eeprom(Cell::RPMConstLow), 0x8D);
    EXPECT_EQ(bench->Sw.RPMOptionCombo->ItemIndex(), SixOneItem);
    EXPECT_FALSE(bench->session->reloadPending());
    // The monitor timer came on only at the end of the procedure.
    const std::vector<std::string> calls(bench->frame.calls.begin() + long(wakeAt),
                                         bench->frame.calls.end());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "timer on"), 1);
    EXPECT_EQ(calls.back(), "notebook on");
}

void RpmSettingTest::cancelOffLineAfterSixOne(Clock &clock, Clock &fast)
{
    readWith(FourCylindersTwoCoils);
    host.messages.clear();
    host.answerBox = nullptr;
    dialog.show();
    Steps steps({
        {[&] { return board.transactionCount() > 0; }, [&] { choose(SixOneItem); }},
        {[&] { return board.eeprom(Cell::RPMOption) == 0x61; },
         [&] {
             setAppClock(&fast);
             board.silentFrom(board.transactionCount());
         }},
        {[&] { return !bench->session->linkOnLine(); }, [&] { press(dialog.AnnullaBtn); }},
    });
    run(backupOfBoard());
    setAppClock(&clock);
    board.silentFrom(-1);
    ASSERT_TRUE(steps.done());
}

// A wake inside the procedure, of a board changed while it was off: the procedure reads it, and
// the set found at connect stays, during the procedure and after it.
TEST_F(RpmSettingTest, AWakeInsideTheProcedureTakesNoNewAsFoundSet)
{
    const std::optional<CellBlock> found = bench->procs.asFound->found();
    ASSERT_TRUE(found.has_value());
    const QString file = bench->procs.asFound->keptFile();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_NE(board.eeprom(Cell::Soglia_Comm), 77);
    SteppingClock clock(10);
    SteppingClock fast(1000);
    ClockScope scope(&clock);
    Steps steps({
        {[&] { return board.transactionCount() > 0; },
         [&] {
             setAppClock(&fast);
             board.silentFrom(board.transactionCount());
         }},
        {[&] { return !bench->session->linkOnLine(); },
         [&] {
             setAppClock(&clock);
             board.silentFrom(-1);
             board.setEeprom(Cell::Soglia_Comm, 77);
             board.clearTransactions();
             board.sendWake();
         }},
        {[&] { return bench->session->linkOnLine() && !bench->session->reloadPending(); },
         [&] { press(dialog.OkBtn); }},
    });
    run(backupOfBoard());
    ASSERT_TRUE(steps.done());
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), 77) << "the procedure read the board";
    EXPECT_EQ(bench->procs.asFound->found(), found);
    EXPECT_EQ(bench->procs.asFound->keptFile(), file);
    // Nor does a full read after it take one.
    bench->showPage(Page::Switch);
    EXPECT_EQ(bench->procs.asFound->found(), found);
    EXPECT_EQ(bench->procs.asFound->keptFile(), file);
}

// "Annulla" with the board off line: the three option cells the run changed are named, kept, and
// offered at the wake, before the full read; the fitter's answer decides.
TEST_F(RpmSettingTest, AnnullaOffLineNamesTheCellsNotPutBackAndTheWakeOffersThem)
{
    // In the bench's language, Italian.
    const QString notPutBack = QString::fromUtf8(
        "La centralina non ha risposto, quindi 3 celle non sono state riportate ai valori di "
        "prima della taratura:\n"
        "RPMConstHigh (21): 32 nella centralina, 97 prima della taratura\n"
        "RPMConstLow (22): 141 nella centralina, 168 prima della taratura\n"
        "RPMOption (32): 6 Cil - 1 Bob nella centralina, 4 Cil - 2 Bob prima della taratura\n"
        "Quei valori vengono conservati: quando la centralina risponderà di nuovo verrà chiesto "
        "se riscriverli.");
    const QString question = QString::fromUtf8(
        "La centralina risponde di nuovo. Una taratura è stata annullata mentre era fuori linea, "
        "quindi 3 celle sono ancora diverse dai valori di prima della taratura:\n"
        "RPMConstHigh (21): 32 nella centralina, 97 prima della taratura\n"
        "RPMConstLow (22): 141 nella centralina, 168 prima della taratura\n"
        "RPMOption (32): 6 Cil - 1 Bob nella centralina, 4 Cil - 2 Bob prima della taratura\n"
        "Riscrivere nella centralina i valori di prima della taratura?");
    const Wire readTheThree = reads(CmdReadEE, {21, 22, 32});
    struct Case {
        const char *name;
        int answer;
        Wire atWake;
        std::map<int, int> after;
        std::vector<QString> afterQuestion;
    } cases[] = {
        {"written back", QMessageBox::Ok,
         readTheThree
             + Wire{{CmdSetAddress, 21}, {CmdWriteEE, 0x61}, {CmdSetAddress, 22}, {CmdWriteEE, 0xA8},
                    {CmdSetAddress, 32}, {CmdWriteEE, 0x42}}
             + readTheThree,
         FourCylindersTwoCoils,
         {"I valori di prima della taratura sono di nuovo nella centralina: 3 celle scritte e "
          "rilette."}},
        {"kept as they are", QMessageBox::Cancel, readTheThree,
         {{Cell::RPMOption, 0x61}, {Cell::RPMConstHigh, 0x20}, {Cell::RPMConstLow, 0x8D}}, {}},
    };
    SteppingClock clock(10);
    SteppingClock fast(1000);
    ClockScope scope(&clock);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!bench->session->linkOnLine()) {
            ASSERT_NO_FATAL_FAILURE(wakeAndRead());
        }
        ASSERT_NO_FATAL_FAILURE(cancelOffLineAfterSixOne(clock, fast));

        // Nothing was put back, and the fitter was told which cells.
        EXPECT_EQ(board.eeprom(Cell::RPMOption), 0x61);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(host.messages[0].text, notPutBack);

        // The wake: the three cells read, the question, and what the answer does, all before
        // the full read that follows the wake.
        host.messages.clear();
        const int answer = c.answer;
        host.answerBox = [answer](QMessageBox *) { return answer; };
        board.clearTransactions();
        ASSERT_TRUE(wake());
        EXPECT_EQ(wireOf(board.transactions()), c.atWake);
        ASSERT_EQ(host.messages.size(), 1 + c.afterQuestion.size());
        EXPECT_EQ(host.messages[0].icon, QMessageBox::Question);
        EXPECT_EQ(host.messages[0].text, question);
        for (std::size_t i = 0; i < c.afterQuestion.size(); ++i)
            EXPECT_EQ(host.messages[1 + i].text, c.afterQuestion[i]);
        for (const auto &[cell, value] : c.after)
            EXPECT_EQ(board.eeprom(cell), value) << "cell " << cell;
        tick();
        EXPECT_FALSE(bench->session->reloadPending());

        // Asked once: the next wake has nothing to offer.
        host.messages.clear();
        board.clearTransactions();
        ASSERT_TRUE(wake());
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_TRUE(host.messages.empty());
        tick();
    }
}

// The board stops answering at the second cell's value while the copy is written back: the
// fitter is told how far it got, and the next wake offers what still differs.
TEST_F(RpmSettingTest, AWriteBackCutShortSaysSoAndTheNextWakeOffersWhatStillDiffers)
{
    SteppingClock clock(10);
    SteppingClock fast(1000);
    ClockScope scope(&clock);
    ASSERT_NO_FATAL_FAILURE(cancelOffLineAfterSixOne(clock, fast));
    // The wake's reads of the three cells, the first write, the second's address: then silence.
    board.clearTransactions();
    board.silentFrom(board.transactionCount() + 6);
    host.messages.clear();
    setAppClock(&fast);
    ASSERT_TRUE(wake());
    setAppClock(&clock);
    board.silentFrom(-1);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].icon, QMessageBox::Critical);
    EXPECT_EQ(host.messages[1].text,
              "Riscrittura interrotta: la centralina ha smesso di rispondere dopo 1 di 3 scritture "
              "e 0 di 3 riletture. RPMConstLow (22) potrebbe essere stata memorizzata: la sua "
              "scrittura non ha avuto risposta. Le celle non rilette verranno riproposte quando "
              "la centralina risponderà di nuovo.");
    EXPECT_EQ(board.eeprom(Cell::RPMConstHigh), 0x61);
    EXPECT_EQ(board.eeprom(Cell::RPMConstLow), 0x8D);

    // The first cell is back; the other two are offered again.
    host.messages.clear();
    board.clearTransactions();
    ASSERT_TRUE(wake());
    ASSERT_GE(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "La centralina risponde di nuovo. Una taratura è stata annullata mentre era fuori "
              "linea, quindi 2 celle sono ancora diverse dai valori di prima della taratura:\n"
              "RPMConstLow (22): 141 nella centralina, 168 prima della taratura\n"
              "RPMOption (32): 6 Cil - 1 Bob nella centralina, 4 Cil - 2 Bob prima della taratura\n"
              "Riscrivere nella centralina i valori di prima della taratura?");
    for (const auto &[cell, value] : FourCylindersTwoCoils)
        EXPECT_EQ(board.eeprom(cell), value) << "cell " << cell;
}

TEST_F(RpmSettingTest, LinkDownInTheLoopPassesIdlyAndSaysSo)
{
    const EepromBackup backup = backupOfBoard();
    const OffLineStretch stretch = dropDuringRun([&] { run(backup); }, dialog.MemoRPM, dialog);
    ASSERT_TRUE(stretch.reached);
    EXPECT_EQ(stretch.memo, bench->line(TextLine::NotOnLine));
    EXPECT_GE(stretch.wallMs, StretchMs * 0.9);
    EXPECT_LT(stretch.cpuMs, stretch.wallMs / 2);
    EXPECT_TRUE(dialog.isHidden());
}

} // namespace
