// The undo of the last change against the simulated board: on the pages with the procedures
// (an editor's change, a load, a drop, a worn cell, cells whose old value is not known, the
// refusals), and in the whole window (Ctrl+Z whatever has the focus, the board parameter
// group's menu and its table of changes).
#include "kes_pages_fixture.h"
#include "kes_window_fixture.h"

#include "core/board_addresses.h"
#include "files/block_write.h"
#include "files/journal.h"
#include "files_ui/changes_form.h"
#include "files_ui/kes_file.h"
#include "files_ui/undo.h"
#include "calib/calibration_leftovers.h"
#include "link/board_session.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace kestest;

namespace {

// What a journal row says, without its time.
struct RowView {
    QString source;
    int cell;
    // Empty when the tool did not know what the cell held before the write.
    std::optional<int> oldRaw;
    int newRaw;
    JournalOutcome outcome;
    // Compares every field, which lets whole vectors of rows be checked with one EXPECT_EQ.
    friend bool operator==(const RowView &, const RowView &) = default;
};

// GoogleTest finds this by the argument's type and uses it in its failure messages; an unknown old
// value prints as "?".
void PrintTo(const RowView &r, std::ostream *os)
{
    *os << "{" << r.source.toStdString() << ", cell " << r.cell << ", old "
        << (r.oldRaw ? std::to_string(*r.oldRaw) : std::string("?")) << ", new " << r.newRaw
        << ", " << journalOutcomeName(r.outcome).toStdString() << "}";
}

// Drops the time, which no test could predict, and brings the old value to an optional int so that
// it compares with the literals in the tests.
RowView view(const JournalRow &r)
{
    return {r.source, r.cell, r.oldRaw ? std::optional<int>(*r.oldRaw) : std::nullopt, r.newRaw,
            r.outcome};
}

// The rows from the n-th on.
std::vector<RowView> rowsFrom(const Journal &journal, std::size_t n)
{
    // An n at or past the end gives an empty list, so a missing row shows up as a difference and
    // not as a bad access.
    std::vector<RowView> out;
    for (std::size_t i = n; i < journal.rows().size(); ++i)
        out.push_back(view(journal.rows()[i]));
    return out;
}

// The cell writes of a record, as address and value transactions.
Wire writesIn(const std::vector<sim::Transaction> &record)
{
    // Reads are left out and the order is kept. Tests use this where the order of the writes
    // matters but the reads after them do not.
    Wire out;
    for (const auto &t : record)
        if (t.cmd == CmdSetAddress || t.cmd == CmdWriteEE)
            out.emplace_back(t.cmd, t.arg);
    return out;
}

// The two refreshes, as the full read orders their cells: the engine and reserved pages, and
// the switch page.
const Wire EngineRefresh =
    reads(CmdReadEE, {1, 6, 16, 17, 5, 4, 10, 9, 2, 7, 3, 8, 14, 15, 19, 20, 11, 12, 13, 13, 29});
const Wire SwitchRefresh = reads(CmdReadEE, {23, 31, 26, 25, 27, 28, 30, 32});

// The source that the journal gives to rows written by an undo; the table of changes shows it
// translated.
const QString Undo = QStringLiteral("undo");

// Runs the undo on the pages without the whole window. A test makes a change, notes how many rows
// the journal has, calls forget, undoes, and then compares the wire, the board's cells, the
// controls and the new rows.
class UndoTest : public PagesOnBoardTest {
protected:
    Journal &journal() { return *bench->procs.journal; }
    // Filters by icon, so a check on failures is not upset by a message of another kind.
    std::vector<QString> messages(QMessageBox::Icon icon) const
    {
        std::vector<QString> out;
        for (const auto &m : host.messages)
            if (m.icon == icon)
                out.push_back(m.text);
        return out;
    }
    std::vector<QString> failures() const { return messages(QMessageBox::Critical); }
    // Clears what the setup left on the wire and in the message lists, so that the checks see the
    // undo alone. The journal is not cleared, as the undo's steps come from changes made before;
    // tests remember its row count instead.
    void forget()
    {
        board.clearTransactions();
        host.messages.clear();
        host.errorReports.clear();
        bench->frame.reports.clear();
    }
    // The cells written inside one group, as a load writes them, each read back.
    void writeGroup(const QString &source, const std::vector<CellWrite> &cells)
    {
        // The group lives until the end of the function, so all the cells fall inside it and are
        // undone as one step under this source.
        BoardSession::WriteGroup group(*bench->session, source);
        writeCells(*bench->session, cells, Verify::ReadBack);
    }
};

TEST_F(UndoTest, AnEditorsChangeIsPutBackInOneWriteAndItsPageReadAgain)
{
    readWith({{Cell::TimeH, 4}});
    // The spin shows the cell times 25: 250 is stored as 10, and the old 4 shows as 100.
    bench->Eng.TimeHSpin->setValue(250);
    ASSERT_EQ(board.eeprom(Cell::TimeH), 10);
    // Taken after the edit, so that only the undo's rows are compared below.
    const std::size_t before = journal().rows().size();
    forget();

    bench->procs.Undo();
    // The old value, read back, then the page it belongs to.
    EXPECT_EQ(wireOf(board.transactions()),
              writes({{Cell::TimeH, 4}}) + reads(CmdReadEE, {Cell::TimeH}) + EngineRefresh);
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), 100);
    // Reading one page again must not leave a refill of the whole window due.
    EXPECT_FALSE(bench->session->reloadPending());
    EXPECT_EQ(rowsFrom(journal(), before),
              (std::vector<RowView>{{Undo, Cell::TimeH, 10, 4, JournalOutcome::Stored}}));
    EXPECT_TRUE(host.messages.empty()) << "a whole undo is shown by its page";
    EXPECT_TRUE(bench->frame.reports.empty());
}

