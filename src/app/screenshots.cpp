#include "app/screenshots.h"

#include "app/demo_board.h"
#include "calib/kes_gas.h"
#include "chart/kes_chart.h"
#include "files_ui/as_found.h"
#include "files_ui/changes_form.h"
#include "core/cell_texts.h"
#include "files_ui/report_print.h"
#include "history/job_sheet.h"
#include "history_ui/history_form.h"
#include "history_ui/job_list_model.h"
#include "history_ui/vehicle_form.h"
#include "history_ui/window_jobs.h"
#include "link/board_session.h"
#include "shell/kes_errr.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Time on each page before its picture is taken, so that a few monitor ticks have run.
constexpr int ScreenshotSettleMs = 1000;

// The dialog that open() shows modally, saved as file once it has settled, then cancelled.
bool grabDialog(const std::function<void()> &open, const QString &file)
{
    bool saved = false;
    QTimer::singleShot(ScreenshotSettleMs, qApp, [&saved, file] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        saved = dialog->grab().save(file);
        dialog->reject();
    });
    open();
    return saved;
}

// On line, the dialogs of the "Various" page as its Save and Print buttons open them, as
// DIR/file-dialog.png and DIR/print-dialog.png; cancelled, so nothing is read or written.
bool takeDialogScreenshots(TMain *main, const QString &dir)
{
    if (!main->Board->linkOnLine()) {
        std::fprintf(stderr, "kestrilon: off line, so no pictures of the dialogs\n");
        return true;
    }
    const std::pair<const char *, std::function<void()>> dialogs[] = {
        {"file-dialog.png", [main] { main->SaveBtnClick(); }},
        {"print-dialog.png", [main] { main->PrintBtnClick(); }},
    };
    for (const auto &[name, open] : dialogs) {
        const QString file = QDir(dir).filePath(QString::fromLatin1(name));
        if (!grabDialog(open, file)) {
            std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

// With the demo board only (it writes to the board): two settings changed on their pages and
// the last one undone, then the table of changes saved as DIR/changes.png and closed.
bool takeChangesScreenshot(TMain *main, const QString &dir)
{
    if (!main->Board->linkOnLine()) {
        std::fprintf(stderr, "kestrilon: off line, so no picture of the changes\n");
        return true;
    }
    const auto settle = [] {
        QEventLoop loop;
        QTimer::singleShot(ScreenshotSettleMs, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Each named as its editor names its step.
    main->NoteBook->setCurrentIndex(Page::Engine);
    {
        BoardSession::WriteGroup group(*main->Board, main->Eng.TimeHSpin->objectName());
        main->Eng.TimeHSpin->stepBy(4);
    }
    settle();
    main->NoteBook->setCurrentIndex(Page::Switch);
    {
        BoardSession::WriteGroup group(*main->Board, main->Sw.Soglia_Comm_Scrollbar->objectName());
        QScrollBar *bar = main->Sw.Soglia_Comm_Scrollbar;
        bar->setValue(bar->value() + 2);
    }
    settle();
    main->Undo();
    main->NoteBook->setCurrentIndex(Page::Various);
    TChangesForm *form = main->openChanges();
    // Every column in sight, as on a screen wider than the headless one.
    form->resize(std::max(form->width(), form->columnsWidth()), form->height());
    settle();
    const QString file = QDir(dir).filePath(QStringLiteral("changes.png"));
    bool saved = form->grab().save(file);
    if (!saved)
        std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
    form->close();

    // An option of the switch page changed as well, then the board compared with the values
    // found at connect (DIR/as-found.png), and that option put back.
    main->NoteBook->setCurrentIndex(Page::Switch);
    TRadioGroup *emergency = main->Sw.RadioEmergenza;
    {
        BoardSession::WriteGroup group(*main->Board, emergency->objectName());
        emergency->button(emergency->ItemIndex() == 0 ? 1 : 0)->click();
    }
    settle();
    main->NoteBook->setCurrentIndex(Page::Various);
    const QString compared = QDir(dir).filePath(QStringLiteral("as-found.png"));
    // Every column in sight, as on a screen wider than the headless one.
    QTimer::singleShot(ScreenshotSettleMs / 2, qApp, [] {
        auto *form = qobject_cast<TCompareForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        int width = form->width() - form->CompareTable->viewport()->width();
        for (int c = 0; c < form->CompareTable->columnCount(); ++c)
            width += form->CompareTable->columnWidth(c);
        form->resize(std::max(form->width(), width), form->height());
    });
    if (!grabDialog([main] { main->asFound().CompareWithFound(); }, compared)) {
        std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(compared));
        saved = false;
    }
    main->Undo();
    return saved;
}

QWidget *visibleWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// On line with a board whose status offers them, the calibration menu and the procedure
// dialogs: the tester is pressed, the menu saved as DIR/calibration-menu.png, the procedure's
// button pressed, its dialog saved once it has run a few passes, and the procedure cancelled
// (which writes back the cells as the run read them). gasShown tells whether the gas
// calibration's dialog came up.
bool takeCalibrationScreenshots(TMain *main, const QString &dir, bool *gasShown)
{
    // A procedure cancelled part way may tell so (a failed acquisition, say) in the error form or
    // a message box; nobody is there to close it, so it is closed here and noted on stderr.
    QTimer closer;
    closer.setInterval(250);
    QObject::connect(&closer, &QTimer::timeout, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            std::fprintf(stderr, "kestrilon: closed a message box: %s\n", qPrintable(box->text()));
            box->done(QMessageBox::Ok);
        } else if (auto *error = qobject_cast<TErrorForm *>(dialog)) {
            std::fprintf(stderr, "kestrilon: closed the error form: %s\n",
                         qPrintable(error->ErrorMemo->toPlainText().simplified()));
            error->accept();
        }
    });
    closer.start();
    struct Shot {
        const char *button;
        const char *dialog;
        const char *file;
    };
    const Shot shots[] = {
        {"TaraGiriBtn", "GiriForm", "calibration-rpm.png"},
        {"TaraLambdaBtn", "LambdaForm", "calibration-lambda.png"},
        {"TaraGasBtn", "CalibrationForm", "calibration-gas.png"},
    };
    bool ok = true;
    bool menuSaved = false;
    for (const Shot &shot : shots) {
        if (!main->Board->linkOnLine())
            break;
        QTimer::singleShot(ScreenshotSettleMs, qApp, [&, shot] {
            auto *menu = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!menu)
                return;
            if (!menuSaved)
                menuSaved = menu->grab().save(QDir(dir).filePath("calibration-menu.png"));
            auto *button = menu->findChild<QPushButton *>(QString::fromLatin1(shot.button));
            if (!button || !button->isEnabled()) {
                menu->reject();
                return;
            }
            button->click();
            QTimer::singleShot(3 * ScreenshotSettleMs, qApp, [&, shot] {
                QWidget *dialog = visibleWindow(shot.dialog);
                if (!dialog)
                    return;
                ok = dialog->grab().save(QDir(dir).filePath(QString::fromLatin1(shot.file))) && ok;
                if (dialog->objectName() == QLatin1String("CalibrationForm"))
                    *gasShown = true;
                if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("AnnullaBtn")))
                    cancel->click();
            });
        });
        main->DES_PulsanteClick();
    }
    return ok;
}

