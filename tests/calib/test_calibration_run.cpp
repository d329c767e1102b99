// The calibration run from the tester on the "Calibration" page, against the simulated board:
// the tester's looks, the link check, the menu the board's status allows, the backup of the
// parameter cells, and what writing that backup back puts on the wire.
#include "calib/calibration_run.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "core/board_addresses.h"
#include "kes_pages_fixture.h"
#include "link/board_session.h"
#include "sim/board_simulator.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/picture.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kestest;

namespace {

using Calls = std::vector<std::string>;

// Which of the procedure dialogs came on show, and whether modally.
class ShowWatch : public QObject {
public:
    // The modal flag is a copy taken at the moment of showing, since a dialog's modality can
    // change again once it closes.
    struct Shown {
        std::string name;
        bool modal;
    };
    // The filter sees the event before the dialog does, and returning false lets it go on to the
    // dialog as usual. The cast to QWidget holds because the filter is installed on dialogs only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            shown.push_back({watched->objectName().toStdString(),
                             static_cast<QWidget *>(watched)->isModal()});
        return false;
    }
    std::vector<Shown> shown;
};

// What the menu offered at the moment it was shown.
struct MenuSeen {
    bool giri = false, lambda = false, gas = false, annulla = false;
    QString title;
    QStringList captions;
    // It starts as true, the opposite of what the tests expect, so a menu that never came up can't
    // satisfy the check that the main window was hidden.
    bool mainVisible = true;
};

// A copy of the tester's look at one moment, so the look during a run can still be checked after
// the run has changed it back.
struct TesterLook {
    QString picture;
    QString caption;
    std::uint32_t colour = 0;
};

// The 42 parameter cells, addresses 0 to 41, one read each. Tests compare whole wire sequences, so
// the ascending order is part of the expectation.
Wire backupReads()
{
    Wire out;
    for (int i = 0; i <= 41; ++i)
        out.emplace_back(CmdReadEE, i);
    return out;
}

