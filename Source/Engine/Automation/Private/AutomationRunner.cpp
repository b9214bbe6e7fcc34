/*
 * Turns a list of name prefixes into a list of test cases, then either runs those cases or prints
 * them, and hands back a process exit status. Both paths share one selection step, which asks
 * every registered test for its cases and keeps the matching ones in the order found. All output
 * goes through the caller's output device, with failures logged at error level. While running, the
 * stop request is polled between cases and read once more at the end, where it takes precedence
 * over the pass and fail counts in choosing the status.
 */
#include "Misc/AutomationRunner.h"

#include "HAL/StopRequest.h"
#include "Misc/AutomationTest.h"
#include "Misc/CommandLineSwitches.h"
#include "Misc/MessageText.h"
#include "Misc/Parse.h"

namespace
{
// One case to run or list. Test is borrowed, so the registered object must outlive the list.
struct FSelectedCase
{
    FAutomationTestBase* Test = nullptr;
    FString DisplayName;
    FString Parameters;
};

// An empty Prefixes array matches nothing. A name that fits several prefixes still gives one
// match, so its case is selected once.
bool MatchesAny(const FString& DisplayName, const TArray<FString>& Prefixes)
{
    return Prefixes.ContainsByPredicate(
        [&DisplayName](const FString& Prefix) { return DisplayName.StartsWith(Prefix, ESearchCase::CaseSensitive); });
}

TArray<FSelectedCase> SelectCases(const TArray<FString>& Prefixes)
{
    TArray<FSelectedCase> Selected;
    for (FAutomationTestBase* Test : FAutomationTestFramework::Get().GetAllTests())
    {
        TArray<FString> Names;
        TArray<FString> Commands;
        Test->GetTests(Names, Commands);
        // Names and Commands are parallel arrays. A name without a command at its index gets empty
        // parameters.
        for (int32 Index = 0; Index < Names.Num(); ++Index)
        {
            if (MatchesAny(Names[Index], Prefixes))
            {
                Selected.Add({Test, Names[Index], Commands.IsValidIndex(Index) ? Commands[Index] : FString()});
            }
        }
    }
    return Selected;
}

// A line for each prefix that selects no test while others do, so that a misspelt one is seen.
void ReportUnmatchedPrefixes(const TArray<FString>& Prefixes, const TArray<FSelectedCase>& Cases, FOutputDevice& Out)
{
    for (const FString& Prefix : Prefixes)
    {
        const bool bMatched = Cases.ContainsByPredicate([&Prefix](const FSelectedCase& Case) {
            return Case.DisplayName.StartsWith(Prefix, ESearchCase::CaseSensitive);
        });
        if (!bMatched)
        {
            Out.Log(FString::Printf(TEXT("No automation test matches %s"), *QuoteForMessage(Prefix)));
        }
    }
}

// For the prefixes A and B the text is "A" or "B", quotes included.
FString DescribePrefixes(const TArray<FString>& Prefixes)
{
    TArray<FString> Quoted;
    for (const FString& Prefix : Prefixes)
    {
        Quoted.Add(QuoteForMessage(Prefix));
    }
    return FString::Join(Quoted, TEXT(" or "));
}

// A line that tells why the run fails: an error, which the log prints on standard error.
void LogError(FOutputDevice& Out, const FString& Line)
{
    Out.Log(FName(), ELogVerbosity::Error, Line);
}

const TCHAR* EventLabel(FAutomationEvent::EType Type)
{
    switch (Type)
    {
    case FAutomationEvent::EType::Error:
        return TEXT("Error");
    default:
        return TEXT("Info");
    }
}
} // namespace

TArray<FString> ParseAutomationTestPrefixes(const FString& Value)
{
    TArray<FString> Prefixes;
    // The last argument drops empty pieces, so "A++B" gives A and B, and "A+" gives only A rather
    // than adding a prefix that is empty. A value of just "+" leaves nothing and takes the branch
    // below.
    Value.ParseIntoArray(Prefixes, TEXT("+"), true);
    if (Prefixes.IsEmpty())
    {
        Prefixes.Add(FString());
    }
    return Prefixes;
}

