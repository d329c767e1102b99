/*
 * Builds the fixed-size window of the gas calibration in pixel coordinates and takes no
 * measurements itself. The helpers in the unnamed namespace each make one kind of control, and the
 * constructor combines them and gives the controls their first captions, colours and visibility.
 * After that the two buttons only store a result code in the dialog, and showWarnings is the one
 * method that changes the layout. Close requests and Escape are swallowed, so the dialog cannot
 * vanish under a running procedure.
 */
#include "calib/kes_gas.h"
#include "widgets/make.h"

#include "calib/calibration.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/valueind.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The low-speed warning and the first instruction are meant to be read from the car.
constexpr int LargePrintPixels = 27;

constexpr int DesignWidth = 621;
// The button row at 420, its 36 pixels and a margin of 10 add up to 466, so these values change
// together.
constexpr int DesignHeight = 466;
// Where the row of buttons and the gauge lies in the design, and the margin round the warnings.
constexpr int ButtonRowTop = 420;
constexpr int Margin = 10;

TPanel *panel(QWidget *parent, const char *name, const QRect &at)
{
    auto *p = make<TPanel>(parent, name, at);
    p->setBevel(TPanel::Bevel::Lowered);
    return p;
}

// Callers pass only the horizontal alignment, since the vertical centring is added here.
QLabel *label(QWidget *parent, const char *name, const QRect &at, const QString &caption,
              Qt::Alignment horizontal = Qt::AlignLeft)
{
    auto *l = make<QLabel>(parent, name, at);
    // Texts from the dictionary and the board are shown as they stand, never as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(caption);
    l->setAlignment(horizontal | Qt::AlignVCenter);
    return l;
}

// Both roles are set because a label draws its text with WindowText and a text editor with Text,
// so one helper serves both kinds of control.
void setTextColor(QWidget *w, std::uint32_t bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colorFromBGR(bgr));
    p.setColor(QPalette::Text, colorFromBGR(bgr));
    w->setPalette(p);
}

// Starts from the widget's own font, so family and size stay as they are and only weight and slant
// change.
QFont fontOf(const QWidget *w, bool bold, bool italic = false)
{
    QFont f = w->font();
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &at)
{
    auto *m = make<QPlainTextEdit>(parent, name, at);
    m->setReadOnly(true);
    // On the document, not on a block: clearing the memo drops its blocks' formats.
    QTextOption centred = m->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    // A word longer than a whole line is broken instead of running out of the narrow memo.
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m->document()->setDefaultTextOption(centred);
    return m;
}

// Callers use designated initialisers, which must follow the order of declaration, so moving a
// field breaks them. The three colours have no default of their own: one left out becomes zero.
struct Bar {
    bool border = true;
    bool vertical = false;
    std::uint32_t part1, part2, part3;
    int first = 50;
    int second = 90;
    int value = 0;
};

// The scale is that of a one-byte reading, 0 to 255, and the points and the start value are given
// in the same units.
TValueIndicator *bar(QWidget *parent, const char *name, const QRect &at, const Bar &b)
{
    auto *v = make<TValueIndicator>(parent, name, at);
    // The range first: the points and the value are refused outside it.
    v->setMinValue(0);
    v->setMaxValue(255);
    v->setBorder(b.border);
    v->setKind(b.vertical ? ikVertical : ikHorizontal);
    v->setPart1Color(colorFromBGR(b.part1));
    v->setPart2Color(colorFromBGR(b.part2));
    v->setPart3Color(colorFromBGR(b.part3));
    v->setFirstPoint(b.first);
    v->setSecondPoint(b.second);
    v->setIndicator(b.value);
    return v;
}

} // namespace

