// The journal rows of the "Various" page's block operations against the simulated board: a
// file's load, the reset to the defaults and the restore of the values found at connect, each
// one step, with its outcomes, the file of the connection, a journal that cannot be written, and
// a new journal for each new board.
#include "files_fixture.h"

#include "core/board_addresses.h"
#include "files/journal.h"
#include "files_ui/as_found.h"
#include "files_ui/kes_file.h"
#include "link/board_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace kestest;

namespace {

// A row as the tests compare it: everything but the time.
struct RowView {
    QString source;
    int cell;
    std::optional<int> oldRaw;
    int newRaw;
    JournalOutcome outcome;
    friend bool operator==(const RowView &, const RowView &) = default;
};

void PrintTo(const RowView &r, std::ostream *os)
{
    *os << "{" << r.source.toStdString() << ", cell " << r.cell << ", old "
        << (r.oldRaw ? std::to_string(*r.oldRaw) : std::string("?")) << ", new " << r.newRaw
        << ", " << journalOutcomeName(r.outcome).toStdString() << "}";
}

constexpr auto Stored = JournalOutcome::Stored;
constexpr auto Unconfirmed = JournalOutcome::Unconfirmed;
constexpr auto Differs = JournalOutcome::Differs;
constexpr auto NotSent = JournalOutcome::NotSent;

// The board at connect: every cell its own value (3 + 7n, wrapped), the switch at 2500 RPM and
// the limiter on at 6000 RPM. Values the tests name: cell 2 holds 17, 9 holds 66, 13 holds 94,
// 19 holds 136, 20 holds 143, 35 holds 248, 41 holds 34.
Cells boardAtConnect()
{
    Cells c = pattern(3, 7);
    c[Cell::Soglia_Comm] = 25;
    c[Cell::Soglia_Lim] = 60;
    c[Cell::OptionFlags] = Mask::Limiter;
    return c;
}

// VUPE.DEF: the board's cells but three: Heating (19) 137, Soglia_Comm (23) 30, cell 41 200.
Cells defaults()
{
    Cells c = boardAtConnect();
    c[Cell::Heating] = 137;
    c[Cell::Soglia_Comm] = 30;
    c[41] = 200;
    return c;
}

// The switch at 3000 RPM and the limiter at 6500 RPM; nothing else changed.
Cells twoChanged()
{
    Cells c = boardAtConnect();
    c[Cell::Soglia_Comm] = 30;
    c[Cell::Soglia_Lim] = 65;
    return c;
}

// Four cells changed, spread over the block: 2, 9, 20 and 35.
Cells fourChanged()
{
    Cells c = boardAtConnect();
    c[2] = 100;
    c[9] = 101;
    c[20] = 102;
    c[35] = 103;
    return c;
}

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
}

// A CSV line without its time field, and whether that field is ISO 8601 with milliseconds and
// the UTC offset.
QString withoutTime(const QString &line)
{
    static const QRegularExpression time(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d,"));
    const QRegularExpressionMatch m = time.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : QStringLiteral("<no time> ") + line;
}

class JournalSourcesTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        host.answers["ResetQuestion"] = [](QDialog *dialog) {
            static_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click();
        };
    }
    void writeDefaults() override
    {
        work.write("VUPE.DEF", fileBytes("test defaults", defaults()));
    }

    Journal &journal() { return *bench->procs.journal; }
    std::vector<RowView> rows()
    {
        std::vector<RowView> out;
        for (const JournalRow &r : journal().rows())
            out.push_back({r.source, r.cell,
                           r.oldRaw ? std::optional<int>(*r.oldRaw) : std::nullopt, r.newRaw,
                           r.outcome});
        return out;
    }
    // The steps the rows belong to, each once, in order.
    std::vector<std::uint64_t> steps()
    {
        std::vector<std::uint64_t> out;
        for (const JournalRow &r : journal().rows())
            if (out.empty() || out.back() != r.step)
                out.push_back(r.step);
        return out;
    }

    // Another board, as far as the tool can tell: the cells, then a wake and its full read,
    // which keep them as found and start the connection's journal.
    void connectWith(const Cells &cells)
    {
        putCells(cells);
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
        const auto &found = bench->procs.asFound->found();
        ASSERT_TRUE(found.has_value());
        for (int n = 0; n < 42; ++n)
            ASSERT_EQ((*found)[std::size_t(n)], cells[std::size_t(n)]) << "cell " << n;
        ASSERT_TRUE(journal().rows().empty());
        forget();
    }
    // Loads the named file of the working folder, picked in the dialog's list.
    void load(const QString &name)
    {
        host.answers["FileForm"] = [name](QDialog *dialog) {
            auto *form = qobject_cast<TFileForm *>(dialog);
            ASSERT_NE(form, nullptr);
            const auto items = form->FileListBox->findItems(name, Qt::MatchFixedString);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            form->FileListBox->setCurrentItem(items[0]);
            form->OKBtn->click();
        };
        bench->procs.LoadBtnClick();
    }
    void restore() { bench->procs.asFound->RestoreFound(); }
    // The operations a write cut short is tried on.
    enum class Op { LoadFour, Reset, Restore };
    void run(Op op)
    {
        switch (op) {
        case Op::LoadFour: load("FOUR.VPE"); break;
        case Op::Reset: bench->procs.ResetBtnClick(); break;
        case Op::Restore: restore(); break;
        }
    }
    // The journal's file for the set kept at the last wake: its stem, in the journal folder.
    QString journalFileOfTheSet() const
    {
        return QDir(work.path("journal"))
            .filePath(QFileInfo(bench->procs.asFound->keptFile()).completeBaseName()
                      + QStringLiteral(".csv"));
    }
};

