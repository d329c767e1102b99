// The board as it was found at connect: the set kept after the first full read of a wake, the
// comparison with it or with a file, and putting it back, against the simulated board.
#include "files_fixture.h"

#include "core/board_addresses.h"
#include "files/as_found_file.h"
#include "files_ui/as_found.h"
#include "files_ui/kes_file.h"
#include "files/vpe_format.h"
#include "link/board_session.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>

using namespace kestest;

namespace {

// Two settings the test changes, and what it changes them to.
constexpr int SwitchAt = 25, SwitchTo = 30;
constexpr int LimiterAt = 60, LimiterTo = 65;

class AsFoundTest : public FilesTest {
protected:
    PageBench::Options benchOptions() const override
    {
        PageBench::Options options = FilesTest::benchOptions();
        options.asFoundFolder = work.path("as-found");
        options.journalFolder = work.path("journal");
        return options;
    }
    // The cells on the board, then a wake: the full read after it reads them and keeps them as
    // found.
    void wakeWith(const Cells &cells)
    {
        putCells(cells);
        board.clearTransactions();
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
        ASSERT_TRUE(bench->procs.asFound->found().has_value());
        ASSERT_EQ(asFound(), cells);
    }
    Cells asFound()
    {
        Cells c{};
        if (const auto &found = bench->procs.asFound->found())
            for (int n = 0; n < 42; ++n)
                c[std::size_t(n)] = (*found)[std::size_t(n)];
        return c;
    }
    static Cells startingCells()
    {
        Cells c = pattern(3, 7);
        c[Cell::Soglia_Comm] = SwitchAt;
        c[Cell::Soglia_Lim] = LimiterAt;
        c[Cell::OptionFlags] = Mask::Limiter;
        return c;
    }
    // The rows of the next comparison table, as text, cell by cell.
    void captureTable(std::vector<QStringList> &rows, QString screenshot = {})
    {
        host.answers["CompareForm"] = [&rows, screenshot](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>("CompareTable");
            ASSERT_NE(table, nullptr);
            for (int r = 0; r < table->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < table->columnCount(); ++c)
                    row << (table->item(r, c) ? table->item(r, c)->text() : QString());
                rows.push_back(row);
            }
            if (!screenshot.isEmpty()) {
                EXPECT_TRUE(dialog->grab().save(screenshot));
            }
            dialog->accept();
        };
    }
    // What the entry of the board parameter group's menu with this text runs (the menu itself
    // is the window's).
    void choose(const QString &entry)
    {
        const std::map<QString, void (AsFound::*)()> entries{
            {"Compare with a file...", &AsFound::CompareWithFile},
            {"Compare with the values found at connect", &AsFound::CompareWithFound},
            {"Restore the values found at connect", &AsFound::RestoreFound},
        };
        const auto wanted = entries.find(entry);
        ASSERT_NE(wanted, entries.end()) << entry.toStdString();
        (*bench->procs.asFound.*wanted->second)();
    }
};

