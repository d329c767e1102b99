#include "shell/kes_main.h"

#include "calib/calibration_run.h"
#include "chart/kes_chart.h"
#include "core/conversions.h"
#include "core/textfile.h"
#include "files_ui/as_found.h"
#include "files_ui/board_reset_click.h"
#include "files_ui/changes_form.h"
#include "files_ui/files_context.h"
#include "files_ui/parameter_files.h"
#include "files_ui/parameter_report.h"
#include "files/journal.h"
#include "history_ui/history_form.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "monitor/monitor_polling.h"
#include "params/parameter_reads.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/app_forms.h"
#include "shell/kes_errr.h"
#include "shell/kes_wait.h"
#include "shell/notebook.h"
#include "shell/procedures.h"
#include "shell/ui_host.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <type_traits>
#include <utility>

namespace {
// The timer that drives the monitor.
constexpr int TimerIntervalMs = 300;
// The port of the form design, opened when the settings select none.
constexpr int DesignPort = 2;
} // namespace

TMain::TMain(const AppOptions &options, QWidget *parent) : QWidget(parent), m_options(options)
{
    buildFrame();
    // The procedures first: the layout connects the controls to handlers that call them.
    buildProcedures();
    buildLayout();
    FormCreate();
}

TMain::~TMain()
{
    qApp->removeEventFilter(this);
    // It listens to the feed and the recorder this window owns.
    delete m_chart.data();
    // It shows the journal of the procedures, which go before this window's children.
    delete m_changes.data();
    // It reads the history the procedures own.
    delete m_history.data();
    if (MSComm)
        MSComm->ClosePort();
}

void TMain::buildFrame()
{
    setObjectName("Main");
    setWindowTitle("Main");
    // 629 x 487 outside, with the window system's frame around this client area.
    setFixedSize(621, 460);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(629 / 2, 487 / 2));
    }

    NoteBook = new TNoteBook(this);
    NoteBook->setObjectName("NoteBook");
    NoteBook->setGeometry(4, 1, 613, 456);
    addPages(*NoteBook);
    NoteBook->OnChange = [this](int newPage, bool &allow) { NoteBookChange(newPage, allow); };

    TimerControl = new QTimer(this);
    TimerControl->setObjectName("TimerControl");
    TimerControl->setInterval(TimerIntervalMs);
    connect(TimerControl, &QTimer::timeout, this, &TMain::TimerControlTimer);

    MSComm = new TMSComm(this);
    MSComm->setObjectName("MSComm");
    MSComm->setPortResolver(m_options.portResolver);
    MSComm->setPort(DesignPort);
    MSComm->setBaudRate(br9600);
    MSComm->setParityBits(pbNone);
    MSComm->setDataBits(dbEight);
    MSComm->setStopBits(sbOne);
    MSComm->setFlowControl(fcNone);
    MSComm->setTxBufSize(2048);
    MSComm->setRxBufSize(4096);
    MSComm->setRxFullCount(2048);
    MSComm->setTxLowCount(512);
    MSComm->setTxTimeout(100);
    MSComm->setEvents(0);

    BoardSession::Events events;
    // A wake while the timer runs leaves it alone, so the ticks keep their pace; a calibration
    // procedure, which holds the timer and the notebook off, keeps the board to itself until it
    // ends and turns them on again.
    events.onWake = [this] {
        if (m_procedures)
            m_procedures->wake();
        if (!TimerControl->isActive() && NoteBook->isEnabled())
            TimerControl->start();
    };
    // Shown at once, also inside a procedure that holds the timer.
    events.onOffLine = [this] {
        if (m_procedures) {
            m_procedures->monitor->linkDown();
            m_procedures->offLine();
        }
    };
    Board = std::make_unique<BoardSession>(*MSComm, std::move(events));
    Board->attach();

    // An adapter pulled out takes the link off line at once; the port comes back by itself and
    // the board's next wake brings the link on line.
    MSComm->setReopenWhenLost(true);
    MSComm->OnDeviceLost = [this](TMSComm *) {
        const bool wasOnLine = Board->linkOnLine();
        Board->deviceLost();
        if (wasOnLine && m_procedures)
            m_procedures->monitor->linkDown();
        if (m_procedures)
            m_procedures->offLine();
        if (TimerControl->isActive())
            TimerControlTimer();   // shows it, and the timer waits for the wake
    };

    // The window sees every key pressed while any of its controls has the focus.
    qApp->installEventFilter(this);
}