// Two changes on different pages, so each undo can be seen to take the newest step left and to
// read only that step's page.
TEST_F(UndoTest, RepeatedUndoWalksBackInOrderUntilNothingIsLeft)
{
    readWith({{Cell::TimeH, 4}, {Cell::Soglia_Comm, 30}, {Cell::OptionFlags, 0x00}});
    bench->Eng.TimeHSpin->setValue(250);        // TimeH 4 -> 10
    bench->Sw.Soglia_Comm_Scrollbar->setValue(35);   // Soglia_Comm 30 -> 35
    ASSERT_EQ(board.eeprom(Cell::Soglia_Comm), 35);
    forget();

    bench->procs.Undo();
    // Only the switch page is read; the engine page keeps its controls, and TimeH its 10.
    EXPECT_EQ(wireOf(board.transactions()),
              writes({{Cell::Soglia_Comm, 30}}) + reads(CmdReadEE, {Cell::Soglia_Comm})
                  + SwitchRefresh);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), 30);
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), 30);
    EXPECT_EQ(board.eeprom(Cell::TimeH), 10) << "one step at a time";
    forget();

    bench->procs.Undo();
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeH, 4}}));
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), 100);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), 30);
    EXPECT_TRUE(host.messages.empty());
    forget();

    // The undos themselves are never undone.
    bench->procs.Undo();
    // Were an undo a step of its own, this third call would write 10 into TimeH again. It must
    // send nothing and say so instead.
    EXPECT_TRUE(board.transactions().empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Niente da annullare.");   // the bench speaks Italian
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), 30);
}

