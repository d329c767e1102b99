// The window's jobs against the simulated board, through the procedures as the window wires
// them: a job made from the window (the vehicle through its dialog, two editor changes, a
// calibration, a recording, a report, the as-left set at the link's drop) found again by plate
// with exactly those rows; the vehicle an earlier job left the board's cells with, offered at
// the next connect and never filled in unasked; and a history that cannot be written, said once
// while every write to the board goes on.
#include "kes_pages_fixture.h"
#include "kes_test_disk.h"

#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "files_ui/kes_file.h"
#include "files_ui/kes_prn.h"
#include "history/store.h"
#include "history_ui/vehicle_form.h"
#include "history_ui/window_jobs.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace kestest;

namespace {

// A job's row without its time.
struct Row {
    QString source;
    int cell;
    // Empty when the value before the write was not known, which is a different thing from an old
    // value of 0.
    std::optional<int> oldRaw;
    int newRaw;
    QString outcome;
    // Compares field by field, so an EXPECT_EQ on two vectors of rows checks their number, their
    // order and each value in them.
    friend bool operator==(const Row &, const Row &) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failed comparison then prints readable rows instead of raw bytes.
void PrintTo(const Row &r, std::ostream *os)
{
    *os << "{" << r.source.toStdString() << ", cell " << r.cell << ", old "
        << (r.oldRaw ? std::to_string(*r.oldRaw) : std::string("not known")) << ", new "
        << r.newRaw << ", " << r.outcome.toStdString() << "}";
}

// Leaves out the time of each change, which a test cannot know beforehand, so that the rest can be
// compared with rows written out in the test.
std::vector<Row> rowsOf(const history::Job &job)
{
    std::vector<Row> out;
    // The old value is rebuilt as an optional of int: an unknown one stays empty and does not turn
    // into a 0.
    for (const history::JobChange &c : job.changes)
        out.push_back({c.source, c.cell, c.oldRaw ? std::optional<int>(*c.oldRaw) : std::nullopt,
                       c.newRaw, c.outcome});
    return out;
}

// Status 1 offers the RPM setting; 4 cylinders with 2 coils: option 0x42, constant 0x61A8.
const std::map<int, int> StartCells = {{Cell::BoardStatus, 1},    {Cell::RPMOption, 0x42},
                                       {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8},
                                       {Cell::TimeH, 4},          {Cell::Soglia_Comm, 20}};
// Put into the board's RAM by putStartCells and expected again in the stored job.
constexpr int HardwareVersion = 3;
// The option list's item of 6 cylinders with 1 coil: code 0x61, constant 8333 = 0x208D.
constexpr int SixCylindersOneCoil = 10;

// Tests act through the bench and then judge the result from a store of their own, opened on the
// same history file. What they compare is therefore what reached the file, not what the window
// still holds in memory.
class WindowJobsTest : public PagesOnBoardTest {
protected:
    void SetUp() override
    {
        PagesOnBoardTest::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so without this
        // check the bench would be built on a board that did not start properly.
        if (HasFatalFailure())
            return;
        // The cells go in before the bench is made, because the connect reads them and the job
        // takes them as the cells it found.
        putStartCells();
        makeBench();
    }
    // The options are taken when a bench is built. A test that changes historyFile or reportPdf
    // has to build the bench again before the change counts.
    PageBench::Options benchOptions() const override
    {
        PageBench::Options o = PagesOnBoardTest::benchOptions();
        o.printToPdf = work.path(reportPdf);
        if (!historyFile.isEmpty())
            o.historyDb = historyFile;
        return o;
    }
    // Also called between the cases of a loop, to undo what the case before wrote: TimeH goes back
    // from 6 to 4, for example. Cells outside StartCells keep what they hold.
    void putStartCells()
    {
        for (const auto &[cell, value] : StartCells)
            board.setEeprom(cell, std::uint8_t(value));
        board.setRam(Ram::HardwareVersion, HardwareVersion);
    }
    // Reads the simulator directly and not over the link, so the expected cells do not depend on
    // what the window believes the board holds.
    history::Cells boardCells() const
    {
        history::Cells cells{};
        for (int i = 0; i < Cell::BlockSize; ++i)
            cells[std::size_t(i)] = board.eeprom(i);
        return cells;
    }
    // With no historyFile set, this path has to be the one the base's bench options use, or the
    // test would look into another file than the window writes. A failure to open is reported with
    // the store's own error, and null is returned.
    std::unique_ptr<history::Store> store() const
    {
        QString error;
        auto s = history::Store::open(historyFile.isEmpty() ? work.path("history.sqlite")
                                                            : historyFile,
                                      &error);
        EXPECT_NE(s, nullptr) << error.toStdString();
        return s;
    }
    // The reference belongs to the present bench; fetch it again after a bench is rebuilt.
    WindowJobs &jobs() { return *bench->procs.jobs; }

