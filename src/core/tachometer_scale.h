#pragma once
// The switch page's tachometer: its scale and danger zone from the limiter and cut-off settings.
#include <QtGlobal>

struct RpmScale {
    int maxValue;
    int marks;
    int dangerZoneMax;
    friend bool operator==(const RpmScale &, const RpmScale &) = default;
};

// Limiter enabled: the scale ends at the next multiple of 10 above the limiter, one mark per 10,
// the danger zone ends at the limiter. Disabled: the scale stays and the zone runs to its end.
RpmScale rpmScaleFor(bool limiterEnabled, quint8 limiterThreshold, const RpmScale &current);
// Lower end of the danger zone: the restore threshold with cut-off enabled, otherwise 0.
int rpmDangerZoneMin(bool cutOffEnabled, quint8 restoreThreshold);
