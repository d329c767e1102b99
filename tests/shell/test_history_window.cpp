// The service history in the main window on line with the simulated board: F3 opens the
// "Vehicle and job" dialog and F4 the history window; the window finds a job by plate, shows its
// cells as found and as left with those that differ marked, fetches a long history a page at a
// time, and prints the job sheet, read back here from its PDF.
#include "kes_window_fixture.h"

#include "core/cell_texts.h"
#include "history/store.h"
#include "history_ui/history_form.h"
#include "history_ui/job_list_model.h"
#include "history_ui/window_jobs.h"
#include "shell/kes_main.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

class HistoryWindowTest : public WindowOnBoardTest {
protected:
    AppOptions appOptions() const override
    {
        AppOptions options;
        options.asFoundFolder = work.path("as-found");
        options.journalFolder = work.path("journal");
        // pdfLines() reads this same path, so the two names must change together.
        options.printToPdf = work.path("sheet.pdf");
        return options;
    }
    void press(int key)
    {
        // sendEvent delivers the key straight to the main window and returns after it was handled,
        // so the tests need neither keyboard focus nor a wait.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &event);
    }
    // Opens the database file anew on each call, so what a test reads comes from the file and not
    // from objects the window holds. When opening fails the error is recorded and null is
    // returned.
    std::unique_ptr<history::Store> store() const
    {
        QString error;
        auto s = history::Store::open(work.path("history.sqlite"), &error);
        EXPECT_NE(s, nullptr) << error.toStdString();
        return s;
    }
    // An earlier job that came in with Soglia_Comm at 20 and TimeH at 4 and left with 35 and 6.
    history::Job earlierJob() const
    {
        history::Job job = history::Job::begin("window");
        job.start = QDateTime(QDate(2026, 11, 2), QTime(9, 0));
        job.end = QDateTime(QDate(2026, 11, 2), QTime(10, 0));
        job.fitter = "Rossi";
        job.vehicle = {"AB 123 CD", "ZFA18800000123456", "Fiat Punto", 84210};
        history::Cells found{};
        // Each cell gets its own value, 10 plus its number, so a value shown in the wrong row is
        // noticed. Cell 30, OptionFlags, thus holds 40.
        for (int i = 0; i < Cell::BlockSize; ++i)
            found[std::size_t(i)] = std::uint8_t(10 + i);
        found[Cell::Soglia_Comm] = 20;
        found[Cell::TimeH] = 4;
        // The set as left starts as a copy of the set as found, so exactly the two cells changed
        // below differ.
        history::Cells left = found;
        left[Cell::Soglia_Comm] = 35;
        left[Cell::TimeH] = 6;
        job.asFound = found;
        job.asLeft = left;
        // The changes stand in order of time, at 09:05 and 09:06, which makes Soglia_Comm the
        // second row (index 1) of the table of changes.
        job.changes = {{job.start.addSecs(300), "TimeHSpin", Cell::TimeH, 4, 6, "stored"},
                       {job.start.addSecs(360), "Soglia_Comm_Scrollbar", Cell::Soglia_Comm, 20,
                        35, "stored"}};
        job.calibrations = {{job.start.addSecs(900), "rpm setting", "", true}};
        return job;
    }
    THistoryForm *historyWindow() const
    {
        // Only a visible window counts, because a closed one can still be among the top-level
        // widgets until it is deleted.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<THistoryForm *>(w); form && form->isVisible())
                return form;
        return nullptr;
    }
    // The lines with text of the PDF, and its pages.
    QStringList pdfLines(int *pages) const
    {
        const QString tool = QStringLiteral(KES_PDFTOTEXT);
        // A missing tool is a failure and not a skip, so the sheet cannot go unchecked unnoticed.
        // ADD_FAILURE is used because a fatal assertion cannot stand in a function that returns a
        // value.
        if (tool.isEmpty()) {
            ADD_FAILURE() << "pdftotext (poppler-utils) is needed to read the job sheet";
            return {};
        }
        QProcess p;
        // With -layout, texts side by side on the page stay on one line; the final "-" sends the
        // result to standard output.
        p.start(tool, {"-layout", work.path("sheet.pdf"), "-"});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed";
            return {};
        }
        // pdftotext ends each page with a form feed, so their number is the number of pages.
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        *pages = int(text.count(QChar('\f')));
        // simplified() reduces the runs of spaces that -layout puts in to single ones, so tests
        // can compare whole lines. Empty lines are dropped, which makes the first entry the first
        // printed text.
        QStringList out;
        for (const QString &line : text.split('\n')) {
            // The PDF's font joins "fi" into one glyph, which pdftotext gives as a ligature.
            const QString t =
                line.normalized(QString::NormalizationForm_KC).simplified().remove(QChar('\f'));
            if (!t.isEmpty())
                out << t;
        }
        return out;
    }
};