// The demo's gas calibration driven as a fitter who keeps the revs up after the hold, on an engine
// whose mixture is right only at step 130 and with a TPS hysteresis of 10 (wider than the 7 the
// threshold lies above idle): DIR/calibration-gas-release.png while the dialog calls for the
// throttle, DIR/calibration-gas-warnings.png under the summary that says why the result cannot
// be right; then "Annulla" writes the backup back.
constexpr int TourMixtureSteps = 130;
constexpr int TourTPSHysteresis = 10;
// A picture once the state has lasted this long; the whole calibration within the time-out.
constexpr int TourShownMs = 3000;
constexpr int TourTimeOutMs = 300000;
constexpr int TourPollMs = 200;

bool takeGasTourScreenshots(TMain *main, const QString &dir, DemoBoard *demo)
{
    if (!demo || !main->Board->linkOnLine())
        return true;
    // Through the "Reserved" page's editor, as a fitter would; put back afterwards.
    QScrollBar *hysteresisBar = main->Res.TPSHystScrollBar;
    const int hysteresisBefore = hysteresisBar->value();
    hysteresisBar->setValue(TourTPSHysteresis);
    demo->setMixtureSteps(TourMixtureSteps);
    demo->keepRevsAfterHold(true);

    enum class Step { Menu, EngineCheck, Search, Hold, Release, MotorClosed, Summary, Done };
    Step step = Step::Menu;
    bool ok = true;
    QElapsedTimer since;   // how long the present step has lasted
    QElapsedTimer total;
    total.start();
    const auto save = [&](QWidget *w, const char *name) {
        const QString file = QDir(dir).filePath(QString::fromLatin1(name));
        if (!w->grab().save(file)) {
            std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
            ok = false;
        }
    };
    const auto next = [&](Step s) {
        step = s;
        since.start();
    };
    QTimer poll;
    poll.setInterval(TourPollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (step == Step::Menu) {
            auto *menu = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!menu)
                return;
            auto *button = menu->findChild<QPushButton *>(QStringLiteral("TaraGasBtn"));
            if (!button || !button->isEnabled()) {
                menu->reject();
                next(Step::Done);
                return;
            }
            button->click();
            next(Step::EngineCheck);
            return;
        }
        auto *gas = qobject_cast<TCalibrationForm *>(visibleWindow("CalibrationForm"));
        if (!gas || step == Step::Done)
            return;
        if (total.elapsed() > TourTimeOutMs) {
            std::fprintf(stderr, "kestrilon: the demo's gas calibration did not end in time\n");
            ok = false;
            gas->AnnullaBtn->click();
            next(Step::Done);
            return;
        }
        switch (step) {
        case Step::EngineCheck:
            if (since.elapsed() >= TourShownMs && gas->OkBtn->isEnabled()) {
                gas->OkBtn->click();
                next(Step::Search);
            }
            break;
        case Step::Search:
            // "Ok" stays off from the search to the summary.
            if (!gas->OkBtn->isEnabled())
                next(Step::Hold);
            break;
        case Step::Hold:
            // The call to release the throttle takes the first instruction's place.
            if (!gas->OkMemo->isHidden() && gas->TPSPanel->isHidden())
                next(Step::Release);
            break;
        case Step::Release:
            if (since.elapsed() >= TourShownMs) {
                save(gas, "calibration-gas-release.png");
                next(Step::MotorClosed);
            }
            break;
        case Step::MotorClosed:
            // Kept up until the motor has been closed right down, then let go.
            if (demo->motorSteps() <= 0) {
                demo->keepRevsAfterHold(false);
                next(Step::Summary);
            }
            break;
        case Step::Summary:
            if (!gas->OkBtn->isEnabled())
                since.start();
            else if (since.elapsed() >= TourShownMs) {
                if (gas->WarningLabel->isHidden()) {
                    std::fprintf(stderr, "kestrilon: the demo's gas calibration gave no warning\n");
                    ok = false;
                } else {
                    save(gas, "calibration-gas-warnings.png");
                }
                gas->AnnullaBtn->click();
                next(Step::Done);
            }
            break;
        case Step::Menu:
        case Step::Done:
            break;
        }
    });
    poll.start();
    main->DES_PulsanteClick();
    demo->keepRevsAfterHold(false);
    hysteresisBar->setValue(hysteresisBefore);
    return ok;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The offer of an earlier vehicle and the "Vehicle and job" dialog come at the demo's connect,
