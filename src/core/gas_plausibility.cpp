#include "core/gas_plausibility.h"

#include "core/editor_encodings.h"
#include "core/monitor_rules.h"

TPSIdleSide tpsIdleSide(quint8 idle, bool decreasing, quint8 threshold, quint8 hysteresis)
{
    // The rule is a two-state machine: the reading is judged against the point the last reading
    // left, so idle is tried from either state, with the rule's own byte arithmetic.
    const auto opensFrom = [&](bool wasAbove) {
        const quint8 point = tpsPointAfter(wasAbove, decreasing, threshold, hysteresis);
        return tpsReading(idle, decreasing, threshold, hysteresis, point).above;
    };
    if (opensFrom(false))
        return TPSIdleSide::Open;
    return opensFrom(true) ? TPSIdleSide::OpenOnceOpened : TPSIdleSide::Closed;
}

std::vector<GasDoubt> gasResultDoubts(const GasCalibrationResult &r)
{
    std::vector<GasDoubt> doubts;
    if (r.cutStep < Range::CUTStepMin || r.cutStep > Range::CUTStepMax)
        doubts.push_back(GasDoubt::CutStepOutsideItsRange);
    if (r.wayBack && r.middle - r.stepsClosed <= GasMotorLowest)
        doubts.push_back(GasDoubt::MotorClosedToItsEnd);
    if (r.tpsFound) {
        switch (tpsIdleSide(r.tpsIdle, r.tpsDecreasing, r.tpsThreshold, r.tpsHysteresis)) {
        case TPSIdleSide::Open:
            doubts.push_back(GasDoubt::TPSIdleReadsOpen);
            break;
        case TPSIdleSide::OpenOnceOpened:
            doubts.push_back(GasDoubt::TPSIdleStaysOpen);
            break;
        case TPSIdleSide::Closed:
            break;
        }
    }
    return doubts;
}