TEST_F(HistoryWindowTest, F3OpensTheVehicleDialogAndF4TheHistoryWindow)
{
    press(Qt::Key_F3);
    // Comparing the whole list also shows that F3 opened one dialog and no other.
    EXPECT_EQ(host.otherDialogs, std::vector<QString>{"VehicleForm"});
    EXPECT_EQ(historyWindow(), nullptr);
    press(Qt::Key_F4);
    THistoryForm *form = historyWindow();
    ASSERT_NE(form, nullptr);
    // The job of this connection is the newest.
    ASSERT_GE(form->model().rowCount(), 1);
    // Row 0 is the newest job; the uid ties it to the one the main window is keeping for this
    // connection.
    EXPECT_EQ(form->model().summary(0)->uid, main->jobs().job()->uid);
    form->close();
}

TEST_F(HistoryWindowTest, AJobFoundByPlateShowsItsCellsSideBySideWithTheChangedOnesMarked)
{
    history::Job earlier = earlierJob();
    // Saved before the window is opened, so the job is already there when the list is first read.
    ASSERT_TRUE(store()->save(earlier));
    THistoryForm *form = main->openHistory();
    // Part of the plate in small letters must find "AB 123 CD". The single row also shows that the
    // connection's own job was filtered out.
    form->PlateEdit->setText("ab 123");
    form->applyFilter();
    ASSERT_EQ(form->model().rowCount(), 1);
    form->JobTable->selectRow(0);
    ASSERT_TRUE(form->shownJob());
    EXPECT_EQ(form->shownJob()->uid, earlier.uid);
    EXPECT_TRUE(form->VehicleLabel->text().contains("AB 123 CD"));
    EXPECT_TRUE(form->VehicleLabel->text().contains("ZFA18800000123456"));

    QTableWidget *cells = form->CellsTable;
    ASSERT_EQ(cells->rowCount(), 42);
    // Goes through all the cells, so a mark or bold type on an unchanged cell fails as well as a
    // missing one on the two that changed.
    for (int cell = 0; cell < 42; ++cell) {
        const bool changed = cell == Cell::Soglia_Comm || cell == Cell::TimeH;
        EXPECT_EQ(cells->item(cell, 0)->text(), changed ? "≠" : "") << "cell " << cell;
        EXPECT_EQ(cells->item(cell, 2)->font().bold(), changed) << "cell " << cell;
    }
    // The cell as the pages name it, and an option byte by its options, not as a number.
    EXPECT_EQ(cells->item(Cell::Soglia_Comm, 1)->text(),
              "23  Commutazione > Soglia commutazione (Soglia_Comm)");
    // Cell 30 was saved as 10 + 30 = 40, which is 0x20 + 0x08. The first of these must come out
    // under the other bits and the second through the named options.
    const QString options = cells->item(Cell::OptionFlags, 3)->text();
    EXPECT_TRUE(options.contains("Emergenza: ")) << options.toStdString();
    // 40 = 0x28: the bit no radio shows stands apart, the byte is never shown whole.
    EXPECT_FALSE(options.contains("0x28")) << options.toStdString();
    EXPECT_TRUE(options.endsWith("altri bit: 0x20")) << options.toStdString();
    // The tables show values in the editors' units: Soglia_Comm counts in hundreds, so 20 and 35
    // read 2000 and 3500 RPM, and TimeH in steps of 25, so 4 and 6 read 100 and 150.
    EXPECT_EQ(cells->item(Cell::Soglia_Comm, 2)->text(), "2000 RPM");
    EXPECT_EQ(cells->item(Cell::Soglia_Comm, 3)->text(), "3500 RPM");
    EXPECT_EQ(cells->item(Cell::TimeH, 2)->text(), "100");
    EXPECT_EQ(cells->item(Cell::TimeH, 3)->text(), "150");
    ASSERT_EQ(form->ChangesTable->rowCount(), 2);
    EXPECT_EQ(form->ChangesTable->item(1, 1)->text(), "Soglia_Comm_Scrollbar");
    // The cell as the pages name it.
    EXPECT_EQ(form->ChangesTable->item(1, 2)->text(),
              "23  Commutazione > Soglia commutazione (Soglia_Comm)");
    EXPECT_EQ(form->ChangesTable->item(1, 3)->text(), "2000 RPM");
    EXPECT_EQ(form->ChangesTable->item(1, 4)->text(), "3500 RPM");
    ASSERT_EQ(form->CalibrationsTable->rowCount(), 1);
    // A calibration that changed nothing, in the window's language.
    EXPECT_EQ(form->CalibrationsTable->item(0, 2)->text(), "nessun parametro modificato");
    form->close();
}

