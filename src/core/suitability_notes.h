#pragma once
// The note beside Def_MAX: whether the stored default suits the engine's gas.
#include "core/dictionary.h"

#include <QtGlobal>

struct SuitabilityNote {
    TextLine line; // too low, too high or fit
    quint32 color; // 0xBBGGRR
    friend bool operator==(const SuitabilityNote &, const SuitabilityNote &) = default;
};

namespace NoteColor {
constexpr quint32 Red = 0x0000FF;
constexpr quint32 Lime = 0x00FF00;
} // namespace NoteColor

// steps is the wrapped Def_MAX value (defStepsWrapped), not the clamped spin value.
SuitabilityNote cngNote(int steps); // limits 70 / 110
SuitabilityNote lpgNote(int steps); // limits 55 / 95
