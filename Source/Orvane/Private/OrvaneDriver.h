#pragma once

// The simulation driver: owns one boat of the simulation core and steps it after the world clock,
// keeping the pose before the last step so that the drawn boat can be interpolated.

#include "CoreMinimal.h"
#include "SailCore.h"
#include "SailWorldClock.h"

// Most steps one FollowClock simulates: a pawn further behind skips the older world steps.
inline constexpr int32 MaxCatchUpSteps = 8;

class FOrvaneDriver
{
public:
    // The default boat at the world origin, world time 0.
    FOrvaneDriver();
    ~FOrvaneDriver();
    FOrvaneDriver(const FOrvaneDriver&) = delete;
    FOrvaneDriver& operator=(const FOrvaneDriver&) = delete;

    // Steps the boat once for every world step it has not simulated (at most the last 8), each at its
    // own world time; returns the number of steps taken. Never steps backwards.
    int32 FollowClock(const FSailWorldClock& Clock, const FSeaHandle& Sea);
    // The pose between Previous (Alpha 0) and the current pose (Alpha 1); Alpha is clamped to [0, 1]
    // and a NaN reads 1. Core frame, metres.
    FBoatPose Interpolate(double Alpha) const;
    // Places and stops the boat at the clock's time; the next FollowClock simulates only later steps.
    void ResetAt(const FBoatPlacement& Placement, const FSailWorldClock& Clock);

    // The boat of the simulation core, created and destroyed with the driver.
    FBoatHandle Boat;
    // The pose before the most recent step (after a reset: the pose of the reset).
    FBoatPose Previous;
    // The world clock's Steps up to which the boat has been simulated.
    int64 StepsDone = 0;
};
