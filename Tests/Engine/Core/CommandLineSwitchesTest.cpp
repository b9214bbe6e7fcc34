/*
 * Pins down how command-line switches are checked: the edit distance between names, the known
 * switch nearest to a mistyped one, the text of the warnings, the choice of the map and the
 * splitting of -ExecCmds. Most tests are tables run through one loop, with the input streamed into
 * the failure message. The parts agree with each other: the "did you mean" hints match what
 * FindNearestSwitch gives, and the commands a warning says are running follow the rules tested for
 * SplitExecCmds. Warnings are compared whole, so a change of wording has to be made here as well.
 */
#include "Misc/CommandLineSwitches.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(CommandLineSwitches, EditDistanceCountsOneForEachLetterAddedRemovedChangedOrSwapped)
{
    struct FCase
    {
        const char* A;
        const char* B;
        int32 Edits;
    };
    // The last row settles which distance is meant. Swapping "ca" to "ac" and then putting b in
    // between would be two edits, but letters that were swapped are not edited again, so the
    // answer is 3. NullHRI is one edit from NullRHI because the swap counts once, not as two
    // changed letters.
    const FCase Cases[] = {
        {"QuitAfter", "QuitAfter", 0},
        {"quitafter", "QuitAfter", 0}, // letter case aside
        {"QuitAftr", "QuitAfter", 1},
        {"QuitAfterr", "QuitAfter", 1},
        {"QuitAftex", "QuitAfter", 1},
        {"NullHRI", "NullRHI", 1},
        {"uNllRHI", "NullRHI", 1}, // neighbours swapped
        {"Foo", "fps", 2},
        {"", "fps", 3},
        {"abc", "", 3},
        {"benchmrk", "benchmark", 1},
        {"RunTest", "RunTests", 1},
        {"ca", "abc", 3},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(SwitchEditDistance(FString(Case.A), FString(Case.B)), Case.Edits) << Case.A << " / " << Case.B;
        // The distance must not depend on which name comes first, so each pair is also tried the
        // other way round.
        EXPECT_EQ(SwitchEditDistance(FString(Case.B), FString(Case.A)), Case.Edits) << Case.B << " / " << Case.A;
    }
}

TEST(CommandLineSwitches, NearestSwitchOnlyWhenClose)
{
    struct FCase
    {
        const char* Given;
        const char* Nearest; // null: none is close
    };
    // How many edits are allowed depends on the length: NulRH is two edits from NullRHI and still
    // matches, while Foo is two from fps and does not. ResZ and Res are each one edit from both
    // ResX and ResY, and the tie goes to ResX. A shortened name is not taken as a mistyping
    // either: Bench lacks four letters of benchmark, so nothing is suggested.
    const FCase Cases[] = {
        {"QuitAftr", "QuitAfter"},
        {"benchmrk", "benchmark"},
        {"BENCHMRK", "benchmark"},
        {"NullHRI", "NullRHI"},
        {"NulRH", "NullRHI"},
        {"Ofscreen", "Offscreen"},
        {"windowd", "windowed"},
        {"RunTest", "RunTests"},
        {"ListTest", "ListTests"},
        {"ProjetDir", "ProjectDir"},
        {"ExecCmd", "ExecCmds"},
        {"ResZ", "ResX"},
        {"fsp", "fps"},
        {"fpss", "fps"},
        {"Foo", nullptr}, // two edits from fps: too far for three letters
        {"Res", "ResX"},
        {"QuitAfterNever", nullptr},
        {"xyz", nullptr},
        {"", nullptr},
        {"Windowless", nullptr},
        {"Bench", nullptr},
    };
    for (const FCase& Case : Cases)
    {
        const FCommandLineSwitch* Nearest = FindNearestSwitch(FString(Case.Given));
        if (Case.Nearest)
        {
            // Stops the test on null, because the next line dereferences the pointer.
            ASSERT_NE(Nearest, nullptr) << Case.Given;
            EXPECT_STREQ(*Nearest->Name(), Case.Nearest) << Case.Given;
        }
        else
        {
            // The streamed part is evaluated only when the check fails, which means Nearest is not
            // null, so the dereference never meets a null pointer.
            EXPECT_EQ(Nearest, nullptr) << Case.Given << " gave " << *Nearest->Name();
        }
    }
}

