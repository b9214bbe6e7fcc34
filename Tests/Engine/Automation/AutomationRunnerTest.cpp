/*
 * Runs the automation runner inside the test process and checks what it logs and the exit status
 * it hands back. Most cases pass a switch to RunAutomationFromCommandLine, two call
 * RunAutomationTests directly, and one checks the prefix parser alone. An FCapture passed as the
 * output device collects the lines, which the assertions then compare as whole strings. Expected
 * counts and orders depend on the registered probe tests, so adding or renaming a probe changes
 * them. The stop tests also share ProbeTests::SignalToRaise, which has to be set before a run and
 * cleared after it.
 */
#include "Misc/AutomationRunner.h"
#include "Misc/AutomationTest.h"
#include "ProbeTests.h"
#include "StopRequestGuard.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
class FCapture : public FOutputDevice
{
public:
    // Files each line twice: once in Lines, which keeps the overall order, and once by severity.
    // Only the exact verbosity Error counts as an error, so a warning would land in OtherLines.
    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName&) override
    {
        Lines.Add(FString(Text));
        (Verbosity == ELogVerbosity::Error ? ErrorLines : OtherLines).Add(FString(Text));
    }
    bool HasLine(const FString& Line) const { return Lines.Contains(Line); }
    // Heeds letter case explicitly, so a line starting with "probe." is not counted for "Probe.".
    int32 CountStartingWith(const FString& Start) const
    {
        return Lines
            .FilterByPredicate(
                [&Start](const FString& Line) { return Line.StartsWith(Start, ESearchCase::CaseSensitive); })
            .Num();
    }
    TArray<FString> Lines;
    // The lines logged as errors (which the log prints on standard error), and the others.
    TArray<FString> ErrorLines;
    TArray<FString> OtherLines;
};

