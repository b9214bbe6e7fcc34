/*
 * Holds one process-wide argument list, made on first use and never destroyed, so references from
 * Get stay valid. SetFromArguments skips entry 0, so ArgC 0 or 1 stores an empty list.
 */
#include "Misc/CommandLine.h"

namespace
{
TArray<FString>& CommandLineStorage()
{
    static TArray<FString>* Arguments = new TArray<FString>;
    return *Arguments;
}
} // namespace

void FCommandLine::Set(const TArray<FString>& Arguments)
{
    CommandLineStorage() = Arguments;
}

void FCommandLine::SetFromArguments(int32 ArgC, const TCHAR* const* ArgV)
{
    TArray<FString> Arguments;
    for (int32 Index = 1; Index < ArgC; ++Index)
    {
        Arguments.Add(FString(ArgV[Index]));
    }
    Set(Arguments);
}

const TArray<FString>& FCommandLine::Get()
{
    return CommandLineStorage();
}
