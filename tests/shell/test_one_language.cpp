// One language: every window and dialog the program opens, walked with the shipped Italian
// dictionary, shows no English text of the program's own. Each label, button, group title,
// window title, table header and cell, menu entry, memo, edit and tooltip is looked at, and
// every message box, question and error report the walk provokes.
//
// The chart window (F2, the Monitor page's "Chart...") is walked by a test function of its own.
// kestrilon-cli speaks English by design.
#include "app/demo_panel.h"
#include "calib/calibration.h"
#include "calib/calibration_run.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "chart/chart_buffer.h"
#include "chart/kes_chart.h"
#include "chart/strip_view.h"
#include "core/board_addresses.h"
#include "files_ui/as_found.h"
#include "files_ui/changes_form.h"
#include "files_ui/kes_file.h"
#include "files_ui/kes_prn.h"
#include "files/journal.h"
#include "history/store.h"
#include "history_ui/history_form.h"
#include "history_ui/job_list_model.h"
#include "history_ui/vehicle_form.h"
#include "history_ui/window_jobs.h"
#include "kes_test_disk.h"
#include "kes_window_fixture.h"
#include "record/recording.h"
#include "link/mscomm.h"
#include "link/serial_diagnosis.h"
#include "shell/app_forms.h"
#include "shell/kes_errr.h"
#include "shell/kes_wait.h"
#include "shell/notebook.h"
#include "shell/translations.h"
#include "widgets/radiogroup.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kestest;

