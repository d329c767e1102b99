#include "params/switch_editors.h"

#include "core/bit_fields.h"
#include "core/board_addresses.h"
#include "core/conversions.h"
#include "core/editor_encodings.h"
#include "core/rpm_options.h"
#include "core/switch_points.h"
#include "link/board_session.h"
#include "pages/pages.h"
#include "params/editor_guard.h"
#include "params/parameter_reads.h"
#include "params/working_copies.h"
#include "widgets/combobox.h"
#include "widgets/radiogroup.h"

#include <QScrollBar>
#include <QSpinBox>

#include <vector>

SwitchEditors::SwitchEditors(const EditorContext &context) : m_c(context) {}

// The page shows what the board holds now, not what was sent.
void SwitchEditors::refresh()
{
    m_c.reads.AggiornaCommutatore();
}

namespace {

// Several raw values share one temperature: a move goes on in its direction from the board's
// threshold held to the first raw value that shows another.
int temperatureStep(int held, int position)
{
    const TTemperatureTable &table = TemperatureTable();
    const int last = int(table.size()) - 1;
    int p = position;
    if (held > p) {
        while (table[p] == table[held] && p > 0)
            --p;
    } else {
        while (table[p] == table[held] && p < last)
            ++p;
    }
    return p;
}

} // namespace

void SwitchEditors::optionClicked(TRadioGroup *radio, std::uint8_t mask)
{
    EditorChange change(m_c, radio);
    std::vector<CellWrite> meant;
    if (const auto known = lastKnownCell(m_c.board, Cell::OptionFlags)) {
        if (const auto flags = optionFlagsForItem(*known, mask, radio->ItemIndex()))
            meant.push_back({Cell::OptionFlags, *flags});
    }
    if (!change.mayWrite(meant))
        return;
    // From the working copy, the last value of the cell any transaction gave; no item shown, no
    // write.
    if (const auto flags = optionFlagsForItem(WorkingCopies(m_c.board.image()).OptionFlagsCopy(),
                                              mask, radio->ItemIndex()))
        change.write(Cell::OptionFlags, *flags);
    refresh();
}

void SwitchEditors::thresholdChanged(QScrollBar *bar, std::uint8_t cell)
{
    EditorChange change(m_c, bar);
    const std::uint8_t raw = std::uint8_t(bar->value());
    if (!change.mayWrite({{cell, raw}}))
        return;
    change.write(cell, raw);
    refresh();
}

void SwitchEditors::cutStepChanged()
{
    QSpinBox *spin = m_c.pages.Sw.CUTStepSpin;
    EditorChange change(m_c, spin);
    const std::uint8_t raw = std::uint8_t(spin->value());
    if (!change.mayWrite({{Cell::CUTStep, raw}}))
        return;
    change.write(Cell::CUTStep, raw);
    refresh();
}

void SwitchEditors::inibitionChanged()
{
    QSpinBox *spin = m_c.pages.Sw.InibitionSpin;
    EditorChange change(m_c, spin);
    const std::uint8_t raw = times25Raw(spin->value());
    if (!change.mayWrite({{Cell::Inibition, raw}}))
        return;
    change.write(Cell::Inibition, raw);
    refresh();
}

void SwitchEditors::rpmOptionChanged()
{
    TComboBox *combo = m_c.pages.Sw.RPMOptionCombo;
    EditorChange change(m_c, combo);
    // Nothing selected (or not one of the listed items): the refresh puts back the board's.
    const auto writes = rpmOptionWrites(combo->ItemIndex());
    if (!change.mayWrite(tableWrites(writes)))
        return;
    if (writes) {
        for (const CellWrite &w : *writes)
            change.write(w.address, w.value);
    }
    refresh();
}

void SwitchEditors::temperatureChanged()
{
    QScrollBar *bar = m_c.pages.Sw.TempScrollbar;
    EditorChange change(m_c, bar);
    // Off line the step is taken from the threshold last known, or not at all.
    const auto known = lastKnownCell(m_c.board, Cell::SogliaTemp);
    const int meant = known ? temperatureStep(*known, bar->value()) : bar->value();
    if (!change.mayWrite({{Cell::SogliaTemp, std::uint8_t(meant)}}))
        return;
    std::uint8_t held = 0;
    m_c.board.ReadSyncData(CmdReadEE, Cell::SogliaTemp, held);
    // Without the board's threshold there is no step to take, and nothing could be sent.
    if (m_c.board.linkOnLine()) {
        const int p = temperatureStep(held, bar->value());
        {
            // The bar moves, and its change events must write nothing.
            const EditorsHeld hold(m_c.board);
            bar->setValue(p);
        }
        change.write(Cell::SogliaTemp, std::uint8_t(p));
    }
    refresh();
}