// whenever that is: each is saved as DIR/vehicle-offer.png and DIR/job-dialog.png the second
// time it is seen (so it has been laid out and painted), then answered Yes and OK.
void answerJobDialogs(TMain *main, const QString &dir)
{
    auto *timer = new QTimer(main);
    timer->setInterval(250);
    auto seen = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, main, [dir, seen] {
        QWidget *dialog = QApplication::activeModalWidget();
        const QString name = dialog ? dialog->objectName() : QString();
        if (name != QLatin1String("EarlierVehicleQuestion") && name != QLatin1String("VehicleForm")) {
            seen->clear();
            return;
        }
        if (*seen != name) {
            *seen = name;
            return;
        }
        seen->clear();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            if (!box->grab().save(QDir(dir).filePath(QStringLiteral("vehicle-offer.png"))))
                std::fprintf(stderr, "kestrilon: cannot write vehicle-offer.png\n");
            box->button(QMessageBox::Yes)->click();
        } else if (auto *form = qobject_cast<TVehicleForm *>(dialog)) {
            if (form->OdometerEdit->text().isEmpty())
                form->OdometerEdit->setText(QStringLiteral("86340"));
            if (!form->grab().save(QDir(dir).filePath(QStringLiteral("job-dialog.png"))))
                std::fprintf(stderr, "kestrilon: cannot write job-dialog.png\n");
            form->OKBtn->click();
        }
    });
    timer->start();
}

