#include "shell/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own words on the buttons of the message boxes and questions, which Qt asks the installed
// translators for under this context: they come with the program's translation, as a system may
// carry no translation of Qt at all.
[[maybe_unused]] const char *const QtButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
};

QString &current()
{
    static QString code = QStringLiteral("en");
    return code;
}

QTranslator &translator()
{
    static QTranslator t;
    return t;
}

} // namespace

bool useLanguage(const QString &code)
{
    QCoreApplication::removeTranslator(&translator());
    current() = code;
    QLocale::setDefault(QLocale(code));
    // The texts are written in English: English needs no translation.
    if (code == QLatin1String("en"))
        return true;
    if (!translator().load(QStringLiteral(":/i18n/kestrilon_%1.qm").arg(code)))
        return false;
    QCoreApplication::installTranslator(&translator());
    return true;
}

QString currentLanguage()
{
    return current();
}
