#pragma once
// The main window: owns the notebook with every editor, the 300 ms timer, the serial component,
// the board session and the state that the subsystems share. It is where the subsystems are put
// together: each handler hands its work to the subsystem that owns it.
#include "core/dictionary.h"
#include "core/monitor_rules.h"
#include "core/settings_files.h"
#include "core/switch_points.h"
#include "link/port_resolver.h"
#include "pages/pages.h"
#include "pages/window_frame.h"
#include "shell/app_identity.h"
#include "shell/page_builder.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class AsFound;
class Journal;
namespace live {
class LiveFeed;
class Recorder;
} // namespace live
class BoardSession;
struct CalibrationContext;
struct CalibrationDialogs;
class Procedures;
class QMenu;
class QTimer;
class TMSComm;
class TNoteBook;
class TChartForm;
class TChangesForm;
class THistoryForm;
class WindowJobs;

struct AppOptions {
    // The key that opens the service mode (the "Reserved" page).
    QKeySequence serviceModeKey{QStringLiteral("Shift+F11")};
    // Where the parameter report is printed: empty for the default printer, else a PDF file.
    QString printToPdf;
    // Where the cells found at each connect are kept; empty for <user data>/kestrilon/as-found.
    QString asFoundFolder;
    // Where each connection's journal of changes goes; empty for <user data>/kestrilon/journal.
    QString journalFolder;
    // The device each COM entry opens; empty for KESTRILON_COM<n>, else /dev/ttyS<n-1>.
    PortResolver portResolver;
    // The service history: a SQLite file or a postgresql:// URL; empty for the setting, else
    // <user data>/kestrilon/history.sqlite.
    QString historyDb;
    // The fitter's, the workshop's and the history's settings; empty for
    // $XDG_CONFIG_HOME/kestrilon/kestrilon.conf.
    QString settingsFile;
};

// The window's own flags; the on-line state and ReloadPending are the board session's.
struct MainState {
    bool MonitorPageActive = true;
    bool ServiceMode = false;
    bool LanguageLoading = false;
    std::uint16_t LastErrorCode = 0;
    settings::DefaultTableType DefaultTable{};
    // VUPE.DEF gave all 42 cells as numbers 0..255; the board reset runs only then.
    bool DefaultsComplete = false;
    // The switch points the live rule moves from reading to reading, and the monitor's other
    // state between ticks. The cells they work from are the board session's image.
    SwitchPoints Points;
    MonitorState Live;
};

// The report, word for word, and the exit status when the chosen language has no section in
// the dictionary.
inline const QString LanguageFailedText = QStringLiteral("Language Initialization Failed - Error #01");
constexpr int ExitLanguageMissing = 3;

class TMain : public QWidget, public Pages, public WindowFrame {
    Q_OBJECT
public:
    explicit TMain(const AppOptions &options, QWidget *parent = nullptr);
    ~TMain() override;

    // Frame.
    TNoteBook *NoteBook = nullptr;
    QTimer *TimerControl = nullptr;
    TMSComm *MSComm = nullptr;
    std::unique_ptr<BoardSession> Board;

    MainState State;
    Dictionary Texts;
    QString line(TextLine n) const { return Texts.line(n); }
    QString line(int n) const { return Texts.line(n); }

    // What the procedures ask of the window.
    void repaintWindow() override;
    void hideWindow() override;
    void showWindow() override;
    void setTimerEnabled(bool enabled) override;
    void setNotebookEnabled(bool enabled) override;
    void reportError(const QString &text, int code) override;
    int showModal(QDialog *dialog) override;
    void showWait(const QString &text, int gaugeMinimum, int gaugeMaximum) override;
    void setWaitProgress(int progress) override;
    void hideWait() override;

    // Board link.
    void ReadSyncData(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &reply);
    void WriteSyncEE(std::uint8_t address, std::uint8_t value);
    void WriteSyncRAM(std::uint8_t address, std::uint8_t value);

    // Shell.
    void Errorproc(const QString &text, int code);
    // The code-2 report, with the port's own reason on a second line when there is one.
    void reportPortNotOpened();
    void LoadDictionary();
    void RadioComPortClick();
    void RadioLanguageClick();
    void NoteBookChange(int newPage, bool &allowChange);

    // Board parameters and the monitor.
    void InitParameter();
    void AggiornaParametri();
    void AggiornaCommutatore();
    void TimerControlTimer();

