/*
 * Computes gauge limits from the arguments alone, keeping no state.
 */
#include "core/tachometer_scale.h"

RpmScale rpmScaleFor(bool limiterEnabled, quint8 limiterThreshold, const RpmScale &current)
{
    if (!limiterEnabled)
        return {current.maxValue, current.marks, current.maxValue};
    // Integer division comes first: 65 gives 70, and an exact 60 also gives 70.
    const int maxValue = (limiterThreshold / 10 + 1) * 10;
    return {maxValue, maxValue / 10, limiterThreshold};
}

int rpmDangerZoneMin(bool cutOffEnabled, quint8 restoreThreshold)
{
    return cutOffEnabled ? restoreThreshold : 0;
}