// The history window on its oldest job, as DIR/history.png, and that job's sheet printed into
// DIR/job-sheet.pdf.
bool takeHistoryScreenshots(TMain *main, const QString &dir)
{
    THistoryForm *form = main->openHistory();
    settle(ScreenshotSettleMs);
    const int rows = form->model().rowCount();
    if (rows > 0)
        form->JobTable->selectRow(rows - 1);
    settle(ScreenshotSettleMs);
    const QString file = QDir(dir).filePath(QStringLiteral("history.png"));
    bool ok = form->grab().save(file);
    if (!ok)
        std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
    if (form->shownJob()) {
        const QString pdf = QDir(dir).filePath(QStringLiteral("job-sheet.pdf"));
        const QString failure = report::print(
            history::jobSheetLines(*form->shownJob(), main->jobs().settings().workshop(),
                                   cellUnits(main->Texts)),
            pdf);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "kestrilon: %s\n", qPrintable(failure));
            ok = false;
        }
    }
    form->close();
    return ok;
}

// The chart window, opened at the start so that its strips fill during the delay, on the longest
// span the delay has filled, with its cursor over the latest third, saved as DIR/chart.png and
// closed.
bool takeChartScreenshot(TMain *main, const QString &dir)
{
    TChartForm *chart = main->chartWindow();
    if (!chart)
        return true;
    main->NoteBook->setCurrentIndex(Page::Monitor);
    const chart::ChartBuffer &b = chart->liveBuffer();
    const qint64 kept = b.empty() ? 0 : b.back().ms - b.front().ms;
    int span = 0;
    for (int i = 0; i < 3; ++i)
        if (kept >= TChartForm::SpanMs[i] * 19 / 20)
            span = i;
    chart->SpanCombo->setCurrentIndex(span);
    QCoreApplication::processEvents();
    if (!b.empty())
        chart->setCursorTime(b.back().ms - std::min(kept, TChartForm::SpanMs[span]) / 3);
    const QString file = QDir(dir).filePath(QStringLiteral("chart.png"));
    const bool saved = chart->grab().save(file);
    if (!saved)
        std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
    chart->close();
    return saved;
}

// With the demo board, last (the board does not come back): the key turned off, the Monitor
// page once the window has found the board silent, as DIR/monitor-off-line.png, and the error
// report that a button pressed off line shows, as DIR/error-report.png, closed by its button.
constexpr int OffLineTimeOutMs = 60000;

