// The main window's pages as built: every control in its place with its settings, read back
// from the live window, and every dictionary line reaching its control.
#include "kes_test_pty.h"
#include "kes_test_support.h"
#include "link/mscomm.h"
#include "widgets/motometr.h"
#include "widgets/valueind.h"
#include "shell/app_identity.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "widgets/bevel.h"
#include "widgets/colors.h"
#include "widgets/combobox.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radiogroup.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QRadioButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <optional>

using namespace kestest;

namespace {

// Port numbers run from 1 to Ports, while the entries of RadioComPort count from 0, so port n is
// button n - 1. The tooltip test relies on both: it expects exactly this many entries and reads
// port 3 from button(2).
constexpr int Ports = 4;

// Gives each test its own folder, port map and window. The window is not made in SetUp() but by
// create(), because it reads its files while it is being built: a test that wants another
// dictionary or configuration writes it to the work folder first and calls create() afterwards.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        work.copyShipped("VUPE.DEF");
        work.copyShipped("VUPE.DIZ");
        // The first digit chooses the dictionary section, the second the port: "12" is section 1
        // and port 2. Tests that write "21" get section 2 and port 1.
        work.write("VUPE.CFG", "12\r\n");
        // Nothing real is opened; the code-2 report goes to the recorder.
        for (int n = 1; n <= Ports; ++n)
            portMap.set(n, QStringLiteral("/nonexistent/kes-tty%1").arg(n));
    }
    // The window goes while the port map, which its resolver reads through the captured this, and
    // the recording host still exist. The order of the members below gives the same result if this
    // line is ever dropped, as main is declared last and so destroyed first.
    void TearDown() override { main.reset(); }
    void create()
    {
        AppOptions options;
        // Asked at each use: a test may change what a port opens once the window is made.
        options.portResolver = [this](int n) { return portMap.devicePath(n); };
        // The constructor has loaded the dictionary by the time this returns, so tests read the
        // texts straight after create() without running the event loop. A second call in one test
        // would build the new window while the old one still lives, since the pointer lets go of
        // the old one only after the new one is made.
        main = std::make_unique<TMain>(options);
    }

    // Looks through the whole tree below the main window by objectName, so a control inside a
    // group box is found as easily as one directly on a page. The result is null both when no
    // control has the name and when the control is not a W, which lets a test use it as a check of
    // the type too.
    template <typename W = QWidget>
    W *find(const char *name) const
    {
        return main->findChild<W *>(QString::fromLatin1(name));
    }

    WorkDir work;
    RecordingUiHost host;
    // Takes the address of host, so host must stay declared above it: members are built in the
    // order written and destroyed in reverse, and the scope then ends before the object it points
    // to.
    UiHostScope hostScope{&host};
    PortMap portMap;
    std::unique_ptr<TMain> main;
};

// ---- place, kind and parent ------------------------------------------------------------------

struct Placed {
    const char *name;
    const char *kind;     // class name, checked with inherits()
    const char *parent;   // objectName of the parent widget: a page or a group box
    // Relative to the parent and in the order x, y, width, height. CylColSep at {75, 70, 31, 16}
    // is therefore 75 to the right of the edge of Cil_Bob_Group, not of the page; moving a control
    // to another parent changes these numbers even if it stays put on the screen.
    QRect at;
};

// A choice of controls from the pages, not a full list: StepMoveIndicator, for one, is checked for
// its overlay below but has no row here. Two rows may share a rectangle on purpose, as Image1 with
// Bevel5 and InfoTPSIndicator with InfoTPSLabel do.
const Placed placedControls[] = {
    // Monitor
    {"Image1", "TImage", "Page0", {350, 170, 231, 221}},
    {"Bevel5", "TBevel", "Page0", {350, 170, 231, 221}},
    {"HeatingGauge", "TGauge", "Page0", {20, 365, 306, 16}},
    {"VaporizerIndicator", "TValueIndicator", "Page0", {20, 310, 306, 11}},
    {"RPMMonitor", "TMotoMetr", "Page0", {15, 95, 96, 106}},
    {"Step_Motor_IMG", "TImage", "Page0", {125, 95, 101, 146}},
    {"Lam_Label_Vol", "QLabel", "Page0", {455, 14, 112, 16}},
    {"TPS_Status_Panel", "TPanel", "Page0", {235, 245, 101, 26}},
    {"VersionPanel", "TPanel", "Page0", {20, 56, 96, 17}},
    {"ConnectionPanel", "TPanel", "Page0", {20, 41, 96, 32}},
    // Switch Parameters
    {"RPM_SP", "TMotoMetr", "Page1", {210, 25, 171, 171}},
    {"RadioCommutazione", "TRadioGroup", "Page1", {10, 95, 181, 76}},
    {"CylColSep", "QLabel", "Cil_Bob_Group", {75, 70, 31, 16}},
    {"RPMOptionCombo", "TComboBox", "Cil_Bob_Group", {15, 30, 151, 24}},
    {"Soglia_Comm_Scrollbar", "QScrollBar", "SogliaSwitchGroup", {15, 70, 151, 21}},
    {"RadioLimitatore", "TRadioGroup", "LimitatoreGroup", {15, 15, 151, 71}},
    // Wider than designed: the widest threshold ("180 ºC") and time ("5000") scrolled in the
    // design's width with the window's font.
    {"TempEdit", "QLineEdit", "TempGroup", {15, 85, 54, 26}},
    {"InibitionSpin", "QSpinBox", "CUTOFFGroup", {105, 138, 61, 28}},
    {"SogliaRestoreScrollbar", "QScrollBar", "CUTOFFGroup", {15, 215, 151, 22}},
    // Engine Parameters
    {"TPSGroup", "QGroupBox", "Page2", {10, 16, 183, 183}},
    {"RadioTPS", "TRadioGroup", "TPSGroup", {15, 20, 151, 81}},
    {"HeatingScrollbar", "QScrollBar", "HeatingGroup", {15, 50, 151, 16}},
    {"TimeLLabel", "QLabel", "EmulationGroup", {15, 185, 101, 16}},
    {"Def_Min_Spin", "QSpinBox", "StepMotorGroup", {115, 55, 51, 26}},
    {"ComboFascia", "TComboBox", "GroupFascia", {15, 30, 161, 24}},
    {"Bevel4", "TBevel", "BoosterGroup", {10, 125, 156, 1}},
    {"BoostStepSpin", "QSpinBox", "BoosterGroup", {70, 145, 96, 26}},
    // Reserved
    {"Bevel6", "TBevel", "Page3", {200, 16, 193, 217}},
    {"SpinOpenMin", "QSpinBox", "WindowGroup", {110, 110, 56, 26}},
    {"TPSHystGroup", "QGroupBox", "Page3", {8, 302, 177, 96}},
    {"SpeedMinCloseScrollBar", "QScrollBar", "Page3", {215, 195, 86, 21}},
    {"SpeedMaxCloseEdit", "QLineEdit", "Page3", {316, 95, 61, 21}},
    // Calibration
    {"SRC_SX", "TImage", "Page4", {140, 0, 21, 21}},
    {"DES_Pulsante", "TImage", "TesterGroup", {55, 175, 76, 46}},
    {"TesterPanel", "TPanel", "TesterGroup", {10, 240, 151, 26}},
    {"DES_Comm", "TImage", "SwitchGroup", {50, 20, 71, 71}},
    {"InfoRPM", "TMotoMetr", "CalibrationInfoGroup", {20, 215, 131, 131}},
    {"InfoTPSIndicator", "TValueIndicator", "CalibrationInfoGroup", {15, 90, 141, 21}},
    {"InfoTPSLabel", "QLabel", "CalibrationInfoGroup", {15, 90, 141, 21}},
    {"InfoRPMEdit", "QLineEdit", "CalibrationInfoGroup", {15, 350, 141, 21}},
    {"MetanoMemo", "QPlainTextEdit", "MetanoBox", {15, 25, 161, 96}},
    {"TaratMemo", "QPlainTextEdit", "Page4", {200, 20, 191, 86}},
    // Various
    {"ResetBtn", "QPushButton", "BoardOptionGroup", {20, 27, 141, 41}},
    {"PrintBtn", "QPushButton", "BoardParamGroup", {20, 165, 141, 41}},
    {"RadioLanguage", "TRadioGroup", "OptionGroup", {16, 180, 145, 186}},
};