namespace {

// Words of English that no Italian text of the tool holds (Italian shares "file", "reset",
// "default", "monitor", "compare", "no" and the units with English, so they are not here).
const QSet<QString> &englishWords()
{
    static const QSet<QString> words = {
        "the",     "and",     "of",      "is",       "are",     "was",      "were",   "be",
        "been",    "has",     "have",    "had",      "it",      "its",      "this",   "that",
        "these",   "those",   "which",   "what",     "when",    "while",    "with",   "without",
        "from",    "into",    "after",   "before",   "not",     "cannot",   "could",  "would",
        "will",    "must",    "may",     "only",     "nothing", "every",    "each",   "to",
        "board",   "write",   "written", "read",     "value",   "values",   "cell",   "cells",
        "changes", "found",   "load",    "loading",  "save",    "saving",   "restore", "undo",
        "stored",  "sent",    "differs", "unconfirmed", "known", "engine",  "hold",   "stop",
        "idle",    "drive",   "probe",   "stuck",    "keep",    "mixture",  "step",   "steps",
        "right",   "printer", "folder",  "time",     "close",   "cancel",   "yes",    "outcome",
        "again",   "already", "open",    "speed",    "window",  "type",     "threshold",
        "error",   "print",   "done",    "wait",     "please",  "lean",     "rich",   "work",
        "fuel",    "status",  "connection", "chart",  "journal", "shown",   "other",  "there",
        "such",    "denied",  "directory", "missing", "number", "whole",    "line",   "lines",
        "chosen",  "given",   "pick",    "list",     "name",    "exists",   "replace", "release",
        "throttle", "now",    "calibration", "cut",   "short",   "answering", "stopped",
    };
    return words;
}

// Names the same in both languages that are also words of the list, as written (the board's
// "CUT" in the dictionary's "Passi CUT" and "CUT OFF"; a "cut short" is English).
const QSet<QString> &sameInBoth()
{
    static const QSet<QString> names = {"CUT"};
    return names;
}

QStringList englishWordsIn(const QString &text)
{
    // A path names what is on the disk, in whatever words its folders have.
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    // "cut-off" is the word the Italian workshop uses too, as the dictionary's "CUT OFF".
    static const QRegularExpression cutOff(QStringLiteral("\\bcut-off\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A cell no control edits has the name the board's files and the command line give it,
    // the same in both languages.
    static const QRegularExpression unnamedCell(QStringLiteral("\\bCell_\\d\\d\\b"));
    const QString words = QString(text).remove(path).remove(cutOff).remove(unnamedCell);
    QStringList found;
    for (auto it = word.globalMatch(words); it.hasNext();) {
        const QString written = it.next().captured();
        const QString w = written.toLower();
        if (englishWords().contains(w) && !sameInBoth().contains(written) && !found.contains(w))
            found << w;
    }
    return found;
}

TEST(EnglishText, IsFoundByItsWordsAsWholeWords)
{
    const struct {
        const char *text;
        QStringList words;
    } cases[] = {
        {"The board did not answer", {"the", "board", "not"}},
        {"Undo load AUDI.VPE\tCtrl+Z", {"undo", "load"}},
        {"board's value", {"board", "value"}},
        {"Isteresi TPS", {}},              // "is" inside a word
        {"Se il cut-off è attivo", {}},    // the workshop's word in both languages
        {"The cut-off was cut short", {"the", "was", "cut", "short"}},
        {"Nome file", {}},                 // a word Italian shares
        {"Soglia: 0,254 Volt", {}},
        {"TimeH (18)", {}},                // a cell's name
        {"24  Cell_24", {}},               // the name of a cell no control edits
        {"Cell 24", {"cell"}},
        {"Annulla taratura", {}},
        {"Passi CUT", {}},                 // the board's name
        {"Loading was cut short", {"loading", "was", "cut", "short"}},
        {"Tenere 3500 giri dopo i 20 s", {}},
        {"Registro: /home/fitter/journal/2026-12-24.csv", {}},   // a path
        {"/tmp/a.VPE: the file", {"the"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(englishWordsIn(QString::fromUtf8(c.text)), c.words) << c.text;
}

// The journal's sources as its table and the undo entry show them; the file keeps them as made.
TEST(JournalSources, AreShownInTheFittersLanguage)
{
    const struct {
        const char *source;
        const char *italian;
        const char *english;
    } cases[] = {
        {"load AUDI.VPE", "caricamento AUDI.VPE", "load AUDI.VPE"},
        {"reset", "reset", "reset"},
        {"undo", "annullamento", "undo"},
        {"restore as found", "ripristino dei valori trovati", "restore as found"},
        {"restore safety copy", "ripristino della copia di sicurezza", "restore safety copy"},
        {"write", "scrittura", "write"},
        {"calibration: rpm setting", "taratura: settaggio giri", "calibration: rpm setting"},
        {"calibration: lambda probe", "taratura: sonda lambda", "calibration: lambda probe"},
        {"calibration: gas", "taratura: gas", "calibration: gas"},
        {"calibration: gas, cancelled", "taratura: gas, annullata", "calibration: gas, cancelled"},
        {"cli write AUDI.VPE", "riga di comando: scrittura AUDI.VPE",
         "command line: write AUDI.VPE"},
        {"cli reset", "riga di comando: reset", "command line: reset"},
        {"TimeHSpin", "TimeHSpin", "TimeHSpin"},   // an editor, by its control's name
    };
    for (const char *language : {"it", "en"}) {
        ASSERT_TRUE(useLanguage(QString::fromLatin1(language)));
        const bool italian = QLatin1String(language) == QLatin1String("it");
        for (const auto &c : cases)
            EXPECT_EQ(journalSourceText(QString::fromUtf8(c.source)).toStdString(),
                      italian ? c.italian : c.english);
    }
}

// What the serial layer says of a port reaches the error report under the dictionary's line:
// in the fitter's language in the window, as written (English) where no translation is loaded.
TEST(PortReasons, AreInTheFittersLanguage)
{
    ASSERT_TRUE(useLanguage(QStringLiteral("en")));
    const QString port = QStringLiteral("/nonexistent/kes-tty2");
    const struct {
        const char *what;
        QString text;   // as given with no translation
    } cases[] = {
        {"missing", serialdiag::explainOpenFailure(port, ENOENT)},
        {"denied", serialdiag::explainOpenFailure(port, EACCES)},
        {"no serial device", serialdiag::explainOpenFailure(port, ENOTTY)},
        {"not present", serialdiag::describePort(port)},
        {"open error", TMSComm::OpenErrorText(-10)},
        {"line error", TMSComm::LineErrorText(0x0004)},
    };
    const QString italian[] = {
        QString::fromUtf8("/nonexistent/kes-tty2 non esiste (l'adattatore è collegato?)."),
        QString::fromUtf8("Accesso negato a /nonexistent/kes-tty2."),
        QString::fromUtf8("/nonexistent/kes-tty2 non è un dispositivo seriale."),
        QString::fromUtf8("/nonexistent/kes-tty2 (non presente)"),
        QString::fromUtf8("Hardware non disponibile (bloccato da un altro dispositivo)."),
        QString::fromUtf8("L'hardware ha rilevato un errore di parità."),
    };
    EXPECT_TRUE(cases[0].text.startsWith(port + " does not exist (is the adapter plugged in?)."));
    EXPECT_EQ(cases[3].text, port + " (not present)");
    ASSERT_TRUE(useLanguage(QStringLiteral("it")));
    const QString said[] = {
        serialdiag::explainOpenFailure(port, ENOENT), serialdiag::explainOpenFailure(port, EACCES),
        serialdiag::explainOpenFailure(port, ENOTTY), serialdiag::describePort(port),
        TMSComm::OpenErrorText(-10),                  TMSComm::LineErrorText(0x0004),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The missing port goes on with the serial devices this machine has, if any.
        EXPECT_TRUE(said[i].startsWith(italian[i])) << said[i].toStdString();
        EXPECT_EQ(englishWordsIn(said[i]), QStringList()) << said[i].toStdString();
        EXPECT_NE(said[i], cases[i].text);
    }
    ASSERT_TRUE(useLanguage(QStringLiteral("en")));
    EXPECT_EQ(serialdiag::describePort(port), cases[3].text);
}

// What the walk has looked at, and each English text it found, with where it was.
class Walk {
public:
    void text(const QString &where, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        ++seen;
        const QStringList words = englishWordsIn(text);
        if (!words.isEmpty())
            found << QStringLiteral("%1: \"%2\" (%3)")
                         .arg(where, text.simplified(), words.join(QStringLiteral(", ")));
    }

    // The window or dialog and everything on it.
    void widget(const QString &where, QWidget *root)
    {
        windows << root->objectName();
        QList<QWidget *> all = root->findChildren<QWidget *>();
        all.prepend(root);
        for (QWidget *w : all) {
            const QString name = where + QLatin1Char('/')
                                 + (w->objectName().isEmpty()
                                        ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName());
            if (w->isWindow())
                text(name + QStringLiteral(" (title)"), w->windowTitle());
            text(name + QStringLiteral(" (tooltip)"), w->toolTip());
            if (auto *l = qobject_cast<QLabel *>(w))
                text(name, l->text());
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                text(name, b->text());
            if (auto *g = qobject_cast<QGroupBox *>(w))
                text(name, g->title());
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                text(name, e->text());
                text(name + QStringLiteral(" (placeholder)"), e->placeholderText());
            }
            if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                text(name, m->toPlainText());
            if (auto *c = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < c->count(); ++i)
                    text(name + QStringLiteral(" item %1").arg(i), c->itemText(i));
            if (auto *t = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < t->count(); ++i)
                    text(name + QStringLiteral(" page %1").arg(i), t->tabText(i));
            if (auto *t = qobject_cast<QTableWidget *>(w))
                table(name, t);
            else if (auto *v = qobject_cast<QTableView *>(w))
                model(name, v->model());
        }
    }

    void menu(const QString &where, QMenu *menu)
    {
        windows << menu->objectName();
        for (QAction *a : menu->actions())
            text(where + QStringLiteral(" entry"), a->text());
    }

    QStringList found;
    // The object names of the windows, dialogs and menus walked.
    QStringList windows;
    int seen = 0;

private:
    void table(const QString &where, QTableWidget *t)
    {
        for (int c = 0; c < t->columnCount(); ++c)
            if (const QTableWidgetItem *h = t->horizontalHeaderItem(c))
                text(where + QStringLiteral(" header %1").arg(c), h->text());
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (const QTableWidgetItem *i = t->item(r, c))
                    text(where + QStringLiteral(" row %1 column %2").arg(r).arg(c), i->text());
    }
    // A table of a model (the history's list of jobs): its headers and every row it has fetched.
    void model(const QString &where, const QAbstractItemModel *m)
    {
        if (!m)
            return;
        for (int c = 0; c < m->columnCount(); ++c)
            text(where + QStringLiteral(" header %1").arg(c),
                 m->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                const QString at = where + QStringLiteral(" row %1 column %2").arg(r).arg(c);
                text(at, m->data(i).toString());
                text(at + QStringLiteral(" (tooltip)"), m->data(i, Qt::ToolTipRole).toString());
            }
    }
};

class OneLanguageTest : public WindowOnBoardTest {
protected:
    AppOptions appOptions() const override
    {
        AppOptions options;
        options.asFoundFolder = work.path("as-found");
        options.journalFolder = work.path("journal");
        // A PDF that cannot be written: the print's failure is walked, and no printer is used.
        options.printToPdf = work.path("no-such-folder/report.pdf");
        return options;
    }
    void SetUp() override
    {
        WindowOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(currentLanguage(), "it");
        WaitForm = &wait;
        walkEveryDialog();
        // Every box is walked, then a question is answered no, a message taken.
        host.answerBox = [this](QMessageBox *box) {
            walk.widget(box->objectName(), box);
            if (box->button(QMessageBox::No))
                return int(QMessageBox::No);
            if (box->button(QMessageBox::Cancel))
                return int(QMessageBox::Cancel);
            return int(QMessageBox::Ok);
        };
    }
    void TearDown() override
    {
        for (const QString &report : host.errorReports)
            walk.text(QStringLiteral("error report"), report);
        for (const QString &error : host.fileErrors)
            walk.text(QStringLiteral("file error"), error);
        // Boxes that came before the walk took them (at the connect, from the event loop).
        for (const auto &message : host.messages)
            walk.text(QStringLiteral("message"), message.text);
        EXPECT_TRUE(walk.found.isEmpty())
            << walk.found.size() << " English text(s):\n"
            << walk.found.join(QLatin1Char('\n')).toStdString();
        host.answer = nullptr;
        host.answerBox = nullptr;
        WaitForm = nullptr;
        WindowOnBoardTest::TearDown();
    }
    // Every dialog no test step answers by name is walked and closed.
    void walkEveryDialog()
    {
        host.answer = [this](QDialog *dialog) {
            walk.widget(dialog->objectName(), dialog);
            return int(QDialog::Rejected);
        };
    }
    // The next file dialog is walked and then handed to this, which presses its button.
    void answerFileDialog(std::function<void(TFileForm &)> answer)
    {
        host.answers["FileForm"] = [this, answer](QDialog *dialog) {
            walk.widget(dialog->windowTitle(), dialog);
            auto *form = qobject_cast<TFileForm *>(dialog);
            ASSERT_NE(form, nullptr);
            answer(*form);
        };
    }
    void loadFile(const QString &name)
    {
        answerFileDialog([name](TFileForm &form) {
            form.NomeEdit->setText(name);
            form.OKBtn->click();
        });
        main->LoadBtnClick();
    }
    void saveAs(const QString &name)
    {
        answerFileDialog([name](TFileForm &form) {
            form.NomeEdit->setText(name);
            form.DescEdit->setText(QStringLiteral("Fiat Punto GPL"));
            form.OKBtn->click();
        });
        main->SaveBtnClick();
    }
    // A parameter file of 42 cells, each the value the board already holds but the first.
    QByteArray parameterFile() const
    {
        QByteArray bytes = "Fiat Punto GPL\r\n";
        for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
            const int value = cell == Cell::Soglia_Comm ? (board.eeprom(cell) == 40 ? 41 : 40)
                                                        : board.eeprom(cell);
            bytes += QByteArray::number(value) + "\r\n";
        }
        return bytes;
    }
    // The menu of the board parameter group, walked.
    void walkBoardParamMenu()
    {
        const std::unique_ptr<QMenu> menu = main->makeBoardParamMenu();
        walk.menu(QStringLiteral("BoardParamMenu"), menu.get());
    }

    TWaitForm wait;
    Walk walk;
};

TEST_F(OneLanguageTest, TheSixPagesAndTheirMenus)
{
    readWith({{Cell::Soglia_TPS, 120}, {Cell::TPSHyst, 10}});
    tick();
    tick();
    for (int page = 0; page < main->NoteBook->count(); ++page)
        walk.text(QStringLiteral("page %1").arg(page), main->NoteBook->tabText(page));
    walk.widget(QStringLiteral("Main"), main.get());
    walkBoardParamMenu();
    const std::unique_ptr<QMenu> monitor = main->makeMonitorMenu();
    walk.menu(QStringLiteral("MonitorMenu"), monitor.get());

    // The window on line shows its readings; off line, what it says of the link.
    goOffLine();
    walk.widget(QStringLiteral("Main off line"), main.get());
    EXPECT_GT(walk.seen, 150);
}

TEST_F(OneLanguageTest, TheFileDialogsAndWhatTheirFilesMayGiveBack)
{
    // Nothing to undo yet.
    main->Undo();
    // The three dialogs of the "Various" page, each closed at once.
    host.answers.erase("FileForm");
    main->SaveBtnClick();
    main->LoadBtnClick();
    main->PrintBtnClick();

    // Saving: no name, a folder, a file that exists (not replaced).
    saveAs(QString());
    ASSERT_TRUE(QDir().mkpath(work.path("cartella.VPE")));
    saveAs(work.path("cartella.VPE"));
    work.write("esistente.VPE", parameterFile());
    saveAs(work.path("esistente.VPE"));
    // Loading: no name, a file that is not there, a file that is not a parameter file.
    loadFile(QString());
    loadFile(work.path("mancante.VPE"));
    work.write("rotto.VPE", "Fiat Punto GPL\r\n12\r\nzero\r\n");
    loadFile(work.path("rotto.VPE"));
    work.write("corto.VPE", "Fiat Punto GPL\r\n12\r\n");
    loadFile(work.path("corto.VPE"));
    // A file loaded, seen in the journal's table and named in the undo entry.
    work.write("buono.VPE", parameterFile());
    loadFile(work.path("buono.VPE"));
    walk.widget(QStringLiteral("WaitForm"), &wait);
    walkBoardParamMenu();
    walk.widget(QStringLiteral("ChangesForm"), main->openChanges());
    // The print's dialog, then its PDF that cannot be written.
    host.answers["PrintForm"] = [this](QDialog *dialog) {
        walk.widget(dialog->objectName(), dialog);
        qobject_cast<TPrintForm *>(dialog)->PrintButton->click();
    };
    main->PrintBtnClick();
    // The reset's question, answered no.
    main->ResetBtnClick();

    // The values found at connect: compared and restored while the same, then asked about.
    answerFileDialog([](TFileForm &form) { form.CancelBtn->click(); });
    main->asFound().CompareWithFile();
    answerFileDialog([this](TFileForm &form) {
        form.NomeEdit->setText(work.path("esistente.VPE"));
        form.OKBtn->click();
    });
    main->asFound().CompareWithFile();
    main->asFound().CompareWithFound();
    main->asFound().RestoreFound();
    main->Undo();
    main->asFound().CompareWithFound();
    main->asFound().RestoreFound();

    // A load cut short at a write without a reply: the cell that may have been stored.
    {
        SteppingClock clock(1000);
        ClockScope scope(&clock);
        // Two transactions a cell: the fourth cell's value goes unanswered.
        board.replyLostAt(board.transactionCount() + 7);
        loadFile(work.path("esistente.VPE"));
    }
    // Off line: each button of the page is refused with the error report.
    main->SaveBtnClick();
    main->Undo();
    walkBoardParamMenu();
    main->openChanges()->refresh();
    walk.widget(QStringLiteral("ChangesForm"), main->changesWindow());

    for (const char *window : {"FileForm", "PrintForm", "ChangesForm", "WaitForm", "MessageBox",
                               "ReplaceFileQuestion", "ResetQuestion", "BoardParamMenu"})
        EXPECT_TRUE(walk.windows.contains(QString::fromLatin1(window))) << window;
    EXPECT_GE(host.messages.size(), 15u);
    EXPECT_FALSE(host.errorReports.empty());
}

TEST_F(OneLanguageTest, TheCalibrationDialogsTheErrorReportAndTheDemoEngine)
{
    TGiriForm giri;
    TLambdaForm lambda;
    TCalibrationForm gas;
    main->attachCalibrationDialogs({&giri, &lambda, &gas});
    main->show();
    // The menu is walked, then the procedure's button pressed; the procedure's dialog is walked
    // once it has its texts, and cancelled.
    const struct {
        const char *button;
        QDialog *dialog;
        QPlainTextEdit *memo;   // the procedure's first words
        int status;
        int gasCell;
    } runs[] = {
        {"TaraGiriBtn", &giri, giri.MemoRPM, 1, 0},
        {"TaraLambdaBtn", &lambda, lambda.MemoLambda, 1, 0},
        {"TaraGasBtn", &gas, gas.OkMemo, 0, 0x02},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.button);
        board.setEeprom(Cell::BoardStatus, std::uint8_t(run.status));
        board.setRam(Ram::GasStatus, std::uint8_t(run.gasCell));
        bool menuShown = false;
        host.answer = [&](QDialog *dialog) -> int {
            auto *menu = qobject_cast<TSelectTarat *>(dialog);
            if (!menu)
                return QDialog::Rejected;
            menuShown = true;
            walk.widget(menu->objectName(), menu);
            QTimer::singleShot(0, menu->findChild<QPushButton *>(run.button), &QPushButton::click);
            return dialog->exec();
        };
        bool walked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (walked || !run.dialog->isVisible() || run.memo->toPlainText().isEmpty())
                return;
            walked = true;
            walk.widget(run.dialog->objectName(), run.dialog);
            run.dialog->setResult(DialogResult::Annulla);
        });
        watch.start(10);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout,
                         [&] { run.dialog->setResult(DialogResult::Annulla); });
        guard.start(EventDeadlineMs);
        main->DES_PulsanteClick();
        EXPECT_TRUE(menuShown);
        EXPECT_TRUE(walked);
        main->TimerControl->stop();
    }
    walkEveryDialog();
    // The dialogs end with this test; the window outlives them.
    main->attachCalibrationDialogs({});

