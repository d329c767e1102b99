// The dictionary loader: picks the language from VUPE.CFG, reads its section of VUPE.DIZ and
// relabels the window; the other lines stay in Texts as message texts.
#include "core/textfile.h"
#include "shell/dictionary_table.h"
#include "shell/kes_errr.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "shell/ui_host.h"
#include "widgets/combobox.h"
#include "widgets/panel.h"
#include "widgets/radiogroup.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Sets a caption (item < 0) or a list item of whatever kind of control carries the name.
// Controls this window does not have are skipped.
void setControlText(QWidget *root, const char *name, int item, const QString &text)
{
    QWidget *w = root->findChild<QWidget *>(QString::fromLatin1(name));
    if (!w)
        return;
    if (auto *radio = qobject_cast<TRadioGroup *>(w)) {
        if (item < 0)
            radio->setTitle(text);
        else
            radio->setItemText(item, text);
    } else if (auto *combo = qobject_cast<TComboBox *>(w)) {
        if (item < 0)
            return;
        if (item < combo->count())
            combo->setItemText(item, text);
        else
            combo->appendItem(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        group->setTitle(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        // A dictionary line is text, whatever it looks like.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        memo->setPlainText(text);
    }
}

} // namespace

void TMain::LoadDictionary()
{
    using namespace dictionary;
    if (State.LanguageLoading) {
        const QStringList names = languageNames(textfile::readLines(DizFileName));
        Var.RadioLanguage->clearItems();
        for (const QString &name : names)
            Var.RadioLanguage->addItem(name);
    }

    const QChar c = settings::languageChar(settings::readCfgLine());
    if (State.LanguageLoading) {
        const int n = c.isDigit() ? c.digitValue() : 0;
        Var.RadioLanguage->setItemIndex(settings::clampIndex(n, Var.RadioLanguage->count() - 1));
    }

    const std::optional<QStringList> section = findSection(textfile::readLines(DizFileName), c);
    if (!section) {
        Errorproc(LanguageFailedText, ErrorCode::LanguageMissing);
        // Not a success: the program cannot show a single text.
        uiHost().endProgram(ExitLanguageMissing);
        return;
    }
    Texts.setSection(*section);
    applyDictionary(*section);
}

void TMain::applyDictionary(const QStringList &section)
{
    auto at = [&section](int n) { return n < section.size() ? section.at(n) : QString(); };
    auto named = [&at](TextLine n) { return at(static_cast<int>(n)); };

    setWindowTitle(named(TextLine::Caption) + QStringLiteral(" - ") + VersionText);
    for (const DictionaryTarget &t : dictionaryTargets())
        setControlText(this, t.control, t.item, at(t.line));
    for (int page = 0; page < Page::Count; ++page)
        NoteBook->setTabText(page, at(static_cast<int>(TextLine::FirstPage) + page));

    // Composed items.
    const QString volts = named(TextLine::VoltUnit);
    setControlText(this, "RadioLambda", 0, QStringLiteral(" 0..0,8 ") + volts);
    setControlText(this, "RadioLambda", 1, QStringLiteral(" 0,8..1,6 ") + volts);
    setControlText(this, "RadioLambda", 2,
                   QStringLiteral(" 0..5 ") + volts + QStringLiteral(" (") + named(TextLine::ProbeStraight) + QStringLiteral(")"));
    setControlText(this, "RadioLambda", 3,
                   QStringLiteral(" 0..5 ") + volts + QStringLiteral(" (") + named(TextLine::ProbeInverted) + QStringLiteral(")"));
    setControlText(this, "RadioEmulation", 2, named(TextLine::EmulationOutput) + QStringLiteral(" (0..0,8)"));
    setControlText(this, "RadioEmulation", 3, named(TextLine::EmulationOutput) + QStringLiteral(" (0..5)"));

    // The three presets of each combo are replaced in place; a fourth custom item stays.
    for (int i = 0; i < 3; ++i) {
        setControlText(this, "ComboGuida", i, at(static_cast<int>(TextLine::FirstStyle) + i));
        setControlText(this, "ComboFascia", i, at(static_cast<int>(TextLine::FirstBand) + i));
    }

    if (auto *tarat = findChild<QPlainTextEdit *>(QStringLiteral("TaratMemo"))) {
        // Cleared, an empty line, then the text (appending to an empty memo adds no line).
        tarat->setPlainText(QStringLiteral("\n") + named(TextLine::CalibrationGuide));
    }

    for (const RunTimeCaption &c : runTimeCaptions(Texts))
        setControlText(this, c.control, -1, c.text);
    if (auto *tester = findChild<TPanel *>(QStringLiteral("TesterPanel")))
        tester->setFontColor(0x00FF00);
}