// The window is never shown here, so the geometry is what the construction set and no resize on
// showing can hide a wrong number. A control that is not found ends the test, because the checks
// after it need the pointer; a wrong kind, parent or place is only noted and the next row is still
// checked.
TEST_F(LayoutTest, ControlsStandInTheirPlacesWithTheirKindAndParent)
{
    create();
    for (const Placed &p : placedControls) {
        SCOPED_TRACE(p.name);
        QWidget *w = find(p.name);
        ASSERT_NE(w, nullptr);
        // inherits() compares class names along the chain of base classes, so a subclass of the
        // named kind passes as well. The name on a failure is the real class of the control.
        EXPECT_TRUE(w->inherits(p.kind)) << w->metaObject()->className();
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(p.parent));
        EXPECT_EQ(w->geometry(), p.at);
    }
}

// Later children lie on top: what the layout puts over another on purpose.
TEST_F(LayoutTest, OverlaysLieOnTopOfWhatTheyCover)
{
    create();
    const std::pair<const char *, const char *> overUnder[] = {
        {"ConnectionPanel", "VersionPanel"},
        {"StepMoveIndicator", "Step_Motor_IMG"},
        {"InfoLambdaLabel", "InfoLambdaIndicator"},
        {"InfoTPSLabel", "InfoTPSIndicator"},
        {"Bevel5", "Image1"},
    };
    for (auto [over, under] : overUnder) {
        SCOPED_TRACE(over);
        QWidget *top = find(over);
        QWidget *bottom = find(under);
        ASSERT_TRUE(top && bottom);
        // The order of children says which of two widgets is on top only when both have the same
        // parent, so this must hold before the indexes are compared.
        ASSERT_EQ(top->parent(), bottom->parent());
        // The list is in stacking order with the lowest widget first. It starts in the order of
        // creation, and raise() or lower() moves a widget within it, so either creating the
        // controls in another order or a later raise() can break this test.
        const QObjectList &order = top->parent()->children();
        EXPECT_GT(order.indexOf(top), order.indexOf(bottom));
        // Without an overlap the order would mean nothing. ConnectionPanel, for example, spans y
        // 41 to 73 and VersionPanel y 56 to 73 at the same x and width, so the first covers the
        // second completely.
        EXPECT_TRUE(top->geometry().intersects(bottom->geometry()));
    }
    // The bevel frames the picture without taking its clicks.
    EXPECT_TRUE(find("Bevel5")->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// ---- settings by kind -------------------------------------------------------------------------

struct BarSettings {
    const char *name;
    // position is the value the bar has when the window has just been built. arrowStep is the move
    // for a click on an arrow, pageStep the move for a click beside the slider.
    int min, max, position, arrowStep, pageStep;
};

// A scroll bar keeps its value within its range, so the bars that begin at 1 or 175 cannot start
// at 0 and stand at their minimum. Others start above it, such as TPSHystScrollBar at 40 in 0 to
// 100. BoostTimeScrollBar moves by 25 either way, which takes 200 steps from 0 to 5000.
TEST_F(LayoutTest, ScrollBarsHaveTheirRangesStepsAndPositions)
{
    const BarSettings bars[] = {
        {"Soglia_Comm_Scrollbar", 1, 100, 1, 1, 1},
        {"Soglia_Lim_Scrollbar", 1, 100, 1, 1, 1},
        {"TempScrollbar", 0, 255, 0, 1, 1},
        {"SogliaRestoreScrollbar", 1, 100, 1, 1, 1},
        {"Soglia_TPS_Scrollbar", 0, 255, 13, 1, 1},
        {"HeatingScrollbar", 0, 255, 0, 1, 1},
        {"BoostTimeScrollBar", 0, 5000, 0, 25, 25},
        {"SogliaLambdaScrollBar", 0, 255, 13, 1, 1},
        {"TPSHystScrollBar", 0, 100, 40, 1, 1},
        {"SpeedMaxOpenScrollBar", 175, 255, 175, 1, 1},
        {"SpeedMaxCloseScrollBar", 175, 255, 175, 1, 1},
        {"SpeedMinOpenScrollBar", 175, 255, 175, 1, 1},
        {"SpeedMinCloseScrollBar", 175, 255, 175, 1, 1},
    };
    create();
    for (const BarSettings &b : bars) {
        SCOPED_TRACE(b.name);
        auto *s = find<QScrollBar>(b.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->orientation(), Qt::Horizontal);
        EXPECT_EQ(s->minimum(), b.min);
        EXPECT_EQ(s->maximum(), b.max);
        EXPECT_EQ(s->value(), b.position);
        EXPECT_EQ(s->singleStep(), b.arrowStep);
        EXPECT_EQ(s->pageStep(), b.pageStep);
    }
}

struct SpinSettings {
    const char *name;
    int min, max, step;
    // True where the value may be changed with the arrows but not typed.
    bool arrowsOnly;
};

// The start value is 0 for each of these editors, so 0 must stay inside any range that is changed
// here. For BoostStepSpin it is the middle, not the lower end: its range has a sign and goes from
// -127 to 127.
TEST_F(LayoutTest, SpinEditorsHaveTheirRangesStepsAndTyping)
{
    // The window spin editors have no range of their own: a byte's.
    const SpinSettings spins[] = {
        {"CUTStepSpin", 0, 100, 1, true},      {"InibitionSpin", 0, 5000, 25, true},
        {"TimeHSpin", 0, 5000, 25, false},     {"TimeLSpin", 0, 5000, 25, false},
        {"Def_MAX_Spin", 0, 200, 1, false},    {"Def_Min_Spin", 0, 200, 1, false},
        {"BoostStepSpin", -127, 127, 1, false}, {"SpinOpenMax", 0, 255, 1, false},
        {"SpinCloseMax", 0, 255, 1, false},    {"SpinCloseMin", 0, 255, 1, false},
        {"SpinOpenMin", 0, 255, 1, false},
    };
    create();
    for (const SpinSettings &s : spins) {
        SCOPED_TRACE(s.name);
        auto *spin = find<QSpinBox>(s.name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->minimum(), s.min);
        EXPECT_EQ(spin->maximum(), s.max);
        EXPECT_EQ(spin->singleStep(), s.step);
        EXPECT_EQ(spin->value(), 0);
        // Arrows only: the text is not typed into, but the arrows still step the value.
        EXPECT_FALSE(spin->isReadOnly());
        // The lock is on the line edit inside the spin box. Setting the spin box itself read-only
        // would take the arrows away from the user as well, which is why the two states are
        // checked apart.
        EXPECT_EQ(spin->findChild<QLineEdit *>()->isReadOnly(), s.arrowsOnly);
    }
    // One step from 0 adds the single step of 25. The change also goes out as valueChanged to
    // InibitionSpinChange, so the value must still be 25 after that handler has run with no board
    // connected.
    auto *inhibition = find<QSpinBox>("InibitionSpin");
    inhibition->stepUp();
    EXPECT_EQ(inhibition->value(), 25);
}

TEST_F(LayoutTest, EditBoxesMemosAndRadioGroupsHaveTheirStates)
{
    create();
    // Read-only stops typing only; the program can still set the text, so these boxes can go on
    // showing values.
    for (const char *name : {"Soglia_Comm_Edit", "Soglia_Lim_Edit", "SogliaRestoreEdit",
                             "InfoLambdaEdit", "InfoTPSEdit"})
        EXPECT_TRUE(find<QLineEdit>(name)->isReadOnly()) << name;
    for (const char *name : {"TempEdit", "Soglia_TPS_Edit", "HeatingEdit", "BoostTimeEdit",
                             "SogliaLambdaEdit", "TPSHystEdit", "SpeedMaxOpenEdit", "InfoRPMEdit"})
        EXPECT_FALSE(find<QLineEdit>(name)->isReadOnly()) << name;

    for (const char *name : {"GPLMemo", "MetanoMemo", "TaratMemo"}) {
        SCOPED_TRACE(name);
        auto *m = find<QPlainTextEdit>(name);
        // Disabled, so that the memo takes neither focus nor clicks. This also makes it paint with
        // the Disabled group of its palette, which is the reason the colours are checked in that
        // group further down.
        EXPECT_FALSE(m->isEnabled());
        EXPECT_EQ(m->frameShape(), QFrame::NoFrame);
        // Centred whatever it is given, as the full read clears and refills the notes.
        m->clear();
        // Two lines are added after clear() because an alignment set on the old text would be lost
        // with it. A setting that survives has to show on the first block and on the block the
        // second call adds.
        m->appendPlainText("note");
        m->appendPlainText("second");
        for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat own = b.blockFormat();
            // The centring may sit in the block or in the default of the document, and both are
            // accepted. The question whether the property is set has to come first, since
            // alignment() answers left for a block that has none of its own and would hide a
            // centred default.
            const Qt::Alignment shown = own.hasProperty(QTextFormat::BlockAlignment)
                                            ? own.alignment()
                                            : m->document()->defaultTextOption().alignment();
            EXPECT_EQ(shown & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << b.text().toStdString();
        }
    }
    // 24, not the design's 27: at 27 a note took three lines, more than the memo shows.
    EXPECT_EQ(find("GPLMemo")->font().pixelSize(), 24);
    // With the base colour equal to the button colour, the memo does not stand out as a white
    // field on its page.
    const QPalette tarat = find("TaratMemo")->palette();
    EXPECT_EQ(tarat.color(QPalette::Disabled, QPalette::Base),
              tarat.color(QPalette::Disabled, QPalette::Button));

    // Item 0 selected by design; the port follows VUPE.CFG ("12": port 2).
    struct Radio {
        const char *name;
        int count, selected;
    };
    // ItemIndex counts from 0, so port 2 is entry 1. RadioLanguage is not in this table because
    // the number of its entries follows the sections of the dictionary.
    const Radio radios[] = {{"RadioEmergenza", 2, 0}, {"RadioCommutazione", 2, 0},
                            {"RadioLimitatore", 2, 0}, {"RadioTemp", 2, 0},
                            {"RadioCUTOFF", 2, 0},     {"RadioTPS", 3, 0},
                            {"RadioLambda", 4, 0},     {"RadioEmulation", 4, 0},
                            {"RadioComPort", 4, 1}};
    for (const Radio &r : radios) {
        SCOPED_TRACE(r.name);
        auto *g = find<TRadioGroup>(r.name);
        EXPECT_EQ(g->count(), r.count);
        EXPECT_EQ(g->ItemIndex(), r.selected);
    }
    // No dictionary line replaces these design texts.
    EXPECT_EQ(main->Var.RadioComPort->Items(),
              QStringList({" COM 1", " COM 2", " COM 3", " COM 4"}));
    EXPECT_EQ(main->Sw.CylColSep->text(), "/");
    EXPECT_EQ(main->Mon.VersionPanel->Caption(), "---");
}

// The calibration page's instruction ("Premere il pulsante del tester ...") and the fuel notes
// are drawn in a dark text colour, not in the light grey of a disabled control, though the
// memos take no focus or clicks.
TEST_F(LayoutTest, TheMemosTextIsReadableNotGreyedAsDisabled)
{
    // Checks the pixels and not the palette, as the palette alone does not tell which of its
    // colours the memo really paints with.
    create();
    main->NoteBook->setCurrentIndex(Page::Calibration);
    main->show();
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));
    // The grey level, from 0 for black to 255 for white, that ordinary disabled text would have in
    // the style in use. It is read at run time because it differs between themes.
    const int disabledText =
        qGray(QApplication::palette().color(QPalette::Disabled, QPalette::Text).rgb());
    for (const char *name : {"TaratMemo", "GPLMemo", "MetanoMemo"}) {
        SCOPED_TRACE(name);
        auto *m = find<QPlainTextEdit>(name);
        EXPECT_FALSE(m->isEnabled());
        // Wide letters with thick upright strokes, so that at least some pixels carry the full
        // text colour. Thin strokes could consist only of smoothed edge pixels, which are lighter
        // than the colour itself.
        m->setPlainText("MMMMMMMM");
        const QImage picture = m->viewport()->grab().toImage();
        // Starts at white and can only go down. An empty picture, or one without text on a light
        // ground, leaves it high and fails the limits below.
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        EXPECT_LT(darkest, 64);
        // Adds something to the fixed limit only in a theme whose disabled text is darker than
        // 128. With 160 the text must be below 96, which the check for 64 already demands; with
        // 100 it must be below 36.
        EXPECT_LT(darkest, disabledText - 64) << "drawn as disabled text";
    }
}

