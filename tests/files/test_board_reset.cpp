// The board reset against the simulated board: the question before it, the writes and
// read-backs on the wire, the gauge, the outcome told, the window read again, and the refusal on
// an incomplete defaults file.
#include "files_fixture.h"

#include "link/board_session.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// Defaults of our own, each cell its own value; Soglia_Comm (23) inside its bar's range.
const Cells Defaults = [] {
    // The pattern is 3 + 7n wrapped to a byte, so cell 9 holds 66 and cell 23 would hold 164
    // without the next line. No cell shares its value with pattern(90, 1), which the tests put on
    // the board first, so each write shows.
    Cells c = pattern(3, 7);
    c[23] = 30;
    return c;
}();

// A title line, then cell n on line n + 2, counting lines from one, each ended by CR LF. Cells 0,
// 3, 6 and so on are indented.
QByteArray defaultsFile(const Cells &cells)
{
    QByteArray out = "test defaults\r\n";
    for (int n = 0; n < 42; ++n)
        // Blanks before a number are allowed.
        out += (n % 3 == 0 ? "  " : "") + QByteArray::number(cells[std::size_t(n)]) + "\r\n";
    return out;
}

// Compared whole. A reset the board cuts short adds its own sentences after this text, so those
// tests build on this constant.
const QString CheckFailedText = QStringLiteral(
    "Verifica del reset fallita: alcuni parametri non corrispondono ai valori di default. "
    "Ripetere il reset.");

// In the bench's language, Italian.
const QString QuestionText =
    QStringLiteral("Scrivere nella centralina i 42 valori di default di VUPE.DEF?");

// A key pressed in the question, where the fitter's keys go: its button with the focus.
void pressKey(QDialog *dialog, Qt::Key key)
{
    // Picked once, so the release goes to the widget that got the press even when the press has
    // closed the dialog. The dialog itself takes the keys when no child has the focus.
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

class BoardResetTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        // The fitter confirms with Enter, unless a test answers otherwise.
        answerQuestion([](QDialog *question) { pressKey(question, Qt::Key_Return); });
    }
    void writeDefaults() override { work.write("VUPE.DEF", defaultsFile(Defaults)); }
    void answerQuestion(std::function<void(QDialog *)> answer)
    {
        // Assigning replaces the answer given before, which lets a loop of cases change it each
        // time.
        host.answers["ResetQuestion"] = std::move(answer);
    }
    std::vector<QString> questions() const { return messagesWith(QMessageBox::Question); }
};

