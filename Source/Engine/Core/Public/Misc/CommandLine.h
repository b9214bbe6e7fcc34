#pragma once

// The program's command line, kept as one line of text ("-RunTests=Orvane. -ProjectDir=\"/a b\"").
// Set once at start-up from the program's arguments; an argument holding spaces is written back with
// its value in double quotes, so -ExecCmds="a, b" keeps its grouping.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FCommandLine
{
    static void Set(const TCHAR* NewCommandLine);
    // From main's arguments, without the program's own path (ArgV[0]).
    static void SetFromArguments(int32 ArgC, const TCHAR* const* ArgV);
    static const TCHAR* Get();
    // The line SetFromArguments keeps for these arguments (given without the program's path).
    static FString JoinArguments(const TArray<FString>& Arguments);
};
