#include "params/reserved_editors.h"

#include "core/pages.h"
#include "core/parameter_map.h"
#include "link/board_session.h"
#include "params/editor_guard.h"

ReservedEditors::ReservedEditors(const EditorContext &context, std::function<bool()> serviceMode)
    : m_c(context), m_serviceMode(std::move(serviceMode))
{
}

void ReservedEditors::speedChanged(QScrollBar *, QLineEdit *, std::uint8_t) {}
void ReservedEditors::windowChanged(QSpinBox *, std::uint8_t) {}
void ReservedEditors::lambdaThresholdChanged() {}
void ReservedEditors::tpsHysteresisChanged() {}
