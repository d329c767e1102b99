// The main window's handlers of the three parameter pages and the "Various" page's buttons: each
// hands its work to the procedures, whose handler of the same name passes it to the subsystem
// that owns it; the window's menus.
#include "shell/kes_main.h"
#include "chart/kes_chart.h"
#include "shell/notebook.h"
#include "shell/ui_host.h"

#include "files_ui/as_found.h"
#include "files_ui/changes_form.h"
#include "files_ui/undo.h"
#include "history_ui/history_form.h"
#include "history_ui/job_list_model.h"
#include "history_ui/window_jobs.h"
#include "files/journal.h"
#include "record/live_feed.h"
#include "record/recording.h"
#include "shell/procedures.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>

#include <optional>

// "Switch Parameters"
void TMain::RadioEmergenzaClick() { m_procedures->RadioEmergenzaClick(); }
void TMain::RadioCommutazioneClick() { m_procedures->RadioCommutazioneClick(); }
void TMain::RadioLimitatoreClick() { m_procedures->RadioLimitatoreClick(); }
void TMain::RadioCUTOFFClick() { m_procedures->RadioCUTOFFClick(); }
void TMain::RadioTempClick() { m_procedures->RadioTempClick(); }
void TMain::RPMOptionComboChange() { m_procedures->RPMOptionComboChange(); }
// Scroll bars and spin boxes send the new value with their change signal, but the handlers here
// take no argument. Qt lets a slot take fewer arguments than its signal, so the value is dropped
// and the procedures are called without it.
void TMain::Soglia_Comm_ScrollbarChange() { m_procedures->Soglia_Comm_ScrollbarChange(); }
void TMain::Soglia_Lim_ScrollbarChange() { m_procedures->Soglia_Lim_ScrollbarChange(); }
void TMain::SogliaRestoreScrollbarChange() { m_procedures->SogliaRestoreScrollbarChange(); }
void TMain::TempScrollbarChange() { m_procedures->TempScrollbarChange(); }
void TMain::CUTStepSpinChange() { m_procedures->CUTStepSpinChange(); }
void TMain::InibitionSpinChange() { m_procedures->InibitionSpinChange(); }

// "Engine Parameters"
void TMain::RadioTPSClick() { m_procedures->RadioTPSClick(); }
void TMain::Soglia_TPS_ScrollbarChange() { m_procedures->Soglia_TPS_ScrollbarChange(); }
void TMain::RadioLambdaClick() { m_procedures->RadioLambdaClick(); }
void TMain::HeatingScrollbarChange() { m_procedures->HeatingScrollbarChange(); }
void TMain::RadioEmulationClick() { m_procedures->RadioEmulationClick(); }
void TMain::TimeHSpinChange() { m_procedures->TimeHSpinChange(); }
void TMain::TimeLSpinChange() { m_procedures->TimeLSpinChange(); }
void TMain::Def_MAX_SpinChange() { m_procedures->Def_MAX_SpinChange(); }
void TMain::Def_Min_SpinChange() { m_procedures->Def_Min_SpinChange(); }
void TMain::ComboGuidaChange() { m_procedures->ComboGuidaChange(); }
void TMain::ComboFasciaChange() { m_procedures->ComboFasciaChange(); }
void TMain::BoostTimeScrollBarChange() { m_procedures->BoostTimeScrollBarChange(); }
void TMain::BoostStepSpinChange() { m_procedures->BoostStepSpinChange(); }

// "Reserved"
void TMain::SpinOpenMaxChange() { m_procedures->SpinOpenMaxChange(); }
void TMain::SpinCloseMaxChange() { m_procedures->SpinCloseMaxChange(); }
void TMain::SpinCloseMinChange() { m_procedures->SpinCloseMinChange(); }
void TMain::SpinOpenMinChange() { m_procedures->SpinOpenMinChange(); }
void TMain::SogliaLambdaScrollBarChange() { m_procedures->SogliaLambdaScrollBarChange(); }
void TMain::TPSHystScrollBarChange() { m_procedures->TPSHystScrollBarChange(); }
void TMain::SpeedMaxOpenScrollBarChange() { m_procedures->SpeedMaxOpenScrollBarChange(); }
void TMain::SpeedMaxCloseScrollBarChange() { m_procedures->SpeedMaxCloseScrollBarChange(); }
void TMain::SpeedMinOpenScrollBarChange() { m_procedures->SpeedMinOpenScrollBarChange(); }
void TMain::SpeedMinCloseScrollBarChange() { m_procedures->SpeedMinCloseScrollBarChange(); }

// "Various": the parameter files, the report and the reset.
void TMain::ResetBtnClick() { m_procedures->ResetBtnClick(); }
void TMain::LoadBtnClick() { m_procedures->LoadBtnClick(); }
void TMain::SaveBtnClick() { m_procedures->SaveBtnClick(); }
void TMain::PrintBtnClick() { m_procedures->PrintBtnClick(); }
void TMain::Undo() { m_procedures->Undo(); }