    // The tester pressed, the RPM setting chosen in the menu, the option of 6 cylinders with
    // one coil chosen in its dialog, and "Ok".
    void runRpmSettingWithOk()
    {
        TGiriForm giri;
        TLambdaForm lambda;
        TCalibrationForm gas;
        // The calibration gets pointers to forms on this function's stack, so they are taken back
        // at the end, before the forms are destroyed.
        bench->procs.calibration->setDialogs({&giri, &lambda, &gas});
        host.answer = [](QDialog *dialog) -> int {
            auto *menu = qobject_cast<TSelectTarat *>(dialog);
            if (!menu)
                return QDialog::Rejected;
            // The click is queued first and runs inside the loop that exec starts. Clicked
            // directly, the button would act before the menu was being executed.
            QTimer::singleShot(0, menu->TaraGiriBtn, &QPushButton::click);
            return dialog->exec();
        };
        // The press below does not return until the setting is over, so the dialog is worked from
        // a timer that fires in the event loop running meanwhile.
        QTimer ok;
        ok.setInterval(20);
        QObject::connect(&ok, &QTimer::timeout, [&] {
            if (!giri.isVisible())
                return;
            // One step per tick: the first tick with the form visible chooses the option, and
            // later ones wait until the board's cell holds 0x61 before pressing "Ok". Pressing at
            // once could close the dialog before the write has reached the board.
            if (giri.RPMOptionCombo->ItemIndex() != SixCylindersOneCoil)
                giri.RPMOptionCombo->setItemIndex(SixCylindersOneCoil);
            else if (board.eeprom(Cell::RPMOption) == 0x61)
                giri.OkBtn->click();
        });
        ok.start();
        bench->procs.DES_PulsanteClick();
        host.answer = nullptr;
        bench->procs.calibration->setDialogs({});
    }

    // Matching by the start lets a test leave out the part of a message it cannot foretell, such
    // as the reason for a failure.
    std::vector<QString> messagesStartingWith(const QString &start) const
    {
        std::vector<QString> out;
        for (const auto &m : host.messages)
            if (m.text.startsWith(start))
                out.push_back(m.text);
        return out;
    }