struct LabelSettings {
    const char *name;
    Qt::Alignment horizontal;
    int pixels;   // 0: the window's font
    bool bold, italic, underline;
    // Empty means that the colour is not checked. A plain number could not say so, because black
    // is a colour that some rows do ask for.
    std::optional<std::uint32_t> color;
};

TEST_F(LayoutTest, LabelsHaveTheirAlignmentFontsAndColours)
{
    const LabelSettings labels[] = {
        {"ConnectionLabel", Qt::AlignHCenter, 13, false, false, true, {}},
        {"FuelLabel", Qt::AlignHCenter, 13, false, false, true, {}},
        {"HeatingLabelSec", Qt::AlignRight, 13, true, true, false, Bgr::Black},
        {"Lam_Label_Vol", Qt::AlignRight, 13, true, true, false, Bgr::Black},
        {"VaporizerLabelTemp", Qt::AlignRight, 13, true, true, false, Bgr::Black},
        // 12, not 13: "Lambda: 4.980 Volts" in bold 13 is wider than the bar it lies on.
        {"InfoLambdaLabel", Qt::AlignHCenter, 12, true, false, false, Bgr::White},
        {"InfoTPSLabel", Qt::AlignHCenter, 13, false, false, false, Bgr::White},
        {"InfoStep", Qt::AlignHCenter, 0, false, false, false, {}},
        {"CilinderLabel", Qt::AlignRight, 0, false, false, false, {}},
        {"CoilLabel", Qt::AlignLeft, 0, false, false, false, {}},
        {"LambdaStatusLabel", Qt::AlignHCenter, 0, false, false, false, {}},
    };
    create();
    // Rows with 0 pixels are compared with the font the window really has, so a change of the
    // window's font size does not need a change in the table.
    const int windowPixels = main->NoteBook->font().pixelSize();
    for (const LabelSettings &l : labels) {
        SCOPED_TRACE(l.name);
        auto *label = find<QLabel>(l.name);
        ASSERT_NE(label, nullptr);
        // alignment() also holds the vertical part, which the table says nothing about; the mask
        // removes it before the comparison.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, l.horizontal);
        // Some of these labels lie over a bar, such as InfoLambdaLabel over InfoLambdaIndicator. A
        // label that filled its background would cover the bar.
        EXPECT_FALSE(label->autoFillBackground());
        const QFont f = label->font();
        EXPECT_EQ(f.pixelSize(), l.pixels ? l.pixels : windowPixels);
        EXPECT_EQ(f.bold(), l.bold);
        EXPECT_EQ(f.italic(), l.italic);
        EXPECT_EQ(f.underline(), l.underline);
        if (l.color) {
            EXPECT_EQ(label->palette().color(QPalette::WindowText), colorFromBGR(*l.color));
        }
    }
}

