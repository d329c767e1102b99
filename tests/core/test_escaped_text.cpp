#include "core/escaped_text.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::string_view_literals;

namespace {
QString text(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}
} // namespace

TEST(EscapedText, ControlCharactersAreWrittenOutAndEverythingElseStays)
{
    const struct {
        std::u16string_view text, shown;
    } cases[] = {
        {u""sv, u""sv},
        {u"  12 volts"sv, u"  12 volts"sv},
        // Letters and signs of Windows-1252 beyond ASCII, and the backslash, stay.
        {u"caff\u00e8 Gr\u00f6\u00dfe \u20ac \u201e \u2122"sv,
         u"caff\u00e8 Gr\u00f6\u00dfe \u20ac \u201e \u2122"sv},
        {u"a\\x1b\\b"sv, u"a\\x1b\\b"sv},
        {u"\u00a0\u00ad\u00ff"sv, u"\u00a0\u00ad\u00ff"sv},
        {u"1\t2\n3\r4"sv, u"1\\t2\\n3\\r4"sv},
        {u"\x1b[2J\x1b[H"sv, u"\\x1b[2J\\x1b[H"sv},
        {u"\x1b]0;title\x07"sv, u"\\x1b]0;title\\x07"sv},
        {u"nul\0!"sv, u"nul\\x00!"sv},
        {u"\x01\x08\x1f\x7f"sv, u"\\x01\\x08\\x1f\\x7f"sv},
        // C1: what the five undefined bytes of Windows-1252 decode to, and the rest of the range.
        {u"\u0080\u0081\u0085\u008d\u009b\u009d\u009f"sv,
         u"\\x80\\x81\\x85\\x8d\\x9b\\x9d\\x9f"sv},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapedControls(text(c.text)).toStdString(), text(c.shown).toStdString());
}
