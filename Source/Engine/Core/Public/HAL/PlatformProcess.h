#pragma once

// The running program as the operating system sees it.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FPlatformProcess
{
    // Absolute path of the executable, with "/" separators; empty when the system does not tell.
    static FString ExecutablePath();
    // The executable's directory, absolute, ending in "/".
    static const TCHAR* BaseDir();
    // The working directory, absolute, ending in "/".
    static FString GetCurrentWorkingDirectory();
};
