// The controls of the six pages, in their places and sizes, with their design captions and
// settings. A control created later lies over the ones before it; handlers are connected after
// the design values are set, so building the window raises no change events.
#include "shell/page_builder.h"

#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "core/rpm_options.h"
#include "core/text_forms.h"
#include "widgets/motometr.h"
#include "widgets/make.h"
#include "widgets/valueind.h"
#include "link/mscomm.h"
#include "link/serial_diagnosis.h"
#include "shell/dictionary_table.h"
#include "widgets/bevel.h"
#include "widgets/colors.h"
#include "widgets/combobox.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radiogroup.h"
#include "widgets/wheel_focus.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>

#include <optional>
#include <utility>

namespace {

// The window's own font: the platform's stand-in for "System", small enough for the fixed
// label and radio item sizes of the layout.
constexpr int WindowFontPixels = 12;
// The labels and memos that name a font of their own use "System" at these heights.
constexpr int SmallSystemPixels = 13;
// The stand-in is wider than "System": at 27 pixels a gas note ("MAX troppo basso") took three
// lines and scrolled its first out of the memo; at 24 every note is two lines.
constexpr int NoteSystemPixels = 24;
// The lambda reading on its calibration bar, bold: at 13 pixels "Lambda: 4.980 Volts" is wider
// than the bar and was cut at both ends.
constexpr int BarReadingPixels = 12;
// A spin editor with no range of its own (minimum and maximum both 0) is unbounded; a board
// cell holds one byte, so that is the range it gets here.
constexpr int ByteMax = 255;

const QString SystemFace = QStringLiteral("System");

// Turns a bare picture name into its resource path: "led_00" gives ":/images/led_00.svg". The name
// must be that of a picture built into the program.
QString image(const char *name)
{
    return QStringLiteral(":/images/%1.svg").arg(QLatin1String(name));
}

TPanel *panel(QWidget *parent, const char *name, const QRect &at, const char *caption,
              std::uint32_t color, TPanel::Bevel bevel = TPanel::Bevel::Lowered)
{
    auto *p = make<TPanel>(parent, name, at);
    p->setBevel(bevel);
    // The design captions are plain Latin-1 literals. They show until applyPageTexts() or the
    // running program puts other text in their place.
    p->setCaption(QString::fromLatin1(caption));
    p->setColor(color);
    return p;
}

QGroupBox *group(QWidget *parent, const char *name, const QRect &at, const char *caption)
{
    // The control must carry this name as its object name, because setControlText() later finds it
    // by that name alone. Renaming a control here without its dictionary target leaves it in the
    // design language without any error.
    auto *g = make<QGroupBox>(parent, name, at);
    g->setTitle(QString::fromLatin1(caption));
    return g;
}

TBevel *bevel(QWidget *parent, const char *name, const QRect &at)
{
    return make<TBevel>(parent, name, at);
}

// Labels keep the layout's size and read from the top, as the design draws them. Their texts
// come from the dictionary and the board, so they are shown as they stand, never as markup.
QLabel *label(QWidget *parent, const char *name, const QRect &at, const char *caption,
              Qt::Alignment horizontal = Qt::AlignLeft)
{
    auto *l = make<QLabel>(parent, name, at);
    l->setTextFormat(Qt::PlainText);
    l->setText(QString::fromLatin1(caption));
    l->setAlignment(horizontal | Qt::AlignTop);
    return l;
}

// The font of one label or memo, with defaults for the small plain face, so that a caller names
// only what differs. A colour left empty keeps the control's own.
struct FontSpec {
    int pixels = SmallSystemPixels;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<std::uint32_t> color{};
};

void setSystemFont(QWidget *w, const FontSpec &spec)
{
    QFont f = kesFont(SystemFace, spec.pixels, spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    w->setFont(f);
    if (spec.color) {
        QPalette p = w->palette();
        // WindowText is the role a label draws its text with. A memo draws with the Text role
        // instead, so a colour given for a memo would not show; the memos here are given a size
        // only.
        p.setColor(QPalette::WindowText, colorFromBGR(*spec.color));
        w->setPalette(p);
    }
}

QLineEdit *edit(QWidget *parent, const char *name, const QRect &at, bool readOnly = false)
{
    auto *e = make<QLineEdit>(parent, name, at);
    e->setReadOnly(readOnly);
    return e;
}

// The numbers of a bar or a spin, mostly written in order: {0, 5000, 0, 25} is a range of 0 to
// 5000 that starts at 0 and steps by 25.
struct Range {
    int min;
    int max;
    int position;
    int step = 1;   // arrow step; a bar's page step is the same unless given
    // Zero stands for "the same as step"; the spins do not read it.
    int page = 0;
};

QScrollBar *scrollBar(QWidget *parent, const char *name, const QRect &at, const Range &r)
{
    auto *s = make<QScrollBar>(parent, name, at);
    // A QScrollBar made without an orientation is vertical.
    s->setOrientation(Qt::Horizontal);
    // The range comes before the position, because the bar cuts a value to the range it has at
    // that moment. Qt starts a bar at 0..99, so a position of 175 set first would be cut to 99.
    s->setRange(r.min, r.max);
    s->setSingleStep(r.step);
    // Qt's own page step is 10. With {1, 100, 1} a click beside the slider moves by 1, the same as
    // an arrow, so no bar jumps further than its row says.
    s->setPageStep(r.page > 0 ? r.page : r.step);
    s->setValue(r.position);
    return s;
}

// "Arrows only": the value steps with the buttons and keys but is not typed in.
QSpinBox *spin(QWidget *parent, const char *name, const QRect &at, const Range &r,
               bool arrowsOnly = false)
{
    auto *s = make<QSpinBox>(parent, name, at);
    // As with the bars, the range is set before the value: a new spin holds 0..99 and would cut a
    // larger value.
    s->setRange(r.min, r.max);
    s->setSingleStep(r.step);
    s->setValue(r.position);
    // Only the inner line edit is made read-only. setReadOnly() on the spin itself would stop the
    // arrows as well, and the value could not be changed at all.
    if (arrowsOnly)
        s->findChild<QLineEdit *>()->setReadOnly(true);
    return s;
}

// Items are filled in before the selection, so that the index has an item to select. The default
// of -1 selects none, which is how the COM port and language groups start.
TRadioGroup *radio(QWidget *parent, const char *name, const QRect &at, const char *caption,
                   const QStringList &items, int selected = -1)
{
    auto *r = make<TRadioGroup>(parent, name, at);
    r->setTitle(QString::fromLatin1(caption));
    r->setItems(items);
    r->setItemIndex(selected);
    return r;
}

// Memos of the main window only show text: centred, no border, disabled so that they take no
// focus, clicks or selection; their text is drawn as readable text, not in a disabled
// control's grey (they hold the fitter's instructions and the board's notes).
QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &at)
{
    auto *m = make<QPlainTextEdit>(parent, name, at);
    m->setFrameStyle(QFrame::NoFrame);
    m->setEnabled(false);
    m->setReadOnly(true);
    QPalette readable = m->palette();
    // The readable colours are taken from the active group and written to the disabled one, which
    // is the group a disabled memo is drawn with.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    m->setPalette(readable);
    // On the document, not on a block: clearing the memo drops its blocks' formats.
    QTextOption centred = m->document()->defaultTextOption();
    // The document's present option is changed and set back whole, so that its other settings,
    // such as the wrapping, stay as the editor made them.
    centred.setAlignment(Qt::AlignHCenter);
    m->document()->setDefaultTextOption(centred);
    return m;
}

// A picture built with visible false still holds its image and can be copied from; the calibration
// page keeps its image sources that way.
TImage *picture(QWidget *parent, const char *name, const QRect &at, const char *resource,
                bool stretched, bool visible = true)
{
    auto *p = make<TImage>(parent, name, at);
    p->setPicture(image(resource));
    p->setStretch(stretched);
    p->setVisible(visible);
    return p;
}

// The scale, colours and start value of a bar indicator. The two points and the value are on the
// scale of min and max, so a row that narrows the range below 90 must give its own second point as
// well.
struct IndicatorSpec {
    int min = 0;
    int max = 100;
    bool border = true;
    bool vertical = false;
    std::optional<std::uint32_t> part1{}, part2{}, part3{};
    int first = 50;
    int second = 90;
    int value = 0;
};

TValueIndicator *indicator(QWidget *parent, const char *name, const QRect &at,
                           const IndicatorSpec &s)
{
    auto *v = make<TValueIndicator>(parent, name, at);
    // The range first: the points and the value are refused outside it.
    v->setMinValue(s.min);
    v->setMaxValue(s.max);
    v->setBorder(s.border);
    v->setKind(s.vertical ? ikVertical : ikHorizontal);
    // A part without a colour keeps the one the indicator was made with, so a row may set only
    // some of the three.
    if (s.part1)
        v->setPart1Color(colorFromBGR(*s.part1));
    if (s.part2)
        v->setPart2Color(colorFromBGR(*s.part2));
    if (s.part3)
        v->setPart3Color(colorFromBGR(*s.part3));
    v->setFirstPoint(s.first);
    v->setSecondPoint(s.second);
    v->setIndicator(s.value);
    return v;
}

// Every tachometer of the window shares these; a row gives its danger zone.
TMotoMetr *tachometer(QWidget *parent, const char *name, const QRect &at, float zoneMin,
                      float zoneMax)
{
    auto *t = designTachometer(parent, name, at, 70, 7);
    t->setColorDangerZ(colorFromBGR(Bgr::Red));
    // The zone is switched on for every tachometer; its two limits come from the row and must be
    // given in the units of the dial.
    t->setDangerZone(true);
    t->setDangerZoneMin(zoneMin);
    t->setDangerZoneMax(zoneMax);
    return t;
}

// Item 0 is "Enabled" and item 1 "Disabled". The four groups built with this list start at 0, so
// the design state is enabled; swapping the two lines would turn round the meaning of the index
// for all of them.
const QStringList EnabledDisabled = {"  Enabled", "  Disabled"};

// Fills the monitor page and stores each control's pointer in c for the code that shows the
// readings. Positions are relative to the page. The order of the lines matters where controls
// overlap, since a later one covers an earlier one.
void buildMonitor(MonitorPage &c, QWidget *page)
{
    const FontSpec heading{.underline = true};
    const FontSpec value{.bold = true, .italic = true, .color = Bgr::Black};

    // The picture and the bevel share one rectangle; the bevel is made second, so that its edge is
    // drawn over the picture.
    c.Image1 = picture(page, "Image1", {350, 170, 231, 221}, "image1", true);
    c.Bevel5 = bevel(page, "Bevel5", {350, 170, 231, 221});
    c.RPMBevel = bevel(page, "RPMBevel", {10, 90, 111, 186});
    c.StatusBevel = bevel(page, "StatusBevel", {14, 10, 331, 71});
    c.HeatingBevel = bevel(page, "HeatingBevel", {10, 340, 331, 51});
    c.HeatingGauge = make<TGauge>(page, "HeatingGauge", {20, 365, 306, 16});
    c.HeatingGauge->setMaxValue(500);
    c.HeatingGauge->setForeColor(Bgr::Red);
    c.HeatingGauge->setProgress(0);
    c.HeatingLabel = label(page, "HeatingLabel", {20, 344, 231, 16}, "Heating Probe Time :");
    c.VaporizerBevel = bevel(page, "VaporizerBevel", {10, 285, 331, 46});
    // This scale starts below zero. Its points, 33 and 66, are readings between -10 and 150 and
    // not shares of the bar's length.
    c.VaporizerIndicator = indicator(page, "VaporizerIndicator", {20, 310, 306, 11},
                                     {.min = -10, .max = 150, .border = false, .part1 = Bgr::Lime,
                                      .part3 = Bgr::Red, .first = 33, .second = 66});
    c.VaporizerLabel = label(page, "VaporizerLabel", {20, 289, 156, 16}, "Vaporizer Temperature :");
    c.LambdaBevel = bevel(page, "LambdaBevel", {350, 10, 231, 156});
    // Both lambda bars run from 0 to 255 but with different points: 49 and 51 for the filtered
    // value here, 100 and 150 for the direct one below. Copying one row to the other would move
    // the colour limits.
    c.LambdaFIndicator = indicator(page, "LambdaFIndicator", {365, 115, 201, 21},
                                   {.max = 255, .border = false, .part1 = Bgr::Lime,
                                    .part2 = Bgr::Black, .part3 = Bgr::Red, .first = 49,
                                    .second = 51});
    c.LambdaFLabel = label(page, "LambdaFLabel", {365, 95, 126, 16}, "Filtered Lambda:");
    c.LambdaLabel = label(page, "LambdaLabel", {365, 15, 126, 16}, "Lambda :");
    c.LambdaIndicator = indicator(page, "LambdaIndicator", {365, 35, 201, 21},
                                  {.max = 255, .border = false, .part1 = Bgr::Lime,
                                   .part2 = Bgr::Black, .part3 = Bgr::Red, .first = 100,
                                   .second = 150});
    c.ConnectionLabel = label(page, "ConnectionLabel", {20, 20, 96, 21}, "Connection", Qt::AlignHCenter);
    setSystemFont(c.ConnectionLabel, heading);
    c.LambdaStatusLabel = label(page, "LambdaStatusLabel", {365, 60, 201, 16}, "LEAN / RICH",
                                Qt::AlignHCenter);
    c.LambdaFStatusLabel = label(page, "LambdaFStatusLabel", {365, 140, 201, 16}, "LEAN / RICH",
                                 Qt::AlignHCenter);
    c.RPMMonitor = tachometer(page, "RPMMonitor", {15, 95, 96, 106}, 35, 35);
    c.StepMBevel = bevel(page, "StepMBevel", {120, 90, 111, 186});
    c.TPSBevel = bevel(page, "TPSBevel", {230, 90, 111, 186});
    c.StepMoveIndicator = indicator(page, "StepMoveIndicator", {150, 105, 51, 61},
                                    {.max = 255, .vertical = true, .part1 = Bgr::Gray,
                                     .part2 = Bgr::Gray, .part3 = Bgr::Gray, .value = 75});
    c.TPSIndicator = indicator(page, "TPSIndicator", {240, 100, 91, 106},
                               {.max = 255, .border = false, .vertical = true, .part1 = Bgr::Lime,
                                .part2 = Bgr::Green, .part3 = Bgr::Green, .first = 15});
    // The step-motor drawing frames the step bar: it lies under it.
    c.Step_Motor_IMG = picture(page, "Step_Motor_IMG", {125, 95, 101, 146}, "step_motor", true);
    // The picture is made after the bar and covers its whole place: the bar's x of 150..201 and y
    // of 105..166 lie inside the picture's 125..226 and 95..241. Without this call the bar would
    // be hidden. stackUnder() needs both to be children of the same parent.
    c.Step_Motor_IMG->stackUnder(c.StepMoveIndicator);
    c.FuelLabel = label(page, "FuelLabel", {125, 20, 101, 21}, "Fuel", Qt::AlignHCenter);
    setSystemFont(c.FuelLabel, heading);
    c.StatusLabel = label(page, "StatusLabel", {235, 20, 96, 21}, "Status", Qt::AlignHCenter);
    setSystemFont(c.StatusLabel, heading);
    c.HeatingLabelSec = label(page, "HeatingLabelSec", {255, 344, 72, 16}, "0 sec", Qt::AlignRight);
    setSystemFont(c.HeatingLabelSec, value);
    c.Lam_Label_Vol = label(page, "Lam_Label_Vol", {455, 14, 112, 16}, "0 Volts", Qt::AlignRight);
    setSystemFont(c.Lam_Label_Vol, value);
    c.LamF_Label_Vol = label(page, "LamF_Label_Vol", {475, 94, 92, 16}, "0 Volts", Qt::AlignRight);
    setSystemFont(c.LamF_Label_Vol, value);
    c.VaporizerLabelTemp = label(page, "VaporizerLabelTemp", {235, 289, 92, 16}, "-", Qt::AlignRight);
    setSystemFont(c.VaporizerLabelTemp, value);
    c.FuelPanel = panel(page, "FuelPanel", {125, 40, 101, 33}, "---", Bgr::Lime);
    c.StatusPanel = panel(page, "StatusPanel", {235, 40, 96, 33}, "WARN", Bgr::Red);
    c.RPMPanel = panel(page, "RPMPanel", {15, 215, 101, 26}, "RPM: 1000", Bgr::White);
    c.CUTOFFPanel = panel(page, "CUTOFFPanel", {15, 245, 101, 26}, "CUT OFF", Bgr::White);
    c.StepMPanel = panel(page, "StepMPanel", {125, 245, 101, 26}, "Step: 147", Bgr::White);
    c.TPS_Volts_Panel = panel(page, "TPS_Volts_Panel", {235, 215, 101, 26}, "TPS: 1,5 Volts", Bgr::White);
    c.TPS_Status_Panel = panel(page, "TPS_Status_Panel", {235, 245, 101, 26}, "IDLE", Bgr::White);
    // The version panel lies under the lower half of the connection panel.
    c.VersionPanel = panel(page, "VersionPanel", {20, 56, 96, 17}, "---", Bgr::Lime);
    // Both panels end at y = 73: this one covers 41 to 73, the version panel 56 to 73. Made last,
    // it hides the version panel completely until it is made shorter or moved; built in the other
    // order, the version would cover its lower part.
    c.ConnectionPanel = panel(page, "ConnectionPanel", {20, 41, 96, 32}, "OFF LINE", Bgr::Red);
}

// Fills the switch page. Controls inside a group are placed from the group's own corner, so moving
// a group takes its editors along.
void buildSwitch(SwitchPage &c, QWidget *page)
{
    c.RPM_SP_Bevel = bevel(page, "RPM_SP_Bevel", {205, 15, 181, 196});
    c.RPM_SP = tachometer(page, "RPM_SP", {210, 25, 171, 171}, 55, 70);
    c.RadioEmergenza = radio(page, "RadioEmergenza", {10, 10, 181, 76}, " Emergency ",
                             EnabledDisabled, 0);
    c.RadioCommutazione = radio(page, "RadioCommutazione", {10, 95, 181, 76}, " Switching ",
                                {"  Acceleration", "  Deceleration"}, 0);
    c.Cil_Bob_Group = group(page, "Cil_Bob_Group", {10, 180, 181, 101}, " Input RPM Options");
    c.CilinderLabel = label(c.Cil_Bob_Group, "CilinderLabel", {10, 70, 66, 16}, "Cylinders",
                            Qt::AlignRight);
    c.CoilLabel = label(c.Cil_Bob_Group, "CoilLabel", {105, 70, 66, 16}, "Coils");
    c.CylColSep = label(c.Cil_Bob_Group, "CylColSep", {75, 70, 31, 16}, "/", Qt::AlignHCenter);
    // Made empty: fillRPMOptionCombo() supplies the items, because their words depend on the
    // language.
    c.RPMOptionCombo = make<TComboBox>(c.Cil_Bob_Group, "RPMOptionCombo", {15, 30, 151, 24});
    c.SogliaSwitchGroup = group(page, "SogliaSwitchGroup", {10, 290, 181, 106}, "Switch Threshold ");
    // The lowest value is 1 and so is the start, so a threshold of 0 cannot be chosen with this
    // bar. The limiter and the restore bars below are built with the same numbers.
    c.Soglia_Comm_Scrollbar = scrollBar(c.SogliaSwitchGroup, "Soglia_Comm_Scrollbar",
                                        {15, 70, 151, 21}, {1, 100, 1});
    c.Soglia_Comm_Edit = edit(c.SogliaSwitchGroup, "Soglia_Comm_Edit", {15, 35, 151, 24}, true);
    c.LimitatoreGroup = group(page, "LimitatoreGroup", {205, 220, 181, 176}, " Limitator ");
    c.Soglia_Lim_Scrollbar = scrollBar(c.LimitatoreGroup, "Soglia_Lim_Scrollbar",
                                       {15, 140, 151, 21}, {1, 100, 1});
    c.Soglia_Lim_Edit = edit(c.LimitatoreGroup, "Soglia_Lim_Edit", {15, 100, 151, 24}, true);
    // The group has no title of its own, because the frame around it already carries the caption;
    // the temperature and cut-off choices are made the same way.
    c.RadioLimitatore = radio(c.LimitatoreGroup, "RadioLimitatore", {15, 15, 151, 71}, "",
                              EnabledDisabled, 0);
    c.TempGroup = group(page, "TempGroup", {400, 265, 181, 131}, "Temperature Probe");
    c.TempScrollbar = scrollBar(c.TempGroup, "TempScrollbar", {75, 85, 91, 26}, {0, 255, 0});
    // Wide enough for the widest threshold, "180 ºC".
    c.TempEdit = edit(c.TempGroup, "TempEdit", {15, 85, 54, 26});
    c.RadioTemp = radio(c.TempGroup, "RadioTemp", {15, 15, 151, 56}, "", EnabledDisabled, 0);
    c.CUTOFFGroup = group(page, "CUTOFFGroup", {400, 10, 181, 251}, " CUT OFF ");
    c.CUTStepLabel = label(c.CUTOFFGroup, "CUTStepLabel", {10, 100, 68, 16}, "CUT - Step");
    c.InibitionLabel = label(c.CUTOFFGroup, "InibitionLabel", {10, 140, 72, 16}, "Inibition (s)");
    c.RadioCUTOFF = radio(c.CUTOFFGroup, "RadioCUTOFF", {15, 20, 151, 66}, "", EnabledDisabled, 0);
    c.CUTStepSpin = spin(c.CUTOFFGroup, "CUTStepSpin", {110, 98, 56, 28}, {0, 100, 0}, true);
    // As wide as the engine page's time spins, so that "5000" does not scroll.
    c.InibitionSpin = spin(c.CUTOFFGroup, "InibitionSpin", {105, 138, 61, 28}, {0, 5000, 0, 25}, true);
    c.SogliaRestoreEdit = edit(c.CUTOFFGroup, "SogliaRestoreEdit", {15, 180, 151, 21}, true);
    c.SogliaRestoreScrollbar = scrollBar(c.CUTOFFGroup, "SogliaRestoreScrollbar",
                                         {15, 215, 151, 22}, {1, 100, 1});
}

// Fills the engine page. Several lists here are later rewritten item by item by applyPageTexts(),
// which knows the items by index only, so their order and number must match what is written there.
void buildEngine(EnginePage &c, QWidget *page)
{
    c.TPSGroup = group(page, "TPSGroup", {10, 16, 183, 183}, " Gestione TPS ");
    c.RadioTPS = radio(c.TPSGroup, "RadioTPS", {15, 20, 151, 81}, " Tipo ",
                       {"  None", "  Increasing", "  Decreasing"}, 0);
    c.Soglia_TPS_Scrollbar = scrollBar(c.TPSGroup, "Soglia_TPS_Scrollbar", {15, 150, 151, 21},
                                       {0, 255, 13});
    c.Soglia_TPS_Edit = edit(c.TPSGroup, "Soglia_TPS_Edit", {15, 115, 151, 21});
    // The order is fixed: applyPageTexts() puts the two low ranges at 0 and 1, the straight 5 volt
    // probe at 2 and the inverted one at 3. Reordering the design lines alone would have no
    // lasting effect on the captions.
    c.RadioLambda = radio(page, "RadioLambda", {10, 208, 183, 105}, " Lambda Probe Selection ",
                          {"  0..0,8 Volts", "  0,8..1,6 Volts", "  0..5 Volts (Stright)",
                           "  5..0 Volts (Inverted)"},
                          0);
    c.HeatingGroup = group(page, "HeatingGroup", {8, 320, 185, 76}, " Lambda Heating Time ");
    c.HeatingEdit = edit(c.HeatingGroup, "HeatingEdit", {15, 20, 151, 21});
    c.HeatingScrollbar = scrollBar(c.HeatingGroup, "HeatingScrollbar", {15, 50, 151, 16}, {0, 255, 0});
    c.EmulationGroup = group(page, "EmulationGroup", {200, 16, 191, 215}, " Lambda Probe Emulation ");
    c.TimeHLabel = label(c.EmulationGroup, "TimeHLabel", {15, 145, 101, 16}, "Time HIGH");
    c.TimeLLabel = label(c.EmulationGroup, "TimeLLabel", {15, 185, 101, 16}, "Time LOW");
    // Items 2 and 3 get composed captions from applyPageTexts(), which include their voltage
    // ranges, so the two "Standard" entries must stay last.
    c.RadioEmulation = radio(c.EmulationGroup, "RadioEmulation", {15, 20, 161, 106}, " Type ",
                             {"  Ground", "  Open", "  Standard [0..0,8]", "  Standard [0..5,0]"}, 0);
    // The 25 is the step of the arrows only. These two spins can also be typed in, so a value such
    // as 30 is possible, unlike on the switch page's inhibition spin.
    c.TimeHSpin = spin(c.EmulationGroup, "TimeHSpin", {115, 140, 61, 26}, {0, 5000, 0, 25});
    c.TimeLSpin = spin(c.EmulationGroup, "TimeLSpin", {115, 180, 61, 26}, {0, 5000, 0, 25});
    c.StepMotorGroup = group(page, "StepMotorGroup", {400, 16, 185, 97}, "Step Motor Parameters ");
    c.Def_MAX_Label = label(c.StepMotorGroup, "Def_MAX_Label", {15, 30, 96, 16}, "Default MAX");
    c.Def_Min_Label = label(c.StepMotorGroup, "Def_Min_Label", {15, 60, 91, 16}, "Default Min");
    // The maximum and the minimum have the same range of 0 to 200, and nothing here ties one to
    // the other: the controls themselves would accept a minimum above the maximum.
    c.Def_MAX_Spin = spin(c.StepMotorGroup, "Def_MAX_Spin", {115, 25, 51, 26}, {0, 200, 0});
    c.Def_Min_Spin = spin(c.StepMotorGroup, "Def_Min_Spin", {115, 55, 51, 26}, {0, 200, 0});
    c.GroupGuida = group(page, "GroupGuida", {200, 240, 191, 73}, " Tipo di Guida ");
    // This list and ComboFascia start empty. The first run of applyPageTexts() appends their three
    // presets, so an item must not be selected before that.
    c.ComboGuida = make<TComboBox>(c.GroupGuida, "ComboGuida", {15, 30, 161, 24});
    c.GroupFascia = group(page, "GroupFascia", {200, 320, 191, 76}, "Fascia di regolazione ");
    c.ComboFascia = make<TComboBox>(c.GroupFascia, "ComboFascia", {15, 30, 161, 24});
    c.BoosterGroup = group(page, "BoosterGroup", {402, 120, 183, 191}, " Booster ");
    c.BoostTimeLabel = label(c.BoosterGroup, "BoostTimeLabel", {10, 25, 156, 16}, "Boost Time");
    c.BoostStepLabel = label(c.BoosterGroup, "BoostStepLabel", {10, 150, 56, 16}, "Steps");
    c.Bevel4 = bevel(c.BoosterGroup, "Bevel4", {10, 125, 156, 1});
    // The page step is written out as 25, equal to the arrow step. Dragging the slider follows
    // neither, so values between the multiples of 25 can still come from this bar.
    c.BoostTimeScrollBar = scrollBar(c.BoosterGroup, "BoostTimeScrollBar", {10, 85, 156, 21},
                                     {0, 5000, 0, 25, 25});
    c.BoostTimeEdit = edit(c.BoosterGroup, "BoostTimeEdit", {10, 50, 156, 21});
    // The one editor here whose range goes below zero. It is symmetric, so -128, which a signed
    // byte could also hold, cannot be chosen.
    c.BoostStepSpin = spin(c.BoosterGroup, "BoostStepSpin", {70, 145, 96, 26}, {-127, 127, 0});
}

// Fills the "Reserved" page. Its four window spins and its four speed bars differ in name and
// place only, so each set shares one range.
void buildReserved(ReservedPage &c, QWidget *page)
{
    const Range window{0, ByteMax, 0};
    // A speed cannot be set below 175. The bar starts at that lowest value and reaches 255 in 80
    // steps of 1.
    const Range speed{175, 255, 175};
    c.Bevel6 = bevel(page, "Bevel6", {200, 16, 193, 217});
    c.SpeedMaxOpenLabel = label(page, "SpeedMaxOpenLabel", {215, 25, 178, 16}, "Speed MAX Opening");
    c.SpeedMaxCloseLabel = label(page, "SpeedMaxCloseLabel", {215, 75, 178, 16}, "Speed MAX Closing");
    c.SpeedMinOpenLabel = label(page, "SpeedMinOpenLabel", {215, 125, 178, 16}, "Speed Min Opening");
    c.SpeedMinCloseLabel = label(page, "SpeedMinCloseLabel", {215, 175, 178, 16}, "Speed Min Closing");
    c.WindowGroup = group(page, "WindowGroup", {10, 8, 176, 188}, " Window ");
    c.OpenMaxLabel = label(c.WindowGroup, "OpenMaxLabel", {10, 30, 96, 16}, "Open MAX");
    c.CloseMaxLabel = label(c.WindowGroup, "CloseMaxLabel", {10, 65, 96, 16}, "Close MAX");
    c.CloseMinLabel = label(c.WindowGroup, "CloseMinLabel", {10, 150, 96, 16}, "Close Min");
    c.OpenMinLabel = label(c.WindowGroup, "OpenMinLabel", {10, 115, 96, 16}, "Open Min");
    // Any value of a byte is accepted in each of the four spins; that the open and close limits
    // make a sensible window is not checked by the controls.
    c.SpinOpenMax = spin(c.WindowGroup, "SpinOpenMax", {110, 25, 56, 26}, window);
    c.SpinCloseMax = spin(c.WindowGroup, "SpinCloseMax", {110, 60, 56, 26}, window);
    c.SpinCloseMin = spin(c.WindowGroup, "SpinCloseMin", {110, 145, 56, 26}, window);
    c.SpinOpenMin = spin(c.WindowGroup, "SpinOpenMin", {110, 110, 56, 26}, window);
    c.LambdaGroup = group(page, "LambdaGroup", {8, 197, 177, 100}, " Lambda Threshold ");
    c.SogliaLambdaScrollBar = scrollBar(c.LambdaGroup, "SogliaLambdaScrollBar", {10, 60, 151, 21},
                                        {0, 255, 13});
    c.SogliaLambdaEdit = edit(c.LambdaGroup, "SogliaLambdaEdit", {10, 25, 151, 21});
    c.TPSHystGroup = group(page, "TPSHystGroup", {8, 302, 177, 96}, " TPS Hysteresis ");
    c.TPSHystScrollBar = scrollBar(c.TPSHystGroup, "TPSHystScrollBar", {10, 60, 151, 21}, {0, 100, 40});
    c.TPSHystEdit = edit(c.TPSHystGroup, "TPSHystEdit", {10, 25, 151, 21});
    c.SpeedMaxOpenScrollBar = scrollBar(page, "SpeedMaxOpenScrollBar", {215, 45, 86, 21}, speed);
    c.SpeedMaxOpenEdit = edit(page, "SpeedMaxOpenEdit", {316, 45, 61, 21});
    c.SpeedMaxCloseScrollBar = scrollBar(page, "SpeedMaxCloseScrollBar", {215, 95, 86, 21}, speed);
    c.SpeedMaxCloseEdit = edit(page, "SpeedMaxCloseEdit", {316, 95, 61, 21});
    c.SpeedMinOpenScrollBar = scrollBar(page, "SpeedMinOpenScrollBar", {215, 145, 86, 21}, speed);
    c.SpeedMinOpenEdit = edit(page, "SpeedMinOpenEdit", {316, 145, 61, 21});
    c.SpeedMinCloseScrollBar = scrollBar(page, "SpeedMinCloseScrollBar", {215, 195, 86, 21}, speed);
    c.SpeedMinCloseEdit = edit(page, "SpeedMinCloseEdit", {316, 195, 61, 21});
}

// Fills the calibration page: hidden image sources first, then the tester, the switch picture, the
// small copies of the monitor's readings and the notes.
void buildCalibration(CalibrationPage &c, QWidget *page)
{
    // Never shown: they only hold the pictures the monitor and the tester copy.
    c.SRC_Comm_OFF = picture(page, "SRC_Comm_OFF", {20, 0, 21, 21}, "switch_off", true, false);
    c.SRC_Comm_ON = picture(page, "SRC_Comm_ON", {0, 0, 21, 21}, "switch_on", true, false);
    c.SRC_LED_00 = picture(page, "SRC_LED_00", {40, 0, 21, 21}, "led_00", true, false);
    c.SRC_LED_01 = picture(page, "SRC_LED_01", {60, 0, 21, 21}, "led_01", true, false);
    c.SRC_LED_10 = picture(page, "SRC_LED_10", {80, 0, 21, 21}, "led_10", true, false);
    c.SRC_LED_11 = picture(page, "SRC_LED_11", {100, 0, 21, 21}, "led_11", true, false);
    c.SRC_DX = picture(page, "SRC_DX", {120, 0, 21, 21}, "button_released", true, false);
    c.SRC_SX = picture(page, "SRC_SX", {140, 0, 21, 21}, "button_pressed", true, false);

    c.TesterGroup = group(page, "TesterGroup", {15, 115, 171, 276}, " Tester ");
    c.DES_Tester = picture(c.TesterGroup, "DES_Tester", {25, 20, 126, 211}, "tester", false);
    // The visible pictures start with the same images as the hidden sources: the released button
    // as in SRC_DX, the LED as in SRC_LED_00, the switch as in SRC_Comm_OFF. A changed image name
    // has to be changed in both places.
    c.DES_Pulsante = picture(c.TesterGroup, "DES_Pulsante", {55, 175, 76, 46}, "button_released", false);
    c.DES_Led = picture(c.TesterGroup, "DES_Led", {55, 50, 71, 31}, "led_00", false);
    // The panel is black, so its caption needs a light colour; applyPageTexts() sets it to green.
    c.TesterPanel = panel(c.TesterGroup, "TesterPanel", {10, 240, 151, 26}, "Work", Bgr::Black,
                          TPanel::Bevel::LoweredInner);
    c.SwitchGroup = group(page, "SwitchGroup", {15, 10, 171, 101}, " Switch Monitor  ");
    c.DES_Comm = picture(c.SwitchGroup, "DES_Comm", {50, 20, 71, 71}, "switch_off", true);

    c.CalibrationInfoGroup = group(page, "CalibrationInfoGroup", {405, 10, 171, 381}, " Monitor ");
    // A short name for the group that is the parent of the controls below; their coordinates count
    // from its corner and not from the page's.
    QGroupBox *info = c.CalibrationInfoGroup;
    c.InfoRPM = tachometer(info, "InfoRPM", {20, 215, 131, 131}, 23, 35);
    // No range is given, so this bar runs from 0 to 100, while the monitor's lambda bar runs from
    // 0 to 255: a reading has to be scaled before it is shown here. The colours are only a start,
    // as copyIndicatorColours() replaces them with the monitor's.
    c.InfoLambdaIndicator = indicator(info, "InfoLambdaIndicator", {15, 25, 141, 21},
                                      {.border = false, .part1 = Bgr::Lime, .part2 = Bgr::Red});
    c.InfoTPSIndicator = indicator(info, "InfoTPSIndicator", {15, 90, 141, 21},
                                   {.border = false, .part1 = Bgr::Lime, .part2 = Bgr::Red,
                                    .first = 20});
    c.InfoStepIndicator = indicator(info, "InfoStepIndicator", {15, 175, 141, 21},
                                    {.max = 255, .border = false, .part1 = Bgr::Gray,
                                     .part2 = Bgr::Gray, .part3 = Bgr::Gray, .first = 20});
    c.Bevel1 = bevel(info, "Bevel1", {5, 145, 161, 1});
    c.Bevel2 = bevel(info, "Bevel2", {5, 80, 161, 1});
    c.Bevel3 = bevel(info, "Bevel3", {5, 205, 161, 1});
    // The two labels lie on their bars, so their white text reads on the bar's colours.
    c.InfoLambdaLabel = label(info, "InfoLambdaLabel", {15, 25, 141, 21}, "",
                              Qt::AlignHCenter);
    // The label has the bar's rectangle and is made after it, so it lies on top; made before the
    // bar, it would be hidden.
    setSystemFont(c.InfoLambdaLabel,
                  {.pixels = BarReadingPixels, .bold = true, .color = Bgr::White});
    c.InfoTPSLabel = label(info, "InfoTPSLabel", {15, 90, 141, 21}, "", Qt::AlignHCenter);
    setSystemFont(c.InfoTPSLabel, {.color = Bgr::White});
    c.InfoStep = label(info, "InfoStep", {15, 150, 141, 21}, "", Qt::AlignHCenter);
    c.InfoLambdaEdit = edit(info, "InfoLambdaEdit", {15, 50, 141, 21}, true);
    c.InfoTPSEdit = edit(info, "InfoTPSEdit", {15, 115, 141, 21}, true);
    c.InfoRPMEdit = edit(info, "InfoRPMEdit", {15, 350, 141, 21});

    c.GPLBox = group(page, "GPLBox", {200, 110, 191, 136}, "GPLBox");
    c.GPLMemo = memo(c.GPLBox, "GPLMemo", {15, 25, 161, 96});
    setSystemFont(c.GPLMemo, {.pixels = NoteSystemPixels});
    c.MetanoBox = group(page, "MetanoBox", {200, 255, 191, 136}, "MetanoBOx");
    c.MetanoMemo = memo(c.MetanoBox, "MetanoMemo", {15, 25, 161, 96});
    setSystemFont(c.MetanoMemo, {.pixels = NoteSystemPixels});
    c.TaratMemo = memo(page, "TaratMemo", {200, 20, 191, 86});
    QPalette face = c.TaratMemo->palette();
    // The memo is to look like part of the page, so its background takes the button colour in
    // every colour group. The palette is read back from the memo first, which keeps the readable
    // text colours that memo() has set.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        face.setColor(g, QPalette::Base, face.color(g, QPalette::Button));
    c.TaratMemo->setPalette(face);
}

// The tooltip of a COM entry names the device it opens, looked at again each time it is shown
// (an adapter may have been plugged in since) and when the language changes.
class PortToolTip : public QObject {
public:
    // The button is the parent, so the object is deleted with it and nobody else has to keep a
    // pointer. The resolver is taken by value and moved in, which gives each entry its own copy.
    PortToolTip(QWidget *button, PortResolver portDevice, int port)
        : QObject(button), m_portDevice(std::move(portDevice)), m_port(port)
    {
        button->installEventFilter(this);
        // Gives the button a text from the start, for anything that reads the tooltip before the
        // pointer has rested on it.
        refresh(button);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the event before the button does, so the text is already renewed when
        // the button shows it.
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::LanguageChange)
            refresh(static_cast<QWidget *>(watched));
        // False lets the event go on to the button; true would swallow it, and no tooltip would
        // appear.
        return false;
    }

private:
    // Setting the text sends the button a ToolTipChange event, which passes through the filter too
    // but is not one of the two it acts on, so the refresh does not call itself again.
    void refresh(QWidget *button) const
    {
        button->setToolTip(serialdiag::describePort(m_portDevice(m_port)));
    }
    // Called on every refresh, so whatever the resolver refers to must live as long as the button.
    PortResolver m_portDevice;
    int m_port;
};