TEST_F(JournalSourcesTest, ALoadOfAFileWithTwoChangedCellsGivesTwoRowsInMemoryAndInTheFile)
{
    ASSERT_NO_FATAL_FAILURE(connectWith(boardAtConnect()));
    work.write("AUDI.VPE", fileBytes("Audi A4", twoChanged()));
    load("AUDI.VPE");
    ASSERT_EQ(boardCells(), twoChanged());
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());

    EXPECT_EQ(rows(), (std::vector<RowView>{
                          {"load AUDI.VPE", Cell::Soglia_Comm, 25, 30, Stored},
                          {"load AUDI.VPE", Cell::Soglia_Lim, 60, 65, Stored},
                      }));
    EXPECT_EQ(steps().size(), 1u);

    // The connection's file is named like the set kept at its wake.
    EXPECT_EQ(journal().filePath().toStdString(), journalFileOfTheSet().toStdString());
    const QStringList lines = fileLines(journal().filePath());
    ASSERT_EQ(lines.size(), 4) << lines.join("|").toStdString();
    EXPECT_EQ(lines[0], "time,source,cell,name,old_raw,old_shown,new_raw,new_shown,outcome");
    EXPECT_EQ(withoutTime(lines[1]), "load AUDI.VPE,23,Soglia_Comm,25,2500 RPM,30,3000 RPM,stored");
    EXPECT_EQ(withoutTime(lines[2]), "load AUDI.VPE,31,Soglia_Lim,60,6000 RPM,65,6500 RPM,stored");
    EXPECT_EQ(lines[3], "");
}

