/*
 * Passes samples to the listeners and repeats an off-line state through a single-shot timer, which
 * publish stops for every sample and starts again after an off-line one.
 */
#include "record/live_feed.h"

namespace live {

LiveFeed::LiveFeed(QObject *parent) : QObject(parent)
{
    m_offLine.setSingleShot(true);
    connect(&m_offLine, &QTimer::timeout, this, &LiveFeed::repeatOffLine);
}

void LiveFeed::publish(Sample sample)
{
    if (sample.time.isNull())
        sample.time = QDateTime::currentDateTime();
    m_offLine.stop();
    const bool offLine = sample.link == Link::OffLine;
    emit sampled(sample);
    if (offLine)
        m_offLine.start(m_interval);
}

void LiveFeed::setOffLineIntervalMs(int ms)
{
    // An interval of 0 would fire on each pass of the event loop; a wait already running keeps its
    // old length.
    m_interval = std::max(ms, 1);
}

void LiveFeed::repeatOffLine()
{
    Sample s;
    s.link = Link::OffLine;
    publish(s);
}

} // namespace live
