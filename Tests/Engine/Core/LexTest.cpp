/*
 * Fixes the grammar for reading numbers from text and the form in which they are written back. A
 * table covers doubles, with one generated test per row, and the plain tests cover floats,
 * integers and null text. Reading takes the longest leading number and ignores the rest, and for
 * doubles and int32 the tables also check that a failed read leaves the target as it was.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct FParseCase
{
    const char* Text;
    bool bParses;
    double Value; // when it parses; NaN for "nan"
};

// Has no state of its own and only carries the row type for the parameterised test.
class LexParseDoubleTest : public ::testing::TestWithParam<FParseCase>
{
};

TEST_P(LexParseDoubleTest, Grammar)
{
    const FParseCase& Case = GetParam();
    // A value that no row expects, so a parse that wrongly writes or fails to write is noticed.
    double Value = -12345.0;
    EXPECT_EQ(LexTryParseString(Value, Case.Text), Case.bParses) << "\"" << Case.Text << "\"";
    if (!Case.bParses)
    {
        EXPECT_EQ(Value, -12345.0) << "a failed parse leaves the value alone";
    }
    else if (std::isnan(Case.Value))
    {
        // A NaN is unequal to itself, so it cannot go through the comparison below.
        EXPECT_TRUE(std::isnan(Value));
    }
    else
    {
        EXPECT_EQ(Value, Case.Value) << "\"" << Case.Text << "\"";
        // Zero and negative zero compare equal, so "-0" and "-1e-999" need the sign as well.
        EXPECT_EQ(std::signbit(Value), std::signbit(Case.Value)) << "\"" << Case.Text << "\"";
    }
}

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// An exponent without digits is not part of the number, so "1e+" reads as 1, and "0x10" stops at
// the x and reads as 0. Too large a number becomes infinity and too small a one becomes zero, with
// the sign kept. Tests are named by row index, because names may not hold characters such as "."
// or "+", so inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, LexParseDoubleTest,
    ::testing::Values(FParseCase{"12.5", true, 12.5}, FParseCase{"0", true, 0.0}, FParseCase{"0.0", true, 0.0},
                      FParseCase{"-0", true, -0.0}, FParseCase{"-1", true, -1.0}, FParseCase{"+3", true, 3.0},
                      FParseCase{".5", true, 0.5}, FParseCase{"5.", true, 5.0}, FParseCase{"1e3", true, 1000.0},
                      FParseCase{"2.5E-1", true, 0.25}, FParseCase{"  7", true, 7.0},
                      // The longest leading number; the rest is ignored.
                      FParseCase{"12.5s", true, 12.5}, FParseCase{"3x", true, 3.0}, FParseCase{"1e", true, 1.0},
                      FParseCase{"1e+", true, 1.0}, FParseCase{"1.2.3", true, 1.2}, FParseCase{"0x10", true, 0.0},
                      // No leading number.
                      FParseCase{"", false, 0.0}, FParseCase{"soon", false, 0.0}, FParseCase{"x0", false, 0.0},
                      FParseCase{".", false, 0.0}, FParseCase{"-", false, 0.0}, FParseCase{"e5", false, 0.0},
                      FParseCase{"+-1", false, 0.0}, FParseCase{" ", false, 0.0},
                      // Words: they parse; callers refuse what is not finite.
                      FParseCase{"inf", true, Inf}, FParseCase{"-INF", true, -Inf}, FParseCase{"Infinity", true, Inf},
                      FParseCase{"nan", true, NaN}, FParseCase{"NaN", true, NaN},
                      // Beyond the range of a double.
                      FParseCase{"1e999", true, Inf}, FParseCase{"-1e999", true, -Inf}, FParseCase{"1e-999", true, 0.0},
                      FParseCase{"-1e-999", true, -0.0}),
    [](const ::testing::TestParamInfo<FParseCase>& Info) { return "Row" + std::to_string(Info.index); });

TEST(Lex, NullTextFails)
{
    double Value = 1.0;
    int32 Whole = 1;
    // The cast gives the null pointer a type, so that the overload for text is chosen.
    EXPECT_FALSE(LexTryParseString(Value, static_cast<const TCHAR*>(nullptr)));
    EXPECT_FALSE(LexTryParseString(Whole, static_cast<const TCHAR*>(nullptr)));
}

TEST(Lex, FloatIsTheNearestSinglePrecisionValue)
{
    float Value = 0.0f;
    ASSERT_TRUE(LexTryParseString(Value, TEXT("0.7")));
    EXPECT_EQ(Value, 0.7f);
    // 1e39 fits a double but not a float, so the read succeeds with infinity.
    ASSERT_TRUE(LexTryParseString(Value, TEXT("1e39")));
    EXPECT_TRUE(std::isinf(Value));
}

TEST(Lex, Integers)
{
    struct FCase
    {
        const char* Text;
        bool bParses;
        int64 Value;
    };
    // "1.7" is cut to 1. 2147483647 is the largest int32, so one more fails instead of wrapping
    // round, while -2147483648 is the smallest and still fits.
    const FCase Cases[] = {{"42", true, 42},
                           {"-7", true, -7},
                           {"+5", true, 5},
                           {"1.7", true, 1},
                           {" 3 apples", true, 3},
                           {"", false, 0},
                           {"x1", false, 0},
                           {"-", false, 0},
                           {"2147483647", true, 2147483647},
                           {"2147483648", false, 0},
                           {"-2147483648", true, -2147483648LL}};
    for (const FCase& Case : Cases)
    {
        // Differs from every expected value, so it shows whether a failed read has written
        // anything.
        int32 Value = -99;
        EXPECT_EQ(LexTryParseString(Value, Case.Text), Case.bParses) << Case.Text;
        EXPECT_EQ(Value, Case.bParses ? Case.Value : -99) << Case.Text;
    }
    // The text that failed above is read here, so the limit comes from the type of the target and
    // not from the grammar.
    int64 Big = 0;
    ASSERT_TRUE(LexTryParseString(Big, TEXT("2147483648")));
    EXPECT_EQ(Big, 2147483648LL);
}

TEST(Lex, ToStringIsShortestAndReadsBack)
{
    // The shortest text is chosen for the float type itself. Widened to a double first, 0.7f would
    // print as 0.699999988079071.
    EXPECT_STREQ(*LexToString(0.7f), "0.7");
    EXPECT_STREQ(*LexToString(6.0f), "6");
    EXPECT_STREQ(*LexToString(0.1), "0.1");
    EXPECT_STREQ(*LexToString(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_STREQ(*LexToString(int32(-12)), "-12");
    // The first value is the same float as 0.7f, so it is written as "0.7" and still reads back
    // exactly.
    for (const float Value : {0.699999988f, 123.456f, 1e-30f, -40.0f})
    {
        float Back = 0.0f;
        ASSERT_TRUE(LexTryParseString(Back, LexToString(Value)));
        EXPECT_EQ(Back, Value);
    }
}
} // namespace
