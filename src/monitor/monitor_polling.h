#pragma once
// The 300 ms heartbeat of the live display. Each tick first runs a pending full read; while the
// "Monitor" or "Calibration" page is on show it reads the live values and shows them on both
// pages; on the other pages it keeps the board awake; off line it shows so and stops the timer.
// Every tick hands one sample of what it read, and of what the window showed of it, to the feed.
// Off line the live values are shown stale (greyed) until a live tick has read them all again.
#include "core/dictionary.h"
#include "record/live_sample.h"

#include <cstdint>
#include <vector>

class BoardSession;
class QWidget;
class ParameterReads;
class WindowFrame;
struct MonitorState;
struct Pages;
struct SwitchPoints;

namespace live {
class LiveFeed;
}

class MonitorPolling {
public:
    // The cells it shows against (thresholds, flags) are the working copies of the board's image;
    // points are the switch points its rule moves at each reading.
    MonitorPolling(BoardSession &board, Pages &pages, SwitchPoints &points, MonitorState &state,
                   const Dictionary &texts, WindowFrame &frame, ParameterReads &reads,
                   live::LiveFeed &feed);

    // One tick, and its sample. livePageShown: the "Monitor" or the "Calibration" page is on show.
    void tick(bool livePageShown);
    // The link has gone off line, by whatever way: the live values are shown stale at once and
    // the connection panel says since when. The timer is left as it is.
    void linkDown();
    // Only the live values shown stale: at the window's start, before any board was heard.
    void showStale();
    // The dictionary's language has changed: an off-line panel says so in the new one.
    void languageChanged();

private:
    // One read; false when no reply came: the link is off line and the tick reads no more.
    bool read(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &value);
    QString text(TextLine line) const;
    // The tick's sample: the raw byte of a channel read, and the text the window now shows for it.
    void note(live::Channel channel, std::uint8_t raw, const QString &shown = QString());
    void publish(bool livePageShown);

    void liveTick();
    void keepAlive();
    void showOffLine();

    void showConnection();
    void showLive();
    void showOffLineCaption();
    // Every control that shows a value the ticks read, on the "Monitor" page and in the
    // "Calibration" page's monitor.
    std::vector<QWidget *> liveValues() const;
    bool showFuel();
    bool showThrottle();
    bool showLambda(std::uint8_t &raw);
    void showFilteredLambda(std::uint8_t raw);
    bool showStepMotor();
    bool showBoardStatus();
    bool showEngineSpeed();
    bool showVaporizer();
    bool showHeating();
    void showTesterLed();
    bool showSwitchLamp();
    void copyToCalibrationPage();

    BoardSession &m_board;
    Pages &m_pages;
    SwitchPoints &m_points;
    MonitorState &m_state;
    const Dictionary &m_texts;
    WindowFrame &m_frame;
    ParameterReads &m_reads;
    live::LiveFeed &m_feed;
    live::Sample m_sample;
    // The connection panel says off line (and since when), not "-" or on line.
    bool m_offLineShown = false;
};
