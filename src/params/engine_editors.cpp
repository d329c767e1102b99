#include "params/engine_editors.h"

#include "core/bit_fields.h"
#include "core/board_addresses.h"
#include "core/dictionary.h"
#include "core/editor_encodings.h"
#include "core/lambda_probe.h"
#include "core/regulation_band.h"
#include "core/text_forms.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "params/editor_guard.h"
#include "params/parameter_reads.h"
#include "widgets/combobox.h"
#include "widgets/radiogroup.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>

namespace {

// The custom fourth item of a preset combo exists only while the board holds values that match
// no preset: choosing a preset takes it away.
void removeCustomItem(TComboBox *combo, int customItem)
{
    if (combo->count() == customItem + 1)
        combo->removeItem(customItem);
}

} // namespace

EngineEditors::EngineEditors(const EditorContext &context) : m_c(context) {}

// The bit fields are changed read-modify-write from the board's own byte, so bits another tool
// or a calibration changed since the last read travel through unchanged.
bool EngineEditors::readConfigFlags(std::uint8_t &flags)
{
    m_c.board.ReadSyncData(CmdReadEE, Cell::ConfigFlags, flags);
    return m_c.board.linkOnLine();
}

void EngineEditors::tpsTypeClicked()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    const int item = m_c.pages.Eng.RadioTPS->ItemIndex();
    std::uint8_t flags = 0;
    if (item >= 0 && readConfigFlags(flags))
        change.write(Cell::ConfigFlags, configFlagsForTPSType(flags, item));
    // The TPS type enables or disables controls on several pages and reseeds the switch point:
    // only the full read renews all of that.
    m_c.reads.InitParameter();
}

void EngineEditors::tpsThresholdChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    QScrollBar *bar = m_c.pages.Eng.Soglia_TPS_Scrollbar;
    const int position = bar->value();
    change.write(Cell::Soglia_TPS, std::uint8_t(position));
    m_c.pages.Eng.Soglia_TPS_Edit->setText(thresholdVoltsText(
        position, m_c.texts.line(TextLine::ThresholdLabel), m_c.texts.line(TextLine::VoltUnit)));
}

void EngineEditors::probeTypeClicked()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    const EnginePage &eng = m_c.pages.Eng;
    const int type = eng.RadioLambda->ItemIndex();
    std::uint8_t flags = 0;
    if (type >= 0 && readConfigFlags(flags)) {
        // The threshold moves to the current style's preset for the new type, so the style
        // shown stays (a custom one becomes the middle style).
        const std::uint8_t threshold =
            drivingStylePreset(type, styleForProbeChange(eng.ComboGuida->ItemIndex()));
        change.write(Cell::Emulation, probeEmulationCode(type));
        change.write(Cell::ConfigFlags, configFlagsForProbeType(flags, type));
        change.write(Cell::SogliaLambda, threshold);
    }
    m_c.reads.AggiornaParametri();
}

void EngineEditors::emulationClicked()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    if (const auto code = emulationCodeFor(m_c.pages.Eng.RadioEmulation->ItemIndex()))
        change.write(Cell::Emulation, *code);
    m_c.reads.AggiornaParametri();
}

void EngineEditors::heatingChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    const int position = m_c.pages.Eng.HeatingScrollbar->value();
    change.write(Cell::Heating, std::uint8_t(position));
    m_c.pages.Eng.HeatingEdit->setText(
        heatingText(position, m_c.texts.line(TextLine::HeatingUnit)));
}

// A spin's value is always inside its range: the spin refuses typed text above it and writes
// nothing for a text that is no number yet, so each keystroke writes only whole values.
void EngineEditors::emulationTimeChanged(QSpinBox *spin, std::uint8_t cell)
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    change.write(cell, times25Raw(spin->value()));
}

void EngineEditors::defaultPositionChanged(QSpinBox *spin, std::uint8_t cell)
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    change.write(cell, defRaw(spin->value()));
}

void EngineEditors::bandChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    TComboBox *combo = m_c.pages.Eng.ComboFascia;
    // The custom item (or no selection) stands for what the board holds: nothing to write.
    if (const auto writes = regulationBandWrites(combo->ItemIndex())) {
        removeCustomItem(combo, CustomBand);
        for (const CellWrite &w : *writes)
            change.write(w.address, w.value);
    }
    m_c.reads.AggiornaParametri();
}

void EngineEditors::styleChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    const EnginePage &eng = m_c.pages.Eng;
    const int style = eng.ComboGuida->ItemIndex();
    if (style >= 0 && style < CustomStyle) {
        removeCustomItem(eng.ComboGuida, CustomStyle);
        change.write(Cell::SogliaLambda,
                              drivingStylePreset(eng.RadioLambda->ItemIndex(), style));
    }
    m_c.reads.AggiornaParametri();
}

void EngineEditors::boostTimeChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    EnginePage &eng = m_c.pages.Eng;
    QScrollBar *bar = eng.BoostTimeScrollBar;
    // Moving the bar to the step raises this handler once more, which writes the same value:
    // the board may get that write twice.
    bar->setValue(boostTimeSnap(bar->value()));
    const int position = bar->value();
    change.write(Cell::BoostTime, boostTimeRaw(position));
    eng.BoostTimeEdit->setText(boostTimeText(position, m_c.texts.line(TextLine::BoostTimeUnit)));
}

void EngineEditors::boostStepChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    change.write(Cell::BoostStep, boostStepRaw(m_c.pages.Eng.BoostStepSpin->value()));
}
