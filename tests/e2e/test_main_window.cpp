// The main window from start-up on, in a temporary working directory, against the simulated
// board on a pseudo-terminal.
#include "app/demo_board.h"
#include "kes_live_values.h"
#include "kes_test_disk.h"
#include "kes_test_support.h"
#include "link/board_session.h"
#include "link/mscomm.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace kestest;

namespace {

// Port numbers run from 1 to 4, so loops over them include this value, while the radio group's
// index is one less: port 3 is item 2.
constexpr int Ports = 4;
// RAM address of the first read the window sends once it is on line. Tests look for it at the
// front of the board's record to show that a full parameter read started.
constexpr std::uint8_t HardwareVersionCell = 0xB5;

// Three sections, each line "S<section> L<line>", line 2 "Caption<section>".
QByteArray testDictionary(int sections = 3)
{
    // Every line ends in CR LF, and this heading stands before the first section.
    QByteArray out = "test dictionary\r\n";
    for (int s = 1; s <= sections; ++s) {
        out += "###\r\n#" + QByteArray::number(s) + "\r\nXLang" + QByteArray::number(s) + "\r\n";
        out += "Caption" + QByteArray::number(s) + "\r\n";
        for (int n = 3; n <= 170; ++n)
            out += "S" + QByteArray::number(s) + " L" + QByteArray::number(n) + "\r\n";
    }
    return out;
}

// Holds all that a window needs but does not build one. The constructor reads the files and opens
// the port, so a test first writes its files and maps its port, and only then calls create().
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        work.copyShipped("VUPE.DEF");
        work.copyShipped("VUPE.DIZ");
        // The first character is the language and the second the port, both counted from 1: "12"
        // is the first language on port 2.
        work.write("VUPE.CFG", "12\r\n");
        // With its own wakes off, the simulator announces itself only when a test calls
        // sendWake(), so the moment of going on line is the test's to choose.
        board.setWakeEnabled(false);
        ASSERT_TRUE(board.start()) << board.lastError();
        // Nothing real is opened: only the port under test reaches the board.
        for (int n = 1; n <= Ports; ++n)
            portMap.set(n, QStringLiteral("/nonexistent/kes-tty%1").arg(n));
    }
    // The window goes first, while the board, the port map and the recording host it works with
    // still exist.
    void TearDown() override { main.reset(); }
    void boardOnPort(int n) { portMap.set(n, QString::fromStdString(board.devicePath())); }
    // The options with the ports as the test maps them, asked at each use.
    AppOptions withPorts(AppOptions options = {})
    {
        // The resolver looks in portMap at the time of each open, so a test can move the board to
        // another port after create(). It holds a pointer to the fixture, which must outlive the
        // window.
        options.portResolver = [this](int n) { return portMap.devicePath(n); };
        return options;
    }
    void create() { main = std::make_unique<TMain>(withPorts()); }
    // Needs a window whose port already leads to the board. The wake travels over the port, so
    // events have to run before the link counts as on line.
    void goOnLine()
    {
        board.sendWake();
        ASSERT_TRUE(waitUntil([&] { return main->Board->linkOnLine(); }));
    }
    TRadioGroup *ports() const { return main->Var.RadioComPort; }

    WorkDir work;
    RecordingUiHost host;
    UiHostScope hostScope{&host};
    sim::BoardSimulator board;
    PortMap portMap;
    // Declared last so that it is destroyed before the members above it, should it still be set.
    std::unique_ptr<TMain> main;
};

TEST_F(MainWindowTest, StartsWithoutABoardAndSendsNothing)
{
    boardOnPort(2);
    create();
    EXPECT_TRUE(main->MSComm->IsOpen());
    EXPECT_FALSE(main->Board->linkOnLine());
    EXPECT_FALSE(main->Board->reloadPending());
    EXPECT_TRUE(main->State.MonitorPageActive);
    EXPECT_FALSE(main->TimerControl->isActive());
    for (TPanel *p : {main->Mon.ConnectionPanel, main->Mon.FuelPanel, main->Mon.StatusPanel})
        EXPECT_EQ(p->Caption(), "-") << p->objectName().toStdString();
    EXPECT_TRUE(host.errorReports.empty());
    EXPECT_TRUE(host.fileErrors.empty());

    // Text is put into both memos by hand so that the checks below prove that a page change
    // empties them even with no board on line.
    main->Cal.GPLMemo->setPlainText("note");
    main->Cal.MetanoMemo->setPlainText("note");
    main->NoteBook->setCurrentIndex(Page::Switch);
    EXPECT_TRUE(main->Cal.GPLMemo->toPlainText().isEmpty());
    EXPECT_TRUE(main->Cal.MetanoMemo->toPlainText().isEmpty());
    // Gives anything queued or timed a chance to reach the board; without this wait the zero
    // counts would prove little.
    runEventsFor(100);
    EXPECT_EQ(board.transactionCount(), 0);
    EXPECT_EQ(board.handshakes(), 0);
}

