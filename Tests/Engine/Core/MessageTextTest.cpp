/*
 * Checks how arbitrary bytes become text fit for a message: unprintable or broken bytes are
 * escaped, long text is cut, and a cut text is followed by the full size of the input. The tables
 * pair an input with the exact text expected, first for the quoted form and its default bound,
 * then for bounds given by the caller and the larger one used for paths.
 */
#include "Misc/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Going through std::string lets a case carry its own length: a plain literal with a zero byte
// inside would end at that byte.
FString Bytes(const std::string& Text)
{
    return FString(Text);
}

TEST(MessageText, WordsShownPrintableAndCut)
{
    struct FCase
    {
        FString Text;
        const char* Shown;
    };
    const FCase Cases[] = {
        {Bytes("Actor"), "\"Actor\""},
        {Bytes(std::string("Act\0or", 6)), "\"Act\\0or\""},
        {Bytes("tab\there\x1B"), "\"tab\\x09here\\x1B\""},
        {Bytes("93\xC2\xB0 north"), "\"93\xC2\xB0 north\""},
        {Bytes("broken \xC3( and \xFF"), "\"broken \\xC3( and \\xFF\""},
        // Whole sequences of two, three and four bytes are kept, also where they end the text; cut ones
        // are shown byte by byte.
        {Bytes("93\xC2\xB0"), "\"93\xC2\xB0\""},
        {Bytes("5 \xE2\x82\xAC each"), "\"5 \xE2\x82\xAC each\""},
        {Bytes("5 \xE2\x82\xAC"), "\"5 \xE2\x82\xAC\""},
        {Bytes("sea \xF0\x9F\x8C\x8A"), "\"sea \xF0\x9F\x8C\x8A\""},
        {Bytes("\xF0\x9F\x8C\x8A"), "\"\xF0\x9F\x8C\x8A\""},
        {Bytes("5 \xE2\x82"), "\"5 \\xE2\\x82\""},
        {Bytes("sea \xF0\x9F\x8C"), "\"sea \\xF0\\x9F\\x8C\""},
        {Bytes("\xE2\x82\xAC\xAC"), "\"\xE2\x82\xAC\\xAC\""},
        {Bytes(std::string(64, 'x')), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
        {Bytes(std::string(10 << 20, 'x')),
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (10485760 bytes)"},
    };
    for (const FCase& Case : Cases)
    {
        // The comparison stops at the first zero byte, so a zero left unescaped in the result
        // would shorten it and fail the case.
        EXPECT_STREQ(*QuoteForMessage(Case.Text), Case.Shown) << Case.Shown;
    }
    EXPECT_STREQ(*ShowForMessage(Bytes("1e308")), "1e308");
}

// Paths are cut at MaxShownPathBytes: an ordinary path is shown whole, one of 131 KB is not.
TEST(MessageText, ABoundGivenCutsThere)
{
    const auto X = [](size_t Count) { return Bytes(std::string(Count, 'x')); };
    // 252 bytes: over the 64 for words and under the 1024 for paths, so it stays whole only where
    // the path bound applies.
    const FString Deep = Bytes("/home/me/Sailing Projects/Orvane/Content/Maps/") + X(200) + Bytes(".level");
    struct FCase
    {
        FString Text;
        int32 MaxBytes;
        FString Shown;
    };
    // The bound counts shown characters, not input bytes. With a bound of 4, "ab" takes two and
    // the escape brings it to six, so the text ends before "c"; the escape is kept whole although
    // it passes the bound. The count in brackets is still the input's 5 bytes.
    const FCase Cases[] = {
        {X(8), 8, X(8)},
        {X(9), 8, X(8) + Bytes("... (9 bytes)")},
        {Bytes("ab\x01"
               "cd"),
         4, Bytes("ab\\x01... (5 bytes)")},
        {Deep, MaxShownPathBytes, Deep},
        {X(1024), MaxShownPathBytes, X(1024)},
        {X(1025), MaxShownPathBytes, X(1024) + Bytes("... (1025 bytes)")},
        {X(131072), MaxShownPathBytes, X(1024) + Bytes("... (131072 bytes)")},
        {X(65), MaxShownBytes, X(64) + Bytes("... (65 bytes)")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_STREQ(*ShowForMessage(Case.Text, Case.MaxBytes), *Case.Shown) << Case.MaxBytes;
    }
    EXPECT_STREQ(*ShowPathForMessage(Deep), *Deep);
    EXPECT_STREQ(*ShowPathForMessage(X(131072)), *(X(1024) + Bytes("... (131072 bytes)")));
    EXPECT_STREQ(*ShowForMessage(X(65)), *(X(64) + Bytes("... (65 bytes)"))) << "words keep their 64 bytes";
    // The quotes do not count towards the bound: eight characters stand between them, and the size
    // follows the closing quote.
    EXPECT_STREQ(*QuoteForMessage(X(9), 8), *(Bytes("\"") + X(8) + Bytes("...\" (9 bytes)")));
}
} // namespace
