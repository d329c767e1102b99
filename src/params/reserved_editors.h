#pragma once
// The editors of the "Reserved" page: each writes its cell at once and updates at most its own
// text. They work only in the service mode, like the page itself.
#include "core/board_addresses.h"
#include "params/editors.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class EditorChange;
class QLineEdit;
class QScrollBar;
class QSpinBox;

class ReservedEditors {
public:
    ReservedEditors(const EditorContext &context, std::function<bool()> serviceMode);

    // The four step-motor speeds: maximum - position, never 0.
    void speedChanged(QScrollBar *bar, QLineEdit *edit, std::uint8_t cell);
    // The four regulation-window spins: the value shown.
    void windowChanged(QSpinBox *spin, std::uint8_t cell);
    void lambdaThresholdChanged();
    void tpsHysteresisChanged();

private:
    bool mayWrite(EditorChange &change, const std::vector<CellWrite> &meant);
    QString thresholdText(int raw) const;

    EditorContext m_c;
    std::function<bool()> m_serviceMode;
};