TEST_F(BoardResetTest, AsksFirstAndOnlyYesWritesTheDefaults)
{
    const struct {
        const char *what;
        std::function<void(QDialog *)> answer;
        bool written;
    } cases[] = {
        {"Enter", [](QDialog *q) { pressKey(q, Qt::Key_Return); }, true},
        {"Esc", [](QDialog *q) { pressKey(q, Qt::Key_Escape); }, false},
        {"the question closed", [](QDialog *q) { q->close(); }, false},
        {"No", [](QDialog *q) { static_cast<QMessageBox *>(q)->button(QMessageBox::No)->click(); },
         false},
        {"nothing pressed", [](QDialog *) {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The Enter case runs first and leaves the defaults on the board, so every case puts the
        // old cells back. Each then expects one question and its own traffic alone, hence the
        // forget().
        putCells(pattern(90, 1));
        forget();
        answerQuestion(c.answer);
        bench->procs.ResetBtnClick();
        EXPECT_EQ(questions(), std::vector<QString>{QuestionText});
        EXPECT_TRUE(host.errorReports.empty());
        if (c.written) {
            // The order counts: all 42 writes go out before the first read-back, and the window's
            // full read comes last.
            EXPECT_EQ(wireOf(board.transactions()), cellWrites(Defaults) + cellReads() + FullRead);
            EXPECT_EQ(boardCells(), Defaults);
            EXPECT_EQ(successes(), std::vector<QString>{DoneText});
        } else {
            // Declining is silent: nothing goes on the wire, and neither a success nor a failure
            // is told.
            EXPECT_TRUE(board.transactions().empty()) << board.transactions().size();
            EXPECT_EQ(boardCells(), pattern(90, 1));
            EXPECT_TRUE(successes().empty());
            EXPECT_TRUE(failures().empty());
        }
    }
}

TEST_F(BoardResetTest, ALinkLostWhileTheQuestionShowsWritesNothingAndSaysSo)
{
    putCells(pattern(90, 1));
    forget();
    // The link is still up when the button is clicked and goes down before Enter is pressed. A
    // reset that looked at the link only before asking would start writing here.
    answerQuestion([this](QDialog *question) {
        // The window's timer goes on under the question; its tick finds the board silent.
        goOffLine();
        pressKey(question, Qt::Key_Return);
    });
    bench->procs.ResetBtnClick();
    EXPECT_EQ(questions(), std::vector<QString>{QuestionText});
    EXPECT_TRUE(board.transactions().empty()) << board.transactions().size();
    EXPECT_EQ(boardCells(), pattern(90, 1));
    // No write was started, so the report is that the board is not on line, not that the check
    // failed.
    EXPECT_EQ(host.errorReports, std::vector<QString>{bench->line(TextLine::NotOnLine)});
    EXPECT_TRUE(successes().empty());
}

TEST_F(BoardResetTest, DefaultsAlreadyOnTheBoardStillGetAllWritesAndSucceed)
{
    putCells(Defaults);
    bench->procs.ResetBtnClick();
    // The cells look the same whether or not they were written, so the wire is what proves that
    // equal cells are not skipped.
    EXPECT_EQ(wireOf(board.transactions()), cellWrites(Defaults) + cellReads() + FullRead);
    EXPECT_EQ(boardCells(), Defaults);
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());
    EXPECT_TRUE(host.errorReports.empty());
    // The window's read was done within the click, so no reload is left waiting for later.
    EXPECT_FALSE(bench->session->reloadPending());
}

TEST_F(BoardResetTest, CellReadingBackWrongReportsTheCheckFailedAndStillRefreshesTheWindow)
{
    putCells(pattern(90, 1));
    WaitDialogScope wait(*bench->session);
    // A cell that does not keep its write: changed on the board between the last write and
    // the first read-back.
    wait.onValue = [&](int value) {
        // Step 43 is told after the last write and before cell 0 is read. Cell 23 is read back at
        // step 66, so by then it holds 77 where 30 was written.
        if (value == 43)
            board.setEeprom(23, 77);
    };
    bench->procs.ResetBtnClick();
    EXPECT_EQ(host.errorReports, std::vector<QString>{CheckFailedText});
    EXPECT_EQ(bench->frame.lastErrorCode, 4);
    EXPECT_TRUE(successes().empty());
    const Wire wire = wireOf(board.transactions());
    // The same traffic as a good reset: a differing cell neither stops the remaining read-backs
    // nor gets a second write.
    EXPECT_EQ(wire, cellWrites(Defaults) + cellReads() + FullRead);
    // The window shows what the board really holds, 77, and not the 30 that was sent.
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), 77);
    EXPECT_FALSE(bench->session->reloadPending());
}

TEST_F(BoardResetTest, GaugeIsFullExactlyAfterTheLastReadBack)
{
    putCells(pattern(90, 1));
    WaitDialogScope wait(*bench->session);
    // Connecting has already used transactions, so the steps are measured from this count.
    const std::uint64_t start = bench->session->transactionsStarted();
    bench->procs.ResetBtnClick();
    // 42 writes and 42 read-backs. The loop below indexes the steps, so a wrong count has to end
    // the test here.
    ASSERT_EQ(wait.steps.size(), 84u);
    for (int n = 1; n <= 84; ++n) {
        SCOPED_TRACE(n);
        const auto &step = wait.steps[std::size_t(n - 1)];
        // Step 42 comes after 84 transactions, and step 43 also at 84, its read not yet started.
        // Step 84 comes at 125, with the last read still to go.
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
        // The bench is made anew once the file is in place, so the one clicked has met this case's
        // file alone. The earlier file is removed first, or the case without a file would still
        // find one.
        bench.reset();
        QFile::remove(work.path("VUPE.DEF"));
        if (c.file)
            work.write("VUPE.DEF", *c.file);
        // A fatal failure inside a helper leaves only the helper; this ends the test before a
        // missing bench is used.
        ASSERT_NO_FATAL_FAILURE(makeBench());
        putCells(pattern(90, 1));
        forget();

        bench->procs.ResetBtnClick();
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_EQ(boardCells(), pattern(90, 1));
        EXPECT_TRUE(successes().empty());
        EXPECT_TRUE(questions().empty()) << "nothing to ask about";
        EXPECT_TRUE(host.errorReports.empty());
        const std::vector<QString> told = failures();
        // Guards told[0] below, and holds the refusal to a single message.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].contains("VUPE.DEF")) << told[0].toStdString();
    }
}

