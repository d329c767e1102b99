// Saving the board's cells to a parameter file and loading a file into the board, through the
// file dialog, against the simulated board, in a temporary working directory.
#include "files_fixture.h"

#include "files_ui/kes_file.h"
#include "link/board_session.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace kestest;

namespace {

// The refusals in the bench's language, Italian.
const char NotOrdinary[] = "Non è un file normale (una pipe o un dispositivo ne ha preso il "
                           "nome); non è stato scritto nulla";
const char IsAFolder[] = "È una cartella, non un file; non è stato scritto nulla";
const char WriteProtected[] = "È protetto dalla scrittura; è stato lasciato com'è";

// Tests put one set on the board and the other in the file, so a cell that was transferred can be
// told from one that was left alone.
const Cells Saved = pattern(200, 3);
const Cells Other = pattern(11, 5);

// Answers the question before a file is replaced as the fitter would, with the question on
// show: its "Yes" button, the Enter or the Esc key, or the window's close. Every other dialog
// goes to the fixture's host.
class ReplaceAnswer : public UiHost {
public:
    // Enter presses no button by name, so its result depends on which button the question has made
    // its default.
    enum class Reply { Yes, Enter, Escape, Close };
    ReplaceAnswer(RecordingUiHost &host, Reply reply) : m_host(host), m_reply(reply) {}
    // Runs no event loop of its own. It shows the box, gives the reply synchronously and returns
    // the box's result at once. Only the box named ReplaceFileQuestion is handled here, so the
    // file dialog still reaches the answers registered with the fixture's host.
    int execModal(QDialog *dialog) override
    {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box || box->objectName() != QLatin1String("ReplaceFileQuestion"))
            return m_host.execModal(dialog);
        asked.push_back(box->text());
        icons.push_back(box->icon());
        defaults.push_back(box->standardButton(box->defaultButton()));
        // Nothing pressed yet: a reply that does not end the question leaves this.
        constexpr int Unanswered = -1;
        // Has to come before the reply, or it would overwrite the result that the reply sets.
        box->setResult(Unanswered);
        // The box must really be on show: stillShown means nothing for a box that was never
        // visible.
        box->show();
        // The events can live on the stack because sendEvent delivers them before it returns. They
        // go to the widget with the focus, as typed keys would, or to the box itself when nothing
        // inside it has the focus.
        auto key = [box](int which) {
            QWidget *target = box->focusWidget() ? box->focusWidget() : box;
            QKeyEvent press(QEvent::KeyPress, which, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, which, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        };
        switch (m_reply) {
        case Reply::Yes: box->button(QMessageBox::Yes)->click(); break;
        case Reply::Enter: key(Qt::Key_Return); break;
        case Reply::Escape: key(Qt::Key_Escape); break;
        case Reply::Close: box->close(); break;
        }
        // Taken before hide(), after which it would be false whatever the reply had done.
        stillShown.push_back(box->isVisible());
        // Puts away a question that the reply failed to end, so that it does not stay on screen
        // into the next case.
        box->hide();
        return box->result();
    }
    void showFileError(QWidget *parent, const QString &text) override
    {
        m_host.showFileError(parent, text);
    }
    void endProgram(int exitCode) override { m_host.endProgram(exitCode); }

