// The tooltips of the three parameter pages' editors: what each sets, its range or its choices
// and the cells it writes, in the language of the dictionary applied to the pages.
#include "core/cell_captions.h"
#include "core/cell_texts.h"
#include "core/dictionary.h"
#include "core/textfile.h"
#include "pages/pages.h"
#include "shell/page_builder.h"
#include "shell/translations.h"
#include "widgets/combobox.h"
#include "widgets/radiogroup.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Checks the tooltips of the editors on the Switch, Engine and Reserved pages, once through the
// whole list from cellEditors() and then against complete expected texts. The fixture builds the
// pages in a bare notebook, with no main window or board. Each test first calls apply(), which
// loads a language and its section of the shipped dictionary, and then reads the tooltips back
// from the widgets. The language outlives a single test, so TearDown sets English again.
QStringList shippedSection(QChar key)
{
    const auto section = dictionary::findSection(
        textfile::readLines(qEnvironmentVariable("KES_DATA_DIR") + "/VUPE.DIZ"), key);
    // A section that is not found becomes an empty list, which apply() reports as a failed
    // assertion before the list is used.
    return section.value_or(QStringList());
}

// A part of another control (the text of a spin box, the bars of a list's popup).
bool insideAControl(const QWidget *w)
{
    // The walk starts at the parent, so a spin box or combo box does not count as a part of
    // itself, while the line edit within it does.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const TComboBox *>(p))
            return true;
    return false;
}

class EditorToolTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        addPages(notebook);
        buildPages(pages, notebook);
    }
    void TearDown() override { useLanguage("en"); }
    // A language as the window loads it: its translation, then the dictionary's lines.
    void apply(const QString &code, QChar key)
    {
        // A failed ASSERT here leaves only apply(); the test that called it runs on with whatever
        // texts were set before.
        ASSERT_TRUE(useLanguage(code));
        const QStringList section = shippedSection(key);
        ASSERT_FALSE(section.isEmpty());
        texts.setSection(section);
        // The combo box is filled before the page texts are applied. The tooltip expected for it
        // states the number of its items and the first and last of them.
        fillRPMOptionCombo(pages.Sw, texts);
        applyPageTexts(notebook, section, texts);
    }
    QString tip(const char *name) const
    {
        const QWidget *w = notebook.findChild<QWidget *>(QString::fromLatin1(name));
        // A control that is not found gives a text such as "<no ComboFascia>", so the comparison
        // fails with the name in view instead of following a null pointer.
        return w ? w->toolTip() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }

    QTabWidget notebook;
    Pages pages;
    Dictionary texts;
};

