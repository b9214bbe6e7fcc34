#include "Misc/CommandLine.h"

namespace
{
FString& CommandLineStorage()
{
    static FString* Line = new FString;
    return *Line;
}

bool HasSpace(const FString& Text)
{
    for (const TCHAR C : Text)
    {
        if (FChar::IsWhitespace(C))
        {
            return true;
        }
    }
    return false;
}
} // namespace

void FCommandLine::Set(const TCHAR* NewCommandLine)
{
    CommandLineStorage() = FString(NewCommandLine);
}

void FCommandLine::SetFromArguments(int32 ArgC, const TCHAR* const* ArgV)
{
    TArray<FString> Arguments;
    for (int32 Index = 1; Index < ArgC; ++Index)
    {
        Arguments.Add(FString(ArgV[Index]));
    }
    CommandLineStorage() = JoinArguments(Arguments);
}

FString FCommandLine::JoinArguments(const TArray<FString>& Arguments)
{
    TArray<FString> Parts;
    for (FString Argument : Arguments)
    {
        if (HasSpace(Argument))
        {
            int32 Equals = INDEX_NONE;
            if (Argument.FindChar('=', Equals) && !HasSpace(Argument.Left(Equals)))
            {
                Argument = Argument.Left(Equals + 1) + TEXT("\"") + Argument.Mid(Equals + 1) + TEXT("\"");
            }
            else
            {
                Argument = TEXT("\"") + Argument + TEXT("\"");
            }
        }
        Parts.Add(Argument);
    }
    return FString::Join(Parts, TEXT(" "));
}

const TCHAR* FCommandLine::Get()
{
    return *CommandLineStorage();
}
