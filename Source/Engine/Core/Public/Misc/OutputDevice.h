#pragma once

// FOutputDevice: something that receives log lines (the log itself, the in-window console, a test's
// capture). Category NAME_None marks a line without a category prefix.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class FOutputDevice
{
public:
    virtual ~FOutputDevice() = default;
    virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) = 0;

    void Log(const FString& Text) { Serialize(*Text, ELogVerbosity::Log, FName()); }
    void Log(const TCHAR* Text) { Serialize(Text, ELogVerbosity::Log, FName()); }
    void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Text)
    {
        Serialize(*Text, Verbosity, Category);
    }
};