    // The four lists grow by one entry for each question, so the same index in each belongs to the
    // same question. A test checks that asked is not empty before it reads index 0.
    std::vector<QString> asked;
    std::vector<QMessageBox::Icon> icons;
    std::vector<QMessageBox::StandardButton> defaults;
    std::vector<bool> stillShown;

private:
    RecordingUiHost &m_host;
    Reply m_reply;
};

// The answer above for the length of a scope; then the fixture's host again.
class ReplaceAnswerScope {
public:
    // The host is handed a pointer to the member answer, so this object must stay where it is
    // while it is in force. That is why it cannot be copied.
    ReplaceAnswerScope(RecordingUiHost &host, ReplaceAnswer::Reply reply)
        : answer(host, reply), m_host(host)
    {
        setUiHost(&answer);
    }
    // Runs before the member answer is destroyed, so the pointer that was set does not outlive its
    // object. It puts back the host given to the constructor, not the one in force before, so
    // nested scopes would not unwind one by one.
    ~ReplaceAnswerScope() { setUiHost(&m_host); }
    ReplaceAnswerScope(const ReplaceAnswerScope &) = delete;
    ReplaceAnswerScope &operator=(const ReplaceAnswerScope &) = delete;
    // Public so that a test can read what was asked, which it has to do before the scope ends.
    ReplaceAnswer answer;

private:
    RecordingUiHost &m_host;
};

// A test registers the dialog's answer first and then clicks Save or Load. The click runs the
// dialog, the transfer and the messages before it returns, so the checks can follow directly.
class ParameterFilesTest : public FilesTest {
protected:
    // The next file dialog is handed to this; it presses a button itself.
    void answerFileDialog(std::function<void(TFileForm &)> answer)
    {
        // The answer is copied into the stored function, but whatever it captured by reference
        // must still exist when the button is clicked.
        host.answers["FileForm"] = [answer](QDialog *dialog) {
            auto *form = qobject_cast<TFileForm *>(dialog);
            // In a lambda this returns from the lambda alone: the test goes on, with the dialog
            // left unanswered.
            ASSERT_NE(form, nullptr);
            answer(*form);
        };
    }
    // Saves under the name typed, with the description typed.
    void saveAs(const QString &name, const QString &description)
    {
        answerFileDialog([=](TFileForm &form) {
            form.NomeEdit->setText(name);
            form.DescEdit->setText(description);
            form.OKBtn->click();
        });
        bench->procs.SaveBtnClick();
    }
    // Loads the file the dialog offers first in the working folder.
    void loadFirstOffered()
    {
        // Nothing is typed or selected, so this relies on the dialog opening with its first file
        // already in the name field.
        answerFileDialog([](TFileForm &form) { form.OKBtn->click(); });
        bench->procs.LoadBtnClick();
    }
    QStringList filesIn(const QString &folder) const
    {
        // Hidden files are included so that a temporary file left behind under a dot name would
        // show up too. Sorting by name makes two listings comparable.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(ParameterFilesTest, SaveThenLoadReproducesTheCellsExactly)
{
    putCells(Saved);
    // An en dash: one byte, 0x96, in Windows-1252.
    saveAs(work.path("punto"), QString::fromUtf8("Fiat Punto \u2013 GPL"));
    EXPECT_EQ(wireOf(board.transactions()), cellReads());
    EXPECT_EQ(work.read("punto.VPE"), fileBytes("Fiat Punto \x96 GPL", Saved));
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());

    // The board gets different cells before the load, otherwise a load that wrote nothing would
    // pass.
    putCells(Other);
    // Clears what the save recorded; the checks below expect the load's traffic and its single
    // success message alone.
    forget();
    QString offeredName, offeredDescription;
    answerFileDialog([&](TFileForm &form) {
        offeredName = form.NomeEdit->text();
        offeredDescription = form.DescEdit->text();
        form.OKBtn->click();
    });
    bench->procs.LoadBtnClick();
    EXPECT_EQ(offeredName, work.path("punto.VPE"));
    EXPECT_EQ(offeredDescription, QString::fromUtf8("Fiat Punto \u2013 GPL"));
    EXPECT_EQ(boardCells(), Saved);
    // Each cell written as its line is read, then the whole board read back into the window.
    EXPECT_EQ(wireOf(board.transactions()), cellWrites(Saved) + FullRead);
    EXPECT_FALSE(bench->session->reloadPending());
    // One control stands for the window: it must show cell 23 as the file had it, which proves
    // that the read-back reached the screen.
    EXPECT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), Saved[23]);
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());
}

