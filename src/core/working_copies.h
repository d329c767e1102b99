#pragma once
// The copies of the board's thresholds and flags that the editors and the live tick work from,
// and the switch points derived from them.
#include <QtGlobal>

struct WorkingCopies {
    quint8 OptionFlagsCopy = 0;
    quint8 SwitchThreshold = 0;
    quint8 LimiterThreshold = 0;
    quint8 RestoreThreshold = 0;
    quint8 TempThreshold = 0;
    quint8 LambdaThreshold = 0;
    quint8 TPSThreshold = 0;
    quint8 TPSHysteresis = 0;
    bool TPSPresent = false;
    bool TPSDecreasing = false;
    bool LambdaInverted = false;
    quint8 TPSSwitchPoint = 0;
    quint8 LambdaSwitchPoint = 0;
};

// Byte arithmetic, modulo 256.
quint8 tpsSwitchPointFor(quint8 threshold, quint8 hysteresis, bool decreasing);
quint8 lambdaSwitchPointFor(quint8 threshold, bool inverted);

// From ConfigFlags and the thresholds already in the copies: LambdaInverted and
// LambdaSwitchPoint always; TPSDecreasing and TPSSwitchPoint only while the TPS is present (they
// keep their values otherwise); TPSPresent always.
void seedLambdaCopies(WorkingCopies &copies, quint8 configFlags);
void seedTPSCopies(WorkingCopies &copies, quint8 configFlags);
