#pragma once
// The reads that fill the parameter pages from the board: the full read, which every operation
// that may have changed the board's configuration ends with, and the two partial refreshes that
// follow the editors: one of the engine and reserved pages, one of the switch page. They share
// their steps, so a control is filled the same way whichever read fills it.
//
// Each sets ReloadPending at its start, so that the change events of the controls being filled
// write nothing, and clears it at its end, whatever the replies. After a time-out every later
// read returns nothing: the steps whose read got no reply leave their controls as they were, and
// the working copies, which are the board image's, at the last value known.
#include "core/dictionary.h"

#include <cstdint>
#include <functional>

class BoardImage;
class BoardSession;
class WindowFrame;
class WorkingCopies;
struct Pages;
struct SwitchPoints;

class ParameterReads {
public:
    // What a read asks of the live display: to start its lambda filter over, and its switch
    // lamp.
    struct MonitorHooks {
        std::function<void()> clearLambdaFilter;
        std::function<void()> resetSwitchLamp;
    };

    // points: the live rule's switch points, which every read that gets the thresholds and the
    // flags seeds anew.
    ParameterReads(BoardSession &board, Pages &pages, SwitchPoints &points,
                   const Dictionary &texts, WindowFrame &frame, MonitorHooks monitor);

    // Every cell the editors show, the version panel, the calibration page's notes and summary.
    void InitParameter();
    // Called at the end of every full read that ended on line.
    void setAfterFullRead(std::function<void()> observer) { m_afterFullRead = std::move(observer); }
    // The engine and reserved pages only, and the switch points.
    void AggiornaParametri();
    // The switch page and its meter.
    void AggiornaCommutatore();
    // The controls of the three parameter pages filled from `shown` (the board image, or a
    // copy of it) instead of the wire: an editor's change that did not reach the board is put
    // back, with no transaction. A cell the image never knew leaves its controls; the switch
    // points, the monitor's gauges and ReloadPending stay as they are.
    void showBoardImage(const BoardImage &shown);

private:
    // One read of an EEPROM cell; false when no reply came (the link is off line).
    bool readCell(std::uint8_t cell, std::uint8_t &reply);
    WorkingCopies copies() const;
    QString text(TextLine line) const;
    void begin();
    void finish();

    void readHardwareVersion();
    void readStepMotorDefaults(bool wrapped);
    void showSuitabilityNotes();
    void readEnginePages();
    void readEmulationTimes();
    void readStepMotorSpeeds();
    void readRegulationWindow();
    void readBooster();
    void readHeating(std::uint8_t heating);
    void readTPSAndLambdaThresholds();
    void seedSwitchPoints();
    void showProbeType();
    void showThrottle();
    void readDrivingStyle();
    void readSwitchPage();
    void readSpeedThresholds();
    void readTemperatureThreshold();
    void readCutOffTimes();
    bool readOptionFlags();
    void showSwitchMeter();
    void readRPMOption();
    void readEmulation();
    void showCalibrationSummary();

    BoardSession &m_board;
    Pages &m_pages;
    SwitchPoints &m_points;
    const Dictionary &m_texts;
    WindowFrame &m_frame;
    MonitorHooks m_monitor;
    std::function<void()> m_afterFullRead;
    // While showBoardImage fills the controls: where the cells come from.
    const BoardImage *m_shown = nullptr;
};