TEST_F(ParameterFilesTest, SavedNameEndsInTheExtension)
{
    // The extension is recognised in either case and then kept as typed. Another extension is not
    // replaced but gets .VPE after it, so setup.txt becomes setup.txt.VPE.
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {
        {"setup", "setup.VPE"},
        {"SETUP.vpe", "SETUP.vpe"},
        {"setup.txt", "setup.txt.VPE"},
    };
    putCells(Saved);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // A folder for each case, case0 to case2, lets the listing below be compared with exactly
        // one name.
        const QString folder = work.path(QStringLiteral("case%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        forget();
        // A bare name lies in the folder the dialog shows.
        answerFileDialog([&](TFileForm &form) {
            // The folder is changed before the name is typed, because a change of folder can
            // itself write to the name field.
            form.changeFolder(folder);
            form.NomeEdit->setText(c.typed);
            form.DescEdit->setText("car");
            form.OKBtn->click();
        });
        bench->procs.SaveBtnClick();
        EXPECT_EQ(filesIn(folder), QStringList{c.written});
        QFile file(folder + "/" + c.written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), fileBytes("car", Saved));
        EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    }
}

TEST_F(ParameterFilesTest, EmptyDescriptionIsAnEmptyFirstLine)
{
    putCells(Saved);
    saveAs(work.path("blank"), QString());
    const QByteArray bytes = work.read("blank.VPE");
    EXPECT_EQ(bytes, fileBytes("", Saved));
    EXPECT_TRUE(bytes.startsWith("\r\n"));
    // One line for the description, even an empty one, and one for each of the 42 cells.
    EXPECT_EQ(bytes.count("\r\n"), 43);
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
}

TEST_F(ParameterFilesTest, APastedTwoLineDescriptionIsSavedAsOneLineAndLoadsBack)
{
    putCells(Saved);
    saveAs(work.path("pasted"), QStringLiteral("Fiat Punto\n1.2 GPL"));
    const QByteArray bytes = work.read("pasted.VPE");
    EXPECT_EQ(bytes, fileBytes("Fiat Punto 1.2 GPL", Saved));
    // A line break kept in the description would make 44 lines and push each value down by one,
    // and the load below would then refuse the file.
    EXPECT_EQ(bytes.count("\r\n"), 43);
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});

    putCells(Other);
    forget();
    loadFirstOffered();
    EXPECT_EQ(boardCells(), Saved);
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());
}

TEST_F(ParameterFilesTest, SaveAsksBeforeReplacingTheFileOfferedFirstAndOnlyYesReplacesIt)
{
    const QByteArray customer = fileBytes("the customer's set", Other);
    work.write("a-customer.VPE", customer);
    work.write("b-other.VPE", fileBytes("another set", Other));
    putCells(Saved);
    using Reply = ReplaceAnswer::Reply;
    const QString question =
        work.path("a-customer.VPE")
        + QString::fromUtf8(" esiste già.\nSostituirlo con i parametri letti dalla centralina?");
    // All three ways of not choosing Yes must keep the file, Enter included, because the default
    // button is No.
    const struct {
        const char *what;
        Reply reply;
    } keeping[] = {{"Enter", Reply::Enter}, {"Esc", Reply::Escape}, {"closed", Reply::Close}};
    for (const auto &c : keeping) {
        SCOPED_TRACE(c.what);
        forget();
        ReplaceAnswerScope scope(host, c.reply);
        // The dialog confirmed at once, on the file it offers first.
        answerFileDialog([](TFileForm &form) { form.OKBtn->click(); });
        bench->procs.SaveBtnClick();
        // An assertion rather than an expectation, since the lines below read index 0.
        ASSERT_EQ(scope.answer.asked.size(), 1u);
        EXPECT_EQ(scope.answer.asked[0], question);
        EXPECT_EQ(scope.answer.icons[0], QMessageBox::Question);
        EXPECT_EQ(scope.answer.defaults[0], QMessageBox::No);
        EXPECT_EQ(scope.answer.stillShown[0], false);
        EXPECT_EQ(work.read("a-customer.VPE"), customer);
        // Asked before the board is read: nothing read, nothing told.
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_TRUE(host.messages.empty());
    }

    forget();
    {
        ReplaceAnswerScope scope(host, Reply::Yes);
        answerFileDialog([](TFileForm &form) { form.OKBtn->click(); });
        bench->procs.SaveBtnClick();
        EXPECT_EQ(scope.answer.asked.size(), 1u);
    }
    // The description is the old file's, which the dialog offered and nobody changed; only the
    // cells are new.
    EXPECT_EQ(work.read("a-customer.VPE"), fileBytes("the customer's set", Saved));
    EXPECT_EQ(wireOf(board.transactions()), cellReads());
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});

    // A new name is not asked about.
    forget();
    {
        // Escape would stop the save if the question came up, so the file written below also shows
        // that it did not.
        ReplaceAnswerScope scope(host, Reply::Escape);
        saveAs(work.path("new"), "new");
        EXPECT_TRUE(scope.answer.asked.empty());
    }
    EXPECT_EQ(work.read("new.VPE"), fileBytes("new", Saved));
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
}