    // The error report itself, and the reports of the window off line.
    TErrorForm report;
    walk.widget(report.objectName(), &report);
    goOffLine();
    main->LoadBtnClick();
    EXPECT_FALSE(host.errorReports.empty());

    // The journal's table of the calibrations' writes put back.
    walk.widget(QStringLiteral("ChangesForm"), main->openChanges());

    // The demo engine's window, as --demo shows it.
    DemoEnginePanel demo(board);
    walk.widget(demo.objectName(), &demo);

    for (const char *window : {"SelectTarat", "GiriForm", "LambdaForm", "CalibrationForm",
                               "ErrorForm", "ChangesForm", "DemoEnginePanel"})
        EXPECT_TRUE(walk.windows.contains(QString::fromLatin1(window))) << window;
}

// The comparisons of the board with a file and with the values found at connect: each cell as
// the pages name it, an option byte by its options, and bits no radio shows.
TEST_F(OneLanguageTest, TheComparisonTables)
{
    // A file that differs in a value, in every option of both option bytes and in a bit that no
    // radio shows, in the RPM option, the status and a cell no control edits.
    QByteArray bytes = "Fiat Punto GPL\r\n";
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell) {
        int value = board.eeprom(cell);
        if (cell == Cell::OptionFlags || cell == Cell::ConfigFlags)
            value ^= 0xFF;
        else if (cell == Cell::Soglia_Comm || cell == Cell::RPMOption || cell == Cell::BoardStatus
                 || cell == 0x18 || cell == Cell::TimeH)
            value = (value + 1) % 3;
        bytes += QByteArray::number(value) + "\r\n";
    }
    work.write("altro.VPE", bytes);
    int compared = 0;
    host.answers["CompareForm"] = [&](QDialog *dialog) {
        ++compared;
        auto *form = qobject_cast<TCompareForm *>(dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_GT(form->CompareTable->rowCount(), 0);
        walk.widget(QStringLiteral("CompareForm"), dialog);
    };
    answerFileDialog([this](TFileForm &form) {
        form.NomeEdit->setText(work.path("altro.VPE"));
        form.OKBtn->click();
    });
    main->asFound().CompareWithFile();

    // The board changed by its editors since the connect.
    main->Sw.RadioEmergenza->button(1)->click();
    main->Eng.TimeHSpin->setValue(main->Eng.TimeHSpin->value() + 50);
    main->asFound().CompareWithFound();
    EXPECT_EQ(compared, 2);
    EXPECT_TRUE(walk.windows.contains(QStringLiteral("CompareForm")));
}

