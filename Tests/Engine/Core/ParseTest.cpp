/*
 * Checks how FParse finds values and switches in one command line.
 */
#include "Misc/Parse.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
TEST(Parse, ValuesAndSwitches)
{
    // The line holds near misses on purpose: -XResY=5 contains ResY without its own dash, and
    // -ResY= has no value.
    const TCHAR* Line = TEXT("-RunTests=Orvane. -ResX=1280 -fps=60.5 -NullRHI -benchmark -XResY=5 -ResY=");
    FString Text;
    int32 Width = 0;
    double Fps = 0.0;
    EXPECT_TRUE(FParse::Value(Line, TEXT("-RunTests="), Text));
    EXPECT_STREQ(*Text, "Orvane.");
    EXPECT_TRUE(FParse::Value(Line, TEXT("-ResX="), Width));
    EXPECT_EQ(Width, 1280);
    EXPECT_TRUE(FParse::Value(Line, TEXT("-fps="), Fps));
    EXPECT_EQ(Fps, 60.5);
    int32 Height = 7;
    EXPECT_FALSE(FParse::Value(Line, TEXT("-ResY="), Height)) << "an empty value is no number";
    // A failed parse leaves the caller's default in place.
    EXPECT_EQ(Height, 7);
    EXPECT_FALSE(FParse::Value(Line, TEXT("-Missing="), Text));
    EXPECT_TRUE(FParse::Param(Line, TEXT("nullrhi")));
    EXPECT_TRUE(FParse::Param(Line, TEXT("benchmark")));
    // A switch must match as a whole word, so a prefix of -benchmark is not enough.
    EXPECT_FALSE(FParse::Param(Line, TEXT("bench")));
    EXPECT_FALSE(FParse::Param(Line, TEXT("ResY")));
}
} // namespace