TEST_F(MainWindowTest, PortFromTheSettingsFile)
{
    // Each case gives the settings line before the start, the radio item and port expected from
    // it, and the file afterwards. For "19" the port digit is above the range, so the last item,
    // 3, is taken, port 4 opens and "14" is saved.
    struct Case {
        const char *cfg;
        int selected;
        int opened;
        const char *after;
    } cases[] = {
        {"13", 2, 3, "13\r\n"},
        {"1x", -1, 2, "1x\r\n"},   // nothing selected: the design's port 2
        {"19", 3, 4, "14\r\n"},
        {"1", -1, 2, "1\r\n"},     // a short line is not rewritten when nothing is chosen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cfg);
        // Clears the mapping left by the previous case. Only the expected port then leads to the
        // board, so opening a wrong one would show as an error report.
        for (int n = 1; n <= Ports; ++n)
            portMap.set(n, QStringLiteral("/nonexistent/kes-tty%1").arg(n));
        boardOnPort(c.opened);
        work.write("VUPE.CFG", QByteArray(c.cfg) + "\r\n");
        create();
        EXPECT_EQ(ports()->ItemIndex(), c.selected);
        EXPECT_EQ(main->MSComm->Port(), c.opened);
        EXPECT_TRUE(main->MSComm->IsOpen());
        EXPECT_EQ(work.read("VUPE.CFG"), QByteArray(c.after));
        EXPECT_TRUE(host.errorReports.empty());
        // The old window must be gone before the next round: create() builds the new one before it
        // lets go of the old, and two windows would be alive at once.
        main.reset();
    }
}

TEST_F(MainWindowTest, PortThatCannotOpenIsReportedAndTheChoiceSaved)
{
    create();   // port 2 leads nowhere: reported by the port choice and by the create handler
    EXPECT_FALSE(main->MSComm->IsOpen());
    ASSERT_EQ(host.errorReports.size(), 2u);
    // The dictionary's line first, then the port's own reason, in the dictionary's language
    // (Italian, as VUPE.CFG chooses).
    const QStringList lines = host.errorReports[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], main->line(153));
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(
        "/nonexistent/kes-tty2 non esiste (l'adattatore è collegato?).")))
        << lines[1].toStdString();
    EXPECT_EQ(main->State.LastErrorCode, ErrorCode::PortNotOpened);

    boardOnPort(3);
    // Item 2 is port 3, so the saved port digit becomes 3. This open succeeds and adds no report
    // to the two from start-up.
    ports()->setItemIndex(2);
    EXPECT_TRUE(main->MSComm->IsOpen());
    EXPECT_EQ(work.read("VUPE.CFG"), "13\r\n");
    ports()->setItemIndex(0);   // no device: reported, and still saved
    // Two reports from start-up and one from this choice. A choice made later is reported once,
    // not twice as at start-up.
    EXPECT_EQ(host.errorReports.size(), 3u);
    EXPECT_EQ(work.read("VUPE.CFG"), "11\r\n");
}

TEST_F(MainWindowTest, LanguageComesFromTheSettingsAndFollowsTheChoice)
{
    boardOnPort(2);
    work.write("VUPE.DIZ", testDictionary());
    // The text after the two digits and the second line show what a rewrite keeps: "abc" survives
    // the language change below, the second line does not.
    work.write("VUPE.CFG", "22abc\r\nsecond\r\n");
    create();
    TRadioGroup *languages = main->Var.RadioLanguage;
    EXPECT_EQ(languages->Items(), (QStringList{" Lang1", " Lang2", " Lang3"}));
    EXPECT_EQ(languages->ItemIndex(), 1);
    EXPECT_EQ(main->windowTitle(), "Caption2 - Ver 1.5");
    EXPECT_EQ(main->NoteBook->tabText(Page::Monitor), "S2 L55");
    EXPECT_EQ(main->line(154), "S2 L154");
    const QString comboEntry = main->Sw.RPMOptionCombo->itemText(6);
    EXPECT_EQ(comboEntry, " 4 S2 L27  -   2 S2 L28");
    EXPECT_EQ(main->Sw.RPMOptionCombo->ItemIndex(), -1) << "filling the list chose nothing";

    languages->setItemIndex(2);
    // Item 2 is saved as digit 3. The port digit and the rest of the first line stay as they were.
    EXPECT_EQ(work.read("VUPE.CFG"), "32abc\r\n");
    EXPECT_EQ(main->windowTitle(), "Caption3 - Ver 1.5");
    EXPECT_EQ(main->NoteBook->tabText(Page::Various), "S3 L60");
    EXPECT_EQ(ports()->title(), "S3 L109");
    EXPECT_EQ(main->line(154), "S3 L154");
    // The option list keeps the words of the start-up language.
    EXPECT_EQ(main->Sw.RPMOptionCombo->itemText(6), comboEntry);
    EXPECT_EQ(languages->count(), 3);
}

