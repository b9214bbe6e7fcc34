/*
 * Checks that joining the arguments into one command line quotes those with spaces, so that the
 * parser reads the same values back.
 */
#include "Misc/CommandLine.h"
#include "CoreMinimal.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

namespace
{
TEST(CommandLine, ArgumentsWithSpacesKeepTheirGrouping)
{
    const char* Arguments[] = {"/bin/Orvane", "-ExecCmds=sail.WindSpeed 12, quit", "-windowed", "-ProjectDir=/a b/c",
                               "two words"};
    // The program path in the first element is left out. For an argument with a key, the quote
    // opens after the equals sign, so "-ExecCmds=" can still be searched for as plain text.
    FCommandLine::SetFromArguments(5, Arguments);
    EXPECT_STREQ(FCommandLine::Get(),
                 "-ExecCmds=\"sail.WindSpeed 12, quit\" -windowed -ProjectDir=\"/a b/c\" \"two words\"");
    FString Value;
    ASSERT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("-ExecCmds="), Value));
    EXPECT_STREQ(*Value, "sail.WindSpeed 12, quit");
    // Keys are matched without regard to case: this finds -ProjectDir=.
    ASSERT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("-projectdir="), Value));
    EXPECT_STREQ(*Value, "/a b/c");
    EXPECT_TRUE(FParse::Param(FCommandLine::Get(), TEXT("windowed")));
}
} // namespace
