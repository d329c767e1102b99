// Numbers and dates in the fitter's language: one decimal separator per language in every
// window, each quantity at one precision, the report's date in the language's form; the files
// keep a point.
#include "core/board_addresses.h"
#include "core/cell_texts.h"
#include "core/text_forms.h"
#include "files/journal.h"
#include "files/report.h"
#include "kes_window_fixture.h"
#include "shell/translations.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kestest;

namespace {

// Compares shown texts with literal Italian and English ones, first from the formatting functions
// alone and then from the controls of the whole window. The language is one setting for the whole
// process: a test sets it, and the texts formed afterwards follow it. This fixture therefore goes
// back to English after each test, so that no later test inherits Italian. The window's tests use
// a fixture of their own and change the language through its radio buttons, then read the board
// again. The journal's line is the counterpart, since it must not follow the language at all.
class ShownNumbersTest : public ::testing::Test {
protected:
    void TearDown() override { useLanguage(QStringLiteral("en")); }
};

// Each shown form as the window shows it, in Italian and in English.
TEST_F(ShownNumbersTest, EachQuantityHasOnePrecisionAndTheLanguagesSeparator)
{
    CellUnits units;
    units.volt = QStringLiteral("Volt");
    units.speed = QStringLiteral("RPM");
    // The raw values become volts as raw * 5 / 256: 40 gives 0.78125, shown as 0.781, and 255
    // gives 4.980, never a full 5. The step-motor speeds are 40 / raw, so 3 gives 13.333 and 200
    // gives 0.200.
    const struct {
        const char *what;
        // A function and not a finished text: it has to run after the loop below has set the
        // language.
        std::function<QString()> shown;
        // The number in the voltage calls is a least width for the digits: 7 puts two blanks
        // before "2,500", 1 adds none.
        const char *italian;
        const char *english;
    } cases[] = {
        {"a lambda voltage", [] { return voltsText(5, 5, "Volt"); }, "0,098 Volt", "0.098 Volt"},
        {"a TPS voltage", [] { return voltsText(40, 1, "Volt"); }, "0,781 Volt", "0.781 Volt"},
        {"the highest voltage", [] { return voltsText(255, 1, "Volt"); }, "4,980 Volt",
         "4.980 Volt"},
        {"a padded voltage", [] { return voltsText(128, 7, "Volt"); }, "  2,500 Volt",
         "  2.500 Volt"},
        {"a threshold", [] { return thresholdVoltsText(13, "Soglia", "Volt"); },
         "Soglia: 0,254 Volt", "Soglia: 0.254 Volt"},
        {"a step-motor speed", [] { return speedText(3); }, "13,333", "13.333"},
        {"a slow step-motor speed", [] { return speedText(200); }, "0,200", "0.200"},
        {"a probe range", [] { return tenthsText(8); }, "0,8", "0.8"},
        {"a probe range's end", [] { return tenthsText(16); }, "1,6", "1.6"},
        {"an engine speed, no thousands separator", [] { return engineSpeedText(35); }, "3500",
         "3500"},
        {"a cell as a table shows it", [&] { return cellShownText(Cell::SogliaLambda, 128, units); },
         "2,500 Volt", "2.500 Volt"},
        {"a speed cell", [&] { return cellShownText(Cell::SpeedMaxOpen, 55, units); }, "0,727",
         "0.727"},
        {"the files' volts", [] { return volts(16); }, "0.313", "0.313"},
    };
    // Both languages run over the same cases, so a text that stays the same, as the files' volts
    // do, shows that the language does not reach it.
    for (const char *language : {"it", "en"}) {
        ASSERT_TRUE(useLanguage(QString::fromLatin1(language)));
        const bool italian = QLatin1String(language) == QLatin1String("it");
        for (const auto &c : cases)
            EXPECT_EQ(c.shown().toStdString(), italian ? c.italian : c.english)
                << c.what << " in " << language;
    }
}

TEST_F(ShownNumbersTest, TheJournalsFileKeepsAPointInEveryLanguage)
{
    JournalRow row;
    // A fixed offset of 3600 seconds gives +01:00 on any machine, whatever its own time zone.
    row.time = QDateTime(QDate(2026, 12, 24), QTime(9, 14, 3, 250), QTimeZone(3600));
    row.source = QStringLiteral("SogliaLambdaScrollBar");
    row.cell = Cell::SogliaLambda;
    // The row holds raw values only; the line writes each beside its volts, 16 as 0.313 and 128 as
    // 2.500.
    row.oldRaw = 16;
    row.newRaw = 128;
    row.outcome = JournalOutcome::Stored;
    CellUnits units;
    units.volt = QStringLiteral("Volt");
    // Set before the line is made, so a decimal comma would show up in it, where it would also
    // split a field.
    ASSERT_TRUE(useLanguage(QStringLiteral("it")));
    EXPECT_EQ(journalCsvLine(row, units).toStdString(),
              "2026-12-24T09:14:03.250+01:00,SogliaLambdaScrollBar,13,SogliaLambda,16,0.313 Volt,"
              "128,2.500 Volt,stored\r\n");
    // And what the window shows of the same row is Italian again.
    EXPECT_EQ(cellShownText(Cell::SogliaLambda, 128, units).toStdString(), "2,500 Volt");
}

TEST_F(ShownNumbersTest, TheReportsHeaderHasTheLanguagesDate)
{
    // A 24th cannot be a month, so swapped day and month cannot pass unseen.
    const QDate christmasEve(2026, 12, 24);
    const QTime morning(9, 14, 3);
    const struct {
        const char *language;
        const char *start;   // the time zone's name follows
    } cases[] = {
        {"it", "Kestrilon Ver 1.5 - 24/12/26 - 09:14:03 "},
        {"en", "Kestrilon Ver 1.5 - 12/24/26 - 9:14:03 AM "},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(useLanguage(QString::fromLatin1(c.language)));
        const QString header = report::headerLine("Kestrilon Ver 1.5", christmasEve, morning);
        EXPECT_TRUE(header.startsWith(QString::fromLatin1(c.start))) << header.toStdString();
        // The zone's name depends on the machine, so only its presence is checked: something must
        // follow the fixed start.
        EXPECT_GT(header.size(), qsizetype(qstrlen(c.start))) << "the time zone";
        // The month stays a number in both languages.
        EXPECT_FALSE(header.contains("Dec")) << header.toStdString();
    }
}

// Adds nothing to the window's fixture; the name of its own keeps these tests in a separate suite.
class ShownNumbersInTheWindowTest : public WindowOnBoardTest {};

// The shipped dictionary's Italian, then its English on the "Various" page: the pages' values,
// the editors and the probe ranges all take the language's separator.
TEST_F(ShownNumbersInTheWindowTest, EveryPageShowsTheLanguagesNumbers)
{
    board.withModel([](sim::BoardModel &m) {
        m.holdLambda(5);   // 0.098 V
        m.holdTps(40);     // 0.781 V
    });
    // Raw values for the editors: 128 shows as 2.500, 10 as 0.195, 51 as 0.996, and the speed 55
    // as 40 / 55 = 0.727.
    const std::map<int, int> cells = {{Cell::ConfigFlags, 0x04}, {Cell::Soglia_TPS, 128},
                                      {Cell::TPSHyst, 10},       {Cell::SogliaLambda, 51},
                                      {Cell::SpeedMaxOpen, 55}};
    const struct {
        int item;   // of RadioLanguage
        const char *code;
        const char *unit;
        const char *decimal;
    } languages[] = {{0, "it", "Volt", ","}, {1, "en", "Volts", "."}, {0, "it", "Volt", ","}};
    // Italian comes twice, so the way back from English is tested as well as the way there.
    for (const auto &l : languages) {
        SCOPED_TRACE(l.code);
        main->Var.RadioLanguage->button(l.item)->click();
        ASSERT_EQ(currentLanguage(), l.code);
        // The cells are read again after the switch, and the tick brings the live voltages, so
        // both are formed in the language just chosen.
        readWith(cells);
        tick();
        // Swaps the point of a bare number for the language's separator and adds the unit. The
        // probe ranges below are put together by hand instead, because their ".." must stay as it
        // is.
        auto shown = [&](const char *value) {
            return QString::fromLatin1(value).replace('.', QString::fromLatin1(l.decimal)) + " "
                   + l.unit;
        };
        EXPECT_EQ(main->Mon.Lam_Label_Vol->text(), shown("0.098"));
        EXPECT_EQ(main->Mon.TPS_Volts_Panel->Caption(), shown("0.781"));
        // Only the end is compared; the words before the colon are left open.
        EXPECT_TRUE(main->Cal.InfoLambdaLabel->text().endsWith(": " + shown("0.098")))
            << main->Cal.InfoLambdaLabel->text().toStdString();
        EXPECT_TRUE(main->Cal.InfoTPSLabel->text().endsWith(": " + shown("0.781")))
            << main->Cal.InfoTPSLabel->text().toStdString();
        // The label before the colon comes from the dictionary line the window has loaded, so it
        // changes with the language too.
        EXPECT_EQ(main->Eng.Soglia_TPS_Edit->text(), main->line(8) + ": " + shown("2.500"));
        EXPECT_EQ(main->Res.TPSHystEdit->text(), main->line(8) + ": " + shown("0.195"));
        EXPECT_EQ(main->Res.SogliaLambdaEdit->text(), main->line(8) + ": " + shown("0.996"));
        // The speed's editor shows the number alone, without a unit.
        EXPECT_EQ(main->Res.SpeedMaxOpenEdit->text(),
                  QString("0.727").replace('.', QString::fromLatin1(l.decimal)));
        EXPECT_EQ(main->Eng.RadioLambda->itemText(0),
                  QString(" 0..0") + l.decimal + "8 " + l.unit);
        EXPECT_EQ(main->Eng.RadioLambda->itemText(1),
                  QString(" 0") + l.decimal + "8..1" + l.decimal + "6 " + l.unit);
    }
}

} // namespace