struct IndicatorSettings {
    const char *name;
    int min, max;
    bool border, vertical;
    std::uint32_t part1, part2, part3;
    // first, second and value are compared with FirstPoint(), SecondPoint() and Indicator() just
    // as they are given to the bar. A value of 0 is not always the lower end: VaporizerIndicator
    // runs from -10 to 150.
    int first, second, value;
};

TEST_F(LayoutTest, BarIndicatorsHaveTheirRangesColoursAndPoints)
{
    // Colour numbers here are written blue, green, red. 0x00FFFF has no blue and full green and
    // red, which is yellow; read as red, green, blue it would be cyan.
    constexpr std::uint32_t Yellow = 0x00FFFF;   // the bar's own second colour
    // The calibration page's lambda and TPS bars take the monitor's colours at start-up.
    const IndicatorSettings bars[] = {
        {"VaporizerIndicator", -10, 150, false, false, Bgr::Lime, Yellow, Bgr::Red, 33, 66, 0},
        {"LambdaFIndicator", 0, 255, false, false, Bgr::Lime, Bgr::Black, Bgr::Red, 49, 51, 0},
        {"LambdaIndicator", 0, 255, false, false, Bgr::Lime, Bgr::Black, Bgr::Red, 100, 150, 0},
        {"StepMoveIndicator", 0, 255, true, true, Bgr::Gray, Bgr::Gray, Bgr::Gray, 50, 90, 75},
        {"TPSIndicator", 0, 255, false, true, Bgr::Lime, Bgr::Green, Bgr::Green, 15, 90, 0},
        {"InfoLambdaIndicator", 0, 100, false, false, Bgr::Lime, Bgr::Black, Bgr::Red, 50, 90, 0},
        {"InfoTPSIndicator", 0, 100, false, false, Bgr::Lime, Bgr::Green, Bgr::Green, 20, 90, 0},
        {"InfoStepIndicator", 0, 255, false, false, Bgr::Gray, Bgr::Gray, Bgr::Gray, 20, 90, 0},
    };
    create();
    for (const IndicatorSettings &b : bars) {
        SCOPED_TRACE(b.name);
        auto *v = find<TValueIndicator>(b.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->MinValue(), b.min);
        EXPECT_EQ(v->MaxValue(), b.max);
        EXPECT_EQ(v->Border(), b.border);
        EXPECT_EQ(v->Kind(), b.vertical ? ikVertical : ikHorizontal);
        EXPECT_EQ(v->Part1Color(), colorFromBGR(b.part1));
        EXPECT_EQ(v->Part2Color(), colorFromBGR(b.part2));
        EXPECT_EQ(v->Part3Color(), colorFromBGR(b.part3));
        EXPECT_EQ(v->FirstPoint(), b.first);
        EXPECT_EQ(v->SecondPoint(), b.second);
        EXPECT_EQ(v->Indicator(), b.value);
    }
}