TEST_F(UndoTest, TheUndoOfALoadPutsBackEveryCellItChangedAndReadsTheWholeBoard)
{
    std::array<int, 42> held{};
    // The cells as they are before the load, to be compared one by one after the undo.
    for (int n = 0; n < 42; ++n)
        held[std::size_t(n)] = board.eeprom(n);
    // The file differs from the board in three cells, of two pages and of none.
    std::array<int, 42> file = held;
    // Kept within a byte: a held 254 becomes 257 & 0xFF = 1. Adding a small number or flipping
    // some bits always gives a value other than the held one, so these three cells are sure to
    // differ.
    file[Cell::TimeH] = (held[Cell::TimeH] + 3) & 0xFF;
    file[Cell::Soglia_Comm] = (held[Cell::Soglia_Comm] + 5) & 0xFF;
    file[0x25] = held[0x25] ^ 0x5A;
    // The file is one heading line and then 42 values in cell order.
    QByteArray bytes = "Audi A4\r\n";
    for (int v : file)
        bytes += QByteArray::number(v) + "\r\n";
    work.write("AUDI.VPE", bytes);
    // The answer runs while the load's dialog is open, and stands in for the fitter who types the
    // name and presses OK.
    host.answers["FileForm"] = [this](QDialog *dialog) {
        auto *form = qobject_cast<TFileForm *>(dialog);
        ASSERT_NE(form, nullptr);
        form->NomeEdit->setText(work.path("AUDI.VPE"));
        form->OKBtn->click();
    };
    {
        // One step, as the load's own group makes it.
        BoardSession::WriteGroup group(*bench->session, QStringLiteral("load AUDI.VPE"));
        bench->procs.LoadBtnClick();
    }
    for (int n = 0; n < 42; ++n)
        ASSERT_EQ(board.eeprom(n), file[std::size_t(n)]) << "cell " << n;
    const std::size_t before = journal().rows().size();
    // The 39 cells that already held the file's value leave no row, so the undo has only three to
    // put back.
    ASSERT_EQ(before, 3u) << "three cells changed";
    ASSERT_EQ(bench->procs.undo->nextSource(), QStringLiteral("load AUDI.VPE"));
    forget();

    bench->procs.Undo();
    // All the writes go first, then the read-backs in the same order. Cell 0x25 belongs to no
    // page, and the other two to different ones, so the whole board is read instead of a page.
    EXPECT_EQ(wireOf(board.transactions()),
              writes({{Cell::TimeH, held[Cell::TimeH]},
                      {Cell::Soglia_Comm, held[Cell::Soglia_Comm]},
                      {0x25, held[0x25]}})
                  + reads(CmdReadEE, {Cell::TimeH, Cell::Soglia_Comm, 0x25}) + FullRead);
    for (int n = 0; n < 42; ++n)
        EXPECT_EQ(board.eeprom(n), held[std::size_t(n)]) << "cell " << n;
    // The controls must follow the board, not only the cells: the spin shows the raw value times
    // 25.
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), held[Cell::TimeH] * 25);
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), held[Cell::Soglia_Comm]);
    EXPECT_EQ(rowsFrom(journal(), before),
              (std::vector<RowView>{
                  {Undo, Cell::TimeH, file[Cell::TimeH], held[Cell::TimeH], JournalOutcome::Stored},
                  {Undo, Cell::Soglia_Comm, file[Cell::Soglia_Comm], held[Cell::Soglia_Comm],
                   JournalOutcome::Stored},
                  {Undo, 0x25, file[0x25], held[0x25], JournalOutcome::Stored}}));
    EXPECT_TRUE(failures().empty());
    // The load was the only step, so nothing is left to undo.
    EXPECT_EQ(bench->procs.undo->nextSource(), std::nullopt);
}

// A refusal for want of a link must not use the step up: it is tried once off line and again after
// the board is back.
TEST_F(UndoTest, OffLineTheUndoIsRefusedAsEveryEditorIsAndWritesNothing)
{
    readWith({{Cell::TimeH, 4}});
    bench->Eng.TimeHSpin->setValue(250);
    // The helper checks with ASSERTs of its own, which end only the helper; the wrapper stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(goOffLine());
    const std::size_t before = journal().rows().size();
    forget();

    bench->procs.Undo();
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(board.eeprom(Cell::TimeH), 10);
    // The refusal goes through the frame's report, with the same text line as an editor's.
    ASSERT_EQ(bench->frame.reports.size(), 1u);
    EXPECT_EQ(bench->frame.reports[0].code, 3);
    EXPECT_EQ(bench->frame.reports[0].text, bench->line(TextLine::NotOnLine));
    // Nothing reached the wire, yet the attempt is recorded as not sent. Such a row must not count
    // as the change having been undone.
    EXPECT_EQ(rowsFrom(journal(), before),
              (std::vector<RowView>{{Undo, Cell::TimeH, 10, 4, JournalOutcome::NotSent}}));

    // The step is still to be undone once the board is back.
    ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    forget();
    bench->procs.Undo();
    // The refused write now goes out unchanged, 4 and not a value read meanwhile.
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeH, 4}}));
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), 100);
}

