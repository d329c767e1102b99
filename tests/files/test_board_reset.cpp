// The board reset against the simulated board: the writes and read-backs on the wire, the gauge,
// the outcome told, the window read again, and the refusal on an incomplete defaults file.
#include "files_fixture.h"

#include "link/board_session.h"
#include "shell/kes_main.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// Defaults of our own, each cell its own value; Soglia_Comm (23) inside its bar's range.
const Cells Defaults = [] {
    Cells c = pattern(3, 7);
    c[23] = 30;
    return c;
}();

QByteArray defaultsFile(const Cells &cells)
{
    QByteArray out = "test defaults\r\n";
    for (int n = 0; n < 42; ++n)
        // Blanks before a number are allowed.
        out += (n % 3 == 0 ? "  " : "") + QByteArray::number(cells[std::size_t(n)]) + "\r\n";
    return out;
}

const QString CheckFailedText = QStringLiteral(
    "Verifica del reset fallita: alcuni parametri non corrispondono ai valori di default. "
    "Ripetere il reset.");

class BoardResetTest : public FilesTest {
protected:
    void writeDefaults() override { work.write("VUPE.DEF", defaultsFile(Defaults)); }
};

TEST_F(BoardResetTest, DefaultsAlreadyOnTheBoardStillGetAllWritesAndSucceed)
{
    putCells(Defaults);
    main->ResetBtnClick();
    EXPECT_EQ(wireOf(board.transactions()), cellWrites(Defaults) + cellReads() + FullRead);
    EXPECT_EQ(boardCells(), Defaults);
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());
    EXPECT_TRUE(host.errorReports.empty());
    EXPECT_FALSE(main->Board->ReloadPending);
}

TEST_F(BoardResetTest, CellReadingBackWrongReportsTheCheckFailedAndStillRefreshesTheWindow)
{
    putCells(pattern(90, 1));
    WaitDialogScope wait(*main->Board);
    // A cell that does not keep its write: changed on the board between the last write and
    // the first read-back.
    wait.onValue = [&](int value) {
        if (value == 43)
            board.setEeprom(23, 77);
    };
    main->ResetBtnClick();
    EXPECT_EQ(host.errorReports, std::vector<QString>{CheckFailedText});
    EXPECT_EQ(main->State.LastErrorCode, 4);
    EXPECT_TRUE(successes().empty());
    const Wire wire = wireOf(board.transactions());
    EXPECT_EQ(wire, cellWrites(Defaults) + cellReads() + FullRead);
    EXPECT_EQ(main->Sw.Soglia_Comm_Scrollbar->value(), 77);
    EXPECT_FALSE(main->Board->ReloadPending);
}

TEST_F(BoardResetTest, GaugeIsFullExactlyAfterTheLastReadBack)
{
    putCells(pattern(90, 1));
    WaitDialogScope wait(*main->Board);
    const std::uint64_t start = main->Board->transactionsStarted();
    main->ResetBtnClick();
    ASSERT_EQ(wait.steps.size(), 84u);
    for (int n = 1; n <= 84; ++n) {
        SCOPED_TRACE(n);
        const auto &step = wait.steps[std::size_t(n - 1)];
        EXPECT_EQ(step.value, n);
        // Two transactions a write; a read-back step comes just before its read.
        const std::uint64_t done = n <= 42 ? 2u * n : 84u + (n - 43);
        EXPECT_EQ(step.transactions - start, done);
    }
    EXPECT_EQ(wait.form().WaitFormGauge->minimum(), 0);
    EXPECT_EQ(wait.form().WaitFormGauge->maximum(), 84);
    EXPECT_EQ(wait.form().WaitFormGauge->value(), 84);
    EXPECT_FALSE(wait.form().isVisible());
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
}

TEST_F(BoardResetTest, RefusedWhenTheDefaultsFileWasIncomplete)
{
    QByteArray only30 = "test defaults\r\n";
    for (int n = 0; n < 30; ++n)
        only30 += "5\r\n";
    QByteArray good = defaultsFile(Defaults);
    auto withLine = [&](int line, const QByteArray &text) {
        QList<QByteArray> lines = good.split('\n');
        lines[line - 1] = text + "\r";
        return lines.join('\n');
    };
    const struct {
        const char *what;
        std::optional<QByteArray> file;
    } cases[] = {
        {"30 numbers", only30},
        {"not a number", withLine(12, "abc")},
        {"256", withLine(5, "256")},
        {"-1", withLine(40, "-1")},
        {"no file", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        main.reset();
        QFile::remove(work.path("VUPE.DEF"));
        if (c.file)
            work.write("VUPE.DEF", *c.file);
        main = std::make_unique<TMain>(onBoard(appOptions()));
        board.sendWake();
        ASSERT_TRUE(
            waitUntil([&] { return main->Board->LinkOnLine && !main->Board->ReloadPending; }));
        main->TimerControl->stop();
        putCells(pattern(90, 1));
        forget();

        main->ResetBtnClick();
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_EQ(boardCells(), pattern(90, 1));
        EXPECT_TRUE(successes().empty());
        EXPECT_TRUE(host.errorReports.empty());
        const std::vector<QString> told = failures();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].contains("VUPE.DEF")) << told[0].toStdString();
    }
}

} // namespace