bool takeOffLineScreenshots(TMain *main, const QString &dir, DemoBoard *demo)
{
    if (!demo || !main->Board->linkOnLine())
        return true;
    main->NoteBook->setCurrentIndex(Page::Monitor);
    demo->switchOff();
    QElapsedTimer waited;
    waited.start();
    while (main->Board->linkOnLine() && waited.elapsed() < OffLineTimeOutMs)
        settle(TourPollMs);
    if (main->Board->linkOnLine()) {
        std::fprintf(stderr, "kestrilon: the demo board did not go off line in time\n");
        return false;
    }
    settle(ScreenshotSettleMs);
    bool ok = true;
    const auto save = [&](QWidget *w, const char *name) {
        const QString file = QDir(dir).filePath(QString::fromLatin1(name));
        if (!w->grab().save(file)) {
            std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
            ok = false;
        }
    };
    save(main, "monitor-off-line.png");

    bool reported = false;
    QTimer::singleShot(ScreenshotSettleMs, qApp, [&] {
        auto *report = qobject_cast<TErrorForm *>(QApplication::activeModalWidget());
        if (!report)
            return;
        reported = true;
        save(report, "error-report.png");
        report->CloseBtn->click();
    });
    main->NoteBook->setCurrentIndex(Page::Various);
    main->LoadBtnClick();
    if (!reported) {
        std::fprintf(stderr, "kestrilon: no error report came off line\n");
        ok = false;
    }
    main->NoteBook->setCurrentIndex(Page::Monitor);
    return ok;
}

} // namespace

void takeScreenshots(TMain *main, const QString &dir, int delayMs, DemoBoard *demo)
{
    if (QDir().mkpath(dir))
        answerJobDialogs(main, dir);
    QTimer::singleShot(delayMs, main, [main, dir, demo] {
        static const char *names[Page::Count] = {"monitor",  "switch",      "engine",
                                                 "reserved", "calibration", "various"};
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "kestrilon: cannot create %s\n", qPrintable(dir));
            QCoreApplication::exit(1);
            return;
        }
        if (!takeChartScreenshot(main, dir)) {
            QCoreApplication::exit(1);
            return;
        }
        main->State.ServiceMode = true;
        for (int page = 0; page < Page::Count; ++page) {
            main->NoteBook->setCurrentIndex(page);
            QEventLoop settle;
            QTimer::singleShot(ScreenshotSettleMs, &settle, &QEventLoop::quit);
            settle.exec();
            const QString file =
                QDir(dir).filePath(QStringLiteral("page-%1-%2.png").arg(page).arg(names[page]));
            if (!main->grab().save(file)) {
                std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
                QCoreApplication::exit(1);
                return;
            }
        }
        const bool dialogs = takeDialogScreenshots(main, dir);
        const bool changes = !demo || takeChangesScreenshot(main, dir);
        bool gasShown = false;
        const bool calibration = takeCalibrationScreenshots(main, dir, &gasShown);
        const bool tour = !gasShown || takeGasTourScreenshots(main, dir, demo);
        const bool history = takeHistoryScreenshots(main, dir);
        const bool offLine = takeOffLineScreenshots(main, dir, demo);
        QCoreApplication::exit(dialogs && changes && calibration && tour && history && offLine ? 0 : 1);
    });
}

void takeChartScreenshot(TChartForm *chart, const QString &dir, int delayMs)
{
    QTimer::singleShot(delayMs, chart, [chart, dir] {
        // The strips line up their plots once the window's layout has settled.
        QCoreApplication::processEvents();
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "kestrilon: cannot create %s\n", qPrintable(dir));
            QCoreApplication::exit(1);
            return;
        }
        const auto [from, to] = chart->viewRange();
        chart->setCursorTime(to - (to - from) / 3);
        const QString file = QDir(dir).filePath(QStringLiteral("chart.png"));
        const bool saved = chart->grab().save(file);
        if (!saved)
            std::fprintf(stderr, "kestrilon: cannot write %s\n", qPrintable(file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
