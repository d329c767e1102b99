#pragma once
// The main window's parts without the window: the six pages built into a bare widget, the
// procedures made on them as the window makes them, the board session on the simulated board's
// pseudo-terminal through the real serial component, and a frame that records what the
// procedures ask of the window. The board holds every cell where a test puts it and records
// every transaction; the tests run the ticks themselves.
#include "kes_test_clock.h"
#include "kes_test_support.h"
#include "kes_wire.h"

#include "calib/calibration.h"
#include "calib/calibration_run.h"
#include "core/dictionary.h"
#include "core/language.h"
#include "pages/pages.h"
#include "core/board_addresses.h"
#include "core/switch_points.h"
#include "core/textfile.h"
#include "pages/window_frame.h"
#include "files_ui/as_found.h"
#include "files/board_reset.h"
#include "files_ui/parameter_files.h"
#include "files_ui/parameter_report.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "core/monitor_rules.h"
#include "monitor/monitor_polling.h"
#include "params/parameter_reads.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/app_forms.h"
#include "shell/app_identity.h"
#include "shell/kes_errr.h"
#include "shell/kes_wait.h"
#include "shell/page_builder.h"
#include "shell/procedures.h"
#include "shell/translations.h"
#include "core/settings_files.h"
#include "shell/ui_host.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radiogroup.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestest {

// What the procedures ask of the window, in the order they ask it, as words a test compares:
// "repaint", "hide", "show", "timer on", "notebook off", "report 3", "modal SelectTarat",
// "wait <text> 0..41", "wait off". It does to the bare widget what the window does to itself;
// the error report and the wait dialog go where the window sends them.
class RecordingFrame : public WindowFrame {
public:
    RecordingFrame(BoardSession &session, QWidget &window, QWidget &notebook)
        : m_session(session), m_window(window), m_notebook(notebook)
    {
    }

    void repaintWindow() override
    {
        note("repaint");
        m_window.update();
    }
    void hideWindow() override
    {
        note("hide");
        m_window.hide();
    }
    void showWindow() override
    {
        note("show");
        m_window.show();
    }
    void setTimerEnabled(bool on) override
    {
        note(on ? "timer on" : "timer off");
        timerOn = on;
    }
    void setNotebookEnabled(bool on) override
    {
        note(on ? "notebook on" : "notebook off");
        m_notebook.setEnabled(on);
    }
    void reportError(const QString &text, int code) override
    {
        note("report " + std::to_string(code));
        reports.push_back({text, code});
        lastErrorCode = code;
        showErrorReport(m_session, text, code);
    }
    int showModal(QDialog *dialog) override
    {
        note("modal " + dialog->objectName().toStdString());
        return uiHost().execModal(dialog);
    }
    void showWait(const QString &text, int minimum, int maximum) override
    {
        note("wait " + text.toStdString() + " " + std::to_string(minimum) + ".."
             + std::to_string(maximum));
        progress.clear();
        if (WaitForm)
            WaitForm->start(text, minimum, maximum);
    }
    void setWaitProgress(int p) override
    {
        progress.push_back(p);
        if (WaitForm)
            WaitForm->step(p);
    }
    void hideWait() override
    {
        note("wait off");
        if (WaitForm)
            WaitForm->hide();
    }

    struct Report {
        QString text;
        int code;
    };
    std::vector<std::string> calls;
    // Every report asked for, also those the window shows no more of in an off-line period.
    std::vector<Report> reports;
    int lastErrorCode = 0;
    // The steps of the last wait dialog's gauge.
    std::vector<int> progress;
    // Where the procedures last put the window's timer; no timer runs.
    bool timerOn = false;
    // Runs at each call, before the frame acts.
    std::function<void(const std::string &)> onCall;

private:
    void note(const std::string &call)
    {
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
    BoardSession &m_session;
    QWidget &m_window;
    QWidget &m_notebook;
};

// The pages and the procedures on the session, put together as the main window puts them.
class PageBench : public Pages {
public:
    struct Options {
        QString printToPdf;
        QString asFoundFolder;
        QString journalFolder;
        QString historyDb;
        QString settingsFile;
    };

    // The board's port, as the serial component is told it, and the bench's number for it.
    static constexpr int PortNumber = 1;

