// The boat as a whole: it floats at rest, sails, heels, steers and runs aground as a boat should.
#include "BoatTestSupport.h"

#include "BoatSim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Knot = 0.5144444444444445; // m/s

struct FRunSummary
{
    double MeanSpeedThroughWater = 0.0; // m/s
    double MeanHeel = 0.0;              // degrees
    double MeanLeeway = 0.0;            // degrees
    double MinBoom = 0.0;               // degrees
    double MaxBoom = 0.0;
    double MinApparentAngle = 0.0; // degrees
    double MaxApparentAngle = 0.0;
    double MaxWindAngleError = 0.0; // true wind angle against heading minus wind bearing, degrees
    int StalledSteps = 0;           // steps with the rudder stalled
    int GroundedSteps = 0;
    int LoweredSteps = 0; // steps the sail reported lowered
};

// Steps the boat from world time T0 for Count steps and summarises the telemetry of every step.
FRunSummary Sail(FBoatHandle& Boat, const FSeaHandle& Sea, double T0, int Count)
{
    FRunSummary S;
    S.MinBoom = S.MinApparentAngle = 1e9;
    S.MaxBoom = S.MaxApparentAngle = -1e9;
    const double WindFrom = GetSeaSettings(Sea).WindFromDeg;
    for (int I = 0; I < Count; ++I)
    {
        StepBoat(Boat, Sea, T0 + I * StepLength);
        const FBoatTelemetry T = GetBoatTelemetry(Boat, Sea);
        S.MeanSpeedThroughWater += T.SpeedThroughWater / Count;
        S.MeanHeel += T.HeelDeg / Count;
        S.MeanLeeway += T.LeewayDeg / Count;
        S.MinBoom = std::min(S.MinBoom, T.BoomAngleDeg);
        S.MaxBoom = std::max(S.MaxBoom, T.BoomAngleDeg);
        S.MinApparentAngle = std::min(S.MinApparentAngle, T.ApparentWindAngleDeg);
        S.MaxApparentAngle = std::max(S.MaxApparentAngle, T.ApparentWindAngleDeg);
        S.MaxWindAngleError =
            std::max(S.MaxWindAngleError,
                     std::abs(HeadingDifference(T.TrueWindAngleDeg, HeadingDifference(T.HeadingDeg, WindFrom))));
        S.StalledSteps += T.bRudderStalled ? 1 : 0;
        S.GroundedSteps += T.bGrounded ? 1 : 0;
        S.LoweredSteps += T.MainsailState == static_cast<int32_t>(EMainsailState::Lowered) ? 1 : 0;
    }
    return S;
}

// Speed (m/s) at a Froude number of 0.4 on the waterline length: the usual hull speed.
double HullSpeed(const FBoatHandle& Boat)
{
    return 0.4 * std::sqrt(9.80665 * Boat.Boat->Resistance.WaterlineLength);
}

// A boat on a beam reach in the default sea (wind 6 m/s from the north, heading east, so the wind
// comes over the port side), with the sheet half out.
void StartBeamReach(FBoatHandle& Boat, bool bSailUp)
{
    ResetBoat(Boat, {0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, 0.0);
    SetBoatControls(Boat, {0.0, 0.5, bSailUp});
}
} // namespace

// A boat left alone in a calm is in equilibrium at rest: it neither sinks, rises, heels nor trims.
TEST(BoatSailing, FloatsAtRestInACalm)
{
    FOwnedBoat Boat;
    FOwnedSea Calm({0.0, 0.0, 1, 0.0});
    SetBoatControls(Boat.Handle, {0.0, 0.5, false});
    double MaxHeel = 0.0;
    double MaxPitch = 0.0;
    for (int I = 0; I < 1200; ++I)
    {
        StepBoat(Boat.Handle, Calm.Handle, I * StepLength);
        const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
        MaxHeel = std::max(MaxHeel, std::abs(T.HeelDeg));
        MaxPitch = std::max(MaxPitch, std::abs(T.PitchDeg));
    }
    EXPECT_NEAR(GetSimulatedTime(Boat.Handle), 10.0, 1e-9);
    EXPECT_NEAR(GetBoatWorldTime(Boat.Handle), 10.0, 1e-9);
    const FBoatPose Pose = GetBoatPose(Boat.Handle);
    EXPECT_LT(std::abs(Pose.Z), 0.1);
    EXPECT_LT(std::hypot(Pose.X, Pose.Y), 0.01);
    EXPECT_LT(MaxHeel, 0.1);
    EXPECT_LT(MaxPitch, 0.1);
    EXPECT_GT(GetHullVertexCount(Boat.Handle), 0);
    EXPECT_EQ(GetHullVertexCount(Boat.Handle) % 3, 0);
}