// A recording the disk stops (a row that cannot be written): the box that says so, shown from
// the event loop; and the box a full disk gives for a parameter file.
TEST_F(OneLanguageTest, TheRecordingStoppedByAFullDisk)
{
    const QString path = work.path("giro.csv");
    ASSERT_TRUE(main->recorder().start(path, false));
    tick();
    tick();
    ASSERT_EQ(main->recorder().rows(), 2);
    const std::size_t before = host.messages.size();
    {
        // Room for a part of one more row only.
        FileSizeLimit limit(rlim_t(QFileInfo(path).size() + 40));
        ASSERT_TRUE(limit.active());
        for (int i = 0; i < 4; ++i)
            tick();
        EXPECT_FALSE(main->recorder().isRecording());
        EXPECT_TRUE(waitUntil([&] { return host.messages.size() > before; }));
        // A parameter file saved onto the full disk.
        saveAs(work.path("pieno.VPE"));
    }
    EXPECT_GT(host.messages.size(), before + 1);
    EXPECT_TRUE(walk.windows.contains(QStringLiteral("MessageBox")));
}

// The service history: its window of jobs, a job's four tables, its settings dialog and the
// failures they tell, the "Vehicle and job" dialog, and the question at connect that offers
// the vehicle an earlier job left these cells with.
class OneLanguageHistoryTest : public OneLanguageTest {
protected:
    AppOptions appOptions() const override
    {
        AppOptions options = OneLanguageTest::appOptions();
        // A job sheet that cannot be written: the failure is walked.
        options.printToPdf = work.path("no-such-folder/sheet.pdf");
        return options;
    }
    void SetUp() override
    {
        history::Job earlier = history::Job::begin("window");
        earlier.start = QDateTime(QDate(2026, 11, 2), QTime(9, 0));
        earlier.end = QDateTime(QDate(2026, 11, 2), QTime(10, 0));
        earlier.fitter = "Rossi";
        earlier.vehicle = {"AB 123 CD", "ZFA18800000123456", "Fiat Punto", 84210};
        history::Cells left{};
        for (int i = 0; i < Cell::BlockSize; ++i)
            left[std::size_t(i)] = board.eeprom(i);
        history::Cells found = left;
        found[Cell::TimeH] = std::uint8_t(found[Cell::TimeH] + 1);
        found[Cell::OptionFlags] = std::uint8_t(found[Cell::OptionFlags] ^ 0x01);
        earlier.asFound = found;
        earlier.asLeft = left;
        const QDateTime t = earlier.start;
        earlier.changes = {
            {t.addSecs(60), "load AUDI.VPE", Cell::TimeH, found[Cell::TimeH], left[Cell::TimeH], "stored"},
            {t.addSecs(120), "TimeHSpin", Cell::TimeH, std::nullopt, left[Cell::TimeH], "unconfirmed"},
            {t.addSecs(180), "RadioEmergenza", Cell::OptionFlags, found[Cell::OptionFlags],
             left[Cell::OptionFlags], "differs"},
            {t.addSecs(240), "undo", Cell::Soglia_Comm, 20, 21, "not sent"},
            {t.addSecs(300), "restore as found", Cell::Soglia_Comm, 21, 20, "stored"},
            {t.addSecs(360), "calibration: gas, cancelled", Cell::CUTStep, 10, 12, "stored"},
        };
        earlier.calibrations = {{t.addSecs(900), "rpm setting", "", true},
                                {t.addSecs(1000), "lambda", "", false},
                                {t.addSecs(1100), "gas", "", false}};
        earlier.events = {{t.addSecs(400), "load", "AUDI.VPE"},
                          {t.addSecs(500), "save", "punto.VPE"},
                          {t.addSecs(600), "report", ""},
                          {t.addSecs(700), "recording", "giro.csv"}};
        {
            QString error;
            auto store = history::Store::open(work.path("history.sqlite"), &error);
            ASSERT_NE(store, nullptr) << error.toStdString();
            ASSERT_TRUE(store->save(earlier));
        }
        OneLanguageTest::SetUp();
    }
};

