/*
 * Checks the figures GetBoatTelemetry reports for a boat in a given sea: times, attitude, speeds,
 * leeway, wind, controls and sail state. A test sets up a situation through ResetBoat,
 * SetBoatControls or a direct write to the boat's rigid body state, then compares the reading with
 * values worked out by hand. Only TimesFollowTheSteps advances the simulation; elsewhere no force
 * has acted before the reading, so it follows from the setup alone. The signs rest on body axes
 * with x forward and y to port, and on a world whose y points north.
 */
#include "BoatTestSupport.h"

#include "BoatSim.h"
#include "BoatTelemetry.h"
#include "RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr FSeaSettings CalmNoWind{0.0, 0.0, 1, 0.0};

// A sea without waves, so the water is still and only the wind acts on the instruments.
FSeaSettings WindOnly(double Speed, double FromDeg)
{
    return {Speed, FromDeg, 1, 0.0};
}
} // namespace

TEST(BoatTelemetry, NewBoatInACalmWithoutWind)
{
    FOwnedBoat Boat;
    FOwnedSea Calm(CalmNoWind);
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
    EXPECT_EQ(T.SimTime, 0.0);
    EXPECT_EQ(T.WorldTime, 0.0);
    // Just above 0, never just below 360.
    EXPECT_GE(T.HeadingDeg, 0.0);
    EXPECT_LT(T.HeadingDeg, 1e-9);
    EXPECT_EQ(T.HeelDeg, 0.0);
    EXPECT_EQ(T.PitchDeg, 0.0);
    EXPECT_EQ(T.SpeedThroughWater, 0.0);
    EXPECT_EQ(T.SpeedOverGround, 0.0);
    EXPECT_EQ(T.LeewayDeg, 0.0);
    EXPECT_EQ(T.TrueWindSpeed, 0.0);
    EXPECT_EQ(T.TrueWindAngleDeg, 0.0);
    EXPECT_EQ(T.ApparentWindSpeed, 0.0);
    EXPECT_EQ(T.ApparentWindAngleDeg, 0.0);
    EXPECT_EQ(T.RudderDeg, 0.0);
    EXPECT_EQ(T.Sheet, 0.5);
    EXPECT_EQ(T.BoomAngleDeg, 0.0);
    EXPECT_EQ(T.MainsailState, static_cast<int32_t>(EMainsailState::Luffing)); // raised, no wind
    EXPECT_FALSE(T.bGrounded);
    EXPECT_FALSE(T.bRudderStalled);
}

TEST(BoatTelemetry, TimesFollowTheSteps)
{
    FOwnedBoat Boat;
    FOwnedSea Calm(CalmNoWind);
    ResetBoat(Boat.Handle, {}, 7.5);
    for (int I = 0; I < 36; ++I)
    {
        // Each step is given the time at its start, so the last one starts at 7.5 + 35 steps and
        // ends at 7.5 + 36/120 = 7.8 s.
        StepBoat(Boat.Handle, Calm.Handle, 7.5 + I * StepLength);
    }
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
    // Compared exactly with the product: a sum built up step by step could differ from it in the
    // last bits.
    EXPECT_EQ(T.SimTime, 36 * StepLength);
    EXPECT_EQ(T.SimTime, GetSimulatedTime(Boat.Handle));
    EXPECT_EQ(T.WorldTime, GetBoatWorldTime(Boat.Handle));
    EXPECT_NEAR(T.WorldTime, 7.8, 1e-12);
}

namespace
{
struct FWindCase
{
    double HeadingDeg;
    double WindFromDeg;
    double TrueWindAngle;     // heading minus wind bearing, (-180, 180]
    double ApparentWindAngle; // at rest: the same side, seen from the boat
    double BoomAngle;         // sheet 0.5 lets the boom out 45 degrees to leeward
    EMainsailState State;
};

// Sheet 0.5 allows 45 degrees of boom, and the angle of attack is what remains of the wind angle:
// 90 - 45 = 45 stalls the sail and 50 - 45 = 5 lets it draw. At 40 degrees the boom stops in line
// with the wind, which leaves 0 and a luffing sail. The third row also wraps: 350 - 30 = 320
// becomes -40.
constexpr FWindCase WindCases[] = {
    {0.0, 90.0, -90.0, -90.0, 45.0, EMainsailState::Stalled},
    {0.0, 270.0, 90.0, 90.0, -45.0, EMainsailState::Stalled},
    {350.0, 30.0, -40.0, -40.0, 40.0, EMainsailState::Luffing},
    {200.0, 150.0, 50.0, 50.0, -45.0, EMainsailState::Drawing},
};
} // namespace

