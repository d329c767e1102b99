/*
 * Builds the objects that do the window's work, ties them together with callbacks, and hands each
 * control's click or change to the one that deals with it. The constructor makes them in order of
 * need: a shared live feed and parameter reads first, then the monitor, the editors, the
 * calibration and the file operations that use them. Events, new journal rows and ended
 * calibrations all flow into the jobs object. The handlers hold no logic beyond choosing the
 * control and the board cell or mask; wake and Undo also hold back while a calibration procedure
 * runs.
 */
#include "shell/procedures.h"

#include "calib/calibration_leftovers.h"
#include "calib/calibration_run.h"
#include "chart/live_history.h"
#include "pages/pages.h"
#include "files_ui/as_found.h"
#include "files_ui/board_reset_click.h"
#include "files_ui/parameter_files.h"
#include "files_ui/parameter_report.h"
#include "files_ui/undo.h"
#include "core/cell_texts.h"
#include "core/monitor_rules.h"
#include "files/journal.h"
#include "history_ui/window_jobs.h"
#include "monitor/monitor_polling.h"
#include "params/editors.h"
#include "params/engine_editors.h"
#include "params/parameter_reads.h"
#include "params/reserved_editors.h"
#include "params/switch_editors.h"
#include "record/live_feed.h"
#include "record/recording.h"

#include <utility>

// The order of the body matters: an object passed as a dereferenced pointer must already exist,
// while one reached inside a lambda through this is looked up only when the lambda runs.
Procedures::Procedures(const ProcedureParts &parts) : m_parts(parts)
{
    journal = std::make_unique<Journal>(cellUnits(parts.texts));
    journal->attach(parts.board);
    WindowFrame &frame = parts.frame;
    // Said once per connection; the board's writes go on and the rows stay in memory.
    journal->onFileError = [&frame](const QString &error) { files::showFailure(frame, error); };
    // The last part is a question asked later: calibrationLeftovers is made further down, so the
    // lambda tests the pointer first and answers false until then. Without that test an early
    // question would go through a null pointer.
    jobs = std::make_unique<WindowJobs>(WindowJobs::Parts{
        parts.board, parts.frame, parts.texts, parts.historyDb, parts.settingsFile,
        [this] { return calibrationLeftovers && calibrationLeftovers->procedureRunning(); }});
    // One feed for the whole window: the history, the recorder, the monitor and the calibration
    // all get this same object, so it has to be made before them.
    liveFeed = std::make_unique<live::LiveFeed>();
    liveHistory = std::make_unique<chart::LiveHistory>(*liveFeed);
    recorder = std::make_unique<live::Recorder>(*liveFeed);
    // With jobs as the context object, Qt drops the connection when either end is destroyed. Only
    // a start is reported, with the path being recorded; a stop arrives as false and adds no event
    // here.
    QObject::connect(recorder.get(), &live::Recorder::recordingChanged, jobs.get(),
                     [this](bool recording) {
                         if (recording)
                             jobs->event(QStringLiteral("recording"), recorder->path());
                     });
    ParameterReads::MonitorHooks hooks;
    MonitorState &state = parts.live;
    // The lambdas refer to the caller's MonitorState, not to the local name, so they stay valid
    // after the constructor returns, for as long as that state lives.
    hooks.clearLambdaFilter = [&state] { state.Filter.clearFull(); };
    hooks.resetSwitchLamp = [&state] { state.Switch.reset(); };
    // The monitor, the editors, the calibration and the file operations all take this object by
    // dereference, so it comes before them.
    reads = std::make_unique<ParameterReads>(parts.board, parts.pages, parts.points, parts.texts,
                                             parts.frame, std::move(hooks));
    monitor = std::make_unique<MonitorPolling>(parts.board, parts.pages, parts.points, parts.live,
                                               parts.texts, parts.frame, *reads, *liveFeed);
    const EditorContext editors{parts.board, parts.pages, parts.texts, parts.frame, *reads};
    switchEditors = std::make_unique<SwitchEditors>(editors);
    engineEditors = std::make_unique<EngineEditors>(editors);
    reservedEditors = std::make_unique<ReservedEditors>(editors, parts.serviceMode);
    // Made before the calibration run, whose context dereferences it. From here on the question
    // given to jobs gets a real answer.
    calibrationLeftovers =
        std::make_unique<CalibrationLeftovers>(parts.board, parts.frame, parts.texts);
    calibration = std::make_unique<CalibrationRun>(calibrationContext());
    // The backup's cells are fetched when the procedure ends, so jobs gets them along with the
    // procedure's name and whether its result was kept.
    calibration->onProcedureEnded = [this](const QString &procedure, bool kept) {
        jobs->calibrationEnded(procedure, kept, calibration->backup().cells);
    };

    // One context for all the file operations. Its last member is their way to report an event, so
    // they need not know about jobs.
    const FilesContext files{parts.board, parts.pages,       parts.texts,
                             parts.frame, *reads,            parts.mainCaption,
                             parts.defaults, parts.printToPdf,
                             [this](const QString &kind, const QString &detail) {
                                 jobs->event(kind, detail);
                             }};
    parameterFiles = std::make_unique<ParameterFiles>(files);
    report = std::make_unique<ParameterReport>(files);
    reset = std::make_unique<BoardReset>(files);
    asFound = std::make_unique<AsFound>(files, parts.asFoundFolder, parts.journalFolder);
    undo = std::make_unique<BoardUndo>(files, *journal);
    // The job takes the new rows; the table of changes, when open, shows them.
    journal->onRowsAdded = [this] {
        jobs->rowsAdded(journal->rows());
        if (onJournalChanged)
            onJournalChanged();
    };
    // Set only after asFound exists, since the callback uses it without a null test.
    reads->setAfterFullRead([this] { asFound->fullReadDone(); });
    // A new as-found set is a new connection, and its journal is named like the set's file.
    asFound->onNewSet = [this](const QString &journalFile) {
        // The units are taken from the texts again, so the new connection's rows do not carry on
        // with those read at construction. This comes before startConnection opens the new
        // journal.
        journal->setUnits(cellUnits(m_parts.texts));
        journal->startConnection(journalFile);
        if (onJournalChanged)
            onJournalChanged();
        // jobs hears of the set only when there is one, and after the journal has been started for
        // it.
        if (asFound->found())
            jobs->newSet(*asFound->found());
    };
}

