#include "Misc/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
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
        EXPECT_STREQ(*QuoteForMessage(Case.Text), Case.Shown) << Case.Shown;
    }
    EXPECT_STREQ(*ShowForMessage(Bytes("1e308")), "1e308");
}
} // namespace
