/*
 * Turns each live sample into chart points and announces every point only after its push, so
 * listeners find it in the buffer.
 */
#include "chart/live_history.h"

#include "record/live_feed.h"

namespace chart {

LiveHistory::LiveHistory(live::LiveFeed &feed, QObject *parent) : QObject(parent), m_feed(feed)
{
    connect(&m_feed, &live::LiveFeed::sampled, this, &LiveHistory::take);
}

void LiveHistory::take(const live::Sample &sample)
{
    for (const ChartPoint &point : m_folder.take(toPoint(sample))) {
        m_buffer.push(point);
        emit appended();
    }
}

} // namespace chart