TEST_F(HistoryWindowTest, TheJobSheetNamesTheWorkshopTheVehicleAndWhatChangedOnOnePage)
{
    history::Job earlier = earlierJob();
    ASSERT_TRUE(store()->save(earlier));
    THistoryForm *form = main->openHistory();
    // The workshop's name through the window's settings dialog.
    host.answers["HistorySettingsForm"] = [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("WorkshopEdit")->setText("Autogas Rossi, Torino");
        dialog->findChild<QPushButton *>("OKBtn")->click();
    };
    form->SettingsBtnClick();
    // The plate is typed without the spaces it was saved with, and must still be found.
    form->PlateEdit->setText("AB123CD");
    form->applyFilter();
    ASSERT_EQ(form->model().rowCount(), 1);
    form->JobTable->selectRow(0);
    form->PrintSheetBtn->click();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text.toStdString();

    int pages = 0;
    const QStringList lines = pdfLines(&pages);
    EXPECT_EQ(pages, 1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "Autogas Rossi, Torino");
    EXPECT_TRUE(lines.filter("AB 123 CD").size() == 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("Fiat Punto").size() == 1);
    // contains() on a string list matches a whole line, so this is the line of the change; the
    // value as left is looked for on a line of its own below.
    EXPECT_TRUE(lines.contains("Soglia_Comm: 2000 RPM → 3500 RPM")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("TimeH: 100 → 150"));
    // Every parameter as left, once.
    EXPECT_TRUE(lines.contains("Soglia_Comm: 3500 RPM"));
    EXPECT_TRUE(lines.contains("TimeH: 150"));
    for (int cell = 0; cell < 42; ++cell) {
        int shown = 0;
        // The colon after the name keeps a longer name with the same beginning from being counted,
        // and lines with an arrow are left out as changes. Soglia_Comm has both kinds of line and
        // still counts once.
        for (const QString &line : lines)
            shown += line.startsWith(cellName(cell) + ": ") && !line.contains("→");
        EXPECT_EQ(shown, 1) << cellName(cell).toStdString();
    }
    // The workshop's name is kept for the next start.
    EXPECT_EQ(history::Settings(work.path("kestrilon.conf")).workshop(), "Autogas Rossi, Torino");
    form->close();
}

TEST_F(HistoryWindowTest, AnOpenHistoryWindowFollowsAChangeOfLanguage)
{
    // The window stays open through both changes, since what is tested is that existing texts are
    // replaced, not that a new window starts in the right language.
    THistoryForm *form = main->openHistory();
    EXPECT_EQ(form->windowTitle(), "Storico interventi");
    EXPECT_EQ(form->PrintSheetBtn->text(), "Stampa scheda di lavoro");
    TRadioGroup *radio = main->Var.RadioLanguage;
    ASSERT_GE(radio->count(), 2);
    // The change reaches the windows through the event loop.
    radio->button(1)->click();
    // Only the title is waited for. The button and the column heading are checked right after it,
    // so they must change in the same pass.
    ASSERT_TRUE(waitUntil([&] { return form->windowTitle() == "Service history"; }));
    EXPECT_EQ(form->PrintSheetBtn->text(), "Print job sheet");
    EXPECT_EQ(form->model().headerData(JobListModel::PlateColumn, Qt::Horizontal, Qt::DisplayRole),
              "Plate");
    radio->button(0)->click();
    ASSERT_TRUE(waitUntil([&] { return form->windowTitle() == "Storico interventi"; }));
    EXPECT_EQ(form->model().headerData(JobListModel::PlateColumn, Qt::Horizontal, Qt::DisplayRole),
              "Targa");
    form->close();
}

