#include "params/engine_editors.h"

#include "core/pages.h"
#include "core/parameter_map.h"
#include "link/board_session.h"
#include "params/editor_guard.h"
#include "params/parameter_reads.h"

EngineEditors::EngineEditors(const EditorContext &context) : m_c(context) {}

void EngineEditors::tpsTypeClicked() {}
void EngineEditors::tpsThresholdChanged() {}
void EngineEditors::probeTypeClicked() {}
void EngineEditors::emulationClicked() {}
void EngineEditors::heatingChanged() {}
void EngineEditors::emulationTimeChanged(QSpinBox *, std::uint8_t) {}
void EngineEditors::defaultPositionChanged(QSpinBox *, std::uint8_t) {}
void EngineEditors::bandChanged() {}
void EngineEditors::styleChanged() {}
void EngineEditors::boostTimeChanged() {}
void EngineEditors::boostStepChanged() {}