TEST_F(MainWindowTest, CaptionLineIsTakenAsItStands)
{
    boardOnPort(2);
    // One section is enough, since the settings from SetUp() ask for language 1.
    QByteArray diz = testDictionary(1);
    diz.replace("Caption1", "Monitor");
    work.write("VUPE.DIZ", diz);
    create();
    EXPECT_EQ(main->windowTitle(), "Monitor - Ver 1.5");
}

TEST_F(MainWindowTest, MissingLanguageEndsTheProgramWithAFailure)
{
    boardOnPort(2);
    work.write("VUPE.DIZ", testDictionary(1));
    // "E" is no language digit, while the port digit after it is still a good one, so the language
    // alone makes this start fail.
    work.write("VUPE.CFG", "E2\r\n");
    create();
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], "Language Initialization Failed - Error #01");
    // The host records the exit code instead of ending the process, which is why the window can
    // still be examined afterwards.
    ASSERT_EQ(host.exitCodes.size(), 1u);
    EXPECT_NE(host.exitCodes[0], 0);
    EXPECT_EQ(main->Var.RadioLanguage->ItemIndex(), -1);
}

TEST_F(MainWindowTest, MissingDefaultsFileSkipsTheRestOfStartUp)
{
    boardOnPort(2);
    // The shipped copy from SetUp() is taken away again, leaving the dictionary and the settings
    // in place.
    QFile::remove(work.path("VUPE.DEF"));
    create();
    ASSERT_EQ(host.fileErrors.size(), 1u);
    EXPECT_TRUE(host.fileErrors[0].contains("VUPE.DEF"));
    // The port choice had already opened the port while the port number was read.
    EXPECT_TRUE(main->MSComm->IsOpen());
    EXPECT_TRUE(host.errorReports.empty());
}

// The design's figures ("RPM: 1000", "TPS: 1,5 Volts") are no readings: greyed from the start,
// live once the board has answered a live tick.
TEST_F(MainWindowTest, StartsWithTheLiveValuesGreyedUntilTheBoardAnswers)
{
    boardOnPort(2);
    create();
    // The last argument picks the greyed state to look for, so an empty list means that no live
    // value was left ungreyed. Comparing with an empty vector makes a failure print the names at
    // fault.
    EXPECT_EQ(namesWhere(*main, LiveValueNames, false), std::vector<std::string>{});
    EXPECT_EQ(namesWhere(*main, NeverStaleNames, true), std::vector<std::string>{});
    goOnLine();
    // Nothing greyed is left once this list is empty. That takes an answered tick as well as the
    // wake, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return namesWhere(*main, LiveValueNames, true).empty(); }));
}

TEST_F(MainWindowTest, SettingsThatCannotBeRewrittenAtStartUpSkipTheRest)
{
    boardOnPort(3);
    work.write("VUPE.CFG", "13\r\n");
    {
        // The settings line is four bytes with its CR LF, one more than the limit, so the rewrite
        // fails even though its text would be the same. The inner block lifts the limit before the
        // checks.
        FileSizeLimit fullDisk(3);
        ASSERT_TRUE(fullDisk.active());
        create();
    }

    // The port choice opened its port before the rewrite failed; the rest of start-up was
    // skipped (the defaults were not read), the error shown once and the old file kept.
    EXPECT_TRUE(main->MSComm->IsOpen());
    EXPECT_EQ(main->MSComm->Port(), 3);
    ASSERT_EQ(host.fileErrors.size(), 1u);
    EXPECT_TRUE(host.fileErrors[0].contains("VUPE.CFG"));
    // Still false because the defaults are read after the port choice, where start-up broke off.
    EXPECT_FALSE(main->State.DefaultsComplete);
    EXPECT_EQ(work.read("VUPE.CFG"), "13\r\n");
    // The window opens with the dictionary's texts, and its state panels say that nothing was
    // read rather than the form design's "OFF LINE", "---" and "WARN".
    EXPECT_EQ(main->windowTitle(), "Kestrilon - Ver 1.5");
    for (TPanel *p : {main->Mon.ConnectionPanel, main->Mon.FuelPanel, main->Mon.StatusPanel})
        EXPECT_EQ(p->Caption(), "-") << p->objectName().toStdString();
}