// Defaulted here and not in the header because std::unique_ptr needs the complete types to delete
// them, and the includes above supply them.
Procedures::~Procedures() = default;

void Procedures::wake()
{
    // Woken even during a procedure, unlike the two below.
    jobs->wake();
    // Inside a procedure the board is the procedure's: its pass reads the board, and a board
    // half-way through a calibration is no board as found.
    if (calibrationLeftovers->procedureRunning())
        return;
    calibrationLeftovers->wake();
    asFound->wake();
}

void Procedures::offLine()
{
    jobs->offLine();
}

void Procedures::close()
{
    jobs->close();
}

// Needs reads, switchEditors, liveFeed and calibrationLeftovers to exist already, as it
// dereferences all four. The values go in by position, so their order must match the context's.
CalibrationContext Procedures::calibrationContext()
{
    return {m_parts.board, m_parts.pages,  m_parts.points, m_parts.texts, m_parts.frame,
            *reads,        *switchEditors, *liveFeed,      *calibrationLeftovers};
}

// "Switch Parameters"
void Procedures::RadioEmergenzaClick()
{
    // The option handlers share optionClicked, which learns the option only from its two
    // arguments. Control and mask must therefore change together: RadioCUTOFF goes with
    // Mask::CutOff, for instance.
    switchEditors->optionClicked(m_parts.pages.Sw.RadioEmergenza, Mask::Emergency);
}
void Procedures::RadioCommutazioneClick()
{
    switchEditors->optionClicked(m_parts.pages.Sw.RadioCommutazione, Mask::SwitchOnDeceleration);
}
void Procedures::RadioLimitatoreClick()
{
    switchEditors->optionClicked(m_parts.pages.Sw.RadioLimitatore, Mask::Limiter);
}
void Procedures::RadioCUTOFFClick()
{
    switchEditors->optionClicked(m_parts.pages.Sw.RadioCUTOFF, Mask::CutOff);
}
void Procedures::RadioTempClick()
{
    switchEditors->optionClicked(m_parts.pages.Sw.RadioTemp, Mask::TempProbe);
}
void Procedures::RPMOptionComboChange() { switchEditors->rpmOptionChanged(); }
void Procedures::Soglia_Comm_ScrollbarChange()
{
    // The three threshold bars share one editor method in the same way, told apart by bar and
    // cell.
    switchEditors->thresholdChanged(m_parts.pages.Sw.Soglia_Comm_Scrollbar, Cell::Soglia_Comm);
}
void Procedures::Soglia_Lim_ScrollbarChange()
{
    switchEditors->thresholdChanged(m_parts.pages.Sw.Soglia_Lim_Scrollbar, Cell::Soglia_Lim);
}
void Procedures::SogliaRestoreScrollbarChange()
{
    switchEditors->thresholdChanged(m_parts.pages.Sw.SogliaRestoreScrollbar, Cell::SogliaRestore);
}
void Procedures::TempScrollbarChange() { switchEditors->temperatureChanged(); }
void Procedures::CUTStepSpinChange() { switchEditors->cutStepChanged(); }
void Procedures::InibitionSpinChange() { switchEditors->inibitionChanged(); }