// Works in both directions: each entry of cellEditors() must have its control and tooltip on the
// page it names, and each editor found on the pages must have a tooltip.
TEST_F(EditorToolTips, EveryEditorOfTheThreePagesNamesItsCellsAndItsRange)
{
    apply("it", '1');
    // Twelve editors on "Switch Parameters", thirteen on "Engine Parameters", ten on "Reserved".
    int perPage[Page::Count] = {};
    for (const CellControl &e : cellEditors()) {
        ++perPage[e.page];
        const QWidget *w = notebook.widget(e.page)->findChild<QWidget *>(e.control);
        ASSERT_NE(w, nullptr) << e.control;
        const QString text = w->toolTip();
        EXPECT_FALSE(text.isEmpty()) << e.control;
        // An entry needs at least one cell, as front() is taken unchecked. For the first cell 23
        // this gives "23 (Soglia_Comm)", to be found after "Cella " or, where several cells are
        // written, after "Celle ".
        const QString first = QStringLiteral("%1 (%2)").arg(e.cells.front()).arg(cellName(e.cells.front()));
        EXPECT_TRUE(text.contains("Cella " + first) || text.contains("Celle " + first))
            << e.control << ": " << text.toStdString();
        // The three accepted forms are a numeric range, a short list with all its choices, and a
        // long list told by its count and its two ends.
        EXPECT_TRUE(text.contains("Valori: da ") || text.contains("Scelte: ")
                    || text.contains(" scelte, da "))
            << e.control << ": " << text.toStdString();
        // Some values are also displayed in a second control, and both must carry the same tooltip
        // wherever the mouse rests.
        if (e.shownIn) {
            const QWidget *shown = notebook.widget(e.page)->findChild<QWidget *>(e.shownIn);
            ASSERT_NE(shown, nullptr) << e.shownIn;
            EXPECT_EQ(shown->toolTip(), text) << e.shownIn;
        }
    }
    EXPECT_EQ(perPage[Page::Switch], 12);
    EXPECT_EQ(perPage[Page::Engine], 13);
    EXPECT_EQ(perPage[Page::Reserved], 10);

    // No editor of the pages is missing from the list: each one found there has a tooltip.
    for (int page : {Page::Switch, Page::Engine, Page::Reserved}) {
        QWidget *p = notebook.widget(page);
        QList<QWidget *> editors;
        for (QWidget *w : p->findChildren<QWidget *>()) {
            // findChildren goes down through all levels and also returns the line edit inside a
            // spin box, which would otherwise be taken for an editor of its own.
            if (insideAControl(w))
                continue;
            if (qobject_cast<QSpinBox *>(w) || qobject_cast<QScrollBar *>(w)
                || qobject_cast<TRadioGroup *>(w) || qobject_cast<TComboBox *>(w)
                || qobject_cast<QLineEdit *>(w))
                editors << w;
        }
        // Without this check a page where nothing was found would pass, since the loop below would
        // have nothing to test.
        EXPECT_FALSE(editors.isEmpty());
        for (QWidget *w : editors)
            EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(EditorToolTips, ATooltipSaysWhatTheEditorSetsItsRangeAndUnitAndItsCellsInItalian)
{
    apply("it", '1');
    // The texts are compared whole, so line breaks and order count too: heading, purpose, range or
    // choices, cells. A changed range or wording in the program must be changed here as well.
    const std::pair<const char *, const char *> cases[] = {
        {"Soglia_Comm_Scrollbar",
         "Soglia commutazione\nIl regime a cui la centralina passa a gas.\n"
         "Valori: da 100 RPM a 10000 RPM\nCella 23 (Soglia_Comm)"},
        // The text that shows the bar's value tells the same.
        {"Soglia_Comm_Edit",
         "Soglia commutazione\nIl regime a cui la centralina passa a gas.\n"
         "Valori: da 100 RPM a 10000 RPM\nCella 23 (Soglia_Comm)"},
        {"InibitionSpin",
         "CUT OFF > Inibizione\nIl tempo di inibizione del cut-off.\n"
         "Valori: da 0 a 5000, a passi di 25\nCella 28 (Inibition)"},
        {"Def_MAX_Spin",
         "Motore passo-passo > Passo MAX\nLa posizione MAX di default del motore passo-passo.\n"
         "Valori: da 0 Passi a 200 Passi\nCella 1 (Def_MAX)"},
        {"RadioEmergenza",
         "Emergenza\nSe la funzione di emergenza della centralina \u00e8 attiva.\n"
         "Scelte: Attiva; Disattiva\nCella 30 (OptionFlags)"},
        {"ComboFascia",
         "Fascia regolazione\nLa fascia di regolazione: scrive le quattro celle della finestra del "
         "motore passo-passo per la fascia scelta.\nScelte: Stretta; Media; Larga\n"
         "Celle 2 (CloseMax), 7 (CloseMin), 3 (OpenMax), 8 (OpenMin)"},
        // A long list is told by its ends.
        {"RPMOptionCombo",
         "Ingresso giri\nI cilindri e le bobine del motore, da cui la centralina conta i giri; con "
         "essi viene scritta la costante dei giri.\n18 scelte, da 1 Cil - 1 Bob a 8 Cil - 8 Bob\n"
         "Celle 32 (RPMOption), 21 (RPMConstHigh), 22 (RPMConstLow)"},
    };
    for (const auto &[control, expected] : cases)
        EXPECT_EQ(tip(control).toStdString(), expected) << control;
}

// Switches from Italian to English and back on the same widgets, so a tooltip that was set once
// and not replaced would show up in either direction.
TEST_F(EditorToolTips, TheTooltipsFollowTheLanguageOfTheTextsAppliedLast)
{
    apply("it", '1');
    apply("en", '2');
    EXPECT_EQ(tip("Soglia_Comm_Scrollbar").toStdString(),
              "Switch Threshold\nThe engine speed at which the board changes over to gas.\n"
              "Range: 100 RPM to 10000 RPM\nCell 23 (Soglia_Comm)");
    EXPECT_EQ(tip("RadioLimitatore").toStdString(),
              "Limiter\nWhether the engine speed limiter is enabled.\n"
              "Choices: Enabled; Disabled\nCell 30 (OptionFlags)");
    apply("it", '1');
    EXPECT_EQ(tip("RadioLimitatore").toStdString(),
              "Limitatore\nSe il limitatore di giri \u00e8 attivo.\n"
              "Scelte: Attivo; Disattivo\nCella 30 (OptionFlags)");
}

} // namespace