    // Empty means the base's own history file; a test sets a path here to get a separate one.
    QString historyFile;
    QString reportPdf = "report.pdf";
};

TEST_F(WindowJobsTest, AJobFromTheWindowIsFoundByPlateWithExactlyItsRows)
{
    // Taken before anything is written: it is the expected as-found block, and also the base from
    // which the expected as-left block is made.
    const history::Cells found = boardCells();
    host.answers["VehicleForm"] = [](QDialog *dialog) {
        auto *form = qobject_cast<TVehicleForm *>(dialog);
        ASSERT_NE(form, nullptr);
        form->PlateEdit->setText("AB 123 CD");
        // Typed in small letters on purpose: the stored job is expected to hold the VIN in
        // capitals.
        form->VinEdit->setText("zfa18800000123456");
        form->MakeModelEdit->setText("Fiat Punto");
        form->OdometerEdit->setText("84210");
        form->FitterEdit->setText("Rossi");
        form->OKBtn->click();
    };
    jobs().VehicleClick();
    // The cell counts in steps of 25: 150 is stored as 6, and the 100 set in the last test as 4.
    bench->Eng.TimeHSpin->setValue(150);
    bench->Sw.Soglia_Comm_Scrollbar->setValue(35);
    runRpmSettingWithOk();
    // A recording is told when it starts, not when it stops.
    ASSERT_TRUE(bench->procs.recorder->start(work.path("live.csv"), false));
    host.answers["PrintForm"] = [](QDialog *dialog) {
        qobject_cast<TPrintForm *>(dialog)->PrintButton->click();
    };
    bench->procs.PrintBtnClick();
    bench->procs.recorder->stop();
    goOffLine();
    // Confirms that the board itself took both editor changes before the history's account of them
    // is judged.
    ASSERT_EQ(board.eeprom(Cell::TimeH), 6);
    ASSERT_EQ(board.eeprom(Cell::Soglia_Comm), 35);

    const auto s = store();
    ASSERT_TRUE(s);
    history::JobFilter byPlate;
    // Small letters and no spaces, and yet it has to find "AB 123 CD".
    byPlate.plate = "ab123";
    const std::vector<history::JobSummary> list = s->list(byPlate, 10, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].plate, "AB 123 CD");
    // One row per changed cell: two from the editors and three from the RPM setting, which changes
    // the option and both halves of the constant.
    EXPECT_EQ(list[0].changes, 5);
    const std::optional<history::Job> job = s->job(list[0].id);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->vehicle, (history::Vehicle{"AB 123 CD", "ZFA18800000123456", "Fiat Punto", 84210}));
    EXPECT_EQ(job->fitter, "Rossi");
    EXPECT_EQ(job->origin, "window");
    EXPECT_EQ(job->hardwareVersion, HardwareVersion);
    EXPECT_EQ(job->asFound, found);
    history::Cells left = found;
    left[Cell::TimeH] = 6;
    left[Cell::Soglia_Comm] = 35;
    left[Cell::RPMOption] = 0x61;
    // The constant 8333 is split over two cells: 0x20 * 256 + 0x8D = 8192 + 141.
    left[Cell::RPMConstHigh] = 0x20;
    left[Cell::RPMConstLow] = 0x8D;
    EXPECT_EQ(job->asLeft, left);
    EXPECT_TRUE(job->end.isValid());
    EXPECT_LE(job->start, job->end);
    // The two editors, then the option chosen in the RPM setting (its write of the option it
    // opened with changed nothing, so it is no row).
    EXPECT_EQ(rowsOf(*job), (std::vector<Row>{{"TimeHSpin", 17, 4, 6, "stored"},
                                              {"Soglia_Comm_Scrollbar", 23, 20, 35, "stored"},
                                              {"calibration: rpm setting", 32, 0x42, 0x61, "stored"},
                                              {"calibration: rpm setting", 21, 0x61, 0x20, "stored"},
                                              {"calibration: rpm setting", 22, 0xA8, 0x8D, "stored"}}));
    ASSERT_EQ(job->calibrations.size(), 1u);
    EXPECT_EQ(job->calibrations[0].procedure, "rpm setting");
    // The cells are named in the order of their numbers (21, 22, 32), while the rows above stand
    // in the order of writing, with the option first. Constants are in decimal (0x61 is 97, 0x20
    // is 32), and the option is given by its description.
    EXPECT_EQ(job->calibrations[0].result, "RPMConstHigh: 97 → 32; RPMConstLow: 168 → 141; "
                                           "RPMOption: 4 Cil - 2 Bob → 6 Cil - 1 Bob");
    EXPECT_TRUE(job->calibrations[0].kept);
    ASSERT_EQ(job->events.size(), 2u);
    EXPECT_EQ(job->events[0].kind, "recording");
    EXPECT_EQ(job->events[0].detail, work.path("live.csv"));
    EXPECT_EQ(job->events[1].kind, "report");
    EXPECT_EQ(job->events[1].detail, work.path("report.pdf"));
    // The fitter's name is remembered for the next job.
    EXPECT_EQ(history::Settings(work.path("kestrilon.conf")).fitter(), "Rossi");
}