struct FRunCase
{
    const char* Value; // of -RunTests=
    int32 ExitStatus;
    const char* ClosingLine;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// FRunCase; without it a failing case would be shown as raw bytes.
void PrintTo(const FRunCase& Case, std::ostream* Out)
{
    *Out << "-RunTests=" << Case.Value;
}

class AutomationRunnerRunTest : public ::testing::TestWithParam<FRunCase>
{
};

TEST_P(AutomationRunnerRunTest, ExitStatusAndClosingLine)
{
    FCapture Out;
    // No case expects -1, so a status that the runner never writes fails the comparison below.
    int32 ExitStatus = -1;
    ASSERT_TRUE(RunAutomationFromCommandLine({FString(TEXT("-RunTests=")) + GetParam().Value}, Out, ExitStatus));
    EXPECT_EQ(ExitStatus, GetParam().ExitStatus);
    // Must stop the test here, because Last() below needs at least one line.
    ASSERT_FALSE(Out.Lines.IsEmpty());
    EXPECT_STREQ(*Out.Lines.Last(), GetParam().ClosingLine);
}

// Status 0 needs at least one test run and no failure: "Probe." gives 1 for its two failures, and
// "probe." gives 1 although nothing failed, because nothing ran. A full test name works as a
// prefix of itself, but "Probe.Pass.Checks.More" is longer than the name it resembles and selects
// nothing.
INSTANTIATE_TEST_SUITE_P(Selections, AutomationRunnerRunTest,
                         ::testing::Values(FRunCase{"Probe.Pass", 0, "2 passed, 0 failed"},
                                           FRunCase{"Probe.", 1, "2 passed, 2 failed"},
                                           FRunCase{"Probe.Pass.Info+Probe.Fail.ReturnsFalse", 1, "1 passed, 1 failed"},
                                           // A test selected by two prefixes runs once.
                                           FRunCase{"Probe.+Probe.Pass", 1, "2 passed, 2 failed"},
                                           // Prefixes are compared with letter case.
                                           FRunCase{"probe.", 1, "0 passed, 0 failed"},
                                           FRunCase{"Orvane.", 1, "0 passed, 0 failed"},
                                           FRunCase{"Probe.Pass.Checks.More", 1, "0 passed, 0 failed"}));

TEST(AutomationRunner, FailureLinesCarryTextAndLocation)
{
    FCapture Out;
    EXPECT_EQ(RunAutomationTests({TEXT("Probe.Fail")}, Out), 1);
    EXPECT_TRUE(Out.HasLine(TEXT("[FAILED] Probe.Fail.Texts")));
    EXPECT_TRUE(Out.HasLine(TEXT("[FAILED] Probe.Fail.ReturnsFalse")));
    // The path is taken from the registered test, so the expected text follows whatever path the
    // build recorded.
    const FString ProbeFile =
        FAutomationTestFramework::Get().FindTest(TEXT("FProbeFailTextsTest"))->GetSourceFilePath();
    EXPECT_TRUE(Out.HasLine(FString::Printf(TEXT("    Error: Expected 'first' to be true. [%s(%d)]"), *ProbeFile,
                                            ProbeTests::FailTextsFirstCheckLine)));
    EXPECT_TRUE(Out.HasLine(FString::Printf(TEXT("    Error: the test returned false [%s(%d)]"), *ProbeFile,
                                            ProbeTests::FailReturnsFalseLine)));
    EXPECT_TRUE(Out.HasLine(TEXT("    Info: still running")));
    // What made the run fail is logged as errors (standard error); the rest is not.
    const TArray<FString> Errors = {TEXT("[FAILED] Probe.Fail.Texts"),
                                    FString::Printf(TEXT("    Error: Expected 'first' to be true. [%s(%d)]"),
                                                    *ProbeFile, ProbeTests::FailTextsFirstCheckLine)};
    for (const FString& Line : Errors)
    {
        EXPECT_TRUE(Out.ErrorLines.Contains(Line)) << *Line;
    }
    EXPECT_TRUE(Out.ErrorLines.Contains(TEXT("[FAILED] Probe.Fail.ReturnsFalse")));
    EXPECT_TRUE(Out.OtherLines.Contains(TEXT("    Info: still running")));
    // The closing line is not an error line even when it counts failures.
    EXPECT_TRUE(Out.OtherLines.Contains(TEXT("0 passed, 2 failed")));
}

TEST(AutomationRunner, ReportsEveryTestOnceInRegistrationOrder)
{
    FCapture Out;
    RunAutomationTests({TEXT("Probe.")}, Out);
    TArray<FString> Results =
        Out.Lines.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("[")); });
    // Comparing the whole array catches a missing, repeated or misplaced result at once. The Pass
    // probes come before the Fail ones, so sorting by name would break this.
    const TArray<FString> Expected{TEXT("[  OK  ] Probe.Pass.Checks"), TEXT("[  OK  ] Probe.Pass.Info"),
                                   TEXT("[FAILED] Probe.Fail.Texts"), TEXT("[FAILED] Probe.Fail.ReturnsFalse")};
    EXPECT_EQ(Results, Expected);
}

TEST(AutomationRunner, ListShowsNameFlagsAndLocation)
{
    FCapture Out;
    int32 ExitStatus = -1;
    ASSERT_TRUE(RunAutomationFromCommandLine({TEXT("-ListTests=Probe.Pass")}, Out, ExitStatus));
    EXPECT_EQ(ExitStatus, 0);
    const FString ProbeFile = FAutomationTestFramework::Get().FindTest(TEXT("FProbePassInfoTest"))->GetSourceFilePath();
    EXPECT_TRUE(Out.HasLine(
        FString::Printf(TEXT("Probe.Pass.Info flags=0x04000001 %s(%d)"), *ProbeFile, ProbeTests::PassInfoLine)));
    EXPECT_STREQ(*Out.Lines.Last(), "2 automation tests match \"Probe.Pass\"");
    // One line per match; the closing line starts with "2" and is not counted.
    EXPECT_EQ(Out.CountStartingWith(TEXT("Probe.")), 2);

    FCapture None;
    EXPECT_TRUE(RunAutomationFromCommandLine({TEXT("-ListTests=Nothing")}, None, ExitStatus));
    // ExitStatus still holds 0 from the first listing, so the 1 must have been written by this
    // call.
    EXPECT_EQ(ExitStatus, 1);
    const TArray<FString> Why = {TEXT("0 automation tests match \"Nothing\"")};
    EXPECT_EQ(None.ErrorLines, Why) << "why the listing fails is an error";
}