// Fills the "Various" page. The resolver is used for the COM entries alone, which copy it, so the
// reference need not outlast this call.
void buildVarious(VariousPage &c, QWidget *page, const PortResolver &portDevice)
{
    c.BoardOptionGroup = group(page, "BoardOptionGroup", {205, 10, 181, 87}, " Board Options ");
    c.ResetBtn = make<QPushButton>(c.BoardOptionGroup, "ResetBtn", {20, 27, 141, 41});
    c.ResetBtn->setText("Reset");
    c.BoardParamGroup = group(page, "BoardParamGroup", {400, 10, 181, 231}, " Board Parameters ");
    c.LoadBtn = make<QPushButton>(c.BoardParamGroup, "LoadBtn", {20, 35, 141, 41});
    c.LoadBtn->setText(" Load ");
    c.SaveBtn = make<QPushButton>(c.BoardParamGroup, "SaveBtn", {20, 100, 141, 41});
    c.SaveBtn->setText("Save");
    c.PrintBtn = make<QPushButton>(c.BoardParamGroup, "PrintBtn", {20, 165, 141, 41});
    c.PrintBtn->setText("Print");
    c.OptionGroup = group(page, "OptionGroup", {14, 10, 177, 381}, " Vupe Options ");
    c.RadioComPort = radio(c.OptionGroup, "RadioComPort", {15, 25, 146, 141}, " Communication ",
                           {" COM 1", " COM 2", " COM 3", " COM 4"});
    // The tips are attached to the buttons that exist now, so the items must be set before this.
    // Ports count from 1 and items from 0: item 0, " COM 1", asks for port 1, and item 3 for port
    // 4. The objects made here belong to their buttons.
    for (int i = 0; i < c.RadioComPort->count(); ++i)
        new PortToolTip(c.RadioComPort->button(i), portDevice, i + 1);
    c.RadioLanguage = radio(c.OptionGroup, "RadioLanguage", {16, 180, 145, 186}, " Language ",
                            {"Italiano"});
}


