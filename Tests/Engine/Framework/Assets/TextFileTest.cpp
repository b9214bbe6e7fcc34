/*
 * Runs ParseWholeNumber over one table of words, once per target type, to pin which words count as
 * a number that fits a float, a double or an int32.
 */
#include "Assets/TextFile.h"

#include <gtest/gtest.h>

namespace
{
TEST(TextFileTest, WholeNumbersAreTheWholeWordAndFitTheirType)
{
    struct FCase
    {
        const char* Word;
        bool bFloat;
        bool bDouble;
        bool bInt;
    };
    // The three columns part at the limits of the types: 1e39 is too big for a float but not for a
    // double, and 2147483648 is one past the largest int32. An int32 takes no point or exponent,
    // so 1e5 is refused there although its value is whole.
    const FCase Cases[] = {
        {"12", true, true, true},
        {"-5", true, true, true},
        {"+7", true, true, true},
        {"12.5", true, true, false},
        {"1e39", false, true, false},
        {"1e999", false, false, false},
        {"-1e999", false, false, false},
        {"nan", false, false, false},
        {"inf", false, false, false},
        {"0.5x", false, false, false},
        {"", false, false, false},
        {"-", false, false, false},
        {"99999999999", true, true, false},
        {"2147483647", true, true, true},
        {"2147483648", true, true, false},
        // A number followed by more of the number's own characters is no whole number.
        {"1-2", false, false, false},
        {"1e", false, false, false},
        {"1.2.3", false, false, false},
        {"1e+", false, false, false},
        {".", false, false, false},
        {"+-1", false, false, false},
        {"1e5", true, true, false},
        {".5", true, true, false},
        {"5.", true, true, false},
        {"-2.5E-3", true, true, false},
    };
    for (const FCase& Case : Cases)
    {
        // The type of the output variable picks the overload, so the same word is parsed three
        // times, each time into a fresh variable.
        float Float = 0.0f;
        double Double = 0.0;
        int32 Int = 0;
        EXPECT_EQ(ParseWholeNumber(FString(Case.Word), Float), Case.bFloat) << Case.Word << " as a float";
        EXPECT_EQ(ParseWholeNumber(FString(Case.Word), Double), Case.bDouble) << Case.Word << " as a double";
        EXPECT_EQ(ParseWholeNumber(FString(Case.Word), Int), Case.bInt) << Case.Word << " as an int32";
    }
}
} // namespace