TEST(CommandLineSwitches, KnownNamesAreDistinctAndFormsMatchTheirReaders)
{
    for (const FCommandLineSwitch& A : EngineSwitches::All)
    {
        EXPECT_TRUE(FString(A.Token).StartsWith(TEXT("-"))) << A.Token;
        // ParamName carries the equals sign exactly when the switch takes a value: "ResX=" for
        // ResX, but plain "NullRHI" for NullRHI.
        EXPECT_EQ(FString(A.ParamName()), A.Name() + (A.TakesValue() ? TEXT("=") : TEXT(""))) << A.Token;
        int32 Same = 0;
        for (const FCommandLineSwitch& B : EngineSwitches::All)
        {
            // Letter case is ignored because switches are recognized in any case, so two names
            // differing only in case could not be told apart. The inner loop also meets A itself,
            // which is why the expected count is 1 and not 0.
            Same += A.Name().Equals(B.Name(), ESearchCase::IgnoreCase) ? 1 : 0;
        }
        EXPECT_EQ(Same, 1) << A.Token;
    }
}

// Each row is a complete argument list with the warnings it must give, in order. An empty list of
// warnings means that the arguments are accepted in silence, which matters as much as the wording:
// a needless warning fails the row too.
TEST(CommandLineSwitches, CheckNamesEachMistakeOnce)
{
    struct FCase
    {
        std::vector<const char*> Arguments;
        std::vector<const char*> Warnings;
    };
    // Some rows hold rules that are easy to miss. Empty arguments are skipped, so a word after one
    // can still be the map. Spellings of an unknown switch that differ in case or value share one
    // warning, which shows the first spelling without its value. With -benchmark=1 the switch is
    // ignored, so -fps=30 is reported as if -benchmark were absent. A control character in a name
    // is shown escaped, as in \x01, while a value holding one draws no warning.
    const FCase Cases[] = {
        // A clean line, a map first and a value holding spaces and switch-like words.
        {{"/Game/Maps/Orvane", "-windowed", "-ResX=640", "-ResY=480", "-benchmark", "-fps=30", "-QuitAfter=2",
          "-ExecCmds=sail.ShotAt 1 -ResX=2, quit", "-ProjectDir=/a b", "-Offscreen", "-NullRHI", "-RunTests=A+B",
          "-ListTests=A"},
         {}},
        {{"-nullrhi", "-QUITAFTER=1", "-Fps=5", "-BENCHMARK"}, {}},
        {{}, {}},
        {{"", "-NullRHI", ""}, {}},
        {{"", "MyMap", "-NullRHI"}, {}}, // still the first word of the line
        {{"-NullRHI", "", "MyMap"}, {"MyMap: not a switch, and only the first word names a map; ignored"}},
        {{"-QuitAftr=1"}, {"-QuitAftr: unknown switch (did you mean -QuitAfter?)"}},
        {{"-Foo=bar", "-benchmrk"}, {"-Foo: unknown switch", "-benchmrk: unknown switch (did you mean -benchmark?)"}},
        {{"-Foo", "-foo=1", "-FOO"}, {"-Foo: unknown switch"}},
        {{"-"}, {"-: unknown switch"}},
        {{"-windowed", "MyMap"}, {"MyMap: not a switch, and only the first word names a map; ignored"}},
        {{"MapA", "MapB"}, {"MapB: not a switch, and only the first word names a map; ignored"}},
        {{"-ResX=640", "-resx=800"}, {"-ResX given 2 times (-ResX=640 -resx=800); the first counts: -ResX=640"}},
        {{"-NullRHI", "-nullrhi", "-NULLRHI"}, {"-NullRHI given 3 times; it counts once"}},
        {{"-fps=30"}, {"-fps=30 counts only with -benchmark; frames run on measured time"}},
        {{"-benchmark=1", "-fps=30"},
         {"-benchmark=1: -benchmark takes no value; ignored",
          "-fps=30 counts only with -benchmark; frames run on measured time"}},
        {{"-QuitAfter", "-NullRHI=yes"},
         {"-QuitAfter: -QuitAfter needs a value, as -QuitAfter=<value>; ignored",
          "-NullRHI=yes: -NullRHI takes no value; ignored"}},
        // A stray quote stays in the command it is in, as the game loop reads it.
        {{"-ExecCmds=\"sail.LogTelemetry 1, quit"},
         {"-ExecCmds=\"sail.LogTelemetry 1, quit: unbalanced double quote; running: \"sail.LogTelemetry 1, quit"}},
        {{"-ExecCmds=\"quit"}, {"-ExecCmds=\"quit: unbalanced double quote; running: \"quit"}},
        {{"-ExecCmds=\""}, {"-ExecCmds=\": unbalanced double quote; running: \""}},
        // What it runs is read as the game reads it: split at the commas, trimmed, empty ones dropped.
        {{"-ExecCmds=\" sail.LogTelemetry 1 ,, quit ,"},
         {"-ExecCmds=\" sail.LogTelemetry 1 ,, quit ,: unbalanced double quote; running: \" sail.LogTelemetry 1, "
          "quit"}},
        // Only the -ExecCmds that counts, the first, is checked for its quotes.
        {{"-ExecCmds=quit", "-ExecCmds=\"quit"},
         {"-ExecCmds given 2 times (-ExecCmds=quit -ExecCmds=\"quit); the first counts: -ExecCmds=quit"}},
        {{"-ExecCmds=\"quit", "-execcmds=quit", "-EXECCMDS=\"a"},
         {"-ExecCmds=\"quit: unbalanced double quote; running: \"quit",
          "-ExecCmds given 3 times (-ExecCmds=\"quit -execcmds=quit -EXECCMDS=\"a); the first counts: "
          "-ExecCmds=\"quit"}},
        {{"-ExecCmds=\"a,b\""}, {}},
        {{"-ExecCmds=\"sail.WindSpeed 5, sail.WindFrom \"90\"\""}, {}},
        // One argument is one switch (or the map), whatever it holds.
        {{"/home/me/My Maps/Bay.level", "-NullRHI"}, {}},
        {{"-ExecCmds=sail.LogTelemetry 1 -QuitAfter=2", "-QuitAfter=1"}, {}},
        {{"-NullRHI -benchmark -fps=30"}, {"-NullRHI -benchmark -fps: unknown switch"}},
        {{"-NullRHI", "-benchmark -fps=30"}, {"-benchmark -fps: unknown switch"}},
        // What a warning shows of an argument is cut to a readable length.
        {{"-ResX=640 \t\x01"}, {}},
        {{"-Bad\x01"}, {"-Bad\\x01: unknown switch"}},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Arguments;
        // The arguments joined by spaces, used only to tell which row failed.
        FString Shown;
        for (const char* Argument : Case.Arguments)
        {
            Arguments.Add(FString(Argument));
            Shown += FString(Argument) + TEXT(" ");
        }
        const TArray<FString> Warnings = CheckCommandLineArguments(Arguments);
        // The counts must agree before the loop below, which indexes the expected warnings by the
        // positions of the actual ones.
        ASSERT_EQ(Warnings.Num(), static_cast<int32>(Case.Warnings.size())) << *Shown;
        for (int32 Index = 0; Index < Warnings.Num(); ++Index)
        {
            EXPECT_STREQ(*Warnings[Index], Case.Warnings[static_cast<size_t>(Index)]) << *Shown;
        }
    }
}