TEST_F(OneLanguageHistoryTest, TheHistoryWindowTheJobViewAndTheVehicleDialog)
{
    // The earlier job left the cells this board holds: its vehicle is offered, answered no.
    EXPECT_TRUE(waitUntil([&] {
        return std::any_of(host.messages.begin(), host.messages.end(),
                           [](const auto &m) { return m.icon == QMessageBox::Question; });
    }));

    // "Vehicle and job" (F3), walked and closed.
    main->VehicleClick();
    EXPECT_TRUE(walk.windows.contains(QStringLiteral("VehicleForm")));

    // The window of jobs (F4), its list, and each job's view: the earlier one, then this
    // connection's (a change of the board's, just made).
    main->Eng.TimeHSpin->setValue(main->Eng.TimeHSpin->value() + 50);
    THistoryForm *form = main->openHistory();
    ASSERT_NE(form, nullptr);
    form->show();
    walk.widget(QStringLiteral("HistoryForm"), form);
    ASSERT_GE(form->model().rowCount(), 2);
    for (int row = 0; row < form->model().rowCount(); ++row) {
        form->JobTable->selectRow(row);
        ASSERT_TRUE(form->shownJob());
        for (int tab = 0; tab < form->DetailTabs->count(); ++tab) {
            form->DetailTabs->setCurrentIndex(tab);
            walk.widget(QStringLiteral("HistoryForm job %1 tab %2").arg(row).arg(tab), form);
        }
    }
    EXPECT_GT(form->ChangesTable->rowCount() + form->EventsTable->rowCount(), 0);

    // The earlier job's sheet into a PDF that cannot be written: the failure box.
    form->PlateEdit->setText("AB 123");
    form->applyFilter();
    ASSERT_EQ(form->model().rowCount(), 1);
    form->JobTable->selectRow(0);
    const std::size_t before = host.messages.size();
    form->PrintSheetBtnClick();
    EXPECT_GT(host.messages.size(), before);

    // A filter that finds nothing.
    form->PlateEdit->setText("ZZ 999 ZZ");
    form->applyFilter();
    EXPECT_EQ(form->model().rowCount(), 0);
    walk.widget(QStringLiteral("HistoryForm nothing found"), form);

    // The settings dialog, walked; then a server address with a password, refused.
    form->SettingsBtnClick();
    host.answers["HistorySettingsForm"] = [this](QDialog *dialog) {
        walk.widget(QStringLiteral("HistorySettingsForm"), dialog);
        auto *settings = qobject_cast<THistorySettingsForm *>(dialog);
        ASSERT_NE(settings, nullptr);
        settings->DatabaseEdit->setText("postgresql://rossi:segreto@officina/storico");
        settings->OKBtn->click();
    };
    const std::size_t beforeSettings = host.messages.size();
    form->SettingsBtnClick();
    EXPECT_GT(host.messages.size(), beforeSettings);
    host.answers.erase("HistorySettingsForm");
    form->close();

    for (const char *window : {"VehicleForm", "HistoryForm", "HistorySettingsForm", "MessageBox",
                               "EarlierVehicleQuestion"})
        EXPECT_TRUE(walk.windows.contains(QString::fromLatin1(window))) << window;
}

