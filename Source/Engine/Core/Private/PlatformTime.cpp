/*
 * Reads a monotonic clock, so only differences between readings have meaning.
 */
#include "HAL/PlatformTime.h"

#include <chrono>

double FPlatformTime::Seconds()
{
    using FClock = std::chrono::steady_clock;
    return std::chrono::duration<double>(FClock::now().time_since_epoch()).count();
}