// A warning shows 64 bytes of each argument it names, then the argument's size.
TEST(CommandLineSwitches, LongArgumentsAreShownCut)
{
    const auto X = [](size_t Count) { return FString(std::string(Count, 'x')); };
    // The 64 bytes cover the whole argument when it is quoted in full: -ExecCmds=" takes 11 of
    // them, leaving 53 for x, and the size is 100000 + 11 = 100011. Likewise -NullRHI= takes 9 and
    // leaves 55. For an unknown switch the dash is not counted, so 64 x follow it and the size is
    // 100000. The running command is cut separately: its quote and 63 x make 64.
    const struct
    {
        FString Argument;
        FString Warning;
    } Cases[] = {
        {TEXT("-") + X(100000), TEXT("-") + X(64) + TEXT("... (100000 bytes): unknown switch")},
        {TEXT("-ExecCmds=\"") + X(100000), TEXT("-ExecCmds=\"") + X(53) +
                                               TEXT("... (100011 bytes): unbalanced double quote; running: \"") +
                                               X(63) + TEXT("... (100001 bytes)")},
        {TEXT("-NullRHI=") + X(100000),
         TEXT("-NullRHI=") + X(55) + TEXT("... (100009 bytes): -NullRHI takes no value; ignored")},
    };
    for (const auto& Case : Cases)
    {
        const TArray<FString> Warnings = CheckCommandLineArguments({Case.Argument});
        ASSERT_EQ(Warnings.Num(), 1);
        EXPECT_STREQ(*Warnings[0], *Case.Warning);
    }
}