TEST(BoatTelemetry, TrueAndApparentWindOfABoatAtRest)
{
    FOwnedBoat Boat;
    for (const FWindCase& Case : WindCases)
    {
        SCOPED_TRACE(testing::Message() << "heading " << Case.HeadingDeg << " wind from " << Case.WindFromDeg);
        FOwnedSea Sea(WindOnly(8.0, Case.WindFromDeg));
        // One boat serves every row, so each starts from a reset to its own heading. The controls
        // are never set here: the boom angles rely on the sheet of 0.5 that a new boat has.
        ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, Case.HeadingDeg, 0.0, 0.0}, 0.0);
        const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Sea.Handle);
        EXPECT_EQ(T.TrueWindSpeed, 8.0);
        EXPECT_NEAR(T.TrueWindAngleDeg, Case.TrueWindAngle, 1e-9);
        EXPECT_GT(T.TrueWindAngleDeg, -180.0);
        EXPECT_LE(T.TrueWindAngleDeg, 180.0);
        EXPECT_NEAR(T.ApparentWindSpeed, 8.0, 1e-12);
        EXPECT_NEAR(T.ApparentWindAngleDeg, Case.ApparentWindAngle, 1e-9);
        EXPECT_NEAR(T.BoomAngleDeg, Case.BoomAngle, 1e-9);
        EXPECT_EQ(T.MainsailState, static_cast<int32_t>(Case.State));
    }
}

// Dead astern is 180, never -180.
TEST(BoatTelemetry, TrueWindFromAstern)
{
    FOwnedBoat Boat;
    // Heading 10 minus bearing 190 gives -180, the excluded end of the range, so it has to come
    // out as +180.
    FOwnedSea Sea(WindOnly(8.0, 190.0));
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 10.0, 0.0, 0.0}, 0.0);
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Sea.Handle);
    EXPECT_NEAR(T.TrueWindAngleDeg, 180.0, 1e-9);
    // Only the size is checked, since rounding may put the apparent wind on either side of dead
    // astern.
    EXPECT_NEAR(std::abs(T.ApparentWindAngleDeg), 180.0, 1e-9);
}

TEST(BoatTelemetry, LoweredSailReportsTheApparentWindButNoBoom)
{
    FOwnedBoat Boat;
    FOwnedSea Sea(WindOnly(8.0, 270.0));
    SetBoatControls(Boat.Handle, {0.0, 1.0, false});
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Sea.Handle);
    EXPECT_EQ(T.MainsailState, static_cast<int32_t>(EMainsailState::Lowered));
    EXPECT_EQ(T.BoomAngleDeg, 0.0);
    EXPECT_NEAR(T.ApparentWindSpeed, 8.0, 1e-12);
    // Bow north with the wind from 270: 0 - 270 wraps to 90, wind from port abeam.
    EXPECT_NEAR(T.ApparentWindAngleDeg, 90.0, 1e-9);
    EXPECT_EQ(T.Sheet, 1.0);
}

TEST(BoatTelemetry, WindSpeedIsTheSeasUncappedWind)
{
    FOwnedBoat Boat;
    // This sea has waves as well, yet the full 30 m/s of the settings must come back.
    FOwnedSea Sea({30.0, 45.0, 2, 0.5});
    EXPECT_NEAR(GetBoatTelemetry(Boat.Handle, Sea.Handle).TrueWindSpeed, 30.0, 1e-12);
}

namespace
{
struct FDriftCase
{
    FPoint3 BodyVelocity; // m/s, body axes
    double Leeway;        // degrees
};

// Body y points to port, so drifting to port is negative leeway. (-0.07, -0.07) moves at about
// 0.099 m/s, under the 0.2 threshold, and reads 0, while the same direction at (-1, -1) reads 135.
// The last row moves only vertically, which counts neither as leeway nor as speed over ground.
constexpr FDriftCase DriftCases[] = {
    {{0.1, 0.0, 0.0}, 0.0},   {{0.0, 0.1, 0.0}, 0.0},     {{-0.07, -0.07, 0.0}, 0.0},
    {{0.0, 1.0, 0.0}, -90.0}, {{0.0, -1.0, 0.0}, 90.0},   {{1.0, -1.0, 0.0}, 45.0},
    {{2.0, 0.0, 0.0}, 0.0},   {{-1.0, -1.0, 0.0}, 135.0}, {{0.0, 0.0, 3.0}, 0.0},
};
} // namespace