TEST_F(AsFoundTest, AWakeReadsTheBlockOnceAfterItsFirstFullReadAndKeepsItInAFile)
{
    const QDir folder(work.path("as-found"));
    // The fixture's wake kept one already.
    const QStringList before = folder.entryList({"*.VPE"}, QDir::Files);
    ASSERT_EQ(before.size(), 1);
    const Cells cells = startingCells();
    wakeWith(cells);
    const Wire wire = wireOf(board.transactions());
    ASSERT_GE(wire.size(), FullRead.size() + 42);
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + long(FullRead.size() + 42)), FullRead + cellReads());

    // One more file for the wake, holding the cells, even within the same second.
    const QStringList kept = folder.entryList({"*.VPE"}, QDir::Files);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_FALSE(before.contains(QFileInfo(bench->procs.asFound->keptFile()).fileName()));
    EXPECT_TRUE(kept.contains(QFileInfo(bench->procs.asFound->keptFile()).fileName()));
    EXPECT_EQ(QFileInfo(bench->procs.asFound->keptFile()).absolutePath(), folder.absolutePath());
    const vpe::Parsed parsed = vpe::read(bench->procs.asFound->keptFile());
    ASSERT_TRUE(parsed.contents.has_value());
    Cells inFile{};
    for (int n = 0; n < 42; ++n)
        inFile[std::size_t(n)] = parsed.contents->cells[std::size_t(n)];
    EXPECT_EQ(inFile, cells);
    // Described for the file dialog in the fitter's language (the bench's is Italian).
    EXPECT_TRUE(parsed.contents->description.startsWith("Valori trovati al collegamento, 20"))
        << parsed.contents->description.toStdString();

    // A later full read (a page change) reads no block.
    board.clearTransactions();
    bench->showPage(Page::Switch);
    EXPECT_EQ(wireOf(board.transactions()), FullRead);

    // Another board's wake starts a new set.
    wakeWith(pattern(100, 3));
    EXPECT_EQ(asFound(), pattern(100, 3));
}

// The key turned off and on: a board that wakes holding exactly what the tool last knew is the
// same board, and "as found" still means as at its connect. A board that holds anything else
// gets a new set.
TEST_F(AsFoundTest, AWakeOfTheBoardHoldingWhatTheToolKnewKeepsItsSetAndFile)
{
    const QDir folder(work.path("as-found"));
    const Cells cells = startingCells();
    wakeWith(cells);
    const QString file = bench->procs.asFound->keptFile();
    const QStringList files = folder.entryList({"*.VPE"}, QDir::Files);
    bench->Sw.Soglia_Comm_Scrollbar->setValue(SwitchTo);
    ASSERT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchTo);

    goOffLine();
    ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    // The block was read, and matched.
    const Wire wire = wireOf(board.transactions());
    ASSERT_GE(wire.size(), FullRead.size() + 42);
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + long(FullRead.size() + 42)), FullRead + cellReads());
    EXPECT_EQ(asFound(), cells);
    EXPECT_EQ(bench->procs.asFound->keptFile(), file);
    EXPECT_EQ(folder.entryList({"*.VPE"}, QDir::Files), files);
    forget();
    choose("Restore the values found at connect");
    EXPECT_EQ(writesOnTheWire(), writes({{Cell::Soglia_Comm, SwitchAt}}));
    EXPECT_EQ(boardCells(), cells);

    // Changed while it was off: another board, as far as the tool can tell.
    goOffLine();
    board.setEeprom(Cell::Soglia_Lim, LimiterTo);
    ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    Cells changed = cells;
    changed[Cell::Soglia_Lim] = LimiterTo;
    EXPECT_EQ(asFound(), changed);
    EXPECT_NE(bench->procs.asFound->keptFile(), file);
    EXPECT_EQ(folder.entryList({"*.VPE"}, QDir::Files).size(), files.size() + 1);
}

