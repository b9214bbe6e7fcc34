#pragma once

// The world clock: turns the engine's frame deltas into fixed steps of the simulation core.

#include "CoreMinimal.h"

// Length of one fixed step, s: the double nearest 1/120. Conversions between steps and seconds
// multiply by it (or by 120 the other way); nothing divides by 120.
inline constexpr double StepSeconds = 0.008333333333333333;
// Most steps one Advance takes: a longer frame drops its older backlog.
inline constexpr int32 MaxStepsPerAdvance = 8;

struct FSailWorldClock
{
    // Fixed steps taken since the clock was made.
    int64 Steps = 0;
    // Real time received and not yet spent on a step, s; in [0, StepSeconds) between two Advance calls.
    double Remainder = 0.0;

    // Takes the whole steps that DeltaSeconds completes (0 to 8) and returns their number. A delta that
    // is not finite or not positive changes nothing.
    int32 Advance(double DeltaSeconds);
    // The time at which the world is drawn, s: one step behind the newest state plus the remainder,
    // never below 0 (a NaN result reads 0).
    double DisplayTime() const;
    // The fraction of a step held in the remainder: the weight of the newest state when drawing.
    double StepFraction() const;
};

// The clock's time, s: the world time at which the next step starts.
double StepsToSeconds(const FSailWorldClock& Clock);