// Sets a caption (item < 0) or a list item of whatever kind of control carries the name.
// Controls that are not there are skipped.
void setControlText(QWidget &root, const char *name, int item, const QString &text)
{
    // Searches all levels below root, so a control inside a group is found as well as one placed
    // on a page. Names have to be unique under root; with two alike only one would be changed.
    QWidget *w = root.findChild<QWidget *>(QString::fromLatin1(name));
    if (!w)
        return;
    // The radio group is tested before the group box, whose branch pays no attention to item:
    // matched there, an item's text would become the title.
    if (auto *radio = qobject_cast<TRadioGroup *>(w)) {
        if (item < 0)
            radio->setTitle(text);
        else
            radio->setItemText(item, text);
    } else if (auto *combo = qobject_cast<TComboBox *>(w)) {
        // A combo box has no caption, so a caption meant for one is dropped.
        if (item < 0)
            return;
        // An index past the end appends one item and does not fill a gap: item 5 in a list of two
        // becomes item 2. New items must therefore be given in rising order from the present end,
        // as applyPageTexts() does with 0, 1, 2.
        if (item < combo->count())
            combo->setItemText(item, text);
        else
            combo->appendItem(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        group->setTitle(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        // A dictionary line is text, whatever it looks like.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        memo->setPlainText(text);
    }
}

} // namespace

// Adds the empty pages that buildPages() then fills, so it has to run first and only once for a
// notebook. The tab widget takes over the ownership of each page.
void addPages(QTabWidget &notebook)
{
    // A caption's place is its page's index. The order must follow the Page constants, because
    // buildPages() fetches its pages by them and would otherwise put controls under the wrong tab.
    static const char *designCaptions[Page::Count] = {
        "Monitor", "Switch Parameters", "Engine Parameters", "Reserved", "Calibration", "Various"};
    for (int i = 0; i < Page::Count; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(i));
        notebook.addTab(page, designCaptions[i]);
    }
}