// A test sets the simulated board's cells, chooses the menu's answer with answerMenuWith(), and
// calls DES_PulsanteClick(), which returns when the run is over. It then checks three records: the
// board's transactions, the calls logged by the frame, and what the menu offered.
class CalibrationRunTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        PagesOnBoardTest::SetUp();
        // A failed ASSERT in the base SetUp() returns only from that function, so without this
        // check the lines below would use a bench that may not be there.
        if (HasFatalFailure())
            return;
        // What the run asks of the window, in order, from here on.
        log = &bench->frame;
        // Drops whatever the base set-up logged, so the call lists in the tests start at the
        // click.
        log->calls.clear();
        context = std::make_unique<CalibrationContext>(bench->calibrationContext());
        run = std::make_unique<CalibrationRun>(*context);
        // The dialogs are members of the fixture and are passed by address, so they must stay
        // alive as long as the run does.
        run->setDialogs({&giri, &lambda, &gas});
        for (QDialog *d : {static_cast<QDialog *>(&giri), static_cast<QDialog *>(&lambda),
                           static_cast<QDialog *>(&gas)})
            d->installEventFilter(&shows);
        bench->window.show();
        // The two pictures must differ, or no check of the tester's look could fail.
        ASSERT_NE(bench->Cal.SRC_SX->Picture(), bench->Cal.SRC_DX->Picture());
    }
    // The order matters: the answer goes first because it captures this fixture, the run goes
    // before the context it was built on, and the base class is torn down last because the context
    // came from its bench.
    void TearDown() override
    {
        host.answer = nullptr;
        run.reset();
        context.reset();
        log = nullptr;
        PagesOnBoardTest::TearDown();
    }

    // Answers the menu by pressing the named button in its modal loop, and keeps what it
    // offered.
    void answerMenuWith(const QString &button)
    {
        // This stands in for the fitter: it receives the dialog the run wants to show modally, and
        // its return value is the dialog's result. Anything but the menu is a test failure and is
        // rejected without being shown.
        host.answer = [this, button](QDialog *dialog) -> int {
            auto *menu = qobject_cast<TSelectTarat *>(dialog);
            if (!menu) {
                ADD_FAILURE() << "not the menu: " << dialog->objectName().toStdString();
                return QDialog::Rejected;
            }
            ++menusShown;
            // The state is read before the dialog opens, because the press will close the menu and
            // the run then deletes it.
            seen.giri = menu->TaraGiriBtn->isEnabled();
            seen.lambda = menu->TaraLambdaBtn->isEnabled();
            seen.gas = menu->TaraGasBtn->isEnabled();
            seen.annulla = menu->AnnullaTaraBtn->isEnabled();
            seen.title = menu->windowTitle();
            seen.captions = {menu->TaraGiriBtn->text(), menu->TaraLambdaBtn->text(),
                             menu->TaraGasBtn->text(), menu->AnnullaTaraBtn->text()};
            seen.mainVisible = bench->window.isVisible();
            // A QPointer turns null when its object is deleted, which lets tests see that the menu
            // was released without touching freed memory.
            lastMenu = menu;
            auto *press = menu->findChild<QPushButton *>(button);
            // Clicking a disabled button does nothing, so exec() below would wait for ever.
            // Failing here ends the test instead.
            if (!press || !press->isEnabled()) {
                ADD_FAILURE() << button.toStdString() << " cannot be pressed";
                return QDialog::Rejected;
            }
            // The click is queued and runs once exec() has started its event loop. A direct click
            // here would come before the menu is open and could not end the loop that starts
            // afterwards.
            QTimer::singleShot(0, press, &QPushButton::click);
            return dialog->exec();
        };
    }
    // The two values live in different memories, the status in EEPROM and the gas state in RAM,
    // and so are read with different commands.
    void setStatus(int status, int gasCell)
    {
        board.setEeprom(Cell::BoardStatus, std::uint8_t(status));
        board.setRam(Ram::GasStatus, std::uint8_t(gasCell));
    }
    // Every cell a value of its own; the status cell keeps the status.
    std::vector<int> fillCells(int status)
    {
        std::vector<int> values;
        for (int i = 0; i <= 41; ++i) {
            // The formula runs from 200 for cell 0 down to 77 for cell 41, so each value fits in a
            // byte and no two are alike. A cell saved or restored at the wrong address therefore
            // shows up.
            const int v = i == Cell::BoardStatus ? status : 200 - 3 * i;
            board.setEeprom(i, std::uint8_t(v));
            values.push_back(v);
        }
        return values;
    }
    // Back to the state of a fresh click: the ticks off, as the fixture has them.
    void resetBetweenRuns()
    {
        bench->frame.timerOn = false;
        // A dialog still visible from the run before would give no new show event, and the watch
        // would miss it.
        for (QDialog *d : {static_cast<QDialog *>(&giri), static_cast<QDialog *>(&lambda),
                           static_cast<QDialog *>(&gas)})
            d->hide();
        log->calls.clear();
        log->progress.clear();
        host.otherDialogs.clear();
        host.errorReports.clear();
        shows.shown.clear();
        menusShown = 0;
        board.clearTransactions();
    }
    TesterLook tester() const
    {
        return {bench->Cal.DES_Pulsante->Picture(), bench->Cal.TesterPanel->Caption(),
                bench->Cal.TesterPanel->FontColor()};
    }
    void expectTesterAtRest() const
    {
        const TesterLook now = tester();
        EXPECT_EQ(now.picture, bench->Cal.SRC_DX->Picture());
        EXPECT_EQ(now.caption, bench->line(128));
        EXPECT_EQ(now.colour, Bgr::Lime);
    }
    // topLevelWidgets() also lists hidden windows, so a menu that was closed but not deleted is
    // found as well.
    static bool menuStillExists()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TSelectTarat *>(w))
                return true;
        return false;
    }
    // Builds the entry the recording frame logs for a wait display: the dictionary text followed
    // by its progress range.
    std::string waitText(int line) const
    {
        return "wait " + bench->line(line).toStdString() + " 0..41";
    }

    TGiriForm giri;
    TLambdaForm lambda;
    TCalibrationForm gas;
    // Declared after the dialogs and so destroyed before them; Qt drops an event filter when the
    // filter object goes.
    ShowWatch shows;
    RecordingFrame *log = nullptr;
    std::unique_ptr<CalibrationContext> context;
    std::unique_ptr<CalibrationRun> run;
    MenuSeen seen;
    int menusShown = 0;
    QPointer<TSelectTarat> lastMenu;
};

