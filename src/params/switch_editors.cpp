#include "params/switch_editors.h"

#include "core/pages.h"
#include "core/parameter_map.h"
#include "link/board_session.h"
#include "params/editor_guard.h"
#include "params/parameter_reads.h"

SwitchEditors::SwitchEditors(const EditorContext &context) : m_c(context) {}

void SwitchEditors::optionClicked(TRadioGroup *, std::uint8_t) {}
void SwitchEditors::thresholdChanged(QScrollBar *, std::uint8_t) {}
void SwitchEditors::cutStepChanged() {}
void SwitchEditors::inibitionChanged() {}
void SwitchEditors::rpmOptionChanged() {}
void SwitchEditors::temperatureChanged() {}