TEST_F(UndoTest, WhileTheWindowIsBeingFilledAfterAWakeTheUndoIsRefusedAndSaid)
{
    readWith({{Cell::TimeH, 4}});
    bench->Eng.TimeHSpin->setValue(250);
    // Woken but not read: the reload stays pending, which is the state the test needs. wakeAndRead
    // would end it.
    ASSERT_TRUE(wake());
    ASSERT_TRUE(bench->session->reloadPending());
    forget();

    bench->procs.Undo();
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(board.eeprom(Cell::TimeH), 10);
    // Here the refusal is a message box, while the off-line one goes through the frame's report;
    // the check on the reports below keeps the two apart.
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_TRUE(failures()[0].contains(QString::fromUtf8("Non è stato annullato nulla")))
        << failures()[0].toStdString();
    EXPECT_TRUE(bench->frame.reports.empty());
    // The old value is empty although the cell still holds 10: after the wake the tool no longer
    // counts what it knew as current.
    EXPECT_EQ(view(journal().rows().back()),
              (RowView{Undo, Cell::TimeH, std::nullopt, 4, JournalOutcome::NotSent}))
        << "the wake has made every value one from before it";
}

TEST_F(UndoTest, WhileACalibrationProcedureHasTheBoardTheUndoDoesNothing)
{
    readWith({{Cell::TimeH, 4}});
    {
        // The group gives the step a name, so that the last check can tell it is still the next
        // one.
        BoardSession::WriteGroup group(*bench->session, QStringLiteral("TimeHSpin"));
        bench->Eng.TimeHSpin->setValue(250);
    }
    const std::size_t before = journal().rows().size();
    forget();
    // The flag alone stands for a running procedure; it is set just around the call.
    bench->procs.calibrationLeftovers->setProcedureRunning(true);
    bench->procs.Undo();
    bench->procs.calibrationLeftovers->setProcedureRunning(false);
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(board.eeprom(Cell::TimeH), 10);
    EXPECT_TRUE(host.messages.empty());
    // No row at all, unlike the refusal off line, which leaves one marked as not sent.
    EXPECT_EQ(journal().rows().size(), before);
    EXPECT_EQ(bench->procs.undo->nextSource(), QStringLiteral("TimeHSpin")) << "still to be undone";
}

// Three cells give each fate once: put back, perhaps put back, and never sent. The step must then
// stay whole, so that the next undo can finish it.
TEST_F(UndoTest, AnUndoCutShortByADropSaysWhatBecameOfItAndStaysToBeUndone)
{
    readWith({{Cell::TimeL, 2}, {Cell::TimeH, 4}, {Cell::BoostStep, 0x10}});
    writeGroup(QStringLiteral("load X.VPE"),
               {{Cell::BoostStep, 0x20}, {Cell::TimeL, 6}, {Cell::TimeH, 8}});
    const std::size_t before = journal().rows().size();
    forget();

    // Ascending: BoostStep, TimeL, TimeH. TimeL's write is carried out and its reply lost.
    board.replyLostAt(board.transactionCount() + 3);
    // A cell takes two transactions, address and value. Counted from 0, BoostStep has 0 and 1 and
    // TimeL 2 and 3, so the lost reply is that of TimeL's value. The read-backs would come only
    // after all the writes.
    bench->procs.Undo();
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::BoostStep, 0x10}, {Cell::TimeL, 2}}));
    // The one lost reply takes the link down, which is why TimeH is never tried.
    EXPECT_FALSE(bench->session->linkOnLine());
    EXPECT_EQ(board.eeprom(Cell::BoostStep), 0x10);
    EXPECT_EQ(board.eeprom(Cell::TimeL), 2) << "the board stored it; the tool cannot know";
    EXPECT_EQ(board.eeprom(Cell::TimeH), 8);
    // One box for the whole step, not one for each cell that was left.
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(failures()[0],
              QString::fromUtf8(
                  "L'annullamento di caricamento X.VPE si è interrotto: la centralina ha smesso di "
                  "rispondere dopo aver rimesso 1 di 3 celle. TimeL (16) potrebbe essere stata "
                  "memorizzata: la sua scrittura non ha avuto risposta. Non è ancora annullato: "
                  "quando la centralina risponderà di nuovo, l'annullamento riscriverà i valori "
                  "di prima."));
    // The controls show what the tool knows: the cell whose write got no reply as it was.
    EXPECT_EQ(bench->Eng.TimeLSpin->value(), 150);
    // TimeL shows 6 * 25 = 150 although the board already holds 2, and TimeH 8 * 25 = 200.
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), 200);
    // The journal keeps the three fates apart: Stored had its reply, Unconfirmed was sent without
    // one, NotSent never went out.
    EXPECT_EQ(rowsFrom(journal(), before),
              (std::vector<RowView>{{Undo, Cell::BoostStep, 0x20, 0x10, JournalOutcome::Stored},
                                    {Undo, Cell::TimeL, 6, 2, JournalOutcome::Unconfirmed},
                                    {Undo, Cell::TimeH, 8, 4, JournalOutcome::NotSent}}));
    // The rows of the broken undo do not become a step; the load itself is still next.
    EXPECT_EQ(bench->procs.undo->nextSource(), QStringLiteral("load X.VPE"));

    // The board answers again: the same board, the same connection; the next undo ends it.
    board.silentFrom(-1);
    ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    forget();
    bench->procs.Undo();
    // All three cells are written again, BoostStep too although it was put back before. The step
    // is repeated as a whole, and writing the old value twice does no harm to the result.
    EXPECT_EQ(writesIn(board.transactions()),
              writes({{Cell::BoostStep, 0x10}, {Cell::TimeL, 2}, {Cell::TimeH, 4}}));
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), 100);
    EXPECT_TRUE(failures().empty());
    EXPECT_EQ(bench->procs.undo->nextSource(), std::nullopt);
}