TEST_F(CalibrationRunTest, OffLineAtTheClickReportsAndLeavesTheWindowAsItWas)
{
    bench->session->deviceLost();
    // No menu is expected here. The answer is set all the same, so that one shown by mistake is
    // counted and closed again.
    answerMenuWith("AnnullaTaraBtn");
    TesterLook duringReport;
    // The tester is back at rest by the time the click returns, so its look has to be caught from
    // inside the run, at the moment the error is reported.
    log->onCall = [&](const std::string &call) {
        if (call.starts_with("report"))
            duringReport = tester();
    };

    run->DES_PulsanteClick();

    // There is no "hide" and no "timer on": the run ends at the link check, before it touches the
    // main window or the ticks.
    EXPECT_EQ(log->calls, (Calls{"repaint", "report 3"}));
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], bench->line(154));
    EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::NotOnLine);
    EXPECT_EQ(menusShown, 0);
    // The link state is taken from the session, so not even the status cell is read.
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_TRUE(bench->window.isVisible());
    EXPECT_FALSE(bench->frame.timerOn);

    EXPECT_EQ(duringReport.picture, bench->Cal.SRC_SX->Picture());
    EXPECT_EQ(duringReport.caption, bench->line(127));
    EXPECT_EQ(duringReport.colour, Bgr::Red);
    expectTesterAtRest();
}

TEST_F(CalibrationRunTest, MenuOffersWhatTheBoardStatusAllows)
{
    const Wire status = reads(CmdReadEE, {Cell::BoardStatus});
    // The gas cell is read only when the status is 0. The first two cases differ in that cell
    // alone and still expect the same reads and the same menu.
    const Wire statusAndGas = status + reads(CmdReadRAM, {Ram::GasStatus});
    struct Case {
        const char *name;
        int status, gasCell;
        Wire statusReads;
        bool menu, giri, lambda, gasCalibration;
    } cases[] = {
        {"set up", 1, 0x00, status, true, true, true, false},
        {"set up, on gas", 1, 0xFF, status, true, true, true, false},
        {"running on gas", 0, Mask::GasBit, statusAndGas, true, false, false, true},
        {"running, gas bit clear", 0, 0xFF & ~Mask::GasBit, statusAndGas, false, false, false,
         false},
        {"locked", 2, 0xFF, status, false, false, false, false},
        {"unknown status", 3, 0xFF, status, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetBetweenRuns();
        setStatus(c.status, c.gasCell);
        // Disabled on purpose, so that the check for an enabled notebook after the run proves that
        // the run did it.
        bench->notebook->setEnabled(false);
        answerMenuWith("AnnullaTaraBtn");

        run->DES_PulsanteClick();

        if (c.menu) {
            EXPECT_EQ(wireOf(board.transactions()), c.statusReads + backupReads());
            // The window is hidden before the backup starts and comes back after the menu has
            // closed, so the fitter can't use the pages in between. The ticks start last.
            EXPECT_EQ(log->calls, (Calls{"repaint", "hide", waitText(147), "wait off",
                                         "modal SelectTarat", "show", "notebook on", "timer on"}));
            ASSERT_EQ(menusShown, 1);
            EXPECT_EQ(seen.giri, c.giri);
            EXPECT_EQ(seen.lambda, c.lambda);
            EXPECT_EQ(seen.gas, c.gasCalibration);
            EXPECT_TRUE(seen.annulla);
            EXPECT_FALSE(seen.mainVisible);
        } else {
            // With nothing to offer, the run stops after the status reads and takes no backup.
            EXPECT_EQ(wireOf(board.transactions()), c.statusReads);
            EXPECT_EQ(log->calls, (Calls{"repaint", "hide", "show", "notebook on", "timer on"}));
            EXPECT_EQ(menusShown, 0);
            // The same run object serves all cases, and the case before the first one without a
            // menu filled all 42 cells. An empty backup here shows that each click starts afresh
            // and keeps nothing from the last.
            const auto &cells = run->backup().cells;
            EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                                    [](const auto &cell) { return cell.has_value(); }),
                      0);
        }
        EXPECT_FALSE(menuStillExists());
        EXPECT_TRUE(bench->window.isVisible());
        EXPECT_TRUE(bench->notebook->isEnabled());
        EXPECT_TRUE(bench->frame.timerOn);
        EXPECT_TRUE(shows.shown.empty());
        EXPECT_TRUE(host.errorReports.empty());
        expectTesterAtRest();
    }
}

