/*
 * Checks that the boat driver keeps step with the world clock and blends poses between steps. In
 * each test the clock advances first and FollowClock then brings the boat up to the clock's step
 * count, so the order of those two calls matters. Expected times are computed from Clock.Steps,
 * not from the frame count, which leaves the rounding of the clock's remainder out of the
 * comparison. Each test creates its own sea and destroys it at the end.
 */
#include "OrvaneDriver.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailTestChecks.h"

#include <cmath>

namespace
{
double Distance(const FBoatPose& A, const FBoatPose& B)
{
    // Compares positions only; the orientation has to be checked separately, as the last part of
    // the interpolation test does.
    return std::sqrt((A.X - B.X) * (A.X - B.X) + (A.Y - B.Y) * (A.Y - B.Y) + (A.Z - B.Z) * (A.Z - B.Z));
}

// Plays Frames frames of 1/60 s: the world's clock moves on and the boat follows it.
void PlayFrames(FOrvaneDriver& Driver, FSailWorldClock& Clock, const FSeaHandle& Sea, int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // A frame of 1/60 s is worth two fixed steps, though rounding in the remainder can move a
        // step from one frame to the next.
        Clock.Advance(1.0 / 60.0);
        Driver.FollowClock(Clock, Sea);
    }
}
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneDriverFollowsTheClockTest, "Orvane.Driver.FollowsTheClock", OrvaneTestFlags)
bool FOrvaneDriverFollowsTheClockTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateSea(Sea, FSeaSettings{0.0, 0.0, 1, 0.0});
    {
        // The inner block ends the driver's lifetime before DestroySea runs.
        FOrvaneDriver Driver;
        FSailWorldClock Clock;
        Driver.ResetAt(FBoatPlacement{}, Clock);

        double LastTime = 0.0;
        for (int32 Frame = 0; Frame < 60; ++Frame)
        {
            Clock.Advance(1.0 / 60.0);
            Driver.FollowClock(Clock, Sea);
            LastTime = static_cast<double>(Clock.Steps) * StepSeconds;
            if (!TestEqual(TEXT("the boat is at the world's time"), GetBoatWorldTime(Driver.Boat), LastTime, 1e-12))
            {
                // One mismatch would repeat in the frames that follow, so the loop stops at the
                // first.
                break;
            }
        }
        TestEqual(TEXT("and sailed that long"), GetSimulatedTime(Driver.Boat), LastTime, 1e-12);

        // 2 s would be about 240 steps, but the clock takes 8 and drops the rest, so world and
        // boat both move by 8.
        Clock.Advance(2.0);
        TestEqual(TEXT("a hitch steps the boat as far as the world"), Driver.FollowClock(Clock, Sea), 8);
        TestEqual(TEXT("and leaves it at the world's time"), GetBoatWorldTime(Driver.Boat),
                  static_cast<double>(Clock.Steps) * StepSeconds, 1e-12);

        // 24 world steps missed: only the last 8 are simulated, each at its own world time.
        for (int32 Frame = 0; Frame < 3; ++Frame)
        {
            // Each call adds 8 steps to the clock while the driver is not told, which puts the
            // boat 24 steps behind.
            Clock.Advance(2.0);
        }
        TestEqual(TEXT("missed frames: at most 8 steps"), Driver.FollowClock(Clock, Sea), 8);
        TestEqual(TEXT("the older backlog skipped, the boat is at the world's time"), GetBoatWorldTime(Driver.Boat),
                  static_cast<double>(Clock.Steps) * StepSeconds, 1e-12);

        // The clock has not moved since the last call, so a driver that still held the 16 skipped
        // steps as a debt would show it here.
        TestEqual(TEXT("nothing more owed"), Driver.FollowClock(Clock, Sea), 0);
    }
    DestroySea(Sea);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneDriverResetKeepsTheSeaClockTest, "Orvane.Driver.ResetKeepsTheSeaClock",
                                 OrvaneTestFlags)
