#pragma once
// The lambda acquisition: the fitted probe's type found from its signal and stored.
#include "calib/calibration.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <initializer_list>

class TLambdaForm;

namespace lambdaacq {
// The sampling starts at this speed (hundreds of rpm); during it a reading at or below
// SlowSpeed counts as too slow.
constexpr std::uint8_t StartSpeed = 30;
constexpr std::uint8_t SlowSpeed = 28;
// A window ends with the first pass once the clock's seconds are past this many milliseconds.
constexpr int WindowMs = 12000;
constexpr int Windows = 3;
// The probe switched when a window's readings spread over more than this many counts.
constexpr int SwingCounts = 10;
// Highest readings of the two low-voltage probes.
constexpr std::uint8_t NarrowPeak = 61;
constexpr std::uint8_t MidPeak = 128;

bool probeSwung(std::uint8_t low, std::uint8_t high);
// The RadioLambda item for a window's highest reading: the 0..0.8 V probe up to NarrowPeak,
// the 0.8..1.6 V one up to MidPeak, above that the 0..5 V one, or 5..0 V when the board has
// the signal inverted.
int probeTypeForPeak(std::uint8_t high, bool inverted);
} // namespace lambdaacq

class LambdaAcquisition {
    Q_DECLARE_TR_FUNCTIONS(LambdaAcquisition)

public:
    LambdaAcquisition(const CalibrationContext &context, TLambdaForm &dialog);
    // Runs while the dialog is on show; cancelled, it writes the backup back.
    void run(const EepromBackup &backup);

private:
    void setUp();
    // The wait for speed; false when the fitter cancelled (nothing written, nothing to restore).
    bool waitForSpeed(ProcedureFrame &frame);
    // The sampling: windows until the probe swings, three without a swing, or a cancel.
    void sample(ProcedureFrame &frame);
    void sampleWindow(ProcedureFrame &frame);
    // The result: the type chosen (written by the probe-type editor) or the reason for failing.
    void showResult(const ProcedureFrame &frame);
    // The board's own cells, as the full read after the write found them, give this type.
    bool boardHoldsProbeType(int type) const;
    // The live check: the probe against the board's switching point, until Ok or Annulla.
    void liveCheck(ProcedureFrame &frame);

    void passAndWatchCancel(ProcedureFrame &frame);
    // One read of the board; the lambda and speed readings also go to the feed.
    void read(std::uint8_t cmd, std::uint8_t arg, std::uint8_t &value);
    // While waiting and sampling: the raw reading with the monitor's lambda label, and on the bar.
    void readLambda();
    void readSpeed();
    void showSpeedText();
    void memoLines(std::initializer_list<QString> lines);

    CalibrationContext m_c;
    TLambdaForm &m_dialog;

    // Working values of one run. Off line a read leaves its value as it was.
    std::uint8_t m_l = 0;
    std::uint8_t m_r = 0;
    bool m_searching = true;
    int m_tries = lambdaacq::Windows;
    bool m_cancelled = false;
    std::uint8_t m_low = 0;
    std::uint8_t m_high = 0;
    // Speed readings over all windows. Wider than the board tool's 16 bits: a fast link (the
    // simulated board answers in well under a millisecond) can pass 65535 in three windows.
    std::uint32_t m_slow = 0;
    std::uint32_t m_fast = 0;
};