// A cell that reads back wrong counts as tried, so its step is spent. That differs from a drop,
// after which the step stays: repeating it here would keep the undo from ever reaching the change
// before.
TEST_F(UndoTest, AWornCellIsToldAndTheNextUndoGoesOnToTheStepBefore)
{
    readWith({{Cell::TimeL, 2}, {Cell::TimeH, 4}});
    bench->Eng.TimeLSpin->setValue(100);   // TimeL 2 -> 4
    bench->Eng.TimeHSpin->setValue(250);   // TimeH 4 -> 10
    // From here the board stores 7 in TimeH whatever is written, so the undo's 4 cannot read back.
    board.storeWrongValue(Cell::TimeH, 7);
    forget();

    bench->procs.Undo();
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeH, 4}}));
    EXPECT_EQ(board.eeprom(Cell::TimeH), 7);
    // 7 * 25 = 175: the page is read again after the failed check and does not show the 4 that was
    // asked for.
    EXPECT_EQ(bench->Eng.TimeHSpin->value(), 175) << "the page shows what the board holds";
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(failures()[0],
              "Rilette, queste celle hanno dato un altro valore:\nTimeH (17): 7 invece di 4");
    // The row carries the value that was asked for, 4, and the outcome says that the cell gave
    // another.
    EXPECT_EQ(view(journal().rows().back()),
              (RowView{Undo, Cell::TimeH, 10, 4, JournalOutcome::Differs}));

    // Ends the fault. TimeH keeps its 7, and the next undo does not touch it again.
    board.storeWrongValue(Cell::TimeH, -1);
    forget();
    bench->procs.Undo();
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeL, 2}}));
    EXPECT_EQ(board.eeprom(Cell::TimeL), 2);
}

TEST_F(UndoTest, CellsWhoseOldValueIsNotKnownAreNamedAndLeftAsTheyAre)
{
    readWith({{Cell::TimeL, 2}, {Cell::TimeH, 4}});
    // A wake makes every value one from before it; TimeH alone is read again before the load.
    ASSERT_TRUE(wake());
    std::uint8_t reply = 0;
    // Reading TimeH makes its 4 known again, so the load's row for it has an old value, while
    // TimeL's has none.
    bench->session->ReadSyncData(CmdReadEE, Cell::TimeH, reply);
    writeGroup(QStringLiteral("load X.VPE"), {{Cell::TimeL, 6}, {Cell::TimeH, 8}});
    // The refill the wake made due is left out, so no new set is found.
    bench->session->endReload();
    forget();

    bench->procs.Undo();
    // TimeL has no value to go back to, so it is left out of the writes instead of being guessed
    // at.
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeH, 4}}));
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(board.eeprom(Cell::TimeL), 6);
    // The box names only the cell left alone, with its number; the one put back needs no word.
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(failures()[0], QString::fromUtf8("Queste celle di caricamento X.VPE non sono state "
                                               "rimesse, perché i valori che avevano prima non "
                                               "sono noti:\nTimeL (16)"));
    // The step is spent even though TimeL keeps the load's value: another try would know no more.
    EXPECT_EQ(bench->procs.undo->nextSource(), std::nullopt);
}

