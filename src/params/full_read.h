#pragma once
// The full read: every parameter cell that the editors show, read in one fixed order, fills the
// three parameter pages, the version panel, the calibration page's notes and summary, and the
// working copies. Every operation that may have changed the board's configuration ends with it.
#include "core/dictionary.h"

#include <cstdint>
#include <functional>

class BoardSession;
class WindowFrame;
struct Pages;
struct WorkingCopies;

class FullRead {
public:
    // restartMonitor starts the live display's filter and switch lamp over.
    FullRead(BoardSession &board, Pages &pages, WorkingCopies &copies, const Dictionary &texts,
             WindowFrame &frame, std::function<void()> restartMonitor);

    // The caller has set ReloadPending, so the change events of the editors write nothing; it is
    // clear at the end, whatever the replies. After a time-out every later read returns nothing:
    // the working copies keep their values and the editors show what they had or the copies.
    void run();

private:
    // One read of an EEPROM cell; false when no reply came (the link is off line).
    bool readCell(std::uint8_t cell, std::uint8_t &reply);
    QString text(TextLine line) const;

    void readHardwareVersion();
    void readStepMotorDefaults();
    void readEmulationTimes();
    void readStepMotorSpeeds();
    void readRegulationWindow();
    void readBooster();
    void readHeating(std::uint8_t heating);
    void readTPSAndLambdaThresholds();
    void seedWorkingCopies(std::uint8_t configFlags, bool flagsRead);
    void showProbeType();
    void showThrottle();
    void readDrivingStyle();
    void readSpeedThresholds();
    void readTemperatureThreshold();
    void readCutOffTimes();
    void readOptionFlags();
    void showSwitchMeter();
    void readRPMOption();
    void readEmulation();
    void showCalibrationSummary();

    BoardSession &m_board;
    Pages &m_pages;
    WorkingCopies &m_copies;
    const Dictionary &m_texts;
    WindowFrame &m_frame;
    std::function<void()> m_restartMonitor;
    // Editors that take their value straight from a reply share this one, as the board's reply
    // register: after a time-out they show the last reply that came.
    std::uint8_t m_reply = 0;
};