// The dial ends at 70 and is titled "x 100", so it reaches 7000 1/min, and the zone of RPM_SP from
// 55 to 70 means 5500 to 7000. RPMMonitor has a zone with equal ends, 35 to 35, and still has its
// danger zone switched on.
TEST_F(LayoutTest, TachometersShareTheirLookAndHaveTheirDangerZones)
{
    struct Zone {
        const char *name;
        float min, max;
    };
    const Zone meters[] = {{"RPMMonitor", 35, 35}, {"RPM_SP", 55, 70}, {"InfoRPM", 23, 35}};
    create();
    for (const Zone &z : meters) {
        SCOPED_TRACE(z.name);
        auto *t = find<TMotoMetr>(z.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->FontName(), "Century Gothic");
        EXPECT_EQ(t->ColorScale(), colorFromBGR(Bgr::Black));
        EXPECT_EQ(t->ColorBack(), colorFromBGR(Bgr::Silver));
        EXPECT_EQ(t->ColorFont(), colorFromBGR(Bgr::White));
        // In the order blue, green, red this is blue 00, green 80 and red FF, an orange.
        EXPECT_EQ(t->ColorNeedle(), colorFromBGR(0x0080FF));
        EXPECT_EQ(t->ColorBorder(), colorFromBGR(Bgr::Gray));
        EXPECT_EQ(t->ColorDangerZ(), colorFromBGR(Bgr::Red));
        EXPECT_EQ(t->MaxValue(), 70);
        EXPECT_EQ(t->Marks(), 7);
        EXPECT_EQ(t->Units(), "1/min");
        EXPECT_EQ(t->Title(), "x 100");
        EXPECT_TRUE(t->DangerZone());
        EXPECT_EQ(t->DangerZoneMin(), z.min);
        EXPECT_EQ(t->DangerZoneMax(), z.max);
    }
}

TEST_F(LayoutTest, PicturesPanelsAndTheGaugeHaveTheirSettings)
{
    struct Pic {
        const char *name;
        const char *resource;
        bool stretched, hidden;
    };
    // The pictures with names in SRC_ are hidden. DES_Pulsante starts with the same image as
    // SRC_DX and DES_Comm with the same as SRC_Comm_OFF, so a new file name for one of these has
    // to be changed in both rows.
    const Pic pictures[] = {
        {"Image1", "image1", true, false},
        {"Step_Motor_IMG", "step_motor", true, false},
        {"SRC_Comm_OFF", "switch_off", true, true},
        {"SRC_Comm_ON", "switch_on", true, true},
        {"SRC_LED_00", "led_00", true, true},
        {"SRC_LED_01", "led_01", true, true},
        {"SRC_LED_10", "led_10", true, true},
        {"SRC_LED_11", "led_11", true, true},
        {"SRC_DX", "button_released", true, true},
        {"SRC_SX", "button_pressed", true, true},
        {"DES_Tester", "tester", false, false},
        {"DES_Pulsante", "button_released", false, false},
        {"DES_Comm", "switch_off", true, false},
    };
    create();
    for (const Pic &p : pictures) {
        SCOPED_TRACE(p.name);
        auto *image = find<TImage>(p.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Picture(), QStringLiteral(":/images/%1.svg").arg(p.resource));
        EXPECT_TRUE(image->hasPicture());
        EXPECT_EQ(image->Stretch(), p.stretched);
        // isHidden() tells whether the control itself was hidden. isVisible() would be false for
        // all of them here, as the window is never shown in this test.
        EXPECT_EQ(image->isHidden(), p.hidden);
    }

    struct PanelColour {
        const char *name;
        std::uint32_t color;
    };
    const PanelColour panels[] = {{"ConnectionPanel", Bgr::Red}, {"VersionPanel", Bgr::Lime},
                                  {"FuelPanel", Bgr::Lime},      {"StatusPanel", Bgr::Red},
                                  {"RPMPanel", Bgr::White},      {"StepMPanel", Bgr::White},
                                  {"TesterPanel", Bgr::Black}};
    // Color() of a panel gives back the blue, green, red number itself, so it is compared without
    // colorFromBGR(), unlike the colours of the bars and tachometers. The gauge's ForeColor()
    // below works the same way.
    for (const PanelColour &p : panels)
        EXPECT_EQ(find<TPanel>(p.name)->Color(), p.color) << p.name;

    auto *gauge = main->Mon.HeatingGauge;
    EXPECT_EQ(gauge->MinValue(), 0);
    EXPECT_EQ(gauge->MaxValue(), 500);
    EXPECT_EQ(gauge->Progress(), 0);
    EXPECT_EQ(gauge->ForeColor(), Bgr::Red);
}