TEST_F(CalibrationRunTest, MenuTakesItsTextsFromTheDictionaryAndIsMadeForEachRun)
{
    QPointer<TSelectTarat> first;
    for (int n = 0; n < 2; ++n) {
        resetBetweenRuns();
        setStatus(1, 0);
        answerMenuWith("AnnullaTaraBtn");
        run->DES_PulsanteClick();
        ASSERT_EQ(menusShown, 1);
        // The first run's menu is remembered before the second run overwrites lastMenu. Both
        // pointers must be null at the end; a menu kept for reuse would leave them set.
        if (n == 0)
            first = lastMenu;
    }
    EXPECT_EQ(seen.title, bench->line(132));
    EXPECT_EQ(seen.captions,
              (QStringList{bench->line(133), bench->line(134), bench->line(135), bench->line(136)}));
    // Released at the end of its run.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(lastMenu.isNull());
}

TEST_F(CalibrationRunTest, CancellingInTheMenuAfterTheBackupWritesNothing)
{
    const std::vector<int> values = fillCells(1);
    resetBetweenRuns();
    answerMenuWith("AnnullaTaraBtn");

    run->DES_PulsanteClick();

    // The status, the 42 cells in ascending order, and not a single write.
    EXPECT_EQ(wireOf(board.transactions()), reads(CmdReadEE, {Cell::BoardStatus}) + backupReads());
    // Progress is reported once per cell with the cell's address, from 0 to 41.
    std::vector<int> expectedProgress;
    for (int i = 0; i <= 41; ++i)
        expectedProgress.push_back(i);
    EXPECT_EQ(log->progress, expectedProgress);
    EXPECT_TRUE(shows.shown.empty());
    ASSERT_TRUE(run->backup().complete());
    for (int i = 0; i <= 41; ++i) {
        const auto value = std::uint8_t(values[std::size_t(i)]);
        // Comparing with a filled optional makes a cell that was never read fail, whatever value
        // was expected.
        EXPECT_EQ(run->backup().cells[std::size_t(i)], std::optional<std::uint8_t>(value))
            << "cell " << i;
        EXPECT_EQ(board.eeprom(i), values[std::size_t(i)]) << "cell " << i;
    }
    EXPECT_TRUE(bench->frame.timerOn);
    expectTesterAtRest();
}

