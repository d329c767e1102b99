// The demo's engine window: each control does to the simulated engine what a fitter would do
// to a real one.
#include "app/demo_panel.h"
#include "sim/board_simulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DemoPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setWakeEnabled(false);
        board.runDemoDriver();
        ASSERT_TRUE(board.start()) << board.lastError();
    }
    void press(const char *name)
    {
        auto *button = panel.findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The probe's lowest and highest reading over 13 s of the model's time.
    std::pair<int, int> lambdaSpan()
    {
        int low = 255, high = 0;
        board.withModel([&](sim::BoardModel &m) {
            for (int i = 0; i < 130; ++i) {
                m.advance(100);
                low = std::min<int>(low, m.readLambda());
                high = std::max<int>(high, m.readLambda());
            }
        });
        return {low, high};
    }

    sim::BoardSimulator board;
    DemoEnginePanel panel{board};
};

TEST_F(DemoPanelTest, SpeedButtonsHoldTheEngineWhereTheySay)
{
    struct Case {
        const char *button;
        int speed;   // hundreds of rpm
    } cases[] = {{"HoldSpeed", 35}, {"Idle", 8}, {"Stop", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        board.withModel([](sim::BoardModel &m) { m.advance(3000); });
        EXPECT_EQ(board.ram(sim::RamSpeed), c.speed);
    }
    // The cycle comes back: the engine revs again.
    press("DriveCycle");
    int high = 0;
    board.withModel([&](sim::BoardModel &m) {
        for (int t = 0; t < 20000; t += 100) {
            m.advance(100);
            high = std::max<int>(high, m.ram(sim::RamSpeed));
        }
    });
    EXPECT_GE(high, 30);
}

TEST_F(DemoPanelTest, StuckProbeNeverSwingsUntilItIsFreedAgain)
{
    press("HoldSpeed");
    auto *stuck = panel.findChild<QCheckBox *>("ProbeStuck");
    ASSERT_NE(stuck, nullptr);
    stuck->setChecked(true);
    const auto [low, high] = lambdaSpan();
    EXPECT_EQ(low, high);
    stuck->setChecked(false);
    const auto [freedLow, freedHigh] = lambdaSpan();
    EXPECT_GT(freedHigh - freedLow, 10);
}

// The two ways into a gas calibration that cannot be right: the revs kept up after the hold, and
// an engine whose mixture is right only far up the motor's travel (shown as steps, raw - 27).
TEST_F(DemoPanelTest, GasCalibrationControlsReachTheEngine)
{
    auto *keep = panel.findChild<QCheckBox *>("KeepRevs");
    auto *mixture = panel.findChild<QSpinBox *>("MixturePoint");
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(mixture, nullptr);
    // The simulated engine's own point, raw 120.
    EXPECT_EQ(mixture->value(), 93);
    mixture->setValue(130);
    int point = 0;
    bool keeps = true;
    board.withModel([&](sim::BoardModel &m) {
        point = m.mixturePoint();
        keeps = m.keepsRevsAfterHold();
    });
    EXPECT_EQ(point, 157);
    EXPECT_FALSE(keeps);
    keep->setChecked(true);
    board.withModel([&](sim::BoardModel &m) { keeps = m.keepsRevsAfterHold(); });
    EXPECT_TRUE(keeps);
    keep->setChecked(false);
    board.withModel([&](sim::BoardModel &m) { keeps = m.keepsRevsAfterHold(); });
    EXPECT_FALSE(keeps);
}

} // namespace