TEST_F(MainWindowTest, MissingSettingsFileStopsAtTheDictionary)
{
    boardOnPort(2);
    QFile::remove(work.path("VUPE.CFG"));
    create();
    ASSERT_EQ(host.fileErrors.size(), 1u);
    EXPECT_TRUE(host.fileErrors[0].contains("VUPE.CFG"));
    // The flag must not stay set when loading breaks off on the missing file.
    EXPECT_FALSE(main->State.LanguageLoading);
    // The port number comes from the same file, so no port was chosen or opened, although port 2
    // leads to the board.
    EXPECT_FALSE(main->MSComm->IsOpen());
}

// sendEvent() delivers the key before it returns, so the caller can check the effect on its next
// line.
void pressKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

TEST_F(MainWindowTest, ReservedPageOpensOnlyAfterTheServiceKey)
{
    boardOnPort(2);
    create();
    main->show();
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));
    TNoteBook *book = main->NoteBook;

    book->setCurrentIndex(Page::Reserved);
    // The refusal has already happened when setCurrentIndex() returns: the book is back on the
    // page it came from.
    EXPECT_EQ(book->currentIndex(), Page::Monitor);
    EXPECT_TRUE(main->State.MonitorPageActive) << "a refused change leaves the live display on";

    // One extra modifier is not the service key.
    pressKey(book, Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier);
    pressKey(book, Qt::Key_F11, Qt::NoModifier);
    book->setCurrentIndex(Page::Reserved);
    EXPECT_EQ(book->currentIndex(), Page::Monitor);

    pressKey(book, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_TRUE(main->State.ServiceMode);
    book->setCurrentIndex(Page::Reserved);
    EXPECT_EQ(book->currentIndex(), Page::Reserved);
    EXPECT_FALSE(main->State.MonitorPageActive);
}

TEST_F(MainWindowTest, PagesDecideWhetherTheMonitorRuns)
{
    boardOnPort(2);
    create();
    // Set directly in place of the service key, or the step to the reserved page would be refused
    // and the monitor would stay on.
    main->State.ServiceMode = true;
    // Only the monitor and calibration pages want live values. Monitor comes up twice, to show
    // that the display starts again after pages that stop it.
    const std::pair<int, bool> steps[] = {{Page::Switch, false}, {Page::Calibration, true},
                                          {Page::Engine, false}, {Page::Monitor, true},
                                          {Page::Reserved, false}, {Page::Various, false},
                                          {Page::Monitor, true}};
    for (const auto &[page, live] : steps) {
        main->NoteBook->setCurrentIndex(page);
        EXPECT_EQ(main->State.MonitorPageActive, live) << "page " << page;
    }
}

TEST_F(MainWindowTest, ServiceKeyIsASetting)
{
    boardOnPort(2);
    AppOptions options;
    // The setting replaces the built-in key rather than adding to it, so Shift+F11 must now do
    // nothing.
    options.serviceModeKey = QKeySequence(QStringLiteral("Ctrl+Alt+S"));
    main = std::make_unique<TMain>(withPorts(options));
    main->show();
    pressKey(main->NoteBook, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_FALSE(main->State.ServiceMode);
    pressKey(main->NoteBook, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(main->State.ServiceMode);
}

TEST_F(MainWindowTest, GoesOnLineAtTheWakeAndShowsIt)
{
    boardOnPort(2);
    create();
    EXPECT_EQ(board.transactionCount(), 0);
    goOnLine();
    EXPECT_TRUE(main->TimerControl->isActive());
    ASSERT_TRUE(waitUntil([&] { return main->Mon.ConnectionPanel->Caption() == main->line(22); }));
    // Colours carry red in the lowest byte: this is green, and the 0x0000FF of the off-line panel
    // is red.
    EXPECT_EQ(main->Mon.ConnectionPanel->Color(), 0x00FF00u);
    EXPECT_FALSE(main->Board->reloadPending()) << "the first tick read the parameters";
    const auto record = board.transactions();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front().cmd, CmdReadRAM);
    EXPECT_EQ(record.front().arg, HardwareVersionCell);
}

TEST_F(MainWindowTest, RefusedPageChangeStillReadsTheBoardWhenOnLine)
{
    boardOnPort(2);
    create();
    goOnLine();
    // The read owed since the wake has to be finished first, or it could be taken for the one the
    // page change causes.
    ASSERT_TRUE(waitUntil([&] { return !main->Board->reloadPending(); }));
    // A tick would add its own reads to the record, so the timer is stopped before the record is
    // cleared.
    main->TimerControl->stop();
    board.clearTransactions();
    main->NoteBook->setCurrentIndex(Page::Reserved);
    EXPECT_EQ(main->NoteBook->currentIndex(), Page::Monitor);
    const auto record = board.transactions();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front().arg, HardwareVersionCell);
    EXPECT_FALSE(main->Board->reloadPending());
}

