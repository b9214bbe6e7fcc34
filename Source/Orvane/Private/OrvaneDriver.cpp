/*
 * Steps the boat in whole steps of StepSeconds and gives a pose between the last two for drawing.
 * FollowClock compares the clock's step count with StepsDone, advances the boat and leaves
 * Previous one step behind it; Interpolate then blends Previous with the boat's current pose.
 * ResetAt moves the boat, Previous and StepsDone together, so that neither blending nor catching
 * up reaches across a reset.
 */
#include "OrvaneDriver.h"

#include <cmath>

FOrvaneDriver::FOrvaneDriver()
{
    CreateBoat(Boat);
    Previous = GetBoatPose(Boat);
}

FOrvaneDriver::~FOrvaneDriver()
{
    DestroyBoat(Boat);
}

int32 FOrvaneDriver::FollowClock(const FSailWorldClock& Clock, const FSeaHandle& Sea)
{
    const int64 End = Clock.Steps;
    if (End <= StepsDone)
    {
        return 0;
    }
    // With StepsDone 10 and Clock.Steps 30, Start is 22: steps 22 to 29 run and 10 to 21 are
    // dropped. StepsDone still becomes 30, so dropped steps are not made up later.
    const int64 Start = End - MaxCatchUpSteps > StepsDone ? End - MaxCatchUpSteps : StepsDone;
    for (int64 Index = Start; Index < End; ++Index)
    {
        Previous = GetBoatPose(Boat);
        // Each step gets its own world time, so skipped steps move the boat's world time on as well.
        StepBoat(Boat, Sea, static_cast<double>(Index) * StepSeconds);
    }
    StepsDone = End;
    return static_cast<int32>(End - Start);
}

FBoatPose FOrvaneDriver::Interpolate(double Alpha) const
{
    FBoatPose Result;
    double A = Alpha < 1.0 ? Alpha : 1.0;
    A = A > 0.0 ? A : 0.0;
    if (std::isnan(Alpha))
    {
        A = 1.0;
    }
    const FBoatPose Current = GetBoatPose(Boat);
    Result.X = Previous.X + (Current.X - Previous.X) * A;
    Result.Y = Previous.Y + (Current.Y - Previous.Y) * A;
    Result.Z = Previous.Z + (Current.Z - Previous.Z) * A;

    // Normalised linear interpolation on the shorter arc: q and -q are the same rotation.
    const double Dot =
        (Previous.Qx * Current.Qx + Previous.Qw * Current.Qw) + (Previous.Qy * Current.Qy + Previous.Qz * Current.Qz);
    // A negative dot product means the two quaternions lie on opposite sides, so one weight
    // changes sign to avoid turning the long way round.
    const double CurrentWeight = Dot >= 0.0 ? A : -A;
    const double PreviousWeight = 1.0 - A;
    const double Qw = Previous.Qw * PreviousWeight + Current.Qw * CurrentWeight;
    const double Qx = Previous.Qx * PreviousWeight + Current.Qx * CurrentWeight;
    const double Qy = Previous.Qy * PreviousWeight + Current.Qy * CurrentWeight;
    const double Qz = Previous.Qz * PreviousWeight + Current.Qz * CurrentWeight;
    const double Length = std::sqrt((Qx * Qx + Qw * Qw) + (Qy * Qy + Qz * Qz));
    // Blending shortens the quaternion: two unit ones with Dot 0 at A 0.5 give about 0.71. Near
    // zero length the division is skipped and Result keeps its initial rotation.
    if (Length >= 1e-12)
    {
        const double Inverse = 1.0 / Length;
        Result.Qw = Qw * Inverse;
        Result.Qx = Qx * Inverse;
        Result.Qy = Qy * Inverse;
        Result.Qz = Qz * Inverse;
    }
    return Result;
}

void FOrvaneDriver::ResetAt(const FBoatPlacement& Placement, const FSailWorldClock& Clock)
{
    ResetBoat(Boat, Placement, StepsToSeconds(Clock));
    // Taken after the reset; the older pose would make the drawn boat sweep from its former place.
    Previous = GetBoatPose(Boat);
    StepsDone = Clock.Steps;
}
