#pragma once
// The program's own texts (everything that is not a dictionary line) in the dictionary's
// language: the compiled translation built into the program, and the number and date formats
// of that language.
#include <QString>

// Installs the translation for the language code ("it", "en", ...) in place of the one before,
// and makes that language's locale the default. Widgets made from now on take its texts; the
// open ones are sent a LanguageChange event. False when the program carries no translation for
// the code (its texts then stay English); "en" needs none.
bool useLanguage(const QString &code);
// The code last given to useLanguage; "en" before.
QString currentLanguage();