TEST_F(MainWindowTest, SilentBoardTakesTheLinkOffLineAndStopsTheTimer)
{
    boardOnPort(2);
    create();
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    goOnLine();
    ASSERT_TRUE(waitUntil([&] { return main->Mon.ConnectionPanel->Caption() == main->line(22); }));
    // On another page each tick sends the keep-alive read, which now goes unanswered.
    main->NoteBook->setCurrentIndex(Page::Switch);
    // Silence starts at the next transaction: with N recorded so far, number N, counting from 0,
    // is the first left unanswered. A value of -1 ends the silence.
    board.silentFrom(board.transactionCount());
    ASSERT_TRUE(waitUntil([&] { return !main->TimerControl->isActive(); }, 5000));
    const auto record = board.transactions();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back().cmd, CmdReadRAM);
    EXPECT_FALSE(main->Board->linkOnLine());
    // Only the first line of the caption is compared, as the panel may show more below it.
    EXPECT_EQ(main->Mon.ConnectionPanel->Caption().section('\n', 0, 0), main->line(23));
    EXPECT_EQ(main->Mon.ConnectionPanel->Color(), 0x0000FFu);
    EXPECT_EQ(main->Mon.ConnectionPanel->height(), 32);

    // The next wake brings it back.
    board.silentFrom(-1);
    main->NoteBook->setCurrentIndex(Page::Monitor);
    goOnLine();
    ASSERT_TRUE(waitUntil([&] { return main->Mon.ConnectionPanel->Caption() == main->line(22); }));
}

TEST_F(MainWindowTest, OffLineReportIsShownOncePerOffLinePeriod)
{
    boardOnPort(2);
    create();
    main->Errorproc(main->line(154), ErrorCode::NotOnLine);
    main->Errorproc(main->line(154), ErrorCode::NotOnLine);
    EXPECT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(main->State.LastErrorCode, ErrorCode::NotOnLine);
    // Other codes are shown every time.
    main->Errorproc(main->line(153), ErrorCode::PortNotOpened);
    main->Errorproc(main->line(153), ErrorCode::PortNotOpened);
    EXPECT_EQ(host.errorReports.size(), 3u);
    // Still three: a report with another code in between does not make the off-line report due
    // again.
    main->Errorproc(main->line(154), ErrorCode::NotOnLine);
    EXPECT_EQ(host.errorReports.size(), 3u);

    goOnLine();
    // Ends the on-line period. Having been on line is what allows the next off-line report, the
    // fourth in all.
    main->Board->deviceLost();
    main->Errorproc(main->line(154), ErrorCode::NotOnLine);
    EXPECT_EQ(host.errorReports.size(), 4u);
}

TEST_F(MainWindowTest, ClosingTheWindowClosesThePortAndSendsNothing)
{
    boardOnPort(2);
    create();
    goOnLine();
    // Without this, a tick could send a read between the clearing and the close, and the record
    // would not be empty.
    main->TimerControl->stop();
    board.clearTransactions();
    main->show();
    main->close();
    EXPECT_FALSE(main->MSComm->IsOpen());
    runEventsFor(50);
    EXPECT_TRUE(board.transactions().empty());
    // Closing does not touch the settings either; they are as SetUp() wrote them.
    EXPECT_EQ(work.read("VUPE.CFG"), "12\r\n");
}

