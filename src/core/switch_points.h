#pragma once
// The throttle's and the probe's working switch points with hysteresis: state of the live rule,
// not board cells. Each reading moves them; the reads of the parameters seed them from the cells.
#include <QtGlobal>

struct SwitchPoints {
    quint8 TPSSwitchPoint = 0;
    quint8 LambdaSwitchPoint = 0;
};

// Byte arithmetic, modulo 256.
quint8 tpsSwitchPointFor(quint8 threshold, quint8 hysteresis, bool decreasing);
quint8 lambdaSwitchPointFor(quint8 threshold, bool inverted);

// From ConfigFlags and the thresholds: the lambda's point always; the TPS's only while the TPS
// is present (it keeps its value otherwise).
void seedLambdaSwitchPoint(SwitchPoints &points, quint8 lambdaThreshold, quint8 configFlags);
void seedTPSSwitchPoint(SwitchPoints &points, quint8 tpsThreshold, quint8 tpsHysteresis,
                        quint8 configFlags);