TCalibrationForm::TCalibrationForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("CalibrationForm");
    setWindowTitle("Taratura a Gas");
    // Single border, no border icons: the procedure closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(DesignWidth, DesignHeight);

    // Engine speed.
    RPMTotalPanel = panel(this, "RPMTotalPanel", {10, 10, 211, 261});
    InfoRPM = designTachometer(RPMTotalPanel, "InfoRPM", {10, 10, 191, 196}, 100, 10);
    // Overlaps the lower part of the dial, from y 115 to 206. Being made after it, the label is
    // painted on top when shown.
    LowRPM = label(RPMTotalPanel, "LowRPM", {15, 115, 181, 91}, QStringLiteral("GIRI BASSI"),
                   Qt::AlignHCenter);
    LowRPM->setWordWrap(true);
    LowRPM->setFont(kesFont(QStringLiteral("System"), LargePrintPixels, true));
    setTextColor(LowRPM, Bgr::Red);
    LowRPM->hide();
    RPMPanel = panel(RPMTotalPanel, "RPMPanel", {15, 215, 181, 31});

    // Step motor: the drawing frames the bar, so it lies under it.
    StepPanel = panel(this, "StepPanel", {235, 10, 141, 261});
    // With all three parts in one colour the bar looks the same wherever its two points lie.
    StepMoveIndicator = bar(StepPanel, "StepMoveIndicator", {40, 20, 66, 91},
                            {.vertical = true, .part1 = Bgr::Gray, .part2 = Bgr::Gray,
                             .part3 = Bgr::Gray, .value = 75});
    Step_Motor_IMG = make<TImage>(StepPanel, "Step_Motor_IMG", {10, 15, 121, 186});
    Step_Motor_IMG->setPicture(QStringLiteral(":/images/step_motor.svg"));
    Step_Motor_IMG->setStretch(true);
    // Siblings stack in order of creation, so without this the picture, made second, would cover
    // the bar.
    Step_Motor_IMG->stackUnder(StepMoveIndicator);
    StepMPanel = panel(StepPanel, "StepMPanel", {15, 215, 111, 31});

    // Lambda probe.
    LambdaPanel = panel(this, "LambdaPanel", {390, 10, 221, 121});
    LambdaIndicator = bar(LambdaPanel, "LambdaIndicator", {15, 15, 191, 26},
                          {.border = false, .part1 = Bgr::Lime, .part2 = Bgr::Black,
                           .part3 = Bgr::Red, .first = 100, .second = 150});
    LambdaPanel2 = panel(LambdaPanel, "LambdaPanel2", {15, 55, 191, 51});
    LambdaStatusLabel = label(LambdaPanel2, "LambdaStatusLabel", {5, 5, 181, 16}, QString(),
                              Qt::AlignHCenter);
    Lam_Label_Vol = label(LambdaPanel2, "Lam_Label_Vol", {5, 29, 181, 17}, QString(),
                          Qt::AlignHCenter);
    Lam_Label_Vol->setFont(fontOf(Lam_Label_Vol, true, true));
    setTextColor(Lam_Label_Vol, Bgr::Black);

    // Instructions and summary.
    GasMemo = memo(this, "GasMemo", {390, 145, 221, 261});
    GasMemo->setFont(fontOf(GasMemo, true));
    setTextColor(GasMemo, Bgr::Black);

    // TPS, and the first instruction in its place until the calibration starts.
    TPSPanel = panel(this, "TPSPanel", {10, 285, 366, 121});
    TaraTPSIndicator = bar(TPSPanel, "TaraTPSIndicator", {15, 35, 336, 21},
                           {.border = false, .part1 = Bgr::Blue, .part2 = Bgr::Blue,
                            .part3 = Bgr::Blue});
    // Has the same rectangle as the bar and is made after it, so the white text is drawn over the
    // bar's colour.
    InfoTPSLabel = label(TPSPanel, "InfoTPSLabel", {15, 35, 336, 21}, QString(), Qt::AlignHCenter);
    setTextColor(InfoTPSLabel, Bgr::White);
    RilevLabel = label(TPSPanel, "RilevLabel", {15, 10, 116, 16}, QStringLiteral("Rilevamento TPS:"));
    TPS_Status_Panel = panel(TPSPanel, "TPS_Status_Panel", {15, 70, 336, 36});

    // Has the same rectangle as TPSPanel and is made later, so it covers the TPS controls until it
    // is hidden.
    OkMemo = memo(this, "OkMemo", {10, 285, 366, 121});
    OkMemo->setFrameStyle(QFrame::NoFrame);
    OkMemo->setFont(kesFont(QStringLiteral("System"), LargePrintPixels));
    {
        QPalette p = OkMemo->palette();
        p.setColor(QPalette::Base, colorFromBGR(Bgr::Black));
        p.setColor(QPalette::Text, colorFromBGR(Bgr::Lime));
        OkMemo->setPalette(p);
    }

    // Non-modal: a button only stores its result, the procedure's loops read it.
    OkBtn = make<QPushButton>(this, "OkBtn", {10, 420, 176, 36});
    OkBtn->setText(QStringLiteral("Ok"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then store
    // a result that nobody chose.
    OkBtn->setAutoDefault(false);
    // setResult leaves the dialog on show, where accept or done would hide it while the procedure
    // is still working.
    connect(OkBtn, &QPushButton::clicked, this, [this] { setResult(DialogResult::Ok); });
    AnnullaBtn = make<QPushButton>(this, "AnnullaBtn", {200, 420, 176, 36});
    AnnullaBtn->setText(QStringLiteral("Annulla"));
    AnnullaBtn->setAutoDefault(false);
    connect(AnnullaBtn, &QPushButton::clicked, this, [this] { setResult(DialogResult::Annulla); });

    TransGauge = make<TGauge>(this, "TransGauge", {390, 420, 221, 36});
    TransGauge->setForeColor(Bgr::Blue);
    TransGauge->setBackColor(Bgr::White);

    // The height of 0 is only a start: showWarnings measures the real one from the text.
    WarningLabel = label(this, "WarningLabel", {Margin, ButtonRowTop, DesignWidth - 2 * Margin, 0},
                         QString());
    WarningLabel->setWordWrap(true);
    WarningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    WarningLabel->setFont(fontOf(WarningLabel, true));
    WarningLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    WarningLabel->setMargin(6);
    // A label does not paint its background by default, so the white set below would not appear
    // without this.
    WarningLabel->setAutoFillBackground(true);
    {
        QPalette p = WarningLabel->palette();
        p.setColor(QPalette::Window, colorFromBGR(Bgr::White));
        p.setColor(QPalette::WindowText, colorFromBGR(Bgr::Red));
        WarningLabel->setPalette(p);
    }
    WarningLabel->hide();
}

// The layout is worked out from the design constants, not from the present positions, so repeated
// calls do not add up. For a text 60 pixels high the button row moves to 420 + 60 + 10 = 490 and
// the window grows by 70 to 536. An empty text gives 420 and 466 again.
void TCalibrationForm::showWarnings(const QString &text)
{
    WarningLabel->setText(text);
    WarningLabel->setVisible(!text.isEmpty());
    // Measured after the text is set, at the label's fixed width, so the height follows from how
    // the words wrap.
    const int height = text.isEmpty() ? 0 : WarningLabel->heightForWidth(WarningLabel->width());
    WarningLabel->resize(WarningLabel->width(), height);
    const int row = text.isEmpty() ? ButtonRowTop : ButtonRowTop + height + Margin;
    for (QWidget *w : {static_cast<QWidget *>(OkBtn), static_cast<QWidget *>(AnnullaBtn),
                       static_cast<QWidget *>(TransGauge)})
        w->move(w->x(), row);
    setFixedSize(DesignWidth, DesignHeight + (row - ButtonRowTop));
}

// An ignored close event leaves the window open, and that holds for a close() from code too.
// Hiding the dialog does not pass through here, so the procedure can still take it away.
void TCalibrationForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void TCalibrationForm::keyPressEvent(QKeyEvent *event)
{
    // Escape would close a dialog; this one belongs to its procedure.
    if (event->key() == Qt::Key_Escape)
        return;
    // Other keys keep their usual handling.
    QDialog::keyPressEvent(event);
}
