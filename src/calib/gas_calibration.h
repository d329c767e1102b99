#pragma once
// The gas calibration: the step-motor positions found and stored, the TPS detected, the cut-off set.
#include "calib/calibration.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

class QTime;
class TCalibrationForm;

class GasCalibration {
    Q_DECLARE_TR_FUNCTIONS(GasCalibration)

public:
    GasCalibration(const CalibrationContext &context, TCalibrationForm &dialog);
    // Runs while the dialog is on show; cancelled, it writes the backup back.
    void run(const EepromBackup &backup);

private:
    // The phases, in their order; each ends early when the dialog's result becomes 7.
    void setup();
    void engineCheck();
    void mixtureSearch();
    void storeDefaultPositions();
    void watchHold(const QTime &t0);
    void hold();
    void backToIdle();
    void idleHold();
    void detectTPS();
    void showSummary();
    void liveWatch();
    void finish();

    // What every pass shows.
    void showTPS();
    void showLambda(bool searching);
    void searchStep(bool above);
    void showStep();
    void showStepValue(std::uint8_t steps);
    void showSpeed();
    void showTPSState();
    void pause();

    // The way back to idle: the fitter told in large print to release the throttle, with a beep
    // now and again every couple of seconds while the engine stays above idle.
    void guideRelease(bool on);
    void remindRelease();
    void beep();
    // Under the summary: why the result cannot be right, if it cannot.
    void showDoubts(int cutStep);

    // Every live value read also goes to the feed.
    std::uint8_t read(std::uint8_t cmd, std::uint8_t arg, std::uint8_t last = 0);
    // True when the board acknowledged the move.
    bool move(int position);
    // One of the run's results stored; a write the board did not acknowledge is remembered.
    void store(std::uint8_t cell, std::uint8_t value);
    int result() const;
    bool cancelled() const;
    void setGasMemo(std::initializer_list<QString> lines);

    CalibrationContext m_c;
    TCalibrationForm &m_dialog;
    ProcedureFrame *m_frame = nullptr;

    // One run's working values.
    int m_pos = 0;
    int m_crossings = 0;
    int m_turnDown = 0;
    int m_turnUp = 0;
    int m_mid = 0;
    int m_offset = 0;
    std::uint8_t m_tpsHigh = 0;
    std::uint8_t m_tpsIdle = 0;
    bool m_found = false;
    bool m_idleAfterHold = false;
    // Every result written so far got the board's reply.
    bool m_allStored = true;
    // The side the lambda caption shows, none before the first reading.
    std::optional<bool> m_shownAbove;
    // The last readings: a read that gets no reply leaves them as they were.
    std::uint8_t m_tps = 0;
    std::uint8_t m_lambda = 0;
    std::uint8_t m_stepRaw = 0;
    std::uint8_t m_speed = 0;
    // When the fitter was last called to release the throttle, by the clock's tick count.
    std::uint32_t m_lastBeepMs = 0;
};