// Fills the pages that addPages() made and stores the controls in pages. It connects no handler,
// which leaves the caller free to do so once all design values are in place.
void buildPages(Pages &pages, QTabWidget &notebook, PortResolver portDevice)
{
    // An empty resolver is replaced here, once, so that the tooltips can call theirs without
    // testing it.
    if (!portDevice)
        portDevice = PortMap().resolver();
    // Controls inherit this font from the notebook, except for what setSystemFont() or a control's
    // own code sets.
    notebook.setFont(kesFont(SystemFace, WindowFontPixels));
    buildMonitor(pages.Mon, notebook.widget(Page::Monitor));
    buildSwitch(pages.Sw, notebook.widget(Page::Switch));
    buildEngine(pages.Eng, notebook.widget(Page::Engine));
    buildReserved(pages.Res, notebook.widget(Page::Reserved));
    buildCalibration(pages.Cal, notebook.widget(Page::Calibration));
    buildVarious(pages.Var, notebook.widget(Page::Various), portDevice);
    // A wheel turn while scrolling past an editor would write its cell to the board.
    takeWheelOnlyWithFocus(notebook);
}

// Puts one language's texts on the controls under root, and can be run again for another language.
// Plain captions go first, then the items composed of several lines, the run-time captions and
// last the tooltips; where two steps name the same control, the later one wins.
void applyPageTexts(QWidget &root, const QStringList &section, const Dictionary &texts)
{
    // A line past the end of the section gives an empty text, so a short section blanks captions
    // but does not stop the rest. Only the upper end is tested, so line numbers must not be
    // negative.
    auto at = [&section](int n) { return n < section.size() ? section.at(n) : QString(); };
    auto named = [&at](TextLine n) { return at(static_cast<int>(n)); };

    for (const DictionaryTarget &t : dictionaryTargets())
        setControlText(root, t.control, t.item, at(t.line));

    // Composed items, their ranges with the language's decimal separator.
    const QString volts = named(TextLine::VoltUnit);
    // The numbers are tenths: 8 gives 0.8 and 16 gives 1.6, with a comma where the language uses
    // one. With a comma, item 0 becomes " 0..0,8 " and item 1 " 0,8..1,6 ", each followed by the
    // unit's name.
    setControlText(root, "RadioLambda", 0, QStringLiteral(" 0..%1 ").arg(tenthsText(8)) + volts);
    setControlText(root, "RadioLambda", 1,
                   QStringLiteral(" %1..%2 ").arg(tenthsText(8), tenthsText(16)) + volts);
    // Items 2 and 3 show the same range of 0 to 5 volts, so the word in brackets is all that tells
    // the straight probe from the inverted one.
    setControlText(root, "RadioLambda", 2,
                   QStringLiteral(" 0..5 ") + volts + QStringLiteral(" (") + named(TextLine::ProbeStraight) + QStringLiteral(")"));
    setControlText(root, "RadioLambda", 3,
                   QStringLiteral(" 0..5 ") + volts + QStringLiteral(" (") + named(TextLine::ProbeInverted) + QStringLiteral(")"));
    setControlText(root, "RadioEmulation", 2,
                   named(TextLine::EmulationOutput)
                       + QStringLiteral(" (0..%1)").arg(tenthsText(8)));
    setControlText(root, "RadioEmulation", 3, named(TextLine::EmulationOutput) + QStringLiteral(" (0..5)"));

    // The three presets of each combo are replaced in place; a fourth custom item stays.
    for (int i = 0; i < 3; ++i) {
        // Preset i comes from the line i places after the first style, so the three lines must
        // follow one another in the dictionary. On the first run the list is empty and each text
        // is appended; later runs find items 0 to 2 and rewrite them.
        setControlText(root, "ComboGuida", i, at(static_cast<int>(TextLine::FirstStyle) + i));
        setControlText(root, "ComboFascia", i, at(static_cast<int>(TextLine::FirstBand) + i));
    }

    // Written directly and not through setControlText(), because the text needs the empty line
    // above it.
    if (auto *tarat = root.findChild<QPlainTextEdit *>(QStringLiteral("TaratMemo"))) {
        // Cleared, an empty line, then the text (appending to an empty memo adds no line).
        tarat->setPlainText(QStringLiteral("\n") + named(TextLine::CalibrationGuide));
    }

    // These captions come from the whole dictionary, texts, and not from the section. Item -1
    // means that each goes to the control's caption.
    for (const RunTimeCaption &c : runTimeCaptions(texts))
        setControlText(root, c.control, -1, c.text);
    if (auto *tester = root.findChild<TPanel *>(QStringLiteral("TesterPanel")))
        tester->setFontColor(0x00FF00);

    // Each editor and the text that shows its value tell what they set, in this language.
    Dictionary lines;
    // The tooltips are worded from a dictionary made of this very section, so they match the
    // captions just set, whatever section texts holds.
    lines.setSection(section);
    const CellUnits units = cellUnits(lines);
    for (const CellControl &editor : cellEditors()) {
        const QString tip = cellEditorToolTip(editor, lines, units);
        // An editor may have no control that shows its value, and its name is then null. The test
        // keeps a null name from findChild(), which would take it for "any widget" and give the
        // tip to the first one found.
        for (const char *name : {editor.control, editor.shownIn})
            if (QWidget *w = name ? root.findChild<QWidget *>(QString::fromLatin1(name)) : nullptr)
                w->setToolTip(tip);
    }
}

void fillRPMOptionCombo(SwitchPage &page, const Dictionary &texts)
{
    // The items in the order of the option table, so an item's index is the row the switch
    // page's editor writes and the row a read of the cell selects.
    TComboBox *combo = page.RPMOptionCombo;
    // The old items go first; without this a second call, for another language, would append the
    // whole table again and an index would no longer match one row.
    combo->clearItems();
    for (int item = 0; item < RPMOptionCount; ++item)
        combo->appendItem(rpmOptionText(item, texts.line(TextLine::Cylinders),
                                        texts.line(TextLine::Coils)));
}

// Gives the two small bars of the calibration page the colours of their counterparts on the
// monitor page. Both pages must be built before. Range, points and value are not copied, so the
// small bars keep their own scale of 0 to 100.
void copyIndicatorColours(Pages &pages)
{
    for (auto [from, to] : {std::pair{pages.Mon.LambdaIndicator, pages.Cal.InfoLambdaIndicator},
                            std::pair{pages.Mon.TPSIndicator, pages.Cal.InfoTPSIndicator}}) {
        to->setPart1Color(from->Part1Color());
        to->setPart2Color(from->Part2Color());
        to->setPart3Color(from->Part3Color());
    }
}