// Dropped from half a metre above its waterline, the boat settles back to float level.
TEST(BoatSailing, SettlesBackAfterADrop)
{
    FOwnedBoat Boat;
    FOwnedSea Calm({0.0, 0.0, 1, 0.0});
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.5, 0.0, 8.0, 0.0}, 0.0);
    for (int I = 0; I < 120 * 30; ++I)
    {
        StepBoat(Boat.Handle, Calm.Handle, I * StepLength);
    }
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
    EXPECT_LT(std::abs(GetBoatPose(Boat.Handle).Z), 0.05);
    EXPECT_LT(std::abs(T.HeelDeg), 1.0);
    EXPECT_LT(std::abs(T.PitchDeg), 1.0);
}

TEST(BoatSailing, SailsOnABeamReachAndHeelsToLeeward)
{
    FOwnedSea Sea;
    FOwnedBoat Sailing;
    FOwnedBoat Drifting;
    StartBeamReach(Sailing.Handle, true);
    StartBeamReach(Drifting.Handle, false);
    Sail(Sailing.Handle, Sea.Handle, 0.0, 120 * 20);
    Sail(Drifting.Handle, Sea.Handle, 0.0, 120 * 20);
    const FRunSummary S = Sail(Sailing.Handle, Sea.Handle, 20.0, 120 * 40);
    const FRunSummary D = Sail(Drifting.Handle, Sea.Handle, 20.0, 120 * 40);

    // A few knots, below the hull speed; the boat without its sail barely moves.
    EXPECT_GT(S.MeanSpeedThroughWater, 2.0 * Knot);
    EXPECT_LT(S.MeanSpeedThroughWater, HullSpeed(Sailing.Handle));
    EXPECT_LT(std::abs(D.MeanSpeedThroughWater), 0.5 * Knot);
    // The wind on the port side heels the boat to starboard (positive) and pushes it to leeward.
    EXPECT_GT(S.MeanHeel, 1.0);
    EXPECT_GT(S.MeanHeel, D.MeanHeel + 1.0);
    EXPECT_GT(S.MeanLeeway, 0.0);
    EXPECT_LT(S.MeanLeeway, 20.0);

    // Telemetry: wind from port, boom out to starboard, within the 45 degrees the sheet allows.
    EXPECT_GT(S.MinApparentAngle, 0.0);
    EXPECT_LT(S.MaxApparentAngle, 180.0);
    EXPECT_LT(S.MaxBoom, 0.0);
    EXPECT_GE(S.MinBoom, -45.0 - 1e-9);
    EXPECT_EQ(S.LoweredSteps, 0);
    EXPECT_EQ(D.LoweredSteps, 120 * 40);
    EXPECT_EQ(D.MinBoom, 0.0);
    EXPECT_EQ(D.MaxBoom, 0.0);
    EXPECT_LT(S.MaxWindAngleError, 1e-9);
    EXPECT_EQ(GetBoatTelemetry(Sailing.Handle, Sea.Handle).TrueWindSpeed, 6.0);
    EXPECT_EQ(S.GroundedSteps, 0);
    EXPECT_EQ(S.StalledSteps, 0);
}