TEST(AutomationRunner, APrefixThatSelectsNothingIsNamedWhileTheOthersRun)
{
    FCapture Run;
    int32 ExitStatus = -1;
    ASSERT_TRUE(RunAutomationFromCommandLine({TEXT("-RunTests=Probe.Pass+Probe.Nothing")}, Run, ExitStatus));
    EXPECT_EQ(ExitStatus, 0) << "the tests that ran passed";
    EXPECT_TRUE(Run.HasLine(TEXT("No automation test matches \"Probe.Nothing\"")));
    EXPECT_EQ(Run.CountStartingWith(TEXT("No automation test")), 1) << "only the prefix that selects nothing";
    EXPECT_STREQ(*Run.Lines.Last(), "2 passed, 0 failed");

    FCapture List;
    // The prefix without a match comes first here and last in the run above, so its position must
    // not matter.
    ASSERT_TRUE(RunAutomationFromCommandLine({TEXT("-ListTests=Probe.Nothing+Probe.Pass.Info")}, List, ExitStatus));
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_TRUE(List.HasLine(TEXT("No automation test matches \"Probe.Nothing\"")));
    EXPECT_EQ(List.CountStartingWith(TEXT("No automation test")), 1);
}

TEST(AutomationRunner, CommandLineWithoutRunnerSwitchIsLeftAlone)
{
    FCapture Out;
    // An arbitrary start value that must survive, showing that a refused command line leaves the
    // status untouched.
    int32 ExitStatus = 7;
    EXPECT_FALSE(RunAutomationFromCommandLine(
        {TEXT("-windowed"), TEXT("-ResX=640"), TEXT("-XRunTests=Probe."), TEXT("-ExecCmds=x -RunTests=Probe.")}, Out,
        ExitStatus));
    EXPECT_EQ(ExitStatus, 7);
    EXPECT_TRUE(Out.Lines.IsEmpty());
}

TEST(AutomationRunner, PrefixListParsing)
{
    struct FCase
    {
        const char* Value;
        TArray<FString> Prefixes;
    };
    // An empty value yields one empty prefix, not an empty list, while empty pieces between or
    // after plus signs are dropped: "A++B+" gives A and B.
    const FCase Cases[] = {{"", {TEXT("")}},
                           {"Orvane.", {TEXT("Orvane.")}},
                           {"Orvane.Clock+Orvane.Shot", {TEXT("Orvane.Clock"), TEXT("Orvane.Shot")}},
                           {"A++B+", {TEXT("A"), TEXT("B")}}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ParseAutomationTestPrefixes(FString(Case.Value)), Case.Prefixes) << Case.Value;
    }
}
struct FStoppedRunCase
{
    int Signal;
    const char* Value; // of -RunTests=
    int32 ExitStatus;
    TArray<FString> Lines; // from the "Running" line on, without a failure's "    Error: " lines
};

void PrintTo(const FStoppedRunCase& Case, std::ostream* Out)
{
    *Out << *FStopRequest::SignalName(Case.Signal) << " in -RunTests=" << Case.Value;
}

class AutomationRunnerStopTest : public ::testing::TestWithParam<FStoppedRunCase>
{
};

