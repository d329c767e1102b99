// The main window's pages: the controls built by the page builder, then each change event
// connected to the handler of its name. Handlers are connected after the design values are
// set, so building the window raises no change events.
#include "shell/kes_main.h"
#include "link/mscomm.h"
#include "shell/notebook.h"
#include "shell/page_builder.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radiogroup.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

namespace {

// Reads the control pointers that buildPages() stored in the page structure, so it may run only
// after the page is built; a pointer still null would leave its handler unconnected. The other
// connect functions here depend on the same order.
void connectSwitch(TMain &m)
{
    const SwitchPage &c = m.Sw;
    QObject::connect(c.RadioEmergenza, &TRadioGroup::Click, &m, &TMain::RadioEmergenzaClick);
    QObject::connect(c.RadioCommutazione, &TRadioGroup::Click, &m, &TMain::RadioCommutazioneClick);
    QObject::connect(c.RPMOptionCombo, &TComboBox::Change, &m, &TMain::RPMOptionComboChange);
    // QScrollBar raises valueChanged for any change of value, one made by the program included.
    // Code that loads a board value into a bar therefore runs the handler too, unless it blocks
    // the signal or guards against it.
    QObject::connect(c.Soglia_Comm_Scrollbar, &QScrollBar::valueChanged, &m,
                     &TMain::Soglia_Comm_ScrollbarChange);
    QObject::connect(c.Soglia_Lim_Scrollbar, &QScrollBar::valueChanged, &m,
                     &TMain::Soglia_Lim_ScrollbarChange);
    QObject::connect(c.RadioLimitatore, &TRadioGroup::Click, &m, &TMain::RadioLimitatoreClick);
    QObject::connect(c.TempScrollbar, &QScrollBar::valueChanged, &m, &TMain::TempScrollbarChange);
    QObject::connect(c.RadioTemp, &TRadioGroup::Click, &m, &TMain::RadioTempClick);
    QObject::connect(c.RadioCUTOFF, &TRadioGroup::Click, &m, &TMain::RadioCUTOFFClick);
    // The signal's address is taken without a cast, which works because valueChanged of QSpinBox
    // has a single form in Qt 6.
    QObject::connect(c.CUTStepSpin, &QSpinBox::valueChanged, &m, &TMain::CUTStepSpinChange);
    QObject::connect(c.InibitionSpin, &QSpinBox::valueChanged, &m, &TMain::InibitionSpinChange);
    QObject::connect(c.SogliaRestoreScrollbar, &QScrollBar::valueChanged, &m,
                     &TMain::SogliaRestoreScrollbarChange);
}

// The same pattern for the engine page: choices raise Click or Change, bars and spins raise
// valueChanged.
void connectEngine(TMain &m)
{
    const EnginePage &c = m.Eng;
    QObject::connect(c.RadioTPS, &TRadioGroup::Click, &m, &TMain::RadioTPSClick);
    QObject::connect(c.Soglia_TPS_Scrollbar, &QScrollBar::valueChanged, &m,
                     &TMain::Soglia_TPS_ScrollbarChange);
    QObject::connect(c.RadioLambda, &TRadioGroup::Click, &m, &TMain::RadioLambdaClick);
    QObject::connect(c.HeatingScrollbar, &QScrollBar::valueChanged, &m, &TMain::HeatingScrollbarChange);
    QObject::connect(c.RadioEmulation, &TRadioGroup::Click, &m, &TMain::RadioEmulationClick);
    // This spin can be typed in, and by Qt's default keyboard tracking every accepted digit is a
    // change: typing 500 calls the handler with the spin at 5, then 50, then 500.
    QObject::connect(c.TimeHSpin, &QSpinBox::valueChanged, &m, &TMain::TimeHSpinChange);
    QObject::connect(c.TimeLSpin, &QSpinBox::valueChanged, &m, &TMain::TimeLSpinChange);
    QObject::connect(c.Def_MAX_Spin, &QSpinBox::valueChanged, &m, &TMain::Def_MAX_SpinChange);
    QObject::connect(c.Def_Min_Spin, &QSpinBox::valueChanged, &m, &TMain::Def_Min_SpinChange);
    QObject::connect(c.ComboGuida, &TComboBox::Change, &m, &TMain::ComboGuidaChange);
    QObject::connect(c.ComboFascia, &TComboBox::Change, &m, &TMain::ComboFasciaChange);
    QObject::connect(c.BoostTimeScrollBar, &QScrollBar::valueChanged, &m,
                     &TMain::BoostTimeScrollBarChange);
    QObject::connect(c.BoostStepSpin, &QSpinBox::valueChanged, &m, &TMain::BoostStepSpinChange);
}

// Eight bars and spins set the window and the speeds, two more bars the lambda threshold and the
// TPS hysteresis; each has its own handler, so a change names the editor it came from.
void connectReserved(TMain &m)
{
    const ReservedPage &c = m.Res;
    QObject::connect(c.SpinOpenMax, &QSpinBox::valueChanged, &m, &TMain::SpinOpenMaxChange);
    QObject::connect(c.SpinCloseMax, &QSpinBox::valueChanged, &m, &TMain::SpinCloseMaxChange);
    QObject::connect(c.SpinCloseMin, &QSpinBox::valueChanged, &m, &TMain::SpinCloseMinChange);
    QObject::connect(c.SpinOpenMin, &QSpinBox::valueChanged, &m, &TMain::SpinOpenMinChange);
    QObject::connect(c.SogliaLambdaScrollBar, &QScrollBar::valueChanged, &m,
                     &TMain::SogliaLambdaScrollBarChange);
    QObject::connect(c.TPSHystScrollBar, &QScrollBar::valueChanged, &m, &TMain::TPSHystScrollBarChange);
    QObject::connect(c.SpeedMaxOpenScrollBar, &QScrollBar::valueChanged, &m,
                     &TMain::SpeedMaxOpenScrollBarChange);
    QObject::connect(c.SpeedMaxCloseScrollBar, &QScrollBar::valueChanged, &m,
                     &TMain::SpeedMaxCloseScrollBarChange);
    QObject::connect(c.SpeedMinOpenScrollBar, &QScrollBar::valueChanged, &m,
                     &TMain::SpeedMinOpenScrollBarChange);
    QObject::connect(c.SpeedMinCloseScrollBar, &QScrollBar::valueChanged, &m,
                     &TMain::SpeedMinCloseScrollBarChange);
}

// The button's picture and the caption panel under the tester share one handler, so a click on
// either works the tester in the same way.
void connectCalibration(TMain &m)
{
    const CalibrationPage &c = m.Cal;
    QObject::connect(c.DES_Pulsante, &TImage::clicked, &m, &TMain::DES_PulsanteClick);
    QObject::connect(c.TesterPanel, &TPanel::clicked, &m, &TMain::DES_PulsanteClick);
}

void connectVarious(TMain &m)
{
    const VariousPage &c = m.Var;
    // clicked carries a checked flag, which the handlers do not take.
    QObject::connect(c.ResetBtn, &QPushButton::clicked, &m, &TMain::ResetBtnClick);
    QObject::connect(c.LoadBtn, &QPushButton::clicked, &m, &TMain::LoadBtnClick);
    QObject::connect(c.SaveBtn, &QPushButton::clicked, &m, &TMain::SaveBtnClick);
    QObject::connect(c.PrintBtn, &QPushButton::clicked, &m, &TMain::PrintBtnClick);
    // Without this policy Qt never raises customContextMenuRequested. A right click on a button
    // inside the group is passed up by the button, so it opens the group's menu as well, at a
    // position in the group's coordinates.
    c.BoardParamGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(c.BoardParamGroup, &QWidget::customContextMenuRequested, &m,
                     &TMain::BoardParamMenuRequested);
    QObject::connect(c.RadioComPort, &TRadioGroup::Click, &m, &TMain::RadioComPortClick);
    QObject::connect(c.RadioLanguage, &TRadioGroup::Click, &m, &TMain::RadioLanguageClick);
}

} // namespace

// Needs NoteBook with its pages already added, since widget() gives null for a page that is not
// there, and MSComm before a port is looked up. The pages are built first, because the connect
// functions read the pointers that building stores; called twice, it would build and connect a
// second set.
void TMain::buildLayout()
{
    // The lookup is kept by the tooltips of the COM entries and runs long after this method has
    // returned. It captures the window and reads MSComm on each call, so it follows the port
    // object the window holds then.
    buildPages(*this, *NoteBook, [this](int port) { return MSComm->devicePath(port); });
    QWidget *monitor = NoteBook->widget(Page::Monitor);
    monitor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(monitor, &QWidget::customContextMenuRequested, this,
                     &TMain::MonitorMenuRequested);
    connectSwitch(*this);
    connectEngine(*this);
    connectReserved(*this);
    connectCalibration(*this);
    connectVarious(*this);
}
