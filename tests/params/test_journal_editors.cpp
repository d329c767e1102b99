// The journal rows of the three parameter pages' editors against the simulated board: each change
// of the user's hand is one step named by its control, with the old and new value of every cell
// it changed and what became of each write; a change refused off line is written down as not
// sent; a change the tool made itself, or made while a full read is due, is no row at all.
#include "kes_pages_fixture.h"

#include "core/board_addresses.h"
#include "files/journal.h"
#include "link/board_session.h"
#include "sim/board_simulator.h"
#include "widgets/combobox.h"
#include "widgets/radiogroup.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace kestest;

namespace {

using Cells = std::map<int, int>;
// Short names for the outcomes, so that the tables of expected rows below stay readable on one
// line each.
constexpr JournalOutcome Stored = JournalOutcome::Stored;
constexpr JournalOutcome Differs = JournalOutcome::Differs;
constexpr JournalOutcome NotSent = JournalOutcome::NotSent;

// A journal row without its time and step.
struct Row {
    QString source;
    int cell;
    // Empty when the old value was never read. That is not the same as a known old value of 0, and
    // the comparison keeps the two apart.
    std::optional<int> oldRaw;
    int newRaw;
    JournalOutcome outcome;
    // Compares member by member, so one EXPECT_EQ on two vectors checks the number of rows, their
    // order and every member.
    friend bool operator==(const Row &, const Row &) = default;
};

// googletest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the same namespace as Row.
void PrintTo(const Row &r, std::ostream *os)
{
    *os << "{" << r.source.toStdString() << ", cell " << r.cell << ", old "
        << (r.oldRaw ? std::to_string(*r.oldRaw) : std::string("not known")) << ", new "
        << r.newRaw << ", " << journalOutcomeName(r.outcome).toStdString() << "}";
}

// The rows from the first-th on.
std::vector<Row> rowsFrom(const Journal &journal, std::size_t first = 0)
{
    std::vector<Row> out;
    const auto &rows = journal.rows();
    // A first equal to the number of rows gives an empty vector. The tests rely on this: they take
    // the size before a change and read from there, so a change that wrote nothing compares equal
    // to an empty list.
    for (std::size_t i = first; i < rows.size(); ++i) {
        const JournalRow &r = rows[i];
        // The old value is rebuilt as an optional of int, the type Row compares; one that is not
        // known stays empty instead of turning into a number.
        out.push_back({r.source, r.cell, r.oldRaw ? std::optional<int>(*r.oldRaw) : std::nullopt,
                       r.newRaw, r.outcome});
    }
    return out;
}

// One record of an RFC 4180 line (no line breaks inside fields here).
QStringList csvFields(const QString &line)
{
    // A small state machine: inside quotes a comma is text, outside it ends the field. For example
    // a,"b,c" gives the two fields a and b,c, and "x""y" gives the one field x"y.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A doubled quote stands for one quote of the text, so it must be tested before the
            // closing quote. The extra step of i skips the second of the pair, which would
            // otherwise be taken as the end of the quoted part.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here. A line ending in a comma therefore
    // gives an empty last field, and an empty line gives one empty field.
    fields << field;
    return fields;
}

void clickItem(TRadioGroup *radio, int item)
{
    // A fatal failure leaves only this helper, not the test that called it: the null button is not
    // touched, but the caller goes on to its own checks.
    ASSERT_NE(radio->button(item), nullptr) << "no item " << item;
    radio->button(item)->click();
}

// One change by the user's hand, and the rows it must give, written out.
struct EditorCase {
    const char *name;
    Cells shown;   // put on the board and read into the pages first
    // Takes the bench as an argument instead of capturing it, so the table can be built outside
    // the fixture.
    std::function<void(PageBench &)> act;
    // In the order the cells are written, since the vectors are compared place by place. A cell
    // that already holds the new value has no row here.
    std::vector<Row> rows;
    // The cells of those rows as the file shows them: the name, the old and the new shown form.
    std::vector<std::array<const char *, 3>> fileForms;
};

// Adds two views of the journal to the pages and the simulated board of the base fixture, the rows
// in memory and the lines of the file, and a list that moves each editor once.
class JournalEditorsTest : public PagesOnBoardTest {
protected:
    // Goes through the bench at each call, so it still gives the right journal after a test has
    // replaced the bench. A reference kept from before such a replacement would dangle.
    const Journal &journal() const { return *bench->procs.journal; }

