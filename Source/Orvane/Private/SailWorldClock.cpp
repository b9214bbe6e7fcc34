#include "SailWorldClock.h"

#include <cmath>

int32 FSailWorldClock::Advance(double DeltaSeconds)
{
    // Rejected before it touches the remainder: a NaN or infinity would poison every later frame.
    if (!std::isfinite(DeltaSeconds) || !(DeltaSeconds > 0.0))
    {
        return 0;
    }
    Remainder += DeltaSeconds;
    int32 Taken = 0;
    while (Taken < MaxStepsPerAdvance && Remainder >= StepSeconds)
    {
        Remainder -= StepSeconds;
        ++Taken;
    }
    if (Remainder >= StepSeconds)
    {
        // A hitch of more than 8 steps: keep only the fraction of a step, so the world does not race.
        Remainder = std::fmod(Remainder, StepSeconds);
    }
    Steps += Taken;
    return Taken;
}

double FSailWorldClock::DisplayTime() const
{
    const double Time = (static_cast<double>(Steps) - 1.0) * StepSeconds + Remainder;
    if (std::isnan(Time))
    {
        return 0.0;
    }
    return Time > 0.0 ? Time : 0.0;
}

double FSailWorldClock::StepFraction() const
{
    return Remainder * 120.0;
}

double StepsToSeconds(const FSailWorldClock& Clock)
{
    return static_cast<double>(Clock.Steps) * StepSeconds;
}
