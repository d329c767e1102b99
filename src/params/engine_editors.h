#pragma once
// The editors of the "Engine Parameters" page. The value editors write one cell and at most
// their own text; the choice editors end with a refresh (the full read after the TPS type, the
// engine-page refresh after the others).
#include "params/editors.h"

#include <cstdint>

class QSpinBox;

class EngineEditors {
public:
    explicit EngineEditors(const EditorContext &context);

    void tpsTypeClicked();
    void tpsThresholdChanged();
    void probeTypeClicked();
    void emulationClicked();
    void heatingChanged();
    // TimeH and TimeL: the value div 25.
    void emulationTimeChanged(QSpinBox *spin, std::uint8_t cell);
    // Def_MAX and Def_Min: the value + 27.
    void defaultPositionChanged(QSpinBox *spin, std::uint8_t cell);
    void bandChanged();
    void styleChanged();
    void boostTimeChanged();
    void boostStepChanged();

private:
    // A fresh read of the configuration flags; false when no reply came.
    bool readConfigFlags(std::uint8_t &flags);

    EditorContext m_c;
};
