#pragma once

// The program's arguments, kept as main received them (without the program's own path): each argument
// is one switch or the map, whatever spaces or quotes it holds, so what a reader takes is exactly what
// the shell gave. Set once at start-up; the start-up check and every reader read this same list.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"

struct FCommandLine
{
    static void Set(const TArray<FString>& Arguments);
    // From main's arguments, without the program's own path (ArgV[0]).
    static void SetFromArguments(int32 ArgC, const TCHAR* const* ArgV);
    static const TArray<FString>& Get();
};
