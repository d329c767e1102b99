#pragma once
// The whole window on line with the simulated board, which holds every cell where a test puts
// it and records every transaction.
#include "kes_test_clock.h"
#include "kes_test_support.h"
#include "kes_wire.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "shell/kes_main.h"
#include "sim/board_simulator.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kestest {

class WindowOnBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeDefaults();
        writeDictionary();
        work.write("VUPE.CFG", "12\r\n");
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        // Hold every cell where the test puts it.
        board.withModel([](sim::BoardModel &m) { m.setLive(false); });
        main = std::make_unique<TMain>(onBoard(appOptions()));
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine() && !main->Board->reloadPending(); }));
        // The tests run the ticks themselves.
        main->TimerControl->stop();
        board.clearTransactions();
    }
    void TearDown() override
    {
        main.reset();
    }
    virtual void writeDictionary() { work.copyShipped("VUPE.DIZ"); }
    virtual void writeDefaults() { work.copyShipped("VUPE.DEF"); }
    virtual AppOptions appOptions() const { return {}; }
    // The options with every COM entry opening the simulated board, and the service history
    // and its settings in the test's own folder unless the test names others.
    AppOptions onBoard(AppOptions options) const
    {
        options.portResolver = onePath(QString::fromStdString(board.devicePath()));
        if (options.historyDb.isEmpty())
            options.historyDb = work.path("history.sqlite");
        if (options.settingsFile.isEmpty())
            options.settingsFile = work.path("kestrilon.conf");
        return options;
    }
    // Puts cells into the board and reads them into the window.
    void readWith(const std::map<int, int> &cells)
    {
        for (const auto &[cell, value] : cells)
            board.setEeprom(cell, std::uint8_t(value));
        main->Board->beginReload();
        main->InitParameter();
        board.clearTransactions();
    }
    void tick()
    {
        board.clearTransactions();
        main->TimerControlTimer();
    }
    // Off line as a board that stops answering takes it; the record is left empty.
    void goOffLine()
    {
        tickIntoSilence(board, [this] { tick(); });
        ASSERT_FALSE(main->Board->linkOnLine());
    }

    WorkDir work;
    RecordingUiHost host;
    UiHostScope hostScope{&host};
    sim::BoardSimulator board;
    std::unique_ptr<TMain> main;
};

} // namespace kestest
