/*
 * Checks two helpers for reading text files: one makes arbitrary bytes fit to print in a message,
 * the other turns a whole word into a number or refuses it. Both run from tables, and the number
 * table tries each word as a float, a double and an int32.
 */
#include "Assets/TextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Takes a std::string because it carries its length, so a NUL inside the text survives.
FString Bytes(const std::string& Text)
{
    return FString(Text);
}

TEST(TextFileTest, MessagesShowWordsPrintableAndCut)
{
    struct FCase
    {
        FString Text;
        const char* Shown;
    };
    // NUL shows as \0 and other control bytes as \x and two hex digits. Valid UTF-8 such as C2 B0
    // stays, but C3 before "(" lacks its second byte and is escaped. 64 bytes still show whole;
    // longer text is cut and its full size given, here 10 * 1048576 = 10485760.
    const FCase Cases[] = {
        {Bytes("Actor"), "\"Actor\""},
        {Bytes(std::string("Act\0or", 6)), "\"Act\\0or\""},
        {Bytes("tab\there\x1B"), "\"tab\\x09here\\x1B\""},
        {Bytes("93\xC2\xB0 north"), "\"93\xC2\xB0 north\""},
        {Bytes("broken \xC3( and \xFF"), "\"broken \\xC3( and \\xFF\""},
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

TEST(TextFileTest, WholeNumbersAreTheWholeWordAndFitTheirType)
{
    struct FCase
    {
        const char* Word;
        bool bFloat;
        bool bDouble;
        bool bInt;
    };
    // Range depends on the type: 2147483647 is the largest int32, so one more fits only the
    // floating types. Trailing characters, a lone sign, nan and inf are refused for all three.
    const FCase Cases[] = {
        {"12", true, true, true},           {"-5", true, true, true},         {"+7", true, true, true},
        {"12.5", true, true, false},        {"1e39", false, true, false},     {"1e999", false, false, false},
        {"-1e999", false, false, false},    {"nan", false, false, false},     {"inf", false, false, false},
        {"0.5x", false, false, false},      {"", false, false, false},        {"-", false, false, false},
        {"99999999999", true, true, false}, {"2147483647", true, true, true}, {"2147483648", true, true, false},
    };
    for (const FCase& Case : Cases)
    {
        float Float = 0.0f;
        double Double = 0.0;
        int32 Int = 0;
        EXPECT_EQ(ParseWholeNumber(FString(Case.Word), Float), Case.bFloat) << Case.Word << " as a float";
        EXPECT_EQ(ParseWholeNumber(FString(Case.Word), Double), Case.bDouble) << Case.Word << " as a double";
        EXPECT_EQ(ParseWholeNumber(FString(Case.Word), Int), Case.bInt) << Case.Word << " as an int32";
    }
}
} // namespace