bool FOrvaneDriverResetKeepsTheSeaClockTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateSea(Sea, FSeaSettings{6.0, 0.0, 1, 0.0});
    {
        FOrvaneDriver Driver;
        FSailWorldClock Clock;
        Driver.ResetAt(FBoatPlacement{}, Clock);
        PlayFrames(Driver, Clock, Sea, 120);

        // The same clock, now about 240 steps on, is handed over again: the boat's own time goes
        // back to 0 while its world time takes up the clock's.
        Driver.ResetAt(FBoatPlacement{}, Clock);
        const double T0 = static_cast<double>(Clock.Steps) * StepSeconds;
        TestTrue(TEXT("two seconds went by"), T0 > 1.9);
        TestEqual(TEXT("the boat's clock restarts"), GetSimulatedTime(Driver.Boat), 0.0);
        TestEqual(TEXT("the sea's does not"), GetBoatWorldTime(Driver.Boat), T0);

        PlayFrames(Driver, Clock, Sea, 30);
        const double T1 = static_cast<double>(Clock.Steps) * StepSeconds;
        TestEqual(TEXT("still at the world's time"), GetBoatWorldTime(Driver.Boat), T1, 1e-12);
        // 30 frames are about 60 steps, so this is about 0.5 s, although the world stands near 2.5
        // s.
        TestEqual(TEXT("the boat's clock counts from the reset"), GetSimulatedTime(Driver.Boat), T1 - T0, 1e-12);
    }
    DestroySea(Sea);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneDriverInterpolatesBetweenStepsTest, "Orvane.Driver.InterpolatesBetweenSteps",
                                 OrvaneTestFlags)
bool FOrvaneDriverInterpolatesBetweenStepsTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateSea(Sea, FSeaSettings{6.0, 0.0, 1, 0.0});
    {
        FOrvaneDriver Driver;
        FSailWorldClock Clock;
        Driver.ResetAt(FBoatPlacement{0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, Clock);
        // Three seconds under way, so that the last step moves the boat by a measurable distance.
        PlayFrames(Driver, Clock, Sea, 180);
        // At least one step, whatever the remainder: Previous is exactly one step older than the boat.
        Clock.Advance(1.0 / 120.0);
        Driver.FollowClock(Clock, Sea);

        const FBoatPose Current = GetBoatPose(Driver.Boat);
        const FBoatPose P0 = Driver.Interpolate(0.0);
        const FBoatPose Half = Driver.Interpolate(0.5);
        const double Moved = Distance(Current, P0);
        AddInfo(FString::Printf(TEXT("the last step moved the boat %.6f m"), Moved));

        TestEqual(TEXT("1 is the newest state"), Distance(Driver.Interpolate(1.0), Current), 0.0, 1e-12);
        TestTrue(TEXT("0 is the state before the last step: the boat moved"), Moved > 1e-6);
        // Only the position is filled in, which is all that Distance reads.
        FBoatPose Midpoint;
        Midpoint.X = (P0.X + Current.X) * 0.5;
        Midpoint.Y = (P0.Y + Current.Y) * 0.5;
        Midpoint.Z = (P0.Z + Current.Z) * 0.5;
        TestEqual(TEXT("0.5 is half-way"), Distance(Half, Midpoint), 0.0, 1e-9);

        // Alpha is held to [0, 1]; a NaN alpha draws the newest state.
        TestEqual(TEXT("below 0 is 0"), Distance(Driver.Interpolate(-1.0), P0), 0.0, 0.0);
        TestEqual(TEXT("above 1 is 1"), Distance(Driver.Interpolate(2.0), Driver.Interpolate(1.0)), 0.0, 0.0);
        TestEqual(TEXT("NaN is 1"), Distance(Driver.Interpolate(std::nan("")), Driver.Interpolate(1.0)), 0.0, 0.0);

        // q and -q are one rotation: blending them must take the shorter arc, not cancel to nothing.
        // Bow to the north, a quarter turn about the up axis (far from the identity), and Previous the
        // same rotation written as -q.
        Driver.ResetAt(FBoatPlacement{}, Clock);
        const FBoatPose North = GetBoatPose(Driver.Boat);
        // Previous is overwritten directly, after ResetAt; another reset or FollowClock before the
        // blend could replace the prepared value.
        Driver.Previous.Qw = -North.Qw;
        Driver.Previous.Qx = -North.Qx;
        Driver.Previous.Qy = -North.Qy;
        Driver.Previous.Qz = -North.Qz;
        // A plain average of q and -q is zero in all four components and cannot be scaled back to
        // a unit quaternion.
        const FBoatPose Blend = Driver.Interpolate(0.5);
        // The dot product of two unit quaternions is 1 or -1 exactly when they are the same
        // rotation, so the absolute value accepts either sign of the blend.
        TestEqual(TEXT("half-way between q and -q is the same rotation"),
                  std::fabs(Blend.Qw * North.Qw + Blend.Qx * North.Qx + Blend.Qy * North.Qy + Blend.Qz * North.Qz), 1.0,
                  1e-12);
    }
    DestroySea(Sea);
    return true;
}