TEST_F(CalibrationRunTest, ProcedureButtonShowsItsDialogAndClosesTheMenu)
{
    // A procedure loops until its dialog's result is set: whichever runs is ended with
    // "Annulla" at its first pass, so the run comes back.
    QTimer endProcedure;
    // With an interval of 0 the timer fires whenever the procedure lets events through, so the
    // dialog is ended soon after it appears.
    endProcedure.setInterval(0);
    QObject::connect(&endProcedure, &QTimer::timeout, [&] {
        for (QDialog *d : {static_cast<QDialog *>(&giri), static_cast<QDialog *>(&lambda),
                           static_cast<QDialog *>(&gas)}) {
            if (!d->isVisible())
                continue;
            // Pressing the button takes the path a fitter would. A dialog without one has its
            // result set directly, which also ends the loop.
            if (auto *annulla = d->findChild<QPushButton *>("AnnullaBtn"))
                annulla->click();
            else
                d->setResult(7);
        }
    });
    endProcedure.start();

    const Wire status = reads(CmdReadEE, {Cell::BoardStatus});
    struct Case {
        const char *button;
        int status, gasCell;
        Wire statusReads;
        const char *dialog;
    } cases[] = {
        {"TaraGiriBtn", 1, 0, status, "GiriForm"},
        {"TaraLambdaBtn", 1, 0, status, "LambdaForm"},
        {"TaraGasBtn", 0, Mask::GasBit, status + reads(CmdReadRAM, {Ram::GasStatus}),
         "CalibrationForm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        resetBetweenRuns();
        setStatus(c.status, c.gasCell);
        answerMenuWith(c.button);

        run->DES_PulsanteClick();

        ASSERT_EQ(menusShown, 1);
        EXPECT_TRUE(lastMenu.isNull());
        ASSERT_EQ(shows.shown.size(), 1u);
        EXPECT_EQ(shows.shown[0].name, c.dialog);
        // The procedure dialogs are shown without being modal, unlike the menu; the procedure
        // keeps running its own loop while the dialog is open.
        EXPECT_FALSE(shows.shown[0].modal);
        // The backup comes before the menu, whatever the procedure does after it.
        const Wire expected = c.statusReads + backupReads();
        const Wire wire = wireOf(board.transactions());
        ASSERT_GE(wire.size(), expected.size());
        // Only the start of the record is compared, since the procedure adds transactions of its
        // own after the backup. The size check above keeps the iterators in range.
        EXPECT_EQ(Wire(wire.begin(), wire.begin() + std::ptrdiff_t(expected.size())), expected);
        ASSERT_GE(log->calls.size(), 3u);
        // The procedure may log calls in between, so just the closing three are fixed. They are
        // the same as after a cancelled menu.
        EXPECT_EQ(Calls(log->calls.end() - 3, log->calls.end()),
                  (Calls{"show", "notebook on", "timer on"}));
        EXPECT_TRUE(bench->window.isVisible());
        expectTesterAtRest();
    }
}

TEST_F(CalibrationRunTest, RestoreWritesEveryCellBackInAscendingOrder)
{
    const std::vector<int> values = fillCells(1);
    resetBetweenRuns();
    answerMenuWith("AnnullaTaraBtn");
    run->DES_PulsanteClick();
    // A partial backup would make the restore skip cells, and the sequence expected below would no
    // longer hold.
    ASSERT_TRUE(run->backup().complete());

    // What a procedure might have changed before it was cancelled.
    board.setEeprom(0x00, 1);
    // The changed cells are 0, 20 (0x14) and 41 (0x29): the first, one in the middle and the last,
    // so a loop that stops short at either end is noticed.
    board.setEeprom(0x14, 2);
    board.setEeprom(0x29, 3);
    resetBetweenRuns();
    // The restore is called directly on a temporary frame, without running a procedure, so the
    // wire carries the restore and nothing else.
    ProcedureFrame(*context, run->backup(), CalibrationProcedure::RpmSetting).restore();

    Wire expected;
    for (int i = 0; i <= 41; ++i) {
        // Each cell costs two transactions, its address and then its value, which makes 84 in all.
        // Cells that never changed are written too.
        expected.emplace_back(CmdSetAddress, i);
        expected.emplace_back(CmdWriteEE, values[std::size_t(i)]);
    }
    EXPECT_EQ(wireOf(board.transactions()), expected);
    EXPECT_EQ(log->calls, (Calls{waitText(148), "wait off"}));
    EXPECT_EQ(log->progress.size(), 42u);
    for (int i = 0; i <= 41; ++i)
        EXPECT_EQ(board.eeprom(i), values[std::size_t(i)]) << "cell " << i;
}

TEST_F(CalibrationRunTest, DropDuringTheBackupLeavesTheUnreadCellsOutOfTheRestore)
{
    SteppingClock clock(1000);
    // Declared after the clock, so it goes out of scope first, while the clock it points to still
    // exists.
    ClockScope scope(&clock);
    const std::vector<int> values = fillCells(1);
    resetBetweenRuns();
    // The status and cells 0..9 are answered; the read of cell 10 goes unanswered.
    board.silentFrom(board.transactionCount() + 11);
    answerMenuWith("AnnullaTaraBtn");

    run->DES_PulsanteClick();

    const auto record = board.transactions();
    // One status read, ten answered cells and the unanswered read of cell 10 make 12. Nothing
    // follows it: after the first failure the remaining 31 cells are not tried.
    ASSERT_EQ(record.size(), 12u);
    const Wire wire = wireOf(record);
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + 11),
              reads(CmdReadEE, {Cell::BoardStatus, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(record[11].cmd, CmdReadEE);
    // The board recorded the request but gave no reply, which is how the record tells this read
    // from the eleven before it.
    EXPECT_EQ(record[11].outcome, sim::Transaction::Outcome::Ignored);
    EXPECT_FALSE(bench->session->linkOnLine());

    // The fitter is told, between the backup and the menu.
    EXPECT_EQ(log->calls, (Calls{"repaint", "hide", waitText(147), "wait off", "report 5",
                                 "modal SelectTarat", "show", "notebook on", "timer on"}));
    // The incomplete backup is reported once, not once per missing cell, and the menu is still
    // offered afterwards.
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], bench->line(158));
    EXPECT_FALSE(bench->line(158).isEmpty());
    EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::BackupIncomplete);

    EXPECT_FALSE(run->backup().complete());
    for (int i = 0; i <= 41; ++i) {
        // Cell 9 is the last one with a value; from cell 10 on there must be no value at all,
        // since a 0 put in its place would later be written to the board.
        const auto expected = i < 10 ? std::optional<std::uint8_t>(values[std::size_t(i)])
                                     : std::nullopt;
        EXPECT_EQ(run->backup().cells[std::size_t(i)], expected) << "cell " << i;
    }

    // Back on line, the restore writes the ten cells it has and no other.
    board.silentFrom(-1);
    // The link has to be up again before the restore can send anything.
    ASSERT_TRUE(wake());
    // This value is not the one cell 20 was filled with, so a restore that wrote to the cell would
    // be seen in the last check.
    board.setEeprom(20, 77);
    // Clears the traffic of waking the link, leaving only the restore's 20 transactions to
    // compare.
    board.clearTransactions();
    ProcedureFrame(*context, run->backup(), CalibrationProcedure::RpmSetting).restore();

    Wire expected;
    for (int i = 0; i < 10; ++i) {
        expected.emplace_back(CmdSetAddress, i);
        expected.emplace_back(CmdWriteEE, values[std::size_t(i)]);
    }
    EXPECT_EQ(wireOf(board.transactions()), expected);
    EXPECT_EQ(board.eeprom(20), 77);
}

