#pragma once

// Checks the game's tests share beyond the framework's own assertions.

#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"

// The framework's string check ignores the case of ASCII letters; the game's texts are exact ("STALLED",
// "Keys (H hides this list)"), so their checks compare every character. Same error text as TestEqual.
inline bool TestSameText(FAutomationTestBase& Test, const FString& What, const FString& Actual, const FString& Expected,
                         const FAutomationCallSite& Location = FAutomationCallSite())
{
    if (Actual.Equals(Expected, ESearchCase::CaseSensitive))
    {
        return true;
    }
    Test.AddError(FString::Printf(TEXT("Expected '%s' to be \"%s\", but it was \"%s\"."), *What, *Expected, *Actual), 1,
                  Location);
    return false;
}

inline constexpr EAutomationTestFlags OrvaneTestFlags =
    EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter;
