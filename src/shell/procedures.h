#pragma once
// The subsystems that do the main window's work, made on one board session and one set of pages
// and wired to each other, and what each control of the pages asks of them. The window owns one
// and its handlers hand their work to these; a test makes one on pages in a bare widget, so what
// it tests is the window's own wiring.
#include "files_ui/files_context.h"

#include <QString>

#include <functional>
#include <memory>

class AsFound;
class BoardReset;
class BoardUndo;
class BoardSession;
class CalibrationLeftovers;
class CalibrationRun;
class Dictionary;
class EngineEditors;
class Journal;
class MonitorPolling;
class ParameterFiles;
class ParameterReads;
class ParameterReport;
class ReservedEditors;
class SwitchEditors;
class WindowFrame;
class WindowJobs;
struct CalibrationContext;
struct MonitorState;
struct Pages;
struct SwitchPoints;

namespace chart {
class LiveHistory;
}
namespace live {
class LiveFeed;
class Recorder;
} // namespace live

// What the procedures work on; every reference outlives them.
struct ProcedureParts {
    BoardSession &board;
    Pages &pages;
    WindowFrame &frame;
    const Dictionary &texts;
    // The live rule's switch points.
    SwitchPoints &points;
    // The monitor's state between ticks.
    MonitorState &live;
    // The "Reserved" page's editors act only once the service key has been pressed.
    std::function<bool()> serviceMode;
    // The main window's caption, as the dictionary set it.
    std::function<QString()> mainCaption;
    BoardDefaults defaults;
    // Where the report is printed: empty for the default printer, else a PDF file.
    QString printToPdf;
    // Where the cells found at each connect are kept.
    QString asFoundFolder;
    // Where each connection's journal of changes goes.
    QString journalFolder;
    // The service history: --history-db (empty for the setting, else this PC's file), and the
    // settings file (empty for $XDG_CONFIG_HOME/kestrilon/kestrilon.conf).
    QString historyDb;
    QString settingsFile;
};

class Procedures {
public:
    explicit Procedures(const ProcedureParts &parts);
    ~Procedures();
    Procedures(const Procedures &) = delete;
    Procedures &operator=(const Procedures &) = delete;

    // At each wake of the board, before the full read that follows it: what a calibration's end
    // could not send first, then the as-found set is due. A wake inside a procedure does
    // neither.
    void wake();
    // The link went down (a time-out, or the adapter pulled out), and the program closes: the
    // job of the connection takes what the board record holds.
    void offLine();
    void close();
    // What a calibration procedure works with.
    CalibrationContext calibrationContext();

    // "Switch Parameters"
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

    // "Engine Parameters"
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

    // "Reserved"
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

    // "Calibration": the tester's push-button picture and the panel under it.
    void DES_PulsanteClick();

    // "Various": the parameter files, the report and the reset.
    void ResetBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void PrintBtnClick();

    // Ctrl+Z and the board parameter group's "Undo" entry: the last change of this connection
    // not yet undone is written back.
    void Undo();

    // In the order they are made, each on the ones before it.
    // Every cell write of the session, from the first; a new file at each new as-found set.
    std::unique_ptr<Journal> journal;
    std::unique_ptr<live::LiveFeed> liveFeed;
    // What the chart window shows when it opens: the feed from the start, its last 30 minutes.
    std::unique_ptr<chart::LiveHistory> liveHistory;
    std::unique_ptr<live::Recorder> recorder;
    std::unique_ptr<ParameterReads> reads;
    std::unique_ptr<MonitorPolling> monitor;
    std::unique_ptr<SwitchEditors> switchEditors;
    std::unique_ptr<EngineEditors> engineEditors;
    std::unique_ptr<ReservedEditors> reservedEditors;
    std::unique_ptr<CalibrationLeftovers> calibrationLeftovers;
    std::unique_ptr<CalibrationRun> calibration;
    std::unique_ptr<ParameterFiles> parameterFiles;
    std::unique_ptr<ParameterReport> report;
    std::unique_ptr<BoardReset> reset;
    std::unique_ptr<AsFound> asFound;
    std::unique_ptr<BoardUndo> undo;

    // Told when the journal's rows have changed: rows added, or a new connection begun.
    std::function<void()> onJournalChanged;
    // The job of each connection in the service history; gone first, while all it watches is
    // still there.
    std::unique_ptr<WindowJobs> jobs;

private:
    ProcedureParts m_parts;
};
