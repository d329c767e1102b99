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

#include <vector>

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
    TRadioGroup *radio = m_c.pages.Eng.RadioTPS;
    EditorChange change(m_c, radio);
    const int item = radio->ItemIndex();
    std::vector<CellWrite> meant;
    if (const auto known = lastKnownCell(m_c.board, Cell::ConfigFlags); known && item >= 0)
        meant.push_back({Cell::ConfigFlags, configFlagsForTPSType(*known, item)});
    if (!change.mayWrite(meant))
        return;
    std::uint8_t flags = 0;
    if (item >= 0 && readConfigFlags(flags))
        change.write(Cell::ConfigFlags, configFlagsForTPSType(flags, item));
    // The TPS type enables or disables controls on several pages and reseeds the switch point:
    // only the full read renews all of that.
    m_c.reads.InitParameter();
}

void EngineEditors::tpsThresholdChanged()
{
    QScrollBar *bar = m_c.pages.Eng.Soglia_TPS_Scrollbar;
    EditorChange change(m_c, bar);
    const int position = bar->value();
    if (!change.mayWrite({{Cell::Soglia_TPS, std::uint8_t(position)}}))
        return;
    change.write(Cell::Soglia_TPS, std::uint8_t(position));
    m_c.pages.Eng.Soglia_TPS_Edit->setText(thresholdVoltsText(
        position, m_c.texts.line(TextLine::ThresholdLabel), m_c.texts.line(TextLine::VoltUnit)));
}

void EngineEditors::probeTypeClicked()
{
    const EnginePage &eng = m_c.pages.Eng;
    EditorChange change(m_c, eng.RadioLambda);
    const int type = eng.RadioLambda->ItemIndex();
    // The threshold moves to the current style's preset for the new type, so the style shown
    // stays (a custom one becomes the middle style).
    const auto threshold = [&] {
        return drivingStylePreset(type, styleForProbeChange(eng.ComboGuida->ItemIndex()));
    };
    std::vector<CellWrite> meant;
    if (type >= 0) {
        meant.push_back({Cell::Emulation, probeEmulationCode(type)});
        if (const auto known = lastKnownCell(m_c.board, Cell::ConfigFlags))
            meant.push_back({Cell::ConfigFlags, configFlagsForProbeType(*known, type)});
        meant.push_back({Cell::SogliaLambda, threshold()});
    }
    if (!change.mayWrite(meant))
        return;
    std::uint8_t flags = 0;
    if (type >= 0 && readConfigFlags(flags)) {
        change.write(Cell::Emulation, probeEmulationCode(type));
        change.write(Cell::ConfigFlags, configFlagsForProbeType(flags, type));
        change.write(Cell::SogliaLambda, threshold());
    }
    m_c.reads.AggiornaParametri();
}

void EngineEditors::emulationClicked()
{
    TRadioGroup *radio = m_c.pages.Eng.RadioEmulation;
    EditorChange change(m_c, radio);
    std::vector<CellWrite> writes;
    if (const auto code = emulationCodeFor(radio->ItemIndex()))
        writes.push_back({Cell::Emulation, *code});
    if (!change.mayWrite(writes))
        return;
    for (const CellWrite &w : writes)
        change.write(w.address, w.value);
    m_c.reads.AggiornaParametri();
}

void EngineEditors::heatingChanged()
{
    QScrollBar *bar = m_c.pages.Eng.HeatingScrollbar;
    EditorChange change(m_c, bar);
    const int position = bar->value();
    if (!change.mayWrite({{Cell::Heating, std::uint8_t(position)}}))
        return;
    change.write(Cell::Heating, std::uint8_t(position));
    m_c.pages.Eng.HeatingEdit->setText(
        heatingText(position, m_c.texts.line(TextLine::HeatingUnit)));
}

// A spin's value is always inside its range: the spin refuses typed text above it and writes
// nothing for a text that is no number yet, so each keystroke writes only whole values.
void EngineEditors::emulationTimeChanged(QSpinBox *spin, std::uint8_t cell)
{
    EditorChange change(m_c, spin);
    const std::uint8_t raw = times25Raw(spin->value());
    if (!change.mayWrite({{cell, raw}}))
        return;
    change.write(cell, raw);
}

void EngineEditors::defaultPositionChanged(QSpinBox *spin, std::uint8_t cell)
{
    EditorChange change(m_c, spin);
    const std::uint8_t raw = defRaw(spin->value());
    if (!change.mayWrite({{cell, raw}}))
        return;
    change.write(cell, raw);
}

void EngineEditors::bandChanged()
{
    TComboBox *combo = m_c.pages.Eng.ComboFascia;
    EditorChange change(m_c, combo);
    // The custom item (or no selection) stands for what the board holds: nothing to write.
    const auto writes = regulationBandWrites(combo->ItemIndex());
    if (!change.mayWrite(tableWrites(writes)))
        return;
    if (writes) {
        removeCustomItem(combo, CustomBand);
        for (const CellWrite &w : *writes)
            change.write(w.address, w.value);
    }
    m_c.reads.AggiornaParametri();
}

void EngineEditors::styleChanged()
{
    const EnginePage &eng = m_c.pages.Eng;
    EditorChange change(m_c, eng.ComboGuida);
    const int style = eng.ComboGuida->ItemIndex();
    // The custom item (or no selection) stands for what the board holds: nothing to write.
    std::vector<CellWrite> writes;
    if (style >= 0 && style < CustomStyle)
        writes.push_back(
            {Cell::SogliaLambda, drivingStylePreset(eng.RadioLambda->ItemIndex(), style)});
    if (!change.mayWrite(writes))
        return;
    if (!writes.empty())
        removeCustomItem(eng.ComboGuida, CustomStyle);
    for (const CellWrite &w : writes)
        change.write(w.address, w.value);
    m_c.reads.AggiornaParametri();
}

void EngineEditors::boostTimeChanged()
{
    EnginePage &eng = m_c.pages.Eng;
    QScrollBar *bar = eng.BoostTimeScrollBar;
    EditorChange change(m_c, bar);
    if (!change.mayWrite({{Cell::BoostTime, boostTimeRaw(boostTimeSnap(bar->value()))}}))
        return;
    // Moving the bar to the step raises this handler once more, which writes the same value:
    // the board may get that write twice.
    bar->setValue(boostTimeSnap(bar->value()));
    const int position = bar->value();
    change.write(Cell::BoostTime, boostTimeRaw(position));
    eng.BoostTimeEdit->setText(boostTimeText(position, m_c.texts.line(TextLine::BoostTimeUnit)));
}

void EngineEditors::boostStepChanged()
{
    QSpinBox *spin = m_c.pages.Eng.BoostStepSpin;
    EditorChange change(m_c, spin);
    const std::uint8_t raw = boostStepRaw(spin->value());
    if (!change.mayWrite({{Cell::BoostStep, raw}}))
        return;
    change.write(Cell::BoostStep, raw);
}