TEST(DemoMode, WindowComesUpOffLineAndGoesOnLineAtTheBoardsWake)
{
    WorkDir work;
    work.copyShipped("VUPE.DEF");
    work.copyShipped("VUPE.DIZ");
    work.copyShipped("VUPE.CFG");
    RecordingUiHost host;
    UiHostScope hostScope(&host);
    DemoBoard demo;
    QString error;
    ASSERT_TRUE(demo.start(&error)) << error.toStdString();
    AppOptions options;
    options.portResolver = onePath(demo.devicePath());
    {
        // The inner block destroys the window while the demo board and its device are still there.
        TMain main{options};
        EXPECT_TRUE(main.MSComm->IsOpen());
        EXPECT_FALSE(main.Board->linkOnLine());
        EXPECT_EQ(main.Mon.ConnectionPanel->Caption(), "-");
        // Nothing is sent until the board announces itself, which the demo board does at once.
        ASSERT_TRUE(waitUntil([&] { return main.Mon.ConnectionPanel->Caption() == main.line(22); }));
        EXPECT_TRUE(main.Board->linkOnLine());
        EXPECT_TRUE(main.TimerControl->isActive());
        EXPECT_TRUE(host.errorReports.empty());
    }
}

TEST_F(MainWindowTest, SettingsInAFolderWithoutWriteAccessAreRewrittenInPlace)
{
    work.write("VUPE.DIZ", testDictionary());
    work.write("VUPE.CFG", "13\r\n");
    // The file itself stays writable, for others as well as its owner, so the folder is the only
    // obstacle. No new file can be made there to replace the old one.
    ASSERT_TRUE(QFile::setPermissions(work.path("VUPE.CFG"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                          | QFile::WriteOther));
    FolderWithoutWriteAccess folder(QFileInfo(work.path("VUPE.CFG")).absolutePath().toStdString());
    ASSERT_TRUE(folder.active());

    create();   // no port leads anywhere here: each open is reported
    EXPECT_TRUE(host.fileErrors.empty()) << host.fileErrors.front().toStdString();
    EXPECT_EQ(ports()->ItemIndex(), 2);
    EXPECT_EQ(main->Mon.ConnectionPanel->Caption(), "-") << "the rest of start-up ran";
    // Port 3 leads nowhere, and start-up reports that twice, as it does for any port it cannot
    // open.
    EXPECT_EQ(host.errorReports.size(), 2u);
    EXPECT_EQ(work.read("VUPE.CFG"), "13\r\n");

    main->Var.RadioLanguage->setItemIndex(1);
    // Each choice changes its own digit: the language turns "13" into "23", and the port below
    // turns that into "21".
    EXPECT_EQ(work.read("VUPE.CFG"), "23\r\n");
    EXPECT_EQ(main->windowTitle(), "Caption2 - Ver 1.5");
    ports()->setItemIndex(0);
    EXPECT_EQ(work.read("VUPE.CFG"), "21\r\n");
    EXPECT_TRUE(host.fileErrors.empty());
}

TEST_F(MainWindowTest, ChosenLanguageWithoutASectionEndsTheProgramAndKeepsTheSettings)
{
    boardOnPort(2);
    // The third language is listed, but its key line does not name it.
    QByteArray diz = testDictionary();
    // The list still has three names because the name line is untouched; it is the search for
    // section 3 that finds nothing.
    diz.replace("#3\r\n", "#7\r\n");
    work.write("VUPE.DIZ", diz);
    work.write("VUPE.CFG", "12abc\r\n");
    create();
    TRadioGroup *languages = main->Var.RadioLanguage;
    ASSERT_EQ(languages->count(), 3);
    ASSERT_TRUE(host.exitCodes.empty());
    ASSERT_EQ(work.read("VUPE.CFG"), "12abc\r\n");

    languages->setItemIndex(2);
    ASSERT_EQ(host.errorReports.size(), 1u);
    EXPECT_EQ(host.errorReports[0], "Language Initialization Failed - Error #01");
    ASSERT_EQ(host.exitCodes.size(), 1u);
    EXPECT_NE(host.exitCodes[0], 0);
    // The failed choice must not be saved, or every later start would look for the missing section
    // and end the same way.
    EXPECT_EQ(work.read("VUPE.CFG"), "12abc\r\n");

    // The next start comes up in the language that was saved.
    main.reset();
    create();
    // The host keeps its records across both windows, so a count still at one means that the
    // second start did not ask to exit.
    EXPECT_EQ(host.exitCodes.size(), 1u);
    EXPECT_EQ(main->windowTitle(), "Caption1 - Ver 1.5");
}

} // namespace