    PageBench(const QString &devicePath, const Options &options)
        : session(std::make_unique<BoardSession>(comm, sessionEvents())),
          frame(*session, window, *notebook),
          procs(ProcedureParts{*session, *this, frame, texts, points, live,
                               [this] { return serviceMode; }, [this] { return caption; },
                               {defaults, defaultsComplete}, options.printToPdf,
                               options.asFoundFolder, options.journalFolder, options.historyDb,
                               options.settingsFile})
    {
        window.setObjectName("PageBench");
        window.setFixedSize(621, 460);
        notebook->setGeometry(4, 1, 613, 456);
        addPages(*notebook);
        buildPages(*this, *notebook);
        connectControls();

        // The language VUPE.CFG chooses, as the window loads it at start-up.
        const auto section = dictionary::findSection(
            textfile::readLines(dictionary::DizFileName),
            settings::languageChar(settings::readCfgLine()));
        if (section) {
            useLanguage(languageCode(section->value(1)));
            texts.setSection(*section);
            caption = mainWindowCaption(texts.line(TextLine::Caption));
            applyPageTexts(window, *section, texts);
        }
        fillRPMOptionCombo(Sw, texts);
        copyIndicatorColours(*this);
        try {
            const settings::DefaultsFile file = settings::readDefaultsFile();
            defaults = file.table;
            defaultsComplete = file.complete;
        } catch (const FileError &error) {
            uiHost().showFileError(&window, error.text());
        }

        comm.setPortResolver(onePath(devicePath));
        comm.setPort(PortNumber);
        portOpened = comm.OpenPort();
        session->attach();
    }
    ~PageBench() { comm.ClosePort(); }
    PageBench(const PageBench &) = delete;
    PageBench &operator=(const PageBench &) = delete;

    QString line(TextLine n) const { return texts.line(n); }
    QString line(int n) const { return texts.line(n); }

    // One tick of the window's timer on the page on show.
    void tick() { procs.monitor->tick(livePageShown); }
    // A page change as the window makes it: a full read when on line, the calibration page's
    // notes cleared when off line. Whether the page may open at all is the window's own rule.
    void showPage(int page)
    {
        if (session->linkOnLine()) {
            session->beginReload();
            procs.reads->InitParameter();
        } else {
            Cal.MetanoMemo->clear();
            Cal.GPLMemo->clear();
        }
        livePageShown = page == Page::Monitor || page == Page::Calibration;
        notebook->setCurrentIndex(page);
    }
    CalibrationContext calibrationContext() { return procs.calibrationContext(); }

    QWidget window;
    QTabWidget *notebook = new QTabWidget(&window);
    TMSComm comm;
    std::unique_ptr<BoardSession> session;
    bool portOpened = false;
    // Wakes the session has taken.
    int wakes = 0;

    Dictionary texts;
    QString caption;
    SwitchPoints points;
    MonitorState live;
    CellBlock defaults{};
    bool defaultsComplete = false;
    // The service key pressed: the "Reserved" page's editors act.
    bool serviceMode = false;
    // The "Monitor" or the "Calibration" page on show, as the ticks need to know.
    bool livePageShown = true;

