/*
 * Exercises log formatting, verbosity filtering, the log file and the ensure and check macros
 * through categories defined for these tests. An FLogCapture placed in a test gathers the lines
 * logged during its scope, and the test compares them with the exact text expected. The categories
 * and the Evaluations counter are shared between tests, so LogProbeQuiet's verbosity is put back
 * after it is raised and the counter is zeroed before each use.
 */
#include "CoreMinimal.h"
#include "LogCapture.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

DEFINE_LOG_CATEGORY_STATIC(LogProbeAll, Log, All);
// Starts at Warning but has every level compiled in, so a test can raise it at run time.
DEFINE_LOG_CATEGORY_STATIC(LogProbeQuiet, Warning, All);
// Nothing above Log is compiled in for this one.
DEFINE_LOG_CATEGORY_STATIC(LogProbeCapped, Log, Log);

namespace
{
using FCapture = FLogCapture;

// Zeroed before a log call and read after it: a value still 0 shows that the argument expression
// was never run.
int32 Evaluations = 0;
int32 CountedArgument()
{
    return ++Evaluations;
}

TEST(Log, LineFormat)
{
    FCapture Out;
    UE_LOG(LogProbeAll, Log, TEXT("Shot saved %s"), TEXT("/p/Saved/Shots/a.png"));
    UE_LOG(LogProbeAll, Warning, TEXT("sail.ShotAt needs <seconds> <name>"));
    UE_LOG(LogProbeAll, Error, TEXT("%d wave components do not fit"), 40);
    UE_LOG(LogProbeAll, Display, TEXT("shown"));
    // Beyond the category's starting level of Log, so five calls leave four lines.
    UE_LOG(LogProbeAll, Verbose, TEXT("hidden by default"));
    // A Log line carries no level name; the other levels put theirs between category and text.
    const TArray<FString> Expected{TEXT("LogProbeAll: Shot saved /p/Saved/Shots/a.png"),
                                   TEXT("LogProbeAll: Warning: sail.ShotAt needs <seconds> <name>"),
                                   TEXT("LogProbeAll: Error: 40 wave components do not fit"),
                                   TEXT("LogProbeAll: Display: shown")};
    EXPECT_EQ(Out.Lines, Expected);
}

TEST(Log, VerbosityAtRunTime)
{
    FCapture Out;
    UE_LOG(LogProbeQuiet, Log, TEXT("suppressed"));
    EXPECT_TRUE(Out.Lines.IsEmpty());
    EXPECT_TRUE(LogProbeQuiet.IsSuppressed(ELogVerbosity::Log));
    EXPECT_FALSE(UE_LOG_ACTIVE(LogProbeQuiet, Log));
    EXPECT_TRUE(UE_LOG_ACTIVE(LogProbeQuiet, Warning));

    UE_SET_LOG_VERBOSITY(LogProbeQuiet, VeryVerbose);
    EXPECT_TRUE(UE_LOG_ACTIVE(LogProbeQuiet, VeryVerbose));
    UE_LOG(LogProbeQuiet, VeryVerbose, TEXT("now shown"));
    EXPECT_EQ(Out.Lines, (TArray<FString>{TEXT("LogProbeQuiet: VeryVerbose: now shown")}));
    // The category is static and outlives this test, and the check below needs Log to be
    // suppressed again.
    LogProbeQuiet.SetVerbosity(ELogVerbosity::Warning);

    // A suppressed message does not evaluate its arguments.
    Evaluations = 0;
    UE_LOG(LogProbeQuiet, Log, TEXT("%d"), CountedArgument());
    EXPECT_EQ(Evaluations, 0);
}

TEST(Log, CompiledInMaximum)
{
    FCapture Out;
    LogProbeCapped.SetVerbosity(ELogVerbosity::VeryVerbose);
    EXPECT_EQ(LogProbeCapped.GetVerbosity(), ELogVerbosity::Log) << "run time cannot exceed the compiled-in maximum";
    Evaluations = 0;
    UE_LOG(LogProbeCapped, Verbose, TEXT("%d"), CountedArgument());
    EXPECT_EQ(Evaluations, 0);
    EXPECT_FALSE(UE_LOG_ACTIVE(LogProbeCapped, Verbose));
    EXPECT_TRUE(Out.Lines.IsEmpty());
}

TEST(Log, CategoriesAreFoundByName)
{
    // The lower-case spelling must find the category too, because FName compares without regard to
    // case.
    EXPECT_EQ(FLogCategoryBase::Find(FName(TEXT("logprobeall"))), &LogProbeAll);
    EXPECT_EQ(FLogCategoryBase::Find(FName(TEXT("LogNoSuchCategory"))), nullptr);
}

TEST(Log, FileGetsEarlierAndLaterLines)
{
    const std::filesystem::path Path = ProgramScratchDirectory() / "OrvaneLogTest" / "Logs" / "Orvane.log";
    // Two steps up from Orvane.log is OrvaneLogTest, so leftovers of an earlier run go and Logs
    // does not exist when the file is opened.
    std::filesystem::remove_all(Path.parent_path().parent_path());
    // Logged before the file is opened, so the line must be kept and written later, with the two
    // UTF-8 bytes of the degree sign unchanged.
    UE_LOG(LogProbeAll, Log, TEXT("before the file %s"), TEXT("\xC2\xB0"));
    ASSERT_TRUE(FLogOutput::Get().OpenLogFile(FString(Path.generic_string())));
    UE_LOG(LogProbeAll, Warning, TEXT("after the file"));
    // Closed before reading, so that the lines are complete on disk.
    FLogOutput::Get().CloseLogFile();

    std::ifstream File(Path);
    std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    EXPECT_NE(Text.find("LogProbeAll: before the file \xC2\xB0\n"), std::string::npos);
    EXPECT_NE(Text.find("LogProbeAll: Warning: after the file\n"), std::string::npos);
    std::filesystem::remove_all(Path.parent_path().parent_path());
}

// Holds the ensure in one place, so that repeated calls share a call site.
bool FailingEnsureAt(int32 Value)
{
    return ensureMsgf(Value > 0, TEXT("Value %d is not positive"), Value);
}

TEST(Ensure, ReportsOncePerCallSiteAndReturnsFalse)
{
    FCapture Out;
    EXPECT_TRUE(FailingEnsureAt(1));
    EXPECT_FALSE(FailingEnsureAt(-1));
    EXPECT_FALSE(FailingEnsureAt(-2));
    // The first failure gives two lines, the condition and the message; the call with -2 still
    // returns false but logs nothing.
    ASSERT_EQ(Out.Lines.Num(), 2);
    EXPECT_TRUE(Out.Lines[0].StartsWith(TEXT("LogOutputDevice: Error: Ensure condition failed: Value > 0 [File:"),
                                        ESearchCase::CaseSensitive))
        << *Out.Lines[0];
    EXPECT_STREQ(*Out.Lines[1], "LogOutputDevice: Error: Value -1 is not positive");

    Out.Lines.Reset();
    for (int32 Pass = 0; Pass < 3; ++Pass)
    {
        const bool bHeld = ensure(Pass < 0);
        EXPECT_FALSE(bHeld);
    }
    EXPECT_EQ(Out.Lines.Num(), 1) << "a second call site reports once too";
}

TEST(Ensure, EvaluatesTheExpressionOnce)
{
    int32 Count = 0;
    EXPECT_TRUE(ensure(++Count == 1));
    EXPECT_EQ(Count, 1);
}

TEST(CheckDeathTest, AbortsWithTheExpression)
{
    const int32 Steps = 3;
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test run.
    EXPECT_DEATH(check(Steps == 8), "Assertion failed: Steps == 8 \\[File:.*LogTest.cpp\\] \\[Line: [0-9]+\\]");
    EXPECT_DEATH(checkf(Steps == 8, TEXT("%d steps"), Steps), "3 steps");
    EXPECT_DEATH(UE_LOG(LogProbeQuiet, Fatal, TEXT("cannot go on")), "LogProbeQuiet: Fatal: cannot go on");
}
} // namespace
