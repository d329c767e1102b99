// The main window's handlers of the three parameter pages, the tester and the "Various" page's
// buttons: each hands its work to the subsystem that owns it.
#include "shell/kes_main.h"
#include "chart/kes_chart.h"
#include "shell/notebook.h"
#include "shell/ui_host.h"

#include "files_ui/as_found.h"
#include "files_ui/board_reset_click.h"
#include "files_ui/parameter_files.h"
#include "files_ui/parameter_report.h"
#include "params/engine_editors.h"
#include "params/reserved_editors.h"
#include "params/switch_editors.h"

#include <QGroupBox>
#include <QMenu>

// "Switch Parameters"
void TMain::RadioEmergenzaClick() { m_switchEditors->optionClicked(Sw.RadioEmergenza, Mask::Emergency); }
void TMain::RadioCommutazioneClick()
{
    m_switchEditors->optionClicked(Sw.RadioCommutazione, Mask::SwitchOnDeceleration);
}
void TMain::RadioLimitatoreClick() { m_switchEditors->optionClicked(Sw.RadioLimitatore, Mask::Limiter); }
void TMain::RadioCUTOFFClick() { m_switchEditors->optionClicked(Sw.RadioCUTOFF, Mask::CutOff); }
void TMain::RadioTempClick() { m_switchEditors->optionClicked(Sw.RadioTemp, Mask::TempProbe); }
void TMain::RPMOptionComboChange() { m_switchEditors->rpmOptionChanged(); }
void TMain::Soglia_Comm_ScrollbarChange()
{
    m_switchEditors->thresholdChanged(Sw.Soglia_Comm_Scrollbar, Cell::Soglia_Comm);
}
void TMain::Soglia_Lim_ScrollbarChange()
{
    m_switchEditors->thresholdChanged(Sw.Soglia_Lim_Scrollbar, Cell::Soglia_Lim);
}
void TMain::SogliaRestoreScrollbarChange()
{
    m_switchEditors->thresholdChanged(Sw.SogliaRestoreScrollbar, Cell::SogliaRestore);
}
void TMain::TempScrollbarChange() { m_switchEditors->temperatureChanged(); }
void TMain::CUTStepSpinChange() { m_switchEditors->cutStepChanged(); }
void TMain::InibitionSpinChange() { m_switchEditors->inibitionChanged(); }

// "Engine Parameters"
void TMain::RadioTPSClick() { m_engineEditors->tpsTypeClicked(); }
void TMain::Soglia_TPS_ScrollbarChange() { m_engineEditors->tpsThresholdChanged(); }
void TMain::RadioLambdaClick() { m_engineEditors->probeTypeClicked(); }
void TMain::HeatingScrollbarChange() { m_engineEditors->heatingChanged(); }
void TMain::RadioEmulationClick() { m_engineEditors->emulationClicked(); }
void TMain::TimeHSpinChange() { m_engineEditors->emulationTimeChanged(Eng.TimeHSpin, Cell::TimeH); }
void TMain::TimeLSpinChange() { m_engineEditors->emulationTimeChanged(Eng.TimeLSpin, Cell::TimeL); }
void TMain::Def_MAX_SpinChange()
{
    m_engineEditors->defaultPositionChanged(Eng.Def_MAX_Spin, Cell::Def_MAX);
}
void TMain::Def_Min_SpinChange()
{
    m_engineEditors->defaultPositionChanged(Eng.Def_Min_Spin, Cell::Def_Min);
}
void TMain::ComboGuidaChange() { m_engineEditors->styleChanged(); }
void TMain::ComboFasciaChange() { m_engineEditors->bandChanged(); }
void TMain::BoostTimeScrollBarChange() { m_engineEditors->boostTimeChanged(); }
void TMain::BoostStepSpinChange() { m_engineEditors->boostStepChanged(); }

// "Reserved"
void TMain::SpinOpenMaxChange() { m_reservedEditors->windowChanged(Res.SpinOpenMax, Cell::OpenMax); }
void TMain::SpinCloseMaxChange() { m_reservedEditors->windowChanged(Res.SpinCloseMax, Cell::CloseMax); }
void TMain::SpinCloseMinChange() { m_reservedEditors->windowChanged(Res.SpinCloseMin, Cell::CloseMin); }
void TMain::SpinOpenMinChange() { m_reservedEditors->windowChanged(Res.SpinOpenMin, Cell::OpenMin); }
void TMain::SogliaLambdaScrollBarChange() { m_reservedEditors->lambdaThresholdChanged(); }
void TMain::TPSHystScrollBarChange() { m_reservedEditors->tpsHysteresisChanged(); }
void TMain::SpeedMaxOpenScrollBarChange()
{
    m_reservedEditors->speedChanged(Res.SpeedMaxOpenScrollBar, Res.SpeedMaxOpenEdit, Cell::SpeedMaxOpen);
}
void TMain::SpeedMaxCloseScrollBarChange()
{
    m_reservedEditors->speedChanged(Res.SpeedMaxCloseScrollBar, Res.SpeedMaxCloseEdit,
                                    Cell::SpeedMaxClose);
}
void TMain::SpeedMinOpenScrollBarChange()
{
    m_reservedEditors->speedChanged(Res.SpeedMinOpenScrollBar, Res.SpeedMinOpenEdit, Cell::SpeedMinOpen);
}
void TMain::SpeedMinCloseScrollBarChange()
{
    m_reservedEditors->speedChanged(Res.SpeedMinCloseScrollBar, Res.SpeedMinCloseEdit,
                                    Cell::SpeedMinClose);
}

// "Various": the parameter files, the report and the reset.
void TMain::ResetBtnClick() { m_reset->ResetBtnClick(); }
void TMain::LoadBtnClick() { m_parameterFiles->LoadBtnClick(); }
void TMain::SaveBtnClick() { m_parameterFiles->SaveBtnClick(); }
void TMain::PrintBtnClick() { m_report->PrintBtnClick(); }

std::unique_ptr<QMenu> TMain::makeBoardParamMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("BoardParamMenu"));
    menu->addAction(QStringLiteral("Compare with a file..."), this,
                    [this] { m_asFound->CompareWithFile(); });
    menu->addAction(QStringLiteral("Compare with the values found at connect"), this,
                    [this] { m_asFound->CompareWithFound(); });
    menu->addAction(QStringLiteral("Restore the values found at connect"), this,
                    [this] { m_asFound->RestoreFound(); });
    return menu;
}

TChartForm *TMain::openChart()
{
    if (!m_chart) {
        m_chart = new TChartForm(*m_liveFeed, *m_recorder,
                                 [](QDialog *dialog) { return uiHost().execModal(dialog); });
        m_chart->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
    return m_chart;
}

TChartForm *TMain::chartWindow() const
{
    return m_chart.data();
}

std::unique_ptr<QMenu> TMain::makeMonitorMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("MonitorMenu"));
    menu->addAction(QStringLiteral("Chart...\tF2"), this, [this] { openChart(); });
    return menu;
}

void TMain::MonitorMenuRequested(const QPoint &pos)
{
    const std::unique_ptr<QMenu> menu = makeMonitorMenu();
    menu->exec(NoteBook->widget(Page::Monitor)->mapToGlobal(pos));
}

void TMain::BoardParamMenuRequested(const QPoint &pos)
{
    const std::unique_ptr<QMenu> menu = makeBoardParamMenu();
    menu->exec(Var.BoardParamGroup->mapToGlobal(pos));
}