TEST_F(CalibrationRunTest, StatusReadWithoutAReplyOffersNothing)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    // A status the board did give would offer the RPM setting and the lambda acquisition.
    setStatus(1, 0);
    resetBetweenRuns();
    // The link is up at the click and the check passes; the very next transaction, the status
    // read, is the first to go unanswered.
    board.silentFrom(board.transactionCount());
    answerMenuWith("AnnullaTaraBtn");

    run->DES_PulsanteClick();

    const auto record = board.transactions();
    // A single read shows that silence isn't taken for status 0, which would have led on to a read
    // of the gas cell.
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].cmd, CmdReadEE);
    EXPECT_EQ(record[0].outcome, sim::Transaction::Outcome::Ignored);
    EXPECT_EQ(menusShown, 0);
    EXPECT_EQ(log->calls, (Calls{"repaint", "hide", "show", "notebook on", "timer on"}));
    // Unlike a link already down at the click, a status read that fails is not reported: the
    // window simply comes back and the ticks start.
    EXPECT_TRUE(host.errorReports.empty());
    EXPECT_TRUE(bench->window.isVisible());
    expectTesterAtRest();
    board.silentFrom(-1);
}

TEST(SelectTaratTest, LaidOutAsDesigned)
{
    TSelectTarat menu;
    // The buttons are 56 high and start 70 apart, leaving gaps of 14. The last one ends at 276,
    // inside the height of 289.
    EXPECT_EQ(menu.size(), QSize(279, 289));
    EXPECT_EQ(menu.windowTitle(), "Menu di Taratura");
    struct Button {
        const char *name;
        int y;
        const char *caption;
    } buttons[] = {
        {"TaraGiriBtn", 10, "Settaggio Giri"},
        {"TaraLambdaBtn", 80, "Taratura sonda Lambda"},
        {"TaraGasBtn", 150, "Taratura a Gas"},
        {"AnnullaTaraBtn", 220, "Annulla taratura"},
    };
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        auto *button = menu.findChild<QPushButton *>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(10, b.y, 256, 56));
        // These are the captions of a menu built on its own; a calibration run replaces them with
        // texts from the dictionary.
        EXPECT_EQ(button->text(), b.caption);
        // Every button starts enabled, so switching off what the board's status forbids is left to
        // the run.
        EXPECT_TRUE(button->isEnabled());
    }
}

TEST(SelectTaratTest, EachButtonShowsItsProcedureAndClosesTheMenu)
{
    struct Case {
        const char *button;
        int shown;   // index into the dialogs, -1 for none
    } cases[] = {
        {"TaraGiriBtn", 0}, {"TaraLambdaBtn", 1}, {"TaraGasBtn", 2}, {"AnnullaTaraBtn", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // New dialogs for each case, so one shown by an earlier button can't still be visible in
        // the next.
        TGiriForm giri;
        TLambdaForm lambda;
        TCalibrationForm gas;
        QDialog *dialogs[] = {&giri, &lambda, &gas};
        TSelectTarat menu;
        menu.setProcedureDialogs(&giri, &lambda, &gas);
        // show() and not exec(), because no loop is needed: click() runs the handler before it
        // returns, and the outcome can be checked straight away.
        menu.show();
        auto *button = menu.findChild<QPushButton *>(c.button);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_FALSE(menu.isVisible());
        for (int i = 0; i < 3; ++i) {
            // For the cancel button the index is -1, which matches none of 0 to 2, so all three
            // dialogs must stay hidden.
            EXPECT_EQ(dialogs[i]->isVisible(), i == c.shown) << "dialog " << i;
            EXPECT_FALSE(dialogs[i]->isModal()) << "dialog " << i;
        }
    }
}

} // namespace
