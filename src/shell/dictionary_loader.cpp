// The dictionary loader: picks the language from VUPE.CFG, reads its section of VUPE.DIZ and
// relabels the window; the other lines stay in Texts as message texts.
#include "core/language.h"
#include "core/textfile.h"
#include "monitor/monitor_polling.h"
#include "shell/kes_main.h"
#include "shell/notebook.h"
#include "shell/page_builder.h"
#include "shell/procedures.h"
#include "shell/translations.h"
#include "shell/ui_host.h"
#include "widgets/radiogroup.h"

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
    // The program's own texts follow the dictionary's language; the section's second line is
    // the language's name.
    useLanguage(languageCode(section->value(1)));
    Texts.setSection(*section);
    applyDictionary(*section);
    m_procedures->monitor->languageChanged();
}

void TMain::applyDictionary(const QStringList &section)
{
    auto at = [&section](int n) { return n < section.size() ? section.at(n) : QString(); };

    setWindowTitle(mainWindowCaption(at(static_cast<int>(TextLine::Caption))));
    for (int page = 0; page < Page::Count; ++page)
        NoteBook->setTabText(page, at(static_cast<int>(TextLine::FirstPage) + page));
    applyPageTexts(*this, section, Texts);
}