// Each change event reaches the handler of its name.
TEST_F(LayoutTest, EveryChangeEventIsConnectedToItsHandler)
{
    using Handler = void (TMain::*)();
    struct Wire {
        const char *name;
        Handler handler;
    };
    // One row for a pair of control and handler. DES_Pulsante and TesterPanel share a handler, so
    // a click on either does the same. A new control with a change event needs a row here, and a
    // branch in the lambda below if it is of a new kind.
    const Wire wires[] = {
        {"RadioEmergenza", &TMain::RadioEmergenzaClick},
        {"RadioCommutazione", &TMain::RadioCommutazioneClick},
        {"RPMOptionCombo", &TMain::RPMOptionComboChange},
        {"Soglia_Comm_Scrollbar", &TMain::Soglia_Comm_ScrollbarChange},
        {"Soglia_Lim_Scrollbar", &TMain::Soglia_Lim_ScrollbarChange},
        {"RadioLimitatore", &TMain::RadioLimitatoreClick},
        {"TempScrollbar", &TMain::TempScrollbarChange},
        {"RadioTemp", &TMain::RadioTempClick},
        {"RadioCUTOFF", &TMain::RadioCUTOFFClick},
        {"CUTStepSpin", &TMain::CUTStepSpinChange},
        {"InibitionSpin", &TMain::InibitionSpinChange},
        {"SogliaRestoreScrollbar", &TMain::SogliaRestoreScrollbarChange},
        {"RadioTPS", &TMain::RadioTPSClick},
        {"Soglia_TPS_Scrollbar", &TMain::Soglia_TPS_ScrollbarChange},
        {"RadioLambda", &TMain::RadioLambdaClick},
        {"HeatingScrollbar", &TMain::HeatingScrollbarChange},
        {"RadioEmulation", &TMain::RadioEmulationClick},
        {"TimeHSpin", &TMain::TimeHSpinChange},
        {"TimeLSpin", &TMain::TimeLSpinChange},
        {"Def_MAX_Spin", &TMain::Def_MAX_SpinChange},
        {"Def_Min_Spin", &TMain::Def_Min_SpinChange},
        {"ComboGuida", &TMain::ComboGuidaChange},
        {"ComboFascia", &TMain::ComboFasciaChange},
        {"BoostTimeScrollBar", &TMain::BoostTimeScrollBarChange},
        {"BoostStepSpin", &TMain::BoostStepSpinChange},
        {"SpinOpenMax", &TMain::SpinOpenMaxChange},
        {"SpinCloseMax", &TMain::SpinCloseMaxChange},
        {"SpinCloseMin", &TMain::SpinCloseMinChange},
        {"SpinOpenMin", &TMain::SpinOpenMinChange},
        {"SogliaLambdaScrollBar", &TMain::SogliaLambdaScrollBarChange},
        {"TPSHystScrollBar", &TMain::TPSHystScrollBarChange},
        {"SpeedMaxOpenScrollBar", &TMain::SpeedMaxOpenScrollBarChange},
        {"SpeedMaxCloseScrollBar", &TMain::SpeedMaxCloseScrollBarChange},
        {"SpeedMinOpenScrollBar", &TMain::SpeedMinOpenScrollBarChange},
        {"SpeedMinCloseScrollBar", &TMain::SpeedMinCloseScrollBarChange},
        {"DES_Pulsante", &TMain::DES_PulsanteClick},
        {"TesterPanel", &TMain::DES_PulsanteClick},
        {"ResetBtn", &TMain::ResetBtnClick},
        {"LoadBtn", &TMain::LoadBtnClick},
        {"SaveBtn", &TMain::SaveBtnClick},
        {"PrintBtn", &TMain::PrintBtnClick},
        {"RadioComPort", &TMain::RadioComPortClick},
        {"RadioLanguage", &TMain::RadioLanguageClick},
    };
    create();
    TMain *m = main.get();
    // Disconnecting the exact connection succeeds only where it was made.
    auto wired = [m](QObject *w, Handler h) {
        // The check uses up what it checks: a true answer means that the connection existed and is
        // now cut. The same pair cannot be asked twice, and the window is of no use for testing
        // events afterwards. Two equal connections are cut together and give one true, so a
        // handler connected twice is not noticed.
        if (auto *r = qobject_cast<TRadioGroup *>(w))
            return QObject::disconnect(r, &TRadioGroup::Click, m, h);
        if (auto *c = qobject_cast<TComboBox *>(w))
            return QObject::disconnect(c, &TComboBox::Change, m, h);
        if (auto *s = qobject_cast<QScrollBar *>(w))
            return QObject::disconnect(s, &QScrollBar::valueChanged, m, h);
        if (auto *s = qobject_cast<QSpinBox *>(w))
            return QObject::disconnect(s, &QSpinBox::valueChanged, m, h);
        if (auto *b = qobject_cast<QPushButton *>(w))
            return QObject::disconnect(b, &QPushButton::clicked, m, h);
        if (auto *i = qobject_cast<TImage *>(w))
            return QObject::disconnect(i, &TImage::clicked, m, h);
        if (auto *p = qobject_cast<TPanel *>(w))
            return QObject::disconnect(p, &TPanel::clicked, m, h);
        // A control of a kind not listed above counts as not connected, so it fails the test and
        // cannot slip through.
        return false;
    };
    for (const Wire &w : wires) {
        // A plain QObject is enough, since the lambda finds out the kind with its casts.
        QObject *control = find(w.name);
        ASSERT_NE(control, nullptr) << w.name;
        EXPECT_TRUE(wired(control, w.handler)) << w.name;
    }
}

// ---- the dictionary ---------------------------------------------------------------------------

// Two sections; the second, which VUPE.CFG chooses, has "L<n>" on its line n.
QByteArray twoSectionDictionary()
{
    QByteArray out = "###\r\n#1\r\n";
    for (int n = 1; n <= 170; ++n)
        out += "first " + QByteArray::number(n) + "\r\n";
    out += "###\r\n#2\r\n";
    // The text names its own line, so a control that gets the wrong one shows which: "L36" where
    // "L35" is expected. A text beginning with "first" would come from the wrong section.
    for (int n = 1; n <= 170; ++n)
        out += "L" + QByteArray::number(n) + "\r\n";
    return out;
}

// item matters for radio groups and combos only. For a radio group -1 asks for the title, and 0
// and up for an entry; the other kinds have one text and ignore it. Radio groups are asked about
// before group boxes so that their entries are not passed over. Panels are answered by the label
// branch.
QString textOf(QWidget *w, int item)
{
    if (auto *radio = qobject_cast<TRadioGroup *>(w))
        return item < 0 ? radio->title() : radio->itemText(item);
    if (auto *combo = qobject_cast<TComboBox *>(w))
        return combo->itemText(item);
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    // Not a text any table expects, so a control of a kind not handled above fails its comparison
    // instead of passing as empty.
    return QStringLiteral("<no text>");
}

// The text that twoSectionDictionary() puts on line n of its second section: L(25) is "L25".
QString L(int n)
{
    return QStringLiteral("L%1").arg(n);
}

// How many items a list control holds; -1 for a control without items.
int itemCount(QWidget *w)
{
    if (auto *radio = qobject_cast<TRadioGroup *>(w))
        return radio->count();
    if (auto *combo = qobject_cast<TComboBox *>(w))
        return combo->count();
    // Below any item number, so a row that asks for an entry of a control without entries fails
    // the range check in expectShown.
    return -1;
}

// Where each dictionary line goes, written out line by line: the control, and the item of a
// list (-1 for its caption).
struct LineTarget {
    int line;
    const char *control;
    int item;
};

