#pragma once

#include "CoreTypes.h"

struct FPlatformTime
{
    // Seconds on a steady clock (never goes back); only differences mean anything.
    static double Seconds();
};
