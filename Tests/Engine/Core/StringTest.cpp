/*
 * Checks FString's text operations against fixed inputs, mostly through tables whose rows give the
 * input and the expected result. Comparison and search come first, then cutting, splitting,
 * joining paths and writing numbers. The tests share no state, so each can run alone. Results are
 * compared as C strings where the exact bytes matter, because == on two FStrings ignores case.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(String, CaseRules)
{
    struct FCase
    {
        const char* A;
        const char* B;
        bool bEqualIgnoringCase;
    };
    const FCase Cases[] = {
        {"Saved/Shots/abc.png", "SAVED/shots/ABC.PNG", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"", "", true},
        // Only A-Z and a-z fold: "É" and "é" differ, as do "[" and "{" (which differ from "[" by 0x20).
        {"\xC3\x89", "\xC3\xA9", false},
        {"[", "{", false},
        {"@", "`", false},
    };
    for (const FCase& Case : Cases)
    {
        const FString A(Case.A);
        const FString B(Case.B);
        EXPECT_EQ(A.Equals(B, ESearchCase::IgnoreCase), Case.bEqualIgnoringCase) << Case.A << " / " << Case.B;
        // Plain == follows the same rule as IgnoreCase, so "abc" == "ABC" holds. Code that needs
        // exact bytes must ask for CaseSensitive.
        EXPECT_EQ(A == B, Case.bEqualIgnoringCase) << Case.A << " / " << Case.B;
        EXPECT_EQ(A.Equals(B, ESearchCase::CaseSensitive), std::string(Case.A) == Case.B);
        if (Case.bEqualIgnoringCase)
        {
            // A hash table looks only among keys with the same hash, so a case-sensitive hash
            // would lose keys that == calls equal.
            EXPECT_EQ(GetTypeHash(A), GetTypeHash(B)) << "equal strings must hash alike";
        }
    }
}

TEST(String, EndsStartsAndContains)
{
    const FString Path(TEXT("/home/u/Orvane/Saved/Shots/abc.png"));
    EXPECT_TRUE(Path.EndsWith(TEXT("/saved/shots/ABC.png")));
    EXPECT_FALSE(Path.EndsWith(TEXT("/saved/shots/ABC.png"), ESearchCase::CaseSensitive));
    // The suffix is longer than the text here, which must give false and not read before the
    // start.
    EXPECT_FALSE(FString(TEXT("png")).EndsWith(TEXT(".png")));
    EXPECT_TRUE(Path.StartsWith(TEXT("/HOME")));
    EXPECT_FALSE(Path.StartsWith(TEXT("/HOME"), ESearchCase::CaseSensitive));
    EXPECT_TRUE(Path.Contains(TEXT("Saved"), ESearchCase::CaseSensitive));
    EXPECT_FALSE(Path.Contains(TEXT("saved"), ESearchCase::CaseSensitive));
    // Slashes stand at 0, 5, 7, 14, 20 and 26, and a search from the end returns the last, still
    // counted from the start.
    EXPECT_EQ(Path.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd), 26);
    // "bc" stands at 1 and 4. Starting at 2 skips the first, and the result counts from the start
    // of the string, not from 2.
    EXPECT_EQ(FString(TEXT("abcabc")).Find(TEXT("bc"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 2), 4);
    EXPECT_EQ(FString(TEXT("abc")).Find(TEXT("abcd")), INDEX_NONE);
}

TEST(String, PiecesClampIntoTheString)
{
    const FString Text(TEXT("abcdef"));
    EXPECT_STREQ(*Text.Left(2), "ab");
    EXPECT_STREQ(*Text.Left(99), "abcdef");
    EXPECT_STREQ(*Text.Left(-1), "");
    EXPECT_STREQ(*Text.Right(2), "ef");
    EXPECT_STREQ(*Text.Right(99), "abcdef");
    EXPECT_STREQ(*Text.Mid(4), "ef");
    // The range covers positions -2 to 1, and only 0 and 1 exist, so a negative start uses up part
    // of the count.
    EXPECT_STREQ(*Text.Mid(-2, 4), "ab");
    EXPECT_STREQ(*Text.Mid(7, 2), "");
    EXPECT_STREQ(*Text.LeftChop(2), "abcd");
    EXPECT_STREQ(*Text.RightChop(2), "cdef");
    EXPECT_STREQ(*FString(TEXT(" \t a b \n")).TrimStartAndEnd(), "a b");
    EXPECT_STREQ(*FString(TEXT("a.b.c")).Replace(TEXT("."), TEXT("::")), "a::b::c");
    EXPECT_STREQ(*FString(TEXT("aAa")).Replace(TEXT("a"), TEXT("x"), ESearchCase::CaseSensitive), "xAx");
}

TEST(String, SplitAndJoin)
{
    struct FCase
    {
        const char* Text;
        const char* Delimiter;
        bool bCullEmpty;
        TArray<FString> Expected;
    };
    // Culling drops the empty piece between the two commas: "a,b,,c" gives three pieces with it
    // and four without.
    const FCase Cases[] = {
        {"a,b,,c", ",", true, {TEXT("a"), TEXT("b"), TEXT("c")}},
        {"a,b,,c", ",", false, {TEXT("a"), TEXT("b"), TEXT(""), TEXT("c")}},
        {"", ",", true, {}},
        {"sail.WindSpeed 12, quit", ", ", true, {TEXT("sail.WindSpeed 12"), TEXT("quit")}},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Parts;
        // The return value is the number of pieces, and it must agree with the array.
        EXPECT_EQ(FString(Case.Text).ParseIntoArray(Parts, Case.Delimiter, Case.bCullEmpty), Case.Expected.Num());
        EXPECT_EQ(Parts, Case.Expected) << Case.Text;
    }
    TArray<FString> Words;
    FString(TEXT("  3\t x \n")).ParseIntoArrayWS(Words);
    EXPECT_EQ(Words, (TArray<FString>{TEXT("3"), TEXT("x")}));
    EXPECT_STREQ(*FString::Join({TEXT("a"), TEXT("b"), TEXT("c")}, TEXT(", ")), "a, b, c");
    EXPECT_STREQ(*FString::Join({}, TEXT(", ")), "");
}

TEST(String, PathJoinOperator)
{
    struct FCase
    {
        const char* Left;
        const char* Right;
        const char* Expected;
    };
    // A slash is added only when neither side supplies a separator. A backslash on the left counts
    // as one, two slashes are both kept, and an empty side adds nothing.
    const FCase Cases[] = {
        {"Saved", "Shots", "Saved/Shots"},
        {"Saved/", "Shots", "Saved/Shots"},
        {"Saved\\", "Shots", "Saved\\Shots"},
        {"Saved", "/Shots", "Saved/Shots"},
        {"Saved/", "/Shots", "Saved//Shots"},
        {"", "Shots", "Shots"},
        {"Saved", "", "Saved"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_STREQ(*(FString(Case.Left) / FString(Case.Right)), Case.Expected) << Case.Left << " + " << Case.Right;
    }
}

TEST(String, SanitizeFloatReadsBack)
{
    // The values include fractions with no exact binary form, a very large number and the smallest
    // positive double. The comparison is exact, so the text must carry enough digits to restore
    // each one.
    for (const double Value : {0.1, 6.0, -0.7, 1e300, 123.456, 5e-324})
    {
        const FString Text = FString::SanitizeFloat(Value);
        double Back = 0.0;
        ASSERT_TRUE(LexTryParseString(Back, Text)) << *Text;
        EXPECT_EQ(Back, Value) << *Text;
    }
    // A whole number keeps one decimal, so the text still reads as a floating-point value.
    EXPECT_STREQ(*FString::SanitizeFloat(6.0), "6.0");
}
} // namespace