TEST_F(WindowJobsTest, AVehicleEnteredBeforeTheBoardWakesGoesWithTheJobItsConnectBegins)
{
    // An earlier job left a board with these cells: with the vehicle given, nothing is offered.
    {
        history::Job earlier = history::Job::begin("window");
        earlier.vehicle.plate = "ZZ 999 ZZ";
        earlier.asLeft = boardCells();
        ASSERT_TRUE(store()->save(earlier));
    }
    // Destroyed first, because the assignment below would otherwise build the new bench while the
    // old one still held the board's device.
    bench.reset();
    // Built directly and not with makeBench, which would connect as well; here the dialog has to
    // open while there is no job yet.
    bench = std::make_unique<PageBench>(QString::fromStdString(board.devicePath()), benchOptions());
    ASSERT_EQ(jobs().job(), nullptr);
    QString note;
    host.answers["VehicleForm"] = [&note](QDialog *dialog) {
        auto *form = qobject_cast<TVehicleForm *>(dialog);
        note = form->JobLabel->text();
        form->PlateEdit->setText("AB 123 CD");
        form->OKBtn->click();
    };
    jobs().VehicleClick();
    // In the fitter's language: the bench runs in Italian, as the shipped VUPE.CFG chooses.
    EXPECT_EQ(note, QString::fromUtf8("Nessuna centralina è ancora collegata: questo va con "
                                      "l'intervento del prossimo collegamento."));
    // Entering a vehicle begins no job by itself; the data waits for the connect.
    EXPECT_EQ(jobs().job(), nullptr);
    host.messages.clear();
    wakeAndRead();
    // An offer would come from the event loop, so it is given a turn to appear before its absence
    // is checked.
    QCoreApplication::processEvents();
    ASSERT_NE(jobs().job(), nullptr);
    EXPECT_EQ(jobs().job()->vehicle.plate, "AB 123 CD");
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text.toStdString();
}

TEST_F(WindowJobsTest, AFileSavedAndLoadedAreEventsOfTheJob)
{
    const QString file = work.path("AB123CD.VPE");
    // The same answer serves the save and the load, so both events are expected to name this file.
    host.answers["FileForm"] = [file](QDialog *dialog) {
        auto *form = qobject_cast<TFileForm *>(dialog);
        ASSERT_NE(form, nullptr);
        form->NomeEdit->setText(file);
        form->OKBtn->click();
    };
    bench->procs.SaveBtnClick();
    ASSERT_TRUE(QFileInfo::exists(file));
    bench->procs.LoadBtnClick();
    // A save that is refused is none: no file name.
    host.answers["FileForm"] = [](QDialog *dialog) {
        auto *form = qobject_cast<TFileForm *>(dialog);
        form->NomeEdit->setText("");
        form->OKBtn->click();
    };
    bench->procs.SaveBtnClick();

    // The link is still up and the job still open, so this also shows that events are stored as
    // they happen and not only at the end.
    const auto job = store()->jobByUid(jobs().job()->uid);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->events.size(), 2u);
    EXPECT_EQ(job->events[0].kind, "save");
    EXPECT_EQ(job->events[0].detail, file);
    EXPECT_EQ(job->events[1].kind, "load");
    EXPECT_EQ(job->events[1].detail, file);
}

TEST_F(WindowJobsTest, AReportThatWasNotPrintedIsNoEvent)
{
    // The folder does not exist, so the PDF cannot be written. The bench is built again to take up
    // the new path.
    reportPdf = "no-such-folder/report.pdf";
    makeBench();
    host.answers["PrintForm"] = [](QDialog *dialog) {
        qobject_cast<TPrintForm *>(dialog)->PrintButton->click();
    };
    bench->procs.PrintBtnClick();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, QMessageBox::Critical);
    const auto job = store()->jobByUid(jobs().job()->uid);
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->events.empty());
}