// A switch given many times names its first three uses and how many more, so the line stays short
// however many were given.
TEST(CommandLineSwitches, ARepeatedSwitchNamesItsFirstUses)
{
    // With bValues each use gets its own index as the value, -ResX=0, -ResX=1 and so on, so the
    // expected text shows which uses were named and that the first one counts. Without it the uses
    // are identical.
    const auto Repeated = [](const char* Switch, int32 Count, bool bValues) {
        TArray<FString> Arguments;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Arguments.Add(bValues ? FString::Printf(TEXT("%s=%d"), Switch, Index) : FString(Switch));
        }
        return Arguments;
    };
    const FString Long = FString(std::string(100000, 'x'));
    // The prefix -ResX= takes 6 of the 64 bytes, which leaves 58, and the full size is 100000 + 6.
    const FString LongShown = FString(std::string(58, 'x')) + TEXT("... (100006 bytes)");
    // Three uses are listed in full; a fourth turns into "... and 1 more", and 10000 uses give
    // 10000 - 3 = 9997 more. A switch without a value lists none of its uses. The last row joins
    // both limits: each of the long uses is cut, and so is the one named as counting.
    const struct
    {
        TArray<FString> Arguments;
        FString Warning;
    } Cases[] = {
        {Repeated("-ResX", 3, true), TEXT("-ResX given 3 times (-ResX=0 -ResX=1 -ResX=2); the first counts: -ResX=0")},
        {Repeated("-ResX", 4, true),
         TEXT("-ResX given 4 times (-ResX=0 -ResX=1 -ResX=2 ... and 1 more); the first counts: -ResX=0")},
        {Repeated("-ResX", 10000, true),
         TEXT("-ResX given 10000 times (-ResX=0 -ResX=1 -ResX=2 ... and 9997 more); the first counts: -ResX=0")},
        {Repeated("-NullRHI", 10000, false), TEXT("-NullRHI given 10000 times; it counts once")},
        {{TEXT("-ResX=") + Long, TEXT("-ResX=") + Long, TEXT("-ResX=") + Long, TEXT("-ResX=") + Long},
         TEXT("-ResX given 4 times (-ResX=") + LongShown + TEXT(" -ResX=") + LongShown + TEXT(" -ResX=") + LongShown +
             TEXT(" ... and 1 more); the first counts: -ResX=") + LongShown},
    };
    for (const auto& Case : Cases)
    {
        const TArray<FString> Warnings = CheckCommandLineArguments(Case.Arguments);
        ASSERT_EQ(Warnings.Num(), 1);
        EXPECT_STREQ(*Warnings[0], *Case.Warning);
    }
}

TEST(CommandLineSwitches, TheMapIsTheFirstArgumentWhenItIsNoSwitch)
{
    // Only the first argument that is not empty can be the map. When that one is a switch, a later
    // plain word is not searched for, and the result is an empty string, the same as for no
    // arguments at all.
    const struct
    {
        TArray<FString> Arguments;
        const char* Map;
    } Cases[] = {
        {{TEXT("/home/me/My Maps/Bay.level"), TEXT("-NullRHI")}, "/home/me/My Maps/Bay.level"},
        {{TEXT(""), TEXT("MyMap")}, "MyMap"},
        {{TEXT("-NullRHI"), TEXT("MyMap")}, ""},
        {{TEXT("-ExecCmds=x"), TEXT("MyMap")}, ""},
        {{}, ""},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_STREQ(*FindMapArgument(Case.Arguments), Case.Map) << *FString::Join(Case.Arguments, TEXT(" | "));
    }
}

TEST(CommandLineSwitches, ExecCmdsSplitAtCommasTrimmedWithoutEmptyOnes)
{
    // The commas give four pieces: " sail.LogTelemetry 1 ", "", " quit " and "". Trimming and
    // dropping the empty ones leaves two, and the space inside the first command stays because it
    // separates the command from its argument.
    const TArray<FString> Commands = SplitExecCmds(FString(TEXT(" sail.LogTelemetry 1 ,, quit ,")));
    ASSERT_EQ(Commands.Num(), 2);
    EXPECT_STREQ(*Commands[0], "sail.LogTelemetry 1");
    EXPECT_STREQ(*Commands[1], "quit");
    // Pieces made only of spaces become empty once trimmed, so they are dropped too.
    EXPECT_TRUE(SplitExecCmds(FString(TEXT(" , "))).IsEmpty());
}
} // namespace