TEST_F(ParameterFilesTest, ATargetThatIsNoOrdinaryFileOrIsWriteProtectedIsRefusedUnasked)
{
    // In a folder of their own, so the dialog offers an ordinary file first.
    auto target = [this](const QString &name) { return work.path("targets/" + name); };
    auto local = [&](const QString &name) { return QFile::encodeName(target(name)); };
    ASSERT_TRUE(QDir().mkpath(target("folder.VPE")));
    // Opening a pipe to write can block until something reads from it, so a save that tried the
    // target by opening it could hang here.
    ASSERT_EQ(::mkfifo(local("pipe.VPE").constData(), 0644), 0);
    // A device node of the test's own where root may make one, never the system's.
    const QByteArray node = local("null-device");
    const bool madeNode = ::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // Three outcomes: the node just made; for an ordinary user, who may not make one, the system's
    // null device; and for root where mknod failed, as it can in a container, no device at all, so
    // that case is skipped.
    const char *device = madeNode ? node.constData() : ::geteuid() != 0 ? "/dev/null" : nullptr;
    if (device) {
        // The name the save meets is a link, so the refusal has to look at what the link leads to.
        ASSERT_EQ(::symlink(device, local("device.VPE").constData()), 0);
    }
    const QByteArray kept = fileBytes("write-protected", Other);
    work.write("targets/kept.VPE", kept);
    // Root may write to a file with mode 0444 all the same, so when the test runs as root a failed
    // open cannot be what causes the refusal.
    ASSERT_EQ(::chmod(local("kept.VPE").constData(), 0444), 0);
    work.write("first.VPE", fileBytes("an ordinary file", Other));
    // QDir::System is needed for the pipe and the device to be listed at all.
    const QStringList before = QDir(target(".")).entryList(QDir::AllEntries | QDir::System
                                                           | QDir::Hidden | QDir::NoDotAndDotDot);
    const struct {
        const char *name;
        const char *reason;
    } cases[] = {
        {"folder", IsAFolder},
        {"pipe", NotOrdinary},
        {"device", NotOrdinary},
        {"kept", WriteProtected},
    };
    putCells(Saved);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!device && QLatin1String(c.name) == QLatin1String("device"))
            continue;
        forget();
        // Yes is the reply that would let a replacement through, so a target left intact is owed
        // to the refusal and not to the answer.
        ReplaceAnswerScope scope(host, ReplaceAnswer::Reply::Yes);
        saveAs(target(c.name), "car");
        EXPECT_TRUE(scope.answer.asked.empty());
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_TRUE(successes().empty());
        EXPECT_EQ(failures(),
                  std::vector<QString>{target(QString(c.name) + ".VPE") + ": "
                                       + QString::fromUtf8(c.reason)});
    }
    // The same filters as before, so that a target removed or a temporary file left behind changes
    // the list.
    EXPECT_EQ(QDir(target(".")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                          | QDir::NoDotAndDotDot),
              before);
    EXPECT_EQ(work.read("targets/kept.VPE"), kept);
    EXPECT_TRUE(QFileInfo(target("folder.VPE")).isDir());
    struct stat st {};
    // lstat looks at the name itself, so a pipe swapped for a link would be noticed; the device
    // below is checked with stat, which follows its link.
    EXPECT_TRUE(::lstat(local("pipe.VPE").constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    if (device) {
        EXPECT_TRUE(::stat(local("device.VPE").constData(), &st) == 0 && S_ISCHR(st.st_mode));
    }
}

TEST_F(ParameterFilesTest, ValueLineWithBlanksBeforeItIsLoaded)
{
    // Line 10 holds cell 8; a file whose lines end in LF alone is read the same.
    for (const char *end : {"\r\n", "\n"}) {
        SCOPED_TRACE(qstrlen(end));
        Cells cells = Other;
        // A known value in cell 8 gives the replacement below a whole line, 200, to search for.
        cells[8] = 200;
        QByteArray bytes = fileBytes("hand made", cells, end);
        bytes.replace(QByteArray(end) + "200" + end, QByteArray(end) + " 200" + end);
        // Guards the test itself: had the replacement matched nothing, the load would pass without
        // a blank ever being tried.
        ASSERT_TRUE(bytes.contains(" 200"));
        work.write("hand.VPE", bytes);
        putCells(Saved);
        forget();
        loadFirstOffered();
        EXPECT_EQ(board.eeprom(8), 200);
        EXPECT_EQ(boardCells(), cells);
        EXPECT_EQ(successes(), std::vector<QString>{DoneText});
        EXPECT_TRUE(failures().empty());
    }
}

TEST_F(ParameterFilesTest, FolderChangeWithNoFileSelectedPutsTheFolderInTheName)
{
    const QString cars = work.path("cars");
    ASSERT_TRUE(QDir().mkpath(cars));
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough because only its name is listed.
    QFile(cars + "/a.VPE").open(QIODevice::WriteOnly);
    QFile(cars + "/notes.txt").open(QIODevice::WriteOnly);
    QString name, folder;
    QStringList listed;
    // Starts at 0 so that the -1 expected below can only have come from the dialog.
    int selected = 0;
    answerFileDialog([&](TFileForm &form) {
        const QList<QTreeWidgetItem *> items =
            form.DirectoryListBox->findItems("cars", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        // Emitting the signal stands in for the user activating the folder in the tree, so the
        // dialog's own handler does the change.
        emit form.DirectoryListBox->itemActivated(items.first(), 0);
        name = form.NomeEdit->text();
        folder = form.folder();
        for (int i = 0; i < form.FileListBox->count(); ++i)
            listed.append(form.FileListBox->item(i)->text());
        selected = form.FileListBox->currentRow();
        form.CancelBtn->click();
    });
    bench->procs.SaveBtnClick();
    EXPECT_EQ(folder, cars);
    EXPECT_EQ(name, cars + QDir::separator());
    EXPECT_EQ(listed, QStringList{"a.VPE"});
    EXPECT_EQ(selected, -1);
    // Cancelled: nothing read, nothing written, nothing told.
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ParameterFilesTest, FolderWithoutParameterFilesLeavesDescriptionAndNameEmpty)
{
    work.write("notes.txt", "not a parameter file\r\n");
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving);
        // Starting values the dialog would not give, here and on the next line, so that an answer
        // that never ran cannot pass for an empty folder.
        int files = -1;
        QString description = "x", name = "x";
        answerFileDialog([&](TFileForm &form) {
            files = form.FileListBox->count();
            description = form.DescEdit->text();
            name = form.NomeEdit->text();
            form.CancelBtn->click();
        });
        saving ? bench->procs.SaveBtnClick() : bench->procs.LoadBtnClick();
        EXPECT_EQ(files, 0);
        EXPECT_EQ(description, QString());
        EXPECT_EQ(name, QString());
        EXPECT_TRUE(board.transactions().empty());
    }
}