TEST_F(WindowJobsTest, ACalibrationCancelledAndOneKeptAreEachWrittenWithWhatTheyLeftChanged)
{
    // The state both calibrations below are compared with: their result text names the cells that
    // differ between this block and what was read last.
    const std::array<std::optional<std::uint8_t>, Cell::BlockSize> before = [&] {
        std::array<std::optional<std::uint8_t>, Cell::BlockSize> b{};
        for (int i = 0; i < Cell::BlockSize; ++i)
            b[std::size_t(i)] = board.eeprom(i);
        return b;
    }();
    // What a procedure that changed the option would leave on the board: 6 cylinders, 1 coil.
    readWith({{Cell::RPMOption, 0x61}});
    jobs().calibrationEnded("rpm setting", true, before);
    // With the option back at 0x42 the cells equal those in before, so the second calibration has
    // no difference to tell.
    readWith({{Cell::RPMOption, 0x42}});
    jobs().calibrationEnded("lambda", false, before);

    const auto job = store()->jobByUid(jobs().job()->uid);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->calibrations.size(), 2u);
    EXPECT_EQ(job->calibrations[0].procedure, "rpm setting");
    EXPECT_EQ(job->calibrations[0].result, "RPMOption: 4 Cil - 2 Bob → 6 Cil - 1 Bob");
    EXPECT_TRUE(job->calibrations[0].kept);
    EXPECT_EQ(job->calibrations[1].procedure, "lambda");
    // Nothing changed: no text, which the sheet and the window word in their language.
    EXPECT_EQ(job->calibrations[1].result, "");
    EXPECT_FALSE(job->calibrations[1].kept);
}

TEST_F(WindowJobsTest, AtTheNextConnectTheVehicleThatLeftTheseCellsIsOfferedNeverFilledIn)
{
    struct Case {
        const char *name;
        bool sameCells;
        int answer;
        bool dialogShown;
        history::Vehicle vehicle;
    } cases[] = {
        {"Yes fills the dialog, OK stores it", true, QMessageBox::Yes, true,
         {"AB 123 CD", "ZFA18800000123456", "Fiat Punto", std::nullopt}},
        {"No leaves the vehicle empty", true, QMessageBox::No, false, {}},
        {"a board holding other cells: no offer", false, QMessageBox::Yes, false, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A file for each case, so that the job stored for one case cannot be the source of an
        // offer in the next.
        historyFile = work.path(QStringLiteral("offer-%1.sqlite").arg(++n));
        putStartCells();
        history::Cells left = boardCells();
        // A single cell that differs by one, 5 instead of 4, has to be enough to prevent the
        // offer.
        if (!c.sameCells)
            left[Cell::TimeH] = std::uint8_t(left[Cell::TimeH] + 1);
        {
            history::Job earlier = history::Job::begin("window");
            // Fixed times, because the question quotes the day the vehicle was last seen.
            earlier.start = QDateTime(QDate(2026, 11, 2), QTime(9, 0));
            earlier.end = QDateTime(QDate(2026, 11, 2), QTime(10, 0));
            earlier.vehicle = {"AB 123 CD", "ZFA18800000123456", "Fiat Punto", 84210};
            earlier.asLeft = left;
            ASSERT_TRUE(store()->save(earlier));
        }
        host.messages.clear();
        host.otherDialogs.clear();
        host.answerBox = [&c](QMessageBox *) { return c.answer; };
        // Stays empty unless the vehicle dialog is opened, which is how the test tells below
        // whether it was shown.
        QStringList fields;
        host.answers["VehicleForm"] = [&fields](QDialog *dialog) {
            auto *form = qobject_cast<TVehicleForm *>(dialog);
            ASSERT_NE(form, nullptr);
            fields = {form->PlateEdit->text(), form->VinEdit->text(), form->MakeModelEdit->text(),
                      form->OdometerEdit->text()};
            form->OKBtn->click();
        };

        // Comes after the earlier job is stored and the answers are in place, since the connect
        // made here is what leads to the question.
        makeBench();
        // The question comes from the event loop, after the connect's full read.
        if (c.sameCells) {
            ASSERT_TRUE(waitUntil([&] { return !host.messages.empty(); }));
        }
        // Lets the dialog that follows a "Yes" run, and in the case without an offer gives a
        // mistaken question the chance to show itself.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        if (c.sameCells) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].icon, QMessageBox::Question);
            EXPECT_EQ(host.messages[0].text,
                      QString::fromUtf8("Sembra AB 123 CD (Fiat Punto), visto l'ultima volta il ")
                          + QLocale().toString(QDate(2026, 11, 2), QLocale::ShortFormat)
                          + ". Usare questo veicolo?");
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
        EXPECT_EQ(!fields.isEmpty(), c.dialogShown);
        if (c.dialogShown) {
            // The odometer is left empty although the earlier job had 84210: a reading from an
            // earlier visit is not offered as today's.
            EXPECT_EQ(fields, (QStringList{"AB 123 CD", "ZFA18800000123456", "Fiat Punto", ""}));
        }
        ASSERT_NE(jobs().job(), nullptr);
        // Checked both in the running job and in the file, so an answer that reached only one of
        // them fails.
        EXPECT_EQ(jobs().job()->vehicle, c.vehicle);
        const auto stored = store()->jobByUid(jobs().job()->uid);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->vehicle, c.vehicle);
        // This answer writes to the local fields, and the one for message boxes refers to the
        // current case, so both are removed before the iteration ends.
        host.answers.erase("VehicleForm");
        host.answerBox = nullptr;
    }
}

