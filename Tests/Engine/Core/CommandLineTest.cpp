/*
 * Checks that FCommandLine stores the arguments after the program path one by one, with spaces,
 * quotes and empty ones kept, and that a later call replaces them.
 */
#include "Misc/CommandLine.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
TEST(CommandLine, KeepsEachArgumentAsGivenWithoutTheProgramPath)
{
    const char* Arguments[] = {
        "/bin/Orvane",         "-ExecCmds=sail.WindSpeed 12, quit", "-windowed", "-ProjectDir=/a b/c", "two words", "",
        "-ExecCmds=\"quoted\""};
    // The count includes the program path, so seven gives six stored arguments.
    FCommandLine::SetFromArguments(7, Arguments);
    const TArray<FString> Expected = {TEXT("-ExecCmds=sail.WindSpeed 12, quit"),
                                      TEXT("-windowed"),
                                      TEXT("-ProjectDir=/a b/c"),
                                      TEXT("two words"),
                                      TEXT(""),
                                      TEXT("-ExecCmds=\"quoted\"")};
    EXPECT_EQ(FCommandLine::Get(), Expected);
    FCommandLine::SetFromArguments(1, Arguments);
    EXPECT_TRUE(FCommandLine::Get().IsEmpty());
}
} // namespace
