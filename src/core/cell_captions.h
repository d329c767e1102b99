#pragma once
// The cells in the words of the pages: each cell's page and the caption of the control that
// edits it (dictionary lines, so in the dictionary's language) beside its name, a change of a
// cell as the pages would show it (an option byte one option at a time), and what each editor
// of the three parameter pages sets, for its tooltip. One table of the pages' editors feeds them
// all, so a list, a table and a tooltip cannot name a cell differently.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class Dictionary;
struct CellUnits;

// The composed items of a choice that the pages build from a line and fixed words.
enum class ComposedChoices { None, ProbeTypes, EmulationTypes, RPMOptions, BoardStatuses };

// A control of the pages that edits (or, for the board status, shows) parameter cells, as the
// parameter map gives it.
struct CellControl {
    const char *control;           // objectName of the control
    const char *shownIn = nullptr; // objectName of the text beside it that shows its value
    int page = 0;                  // notebook page, 0..5
    int groupLine = 0;             // dictionary line of its group's caption; 0: none
    int captionLine = 0;           // dictionary line of its own caption; 0: none
    std::vector<int> cells;        // the cells it writes, the one it edits first
    bool namesCell = true;         // its caption names its first cell (a preset does not)
    bool editor = true;            // false: the page only shows the cell
    // A value editor: the raw values at the two ends of its range, the lower shown value first;
    // the step of the shown value (0: one); the dictionary line of the unit after each end.
    int rawLow = 0, rawHigh = 0, step = 0, unitLine = 0;
    // A choice: its items are dictionary lines choiceLine.. (choiceCount of them), or composed.
    int choiceLine = 0, choiceCount = 0;
    ComposedChoices composed = ComposedChoices::None;
    // What it sets, in English for the translation (QT_TRANSLATE_NOOP, context "CellCaptions").
    const char *purpose = nullptr;

    bool isChoice() const { return choiceCount > 0 || composed != ComposedChoices::None; }
};

// Every editor of the "Switch Parameters", "Engine Parameters" and "Reserved" pages, in page
// order.
const std::vector<CellControl> &cellEditors();

// The items of a choice as its control shows them, spaces around each dropped.
QStringList cellControlChoices(const CellControl &control, const Dictionary &texts);
// The composed items of the lambda radios, as the "Engine Parameters" page shows them.
QString probeTypeItemText(int item, const Dictionary &texts);
QString emulationItemText(int item, const Dictionary &texts);

// The cell as the pages name it: "Commutazione > Soglia commutazione (Soglia_Comm)", the captions
// of several controls that edit one cell joined by ", ". A cell no control edits or shows, or a
// dictionary without the lines, gives its name only ("Cell_24").
QString cellTitle(int cell, const Dictionary &texts);

// One change of a cell as the pages show it: for an option of a flag or code cell the caption
// around its radio (its group's, else its own) and the two items, else no caption and the two
// values as shown.
struct CellChange {
    QString caption;
    QString from;
    QString to;
    friend bool operator==(const CellChange &, const CellChange &) = default;
};
// What differs between two values of the cell: for an option byte each option whose item
// differs, in cell order of its radios, then the bits no radio shows (in hex) if any of them
// differ; for any other cell one change, its shown values. Empty when the values are equal.
std::vector<CellChange> cellChanges(int cell, std::uint8_t from, std::uint8_t to,
                                    const Dictionary &texts, const CellUnits &units);
// The same as lines: "Emergenza: Disattiva -> Attiva", "2300 RPM -> 2500 RPM".
QStringList cellChangeTexts(int cell, std::uint8_t from, std::uint8_t to, const Dictionary &texts,
                            const CellUnits &units);

// A value of an option byte as the pages show it, one text per option in cell order of its
// radios ("Emergenza: Attiva"), then the set bits no radio shows ("other bits: 0x80"); empty for a
// cell that holds no options.
QStringList cellOptionTexts(int cell, std::uint8_t value, const Dictionary &texts);

// The tooltip of an editor: its caption, what it sets, its range and unit (or its choices), and
// the cells it writes. The fixed words follow the installed translation.
QString cellEditorToolTip(const CellControl &editor, const Dictionary &texts,
                          const CellUnits &units);
