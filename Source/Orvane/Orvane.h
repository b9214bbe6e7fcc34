#pragma once

// The game module's log category: every message of the game goes to it (default verbosity Log, every
// verbosity up to VeryVerbose compiled in).

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogOrvane, Log, All);
