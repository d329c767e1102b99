#pragma once
// What makes a gas calibration's result one that cannot be right, judged before the fitter
// keeps it: plain values in, the doubts out, so the summary and a table test see the same rules.
#include <QtGlobal>

#include <vector>

// The step motor's lowest raw position: the calibration never sends one below it.
constexpr int GasMotorLowest = 27;

struct GasCalibrationResult {
    int cutStep = 0;              // CUTStep as the board now holds it
    bool wayBack = false;         // the motor was closed a step a pass until the engine idled
    int middle = 0;               // the middle position the search found, raw
    int stepsClosed = 0;          // how far the way back closed the motor from the middle
    bool tpsFound = false;
    bool tpsDecreasing = false;   // the direction, threshold and hysteresis the board now holds
    quint8 tpsThreshold = 0;
    quint8 tpsHysteresis = 0;
    quint8 tpsIdle = 0;           // the TPS read at idle at the end of the run
};

enum class GasDoubt {
    // Outside the 0..100 of the switch page's editor: the page cannot show or set it.
    CutStepOutsideItsRange,
    // The way back closed the motor down to its lowest position with the engine still above
    // idle: the step count is the whole travel from the middle, not what the engine needed.
    MotorClosedToItsEnd,
    // By the monitor's TPS rule, the throttle at rest reads open even from the closed state.
    TPSIdleReadsOpen,
    // At rest it reads closed only until the throttle has once been open: idle lies inside the
    // hysteresis, so once open it stays open.
    TPSIdleStaysOpen,
};

// Where the TPS at rest falls by the monitor's rule with these cells.
enum class TPSIdleSide { Closed, OpenOnceOpened, Open };
TPSIdleSide tpsIdleSide(quint8 idle, bool decreasing, quint8 threshold, quint8 hysteresis);

// In the order above; empty for a result with nothing against it.
std::vector<GasDoubt> gasResultDoubts(const GasCalibrationResult &r);
