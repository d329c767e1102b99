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

SwitchEditors::SwitchEditors(const EditorContext &context) : m_c(context) {}

// The page shows what the board holds now, not what was sent.
void SwitchEditors::refresh()
{
    m_c.reads.AggiornaCommutatore();
}

void SwitchEditors::optionClicked(TRadioGroup *radio, std::uint8_t mask)
{
    EditorChange change(m_c);
    if (!change.mayWrite())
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
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    change.write(cell, std::uint8_t(bar->value()));
    refresh();
}

void SwitchEditors::cutStepChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    change.write(Cell::CUTStep, std::uint8_t(m_c.pages.Sw.CUTStepSpin->value()));
    refresh();
}

void SwitchEditors::inibitionChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    change.write(Cell::Inibition, times25Raw(m_c.pages.Sw.InibitionSpin->value()));
    refresh();
}

void SwitchEditors::rpmOptionChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    // Nothing selected (or not one of the listed items): the refresh puts back the board's.
    if (const auto writes = rpmOptionWrites(m_c.pages.Sw.RPMOptionCombo->ItemIndex())) {
        for (const CellWrite &w : *writes)
            change.write(w.address, w.value);
    }
    refresh();
}

void SwitchEditors::temperatureChanged()
{
    EditorChange change(m_c);
    if (!change.mayWrite())
        return;
    QScrollBar *bar = m_c.pages.Sw.TempScrollbar;
    std::uint8_t held = 0;
    m_c.board.ReadSyncData(CmdReadEE, Cell::SogliaTemp, held);
    // Without the board's threshold there is no step to take, and nothing could be sent.
    if (m_c.board.linkOnLine()) {
        const TTemperatureTable &table = TemperatureTable();
        const int last = int(table.size()) - 1;
        const int c = held;
        int p = bar->value();
        {
            // The bar moves below, and its change events must write nothing.
            const EditorsHeld hold(m_c.board);
            // Several raw values share one temperature: go on in the direction of the move to
            // the first one that shows another.
            if (c > p) {
                while (table[p] == table[c] && p > 0)
                    bar->setValue(--p);
            } else {
                while (table[p] == table[c] && p < last)
                    bar->setValue(++p);
            }
        }
        change.write(Cell::SogliaTemp, std::uint8_t(p));
    }
    refresh();
}
