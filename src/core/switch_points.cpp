/*
 * Computes switch points in byte arithmetic and stores them in the caller's SwitchPoints, with a
 * flag bit choosing the direct or the mirrored (255 minus point) form.
 */
#include "core/switch_points.h"

#include "core/board_addresses.h"

quint8 tpsSwitchPointFor(quint8 threshold, quint8 hysteresis, bool decreasing)
{
    // The cast wraps a negative difference: threshold 5 with hysteresis 10 gives 251, or 4 when
    // decreasing.
    const quint8 point = quint8(threshold - hysteresis);
    return decreasing ? quint8(255 - point) : point;
}

quint8 lambdaSwitchPointFor(quint8 threshold, bool inverted)
{
    // Threshold 0 wraps to 255, which inverted becomes 0.
    const quint8 point = quint8(threshold - 1);
    return inverted ? quint8(255 - point) : point;
}

void seedLambdaSwitchPoint(SwitchPoints &points, quint8 lambdaThreshold, quint8 configFlags)
{
    points.LambdaSwitchPoint =
        lambdaSwitchPointFor(lambdaThreshold, (configFlags & Mask::LambdaInverted) != 0);
}

void seedTPSSwitchPoint(SwitchPoints &points, quint8 tpsThreshold, quint8 tpsHysteresis,
                        quint8 configFlags)
{
    if (!(configFlags & Mask::TPSPresent))
        return;
    points.TPSSwitchPoint = tpsSwitchPointFor(tpsThreshold, tpsHysteresis,
                                              (configFlags & Mask::TPSDecreasing) != 0);
}
