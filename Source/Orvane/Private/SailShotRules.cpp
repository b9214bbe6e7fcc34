/*
 * Turns two console words into a due time and a bare file name, and such a name into a picture's
 * path; MakeShotPath checks nothing itself and relies on names filtered here.
 */
#include "SailShotRules.h"

#include "Misc/Paths.h"

#include <cmath>

bool ParseShotArgs(const TArray<FString>& Args, double& OutSeconds, FString& OutName)
{
    if (Args.Num() != 2)
    {
        return false;
    }
    double Seconds = 0.0;
    if (!LexTryParseString(Seconds, Args[0]) || !std::isfinite(Seconds) || Seconds < 0.0)
    {
        return false;
    }
    FString Name;
    // "../sea 1" becomes "sea1", while "..." ends up empty and is refused.
    for (const TCHAR Char : Args[1])
    {
        if (FChar::IsAlnum(Char) || Char == '_' || Char == '-')
        {
            Name += Char;
        }
    }
    if (Name.IsEmpty())
    {
        return false;
    }
    OutSeconds = Seconds;
    OutName = Name;
    return true;
}

FString MakeShotPath(const FString& Name)
{
    return FPaths::ConvertRelativePathToFull(
        FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Shots"), Name + TEXT(".png")));
}
