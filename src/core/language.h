#pragma once
// The language a dictionary section is written in, as the code Qt's translations and number
// formats are chosen by: the texts that are not dictionary lines follow the dictionary.
#include <QString>

// "it" for " Italiano", "en" for "English", ...; the name as a section of VUPE.DIZ gives it
// (spaces around it do not count, nor does the case). A name the table does not know gives
// "en": the program's own texts are written in English.
QString languageCode(const QString &languageName);
