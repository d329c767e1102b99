/*
 * Copies the text character by character, replacing those of Unicode's control category with
 * visible escapes.
 */
#include "core/escaped_text.h"

QString escapedControls(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            shown += c;
            continue;
        }
        switch (c.unicode()) {
        case u'\t':
            shown += QStringLiteral("\\t");
            break;
        case u'\n':
            shown += QStringLiteral("\\n");
            break;
        case u'\r':
            shown += QStringLiteral("\\r");
            break;
        default:
            // The value is passed as an int so that arg() formats a number in base 16, padded to
            // two digits: 7 becomes \x07.
            shown += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}