    RecordingFrame frame;
    Procedures procs;

private:
    BoardSession::Events sessionEvents()
    {
        BoardSession::Events events;
        events.onWake = [this] {
            ++wakes;
            procs.wake();
        };
        events.onOffLine = [this] { procs.offLine(); };
        return events;
    }
    // Each control to the procedures' handler of its name, as the window's handlers pass it on.
    template <typename Control, typename Signal>
    void on(Control *control, Signal signal, void (Procedures::*handler)())
    {
        QObject::connect(control, signal, &window, [this, handler] { (procs.*handler)(); });
    }
    void connectControls()
    {
        using P = Procedures;
        on(Sw.RadioEmergenza, &TRadioGroup::Click, &P::RadioEmergenzaClick);
        on(Sw.RadioCommutazione, &TRadioGroup::Click, &P::RadioCommutazioneClick);
        on(Sw.RPMOptionCombo, &TComboBox::Change, &P::RPMOptionComboChange);
        on(Sw.Soglia_Comm_Scrollbar, &QScrollBar::valueChanged, &P::Soglia_Comm_ScrollbarChange);
        on(Sw.Soglia_Lim_Scrollbar, &QScrollBar::valueChanged, &P::Soglia_Lim_ScrollbarChange);
        on(Sw.RadioLimitatore, &TRadioGroup::Click, &P::RadioLimitatoreClick);
        on(Sw.TempScrollbar, &QScrollBar::valueChanged, &P::TempScrollbarChange);
        on(Sw.RadioTemp, &TRadioGroup::Click, &P::RadioTempClick);
        on(Sw.RadioCUTOFF, &TRadioGroup::Click, &P::RadioCUTOFFClick);
        on(Sw.CUTStepSpin, &QSpinBox::valueChanged, &P::CUTStepSpinChange);
        on(Sw.InibitionSpin, &QSpinBox::valueChanged, &P::InibitionSpinChange);
        on(Sw.SogliaRestoreScrollbar, &QScrollBar::valueChanged, &P::SogliaRestoreScrollbarChange);

        on(Eng.RadioTPS, &TRadioGroup::Click, &P::RadioTPSClick);
        on(Eng.Soglia_TPS_Scrollbar, &QScrollBar::valueChanged, &P::Soglia_TPS_ScrollbarChange);
        on(Eng.RadioLambda, &TRadioGroup::Click, &P::RadioLambdaClick);
        on(Eng.HeatingScrollbar, &QScrollBar::valueChanged, &P::HeatingScrollbarChange);
        on(Eng.RadioEmulation, &TRadioGroup::Click, &P::RadioEmulationClick);
        on(Eng.TimeHSpin, &QSpinBox::valueChanged, &P::TimeHSpinChange);
        on(Eng.TimeLSpin, &QSpinBox::valueChanged, &P::TimeLSpinChange);
        on(Eng.Def_MAX_Spin, &QSpinBox::valueChanged, &P::Def_MAX_SpinChange);
        on(Eng.Def_Min_Spin, &QSpinBox::valueChanged, &P::Def_Min_SpinChange);
        on(Eng.ComboGuida, &TComboBox::Change, &P::ComboGuidaChange);
        on(Eng.ComboFascia, &TComboBox::Change, &P::ComboFasciaChange);
        on(Eng.BoostTimeScrollBar, &QScrollBar::valueChanged, &P::BoostTimeScrollBarChange);
        on(Eng.BoostStepSpin, &QSpinBox::valueChanged, &P::BoostStepSpinChange);

        on(Res.SpinOpenMax, &QSpinBox::valueChanged, &P::SpinOpenMaxChange);
        on(Res.SpinCloseMax, &QSpinBox::valueChanged, &P::SpinCloseMaxChange);
        on(Res.SpinCloseMin, &QSpinBox::valueChanged, &P::SpinCloseMinChange);
        on(Res.SpinOpenMin, &QSpinBox::valueChanged, &P::SpinOpenMinChange);
        on(Res.SogliaLambdaScrollBar, &QScrollBar::valueChanged, &P::SogliaLambdaScrollBarChange);
        on(Res.TPSHystScrollBar, &QScrollBar::valueChanged, &P::TPSHystScrollBarChange);
        on(Res.SpeedMaxOpenScrollBar, &QScrollBar::valueChanged, &P::SpeedMaxOpenScrollBarChange);
        on(Res.SpeedMaxCloseScrollBar, &QScrollBar::valueChanged, &P::SpeedMaxCloseScrollBarChange);
        on(Res.SpeedMinOpenScrollBar, &QScrollBar::valueChanged, &P::SpeedMinOpenScrollBarChange);
        on(Res.SpeedMinCloseScrollBar, &QScrollBar::valueChanged, &P::SpeedMinCloseScrollBarChange);

        on(Cal.DES_Pulsante, &TImage::clicked, &P::DES_PulsanteClick);
        on(Cal.TesterPanel, &TPanel::clicked, &P::DES_PulsanteClick);

        on(Var.ResetBtn, &QPushButton::clicked, &P::ResetBtnClick);
        on(Var.LoadBtn, &QPushButton::clicked, &P::LoadBtnClick);
        on(Var.SaveBtn, &QPushButton::clicked, &P::SaveBtnClick);
        on(Var.PrintBtn, &QPushButton::clicked, &P::PrintBtnClick);
    }
};

class PagesOnBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeDefaults();
        writeDictionary();
        work.write("VUPE.CFG", "12\r\n");
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        // Hold every cell where the test puts it.
        board.withModel([](sim::BoardModel &m) { m.setLive(false); });
        makeBench();
    }
    void TearDown() override
    {
        bench.reset();
    }
    virtual void writeDictionary() { work.copyShipped("VUPE.DIZ"); }
    virtual void writeDefaults() { work.copyShipped("VUPE.DEF"); }
    virtual PageBench::Options benchOptions() const
    {
        PageBench::Options options;
        options.asFoundFolder = work.path("as-found");
        options.journalFolder = work.path("journal");
        // The service history and its settings of this test alone.
        options.historyDb = work.path("history.sqlite");
        options.settingsFile = work.path("kestrilon.conf");
        return options;
    }

    // A bench made afresh, on line after the board's wake and its first full read, with the
    // record left empty.
    void makeBench()
    {
        bench.reset();
        bench = std::make_unique<PageBench>(QString::fromStdString(board.devicePath()),
                                            benchOptions());
        ASSERT_TRUE(bench->portOpened) << bench->comm.LastError().toStdString();
        wakeAndRead();
        board.clearTransactions();
    }
    // The board's wake, taken by the session: on line, a full read pending.
    bool wake()
    {
        const int before = bench->wakes;
        board.sendWake();
        return waitUntil([&] { return bench->wakes > before; });
    }
    // The wake, and the tick the window's timer runs after it, which does the full read.
    void wakeAndRead()
    {
        ASSERT_TRUE(wake());
        ASSERT_TRUE(bench->session->linkOnLine());
        bench->tick();
        ASSERT_FALSE(bench->session->reloadPending());
    }
    // Puts cells into the board and reads them into the pages.
    void readWith(const std::map<int, int> &cells)
    {
        for (const auto &[cell, value] : cells)
            board.setEeprom(cell, std::uint8_t(value));
        bench->session->beginReload();
        bench->procs.reads->InitParameter();
        board.clearTransactions();
    }
    void tick()
    {
        board.clearTransactions();
        bench->tick();
    }
    // Off line as a board that stops answering takes it; the record is left empty.
    void goOffLine()
    {
        tickIntoSilence(board, [this] { tick(); });
        ASSERT_FALSE(bench->session->linkOnLine());
    }

    WorkDir work;
    RecordingUiHost host;
    UiHostScope hostScope{&host};
    sim::BoardSimulator board;
    std::unique_ptr<PageBench> bench;
};

} // namespace kestest