TEST_F(AsFoundTest, CompareListsExactlyTheTwoChangedCellsAndRestoreWritesOnlyThose)
{
    const Cells cells = startingCells();
    wakeWith(cells);
    bench->Sw.Soglia_Comm_Scrollbar->setValue(SwitchTo);
    bench->Sw.Soglia_Lim_Scrollbar->setValue(LimiterTo);
    ASSERT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchTo);
    ASSERT_EQ(board.eeprom(Cell::Soglia_Lim), LimiterTo);
    forget();

    std::vector<QStringList> rows;
    const QByteArray shot = qgetenv("KES_AS_FOUND_SCREENSHOT");
    captureTable(rows, QString::fromLocal8Bit(shot));
    choose("Compare with the values found at connect");
    ASSERT_EQ(rows.size(), 2u);
    // Named as the pages name them (in the dictionary's language), shown as they show them.
    EXPECT_EQ(rows[0], (QStringList{"Commutazione > Soglia commutazione (Soglia_Comm)", "3000 RPM",
                                    "2500 RPM", "30 -> 25"}));
    EXPECT_EQ(rows[1], (QStringList{"Commutazione > Limitatore > Soglia (Soglia_Lim)", "6500 RPM",
                                    "6000 RPM", "65 -> 60"}));
    EXPECT_EQ(writesOnTheWire(), Wire{});

    forget();
    choose("Restore the values found at connect");
    EXPECT_EQ(writesOnTheWire(), writes({{Cell::Soglia_Comm, SwitchAt}, {Cell::Soglia_Lim, LimiterAt}}));
    // Asked first, then told it was done.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Question);
    EXPECT_TRUE(host.messages[0].text.contains("2 celle")) << host.messages[0].text.toStdString();
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_EQ(boardCells(), cells);
    // The window shows the board again.
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), SwitchAt);
    EXPECT_EQ(bench->Sw.Soglia_Lim_Scrollbar->value(), LimiterAt);

    // Nothing left to compare.
    rows.clear();
    forget();
    choose("Compare with the values found at connect");
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(successes().size(), 1u);
}

TEST_F(AsFoundTest, RestoreIsRefusedOffLineAndWhileAReloadIsPending)
{
    wakeWith(startingCells());
    board.setEeprom(Cell::Soglia_Comm, SwitchTo);

    forget();
    bench->session->beginReload();
    choose("Restore the values found at connect");
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_TRUE(host.messages.empty());
    bench->session->endReload();

    goOffLine();
    forget();
    choose("Restore the values found at connect");
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], bench->line(TextLine::NotOnLine));
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchTo);
}

TEST_F(AsFoundTest, CompareWithAFileListsTheCellsThatDifferAndWritesNothing)
{
    const Cells cells = startingCells();
    wakeWith(cells);
    CellBlock other{};
    for (int n = 0; n < 42; ++n)
        other[std::size_t(n)] = std::uint8_t(cells[std::size_t(n)]);
    other[Cell::Heating] = std::uint8_t(cells[Cell::Heating] + 1);
    other[Cell::SogliaLambda] = 128;
    vpe::write(work.path("other.VPE"), "other", other);

    std::vector<QStringList> rows;
    captureTable(rows);
    host.answers["FileForm"] = [](QDialog *dialog) {
        auto *form = qobject_cast<TFileForm *>(dialog);
        ASSERT_NE(form, nullptr);
        form->OKBtn->click();
    };
    forget();
    choose("Compare with a file...");
    ASSERT_EQ(rows.size(), 2u);
    // Cell 13 (0x0D) before cell 19 (0x13).
    EXPECT_EQ(rows[0][0], "Riservato > Soglia lambda (SogliaLambda)");
    EXPECT_EQ(rows[0][2], "2,500 Volt");   // Italian numbers, as the bench speaks
    EXPECT_EQ(rows[1][0], "Parametri motore > Riscaldamento lambda (Heating)");
    EXPECT_EQ(rows[1][3],
              QString("%1 -> %2").arg(cells[Cell::Heating]).arg(cells[Cell::Heating] + 1));
    EXPECT_EQ(writesOnTheWire(), Wire{});
    EXPECT_EQ(boardCells(), cells);
}