// A history that cannot be opened: what its window and the notices say.
class OneLanguageNoHistoryTest : public OneLanguageTest {
protected:
    AppOptions appOptions() const override
    {
        AppOptions options = OneLanguageTest::appOptions();
        // A file where the history's folder would be: the history cannot be made.
        options.historyDb = work.path("non-cartella/history.sqlite");
        return options;
    }
    void SetUp() override
    {
        work.write("non-cartella", "x");
        OneLanguageTest::SetUp();
    }
};

TEST_F(OneLanguageNoHistoryTest, TheHistoryThatDoesNotAnswer)
{
    // The notice that the history cannot be kept comes from the event loop.
    EXPECT_TRUE(waitUntil([&] { return !host.messages.empty(); }));
    main->Eng.TimeHSpin->setValue(main->Eng.TimeHSpin->value() + 50);
    THistoryForm *form = main->openHistory();
    ASSERT_NE(form, nullptr);
    walk.widget(QStringLiteral("HistoryForm"), form);
    main->VehicleClick();
    form->close();
    EXPECT_TRUE(walk.windows.contains(QStringLiteral("HistoryForm")));
}

// The windows that stay open beside the main window follow a change of language on the
// "Various" page.
TEST_F(OneLanguageTest, TheWindowsLeftOpenFollowAChangeOfLanguage)
{
    TChangesForm *changes = main->openChanges();
    DemoEnginePanel demo(board);
    demo.show();
    auto *hold = demo.findChild<QPushButton *>("HoldSpeed");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(changes->windowTitle(), "Modifiche");
    EXPECT_EQ(hold->text(), "Tenere 3500 giri");

    TRadioGroup *radio = main->Var.RadioLanguage;
    ASSERT_GE(radio->count(), 2);
    radio->button(1)->click();
    ASSERT_EQ(currentLanguage(), "en");
    EXPECT_TRUE(waitUntil([&] { return changes->windowTitle() == "Changes"; }))
        << changes->windowTitle().toStdString();
    EXPECT_TRUE(waitUntil([&] { return hold->text() == "Hold 3500 rpm"; }))
        << hold->text().toStdString();
    EXPECT_EQ(changes->CloseBtn->text(), "Close");

    radio->button(0)->click();
    ASSERT_EQ(currentLanguage(), "it");
    EXPECT_TRUE(waitUntil([&] { return changes->windowTitle() == "Modifiche"; }));
    EXPECT_TRUE(waitUntil([&] { return hold->text() == "Tenere 3500 giri"; }));
    walk.widget(QStringLiteral("ChangesForm"), changes);
    walk.widget(QStringLiteral("DemoEnginePanel"), &demo);
}

