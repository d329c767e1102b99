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

// The same for Qt's own file dialog (the chart's Record and Open...) and its list of files.
[[maybe_unused]] const char *const QtFileDialogTexts[] = {
    QT_TRANSLATE_NOOP("QFileDialog", "Look in:"),
    QT_TRANSLATE_NOOP("QFileDialog", "File &name:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Files of type:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Back"),
    QT_TRANSLATE_NOOP("QFileDialog", "Forward"),
    QT_TRANSLATE_NOOP("QFileDialog", "Parent Directory"),
    QT_TRANSLATE_NOOP("QFileDialog", "Create New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "List View"),
    QT_TRANSLATE_NOOP("QFileDialog", "Detail View"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Open"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Save"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Rename"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Delete"),
    QT_TRANSLATE_NOOP("QFileDialog", "Show &hidden files"),
    QT_TRANSLATE_NOOP("QFileDialog", "&New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "Recent Places"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Name"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Size"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Date Modified"),
};
// Asked for with the platform as its comment.
[[maybe_unused]] const struct {
    const char *source;
    const char *comment;
} QtFileTypeHeader[] = {QT_TRANSLATE_NOOP3("QFileSystemModel", "Type", "All other platforms")};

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
