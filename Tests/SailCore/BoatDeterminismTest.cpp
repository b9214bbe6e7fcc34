// Equal inputs give bit-identical steps, and a fixed scenario gives a fixed state hash.
#include "BoatTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Scripted controls: each row holds for 250 steps.
constexpr FBoatControls Script[] = {
    {0.0, 0.5, true},  {0.15, 0.3, true},   {-0.3, 0.8, true},  {0.0, 0.0, true},
    {0.61, 1.0, true}, {-0.05, 0.6, false}, {0.25, 0.45, true}, {-0.61, 0.2, true},
    {0.0, 0.7, true},  {0.1, 0.5, false},   {-0.2, 0.35, true}, {0.0, 0.5, true},
};
constexpr int StepsPerRow = 250;

// The scenario: a beam reach in the default sea under the script, then a reset close to the island's
// shore and a run onto it, so that every force, the contact included, takes part. The step's state
// goes into the hash after every step.
struct FScenarioResult
{
    uint64_t Hash = 0;
    int GroundedSteps = 0;
};

FScenarioResult RunScenario(FBoatHandle& Boat, const FSeaHandle& Sea)
{
    FBitHash Hash;
    int GroundedSteps = 0;
    ResetBoat(Boat, {0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, 0.0);
    double T = 0.0;
    for (const FBoatControls& Controls : Script)
    {
        SetBoatControls(Boat, Controls);
        for (int I = 0; I < StepsPerRow; ++I)
        {
            StepBoat(Boat, Sea, T);
            T = GetBoatWorldTime(Boat);
            Hash.Add(GetBoatPose(Boat));
            Hash.Add(GetBoatTelemetry(Boat, Sea));
        }
    }
    ResetBoat(Boat, {500.0, -145.0, 0.0, 180.0, 0.0, 0.0}, T);
    SetBoatControls(Boat, {0.0, 0.9, true});
    for (int I = 0; I < 600; ++I)
    {
        StepBoat(Boat, Sea, T);
        T = GetBoatWorldTime(Boat);
        Hash.Add(GetBoatPose(Boat));
        const FBoatTelemetry Telemetry = GetBoatTelemetry(Boat, Sea);
        Hash.Add(Telemetry);
        GroundedSteps += Telemetry.bGrounded ? 1 : 0;
    }
    return {Hash.Value, GroundedSteps};
}
} // namespace

TEST(BoatDeterminism, TwoBoatsWithEqualInputsStepAlike)
{
    FOwnedSea Sea;
    FOwnedBoat A;
    FOwnedBoat B;
    ResetBoat(A.Handle, {3.0, -4.0, 0.0, 200.0, 0.0, 0.0}, 1.0);
    ResetBoat(B.Handle, {3.0, -4.0, 0.0, 200.0, 0.0, 0.0}, 1.0);
    int Mismatches = 0;
    for (int I = 0; I < 1500; ++I)
    {
        const FBoatControls Controls = Script[(I / 125) % std::size(Script)];
        SetBoatControls(A.Handle, Controls);
        SetBoatControls(B.Handle, Controls);
        const double T = 1.0 + I * StepLength;
        StepBoat(A.Handle, Sea.Handle, T);
        StepBoat(B.Handle, Sea.Handle, T);
        const FBoatPose PA = GetBoatPose(A.Handle);
        const FBoatPose PB = GetBoatPose(B.Handle);
        const FBoatTelemetry TA = GetBoatTelemetry(A.Handle, Sea.Handle);
        const FBoatTelemetry TB = GetBoatTelemetry(B.Handle, Sea.Handle);
        FBitHash HA, HB;
        HA.Add(PA);
        HA.Add(TA);
        HB.Add(PB);
        HB.Add(TB);
        Mismatches += std::memcmp(&PA, &PB, sizeof PA) != 0 || HA.Value != HB.Value ? 1 : 0;
    }
    EXPECT_EQ(Mismatches, 0);
}

// A reset overwrites every dynamic quantity: a boat that has sailed before repeats a new boat's run.
TEST(BoatDeterminism, ResetBoatRepeatsANewBoat)
{
    FOwnedSea Sea;
    FOwnedBoat Used;
    FOwnedSea Rough({20.0, 33.0, 5, 1.5});
    ResetBoat(Used.Handle, {480.0, -150.0, 0.0, 170.0, 20.0, -5.0}, 0.0);
    for (int I = 0; I < 600; ++I)
    {
        StepBoat(Used.Handle, Rough.Handle, I * StepLength);
    }
    FOwnedBoat Fresh;
    EXPECT_EQ(RunScenario(Used.Handle, Sea.Handle).Hash, RunScenario(Fresh.Handle, Sea.Handle).Hash);
}

// The golden hash of the fixed scenario, taken on this toolchain (x86-64, glibc's libm, no contraction).
// It changes with any change of summation order, of a constant or formula, or of a floating-point
// compiler option: a change that is meant must come with the new value and its reason.
TEST(BoatDeterminism, GoldenStateHashOfTheFixedScenario)
{
    FOwnedSea Sea;
    FOwnedBoat Boat;
    const FScenarioResult Result = RunScenario(Boat.Handle, Sea.Handle);
    EXPECT_GT(Result.GroundedSteps, 0);
    EXPECT_EQ(Result.Hash, 0xb929c7ea5970e3afull) << std::hex << Result.Hash;
}