TEST_F(ParameterFilesTest, LoadTurnsDownAFileThatFailsTheCheckAndWritesNothing)
{
    const QByteArray good = fileBytes("car", Other);
    auto withLine = [&](int line, const QByteArray &text) {
        QList<QByteArray> lines = good.split('\n');
        lines[line - 1] = text + "\r";
        return lines.join('\n');
    };
    const struct {
        const char *what;
        QByteArray bytes;
        int badLine;
    } cases[] = {
        {"empty file", QByteArray(), 1},
        {"41 value lines", good.left(good.lastIndexOf("\r\n", good.size() - 3) + 2), 43},
        {"43 value lines", good + "0\r\n", 44},
        {"256", withLine(5, "256"), 5},
        {"a sign", withLine(2, "-1"), 2},
        {"a plus", withLine(3, "+5"), 3},
        {"letters after", withLine(7, "12abc"), 7},
        {"hexadecimal", withLine(4, "0x1F"), 4},
        {"empty value line", withLine(20, ""), 20},
        {"blank after", withLine(43, "7 "), 43},
    };
    putCells(Saved);
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = work.path(QStringLiteral("bad%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/bad.VPE";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closed before the load so that the bytes are on disk and not still in the buffer of f.
        f.close();
        forget();
        answerFileDialog([&](TFileForm &form) {
            form.changeFolder(folder);
            // Selects the file explicitly, so the case does not depend on what a change of folder
            // leaves selected.
            form.FileListBox->setCurrentRow(0);
            form.OKBtn->click();
        });
        bench->procs.LoadBtnClick();
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_EQ(boardCells(), Saved);
        EXPECT_TRUE(successes().empty());
        const std::vector<QString> told = failures();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].contains(file)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("riga %1 ").arg(c.badLine)))
            << told[0].toStdString();
    }
}

