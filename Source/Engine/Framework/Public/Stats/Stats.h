#pragma once

// Stat ids name what a tickable object's time is counted under; nothing measures them here, the name
// is kept for tools.

#include "CoreTypes.h"

struct TStatId
{
    const TCHAR* Name = nullptr;
    const TCHAR* Group = nullptr;
};

#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatName, GroupName)                                                           \
    return TStatId                                                                                                     \
    {                                                                                                                  \
        TEXT(#StatName), TEXT(#GroupName)                                                                              \
    }