TEST_F(BoardResetTest, AResetCutAtAWriteWithoutAReplyNamesTheCellThatMayHaveBeenStored)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    const QString cut = CheckFailedText
                        + "\nReset interrotto: la centralina ha smesso di rispondere dopo 9 di "
                          "42 scritture e 0 di 42 riletture.";
    const struct {
        const char *what;
        int silentAt;   // two transactions a cell: 18 is the tenth write's address, 19 its value
        QString told;
    } cases[] = {
        {"value without a reply", 19,
         cut + " SpeedMinClose (9) potrebbe essere stata memorizzata: la sua scrittura non ha "
               "avuto risposta."},
        {"address without a reply", 18, cut},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        putCells(pattern(90, 1));
        forget();
        WaitDialogScope wait(*bench->session);
        // The offset is added because silentFrom() counts from the board's first transaction. With
        // 19, nine whole writes and the tenth's address are answered and its value is not, so the
        // report names cell 9. With 18 the address fails, the value never goes out, and no cell is
        // named.
        board.silentFrom(board.transactionCount() + c.silentAt);
        bench->procs.ResetBtnClick();
        board.silentFrom(-1);
        // The board answers again by now, yet the link stays off line until a wake.
        EXPECT_FALSE(bench->session->linkOnLine());
        Cells expected = pattern(90, 1);
        for (int n = 0; n < 9; ++n)
            expected[std::size_t(n)] = Defaults[std::size_t(n)];
        // Cell 9 keeps its old 99 in both cases: the silent board did not store the value, though
        // the tool cannot know that.
        EXPECT_EQ(boardCells(), expected);
        EXPECT_EQ(host.errorReports, std::vector<QString>{c.told});
        EXPECT_TRUE(successes().empty());
        // The gauge went as far as the nine writes the board answered.
        std::vector<int> values;
        for (const auto &step : wait.steps)
            values.push_back(step.value);
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

        // Brings the link back for the next case.
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    }
}

} // namespace

namespace {

TEST_F(BoardResetTest, CutShortDuringTheWritesGaugesOnlyTheWritesDoneAndReadsNothingBack)
{
    const Cells before = pattern(90, 1);
    putCells(before);
    WaitDialogScope wait(*bench->session);
    const std::uint64_t start = bench->session->transactionsStarted();
    // The board stops answering after the ninth write; its silence then times out at once.
    SteppingClock fast(1000);
    // The silence is set from within the gauge's step 9, which follows transaction 18, so the next
    // one, the tenth cell's address, is the first without a reply. The fast clock starts only
    // here, leaving the nine writes on the normal one.
    wait.onValue = [&](int value) {
        if (value == 9) {
            board.silentFrom(board.transactionCount());
            setAppClock(&fast);
        }
    };
    bench->procs.ResetBtnClick();
    // The application clock points at a local object, so it is put back before that object goes.
    setAppClock(nullptr);

    std::vector<int> values;
    for (const auto &step : wait.steps)
        values.push_back(step.value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A step is told only when both transactions of its write are done: step 9 at 18.
    for (const auto &step : wait.steps)
        EXPECT_EQ(step.transactions - start, 2u * std::uint64_t(step.value)) << step.value;
    EXPECT_FALSE(wait.form().isVisible());

    // Nine writes, then the tenth cell's set-address into the silence (unechoed, so its
    // argument never went out); no read-back follows.
    Wire expected;
    for (int n = 0; n < 9; ++n)
        expected = expected + writes({{n, Defaults[std::size_t(n)]}});
    expected.emplace_back(CmdSetAddress, 0);
    EXPECT_EQ(wireOf(board.transactions()), expected);
    Cells now = before;
    for (int n = 0; n < 9; ++n)
        now[std::size_t(n)] = Defaults[std::size_t(n)];
    EXPECT_EQ(boardCells(), now);

    EXPECT_EQ(host.errorReports,
              std::vector<QString>{CheckFailedText + QStringLiteral(
                                       "\nReset interrotto: la centralina ha smesso di "
                                       "rispondere dopo 9 di 42 scritture e 0 di 42 riletture.")});
    EXPECT_EQ(bench->frame.lastErrorCode, 4);
    EXPECT_TRUE(successes().empty());
    EXPECT_FALSE(bench->session->linkOnLine());
}

} // namespace
