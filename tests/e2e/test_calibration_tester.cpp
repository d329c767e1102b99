// The tester on the main window's "Calibration" page: its picture and its panel start the
// calibration run with the window's own dialogs, and the window is hidden while the menu is up.
#include "calib/calibration_run.h"
#include "calib/kes_gas.h"
#include "calib/kes_lamb.h"
#include "calib/kes_rpm.h"
#include "calib/kes_tara.h"
#include "core/board_addresses.h"
#include "core/switch_points.h"
#include "kes_window_fixture.h"
#include "link/board_session.h"
#include "shell/kes_main.h"
#include "sim/board_simulator.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/picture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// What the menu offered at the moment it was shown.
struct MenuSeen {
    bool mainVisible = true;
};

struct TesterLook {
    QString picture;
    QString caption;
    std::uint32_t colour = 0;
};

Wire backupReads()
{
    Wire out;
    for (int i = 0; i <= 41; ++i)
        out.emplace_back(CmdReadEE, i);
    return out;
}

class CalibrationTesterTest : public WindowOnBoardTest {
protected:
    void SetUp() override
    {
        WindowOnBoardTest::SetUp();
        if (HasFatalFailure())
            return;
        main->show();
        // The two pictures must differ, or no check of the tester's look could fail.
        ASSERT_NE(main->Cal.SRC_SX->Picture(), main->Cal.SRC_DX->Picture());
    }
    void TearDown() override
    {
        host.answer = nullptr;
        WindowOnBoardTest::TearDown();
    }

    // Answers the menu by pressing the named button in its modal loop, and keeps what it
    // offered.
    void answerMenuWith(const QString &button)
    {
        host.answer = [this, button](QDialog *dialog) -> int {
            auto *menu = qobject_cast<TSelectTarat *>(dialog);
            if (!menu) {
                ADD_FAILURE() << "not the menu: " << dialog->objectName().toStdString();
                return QDialog::Rejected;
            }
            ++menusShown;
            seen.mainVisible = main->isVisible();
            auto *press = menu->findChild<QPushButton *>(button);
            if (!press || !press->isEnabled()) {
                ADD_FAILURE() << button.toStdString() << " cannot be pressed";
                return QDialog::Rejected;
            }
            QTimer::singleShot(0, press, &QPushButton::click);
            return dialog->exec();
        };
    }
    void setStatus(int status, int gasCell)
    {
        board.setEeprom(Cell::BoardStatus, std::uint8_t(status));
        board.setRam(Ram::GasStatus, std::uint8_t(gasCell));
    }
    // Back to the state of a fresh click: the ticks off, as the fixture has them.
    void resetBetweenRuns()
    {
        main->TimerControl->stop();
        for (QDialog *d : {static_cast<QDialog *>(&giri), static_cast<QDialog *>(&lambda),
                           static_cast<QDialog *>(&gas)})
            d->hide();
        host.otherDialogs.clear();
        host.errorReports.clear();
        menusShown = 0;
        board.clearTransactions();
    }
    TesterLook tester() const
    {
        return {main->Cal.DES_Pulsante->Picture(), main->Cal.TesterPanel->Caption(),
                main->Cal.TesterPanel->FontColor()};
    }
    void expectTesterAtRest() const
    {
        const TesterLook now = tester();
        EXPECT_EQ(now.picture, main->Cal.SRC_DX->Picture());
        EXPECT_EQ(now.caption, main->line(128));
        EXPECT_EQ(now.colour, Bgr::Lime);
    }

    TGiriForm giri;
    TLambdaForm lambda;
    TCalibrationForm gas;
    MenuSeen seen;
    int menusShown = 0;
};

// The tester in the window: both its picture and its panel start the run, and the window is
// hidden while the menu is up.
TEST_F(CalibrationTesterTest, TesterInTheWindowStartsTheRun)
{
    main->attachCalibrationDialogs({&giri, &lambda, &gas});
    for (QWidget *control : {static_cast<QWidget *>(main->Cal.DES_Pulsante),
                             static_cast<QWidget *>(main->Cal.TesterPanel)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        resetBetweenRuns();
        setStatus(1, 0);
        answerMenuWith("AnnullaTaraBtn");

        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          control->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(control, &press);

        ASSERT_EQ(menusShown, 1);
        EXPECT_FALSE(seen.mainVisible);
        EXPECT_EQ(wireOf(board.transactions()),
                  reads(CmdReadEE, {Cell::BoardStatus}) + backupReads());
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(main->TimerControl->isActive());
        expectTesterAtRest();
    }
}

} // namespace