// A signal during a test: that test finishes, no further test starts, the line that names the signal
// comes before the closing line, and the exit status is 128 + the signal's number, failures or not.
TEST_P(AutomationRunnerStopTest, TheTestInHandFinishesAndNoOtherStarts)
{
    const FStoppedRunCase& Case = GetParam();
    // Declared before the signal is armed, so it lasts through the run and is also destroyed when
    // an ASSERT returns early.
    FStopRequestGuard Guard;
    ProbeTests::SignalToRaise = Case.Signal;
    FCapture Out;
    int32 ExitStatus = -1;
    // The result is kept and asserted only after SignalToRaise is cleared; a failing ASSERT here
    // would return at once and leave the signal armed for later tests.
    const bool bRan = RunAutomationFromCommandLine({FString(TEXT("-RunTests=")) + Case.Value}, Out, ExitStatus);
    ProbeTests::SignalToRaise = 0;
    ASSERT_TRUE(bRan);
    EXPECT_EQ(ExitStatus, Case.ExitStatus);
    const int32 Running =
        Out.Lines.IndexOfByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("Running ")); });
    ASSERT_NE(Running, INDEX_NONE);
    TArray<FString> Lines = Out.Lines;
    // Drops what was logged before the "Running" line, which becomes element 0; the check above
    // keeps INDEX_NONE from being used as a count.
    Lines.RemoveAt(0, Running);
    Lines = Lines.FilterByPredicate([](const FString& Line) { return !Line.StartsWith(TEXT("    Error: ")); });
    EXPECT_EQ(Lines, Case.Lines) << *FString::Join(Out.Lines, TEXT("\n"));
    // Relies on each case ending with the stop line and then the closing line: with six lines,
    // index 4 is the stop line.
    const FString StopLine = Case.Lines[Case.Lines.Num() - 2];
    EXPECT_TRUE(Out.ErrorLines.Contains(StopLine)) << "the stop line is an error (standard error)";
}

// SIGTERM is 15, SIGINT 2 and SIGHUP 1, hence 143, 130 and 129. In the last case one Probe test
// and three StopProbe tests make 4; the run stops after 3, of which 2 passed and 1 failed.
INSTANTIATE_TEST_SUITE_P(
    Signals, AutomationRunnerStopTest,
    ::testing::Values(
        FStoppedRunCase{SIGTERM,
                        "StopProbe.",
                        143,
                        {TEXT("Running 3 automation tests matching \"StopProbe.\""),
                         TEXT("[  OK  ] StopProbe.1.Before"), TEXT("[  OK  ] StopProbe.2.RaisesTheSignal"),
                         TEXT("    Info: finished after the signal"),
                         TEXT("Stopped by SIGTERM after 2 of 3 automation tests"), TEXT("2 passed, 0 failed")}},
        // The signal in the last test: the run still says it was stopped.
        FStoppedRunCase{SIGINT,
                        "StopProbe.1+StopProbe.2",
                        130,
                        {TEXT("Running 2 automation tests matching \"StopProbe.1\" or \"StopProbe.2\""),
                         TEXT("[  OK  ] StopProbe.1.Before"), TEXT("[  OK  ] StopProbe.2.RaisesTheSignal"),
                         TEXT("    Info: finished after the signal"),
                         TEXT("Stopped by SIGINT after 2 of 2 automation tests"), TEXT("2 passed, 0 failed")}},
        // A failure before the signal: the status is still the signal's.
        FStoppedRunCase{SIGHUP,
                        "Probe.Fail.ReturnsFalse+StopProbe.",
                        129,
                        {TEXT("Running 4 automation tests matching \"Probe.Fail.ReturnsFalse\" or \"StopProbe.\""),
                         TEXT("[FAILED] Probe.Fail.ReturnsFalse"), TEXT("[  OK  ] StopProbe.1.Before"),
                         TEXT("[  OK  ] StopProbe.2.RaisesTheSignal"), TEXT("    Info: finished after the signal"),
                         TEXT("Stopped by SIGHUP after 3 of 4 automation tests"), TEXT("2 passed, 1 failed")}}));
} // namespace
