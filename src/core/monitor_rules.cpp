/*
 * Judges each tick's readings for the monitor. The lambda and TPS rules compare a reading with the
 * working point passed in and return the point for the next tick, so the caller must carry it
 * over. LambdaFilter and SwitchMonitor keep their own position between ticks instead.
 */
#include "core/monitor_rules.h"

LambdaReading lambdaReading(quint8 raw, bool inverted, quint8 threshold, quint8 switchPoint,
                            int barMaximum)
{
    LambdaReading out{};
    if (inverted) {
        const quint8 l = quint8(255 - raw);
        out.indicator = l;
        out.above = l > switchPoint;
        // The point is mirrored like the reading. With threshold 128 it becomes 126 after a
        // reading above and 128 after one below, so it again takes a larger move to flip back.
        out.switchPoint = out.above ? quint8(255 - quint8(threshold + 1))
                                    : quint8(255 - quint8(threshold - 1));
    } else {
        out.indicator = raw >= barMaximum ? barMaximum : raw;
        out.above = raw > switchPoint;
        out.switchPoint = out.above ? quint8(threshold - 1) : quint8(threshold + 1);
    }
    return out;
}

bool lambdaAbove(int value, bool inverted, quint8 switchPoint, int *indicator, int barMaximum)
{
    if (inverted) {
        const int v = 255 - value;
        *indicator = v;
        return v > switchPoint;
    }
    *indicator = value >= barMaximum ? barMaximum : value;
    return value > switchPoint;
}

TPSReading tpsReading(quint8 raw, bool decreasing, quint8 threshold, quint8 hysteresis,
                      quint8 switchPoint)
{
    TPSReading out{};
    out.indicator = decreasing ? quint8(255 - raw) : raw;
    out.above = out.indicator > switchPoint;
    // The side is decided against the old point first; only then is the new one derived from it.
    out.switchPoint = tpsPointAfter(out.above, decreasing, threshold, hysteresis);
    return out;
}

quint8 tpsPointAfter(bool above, bool decreasing, quint8 threshold, quint8 hysteresis)
{
    // With threshold 100 and hysteresis 5, a decreasing TPS gets 150 after above and 160 after
    // below; a rising one gets 95 and 105.
    if (decreasing)
        return above ? quint8(255 - quint8(threshold + hysteresis))
                     : quint8(255 - quint8(threshold - hysteresis));
    return above ? quint8(threshold - hysteresis) : quint8(threshold + hysteresis);
}

std::optional<int> LambdaFilter::take(quint8 sample)
{
    if (!m_full) {
        // A read that clears the flag right after slot N was written would otherwise store
        // past the ring's end; the fill starts again at slot 1 instead.
        ++m_index;
        if (m_index > MonitorAverageCount)
            m_index = 1;
        m_slot[m_index] = sample;
        if (m_index >= MonitorAverageCount) {
            m_full = true;
            // The next sample then goes to slot 1, the oldest one.
            m_index = 0;
        }
        return std::nullopt;
    }
    // Summed before the new sample overwrites the oldest slot, so the 21st call returns the
    // average of the first 20, rounded down.
    int sum = 0;
    for (int i = 1; i <= MonitorAverageCount; ++i)
        sum += m_slot[i];
    const int average = sum / MonitorAverageCount;
    ++m_index;
    if (m_index > MonitorAverageCount)
        m_index = 1;
    m_slot[m_index] = sample;
    return average;
}

bool SwitchMonitor::next(quint8 pattern)
{
    mask = quint8(mask << 1);
    // The mask is 0 after a reset or once the bit is shifted out of the byte; both restart at bit
    // 0.
    if (mask == 0)
        mask = 1;
    const bool lit = (pattern & mask) != 0;
    ++step;
    if (step >= 8) {
        step = 0;
        // The next call shifts before testing, so later cycles play bits 1 to 7 and then bit 0,
        // while the first after a reset plays 0 to 7.
        mask = 1;
    }
    return lit;
}

TextLine cutOffLine(quint8 speed, quint8 secondSpeed)
{
    const int a = speed;
    const int p = secondSpeed;
    // A difference of 1 still counts as steady: 12 against 11 is steady, 13 against 11 is ahead.
    if (a - p > 1)
        return TextLine::CutOffAhead;
    if (p - a > 1)
        return TextLine::CutOffBehind;
    return TextLine::CutOffSteady;
}