TEST_F(AsFoundTest, AnOptionByteIsComparedByTheOptionsThatDifferInTheWordsOfItsRadios)
{
    const Cells cells = startingCells();
    ASSERT_EQ(cells[Cell::OptionFlags], Mask::Limiter);
    wakeWith(cells);
    CellBlock other{};
    for (int n = 0; n < 42; ++n)
        other[std::size_t(n)] = std::uint8_t(cells[std::size_t(n)]);
    // The file has the emergency and the cut-off on as well, and lambda emulation "open".
    other[Cell::OptionFlags] = Mask::Limiter | Mask::Emergency | Mask::CutOff;
    other[Cell::Emulation] = 2;
    board.setEeprom(Cell::Emulation, 1);
    vpe::write(work.path("options.VPE"), "options", other);

    std::vector<QStringList> rows;
    captureTable(rows);
    host.answers["FileForm"] = [](QDialog *dialog) {
        auto *form = qobject_cast<TFileForm *>(dialog);
        ASSERT_NE(form, nullptr);
        form->OKBtn->click();
    };
    forget();
    choose("Compare with a file...");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"Parametri motore > Emulazione lambda > Tipo (Emulation)",
                                    "Emulazione lambda: Massa",
                                    "Emulazione lambda: Aperto", "1 -> 2"}));
    EXPECT_EQ(rows[1], (QStringList{"Commutazione > Emergenza, Commutazione, Limitatore, CUT OFF, "
                                    "Sonda temperatura (OptionFlags)",
                                    "Emergenza: Disattiva\nCUT OFF: Disattivo",
                                    "Emergenza: Attiva\nCUT OFF: Attivo", "4 -> 13"}));
    for (const QStringList &row : rows)
        for (const QString &text : row)
            EXPECT_FALSE(text.contains("0x")) << text.toStdString();
    EXPECT_EQ(writesOnTheWire(), Wire{});
}

// Answers the question before a restore with Cancel and keeps what it was asked.
class DecliningHost : public RecordingUiHost {
public:
    int execModal(QDialog *dialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->icon() == QMessageBox::Question) {
            messages.push_back({box->icon(), box->text()});
            return QMessageBox::Cancel;
        }
        return RecordingUiHost::execModal(dialog);
    }
};

TEST_F(AsFoundTest, DecliningTheQuestionWritesNothing)
{
    const Cells cells = startingCells();
    wakeWith(cells);
    board.setEeprom(Cell::Soglia_Comm, SwitchTo);
    forget();
    DecliningHost decliner;
    setUiHost(&decliner);
    choose("Restore the values found at connect");
    setUiHost(&host);
    ASSERT_EQ(decliner.messages.size(), 1u);
    EXPECT_EQ(decliner.messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(writesOnTheWire(), Wire{});
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchTo);
}

TEST_F(AsFoundTest, ARestoreCutShortIsReportedAndNeverAsDone)
{
    const Cells cells = startingCells();
    wakeWith(cells);
    board.setEeprom(Cell::Soglia_Comm, SwitchTo);
    board.setEeprom(Cell::Soglia_Lim, LimiterTo);
    forget();
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    // The 42 reads of the board and the first write answer; the second write does not.
    board.silentFrom(board.transactionCount() + 42 + 2);
    choose("Restore the values found at connect");
    board.silentFrom(-1);
    EXPECT_FALSE(bench->session->linkOnLine());
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchAt);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Lim), LimiterTo);
    EXPECT_TRUE(successes().empty());
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_TRUE(failures()[0].contains("dopo 1 di 2 scritture e 0 di 2 riletture"))
        << failures()[0].toStdString();
}

TEST_F(AsFoundTest, ACellThatReadsBackAnotherValueIsNamedAndNotReportedAsDone)
{
    const Cells cells = startingCells();
    wakeWith(cells);
    board.setEeprom(Cell::Soglia_Comm, SwitchTo);
    board.setEeprom(Cell::Soglia_Lim, LimiterTo);
    board.storeWrongValue(Cell::Soglia_Lim, 70);
    forget();
    choose("Restore the values found at connect");
    board.storeWrongValue(Cell::Soglia_Lim, -1);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchAt);
    EXPECT_TRUE(successes().empty());
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_TRUE(failures()[0].contains("Soglia_Lim (31): 70 invece di 60"))
        << failures()[0].toStdString();
    EXPECT_FALSE(failures()[0].contains("Soglia_Comm")) << failures()[0].toStdString();
    // The window shows what the board really holds.
    EXPECT_EQ(bench->Sw.Soglia_Lim_Scrollbar->value(), 70);
}