void TMain::buildProcedures()
{
    static_assert(std::is_same_v<settings::DefaultTableType, CellBlock>);
    // Beside the per-user folder of the data files.
    const QString asFoundFolder =
        !m_options.asFoundFolder.isEmpty()
            ? m_options.asFoundFolder
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  + QStringLiteral("/kestrilon/as-found");
    const QString journalFolder =
        !m_options.journalFolder.isEmpty()
            ? m_options.journalFolder
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  + QStringLiteral("/kestrilon/journal");
    m_procedures = std::make_unique<Procedures>(ProcedureParts{
        *Board, *this, *this, Texts, State.Points, State.Live, [this] { return State.ServiceMode; },
        [this] { return windowTitle(); }, {State.DefaultTable, State.DefaultsComplete},
        m_options.printToPdf, asFoundFolder, journalFolder, m_options.historyDb,
        m_options.settingsFile});
    // A row that cannot be written has stopped the recording; the fitter is told once.
    connect(m_procedures->recorder.get(), &live::Recorder::failed, this,
            [this](const QString &error) {
                if (m_recordingFailure)
                    return;
                m_recordingFailure = error;
                QTimer::singleShot(0, this, &TMain::showRecordingFailure);
            });
}

// From the event loop, never inside a tick; and not while a calibration procedure holds the
// window (its passes must not stand still behind a message box): then once it has ended.
void TMain::showRecordingFailure()
{
    if (!m_recordingFailure)
        return;
    if (!NoteBook->isEnabled()) {
        QTimer::singleShot(RecordingFailureRetryMs, this, &TMain::showRecordingFailure);
        return;
    }
    const QString error = std::exchange(*m_recordingFailure, QString());
    m_recordingFailure.reset();
    files::showFailure(*this, error);
}

void TMain::FormCreate()
{
    m_creating = true;
    m_createError.reset();
    try {
        State.ServiceMode = false;
        State.MonitorPageActive = true;
        State.LastErrorCode = 0;

        State.LanguageLoading = true;
        try {
            LoadDictionary();
        } catch (...) {
            State.LanguageLoading = false;
            throw;
        }
        State.LanguageLoading = false;

        Board->startOffLine();
        // Until a board answers, the Monitor's figures are the design's, not readings.
        m_procedures->monitor->showStale();

        // Built once here, so no tick ever pays for it.
        TemperatureTable();
        fillRPMOptionCombo(Sw, Texts);

        const int port = settings::portNumber(settings::readCfgLine());
        Var.RadioComPort->setItemIndex(settings::clampIndex(port, Var.RadioComPort->count() - 1));
        if (m_createError)
            throw FileError(QString(), *m_createError);

        clearStatePanels();

        State.DefaultsComplete = false;
        const settings::DefaultsFile defaults = settings::readDefaultsFile();
        State.DefaultTable = defaults.table;
        State.DefaultsComplete = defaults.complete;

        if (!MSComm->OpenPort())
            reportPortNotOpened();

        copyIndicatorColours(*this);
    } catch (const FileError &error) {
        m_creating = false;
        // Past the dictionary the window still opens, as far as it was set up; its state panels
        // must not show the figures of the form design ("WARN") as if the board had said them.
        if (Texts.isLoaded())
            clearStatePanels();
        uiHost().showFileError(this, m_createError ? *m_createError : error.text());
        m_createError.reset();
        return;
    }
    m_creating = false;
}

void TMain::clearStatePanels()
{
    Mon.ConnectionPanel->setCaption("-");
    Mon.FuelPanel->setCaption("-");
    Mon.StatusPanel->setCaption("-");
}

void TMain::reportFileError(const FileError &error)
{
    if (m_creating) {
        if (!m_createError)
            m_createError = error.text();
        return;
    }
    uiHost().showFileError(this, error.text());
}

void TMain::ReadSyncData(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &reply)
{
    Board->ReadSyncData(cmd, arg, reply);
}

void TMain::WriteSyncEE(std::uint8_t address, std::uint8_t value)
{
    Board->WriteSyncEE(address, value);
}

void TMain::WriteSyncRAM(std::uint8_t address, std::uint8_t value)
{
    Board->WriteSyncRAM(address, value);
}

void TMain::InitParameter()
{
    m_procedures->reads->InitParameter();
}

void TMain::DES_PulsanteClick()
{
    m_procedures->DES_PulsanteClick();
}

