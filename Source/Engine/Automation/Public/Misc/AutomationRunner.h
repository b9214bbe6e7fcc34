#pragma once

// The automation runner: selects registered tests by the start of their display names, runs them and
// reports. The command line reaches it as
//   -RunTests=<prefix>[+<prefix>...]    run every test whose display name starts with a prefix
//   -ListTests=<prefix>[+<prefix>...]   list them (name, flags, source file and line) without running
// A prefix is compared case-sensitively; an empty one selects every test. Each selected test runs once,
// in registration order. The report names each prefix that selects no test ("No automation test
// matches "B""), gives one line per test, each failure's text and location under it, and ends with the
// line "N passed, N failed". A stop request (SIGINT, SIGTERM or SIGHUP: HAL/StopRequest.h) lets the
// test in hand finish and starts no other; the line "Stopped by SIGINT after 3 of 40 automation tests"
// (an error) then comes before the closing line.

#include "CoreMinimal.h"

// "A+B" into {"A", "B"}; an empty value gives one empty prefix (every test).
TArray<FString> ParseAutomationTestPrefixes(const FString& Value);

// Exit status: 0 when at least one test ran and none failed, 1 otherwise (a failure, or no test matched);
// FStopRequest::ExitStatusFor the signal when one stopped the run.
int32 RunAutomationTests(const TArray<FString>& Prefixes, FOutputDevice& Out);
// Exit status: 0 when at least one test matched, 1 otherwise.
int32 ListAutomationTests(const TArray<FString>& Prefixes, FOutputDevice& Out);

// Handles -RunTests= or -ListTests= of a command line: true with the exit status in OutExitStatus when
// the command line asks for the runner, false (nothing done) otherwise.
bool RunAutomationFromCommandLine(const TArray<FString>& Arguments, FOutputDevice& Out, int32& OutExitStatus);
