/*
 * Checks the lookup of values and flags in a list of arguments that are already split. Keys match
 * from the start of an argument without regard to case, and a lookup reports success through its
 * result while writing the value to an output variable. That variable must keep its old content
 * when the lookup fails, so the tests fill it beforehand.
 */
#include "Misc/Parse.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
// A value is the whole rest of the first argument that starts with the key: spaces, quotes and
// switch-like words inside it are its own, and one pair of enclosing double quotes is taken off.
TEST(Parse, ValueIsTheRestOfTheFirstMatchingArgument)
{
    struct FCase
    {
        TArray<FString> Arguments;
        bool bFound;
        const char* Value;
    };
    // Quotes come off only when the value both starts and ends with one and these are two
    // characters: a lone quote stays, and "a" "b" loses just its outermost two. The key includes
    // its equals sign, so a second one belongs to the value.
    const FCase Cases[] = {
        {{TEXT("-RunTests=Orvane.")}, true, "Orvane."},
        {{TEXT("-runtests=A+B")}, true, "A+B"},
        {{TEXT("-RunTests=")}, true, ""},
        {{TEXT("-RunTests=sail.LogTelemetry 1 -QuitAfter=2")}, true, "sail.LogTelemetry 1 -QuitAfter=2"},
        {{TEXT("-RunTests=\"a, b\"")}, true, "a, b"},
        {{TEXT("-RunTests=\"\"")}, true, ""},
        {{TEXT("-RunTests=\"")}, true, "\""},
        {{TEXT("-RunTests=\"a, b")}, true, "\"a, b"},
        {{TEXT("-RunTests=a \"b\"")}, true, "a \"b\""},
        {{TEXT("-RunTests=\"a\" \"b\"")}, true, "a\" \"b"},
        {{TEXT("-RunTests==x")}, true, "=x"},
        {{TEXT("-RunTests=first"), TEXT("-RunTests=second")}, true, "first"},
        {{TEXT("-NullRHI -RunTests=inside")}, false, ""},
        {{TEXT("-XRunTests=x"), TEXT("RunTests=x"), TEXT("-RunTests")}, false, ""},
        {{}, false, ""},
    };
    for (const FCase& Case : Cases)
    {
        // A preset text tells a miss, which leaves it alone, from a key found with an empty value,
        // which overwrites it.
        FString Value = TEXT("unchanged");
        const FString Shown = FString::Join(Case.Arguments, TEXT(" | "));
        EXPECT_EQ(FParse::Value(Case.Arguments, TEXT("-RunTests="), Value), Case.bFound) << *Shown;
        EXPECT_STREQ(*Value, Case.bFound ? Case.Value : "unchanged") << *Shown;
    }
}

TEST(Parse, NumbersAndSwitches)
{
    const TArray<FString> Arguments = {TEXT("-ResX=1280"),     TEXT("-fps=60.5"), TEXT("-NullRHI"),
                                       TEXT("-BENCHMARK"),     TEXT("-ResY="),    TEXT("-Offscreen=1"),
                                       TEXT("-windowed -Mine")};
    int32 Width = 0;
    double Fps = 0.0;
    EXPECT_TRUE(FParse::Value(Arguments, TEXT("-ResX="), Width));
    EXPECT_EQ(Width, 1280);
    EXPECT_TRUE(FParse::Value(Arguments, TEXT("-fps="), Fps));
    EXPECT_EQ(Fps, 60.5);
    // Unlike a string, a number needs some text after the key; the 7 shows that the failed lookup
    // writes nothing.
    int32 Height = 7;
    EXPECT_FALSE(FParse::Value(Arguments, TEXT("-ResY="), Height)) << "an empty value is no number";
    EXPECT_EQ(Height, 7);
    // Flags are asked for without the leading dash that the argument carries.
    EXPECT_TRUE(FParse::Param(Arguments, TEXT("nullrhi")));
    EXPECT_TRUE(FParse::Param(Arguments, TEXT("benchmark")));
    // The whole argument has to match: "bench" is only the beginning of -BENCHMARK.
    EXPECT_FALSE(FParse::Param(Arguments, TEXT("bench")));
    EXPECT_FALSE(FParse::Param(Arguments, TEXT("ResY"))) << "a switch with a value is no flag";
    EXPECT_FALSE(FParse::Param(Arguments, TEXT("Offscreen")));
    EXPECT_FALSE(FParse::Param(Arguments, TEXT("windowed"))) << "a flag inside another argument is none";
    EXPECT_FALSE(FParse::Param(Arguments, TEXT("Mine")));
}
} // namespace
