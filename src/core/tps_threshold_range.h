#pragma once
// The TPS threshold bar's range, which the hysteresis narrows.

struct TPSThresholdRange {
    int position;
    int minimum;
    int maximum;
    friend bool operator==(const TPSThresholdRange &, const TPSThresholdRange &) = default;
};

// From the threshold bar's position and the hysteresis bar's position (0..100) as they stand:
// the position is kept inside hysteresis..255 - hysteresis, which becomes the bar's range.
TPSThresholdRange tpsThresholdRangeFor(int position, int hysteresis);