// Built anew for each request, because the undo entry's caption and state are read from the undo
// object at this moment; a menu kept from an earlier request would still offer the step it named
// then. The caller owns the menu and its actions go with it.
std::unique_ptr<QMenu> TMain::makeBoardParamMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("BoardParamMenu"));
    menu->addAction(tr("Compare with a file..."), this,
                    [this] { m_procedures->asFound->CompareWithFile(); });
    menu->addAction(tr("Compare with the values found at connect"), this,
                    [this] { m_procedures->asFound->CompareWithFound(); });
    menu->addAction(tr("Restore the values found at connect"), this,
                    [this] { m_procedures->asFound->RestoreFound(); });
    menu->addSeparator();
    menu->addAction(tr("Changes..."), this, [this] { openChanges(); });
    // Named by what it would undo, as the journal calls it.
    const std::optional<QString> next = m_procedures->undo->nextSource();
    // With a next source the entry reads "Undo" and the journal's wording for it, without one the
    // bare "Undo". The text after the tab is only drawn in the menu's shortcut column: it
    // registers no key on the action, and the same holds for the F2, F3 and F4 entries.
    QAction *undo =
        menu->addAction((next ? tr("Undo %1").arg(journalSourceText(*next)) : tr("Undo"))
                            + QStringLiteral("\tCtrl+Z"),
                        this, [this] { Undo(); });
    // The entry stays in the menu when there is nothing to undo, greyed, so the places of the
    // other entries do not shift.
    undo->setEnabled(next.has_value());
    menu->addSeparator();
    menu->addAction(tr("Vehicle and job...") + QStringLiteral("\tF3"), this,
                    [this] { VehicleClick(); });
    menu->addAction(tr("Service history...") + QStringLiteral("\tF4"), this,
                    [this] { openHistory(); });
    return menu;
}

// Shows the one chart window, making it on the first call or after it was closed. The live history
// and the recorder are passed by dereferencing, so both must exist in the procedures before the
// chart is opened.
TChartForm *TMain::openChart()
{
    if (!m_chart) {
        m_chart = new TChartForm(*m_procedures->liveHistory, *m_procedures->recorder,
                                 [](QDialog *dialog) { return uiHost().execModal(dialog); });
        // Closing the window deletes it, so the test above depends on m_chart reading null
        // afterwards. The next call then makes a new form instead of touching the deleted one.
        m_chart->setAttribute(Qt::WA_DeleteOnClose);
    }
    // This runs for a window already open as well: show() changes nothing there, while raise() and
    // activateWindow() bring it in front and give it the keyboard.
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
    return m_chart;
}

// Null until openChart() has made the window, and again once it was closed; a caller has to test
// the result.
TChartForm *TMain::chartWindow() const
{
    return m_chart.data();
}

// Shows the one list of changes, bound to the procedures' journal. While it is open, later changes
// reach it through onJournalChanged.
TChangesForm *TMain::openChanges()
{
    if (!m_changes) {
        m_changes = new TChangesForm(*m_procedures->journal, Texts, this);
        m_changes->setAttribute(Qt::WA_DeleteOnClose);
        // The callback is a single slot, set again with every new form, and it stays set after the
        // form is closed. That is why it looks at m_changes on each call instead of holding the
        // form's address.
        m_procedures->onJournalChanged = [this] {
            if (m_changes)
                m_changes->refresh();
        };
    } else {
        // A form that is already open is brought up to date before it comes to the front; a newly
        // made one gets no refresh here.
        m_changes->refresh();
    }
    m_changes->show();
    m_changes->raise();
    m_changes->activateWindow();
    return m_changes;
}

TChangesForm *TMain::changesWindow() const
{
    return m_changes.data();
}

// Gives a reference and not a pointer, so the procedures' jobs object must exist before the first
// call.
WindowJobs &TMain::jobs()
{
    return *m_procedures->jobs;
}

void TMain::VehicleClick()
{
    m_procedures->jobs->VehicleClick();
}

// Shows the one history window, fed from the jobs object's history and settings. Both must outlive
// the form if it keeps them, so the jobs object should not be replaced while the window is open.
THistoryForm *TMain::openHistory()
{
    if (!m_history) {
        WindowJobs &j = *m_procedures->jobs;
        m_history = new THistoryForm(j.history(), j.settings(), Texts, m_options.printToPdf,
                                     [](QDialog *dialog) { return uiHost().execModal(dialog); });
        m_history->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        // The open window's list is read again, so jobs stored since it was opened appear when it
        // is asked for once more.
        m_history->model().refresh();
    }
    m_history->show();
    m_history->raise();
    m_history->activateWindow();
    return m_history;
}

std::unique_ptr<QMenu> TMain::makeMonitorMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("MonitorMenu"));
    menu->addAction(tr("Chart...") + QStringLiteral("\tF2"), this, [this] { openChart(); });
    return menu;
}

// The position arrives in the monitor page's own coordinates, so that page must do the mapping to
// the screen. exec() returns only when the menu has closed, which keeps the local owner alive for
// as long as the menu is in use.
void TMain::MonitorMenuRequested(const QPoint &pos)
{
    const std::unique_ptr<QMenu> menu = makeMonitorMenu();
    menu->exec(NoteBook->widget(Page::Monitor)->mapToGlobal(pos));
}

// Mapped by the parameter group, the widget whose signal brings the position; mapped by the page
// or the window, the menu would open away from the pointer.
void TMain::BoardParamMenuRequested(const QPoint &pos)
{
    const std::unique_ptr<QMenu> menu = makeBoardParamMenu();
    menu->exec(Var.BoardParamGroup->mapToGlobal(pos));
}
