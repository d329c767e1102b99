#include "shell/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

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