TEST_F(HistoryWindowTest, AServerAddressCarryingAPasswordIsNeverKept)
{
    THistoryForm *form = main->openHistory();
    // The address is typed together with a workshop name, to see what becomes of a valid entry
    // beside a refused one.
    host.answers["HistorySettingsForm"] = [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("WorkshopEdit")->setText("Autogas Rossi");
        dialog->findChild<QLineEdit *>("DatabaseEdit")->setText("postgresql://kes:secret@db/history");
        dialog->findChild<QPushButton *>("OKBtn")->click();
    };
    form->SettingsBtnClick();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Critical);
    // Read afresh from the file: both entries must be empty, so a refused address keeps the
    // workshop's name from being stored too.
    const history::Settings kept(work.path("kestrilon.conf"));
    EXPECT_EQ(kept.database(), "");
    EXPECT_EQ(kept.workshop(), "");
    QFile file(work.path("kestrilon.conf"));
    // The file need not exist when nothing was saved, so its content is searched only if it can be
    // opened.
    if (file.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(file.readAll().contains("secret"));
    }
    form->close();
}

TEST_F(HistoryWindowTest, ALongHistoryIsFetchedAPageAtATimeAsTheListScrolls)
{
    {
        // The inner block closes this store before the window opens the history.
        const auto s = store();
        ASSERT_TRUE(s);
        // Asks SQLite not to wait for the disk after each write, to shorten the thousand saves;
        // the checks below do not depend on it.
        QSqlDatabase::database(QSqlDatabase::connectionNames().back()).exec("PRAGMA synchronous = OFF");
        for (int i = 0; i < 1000; ++i) {
            history::Job job = history::Job::begin("window");
            // The jobs start a minute apart, so no two share a start time, and the plates run from
            // "FG 000" to "FG 999".
            job.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(60LL * i);
            job.vehicle.plate = QStringLiteral("FG %1").arg(i, 3, 10, QLatin1Char('0'));
            ASSERT_TRUE(s->save(job));
        }
    }
    THistoryForm *form = main->openHistory();
    // The view fetches its rows while events are processed, so the count is read only after this.
    QApplication::processEvents();
    // The connection's own job and the thousand; the view asked for its first page only.
    EXPECT_EQ(form->model().total(), 1001);
    EXPECT_EQ(form->model().rowCount(), JobListModel::PageSize);
    form->JobTable->scrollToBottom();
    QApplication::processEvents();
    // Reaching the bottom must bring one further page and not the rest. With 1001 jobs this holds
    // only while PageSize is at most 500.
    EXPECT_EQ(form->model().rowCount(), 2 * JobListModel::PageSize);
    form->close();
}

TEST_F(HistoryWindowTest, ClosingTheWindowGivesTheJobWhatTheBoardHoldsAsItsSetAsLeft)
{
    // Gives the board a known Soglia_Comm and has the window read it, before the expected set is
    // taken from the board's own memory.
    readWith({{Cell::Soglia_Comm, 33}});
    history::Cells held{};
    for (int i = 0; i < Cell::BlockSize; ++i)
        held[std::size_t(i)] = board.eeprom(i);
    // The uid is copied while the window still has its job, because closing ends that job and it
    // is then looked up in the database.
    const QString uid = main->jobs().job()->uid;
    main->close();
    const auto job = store()->jobByUid(uid);
    ASSERT_TRUE(job);
    // A valid end time shows that the job was finished on closing, not merely saved in passing.
    EXPECT_TRUE(job->end.isValid());
    EXPECT_EQ(job->asLeft, held);
}

} // namespace
