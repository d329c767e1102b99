// The board as it was found at connect: the set kept after the first full read of a wake, the
// comparison with it or with a file, and putting it back, against the simulated board.
#include "files_fixture.h"

#include "core/board_addresses.h"
#include "files/as_found_file.h"
#include "files_ui/as_found.h"
#include "files_ui/kes_file.h"
#include "files/vpe_format.h"
#include "link/board_session.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// Two settings the test changes, and what it changes them to.
constexpr int SwitchAt = 25, SwitchTo = 30;
constexpr int LimiterAt = 60, LimiterTo = 65;

class AsFoundTest : public FilesTest {
protected:
    AppOptions appOptions() const override
    {
        AppOptions options;
        options.asFoundFolder = work.path("as-found");
        return options;
    }
    // The cells on the board, then a wake: the window reads them and keeps them as found.
    void wakeWith(const Cells &cells)
    {
        putCells(cells);
        board.clearTransactions();
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] {
            return main->Board->LinkOnLine && !main->Board->ReloadPending
                   && main->asFound().found().has_value() && asFound() == cells;
        }));
        main->TimerControl->stop();
    }
    Cells asFound()
    {
        Cells c{};
        if (const auto &found = main->asFound().found())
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
    // The menu entry of the board parameter group with this text.
    void choose(const QString &entry)
    {
        const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
        QAction *wanted = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == entry)
                wanted = a;
        ASSERT_NE(wanted, nullptr) << entry.toStdString();
        wanted->trigger();
    }
};

TEST_F(AsFoundTest, TheMenuOffersTheThreeEntries)
{
    EXPECT_EQ(main->Var.BoardParamGroup->contextMenuPolicy(), Qt::CustomContextMenu);
    const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Compare with a file...",
                                  "Compare with the values found at connect",
                                  "Restore the values found at connect"}));
}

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
    EXPECT_FALSE(before.contains(QFileInfo(main->asFound().keptFile()).fileName()));
    EXPECT_TRUE(kept.contains(QFileInfo(main->asFound().keptFile()).fileName()));
    EXPECT_EQ(QFileInfo(main->asFound().keptFile()).absolutePath(), folder.absolutePath());
    const vpe::Parsed parsed = vpe::read(main->asFound().keptFile());
    ASSERT_TRUE(parsed.contents.has_value());
    Cells inFile{};
    for (int n = 0; n < 42; ++n)
        inFile[std::size_t(n)] = parsed.contents->cells[std::size_t(n)];
    EXPECT_EQ(inFile, cells);

    // A later full read (a page change) reads no block.
    board.clearTransactions();
    main->NoteBook->setCurrentIndex(Page::Switch);
    EXPECT_EQ(wireOf(board.transactions()), FullRead);

    // Another board's wake starts a new set.
    wakeWith(pattern(100, 3));
    EXPECT_EQ(asFound(), pattern(100, 3));
}

TEST_F(AsFoundTest, CompareListsExactlyTheTwoChangedCellsAndRestoreWritesOnlyThose)
{
    const Cells cells = startingCells();
    wakeWith(cells);
    main->Sw.Soglia_Comm_Scrollbar->setValue(SwitchTo);
    main->Sw.Soglia_Lim_Scrollbar->setValue(LimiterTo);
    ASSERT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchTo);
    ASSERT_EQ(board.eeprom(Cell::Soglia_Lim), LimiterTo);
    forget();

    std::vector<QStringList> rows;
    const QByteArray shot = qgetenv("KES_AS_FOUND_SCREENSHOT");
    captureTable(rows, QString::fromLocal8Bit(shot));
    choose("Compare with the values found at connect");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"23  Soglia_Comm", "30", "3000 RPM", "25", "2500 RPM"}));
    EXPECT_EQ(rows[1], (QStringList{"31  Soglia_Lim", "65", "6500 RPM", "60", "6000 RPM"}));
    EXPECT_EQ(writesOnTheWire(), Wire{});

    forget();
    choose("Restore the values found at connect");
    EXPECT_EQ(writesOnTheWire(), writes({{Cell::Soglia_Comm, SwitchAt}, {Cell::Soglia_Lim, LimiterAt}}));
    // Asked first, then told it was done.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Question);
    EXPECT_TRUE(host.messages[0].text.contains("2 cell(s)")) << host.messages[0].text.toStdString();
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_EQ(boardCells(), cells);
    // The window shows the board again.
    EXPECT_EQ(main->Sw.Soglia_Comm_Scrollbar->value(), SwitchAt);
    EXPECT_EQ(main->Sw.Soglia_Lim_Scrollbar->value(), LimiterAt);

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
    main->Board->ReloadPending = true;
    choose("Restore the values found at connect");
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_TRUE(host.messages.empty());
    main->Board->ReloadPending = false;

    goOffLine();
    forget();
    choose("Restore the values found at connect");
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], main->line(TextLine::NotOnLine));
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
    EXPECT_EQ(rows[0][0], "13  SogliaLambda");
    EXPECT_EQ(rows[0][4], "2.500 Volt");
    EXPECT_EQ(rows[1][0], "19  Heating");
    EXPECT_EQ(rows[1][1], QString::number(cells[Cell::Heating]));
    EXPECT_EQ(rows[1][3], QString::number(cells[Cell::Heating] + 1));
    EXPECT_EQ(writesOnTheWire(), Wire{});
    EXPECT_EQ(boardCells(), cells);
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
    EXPECT_FALSE(main->Board->LinkOnLine);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), SwitchAt);
    EXPECT_EQ(board.eeprom(Cell::Soglia_Lim), LimiterTo);
    EXPECT_TRUE(successes().empty());
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_TRUE(failures()[0].contains("after 1 of 2 writes and 0 of 2 read-backs"))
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
    EXPECT_TRUE(failures()[0].contains("Soglia_Lim (31): 70 instead of 60"))
        << failures()[0].toStdString();
    EXPECT_FALSE(failures()[0].contains("Soglia_Comm")) << failures()[0].toStdString();
    // The window shows what the board really holds.
    EXPECT_EQ(main->Sw.Soglia_Lim_Scrollbar->value(), 70);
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

} // namespace
