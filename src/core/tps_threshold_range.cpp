/*
 * Clamps a bar position from both ends: hysteresis 10 gives 10..245, so 250 becomes 245.
 */
#include "core/tps_threshold_range.h"

TPSThresholdRange tpsThresholdRangeFor(int position, int hysteresis)
{
    const int top = 255 - hysteresis;
    if (position > top)
        position = top;
    if (hysteresis > position)
        position = hysteresis;
    return {position, hysteresis, top};
}