int32 RunAutomationTests(const TArray<FString>& Prefixes, FOutputDevice& Out)
{
    const TArray<FSelectedCase> Cases = SelectCases(Prefixes);
    if (Cases.IsEmpty())
    {
        LogError(Out, FString::Printf(TEXT("No automation test matches %s"), *DescribePrefixes(Prefixes)));
        Out.Log(TEXT("0 passed, 0 failed"));
        return 1;
    }
    ReportUnmatchedPrefixes(Prefixes, Cases, Out);
    Out.Log(FString::Printf(TEXT("Running %d automation tests matching %s"), Cases.Num(), *DescribePrefixes(Prefixes)));
    int32 Passed = 0;
    int32 Failed = 0;
    for (const FSelectedCase& Case : Cases)
    {
        // A stop request lets the test in hand finish; no further test starts.
        if (FStopRequest::GetSignal() != 0)
        {
            break;
        }
        // Each finished case adds to exactly one counter, so Passed + Failed is the number of
        // cases run, which the stop message relies on.
        const FAutomationTestResult Result = FAutomationTestFramework::Get().RunSingleTest(*Case.Test, Case.Parameters);
        (Result.bSucceeded ? Passed : Failed) += 1;
        if (Result.bSucceeded)
        {
            Out.Log(FString::Printf(TEXT("[  OK  ] %s"), *Case.DisplayName));
        }
        else
        {
            LogError(Out, FString::Printf(TEXT("[FAILED] %s"), *Case.DisplayName));
        }
        for (const FAutomationEvent& Event : Result.Events)
        {
            // The location becomes a suffix such as " [Clock.cpp(42)]", or nothing when the event
            // has no file.
            const FString Where =
                Event.File.IsEmpty() ? FString() : FString::Printf(TEXT(" [%s(%d)]"), *Event.File, Event.Line);
            const FString Line = FString::Printf(TEXT("    %s: %s%s"), EventLabel(Event.Type), *Event.Message, *Where);
            if (Event.Type == FAutomationEvent::EType::Error)
            {
                LogError(Out, Line);
            }
            else
            {
                Out.Log(Line);
            }
        }
        // A body can return false without recording an error, and this line then gives the reason
        // for the failure. It points at the test's own source location, as no single check is to
        // blame.
        if (!Result.bReturnedTrue)
        {
            LogError(Out, FString::Printf(TEXT("    Error: the test returned false [%s(%d)]"),
                                          *Case.Test->GetSourceFilePath(), Case.Test->GetSourceFileLine()));
        }
    }
    // Read once, so that the message and the exit status agree. A signal that arrives during the
    // last case is reported too, as "after 40 of 40", and sets the status even if all passed.
    const int32 Signal = FStopRequest::GetSignal();
    if (Signal != 0)
    {
        LogError(Out, FString::Printf(TEXT("Stopped by %s after %d of %d automation tests"),
                                      *FStopRequest::SignalName(Signal), Passed + Failed, Cases.Num()));
    }
    Out.Log(FString::Printf(TEXT("%d passed, %d failed"), Passed, Failed));
    if (Signal != 0)
    {
        return FStopRequest::ExitStatusFor(Signal);
    }
    return Failed == 0 ? 0 : 1;
}

int32 ListAutomationTests(const TArray<FString>& Prefixes, FOutputDevice& Out)
{
    const TArray<FSelectedCase> Cases = SelectCases(Prefixes);
    // With no case at all, the closing count already names every prefix, so separate lines would
    // repeat it.
    if (!Cases.IsEmpty())
    {
        ReportUnmatchedPrefixes(Prefixes, Cases, Out);
    }
    for (const FSelectedCase& Case : Cases)
    {
        Out.Log(FString::Printf(TEXT("%s flags=0x%08x %s(%d)"), *Case.DisplayName,
                                static_cast<uint32>(Case.Test->GetTestFlags()), *Case.Test->GetSourceFilePath(),
                                Case.Test->GetSourceFileLine()));
    }
    const FString Count =
        FString::Printf(TEXT("%d automation tests match %s"), Cases.Num(), *DescribePrefixes(Prefixes));
    if (Cases.IsEmpty())
    {
        LogError(Out, Count);
        return 1;
    }
    Out.Log(Count);
    return 0;
}

bool RunAutomationFromCommandLine(const TArray<FString>& Arguments, FOutputDevice& Out, int32& OutExitStatus)
{
    FString Value;
    // Running is looked up first: if both switches are given, the tests run and the listing is
    // skipped.
    if (FParse::Value(Arguments, EngineSwitches::RunTests.Token, Value))
    {
        OutExitStatus = RunAutomationTests(ParseAutomationTestPrefixes(Value), Out);
        return true;
    }
    if (FParse::Value(Arguments, EngineSwitches::ListTests.Token, Value))
    {
        OutExitStatus = ListAutomationTests(ParseAutomationTestPrefixes(Value), Out);
        return true;
    }
    return false;
}
