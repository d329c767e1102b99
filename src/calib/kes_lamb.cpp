/*
 * Lays out the window of the lambda acquisition in fixed pixels, with the speed on the left and
 * the probe's voltage, the messages and the buttons on the right. It reads no sensor and decides
 * nothing: the controls are public, and the procedure that owns the run fills them.
 */
#include "calib/kes_lamb.h"

#include "calib/calibration.h"
#include "calib/dialog_parts.h"
#include "widgets/colors.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"
#include "widgets/valueind.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogparts;

TLambdaForm::TLambdaForm(QWidget *parent) : TProcedureDialog(parent)
{
    setObjectName("LambdaForm");
    setWindowTitle("Acquisizione Lambda");
    setFixedSize(469, 289);

    PanelRPM = panel(this, "PanelRPM", {10, 10, 211, 211});
    InfoRPM = designTachometer(PanelRPM, "InfoRPM", {10, 5, 191, 201}, 100, 10);
    // Lies within the dial's area, y 105 to 196 against 5 to 206, so while visible it hides part
    // of the scale.
    LowRPMLabel = warning(PanelRPM, "LowRPMLabel", {10, 105, 191, 91}, "GIRI BASSI");
    GiriPanel = panel(this, "GiriPanel", {10, 235, 211, 41}, "-");

    TaraLambdaIndicator = make<TValueIndicator>(this, "TaraLambdaIndicator", {235, 10, 221, 21});
    TaraLambdaIndicator->setMinValue(0);
    TaraLambdaIndicator->setMaxValue(255);
    TaraLambdaIndicator->setBorder(false);
    // One colour for all parts, since the probe type is not known yet; the procedure later copies
    // the monitor's colours here.
    TaraLambdaIndicator->setPart1Color(colorFromBGR(Bgr::Blue));
    TaraLambdaIndicator->setPart2Color(colorFromBGR(Bgr::Blue));
    TaraLambdaIndicator->setPart3Color(colorFromBGR(Bgr::Blue));
    // Over the bar, so its white text reads on the bar's colours.
    InfoLambdaLabel = label(this, "InfoLambdaLabel", {235, 10, 221, 21}, "");
    QPalette white = InfoLambdaLabel->palette();
    white.setColor(QPalette::WindowText, colorFromBGR(Bgr::White));
    InfoLambdaLabel->setPalette(white);
    LambdaStatusLabel = label(this, "LambdaStatusLabel", {235, 40, 221, 16}, "");
    MemoLambda = memo(this, "MemoLambda", {235, 65, 221, 121});
    OkBtn = button(this, "OkBtn", {235, 200, 221, 31}, "Ok");
    AnnullaBtn = button(this, "AnnullaBtn", {235, 245, 221, 31}, "Annulla");
    setModalResult(OkBtn, DialogResult::Ok);
    setModalResult(AnnullaBtn, DialogResult::Annulla);
}