// Needs no board, as the choice depends on the cells alone: one page when all of them belong to
// it, otherwise everything.
TEST(PageReadForCells, EachPageIsReadAgainAloneAndAStepOfManyPagesReadsTheWholeBoard)
{
    const struct {
        std::vector<int> cells;
        PageRead read;
    } cases[] = {
        {{Cell::TimeH}, PageRead::EnginePages},
        {{Cell::CloseMax, Cell::OpenMax, Cell::CloseMin, Cell::OpenMin}, PageRead::EnginePages},
        {{Cell::SpeedMinClose}, PageRead::EnginePages},
        {{Cell::Emulation, Cell::SogliaLambda}, PageRead::EnginePages},
        {{Cell::Soglia_Comm}, PageRead::SwitchPage},
        {{Cell::OptionFlags}, PageRead::SwitchPage},
        // The RPM option's code with the tachometer constants it sets.
        {{Cell::RPMConstHigh, Cell::RPMConstLow, Cell::RPMOption}, PageRead::SwitchPage},
        // The TPS type's flags enable controls on several pages.
        {{Cell::ConfigFlags}, PageRead::Full},
        {{Cell::TimeH, Cell::Soglia_Comm}, PageRead::Full},
        {{Cell::BoardStatus}, PageRead::Full},
        {{0x25}, PageRead::Full},
    };
    for (const auto &c : cases) {
        // The first cell names the case in a failure, so a case must list at least one.
        SCOPED_TRACE(c.cells.front());
        EXPECT_EQ(pageReadFor(c.cells), c.read);
    }
}

// The whole window.
class UndoInWindowTest : public WindowOnBoardTest {
protected:
    AppOptions appOptions() const override
    {
        // Both folders lie in the test's temporary directory, so nothing is written among the
        // user's own files. The table's caption is later checked for the journal's path.
        AppOptions options;
        options.asFoundFolder = work.path("as-found");
        options.journalFolder = work.path("journal");
        return options;
    }
    // The window active, as under the fitter's hand, on the page given.
    void showActive(int page)
    {
        main->show();
        main->activateWindow();
        // Focus and shortcuts need an active window, and the window system may take a while to
        // grant it. A failure here returns from this helper only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitUntil([&] { return main->isActiveWindow(); }));
        main->NoteBook->setCurrentIndex(page);
    }
    // The text must match in full, with the tab and the shortcut after it; no match gives null,
    // which callers check before use.
    QAction *entry(QMenu &menu, const QString &text)
    {
        for (QAction *a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Separators are skipped, so the expected lists hold only what can be chosen.
    QStringList entries(QMenu &menu)
    {
        QStringList out;
        for (QAction *a : menu.actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }
    static QStringList rowTexts(const QTableWidget *table, int row)
    {
        QStringList out;
        // A cell without an item gives an empty text, so the later columns keep their places.
        for (int c = 0; c < table->columnCount(); ++c)
            out << (table->item(row, c) ? table->item(row, c)->text() : QString());
        return out;
    }
};

// A spin box has a text undo of its own on the same keys. Were it to take them, the digits would
// change back by themselves, so the exact wire traffic is compared as well as the value.
TEST_F(UndoInWindowTest, CtrlZInAFocusedSpinIsTheBoardsUndoNotTheSpinsTextUndo)
{
    ASSERT_NO_FATAL_FAILURE(showActive(Page::Engine));
    readWith({{Cell::TimeH, 1}});
    QSpinBox *spin = main->Eng.TimeHSpin;
    ASSERT_EQ(spin->value(), 25);
    spin->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == spin; }));
    // Typed as the fitter types: "25" becomes "250" and then "2500", each written.
    QTest::keyClick(spin, Qt::Key_End);
    // Each digit is a write and a step of its own: 250 is stored as 10, 2500 as 100. Two undos are
    // therefore needed to get back to 25.
    QTest::keyClicks(spin, "00");
    ASSERT_EQ(spin->value(), 2500);
    ASSERT_EQ(board.eeprom(Cell::TimeH), 100);
    board.clearTransactions();

    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
    // The last change only: 250 back, read back, then the page.
    EXPECT_EQ(wireOf(board.transactions()),
              writes({{Cell::TimeH, 10}}) + reads(CmdReadEE, {Cell::TimeH}) + EngineRefresh);
    EXPECT_EQ(board.eeprom(Cell::TimeH), 10);
    EXPECT_EQ(spin->value(), 250);
    EXPECT_EQ(view(main->journal().rows().back()),
              (RowView{Undo, Cell::TimeH, 100, 10, JournalOutcome::Stored}));
    board.clearTransactions();

