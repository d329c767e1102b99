// The cells in the words of the pages, from the sections of the shipped dictionary: each cell's
// page and caption beside its name, and a change of a cell, an option byte option by option.
#include "core/board_addresses.h"
#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "core/textfile.h"

#include <gtest/gtest.h>

namespace {

Dictionary shippedSection(QChar key)
{
    Dictionary texts;
    const auto section = dictionary::findSection(
        textfile::readLines(qEnvironmentVariable("KES_DATA_DIR") + "/VUPE.DIZ"), key);
    if (section)
        texts.setSection(*section);
    return texts;
}

const Dictionary &italian()
{
    static const Dictionary texts = shippedSection('1');
    return texts;
}

const Dictionary &english()
{
    static const Dictionary texts = shippedSection('2');
    return texts;
}

struct TitleCase {
    int cell;
    const char *italian;
    const char *english;
};

TEST(CellTitles, NameEachCellByItsPageAndTheCaptionOfItsEditorInTheDictionarysLanguage)
{
    ASSERT_TRUE(italian().isLoaded());
    ASSERT_TRUE(english().isLoaded());
    const TitleCase cases[] = {
        {Cell::Soglia_Comm, "Commutazione > Soglia commutazione (Soglia_Comm)",
         "Switch Parameters > Switch Threshold (Soglia_Comm)"},
        {Cell::Def_MAX, "Parametri motore > Motore passo-passo > Passo MAX (Def_MAX)",
         "Engine Parameters > Step Motor > Default MAX (Def_MAX)"},
        {Cell::SpeedMaxOpen, "Riservato > Velocit\u00e0 MAX apertura (SpeedMaxOpen)",
         "Reserved > Speed MAX Opening (SpeedMaxOpen)"},
        {Cell::SogliaRestore, "Commutazione > CUT OFF > Soglia (SogliaRestore)",
         "Switch Parameters > CUT OFF > Level (SogliaRestore)"},
        // Edited on the "Reserved" page; the driving style only writes a preset into it.
        {Cell::SogliaLambda, "Riservato > Soglia lambda (SogliaLambda)",
         "Reserved > Lambda Threshold (SogliaLambda)"},
        // Several radios edit one byte: each caption, in the order of the page.
        {Cell::OptionFlags,
         "Commutazione > Emergenza, Commutazione, Limitatore, CUT OFF, Sonda temperatura (OptionFlags)",
         "Switch Parameters > Emergency, Switching, Limiter, CUT OFF, Temperature Probe (OptionFlags)"},
        {Cell::ConfigFlags, "Parametri motore > Gestione TPS > Tipo, Tipo sonda lambda (ConfigFlags)",
         "Engine Parameters > TPS Management > Type, Lambda Probe Type (ConfigFlags)"},
        // Written only with the RPM option: its list names it.
        {Cell::RPMConstLow, "Commutazione > Ingresso giri (RPMConstLow)",
         "Switch Parameters > RPM Input Options (RPMConstLow)"},
        // No editor, but the monitor's status panel.
        {Cell::BoardStatus, "Monitor > Stato (BoardStatus)", "Monitor > Status (BoardStatus)"},
        // Nothing on the pages: the name only.
        {24, "Cell_24", "Cell_24"},
        {0, "Cell_00", "Cell_00"},
        {41, "Cell_41", "Cell_41"},
    };
    for (const TitleCase &c : cases) {
        EXPECT_EQ(cellTitle(c.cell, italian()).toStdString(), c.italian) << c.cell;
        EXPECT_EQ(cellTitle(c.cell, english()).toStdString(), c.english) << c.cell;
    }
}

TEST(CellTitles, WithoutADictionaryEveryCellKeepsItsName)
{
    const Dictionary none;
    for (int cell = Cell::FirstAddress; cell <= Cell::LastAddress; ++cell)
        EXPECT_EQ(cellTitle(cell, none).toStdString(), cellName(cell).toStdString()) << cell;
}

struct ChangeCase {
    int cell;
    std::uint8_t from, to;
    QStringList italian;
};

TEST(CellChanges, AnOptionByteListsEachOptionThatDiffersInTheWordsOfItsRadio)
{
    const CellUnits units = cellUnits(italian());
    const ChangeCase cases[] = {
        // 0x1C -> 0x15: emergency on, cut-off off; the limiter and the probe stay on.
        {Cell::OptionFlags, 0x1C, 0x15,
         {"Emergenza: Disattiva -> Attiva", "CUT OFF: Attivo -> Disattivo"}},
        // The switching radio sets its bit with its second item.
        {Cell::OptionFlags, 0x00, 0x02,
         {"Commutazione: In accelerazione -> In decelerazione"}},
        // A bit no radio shows is told as the bytes.
        {Cell::OptionFlags, 0x1C, 0x9C, {"other bits: 0x1C -> 0x9C"}},
        {Cell::OptionFlags, 0x04, 0x84, {"other bits: 0x04 -> 0x84"}},
        // No TPS to a decreasing one, and the probe inverted.
        {Cell::ConfigFlags, 0x00, 0x46,
         {"Gestione TPS: Assente -> Decrescente", "Tipo sonda lambda: Diretta -> Invertita"}},
        // The direction bit without a TPS changes nothing the radio shows.
        {Cell::ConfigFlags, 0x00, 0x02, {"other bits: 0x00 -> 0x02"}},
        {Cell::Emulation, 1, 8, {"Emulazione lambda: Massa -> Standard (0..0,8)"}},
        // A code the radio has no item for.
        {Cell::Emulation, 2, 3, {"Emulazione lambda: Aperto -> 0x03"}},
        {Cell::BoardStatus, 0, 2, {"Stato: NORMALE -> BLOCCATA"}},
        // Any other cell: its values as its editor shows them.
        {Cell::Soglia_Comm, 23, 25, {"2300 RPM -> 2500 RPM"}},
        {Cell::Def_MAX, 27 + 10, 27 + 90, {"10 -> 90"}},
        // Raw 0 and 1 both show 0 ms: the raw values tell them apart.
        {Cell::BoostTime, 0, 1, {"0 ms (0) -> 0 ms (1)"}},
        {24, 7, 9, {"7 -> 9"}},
        // Equal values: nothing differs.
        {Cell::OptionFlags, 0x1C, 0x1C, {}},
        {Cell::Soglia_Comm, 23, 23, {}},
    };
    for (const ChangeCase &c : cases)
        EXPECT_EQ(cellChangeTexts(c.cell, c.from, c.to, italian(), units).join(" | ").toStdString(),
                  c.italian.join(" | ").toStdString())
            << cellName(c.cell).toStdString() << " " << int(c.from) << " -> " << int(c.to);
}

TEST(CellChanges, TheCaptionAndTheItemsAreKeptApartForATable)
{
    const std::vector<CellChange> changes =
        cellChanges(Cell::OptionFlags, 0x1C, 0x15, english(), englishCellUnits());
    const std::vector<CellChange> expected = {{"Emergency", "Disabled", "Enabled"},
                                              {"CUT OFF", "Enabled", "Disabled"}};
    EXPECT_EQ(changes, expected);
    const std::vector<CellChange> plain =
        cellChanges(Cell::TPSHyst, 10, 5, english(), englishCellUnits());
    EXPECT_EQ(plain, (std::vector<CellChange>{{"", "0.195 Volts", "0.098 Volts"}}));
}

// A whole value of an option byte, as the history's table of cells shows it beside another.
TEST(CellOptions, AnOptionByteIsShownByEachOfItsOptions)
{
    const struct {
        int cell;
        std::uint8_t value;
        QStringList italian;
    } cases[] = {
        {Cell::OptionFlags, 0x1C,
         {"Emergenza: Disattiva", "Commutazione: In accelerazione", "Limitatore: Attivo",
          "CUT OFF: Attivo", "Sonda temperatura: Attiva"}},
        {Cell::OptionFlags, 0x15,
         {"Emergenza: Attiva", "Commutazione: In accelerazione", "Limitatore: Attivo",
          "CUT OFF: Disattivo", "Sonda temperatura: Attiva"}},
        // A bit no radio shows, by itself.
        {Cell::OptionFlags, 0x9C,
         {"Emergenza: Disattiva", "Commutazione: In accelerazione", "Limitatore: Attivo",
          "CUT OFF: Attivo", "Sonda temperatura: Attiva", "other bits: 0x80"}},
        {Cell::ConfigFlags, 0x46, {"Gestione TPS: Decrescente", "Tipo sonda lambda: Invertita"}},
        // A code the radio has no item for.
        {Cell::Emulation, 3, {"Emulazione lambda: 0x03"}},
        {Cell::BoardStatus, 2, {"Stato: BLOCCATA"}},
        // No options: the caller shows the value as its editor does.
        {Cell::Soglia_Comm, 23, {}},
        {24, 7, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cellOptionTexts(c.cell, c.value, italian()).join(" | ").toStdString(),
                  c.italian.join(" | ").toStdString())
            << cellName(c.cell).toStdString() << " " << int(c.value);
}

} // namespace
