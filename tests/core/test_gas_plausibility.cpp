// The doubts a gas calibration's summary raises before the fitter keeps the result: the
// cut-off step against its editor and the motor's travel, the TPS at rest against the
// threshold and hysteresis the board holds.
#include "core/gas_plausibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using D = GasDoubt;

// A run that went as the procedure means it: the motor closed 6 steps from the middle 120, an
// increasing TPS at rest at 40 with the threshold 7 above it and a hysteresis of 5.
GasCalibrationResult sound()
{
    GasCalibrationResult r;
    r.cutStep = 6;
    r.wayBack = true;
    r.middle = 120;
    r.stepsClosed = 6;
    r.tpsFound = true;
    r.tpsDecreasing = false;
    r.tpsThreshold = 47;
    r.tpsHysteresis = 5;
    r.tpsIdle = 40;
    return r;
}

TEST(GasPlausibility, CutOffStepAgainstItsEditorAndTheMotorsTravel)
{
    struct Case {
        const char *name;
        int cutStep, middle, stepsClosed;
        bool wayBack;
        std::vector<D> doubts;
    } cases[] = {
        {"6 steps from 120", 6, 120, 6, true, {}},
        {"0: idling at the hold's end", 0, 120, 0, false, {}},
        {"100 is the editor's top", 100, 200, 100, true, {}},
        {"101 is past it", 101, 200, 101, true, {D::CutStepOutsideItsRange}},
        {"255", 255, 200, 173, true, {D::CutStepOutsideItsRange, D::MotorClosedToItsEnd}},
        // Revs kept up after the hold: from 120 all the way down to 27.
        {"93 from 120 reaches 27", 93, 120, 93, true, {D::MotorClosedToItsEnd}},
        {"92 from 120 stops at 28", 92, 120, 92, true, {}},
        {"173 from 200 reaches 27", 173, 200, 173, true,
         {D::CutStepOutsideItsRange, D::MotorClosedToItsEnd}},
        // A middle at the bottom leaves nothing to close; the engine still had to come down.
        {"middle 27, way back run", 0, 27, 0, true, {D::MotorClosedToItsEnd}},
        {"middle 27, idle at the hold's end", 0, 27, 0, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GasCalibrationResult r = sound();
        r.cutStep = c.cutStep;
        r.middle = c.middle;
        r.stepsClosed = c.stepsClosed;
        r.wayBack = c.wayBack;
        EXPECT_EQ(gasResultDoubts(r), c.doubts);
    }
}

// The monitor's rule, increasing: "open" above the point, which is threshold + hysteresis from
// the closed state and threshold - hysteresis from the open one; decreasing mirrors the reading
// and both points (255 - x), all in byte arithmetic.
TEST(GasPlausibility, TpsAtRestAgainstThresholdAndHysteresis)
{
    struct Case {
        const char *name;
        bool decreasing;
        int idle, threshold, hysteresis;
        TPSIdleSide side;
    } cases[] = {
        {"40 / 47 - 5 = 42", false, 40, 47, 5, TPSIdleSide::Closed},
        {"40 / 47 - 7 = 40: at the point is closed", false, 40, 47, 7, TPSIdleSide::Closed},
        {"40 / 47 - 8 = 39", false, 40, 47, 8, TPSIdleSide::OpenOnceOpened},
        {"40 / 47 - 10 = 37, the simulator's factory 10", false, 40, 47, 10,
         TPSIdleSide::OpenOnceOpened},
        {"40 / 47 + 40 = 87 and 47 - 40 = 7", false, 40, 47, 40, TPSIdleSide::OpenOnceOpened},
        {"60 above a threshold of 40 left from before", false, 60, 40, 5, TPSIdleSide::Open},
        // 255 + 5 wraps to 4: from the closed state everything reads open.
        {"250 / 255 + 5 wraps", false, 250, 255, 5, TPSIdleSide::Open},
        {"248 / 255, no hysteresis", false, 248, 255, 0, TPSIdleSide::Closed},
        // Mirrored: 255 - 200 = 55 against 255 - (193 + 5) = 57 and 255 - (193 - 5) = 67.
        {"decreasing 200 / 193, 5", true, 200, 193, 5, TPSIdleSide::Closed},
        // 55 against 255 - 203 = 52.
        {"decreasing 200 / 193, 10", true, 200, 193, 10, TPSIdleSide::OpenOnceOpened},
        // 249 against 255 - 5 = 250, and against 255 - (0 - 5 = 251) = 4.
        {"decreasing 6 / 0 - 5 wraps", true, 6, 0, 5, TPSIdleSide::Open},
        {"decreasing 3 / 0, no hysteresis", true, 3, 0, 0, TPSIdleSide::Closed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tpsIdleSide(quint8(c.idle), c.decreasing, quint8(c.threshold),
                              quint8(c.hysteresis)),
                  c.side);
        GasCalibrationResult r = sound();
        r.tpsDecreasing = c.decreasing;
        r.tpsIdle = quint8(c.idle);
        r.tpsThreshold = quint8(c.threshold);
        r.tpsHysteresis = quint8(c.hysteresis);
        const std::vector<D> doubts = gasResultDoubts(r);
        switch (c.side) {
        case TPSIdleSide::Closed: EXPECT_EQ(doubts, std::vector<D>{}); break;
        case TPSIdleSide::OpenOnceOpened: EXPECT_EQ(doubts, std::vector<D>{D::TPSIdleStaysOpen}); break;
        case TPSIdleSide::Open: EXPECT_EQ(doubts, std::vector<D>{D::TPSIdleReadsOpen}); break;
        }
        // Without a TPS found there is no threshold to judge.
        r.tpsFound = false;
        EXPECT_EQ(gasResultDoubts(r), std::vector<D>{});
    }
}

TEST(GasPlausibility, EveryDoubtAtOnceInItsOrder)
{
    GasCalibrationResult r = sound();
    r.cutStep = 133;
    r.middle = 160;
    r.stepsClosed = 133;
    r.tpsHysteresis = 10;
    EXPECT_EQ(gasResultDoubts(r), (std::vector<D>{D::CutStepOutsideItsRange,
                                                  D::MotorClosedToItsEnd, D::TPSIdleStaysOpen}));
}

} // namespace