TEST_F(ParameterFilesTest, SaveCutShortLeavesTheExistingFileAndShowsNoSuccess)
{
    // Declared before the scope that points to it, so it is destroyed after it.
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    const QByteArray before = fileBytes("the old setup", Other);
    work.write("keep.VPE", before);
    // Taken with hidden files included, so the comparison after the failure also catches a partly
    // written file under another name.
    const QStringList filesBefore = filesIn(work.path("."));
    putCells(Saved);
    // The sixth read goes unanswered: five cells read.
    board.silentFrom(board.transactionCount() + 5);
    answerFileDialog([](TFileForm &form) {
        // Makes sure that the save is aimed at the existing file; otherwise finding it unchanged
        // would prove nothing.
        ASSERT_TRUE(form.NomeEdit->text().endsWith("keep.VPE"));
        form.OKBtn->click();
    });
    {
        // The fitter means to replace the file.
        ReplaceAnswerScope scope(host, ReplaceAnswer::Reply::Yes);
        bench->procs.SaveBtnClick();
        EXPECT_EQ(scope.answer.asked.size(), 1u);
    }
    EXPECT_FALSE(bench->session->linkOnLine());
    EXPECT_EQ(work.read("keep.VPE"), before);
    EXPECT_EQ(filesIn(work.path(".")), filesBefore);
    EXPECT_TRUE(successes().empty());
    const std::vector<QString> told = failures();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains("5 di 42")) << told[0].toStdString();
}