    // Editors of the "Switch Parameters" page.
    void RadioEmergenzaClick();
    void RadioCommutazioneClick();
    void RPMOptionComboChange();
    void Soglia_Comm_ScrollbarChange();
    void Soglia_Lim_ScrollbarChange();
    void RadioLimitatoreClick();
    void TempScrollbarChange();
    void RadioTempClick();
    void RadioCUTOFFClick();
    void CUTStepSpinChange();
    void InibitionSpinChange();
    void SogliaRestoreScrollbarChange();

    // Editors of the "Engine Parameters" page.
    void RadioTPSClick();
    void Soglia_TPS_ScrollbarChange();
    void RadioLambdaClick();
    void HeatingScrollbarChange();
    void RadioEmulationClick();
    void TimeHSpinChange();
    void TimeLSpinChange();
    void Def_MAX_SpinChange();
    void Def_Min_SpinChange();
    void ComboGuidaChange();
    void ComboFasciaChange();
    void BoostTimeScrollBarChange();
    void BoostStepSpinChange();

    // Editors of the "Reserved" page.
    void SpinOpenMaxChange();
    void SpinCloseMaxChange();
    void SpinCloseMinChange();
    void SpinOpenMinChange();
    void SogliaLambdaScrollBarChange();
    void TPSHystScrollBarChange();
    void SpeedMaxOpenScrollBarChange();
    void SpeedMaxCloseScrollBarChange();
    void SpeedMinOpenScrollBarChange();
    void SpeedMinCloseScrollBarChange();

    // The tester of the "Calibration" page: the push-button picture and the panel under it.
    void DES_PulsanteClick();
    // The calibration dialogs are made after this window.
    void attachCalibrationDialogs(const CalibrationDialogs &dialogs);
    // What a calibration procedure works with (the tests run a procedure on its own).
    CalibrationContext calibrationContext();

    // Board files, report and reset on the "Various" page.
    void ResetBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void PrintBtnClick();
    // Ctrl+Z anywhere in the window, whatever control has the focus, and the board parameter
    // group's "Undo" entry: the last change of this connection written back.
    void Undo();
    // The board parameter group's context menu: compare with a file or with the cells found at
    // connect, and put those back; this connection's changes, and the undo of the last one.
    std::unique_ptr<QMenu> makeBoardParamMenu();
    void BoardParamMenuRequested(const QPoint &pos);
    AsFound &asFound();
    // This connection's changes to the board.
    const Journal &journal() const;
    // The live values of every tick and calibration reading, and the recording kept of them.
    live::LiveFeed &liveFeed();
    live::Recorder &recorder();
    // The chart window of the feed: made on the first call, raised on the next ones; gone when
    // it is closed. The Monitor page's context menu and F2 open it.
    TChartForm *openChart();
    TChartForm *chartWindow() const;
    // The service history: the job of the connection, its "Vehicle and job" dialog (F3, and the
    // board parameter group's menu), and the history window (F4, and the same menu), made on
    // the first call and raised on the next ones.
    WindowJobs &jobs();
    void VehicleClick();
    THistoryForm *openHistory();
    std::unique_ptr<QMenu> makeMonitorMenu();
    // The table of this connection's changes: made on the first call, raised on the next ones,
    // following the journal while it is open; gone when it is closed.
    TChangesForm *openChanges();
    TChangesForm *changesWindow() const;
    void MonitorMenuRequested(const QPoint &pos);
    // A recording that stopped for a row it could not write is told in a failure box; while a
    // calibration procedure holds the window, the box waits, looking again this often.
    static constexpr int RecordingFailureRetryMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormClose();
    void buildFrame();
    void buildLayout();
    void applyDictionary(const QStringList &section);
    void buildProcedures();
    // A handler that runs inside the create handler hands a file error back to it, so that the
    // rest of the create handler is skipped; at other times the error is shown at once.
    void reportFileError(const class FileError &error);
    // "-" in the connection, fuel and status panels: nothing has been read yet.
    void clearStatePanels();
    void showRecordingFailure();

    AppOptions m_options;
    std::unique_ptr<Procedures> m_procedures;
    QPointer<TChartForm> m_chart;
    QPointer<TChangesForm> m_changes;
    QPointer<THistoryForm> m_history;
    std::optional<QString> m_recordingFailure;   // to be shown, once
    bool m_creating = false;
    std::optional<QString> m_createError;
};