// The chart window (F2): its buttons and strips, the cursor on a moment read (its values with the
// decimal comma), on a moment with nothing read and off line; Record with its file dialog, the
// question for a file that exists, a folder that is not there, a recording run and stopped; Open
// with a file that is no recording, one whose last row was cut short and one without rows.
TEST_F(OneLanguageTest, TheChartWindowItsCursorAndItsRecordingDialogs)
{
    tick();
    tick();
    TChartForm *chart = main->openChart();
    ASSERT_NE(chart, nullptr);
    const chart::ChartBuffer &live = chart->liveBuffer();
    ASSERT_GE(live.size(), 2u);
    for (int span = 0; span < chart->SpanCombo->count(); ++span)
        walk.text(QStringLiteral("ChartForm/SpanCombo item %1").arg(span),
                  chart->SpanCombo->itemText(span));
    for (chart::StripView *strip : chart->Strips)
        walk.text(QStringLiteral("ChartForm strip title"), strip->title());
    for (int t = 0; t < chart::TraceCount; ++t)
        walk.text(QStringLiteral("ChartForm line name"), chart::traceName(chart::Trace(t)));

    // A moment read: each value in Italian, a volt with its comma and two decimals.
    const chart::ChartPoint read = live.back();
    ASSERT_TRUE(read[chart::Trace::Tps]);
    chart->setCursorTime(read.ms);
    const QString values = chart->CursorLabel->text();
    walk.widget(QStringLiteral("ChartForm cursor on a moment read"), chart);
    EXPECT_TRUE(values.contains(QRegularExpression(QStringLiteral("\\d,\\d\\d V"))))
        << values.toStdString();
    EXPECT_FALSE(values.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))))
        << values.toStdString();
    EXPECT_EQ(chart::traceText(chart::Trace::Tps, 1.5), QStringLiteral("1,50 V"));
    EXPECT_EQ(chart::traceText(chart::Trace::EngineSpeed, 1800), QStringLiteral("1800 giri/min"));
    // Before the first moment nothing was read; off line the link says so.
    chart->setCursorTime(live.front().ms - 60'000);
    walk.text(QStringLiteral("ChartForm cursor before the first moment"), chart->CursorLabel->text());
    goOffLine();
    ASSERT_EQ(live.back().link, live::Link::OffLine);
    chart->setCursorTime(live.back().ms);
    walk.text(QStringLiteral("ChartForm cursor off line"), chart->CursorLabel->text());
    EXPECT_TRUE(chart->CursorLabel->text().endsWith(QStringLiteral("fuori linea")))
        << chart->CursorLabel->text().toStdString();
    chart->setCursorTime(std::nullopt);
    walk.widget(QStringLiteral("ChartForm off line"), chart);

    // The file dialogs are walked, then given the file of the step.
    QString chosen;
    const auto choose = [this, &chosen](QDialog *dialog) {
        walk.widget(dialog->objectName(), dialog);
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        // The headers of its list of files.
        for (QTreeView *list : files->findChildren<QTreeView *>())
            for (int c = 0; list->model() && c < list->model()->columnCount(); ++c)
                walk.text(dialog->objectName() + QStringLiteral(" list header"),
                          list->model()->headerData(c, Qt::Horizontal).toString());
        files->selectFile(chosen);
        static_cast<QDialog *>(files)->accept();   // as its own button does
    };
    host.answers["ChartRecordFile"] = choose;
    host.answers["ChartOpenFile"] = choose;
    // A file that exists (not replaced: the question is answered no), a folder that is not there.
    work.write("precedente.csv", "kept\n");
    for (const QString &path : {work.path("precedente.csv"), work.path("cartella-assente/viaggio.csv")}) {
        chosen = path;
        chart->RecordBtnClick();
        ASSERT_FALSE(main->recorder().isRecording());
    }
    // A recording that runs, then stops.
    chosen = work.path("viaggio.csv");
    chart->RecordBtnClick();
    ASSERT_TRUE(main->recorder().isRecording());
    walk.widget(QStringLiteral("ChartForm recording"), chart);
    chart->RecordBtnClick();
    ASSERT_FALSE(main->recorder().isRecording());
    walk.widget(QStringLiteral("ChartForm recorded"), chart);

    // Opened: a file that is no recording (it lacks the column of who read a row), a recording
    // cut short in its last row, one without rows.
    work.write("estranea.csv", "time,value\r\nx,1\r\n");
    QByteArray header;
    {
        QFile f(work.path("viaggio.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        header = f.readLine();
    }
    work.write("vuota.csv", header);
    work.write("troncata.csv", header + QByteArray("2026-12-25T08:00:00.000+01:00,live"));
    for (const char *name : {"estranea.csv", "troncata.csv", "vuota.csv"}) {
        chosen = work.path(QString::fromLatin1(name));
        chart->OpenBtnClick();
        walk.widget(QStringLiteral("ChartForm on ") + QString::fromLatin1(name), chart);
    }
    EXPECT_TRUE(chart->showingFile());
    EXPECT_TRUE(chart->NoteLabel->isVisibleTo(chart));
    chart->showLive();
    walk.widget(QStringLiteral("ChartForm live again"), chart);

    for (const char *window : {"ChartForm", "ChartRecordFile", "ChartOverwrite", "ChartMessage",
                               "ChartOpenFile"})
        EXPECT_TRUE(walk.windows.contains(QString::fromLatin1(window))) << window;
    EXPECT_GE(walk.seen, 60);

    // Left open, it follows a change of language on the "Various" page.
    EXPECT_EQ(chart->windowTitle(), "Grafico Kestrilon - in diretta");
    TRadioGroup *radio = main->Var.RadioLanguage;
    ASSERT_GE(radio->count(), 2);
    radio->button(1)->click();
    ASSERT_EQ(currentLanguage(), "en");
    EXPECT_TRUE(waitUntil([&] { return chart->windowTitle() == "Kestrilon chart - live"; }))
        << chart->windowTitle().toStdString();
    EXPECT_EQ(chart->Strips[0]->title(), "Speed (rpm)");
    EXPECT_EQ(chart->PauseBtn->text(), "Pause");
    radio->button(0)->click();
    ASSERT_EQ(currentLanguage(), "it");
    EXPECT_TRUE(waitUntil([&] { return chart->windowTitle() == "Grafico Kestrilon - in diretta"; }));
    EXPECT_EQ(chart->Strips[0]->title(), "Regime (giri/min)");
}

} // namespace
