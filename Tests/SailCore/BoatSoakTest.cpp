// Ten minutes of simulated time in the roughest sea with the helm and sheet changed at random.
#include "BoatTestSupport.h"

#include "BoatSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// SplitMix64: a small generator that gives the same sequence on every platform.
struct FSoakRandom
{
    uint64_t State;

    uint64_t Next()
    {
        uint64_t Z = (State += 0x9e3779b97f4a7c15ull);
        Z = (Z ^ (Z >> 30)) * 0xbf58476d1ce4e5b9ull;
        Z = (Z ^ (Z >> 27)) * 0x94d049bb133111ebull;
        return Z ^ (Z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
};

bool IsFiniteState(const FRigidBodyState& S)
{
    for (const double X :
         {S.Position.X, S.Position.Y, S.Position.Z, S.Orientation.W, S.Orientation.X, S.Orientation.Y, S.Orientation.Z,
          S.Velocity.X, S.Velocity.Y, S.Velocity.Z, S.AngularVelocity.X, S.AngularVelocity.Y, S.AngularVelocity.Z})
    {
        if (!std::isfinite(X))
        {
            return false;
        }
    }
    return true;
}

struct FSoakCase
{
    uint64_t Seed;      // of the controls
    double WindFromDeg; // of the sea
    double HeadingDeg;  // at the start
};

constexpr FSoakCase SoakCases[] = {{7, 0.0, 90.0}, {2024, 135.0, 300.0}};
} // namespace

// The state stays finite, the boat stays with the surface (it may be buried by a crest or thrown off
// one for a moment, never for good), and its speeds stay those of a boat.
TEST(BoatSoak, TenMinutesInARoughSeaWithRandomControls)
{
    constexpr int Steps = 120 * 600;
    for (const FSoakCase& Case : SoakCases)
    {
        SCOPED_TRACE(testing::Message() << "seed " << Case.Seed);
        FOwnedSea Sea({20.0, Case.WindFromDeg, 3, 1.5});
        FOwnedBoat Boat;
        FSoakRandom Random{Case.Seed};
        // On the surface as it is at the start: in this sea a trough can be 4 m deep.
        ResetBoat(Boat.Handle, {0.0, 0.0, SampleSeaElevation(Sea.Handle, 0.0, 0.0, 0.0), Case.HeadingDeg, 0.0, 0.0},
                  0.0);

        int NextChange = 0;
        int NonFiniteSteps = 0;
        int ClearOfWater = 0; // consecutive steps with the reference origin well above the surface
        int LongestClear = 0;
        double MinHeight = 0.0, MaxHeight = 0.0; // of the reference origin above the surface, m
        double MaxSpeed = 0.0, MaxTurnRate = 0.0;
        for (int I = 0; I < Steps; ++I)
        {
            if (I == NextChange)
            {
                SetBoatControls(Boat.Handle,
                                {(Random.Unit() * 2.0 - 1.0) * 0.7, Random.Unit() * 1.2 - 0.1, Random.Unit() < 0.8});
                NextChange += 120 + static_cast<int>(Random.Unit() * 360.0);
            }
            const double T = I * StepLength;
            StepBoat(Boat.Handle, Sea.Handle, T);
            const FBoatSim& Sim = *Boat.Handle.Boat;
            if (!IsFiniteState(Sim.State))
            {
                ++NonFiniteSteps;
                break;
            }
            const FBoatPose Pose = GetBoatPose(Boat.Handle);
            const double Height = Pose.Z - SampleSeaElevation(Sea.Handle, Pose.X, Pose.Y, T + StepLength);
            MinHeight = std::min(MinHeight, Height);
            MaxHeight = std::max(MaxHeight, Height);
            ClearOfWater = Height > 2.0 ? ClearOfWater + 1 : 0;
            LongestClear = std::max(LongestClear, ClearOfWater);
            MaxSpeed = std::max(MaxSpeed, Vec3::Length(Sim.State.Velocity));
            MaxTurnRate = std::max(MaxTurnRate, Vec3::Length(Sim.State.AngularVelocity));
        }
        EXPECT_EQ(NonFiniteSteps, 0);
        EXPECT_NEAR(GetSimulatedTime(Boat.Handle), 600.0, 1e-6);
        EXPECT_GT(MinHeight, -6.0);
        EXPECT_LT(MaxHeight, 4.0);
        EXPECT_LT(LongestClear, 240); // two seconds
        EXPECT_LT(MaxSpeed, 15.0);
        EXPECT_LT(MaxTurnRate, 5.0);
        const FBoatTelemetry Last = GetBoatTelemetry(Boat.Handle, Sea.Handle);
        EXPECT_TRUE(std::isfinite(Last.SpeedThroughWater) && std::isfinite(Last.HeelDeg) &&
                    std::isfinite(Last.ApparentWindSpeed));
    }
}
