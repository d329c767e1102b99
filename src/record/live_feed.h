#pragma once
// Where the readers of the board hand over each moment and where the chart and the recording
// take them from. The feed adds no traffic to the wire: it only passes on what was read.
#include "record/live_sample.h"

#include <QObject>
#include <QTimer>

namespace live {

class LiveFeed : public QObject {
    Q_OBJECT
public:
    explicit LiveFeed(QObject *parent = nullptr);

    // Passes the sample on (stamped with the present time when its time is null). After an
    // off-line sample, and as long as no other sample comes, the feed repeats an off-line
    // sample of its own every offLineIntervalMs, so a drop of the link shows as time off line and
    // never as a gap that looks like a steady engine.
    void publish(Sample sample);

    void setOffLineIntervalMs(int ms);   // 300 unless set
    int offLineIntervalMs() const { return m_interval; }

signals:
    void sampled(const live::Sample &sample);

private:
    void repeatOffLine();

    QTimer m_offLine;
    int m_interval = 300;
};

} // namespace live
