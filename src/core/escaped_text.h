#pragma once
// Text from a file, quoted in a message: its control characters written out as escapes, so a
// file cannot move the cursor, clear or retitle the terminal that shows the message.
#include <QString>

// Tab, line feed and carriage return as \t, \n and \r; every other control character (C0, DEL
// and C1, U+0000..U+001F and U+007F..U+009F) as \x and two lowercase hex digits, e.g. \x1b.
// Everything else, accented letters and the backslash among it, stays as it is.
QString escapedControls(const QString &text);