const LineTarget lineTargets[] = {
    // Switch Parameters
    {25, "CilinderLabel", -1},
    {26, "CoilLabel", -1},
    {29, "RadioEmergenza", -1},
    {30, "RadioEmergenza", 0},
    {31, "RadioEmergenza", 1},
    {32, "RadioCommutazione", -1},
    {33, "RadioCommutazione", 0},
    {34, "RadioCommutazione", 1},
    {35, "Cil_Bob_Group", -1},
    {36, "SogliaSwitchGroup", -1},
    {37, "LimitatoreGroup", -1},
    {38, "RadioLimitatore", 0},
    {39, "RadioLimitatore", 1},
    {40, "CUTOFFGroup", -1},
    {41, "RadioCUTOFF", 0},
    {42, "RadioCUTOFF", 1},
    {43, "CUTStepLabel", -1},
    {44, "InibitionLabel", -1},
    {45, "TempGroup", -1},
    {46, "RadioTemp", 0},
    {47, "RadioTemp", 1},
    // Monitor
    {48, "ConnectionLabel", -1},
    {49, "FuelLabel", -1},
    {50, "StatusLabel", -1},
    {51, "LambdaLabel", -1},
    {52, "LambdaFLabel", -1},
    {53, "VaporizerLabel", -1},
    {54, "HeatingLabel", -1},
    // Engine Parameters
    {64, "TPSGroup", -1},
    {65, "RadioTPS", -1},
    {66, "RadioTPS", 0},
    {67, "RadioTPS", 1},
    {68, "RadioTPS", 2},
    {69, "RadioLambda", -1},
    {72, "EmulationGroup", -1},
    {73, "RadioEmulation", -1},
    {74, "RadioEmulation", 0},
    {75, "RadioEmulation", 1},
    {77, "TimeHLabel", -1},
    {78, "TimeLLabel", -1},
    {79, "GroupGuida", -1},
    {80, "GroupFascia", -1},
    {81, "ComboGuida", 0},
    {82, "ComboGuida", 1},
    {83, "ComboGuida", 2},
    {85, "ComboFascia", 0},
    {86, "ComboFascia", 1},
    {87, "ComboFascia", 2},
    {89, "StepMotorGroup", -1},
    {90, "Def_MAX_Label", -1},
    {91, "Def_Min_Label", -1},
    // Reserved
    {92, "SpeedMaxOpenLabel", -1},
    {93, "SpeedMaxCloseLabel", -1},
    {94, "SpeedMinOpenLabel", -1},
    {95, "SpeedMinCloseLabel", -1},
    {96, "HeatingGroup", -1},
    {97, "WindowGroup", -1},
    {98, "OpenMaxLabel", -1},
    {99, "CloseMaxLabel", -1},
    {100, "OpenMinLabel", -1},
    {101, "CloseMinLabel", -1},
    {102, "BoosterGroup", -1},
    {103, "BoostTimeLabel", -1},
    {104, "BoostStepLabel", -1},
    {105, "LambdaGroup", -1},
    {106, "TPSHystGroup", -1},
    // Various
    {108, "OptionGroup", -1},
    {109, "RadioComPort", -1},
    {110, "RadioLanguage", -1},
    {111, "BoardOptionGroup", -1},
    {112, "ResetBtn", -1},
    {114, "BoardParamGroup", -1},
    {115, "LoadBtn", -1},
    {116, "SaveBtn", -1},
    {117, "PrintBtn", -1},
    // Calibration
    {126, "TesterGroup", -1},
    {129, "SwitchGroup", -1},
    {130, "CalibrationInfoGroup", -1},
    {140, "MetanoBox", -1},
    {141, "GPLBox", -1},
};

// Texts made of a line and fixed words, and the run-time captions set after the last line.
struct ComposedText {
    // The fields mean the same as in LineTarget, with the full expected text in place of a line
    // number.
    const char *control;
    int item;
    QString text;
};

QString dash()
{
    // Stands where there is no value to show yet. The blanks count, as the texts are compared
    // exactly; VaporizerLabelTemp has three after the dash and is therefore written out in its
    // row.
    return QStringLiteral("  -  ");
}

TEST_F(LayoutTest, EveryDictionaryLineReachesItsControl)
{
    // Both files must be in place before create(). With "21" the second section is used, while the
    // first stays in the file and supplies its own entry to the language list.
    work.write("VUPE.DIZ", twoSectionDictionary());
    work.write("VUPE.CFG", "21\r\n");
    create();
    ASSERT_TRUE(host.exitCodes.empty());

    // The ASSERT checks leave only this lambda, so a control that is not found, or an entry out of
    // range, does not stop the remaining rows.
    auto expectShown = [this](const char *control, int item, const QString &text) {
        SCOPED_TRACE(QStringLiteral("%1 item %2").arg(control).arg(item).toStdString());
        QWidget *w = find(control);
        ASSERT_NE(w, nullptr);
        if (item >= 0) {
            ASSERT_LT(item, itemCount(w));
        }
        // Compared as std::string so that a failure prints the two texts in readable form.
        EXPECT_EQ(textOf(w, item).toStdString(), text.toStdString());
    };

    for (const LineTarget &t : lineTargets) {
        SCOPED_TRACE(t.line);
        expectShown(t.control, t.item, L(t.line));
    }

    EXPECT_EQ(main->windowTitle(), "L2 - Ver 1.5");
    const QStringList pages = {L(55), L(56), L(57), L(58), L(59), L(60)};
    ASSERT_EQ(main->NoteBook->count(), int(pages.size()));
    for (int page = 0; page < int(pages.size()); ++page)
        EXPECT_EQ(main->NoteBook->tabText(page), pages.at(page)) << "page " << page;

    // Gives "L14:  -  ", the same caption for the panel on the monitor page and the edit box on
    // the calibration page.
    const QString rpm = L(14) + ":" + dash();
    const ComposedText composed[] = {
        // A language without a translation: the numbers as in English.
        {"RadioLambda", 0, " 0..0.8 L5"},
        {"RadioLambda", 1, " 0.8..1.6 L5"},
        {"RadioLambda", 2, " 0..5 L5 (L70)"},
        {"RadioLambda", 3, " 0..5 L5 (L71)"},
        {"RadioEmulation", 2, "L76 (0..0.8)"},
        {"RadioEmulation", 3, "L76 (0..5)"},
        {"RPMOptionCombo", 6, " 4 L27  -   2 L28"},
        // An empty line, then line 145.
        {"TaratMemo", -1, "\n" + L(145)},
        {"TesterPanel", -1, L(128)},
        {"LambdaStatusLabel", -1, dash()},
        {"LambdaFStatusLabel", -1, dash()},
        {"HeatingLabelSec", -1, dash() + L(7)},
        {"VaporizerLabelTemp", -1, QStringLiteral("  -   ") + QChar(0xBA) + L(24)},
        {"RPMPanel", -1, rpm},
        {"InfoRPMEdit", -1, rpm},
        {"CUTOFFPanel", -1, dash()},
        {"TPS_Status_Panel", -1, dash()},
        {"StepMPanel", -1, L(11) + ": " + dash()},
        {"TPS_Volts_Panel", -1, dash() + L(5)},
        {"Lam_Label_Vol", -1, dash() + L(5)},
        {"LamF_Label_Vol", -1, dash() + L(5)},
    };
    for (const ComposedText &c : composed)
        expectShown(c.control, c.item, c.text);

    // The lists keep their length; the combos get exactly their three fixed entries.
    struct Count {
        const char *control;
        int items;
    };
    for (const Count &c : {Count{"RadioLambda", 4}, Count{"RadioEmulation", 4},
                           Count{"ComboGuida", 3}, Count{"ComboFascia", 3}, Count{"RadioTPS", 3}})
        EXPECT_EQ(itemCount(find(c.control)), c.items) << c.control;
    // The language list takes line 1 of each section, its first character blanked.
    EXPECT_EQ(find<TRadioGroup>("RadioLanguage")->Items(), QStringList({" irst 1", " 1"}));
    // Pure green, the one primary colour whose number is the same whether red or blue is written
    // first.
    EXPECT_EQ(find<TPanel>("TesterPanel")->FontColor(), 0x00FF00u);
}

