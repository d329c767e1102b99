#pragma once
// The live feed as the chart draws it, kept from the program's start whether or not a chart
// window is open: a window opened after a calibration shows what the calibration read, with no
// recording needed. One buffer for the whole program, as long as the chart's longest span.
#include "chart/chart_buffer.h"

#include <QObject>

namespace live {
class LiveFeed;
struct Sample;
} // namespace live

namespace chart {

class LiveHistory : public QObject {
    Q_OBJECT
public:
    explicit LiveHistory(live::LiveFeed &feed, QObject *parent = nullptr);

    live::LiveFeed &feed() const { return m_feed; }
    // At most LiveCapacity points, the oldest dropped first.
    const ChartBuffer &buffer() const { return m_buffer; }

signals:
    // A point was added at the end of buffer() (and the oldest may have gone).
    void appended();

private:
    void take(const live::Sample &sample);

    live::LiveFeed &m_feed;
    ChartBuffer m_buffer{LiveCapacity};
    ReadingFolder m_folder;
};

} // namespace chart
