/*
 * Lays out the window for setting the engine speed reading: a dial with an out-of-range warning, a
 * caption panel, a memo, a list of options and two buttons. It only creates the controls, and the
 * procedure has to supply the dial's scale and the texts.
 */
#include "calib/kes_rpm.h"

#include "calib/calibration.h"
#include "calib/dialog_parts.h"
#include "widgets/combobox.h"
#include "widgets/motometr.h"
#include "widgets/panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogparts;

TGiriForm::TGiriForm(QWidget *parent) : TProcedureDialog(parent)
{
    setObjectName("GiriForm");
    setWindowTitle("Settaggio giri");
    setFixedSize(469, 289);

    Panel1 = panel(this, "Panel1", {10, 10, 231, 221});
    // The scale is set up when the procedure starts.
    RPMMeter = designTachometer(Panel1, "RPMMeter", {5, 5, 221, 211}, 0, 0);
    // Placed within the dial's area, so while visible it covers the lower part of the scale.
    HighRPM = warning(Panel1, "HighRPM", {20, 120, 191, 91}, "FUORI SCALA");
    GiriPanel = panel(this, "GiriPanel", {10, 245, 231, 31});
    // Raised inside a lowered edge: a groove.
    GiriPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    MemoRPM = memo(this, "MemoRPM", {255, 10, 201, 141});
    RPMOptionCombo = make<TComboBox>(this, "RPMOptionCombo", {255, 165, 201, 24});
    OkBtn = button(this, "OkBtn", {255, 200, 201, 31}, "Ok");
    AnnullaBtn = button(this, "AnnullaBtn", {255, 245, 201, 31}, "Annulla");
    setModalResult(OkBtn, DialogResult::Ok);
    setModalResult(AnnullaBtn, DialogResult::Annulla);
}