TEST(AsFoundFileName, IsTheDayAndTimeAndNeverAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 4));
    const QString first = asfound::fileNameFor(dir.path(), when);
    EXPECT_EQ(first, dir.filePath("2026-03-07_090504.VPE"));
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(asfound::fileNameFor(dir.path(), when), dir.filePath("2026-03-07_090504-2.VPE"));
    QFile(dir.filePath("2026-03-07_090504-2.VPE")).open(QIODevice::WriteOnly);
    EXPECT_EQ(asfound::fileNameFor(dir.path(), when), dir.filePath("2026-03-07_090504-3.VPE"));
}

// The set's file and the connection's journal share their name: a name taken in either folder
// is taken for both.
TEST(AsFoundFileName, TheStemIsFreeInEveryFolderGiven)
{
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 4));
    const struct {
        const char *what;
        QStringList sets, journals;   // the files already there
        QString stem;
    } cases[] = {
        {"none there", {}, {}, "2026-03-07_090504"},
        {"a set's file", {"2026-03-07_090504.VPE"}, {}, "2026-03-07_090504-2"},
        {"a journal only", {}, {"2026-03-07_090504.csv"}, "2026-03-07_090504-2"},
        {"one of each, another name taken in each",
         {"2026-03-07_090504.VPE"}, {"2026-03-07_090504-2.csv"}, "2026-03-07_090504-3"},
        {"another extension does not count", {"2026-03-07_090504.csv"}, {"2026-03-07_090504.VPE"},
         "2026-03-07_090504"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir sets, journals;
        ASSERT_TRUE(sets.isValid() && journals.isValid());
        for (const QString &name : c.sets)
            QFile(sets.filePath(name)).open(QIODevice::WriteOnly);
        for (const QString &name : c.journals)
            QFile(journals.filePath(name)).open(QIODevice::WriteOnly);
        EXPECT_EQ(asfound::stemFor(when, {{sets.path(), ".VPE"}, {journals.path(), ".csv"}})
                      .toStdString(),
                  c.stem.toStdString());
    }
}

TEST_F(AsFoundTest, ARestoreCutAtAWriteWithoutAReplyNamesTheCellThatMayHaveBeenStored)
{
    // In the bench's language, Italian.
    const QString cut = QStringLiteral("Ripristino interrotto: la centralina ha smesso di "
                                       "rispondere dopo 9 di 12 scritture e 0 di 12 riletture.");
    const struct {
        const char *what;
        int silentAt;   // after the 42 reads, two transactions a write: the tenth's address, value
        QString told;
    } cases[] = {
        {"value without a reply", 42 + 19,
         cut + " SpeedMinClose (9) potrebbe essere stata memorizzata: la sua scrittura non ha "
               "avuto risposta."},
        {"address without a reply", 42 + 18, cut},
    };
    const Cells cells = startingCells();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        wakeWith(cells);
        // Twelve cells changed since connect: 0..11, written back in that order.
        Cells changed = cells;
        for (int n = 0; n < 12; ++n)
            changed[std::size_t(n)] = (cells[std::size_t(n)] + 1) & 0xFF;
        putCells(changed);
        forget();
        {
            SteppingClock clock(1000);
            ClockScope scope(&clock);
            board.silentFrom(board.transactionCount() + c.silentAt);
            choose("Restore the values found at connect");
            board.silentFrom(-1);
        }
        EXPECT_FALSE(bench->session->linkOnLine());
        Cells expected = changed;
        for (int n = 0; n < 9; ++n)
            expected[std::size_t(n)] = cells[std::size_t(n)];
        EXPECT_EQ(boardCells(), expected);
        EXPECT_TRUE(successes().empty());
        EXPECT_EQ(failures(), std::vector<QString>{c.told});
    }
}

} // namespace