TEST_F(ParameterFilesTest, LoadCutShortShowsNoSuccess)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    work.write("car.VPE", fileBytes("car", Saved));
    putCells(Other);
    // Two transactions a cell: the address of cell 4 goes unanswered.
    board.silentFrom(board.transactionCount() + 8);
    loadFirstOffered();
    EXPECT_FALSE(bench->session->linkOnLine());
    EXPECT_FALSE(bench->session->reloadPending());
    // A load that is cut short is not undone: cells 0 to 3 hold the file's values and the rest
    // keep their own.
    Cells expected = Other;
    for (int n = 0; n < 4; ++n)
        expected[std::size_t(n)] = Saved[std::size_t(n)];
    EXPECT_EQ(boardCells(), expected);
    EXPECT_TRUE(successes().empty());
    const std::vector<QString> told = failures();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains("4 di 42")) << told[0].toStdString();
}

TEST_F(ParameterFilesTest, ALoadCutAtAWriteWithoutAReplyNamesTheCellThatMayHaveBeenStored)
{
    SteppingClock clock(1000);
    ClockScope scope(&clock);
    work.write("car.VPE", fileBytes("car", Saved));
    // In the bench's language, Italian.
    const QString head = work.path("car.VPE")
                         + "\nCaricamento interrotto: la centralina ha smesso di rispondere dopo "
                           "aver scritto 9 di 42 celle.";
    const QString tail = QString::fromUtf8(" Le altre celle hanno ancora i valori di prima; caricare "
                                           "di nuovo il file quando la centralina è in linea.");
    // Nine cells, 0 to 8, are confirmed in both cases, and cell 9 is the one in progress. Without
    // a reply to its address no value was sent, so nothing can have been stored. Without a reply
    // to its value the program cannot know, so only that message names the cell.
    const struct {
        const char *what;
        int silentAt;   // two transactions a cell: 18 is the tenth write's address, 19 its value
        QString told;
    } cases[] = {
        {"value without a reply", 19,
         head + " SpeedMinClose (9) potrebbe essere stata memorizzata: la sua scrittura non ha "
                "avuto risposta." + tail},
        {"address without a reply", 18, head + tail},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        putCells(Other);
        forget();
        board.silentFrom(board.transactionCount() + c.silentAt);
        loadFirstOffered();
        // Lets the board answer again, which the wake-up at the end of the loop needs.
        board.silentFrom(-1);
        EXPECT_FALSE(bench->session->linkOnLine());
        // The simulated board leaves cell 9 at its old value in both cases; the message speaks
        // only of what the program can tell.
        Cells expected = Other;
        for (int n = 0; n < 9; ++n)
            expected[std::size_t(n)] = Saved[std::size_t(n)];
        EXPECT_EQ(boardCells(), expected);
        EXPECT_TRUE(successes().empty());
        EXPECT_EQ(failures(), std::vector<QString>{c.told});

        // The next case needs the link back on line. The macro is there because a fatal failure
        // inside a called function ends only that function, and the loop would otherwise carry on.
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    }
}

TEST_F(ParameterFilesTest, LoadQuotesABadLineWithItsControlCharactersEscaped)
{
    // Line 6 (cell 4) would clear a terminal, home its cursor and overwrite the line shown.
    QList<QByteArray> lines = fileBytes("car", Other).split('\n');
    lines[5] = "\x1b[2J\x1b[H\r7\t\x9d\r";
    work.write("hostile.VPE", lines.join('\n'));
    putCells(Saved);
    forget();
    loadFirstOffered();
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(boardCells(), Saved);
    const std::vector<QString> told = failures();
    ASSERT_EQ(told.size(), 1u);
    // The doubled backslashes stand for real backslashes in the message: the user reads the
    // escapes as plain text, and no control character reaches the screen.
    EXPECT_TRUE(told[0].contains(QString::fromUtf8("riga 6 non è un numero intero da 0 a 255: "
                                                   "\"\\x1b[2J\\x1b[H\\r7\\t\\x9d\".")))
        << told[0].toStdString();
}

} // namespace