// Leeway is the direction of motion through the water off the bow, positive to starboard, and 0 below
// 0.2 m/s whatever the direction.
TEST(BoatTelemetry, LeewayAndSpeedsOfAMovingBoat)
{
    FOwnedBoat Boat;
    FOwnedSea Calm(CalmNoWind);
    for (const double Heading : {0.0, 123.0})
    {
        for (const FDriftCase& Case : DriftCases)
        {
            const FPoint3& V = Case.BodyVelocity;
            SCOPED_TRACE(testing::Message() << "heading " << Heading << " velocity " << V.X << ", " << V.Y);
            ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, Heading, 0.0, 0.0}, 0.0);
            FRigidBodyState& S = Boat.Handle.Boat->State;
            // The state holds world axes, so the body velocity is turned by the orientation the
            // reset has just set; this has to follow the reset.
            S.Velocity = RotateVector(S.Orientation, V);
            const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
            EXPECT_NEAR(T.LeewayDeg, Case.Leeway, 1e-9);
            // Signed, and the forward part only: (-1, -1) reads -1 through the water but about
            // 1.414 over the ground.
            EXPECT_NEAR(T.SpeedThroughWater, V.X, 1e-12);
            EXPECT_NEAR(T.SpeedOverGround, std::hypot(V.X, V.Y), 1e-12);
        }
    }
}

// The speed over ground is that of the reference origin, not of the centre of gravity.
TEST(BoatTelemetry, SpeedOverGroundIsTheReferenceOriginsWhileTurning)
{
    FOwnedBoat Boat;
    FOwnedSea Calm(CalmNoWind);
    FBoatSim& Sim = *Boat.Handle.Boat;
    // With no offset both sides of the speed check would be 0 and it would prove nothing.
    ASSERT_GT(std::abs(Sim.CgOffset.X), 0.01);
    Sim.State.AngularVelocity = {0.0, 0.0, 0.2}; // turning to port about the centre of gravity
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
    EXPECT_NEAR(T.SpeedOverGround, 0.2 * std::abs(Sim.CgOffset.X), 1e-12);
    // The offset lies along the boat, so the turn carries the origin sideways, with no forward
    // part.
    EXPECT_EQ(T.SpeedThroughWater, 0.0);
}

// Water moving with the waves changes the speed through the water but not the speed over ground.
TEST(BoatTelemetry, SpeedThroughWaterIsRelativeToTheWaves)
{
    FOwnedBoat Boat;
    FOwnedSea Sea({12.0, 0.0, 3, 1.2});
    // The telemetry call takes no time of its own, so the 4.0 given here must match the time at
    // which the orbital velocity is sampled below.
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 4.0);
    const FBoatSim& Sim = *Boat.Handle.Boat;
    const FPoint3 Water = SampleOrbitalVelocity(Sea.Handle, Sim.State.Position, 4.0);
    ASSERT_GT(std::abs(Water.Y), 1e-3);
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Sea.Handle);
    EXPECT_EQ(T.SpeedOverGround, 0.0);
    // The boat is at rest, so water flowing north past it counts as sternway.
    EXPECT_NEAR(T.SpeedThroughWater, -Water.Y, 1e-12); // bow north: body x is world y
}

TEST(BoatTelemetry, RudderInDegrees)
{
    FOwnedBoat Boat;
    FOwnedSea Calm(CalmNoWind);
    // Controls take radians: 0.6108652381980153 is 35 degrees. The new value must show in the
    // telemetry without a step in between.
    SetBoatControls(Boat.Handle, {0.6108652381980153, 0.25, true});
    FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
    EXPECT_NEAR(T.RudderDeg, 35.0, 1e-12);
    EXPECT_EQ(T.Sheet, 0.25);
    SetBoatControls(Boat.Handle, {-0.1, 0.25, true});
    T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
    EXPECT_NEAR(T.RudderDeg, -5.729577951308232, 1e-12);
}

// Past 90 degrees of heel the angle goes on growing instead of folding back.
TEST(BoatTelemetry, HeelBeyondNinetyDegrees)
{
    FOwnedBoat Boat;
    FOwnedSea Calm(CalmNoWind);
    // An arcsine alone would read 89 for a roll of 91, hence the pairs on both sides of 90. The
    // list has 180 but not -180, which lies outside the reported range.
    for (const double Roll : {-179.0, -120.0, -91.0, -89.0, 0.0, 45.0, 89.0, 91.0, 135.0, 179.0, 180.0})
    {
        SCOPED_TRACE(Roll);
        ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 30.0, Roll, 0.0}, 0.0);
        const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
        EXPECT_NEAR(T.HeelDeg, Roll, 1e-9);
        EXPECT_GT(T.HeelDeg, -180.0);
        EXPECT_LE(T.HeelDeg, 180.0);
    }
}