TEST_F(WindowJobsTest, AHistoryThatCannotBeWrittenIsSaidOnceAndTheBoardTakesEveryWrite)
{
    // A regular file where the history's folder would be: the file cannot be made.
    work.write("not-a-folder", "x");
    struct Case {
        const char *name;
        QString file;
        bool fullDisk;
        QString notice;
    } cases[] = {
        {"the file cannot be made", work.path("not-a-folder/history.sqlite"), false,
         QString::fromUtf8("Lo storico degli interventi non può essere tenuto: ")},
        {"the disk takes no more", work.path("full.sqlite"), true,
         QString::fromUtf8("L'intervento non può essere registrato in ") + work.path("full.sqlite")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        historyFile = c.file;
        putStartCells();
        host.messages.clear();
        // Made before the disk is limited: in the second case the history opens normally, and only
        // storing the job fails later.
        makeBench();
        {
            // Holds a limit only in the full-disk case, and lifts it at the end of this block,
            // before the part that needs room again.
            std::optional<FileSizeLimit> full;
            if (c.fullDisk) {
                full.emplace(0);
                // Without a limit in force the writes would succeed and the case would show
                // nothing.
                ASSERT_TRUE(full->active());
            }
            bench->Eng.TimeHSpin->setValue(150);
            // Checked before waiting for the notice: the write to the board does not depend on the
            // history's success.
            EXPECT_EQ(board.eeprom(Cell::TimeH), 6);
            ASSERT_TRUE(waitUntil([&] { return !messagesStartingWith(c.notice).empty(); }))
                << "not said";
            // A second change that cannot be stored either. The turns of the event loop after it
            // give a repeated notice time to appear before the count is taken.
            bench->Sw.Soglia_Comm_Scrollbar->setValue(35);
            EXPECT_EQ(board.eeprom(Cell::Soglia_Comm), 35);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(messagesStartingWith(c.notice).size(), 1u);
        }
        if (c.fullDisk) {
            // Room again: the next change stores the whole job, the rows it could not store too.
            bench->Eng.TimeHSpin->setValue(100);
            // The rows that could not be stored were kept in the running job, so this one
            // successful store brings them along. The last row's old value is the 6 written while
            // the disk was full.
            const auto job = store()->jobByUid(jobs().job()->uid);
            ASSERT_TRUE(job);
            EXPECT_EQ(rowsOf(*job), (std::vector<Row>{{"TimeHSpin", 17, 4, 6, "stored"},
                                                      {"Soglia_Comm_Scrollbar", 23, 20, 35, "stored"},
                                                      {"TimeHSpin", 17, 6, 4, "stored"}}));
        }
    }
}

} // namespace