    // The journal file of the connection the fixture's wake started: the only file in its folder.
    QString journalFile() const
    {
        const QDir folder(work.path("journal"));
        const QStringList files = folder.entryList({QStringLiteral("*.csv")}, QDir::Files);
        // No file and more than one file both give an empty name, which the caller must test for
        // before it trusts the lines.
        return files.size() == 1 ? folder.filePath(files.front()) : QString();
    }
    QStringList journalLines() const
    {
        QFile f(journalFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Splits on CR LF only, so a file with bare line feeds would come out as one long line and
        // fail the count. The end of the last row leaves an empty piece behind it, which is
        // dropped so that the size is the number of lines.
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    // One change the user makes on an editor, named as the journal must name it.
    struct Change {
        const char *name;
        // Holds plain pointers to the controls, so a list of changes must not outlive the bench it
        // was made from.
        std::function<void()> make;
    };
    // Every editor of the three pages, each moved off what it shows.
    std::vector<Change> oneChangeEach()
    {
        // The item shown is read when the change is made, not when the list is built, so earlier
        // changes in the list are taken into account. Item 0 goes to 1, and whatever else is shown
        // goes to 0.
        auto flip = [](const char *name, TRadioGroup *r) {
            return Change{name, [r] { clickItem(r, r->ItemIndex() == 0 ? 1 : 0); }};
        };
        // Moves down if the bar's range allows it, otherwise up: with a minimum of 0 and a step of
        // 1, 20 goes to 19 and 0 goes to 1. A bar standing at its maximum thus still moves.
        auto nudge = [](const char *name, QScrollBar *b, int by = 1) {
            return Change{name, [b, by] {
                              b->setValue(b->value() - by >= b->minimum() ? b->value() - by
                                                                          : b->value() + by);
                          }};
        };
        // Uses the spin box's own step, as its arrows do, so the change lands on a value the
        // control can show; at the minimum it steps up instead.
        auto step = [](const char *name, QSpinBox *s) {
            return Change{name, [s] { s->stepBy(s->value() > s->minimum() ? -1 : 1); }};
        };
        // The remainder keeps the index among the presets: with 18 of them, 17 wraps to 0, and an
        // index of -1 would give 0. An entry past the presets, such as index 3 of a combo with
        // three, is left for a preset too, here 1.
        auto next = [](const char *name, TComboBox *c, int presets) {
            return Change{name, [c, presets] { c->setItemIndex((c->ItemIndex() + 1) % presets); }};
        };
        SwitchPage &sw = bench->Sw;
        EnginePage &eng = bench->Eng;
        ReservedPage &res = bench->Res;
        // The list includes the Reserved page, so a test that runs it turns the service mode on
        // first. A new editor needs its line here to have its name checked both on line and off
        // line.
        return {
            flip("RadioEmergenza", sw.RadioEmergenza),
            flip("RadioCommutazione", sw.RadioCommutazione),
            flip("RadioLimitatore", sw.RadioLimitatore),
            flip("RadioCUTOFF", sw.RadioCUTOFF),
            flip("RadioTemp", sw.RadioTemp),
            next("RPMOptionCombo", sw.RPMOptionCombo, 18),
            nudge("Soglia_Comm_Scrollbar", sw.Soglia_Comm_Scrollbar),
            nudge("Soglia_Lim_Scrollbar", sw.Soglia_Lim_Scrollbar),
            nudge("SogliaRestoreScrollbar", sw.SogliaRestoreScrollbar),
            nudge("TempScrollbar", sw.TempScrollbar),
            step("CUTStepSpin", sw.CUTStepSpin),
            step("InibitionSpin", sw.InibitionSpin),

            flip("RadioTPS", eng.RadioTPS),
            nudge("Soglia_TPS_Scrollbar", eng.Soglia_TPS_Scrollbar),
            flip("RadioLambda", eng.RadioLambda),
            nudge("HeatingScrollbar", eng.HeatingScrollbar),
            flip("RadioEmulation", eng.RadioEmulation),
            step("TimeHSpin", eng.TimeHSpin),
            step("TimeLSpin", eng.TimeLSpin),
            step("Def_MAX_Spin", eng.Def_MAX_Spin),
            step("Def_Min_Spin", eng.Def_Min_Spin),
            next("ComboGuida", eng.ComboGuida, 3),
            next("ComboFascia", eng.ComboFascia, 3),
            // The bar takes whole steps of 25.
            nudge("BoostTimeScrollBar", eng.BoostTimeScrollBar, 25),
            step("BoostStepSpin", eng.BoostStepSpin),

            step("SpinOpenMax", res.SpinOpenMax),
            step("SpinCloseMax", res.SpinCloseMax),
            step("SpinCloseMin", res.SpinCloseMin),
            step("SpinOpenMin", res.SpinOpenMin),
            nudge("SogliaLambdaScrollBar", res.SogliaLambdaScrollBar),
            nudge("TPSHystScrollBar", res.TPSHystScrollBar),
            nudge("SpeedMaxOpenScrollBar", res.SpeedMaxOpenScrollBar),
            nudge("SpeedMaxCloseScrollBar", res.SpeedMaxCloseScrollBar),
            nudge("SpeedMinOpenScrollBar", res.SpeedMinOpenScrollBar),
            nudge("SpeedMinCloseScrollBar", res.SpeedMinCloseScrollBar),
        };
    }
};

// Chosen against the bands of ComboFascia: band 1 is 15, 10, 30, 20 for the same cells and differs
// in all four, while band 0 differs only in OpenMin, 15 against 16. One window so serves both the
// case of four rows and the case of one.
const Cells CustomWindow{{Cell::CloseMax, 5}, {Cell::CloseMin, 0}, {Cell::OpenMax, 15}, {Cell::OpenMin, 16}};

std::vector<EditorCase> userChanges()
{
    // The rows give cell numbers as literals, so a changed address constant fails here. Some
    // values traced: TimeH counts 25 ms, so 150 ms is 6; the RPM constant is split over two cells,
    // 0x61A8 being 25000 and 0x208D being 8333; the inverted probe adds bit 6 to ConfigFlags, 0x04
    // to 0x44, and keeps bit 2.
    return {
        {"a spin: TimeHSpin from 100 to 150 ms",
         {{Cell::TimeH, 4}},
         [](PageBench &m) { m.Eng.TimeHSpin->setValue(150); },
         {{"TimeHSpin", 17, 4, 6, Stored}},
         {{"TimeH", "100", "150"}}},
        {"a scroll bar: Soglia_Comm_Scrollbar from 20 to 35",
         {{Cell::Soglia_Comm, 20}},
         [](PageBench &m) { m.Sw.Soglia_Comm_Scrollbar->setValue(35); },
         {{"Soglia_Comm_Scrollbar", 23, 20, 35, Stored}},
         {{"Soglia_Comm", nullptr, nullptr}}},
        {"a radio of the option byte: RadioEmergenza disabled clears bit 0 of 0x1D",
         {{Cell::OptionFlags, 0x1D}},
         [](PageBench &m) { clickItem(m.Sw.RadioEmergenza, 1); },
         {{"RadioEmergenza", 30, 0x1D, 0x1C, Stored}},
         {{"OptionFlags", "0x1D", "0x1C"}}},
        {"a preset combo of four cells: ComboFascia band 1 from a custom window",
         CustomWindow,
         [](PageBench &m) { m.Eng.ComboFascia->setItemIndex(1); },
         {{"ComboFascia", 2, 5, 15, Stored},
          {"ComboFascia", 7, 0, 10, Stored},
          {"ComboFascia", 3, 15, 30, Stored},
          {"ComboFascia", 8, 16, 20, Stored}},
         {{"CloseMax", "5", "15"}, {"CloseMin", "0", "10"}, {"OpenMax", "15", "30"},
          {"OpenMin", "16", "20"}}},
        {"ComboFascia band 0 from a window that differs from it in one cell: one row",
         CustomWindow,
         [](PageBench &m) { m.Eng.ComboFascia->setItemIndex(0); },
         {{"ComboFascia", 8, 16, 15, Stored}},
         {{"OpenMin", "16", "15"}}},
        {"the RPM option: RPMOptionCombo 6 cylinders 1 coil, the code and the constant",
         {{Cell::RPMOption, 0x42}, {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8}},
         [](PageBench &m) { m.Sw.RPMOptionCombo->setItemIndex(10); },
         {{"RPMOptionCombo", 32, 0x42, 0x61, Stored},
          {"RPMOptionCombo", 21, 0x61, 0x20, Stored},
          {"RPMOptionCombo", 22, 0xA8, 0x8D, Stored}},
         {{"RPMOption", nullptr, nullptr}, {"RPMConstHigh", "97", "32"},
          {"RPMConstLow", "168", "141"}}},
        {"the probe type: RadioLambda inverted, three cells one of them a bit field",
         {{Cell::SogliaLambda, 20}, {Cell::ConfigFlags, 0x04}, {Cell::Emulation, 8}},
         [](PageBench &m) { clickItem(m.Eng.RadioLambda, 3); },
         {{"RadioLambda", 29, 8, 4, Stored},
          {"RadioLambda", 20, 0x04, 0x44, Stored},
          {"RadioLambda", 13, 20, 179, Stored}},
         {{"Emulation", "0x08", "0x04"}, {"ConfigFlags", "0x04", "0x44"},
          {"SogliaLambda", nullptr, nullptr}}},
        {"the Reserved page in the service mode: SpinOpenMax from 15 to 20",
         {{Cell::OpenMax, 15}},
         [](PageBench &m) { m.Res.SpinOpenMax->setValue(20); },
         {{"SpinOpenMax", 3, 15, 20, Stored}},
         {{"OpenMax", "15", "20"}}},
        // The end of the bar would be a speed of 0: the bar is moved back one and the handler
        // runs again inside the change, writing the same value once more. One row.
        {"the Reserved page: SpeedMaxOpenScrollBar to its end stops one short",
         {{Cell::SpeedMaxOpen, 40}},
         [](PageBench &m) { m.Res.SpeedMaxOpenScrollBar->setValue(255); },
         {{"SpeedMaxOpenScrollBar", 5, 40, 1, Stored}},
         {{"SpeedMaxOpen", nullptr, nullptr}}},
    };
}

TEST_F(JournalEditorsTest, EachChangeOfTheUsersHandGivesItsRowsNamedByTheControl)
{
    // Needed by the cases that move the controls of the Reserved page.
    bench->serviceMode = true;
    std::vector<Row> all;
    std::vector<std::array<const char *, 3>> forms;
    for (const EditorCase &c : userChanges()) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        // Taken after the read, so only the rows of the change itself are compared. A row the read
        // added would still be caught by the count of lines in the file below.
        const std::size_t before = journal().rows().size();
        c.act(*bench);
        EXPECT_FALSE(board.transactions().empty());
        EXPECT_EQ(rowsFrom(journal(), before), c.rows);
        // One step of undo per change.
        for (std::size_t i = before + 1; i < journal().rows().size(); ++i)
            EXPECT_EQ(journal().rows()[i].step, journal().rows()[before].step);
        // The expected rows are gathered, not the recorded ones, so the file is held against the
        // same literals. Both lists are later indexed together: a case must give one entry in
        // fileForms for each of its rows.
        all.insert(all.end(), c.rows.begin(), c.rows.end());
        forms.insert(forms.end(), c.fileForms.begin(), c.fileForms.end());
    }
    EXPECT_TRUE(host.errorReports.empty());

    // The file holds the same rows, in the same order, each whole.
    ASSERT_FALSE(journalFile().isEmpty()) << "one journal file in " << work.path("journal").toStdString();
    const QStringList lines = journalLines();
    // One line more than the rows, for the header. Fatal, because the loop below takes a line for
    // each expected row without checking again.
    ASSERT_EQ(lines.size(), qsizetype(all.size()) + 1);
    EXPECT_EQ(lines.front(), QStringLiteral("time,source,cell,name,old_raw,old_shown,new_raw,new_shown,outcome"));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(lines.at(qsizetype(i) + 1).toStdString());
        const QStringList f = csvFields(lines.at(qsizetype(i) + 1));
        // Fatal as well, since the fields are indexed up to 8. Field 0, the time, differs from run
        // to run and is not compared.
        ASSERT_EQ(f.size(), 9);
        EXPECT_EQ(f[1], all[i].source);
        EXPECT_EQ(f[2], QString::number(all[i].cell));
        EXPECT_EQ(f[3], QString::fromLatin1(forms[i][0]));
        // Reads the old value without a test, so each case of userChanges must have a known one.
        EXPECT_EQ(f[4], QString::number(*all[i].oldRaw));
        EXPECT_EQ(f[6], QString::number(all[i].newRaw));
        // The word is fixed because the cases of userChanges all end as Stored; a case with
        // another outcome would need its own word here.
        EXPECT_EQ(f[8], QStringLiteral("stored"));
        // A null first form means the shown text is not checked for this row. The old and the new
        // form must be given together or left out together.
        if (forms[i][1]) {
            EXPECT_EQ(f[5], QString::fromLatin1(forms[i][1]));
            EXPECT_EQ(f[7], QString::fromLatin1(forms[i][2]));
        }
    }
}

TEST_F(JournalEditorsTest, EveryEditorNamesItsRowsOnLineAndOffLine)
{
    bench->serviceMode = true;
    for (const Change &c : oneChangeEach()) {
        SCOPED_TRACE(c.name);
        const std::size_t before = journal().rows().size();
        c.make();
        const std::vector<Row> rows = rowsFrom(journal(), before);
        // Without this check an editor that wrote no row at all would pass, as the loop over its
        // rows would have nothing to look at.
        ASSERT_FALSE(rows.empty()) << "the change gave no row";
        for (const Row &r : rows) {
            EXPECT_EQ(r.source, QString::fromLatin1(c.name));
            EXPECT_EQ(r.outcome, Stored);
            EXPECT_TRUE(r.oldRaw.has_value()) << "every cell was read at the wake";
        }
    }

    // Off line every editor still names what it would have written, and sends nothing.
    goOffLine();
    // The list is built anew and each control moves off what it shows now, so the off line pass
    // does not depend on the values the first pass began with.
    for (const Change &c : oneChangeEach()) {
        SCOPED_TRACE(c.name);
        const std::size_t before = journal().rows().size();
        c.make();
        // Checked after each change and not once at the end, so that the trace of the first
        // failure names the editor that sent something.
        EXPECT_TRUE(board.transactions().empty());
        const std::vector<Row> rows = rowsFrom(journal(), before);
        ASSERT_FALSE(rows.empty()) << "the refused change gave no row";
        for (const Row &r : rows) {
            EXPECT_EQ(r.source, QString::fromLatin1(c.name));
            EXPECT_EQ(r.outcome, NotSent);
        }
    }
    // Goes over the whole journal, so it also covers rows added between the changes, which the two
    // loops above do not look at.
    for (const JournalRow &r : journal().rows())
        EXPECT_NE(r.source, BoardSession::ungroupedSource()) << "cell " << r.cell;
}

TEST_F(JournalEditorsTest, ACellTheBoardDidNotKeepIsToldWhereTheRefreshReadsItBack)
{
    struct Case {
        const char *name;
        Cells shown;
        // The cell that goes wrong, and below it the value it ends up holding whatever is written
        // to it.
        int worn;
        int keeps;
        std::function<void(PageBench &)> act;
        std::vector<Row> rows;
    };
    // A row keeps the value that was sent, not the one found: the bar sends 35, the board holds
    // 70, and the row says new 35 with the outcome Differs. For the combo only the worn cell is
    // marked; the other three stay Stored.
    const Case cases[] = {
        {"Soglia_Comm_Scrollbar, read back by the switch refresh",
         {{Cell::Soglia_Comm, 20}}, Cell::Soglia_Comm, 70,
         [](PageBench &m) { m.Sw.Soglia_Comm_Scrollbar->setValue(35); },
         {{"Soglia_Comm_Scrollbar", 23, 20, 35, Differs}}},
        {"ComboFascia, one worn cell of four, read back by the engine refresh", CustomWindow,
         Cell::OpenMax, 44, [](PageBench &m) { m.Eng.ComboFascia->setItemIndex(1); },
         {{"ComboFascia", 2, 5, 15, Stored},
          {"ComboFascia", 7, 0, 10, Stored},
          {"ComboFascia", 3, 15, 30, Differs},
          {"ComboFascia", 8, 16, 20, Stored}}},
        // The value editors do not read back: an acknowledged write is all there is to go by.
        {"TimeHSpin, not read back", {{Cell::TimeH, 4}}, Cell::TimeH, 9,
         [](PageBench &m) { m.Eng.TimeHSpin->setValue(150); },
         {{"TimeHSpin", 17, 4, 6, Stored}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        // Set only after the read, so that the pages start from the values of the case and the old
        // values in the rows are those.
        board.storeWrongValue(c.worn, c.keeps);
        const std::size_t before = journal().rows().size();
        c.act(*bench);
        // -1 ends the fault, so it cannot reach into the next case. The wrong value already in the
        // cell stays there for the check below.
        board.storeWrongValue(c.worn, -1);
        // Shows that the fault really took hold. This matters most for TimeHSpin, whose row says
        // Stored although the cell holds 9 and not 6.
        EXPECT_EQ(board.eeprom(c.worn), c.keeps);
        EXPECT_EQ(rowsFrom(journal(), before), c.rows);
    }
}

TEST_F(JournalEditorsTest, AChangeRefusedOffLineIsWrittenDownAsNotSentAndNothingGoesOnTheWire)
{
    // One of the cases moves a bar of the Reserved page.
    bench->serviceMode = true;
    struct Case {
        const char *name;
        Cells shown;
        std::function<void(PageBench &)> act;
        std::vector<Row> rows;
    };
    // The values are the ones an on line change would give; only the outcome differs. A flag byte
    // can be worked out off line because it was read before: from 0x1D, clearing bit 0 gives 0x1C.
    const Case cases[] = {
        {"a spin, from its value", {{Cell::TimeH, 4}},
         [](PageBench &m) { m.Eng.TimeHSpin->setValue(150); },
         {{"TimeHSpin", 17, 4, 6, NotSent}}},
        {"a scroll bar of the Reserved page", {{Cell::TPSHyst, 40}, {Cell::ConfigFlags, 0x04}},
         [](PageBench &m) { m.Res.TPSHystScrollBar->setValue(0); },
         {{"TPSHystScrollBar", 12, 40, 0, NotSent}}},
        {"an option radio, from the byte the record holds", {{Cell::OptionFlags, 0x1D}},
         [](PageBench &m) { clickItem(m.Sw.RadioEmergenza, 1); },
         {{"RadioEmergenza", 30, 0x1D, 0x1C, NotSent}}},
        {"the band, from its table", CustomWindow,
         [](PageBench &m) { m.Eng.ComboFascia->setItemIndex(1); },
         {{"ComboFascia", 2, 5, 15, NotSent},
          {"ComboFascia", 7, 0, 10, NotSent},
          {"ComboFascia", 3, 15, 30, NotSent},
          {"ComboFascia", 8, 16, 20, NotSent}}},
        {"the band, a cell it already holds is no row", CustomWindow,
         [](PageBench &m) { m.Eng.ComboFascia->setItemIndex(0); },
         {{"ComboFascia", 8, 16, 15, NotSent}}},
        {"the RPM option, from its table",
         {{Cell::RPMOption, 0x42}, {Cell::RPMConstHigh, 0x61}, {Cell::RPMConstLow, 0xA8}},
         [](PageBench &m) { m.Sw.RPMOptionCombo->setItemIndex(10); },
         {{"RPMOptionCombo", 32, 0x42, 0x61, NotSent},
          {"RPMOptionCombo", 21, 0x61, 0x20, NotSent},
          {"RPMOptionCombo", 22, 0xA8, 0x8D, NotSent}}},
        {"the style, from its preset", {{Cell::SogliaLambda, 20}, {Cell::ConfigFlags, 0x04}},
         [](PageBench &m) { m.Eng.ComboGuida->setItemIndex(2); },
         {{"ComboGuida", 13, 20, 31, NotSent}}},
        {"the probe type, its flags from the byte the record holds",
         {{Cell::SogliaLambda, 20}, {Cell::ConfigFlags, 0x04}, {Cell::Emulation, 8}},
         [](PageBench &m) { clickItem(m.Eng.RadioLambda, 3); },
         {{"RadioLambda", 29, 8, 4, NotSent},
          {"RadioLambda", 20, 0x04, 0x44, NotSent},
          {"RadioLambda", 13, 20, 179, NotSent}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        readWith(c.shown);
        // Off line only after the read, so the old value of each cell is known and appears in the
        // row.
        goOffLine();
        const std::size_t before = journal().rows().size();
        c.act(*bench);
        EXPECT_TRUE(board.transactions().empty());
        EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::NotOnLine);
        EXPECT_EQ(rowsFrom(journal(), before), c.rows);
        // The next case has to read its cells from the board, so the link must be up again. The
        // macro is needed because a fatal failure inside the helper would not by itself stop this
        // test.
        ASSERT_NO_FATAL_FAILURE(wakeAndRead());
        board.clearTransactions();
    }
}

TEST_F(JournalEditorsTest, OffLineBeforeAnyReadAFlagByteNeverKnownIsNoRow)
{
    // A window that never saw the board: nothing is known of any cell.
    bench.reset();
    // The new bench comes after the old one is gone, so the two never share the device path. It
    // has a journal of its own, which is why the checks below can read from its first row.
    bench = std::make_unique<PageBench>(QString::fromStdString(board.devicePath()), benchOptions());
    // The rest of the test has a meaning only off line; on a live link the same clicks would be
    // writes.
    ASSERT_FALSE(bench->session->linkOnLine());

    // Each radio changes part of a shared byte. With the rest of the byte unknown there is no new
    // value to write down, so the click is refused and leaves no row.
    clickItem(bench->Sw.RadioEmergenza, 1);
    clickItem(bench->Eng.RadioTPS, 1);
    EXPECT_EQ(bench->frame.lastErrorCode, ErrorCode::NotOnLine) << "the guard refused them";
    EXPECT_EQ(rowsFrom(journal()), std::vector<Row>{});

    // A value editor knows what it would have written; the old value is not known.
    bench->Eng.TimeHSpin->setValue(150);
    // 150 ms is 6 counts of 25 whatever the cell held, so the new value can be given, with the old
    // one empty and not 0. As this is the whole journal, it shows again that the two radios left
    // nothing.
    EXPECT_EQ(rowsFrom(journal()), (std::vector<Row>{{"TimeHSpin", 17, std::nullopt, 6, NotSent}}));
    EXPECT_TRUE(board.transactions().empty());
}

TEST_F(JournalEditorsTest, NoRowForAChangeWhileAFullReadIsDueNorForTheToolsOwnFill)
{
    bench->serviceMode = true;
    // The tool's own fill moves the controls and raises their change events.
    readWith({{Cell::Soglia_Comm, 20}, {Cell::TimeH, 4}, {Cell::OptionFlags, 0x1D}, {Cell::OpenMax, 15}});
    // Each value differs from the first fill, so the controls really move; a control set to the
    // value it already has would raise no change event and prove nothing.
    readWith({{Cell::Soglia_Comm, 30}, {Cell::TimeH, 8}, {Cell::OptionFlags, 0x1C}, {Cell::OpenMax, 25}});
    // Proves that the fill reached the control, without which an empty journal would say nothing.
    ASSERT_EQ(bench->Sw.Soglia_Comm_Scrollbar->value(), 30);
    EXPECT_EQ(rowsFrom(journal()), std::vector<Row>{});

    // A wake makes the full read due; the changes before it are no one's.
    ASSERT_TRUE(wake());
    // The state the rest of the test depends on: the link is up, but the values on the pages are
    // not yet those of the board.
    ASSERT_TRUE(bench->session->reloadPending());
    // Drops the traffic of the wake itself, so that the check for an empty list sees only what the
    // changes below might send.
    board.clearTransactions();
    const std::size_t before = journal().rows().size();
    // The values differ from what the last fill left: 35 against 30, 150 ms against 200, item 0
    // against item 1, 40 against 25. The changes therefore do reach the handlers, and it is the
    // pending read that holds them back.
    bench->Sw.Soglia_Comm_Scrollbar->setValue(35);
    bench->Eng.TimeHSpin->setValue(150);
    clickItem(bench->Sw.RadioEmergenza, 0);
    bench->Eng.ComboFascia->setItemIndex(2);
    bench->Res.SpinOpenMax->setValue(40);
    EXPECT_TRUE(board.transactions().empty());
    EXPECT_EQ(rowsFrom(journal(), before), std::vector<Row>{});
    // The changes are dropped quietly: besides no traffic and no row, there is no error report
    // either.
    EXPECT_TRUE(host.errorReports.empty());
}

} // namespace