CalibrationContext TMain::calibrationContext()
{
    return m_procedures->calibrationContext();
}

void TMain::attachCalibrationDialogs(const CalibrationDialogs &dialogs)
{
    m_procedures->calibration->setDialogs(dialogs);
}

AsFound &TMain::asFound()
{
    return *m_procedures->asFound;
}

const Journal &TMain::journal() const
{
    return *m_procedures->journal;
}

live::LiveFeed &TMain::liveFeed()
{
    return *m_procedures->liveFeed;
}

live::Recorder &TMain::recorder()
{
    return *m_procedures->recorder;
}

void TMain::AggiornaParametri()
{
    m_procedures->reads->AggiornaParametri();
}

void TMain::AggiornaCommutatore()
{
    m_procedures->reads->AggiornaCommutatore();
}

void TMain::TimerControlTimer()
{
    m_procedures->monitor->tick(State.MonitorPageActive);
}

void TMain::Errorproc(const QString &text, int code)
{
    State.LastErrorCode = static_cast<std::uint16_t>(code);
    if (showErrorReport(*Board, text, code))
        update();
}

void TMain::reportPortNotOpened()
{
    QString text = line(TextLine::PortNotOpened);
    const QString reason = MSComm->OpenFailureReason();
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    Errorproc(text, ErrorCode::PortNotOpened);
}

void TMain::NoteBookChange(int newPage, bool &allowChange)
{
    if (!State.ServiceMode && newPage == Page::Reserved)
        allowChange = false;
    if (Board->linkOnLine()) {
        InitParameter();
    } else {
        Cal.MetanoMemo->clear();
        Cal.GPLMemo->clear();
    }
    if (allowChange)
        State.MonitorPageActive = newPage == Page::Monitor || newPage == Page::Calibration;
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Z is the board's undo wherever the focus is: a spin's or an edit's own text undo
    // would move the control, and so write to the board. Claimed at the shortcut override, the
    // key comes here as a key press, which no control then sees.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (widget && key->matches(QKeySequence::Undo)
            && (widget->window() == this || (m_changes && widget->window() == m_changes))) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // A key held down would walk back through the whole journal.
            if (!key->isAutoRepeat())
                Undo();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Seen once, by the widget the key was sent to, while it belongs to this window.
        if (widget && widget->window() == this
            && (widget == QApplication::focusWidget() || widget == this)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            FormKeyDown(key->key(), key->modifiers());
            // Taken here, so that a spin box or a bar with the focus does not page its value too.
            if (NoteBook->isEnabled() && NoteBook->stepPageFor(key->key(), key->modifiers()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_F2 && held == Qt::NoModifier)
        openChart();
    if (key == Qt::Key_F3 && held == Qt::NoModifier)
        VehicleClick();
    if (key == Qt::Key_F4 && held == Qt::NoModifier)
        openHistory();
    if (m_options.serviceModeKey.isEmpty())
        return;
    const QKeyCombination wanted = m_options.serviceModeKey[0];
    if (key == wanted.key() && held == wanted.keyboardModifiers())
        State.ServiceMode = true;
}

void TMain::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TMain::FormClose()
{
    // A chart window left open would keep the program running without its main window.
    if (m_chart)
        m_chart->close();
    if (m_changes)
        m_changes->close();
    if (m_history)
        m_history->close();
    m_procedures->close();
    MSComm->ClosePort();
}

void TMain::repaintWindow()
{
    update();
}

void TMain::hideWindow()
{
    hide();
}

void TMain::showWindow()
{
    show();
}

void TMain::setTimerEnabled(bool enabled)
{
    if (enabled)
        TimerControl->start();
    else
        TimerControl->stop();
}

void TMain::setNotebookEnabled(bool enabled)
{
    NoteBook->setEnabled(enabled);
}

void TMain::reportError(const QString &text, int code)
{
    Errorproc(text, code);
}

int TMain::showModal(QDialog *dialog)
{
    return uiHost().execModal(dialog);
}

void TMain::showWait(const QString &text, int gaugeMinimum, int gaugeMaximum)
{
    // The wait dialog is made with the other forms, after this window.
    if (WaitForm)
        WaitForm->start(text, gaugeMinimum, gaugeMaximum);
}

void TMain::setWaitProgress(int progress)
{
    if (WaitForm)
        WaitForm->step(progress);
}

void TMain::hideWait()
{
    if (WaitForm)
        WaitForm->hide();
}