    // The key held down repeats: that undoes nothing more.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), true);
    // The event is built by hand to carry the auto-repeat flag. sendEvent delivers it before
    // returning, so the next line already sees its effect.
    QApplication::sendEvent(spin, &repeat);
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(spin->value(), 250);

    // Again: the change before it.
    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
    // A fresh press works again after the ignored repeat, and goes on to the earlier step.
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeH, 1}}));
    EXPECT_EQ(board.eeprom(Cell::TimeH), 1);
    EXPECT_EQ(spin->value(), 25);
    EXPECT_EQ(view(main->journal().rows().back()),
              (RowView{Undo, Cell::TimeH, 10, 1, JournalOutcome::Stored}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.errorReports.empty());
}

TEST_F(UndoInWindowTest, TheMenuNamesWhatItWouldUndoAndRunsIt)
{
    readWith({{Cell::TimeL, 2}, {Cell::TimeH, 4}});
    {
        // The menu is built anew for each look, because its undo entry is named and enabled for
        // the state at that moment. The block frees it before the next change.
        const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
        // In the window's language, Italian.
        EXPECT_EQ(entries(*menu), (QStringList{"Confronta con un file...",
                                               "Confronta con i valori trovati al collegamento",
                                               "Ripristina i valori trovati al collegamento",
                                               "Modifiche...", "Annulla\tCtrl+Z",
                                               "Veicolo e intervento...\tF3",
                                               "Storico interventi...\tF4"}));
        ASSERT_NE(entry(*menu, "Annulla\tCtrl+Z"), nullptr);
        // With nothing to undo the entry stays in the menu, without a step's name and disabled.
        EXPECT_FALSE(entry(*menu, "Annulla\tCtrl+Z")->isEnabled()) << "nothing to undo";
    }
    {
        // The entry below takes its name from this source, with "load" put into the window's
        // language and the file's name kept.
        BoardSession::WriteGroup group(*main->Board, QStringLiteral("load AUDI.VPE"));
        writeCells(*main->Board, {{Cell::TimeL, 6}, {Cell::TimeH, 8}}, Verify::ReadBack);
    }
    board.clearTransactions();
    {
        const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
        QAction *undo = entry(*menu, "Annulla caricamento AUDI.VPE\tCtrl+Z");
        ASSERT_NE(undo, nullptr) << entries(*menu).join(" | ").toStdString();
        EXPECT_TRUE(undo->isEnabled());
        // The slot runs inside trigger, so the board can be checked at once.
        undo->trigger();
    }
    EXPECT_EQ(writesIn(board.transactions()), writes({{Cell::TimeL, 2}, {Cell::TimeH, 4}}));
    EXPECT_EQ(board.eeprom(Cell::TimeL), 2);
    EXPECT_EQ(board.eeprom(Cell::TimeH), 4);
    EXPECT_EQ(main->Eng.TimeLSpin->value(), 50);
    EXPECT_EQ(main->Eng.TimeHSpin->value(), 100);
    {
        const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
        ASSERT_NE(entry(*menu, "Annulla\tCtrl+Z"), nullptr);
        // The undo just made offers no step of its own, so the entry is back to its first state.
        EXPECT_FALSE(entry(*menu, "Annulla\tCtrl+Z")->isEnabled());
    }
}