// Each line of the one section is markup that would show a picture and bold text.
QByteArray markupDictionary()
{
    // A single section is enough: the test leaves VUPE.CFG at the "12" from SetUp(), which chooses
    // section 1.
    QByteArray out = "###\r\n#1\r\n";
    for (int n = 1; n <= 170; ++n)
        out += "<img src=\":/images/led_01.svg\"><b>L" + QByteArray::number(n) + "</b>\r\n";
    return out;
}

// What a label shows, as an accessibility client reads it off the screen.
QString shownText(QWidget *w)
{
    // text() of a label returns the string it was given whether it is drawn as plain text or as
    // markup, so it cannot show the difference by itself. The interface belongs to Qt and must not
    // be deleted here.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

TEST_F(LayoutTest, DictionaryLinesAreShownAsTextNeverAsMarkup)
{
    work.write("VUPE.DIZ", markupDictionary());
    create();
    ASSERT_TRUE(host.exitCodes.empty());

    // Every label and panel of the window: the dictionary's, the board's and the design's.
    const QList<QLabel *> labels = main->findChildren<QLabel *>();
    // Keeps the loop from passing without having checked anything, should the search find no
    // labels.
    ASSERT_GE(labels.size(), 40);
    for (QLabel *label : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        // A label's default is to guess from the text whether it is markup, and the lines of this
        // dictionary would be taken for it. A new label in the window has to be set to plain text
        // explicitly to pass.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }

    int checked = 0;
    for (const LineTarget &t : lineTargets) {
        // Null for group boxes, radio groups, combos and buttons, whose rows are then skipped; so
        // the table serves here without a second list of labels.
        auto *label = find<QLabel>(t.control);
        if (!label || t.item >= 0)
            continue;
        SCOPED_TRACE(t.control);
        const QString line = QStringLiteral("<img src=\":/images/led_01.svg\"><b>L%1</b>").arg(t.line);
        EXPECT_EQ(label->text().toStdString(), line.toStdString());
        EXPECT_EQ(shownText(label).toStdString(), line.toStdString());
        ++checked;
    }
    // Guards the loop against skipping nearly everything, for instance if the labels changed to a
    // type that find() no longer matches.
    EXPECT_GE(checked, 20);
    // Captions composed from lines, on a label and on two panels.
    EXPECT_TRUE(shownText(main->Mon.HeatingLabelSec).startsWith("  -  <img src="));
    EXPECT_TRUE(shownText(main->Cal.TesterPanel).startsWith("<img src="));
    EXPECT_TRUE(shownText(main->Mon.RPMPanel).startsWith("<img src="));
}

TEST_F(LayoutTest, WindowCaptionsReachTheWindowSystemExactly)
{
    work.write("VUPE.DIZ", twoSectionDictionary());
    work.write("VUPE.CFG", "21\r\n");
    create();
    main->show();
    // The window has no handle until it is shown, so the handle is tested before it is used.
    // Waiting for it to be exposed means the caption is read from a window that is really up.
    ASSERT_TRUE(waitUntil([&] { return main->windowHandle() && main->windowHandle()->isExposed(); }));
    EXPECT_EQ(main->windowHandle()->title().toStdString(), "L2 - Ver 1.5");

    // Lives on the stack and is gone before TearDown() removes the main window. Its caption is its
    // fixed name, with nothing added.
    TErrorForm error;
    error.show();
    ASSERT_TRUE(waitUntil([&] { return error.windowHandle() && error.windowHandle()->isExposed(); }));
    EXPECT_EQ(error.windowHandle()->title().toStdString(), "ErrorForm");
}

// Needs no window, only the application object, whose names are shared by the tests of the whole
// process.
TEST(ApplicationIdentity, NamesTheProgramAndAddsNothingToWindowTitles)
{
    setApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Kestrilon");
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "1.5");
    // A display name set on its own is what the window systems append to every caption
    // (" — Kestrilon"). Not set, it follows the application name.
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    // Had setApplicationIdentity() set a display name, that name would still be here and not
    // "Probe".
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Probe");
    // Checks that the names come back, and also puts them right for the tests that run after this
    // one.
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Kestrilon");
}

TEST_F(LayoutTest, EachComEntryTellsTheDeviceItOpensInItsTooltip)
{
    QString pty;
    // The master end stays open until the end of the test, because the device named in pty lasts
    // only as long as it does. pty receives the path of the other end, the one a port would open.
    const int master = kestest::openPtyMaster(&pty);
    ASSERT_GE(master, 0);
    portMap.set(3, pty);
    create();
    TRadioGroup *ports = main->Var.RadioComPort;
    ASSERT_EQ(ports->count(), Ports);
    // In the window's language (Italian, as VUPE.CFG chooses), once the change of language
    // made at the start has reached it.
    const QString missing = QString::fromUtf8("/nonexistent/kes-tty1 (non presente)");
    // Port 1 still has the path from SetUp(), where no device exists, so the note in brackets
    // follows the path. Port 3 below has a real device and shows its path alone.
    EXPECT_TRUE(waitUntil([&] { return ports->button(0)->toolTip() == missing; }))
        << ports->button(0)->toolTip().toStdString();
    EXPECT_EQ(ports->button(2)->toolTip(), pty);

    // Looked at again when shown: a mapping or a device that changed since is seen.
    portMap.set(1, pty);
    // Sent directly, as the mouse resting on the entry would cause it. sendEvent() returns only
    // after the event has been handled, so the new tooltip can be read on the next line without
    // waiting.
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), ports->button(0)->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(ports->button(0), &help);
    EXPECT_EQ(ports->button(0)->toolTip(), pty);
    ::close(master);
}

} // namespace