namespace {

TEST_F(AsFoundTest, OnlyTheLastCellDifferingIsListedWrittenAndReadBack)
{
    const Cells cells = startingCells();
    ASSERT_EQ(cells[41], 34);
    wakeWith(cells);
    // Cell 41 is no editor's: only the board changes it.
    board.setEeprom(41, 200);
    forget();

    std::vector<QStringList> rows;
    captureTable(rows);
    choose("Compare with the values found at connect");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QStringList{"Cell_41", "200", "34", "200 -> 34"}));
    EXPECT_EQ(wireOf(board.transactions()), cellReads());

    forget();
    choose("Restore the values found at connect");
    EXPECT_EQ(wireOf(board.transactions()),
              cellReads() + writes({{41, 34}}) + reads(CmdReadEE, {41}) + FullRead);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[0].text.contains("1 cella")) << host.messages[0].text.toStdString();
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_EQ(boardCells(), cells);
}

// Real time until the board has taken the command it falls silent at; from then on each reading
// is a second later than the one before, so the silence times out at once while the answered
// transactions before it keep their real time-out.
class FastOnceSilent : public Clock {
public:
    FastOnceSilent(sim::BoardSimulator &board, int silentFrom)
        : m_board(board), m_from(silentFrom)
    {
    }
    QTime timeOfDay() override
    {
        if (m_board.transactionCount() <= m_from)
            m_last = QTime::currentTime();
        else
            m_last = m_last.addSecs(1);
        return m_last;
    }
    std::uint32_t tickCount() override { return std::uint32_t(QTime(0, 0).msecsTo(timeOfDay())); }

private:
    sim::BoardSimulator &m_board;
    int m_from;
    QTime m_last = QTime::currentTime();
};

TEST_F(AsFoundTest, ALinkDroppedDuringTheBlockKeepsNothingAndTheNextWakeReadsItAgain)
{
    const Cells first = startingCells();
    wakeWith(first);
    const QString firstFile = bench->procs.asFound->keptFile();
    const QDir folder(work.path("as-found"));
    const QStringList filesBefore = folder.entryList({"*.VPE"}, QDir::Files);

    // Another board wakes; it stops answering at the 21st of the block's 42 reads.
    const Cells second = pattern(100, 3);
    putCells(second);
    board.clearTransactions();
    const int silentAt = board.transactionCount() + int(FullRead.size()) + 20;
    board.silentFrom(silentAt);
    FastOnceSilent clock(board, silentAt);
    {
        ClockScope scope(&clock);
        ASSERT_TRUE(wake());
        bench->tick();
    }
    EXPECT_FALSE(bench->session->linkOnLine());
    board.silentFrom(-1);
    Wire expected = FullRead;
    for (int n = 0; n <= 20; ++n)
        expected.emplace_back(CmdReadEE, n);
    // The unanswered read's argument never went out.
    expected.back().second = 0;
    EXPECT_EQ(wireOf(board.transactions()), expected);
    // The set and the file are still the last complete ones.
    EXPECT_EQ(asFound(), first);
    EXPECT_EQ(bench->procs.asFound->keptFile(), firstFile);
    EXPECT_EQ(folder.entryList({"*.VPE"}, QDir::Files), filesBefore);

    // Its next wake reads the whole block and keeps it.
    wakeWith(second);
    const Wire wire = wireOf(board.transactions());
    ASSERT_GE(wire.size(), FullRead.size() + 42);
    EXPECT_EQ(Wire(wire.begin(), wire.begin() + long(FullRead.size() + 42)),
              FullRead + cellReads());
    EXPECT_EQ(asFound(), second);
    EXPECT_NE(bench->procs.asFound->keptFile(), firstFile);
    EXPECT_EQ(folder.entryList({"*.VPE"}, QDir::Files).size(), filesBefore.size() + 1);
    const vpe::Parsed parsed = vpe::read(bench->procs.asFound->keptFile());
    ASSERT_TRUE(parsed.contents.has_value());
    Cells inFile{};
    for (int n = 0; n < 42; ++n)
        inFile[std::size_t(n)] = parsed.contents->cells[std::size_t(n)];
    EXPECT_EQ(inFile, second);
}

} // namespace
