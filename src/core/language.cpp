/*
 * Finds a language code by comparing the dictionary's language name with a fixed table, falling
 * back to English.
 */
#include "core/language.h"

#include <array>
#include <utility>

QString languageCode(const QString &languageName)
{
    // The languages a workshop's dictionary is likely to carry, each under its own name.
    static const std::array<std::pair<const char *, const char *>, 10> names = {{
        {"italiano", "it"},
        {"english", "en"},
        {"deutsch", "de"},
        {"fran\u00e7ais", "fr"},
        {"francais", "fr"},
        {"espa\u00f1ol", "es"},
        {"espanol", "es"},
        {"portugu\u00eas", "pt"},
        {"polski", "pl"},
        {"nederlands", "nl"},
    }};
    // The trim matters because languageNames() puts a blank in place of the first character; the
    // lower case matches the table's spelling, so " Deutsch" finds "de".
    const QString name = languageName.trimmed().toLower();
    for (const auto &[known, code] : names)
        if (name == QString::fromUtf8(known))
            return QString::fromLatin1(code);
    return QStringLiteral("en");
}
