/*
 * Derives the switch points from the thresholds and the flag bits. Each seed function decodes its
 * flags first, because the switch point depends on the direction flag, and the thresholds must
 * already be in the copies.
 */
#include "core/working_copies.h"

#include "core/board_addresses.h"

quint8 tpsSwitchPointFor(quint8 threshold, quint8 hysteresis, bool decreasing)
{
    // Wraps below zero: threshold 5 with hysteresis 10 gives 251, or 4 when decreasing.
    const quint8 point = quint8(threshold - hysteresis);
    return decreasing ? quint8(255 - point) : point;
}

quint8 lambdaSwitchPointFor(quint8 threshold, bool inverted)
{
    const quint8 point = quint8(threshold - 1);
    return inverted ? quint8(255 - point) : point;
}

void seedLambdaCopies(WorkingCopies &copies, quint8 configFlags)
{
    copies.LambdaInverted = (configFlags & Mask::LambdaInverted) != 0;
    copies.LambdaSwitchPoint = lambdaSwitchPointFor(copies.LambdaThreshold, copies.LambdaInverted);
}

void seedTPSCopies(WorkingCopies &copies, quint8 configFlags)
{
    copies.TPSPresent = (configFlags & Mask::TPSPresent) != 0;
    if (!copies.TPSPresent)
        return;
    copies.TPSDecreasing = (configFlags & Mask::TPSDecreasing) != 0;
    copies.TPSSwitchPoint =
        tpsSwitchPointFor(copies.TPSThreshold, copies.TPSHysteresis, copies.TPSDecreasing);
}