TEST_F(JournalSourcesTest, AResetGivesARowForEachCellWhoseDefaultDiffersAndAWornCellDiffers)
{
    const struct {
        const char *what;
        int wornCell;   // negative: none
        int wornHolds;
        std::vector<RowView> rows;
    } cases[] = {
        {"every cell sound", -1, 0,
         {{"reset", Cell::Heating, 136, 137, Stored},
          {"reset", Cell::Soglia_Comm, 25, 30, Stored},
          {"reset", 41, 34, 200, Stored}}},
        {"a changed cell worn", Cell::Soglia_Comm, 27,
         {{"reset", Cell::Heating, 136, 137, Stored},
          {"reset", Cell::Soglia_Comm, 25, 30, Differs},
          {"reset", 41, 34, 200, Stored}}},
        // Its default is what it held, yet it holds something else now: that is a change.
        {"an unchanged cell worn", Cell::SogliaLambda, 90,
         {{"reset", Cell::SogliaLambda, 94, 94, Differs},
          {"reset", Cell::Heating, 136, 137, Stored},
          {"reset", Cell::Soglia_Comm, 25, 30, Stored},
          {"reset", 41, 34, 200, Stored}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(connectWith(boardAtConnect()));
        if (c.wornCell >= 0)
            board.storeWrongValue(c.wornCell, c.wornHolds);
        bench->procs.ResetBtnClick();
        board.storeWrongValue(c.wornCell, -1);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(steps().size(), 1u);
    }
}

TEST_F(JournalSourcesTest, ARestoreAsFoundGivesARowForEachCellPutBackAndAWornCellDiffers)
{
    const struct {
        const char *what;
        bool limiterWorn;
        std::vector<RowView> rows;
    } cases[] = {
        {"both cells sound", false,
         {{"restore as found", Cell::Soglia_Comm, 30, 25, Stored},
          {"restore as found", Cell::Soglia_Lim, 65, 60, Stored}}},
        {"the limiter's cell worn", true,
         {{"restore as found", Cell::Soglia_Comm, 30, 25, Stored},
          {"restore as found", Cell::Soglia_Lim, 65, 60, Differs}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cell 40 tells the boards of the cases apart: the restore leaves the board as found,
        // and a wake of the board the tool knows is no new connection.
        Cells atConnect = boardAtConnect();
        atConnect[40] += int(&c - cases);
        ASSERT_NO_FATAL_FAILURE(connectWith(atConnect));
        // Changed on the board since connect; the restore reads the board first.
        board.setEeprom(Cell::Soglia_Comm, 30);
        board.setEeprom(Cell::Soglia_Lim, 65);
        if (c.limiterWorn)
            board.storeWrongValue(Cell::Soglia_Lim, 70);
        restore();
        board.storeWrongValue(Cell::Soglia_Lim, -1);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(steps().size(), 1u);
    }
}

// A write cut short: the cell whose write went out without a reply may hold its value; the
// cells the operation meant to change and never sent are told as not sent, so nothing asked for
// drops out of the journal.
TEST_F(JournalSourcesTest, AWriteCutShortIsUnconfirmedAtItsCellAndNotSentAfterIt)
{
    const struct {
        const char *what;
        Op op;
        // From the operation's first transaction: where the reply is lost, or where the board
        // falls silent (negative: not at all).
        int replyLostAt;
        int silentFrom;
        std::vector<RowView> rows;
    } cases[] = {
        // Two transactions a cell: 19 is cell 9's value, 18 its address.
        {"load, the reply to cell 9's value lost",
         Op::LoadFour, 19, -1,
         {{"load FOUR.VPE", 2, 17, 100, Stored},
          {"load FOUR.VPE", 9, 66, 101, Unconfirmed},
          {"load FOUR.VPE", 20, 143, 102, NotSent},
          {"load FOUR.VPE", 35, 248, 103, NotSent}}},
        {"load, the board silent from cell 9's address",
         Op::LoadFour, -1, 18,
         {{"load FOUR.VPE", 2, 17, 100, Stored},
          {"load FOUR.VPE", 9, 66, 101, NotSent},
          {"load FOUR.VPE", 20, 143, 102, NotSent},
          {"load FOUR.VPE", 35, 248, 103, NotSent}}},
        // 47 is Soglia_Comm's value (cell 23).
        {"reset, the reply to Soglia_Comm's value lost",
         Op::Reset, 47, -1,
         {{"reset", Cell::Heating, 136, 137, Stored},
          {"reset", Cell::Soglia_Comm, 25, 30, Unconfirmed},
          {"reset", 41, 34, 200, NotSent}}},
        // After the 42 reads of the board, the first write's value.
        {"restore, the reply to the first value lost", Op::Restore, 42 + 1, -1,
         {{"restore as found", Cell::Soglia_Comm, 30, 25, Unconfirmed},
          {"restore as found", Cell::Soglia_Lim, 65, 60, NotSent}}},
    };
    work.write("FOUR.VPE", fileBytes("four changed", fourChanged()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(connectWith(boardAtConnect()));
        if (c.op == Op::Restore) {
            board.setEeprom(Cell::Soglia_Comm, 30);
            board.setEeprom(Cell::Soglia_Lim, 65);
        }
        {
            // The time-out after the fault passes at once.
            SteppingClock clock(1000);
            ClockScope scope(&clock);
            if (c.replyLostAt >= 0)
                board.replyLostAt(board.transactionCount() + c.replyLostAt);
            if (c.silentFrom >= 0)
                board.silentFrom(board.transactionCount() + c.silentFrom);
            run(c.op);
            board.replyLostAt(-1);
            board.silentFrom(-1);
        }
        EXPECT_FALSE(bench->session->linkOnLine());
        EXPECT_TRUE(successes().empty());
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(steps().size(), 1u);
    }
}

TEST_F(JournalSourcesTest, AJournalFolderThatCannotBeWrittenDoesNotStopALoadAndIsToldOnce)
{
    ASSERT_NO_FATAL_FAILURE(connectWith(boardAtConnect()));
    // A file where the folder should be.
    work.write("journal", "not a folder");
    work.write("AUDI.VPE", fileBytes("Audi A4", twoChanged()));
    work.write("BACK.VPE", fileBytes("as before", boardAtConnect()));

    load("AUDI.VPE");
    EXPECT_EQ(boardCells(), twoChanged());
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    const std::vector<QString> told = failures();
    ASSERT_EQ(told.size(), 1u);
    // In the fitter's language (the bench runs in Italian, as the shipped VUPE.CFG chooses).
    EXPECT_TRUE(told[0].startsWith(QString::fromUtf8("Il registro delle modifiche non può essere "
                                                     "scritto in ")
                                   + QDir::toNativeSeparators(journal().filePath())))
        << told[0].toStdString();

    // The next change is kept too, and not told again.
    forget();
    load("BACK.VPE");
    EXPECT_EQ(boardCells(), boardAtConnect());
    EXPECT_EQ(successes(), std::vector<QString>{DoneText});
    EXPECT_TRUE(failures().empty());
    EXPECT_EQ(rows(), (std::vector<RowView>{
                          {"load AUDI.VPE", Cell::Soglia_Comm, 25, 30, Stored},
                          {"load AUDI.VPE", Cell::Soglia_Lim, 60, 65, Stored},
                          {"load BACK.VPE", Cell::Soglia_Comm, 30, 25, Stored},
                          {"load BACK.VPE", Cell::Soglia_Lim, 65, 60, Stored},
                      }));
    // One step each.
    EXPECT_EQ(steps().size(), 2u);
    EXPECT_TRUE(QFileInfo(work.path("journal")).isFile()) << "the file in its place left alone";
}

// A new board is a new connection with a journal of its own, named like its set's file; the same
// board after the ignition is turned off and on keeps its journal.
TEST_F(JournalSourcesTest, EachNewBoardStartsAJournalNamedLikeItsSetAndTheSameBoardKeepsIts)
{
    // Files of other connections in the coming minute have taken the plain names in the as-found
    // folder only (a connection that changed nothing has no journal file): the journal must
    // still take its set's name.
    const QDateTime now = QDateTime::currentDateTime();
    QDir().mkpath(work.path("as-found"));
    for (int s = 0; s < 60; ++s)
        work.write("as-found/" + now.addSecs(s).toString("yyyy-MM-dd_HHmmss") + ".VPE", "taken");

    work.write("AUDI.VPE", fileBytes("Audi A4", twoChanged()));
    work.write("BACK.VPE", fileBytes("as before", boardAtConnect()));
    ASSERT_NO_FATAL_FAILURE(connectWith(boardAtConnect()));
    const QString first = journal().filePath();
    EXPECT_EQ(first.toStdString(), journalFileOfTheSet().toStdString());
    load("AUDI.VPE");
    ASSERT_EQ(rows().size(), 2u);

    // The ignition off and on: the board holds what the tool knew.
    ASSERT_NO_FATAL_FAILURE(goOffLine());
    ASSERT_NO_FATAL_FAILURE(wakeAndRead());
    EXPECT_EQ(journal().filePath().toStdString(), first.toStdString());
    load("BACK.VPE");
    EXPECT_EQ(rows(), (std::vector<RowView>{
                          {"load AUDI.VPE", Cell::Soglia_Comm, 25, 30, Stored},
                          {"load AUDI.VPE", Cell::Soglia_Lim, 60, 65, Stored},
                          {"load BACK.VPE", Cell::Soglia_Comm, 30, 25, Stored},
                          {"load BACK.VPE", Cell::Soglia_Lim, 65, 60, Stored},
                      }));
    EXPECT_EQ(fileLines(first).size(), 6);   // the header, four rows, the end

    // Another board.
    ASSERT_NO_FATAL_FAILURE(goOffLine());
    Cells other = boardAtConnect();
    other[Cell::Soglia_Comm] = 40;
    ASSERT_NO_FATAL_FAILURE(connectWith(other));
    const QString second = journal().filePath();
    EXPECT_EQ(second.toStdString(), journalFileOfTheSet().toStdString());
    EXPECT_NE(second.toStdString(), first.toStdString());
    load("AUDI.VPE");
    EXPECT_EQ(rows(), (std::vector<RowView>{
                          {"load AUDI.VPE", Cell::Soglia_Comm, 40, 30, Stored},
                          {"load AUDI.VPE", Cell::Soglia_Lim, 60, 65, Stored},
                      }));
    const QStringList lines = fileLines(second);
    ASSERT_EQ(lines.size(), 4) << lines.join("|").toStdString();
    EXPECT_EQ(withoutTime(lines[1]), "load AUDI.VPE,23,Soglia_Comm,40,4000 RPM,30,3000 RPM,stored");
    // The first board's journal is left as it was.
    EXPECT_EQ(fileLines(first).size(), 6);
}

} // namespace