// Positive rudder turns the boat to port (the heading falls), negative to starboard; hard over at
// speed the rudder stalls.
TEST(BoatSailing, TurnsTheWayTheRudderSays)
{
    FOwnedSea Sea;
    double HeadingChange[3] = {};
    int Stalled[3] = {};
    const double Rudder[3] = {0.2, 0.0, -0.2};
    for (int K = 0; K < 3; ++K)
    {
        FOwnedBoat Boat;
        StartBeamReach(Boat.Handle, true);
        Sail(Boat.Handle, Sea.Handle, 0.0, 120 * 30);
        const double Before = GetBoatTelemetry(Boat.Handle, Sea.Handle).HeadingDeg;
        SetBoatControls(Boat.Handle, {Rudder[K], 0.5, true});
        Stalled[K] = Sail(Boat.Handle, Sea.Handle, 30.0, 120 * 10).StalledSteps;
        HeadingChange[K] = HeadingDifference(GetBoatTelemetry(Boat.Handle, Sea.Handle).HeadingDeg, Before);
    }
    EXPECT_LT(HeadingChange[0], HeadingChange[1] - 5.0);
    EXPECT_GT(HeadingChange[2], HeadingChange[1] + 5.0);
    EXPECT_EQ(Stalled[0] + Stalled[1] + Stalled[2], 0);

    FOwnedBoat HardOver;
    StartBeamReach(HardOver.Handle, true);
    Sail(HardOver.Handle, Sea.Handle, 0.0, 120 * 30);
    SetBoatControls(HardOver.Handle, {0.6108652381980153, 0.5, true});
    EXPECT_GT(Sail(HardOver.Handle, Sea.Handle, 30.0, 120 * 5).StalledSteps, 0);
}

namespace
{
struct FGroundCase
{
    double X, Y;
    bool bGrounded; // after the first step
};

// Inside the island, on its shore, on the shallow seabed below the hull, and in open water.
constexpr FGroundCase GroundCases[] = {
    {500.0, -250.0, true}, {370.0, -250.0, true}, {500.0, -160.0, true},
    {0.0, 0.0, false},     {500.0, 300.0, false}, {-2000.0, 900.0, false},
};
} // namespace

TEST(BoatSailing, ResetOntoTheIslandGroundsInTheFirstStep)
{
    FOwnedSea Sea;
    FOwnedSea Calm({0.0, 0.0, 1, 0.0});
    FOwnedBoat Boat;
    for (const FSeaHandle* S : {&Sea.Handle, &Calm.Handle})
    {
        for (const FGroundCase& Case : GroundCases)
        {
            SCOPED_TRACE(testing::Message() << "at " << Case.X << ", " << Case.Y);
            ResetBoat(Boat.Handle, {Case.X, Case.Y, 0.0, 30.0, 0.0, 0.0}, 0.0);
            StepBoat(Boat.Handle, *S, 0.0);
            EXPECT_EQ(GetBoatTelemetry(Boat.Handle, *S).bGrounded, Case.bGrounded);
            // A reset clears the flag.
            ResetBoat(Boat.Handle, {Case.X, Case.Y, 0.0, 30.0, 0.0, 0.0}, 0.0);
            EXPECT_FALSE(GetBoatTelemetry(Boat.Handle, *S).bGrounded);
        }
    }
}

// Sailing straight at the island the boat runs aground and stops there.
TEST(BoatSailing, RunsAgroundOnTheIslandAndStops)
{
    FOwnedSea Sea({6.0, 270.0, 1, 0.7});
    FOwnedBoat Boat;
    // Wind from the west, heading south-east towards the shore at (370, -250), sheet eased for a broad reach.
    ResetBoat(Boat.Handle, {300.0, -200.0, 0.0, 125.0, 0.0, 0.0}, 0.0);
    SetBoatControls(Boat.Handle, {0.0, 0.8, true});
    const FRunSummary S = Sail(Boat.Handle, Sea.Handle, 0.0, 120 * 120);
    EXPECT_GT(S.GroundedSteps, 0);
    const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Sea.Handle);
    EXPECT_LT(T.SpeedOverGround, 0.5);
    const FBoatPose Pose = GetBoatPose(Boat.Handle);
    EXPECT_TRUE(std::isfinite(Pose.X) && std::isfinite(Pose.Y) && std::isfinite(Pose.Z));
}