TEST_F(UndoInWindowTest, TheChangesTableShowsTheConnectionsRowsAndFollowsThem)
{
    readWith({{Cell::TimeH, 4}, {Cell::OptionFlags, 0x1D}});
    {
        // Named as the editor names its step.
        BoardSession::WriteGroup group(*main->Board, QStringLiteral("TimeHSpin"));
        main->Eng.TimeHSpin->setValue(250);
    }
    // The change and its undo make the two rows that the table must show from the start.
    main->Undo();
    ASSERT_EQ(board.eeprom(Cell::TimeH), 4);

    const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
    ASSERT_NE(entry(*menu, "Modifiche..."), nullptr);
    // Opened through the menu, so the entry's link to the window is tested too.
    entry(*menu, "Modifiche...")->trigger();
    TChangesForm *form = main->changesWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->objectName(), "ChangesForm");
    const QTableWidget *table = form->findChild<QTableWidget *>("ChangesTable");
    ASSERT_NE(table, nullptr);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"Ora", "Cosa", "Cella", "Da", "A", "Esito"}));
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_EQ(table->rowCount(), 2);
    // The hour cannot be foretold, so only its form is checked, and the row comparisons below drop
    // that column with mid(1).
    const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(clock.match(table->item(0, 0)->text()).hasMatch()) << table->item(0, 0)->text().toStdString();
    // Oldest first, the newest at the bottom; each cell named as the pages name it.
    const QString timeH = "17  Parametri motore > Emulazione lambda > Tempo ALTO (TimeH)";
    const QString optionFlags = "30  Commutazione > Emergenza, Commutazione, Limitatore, CUT OFF, "
                                "Sonda temperatura (OptionFlags)";
    // The values are those of the control, not the raw cells: 4 and 10 times 25 show as 100 and
    // 250.
    EXPECT_EQ(rowTexts(table, 0).mid(1),
              (QStringList{"TimeHSpin", timeH, "100", "250", "memorizzato"}));
    EXPECT_EQ(rowTexts(table, 1).mid(1),
              (QStringList{"annullamento", timeH, "250", "100", "memorizzato"}));
    const auto *caption = form->findChild<QLabel *>("CaptionLabel");
    ASSERT_NE(caption, nullptr);
    // The caption shows the path with the platform's separators, so the expected one is converted
    // too.
    EXPECT_TRUE(caption->text().contains(QDir::toNativeSeparators(work.path("journal"))))
        << caption->text().toStdString();

    // A change made while it is open comes at the bottom; an option byte by the option that
    // changed, in the words of its radio.
    {
        BoardSession::WriteGroup group(*main->Board, QStringLiteral("RadioCUTOFF"));
        // 0x1D and 0x15 differ in the single bit 0x08, so the row must name one option and none of
        // the others that share the byte.
        writeCells(*main->Board, {{Cell::OptionFlags, 0x15}}, Verify::Skip);
    }
    // No events are run in between: the row must be there as soon as the write returns.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(rowTexts(table, 2).mid(1),
              (QStringList{"RadioCUTOFF", optionFlags,
                           "CUT OFF: Attivo", "CUT OFF: Disattivo", "memorizzato"}));

    // Ctrl+Z over the table is the board's undo too, and its row comes at once.
    form->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return form->isActiveWindow(); }));
    QTest::keyClick(form->findChild<QTableWidget *>("ChangesTable"), Qt::Key_Z, Qt::ControlModifier);
    // The undo puts the whole byte back, 0x1D, as a cell can only be written whole.
    EXPECT_EQ(board.eeprom(Cell::OptionFlags), 0x1D);
    ASSERT_EQ(table->rowCount(), 4);
    // The same two texts as in the row above, the other way round.
    EXPECT_EQ(rowTexts(table, 3).mid(1),
              (QStringList{"annullamento", optionFlags,
                           "CUT OFF: Disattivo", "CUT OFF: Attivo", "memorizzato"}));

    auto *close = form->findChild<QPushButton *>("CloseBtn");
    ASSERT_NE(close, nullptr);
    close->click();
    // The window need not be gone when click returns, so the wait lets events run until the main
    // window no longer holds it.
    EXPECT_TRUE(waitUntil([&] { return main->changesWindow() == nullptr; }));
}

} // namespace
