// The program's own texts and number formats follow the language the dictionary is loaded in:
// at start-up from VUPE.CFG and at each change of language on the "Various" page.
#include "kes_window_fixture.h"
#include "core/language.h"
#include "shell/translations.h"
#include "widgets/radiogroup.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRadioButton>

using namespace kestest;

namespace {

TEST(LanguageCode, FromTheNameOfADictionarySection)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {" Italiano", "it"}, {"English", "en"}, {"  DEUTSCH ", "de"},
        {QStringLiteral("Fran\u00e7ais"), "fr"}, {"Espanol", "es"},
        // Not in the table, or no name at all: the texts as written.
        {"Klingon", "en"}, {"", "en"},
    };
    for (const auto &[name, code] : cases)
        EXPECT_EQ(languageCode(name), code) << name.toStdString();
}

// A click on one item of a radio group, as the mouse gives it.
void clickItem(TRadioGroup *radio, int item)
{
    QRadioButton *button = radio->button(item);
    ASSERT_NE(button, nullptr) << "no item " << item;
    button->click();
}

QString notKnown()
{
    return QCoreApplication::translate("Journal", "not known");
}

class LanguageTest : public WindowOnBoardTest {};

TEST_F(LanguageTest, TheDictionarysLanguageChoosesTheTranslationAndTheNumberFormats)
{
    // VUPE.CFG "12": the first section of the shipped dictionary, Italian.
    EXPECT_EQ(currentLanguage(), "it");
    EXPECT_EQ(notKnown(), QString::fromUtf8("non noto"));
    EXPECT_EQ(QLocale().toString(0.78, 'f', 2), "0,78");

    // To English on the "Various" page, and back.
    TRadioGroup *radio = main->Var.RadioLanguage;
    ASSERT_GE(radio->count(), 2);
    clickItem(radio, 1);
    EXPECT_EQ(currentLanguage(), "en");
    EXPECT_EQ(notKnown(), "not known");
    EXPECT_EQ(QLocale().toString(0.78, 'f', 2), "0.78");
    clickItem(radio, 0);
    EXPECT_EQ(currentLanguage(), "it");
    EXPECT_EQ(notKnown(), QString::fromUtf8("non noto"));
}

TEST(Translations, ALanguageWithoutATranslationKeepsTheTextsAsWritten)
{
    EXPECT_TRUE(useLanguage(QStringLiteral("it")));
    EXPECT_EQ(notKnown(), QString::fromUtf8("non noto"));
    EXPECT_FALSE(useLanguage(QStringLiteral("de")));
    EXPECT_EQ(notKnown(), "not known");
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));   // German numbers all the same
    EXPECT_TRUE(useLanguage(QStringLiteral("en")));
}

} // namespace
