#pragma once
// The editors of the "Switch Parameters" page. Each writes its cell at once, behind the editor
// guard, and then re-reads the page with the switch refresh; a change that does not reach the
// board is put back.
#include "params/editors.h"

#include <cstdint>

class QScrollBar;
class TRadioGroup;

class SwitchEditors {
public:
    explicit SwitchEditors(const EditorContext &context);

    // The five option radios: the bit of mask in OptionFlags, built from the working copy.
    void optionClicked(TRadioGroup *radio, std::uint8_t mask);
    // The switching, limiter and restore speeds: the bar's position.
    void thresholdChanged(QScrollBar *bar, std::uint8_t cell);
    void cutStepChanged();
    void inibitionChanged();
    // The option code and the RPM constant; ReloadPending is clear again on return, because the
    // RPM setting procedure calls this directly.
    void rpmOptionChanged();
    // The temperature threshold moves in whole steps of the temperature table.
    void temperatureChanged();

private:
    // Reads the page back from the board after a write.
    void refresh();

    EditorContext m_c;
};