// "Engine Parameters"
void Procedures::RadioTPSClick() { engineEditors->tpsTypeClicked(); }
void Procedures::Soglia_TPS_ScrollbarChange() { engineEditors->tpsThresholdChanged(); }
void Procedures::RadioLambdaClick() { engineEditors->probeTypeClicked(); }
void Procedures::HeatingScrollbarChange() { engineEditors->heatingChanged(); }
void Procedures::RadioEmulationClick() { engineEditors->emulationClicked(); }
void Procedures::TimeHSpinChange()
{
    // TimeHSpin and TimeLSpin share one method; swapping the cells would send one spin's edit to
    // the other's cell.
    engineEditors->emulationTimeChanged(m_parts.pages.Eng.TimeHSpin, Cell::TimeH);
}
void Procedures::TimeLSpinChange()
{
    engineEditors->emulationTimeChanged(m_parts.pages.Eng.TimeLSpin, Cell::TimeL);
}
void Procedures::Def_MAX_SpinChange()
{
    engineEditors->defaultPositionChanged(m_parts.pages.Eng.Def_MAX_Spin, Cell::Def_MAX);
}
void Procedures::Def_Min_SpinChange()
{
    engineEditors->defaultPositionChanged(m_parts.pages.Eng.Def_Min_Spin, Cell::Def_Min);
}
void Procedures::ComboGuidaChange() { engineEditors->styleChanged(); }
void Procedures::ComboFasciaChange() { engineEditors->bandChanged(); }
void Procedures::BoostTimeScrollBarChange() { engineEditors->boostTimeChanged(); }
void Procedures::BoostStepSpinChange() { engineEditors->boostStepChanged(); }

// "Reserved"
void Procedures::SpinOpenMaxChange()
{
    // Each of the four window spins must keep its own cell, as windowChanged is the same for all
    // of them.
    reservedEditors->windowChanged(m_parts.pages.Res.SpinOpenMax, Cell::OpenMax);
}
void Procedures::SpinCloseMaxChange()
{
    reservedEditors->windowChanged(m_parts.pages.Res.SpinCloseMax, Cell::CloseMax);
}
void Procedures::SpinCloseMinChange()
{
    reservedEditors->windowChanged(m_parts.pages.Res.SpinCloseMin, Cell::CloseMin);
}
void Procedures::SpinOpenMinChange()
{
    reservedEditors->windowChanged(m_parts.pages.Res.SpinOpenMin, Cell::OpenMin);
}
void Procedures::SogliaLambdaScrollBarChange() { reservedEditors->lambdaThresholdChanged(); }
void Procedures::TPSHystScrollBarChange() { reservedEditors->tpsHysteresisChanged(); }
void Procedures::SpeedMaxOpenScrollBarChange()
{
    // A speed takes three matching arguments: the bar, the edit box beside it in the call and the
    // cell. A handler copied for another speed has to change all three.
    const ReservedPage &r = m_parts.pages.Res;
    reservedEditors->speedChanged(r.SpeedMaxOpenScrollBar, r.SpeedMaxOpenEdit, Cell::SpeedMaxOpen);
}
void Procedures::SpeedMaxCloseScrollBarChange()
{
    const ReservedPage &r = m_parts.pages.Res;
    reservedEditors->speedChanged(r.SpeedMaxCloseScrollBar, r.SpeedMaxCloseEdit, Cell::SpeedMaxClose);
}
void Procedures::SpeedMinOpenScrollBarChange()
{
    const ReservedPage &r = m_parts.pages.Res;
    reservedEditors->speedChanged(r.SpeedMinOpenScrollBar, r.SpeedMinOpenEdit, Cell::SpeedMinOpen);
}
void Procedures::SpeedMinCloseScrollBarChange()
{
    const ReservedPage &r = m_parts.pages.Res;
    reservedEditors->speedChanged(r.SpeedMinCloseScrollBar, r.SpeedMinCloseEdit, Cell::SpeedMinClose);
}

// "Calibration"
void Procedures::DES_PulsanteClick() { calibration->DES_PulsanteClick(); }

// "Various"
void Procedures::ResetBtnClick() { reset->ResetBtnClick(); }
void Procedures::LoadBtnClick() { parameterFiles->LoadBtnClick(); }
void Procedures::SaveBtnClick() { parameterFiles->SaveBtnClick(); }
void Procedures::PrintBtnClick() { report->PrintBtnClick(); }
void Procedures::Undo()
{
    // A calibration procedure has the board to itself until it ends, and a box over its dialog
    // would hold its passes up: the key does nothing then (the table of changes stays open).
    if (calibrationLeftovers->procedureRunning())
        return;
    // The undo object was given the journal at construction, so nothing needs passing here.
    undo->Undo();
}
