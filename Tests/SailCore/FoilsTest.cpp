#include "Foils.h"

#include "CoreTestFixtures.h"
#include "HullPressure.h"
#include "SeaState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const double Pi = std::acos(-1.0);
const double Deg = Pi / 180.0;

// A blade of 1 m^2 hinged 5 m aft of the centre of gravity, from 2 m below it to 0.5 m below it.
FFoilParams Blade(double RootZ = -2.0, double TipZ = -0.5)
{
    FFoilParams P;
    P.Root = {-5.0, 0.0, RootZ};
    P.Tip = {-5.0, 0.0, TipZ};
    P.Area = 1.0;
    return P;
}

// Centre of gravity on the still-water line, level, moving through calm water at (U, V) body m/s.
FRigidBodyState Moving(double U, double V)
{
    FRigidBodyState S;
    S.Velocity = {U, V, 0.0};
    return S;
}
} // namespace

struct FCoefficientCase
{
    double Alpha;
    double Lift;
    double Drag;
};

TEST(Foils, FoilCoefficientsAtKnownAngles)
{
    const FFoilParams P;  // stall 0.35, blend 0.17, parasitic 0.01, span efficiency 0.9, flat plate 1.2
    const double A = 2.0; // lift slope 2 pi A / (A + 2) = pi
    const double Ls = Pi * 0.35;
    const double Ds = 0.01 + Ls * Ls / (Pi * 0.9 * 2.0);
    const double Le = 0.6 * std::sin(2 * 0.52);
    const double De = 0.01 + 1.2 * std::sin(0.52) * std::sin(0.52);
    const FCoefficientCase Cases[] = {
        {0.0, 0.0, 0.01},
        {0.2, 0.2 * Pi, 0.01 + 0.04 * Pi * Pi / (Pi * 0.9 * 2.0)},
        {0.35, Ls, Ds},                        // end of attached flow
        {0.435, (Ls + Le) / 2, (Ds + De) / 2}, // half way through the blend
        {0.52, Le, De},                        // start of flat-plate flow
        {0.8, 0.6 * std::sin(1.6), 0.01 + 1.2 * std::sin(0.8) * std::sin(0.8)},
        {Pi / 2, 0.0, 1.21},
        {2.5, 0.6 * std::sin(5.0), 0.01 + 1.2 * std::sin(2.5) * std::sin(2.5)},
    };
    for (const FCoefficientCase& C : Cases)
    {
        SCOPED_TRACE(C.Alpha);
        const FFoilCoefficients F = FoilCoefficients(C.Alpha, A, P);
        EXPECT_NEAR(F.Lift, C.Lift, 1e-12);
        EXPECT_NEAR(F.Drag, C.Drag, 1e-12);
        // Lift is odd in the angle, drag even.
        const FFoilCoefficients M = FoilCoefficients(-C.Alpha, A, P);
        EXPECT_EQ(M.Lift, -F.Lift);
        EXPECT_EQ(M.Drag, F.Drag);
        EXPECT_EQ(FoilLiftCoefficient(C.Alpha, A, P), F.Lift);
        EXPECT_EQ(FoilDragCoefficient(C.Alpha, A, P), F.Drag);
    }
}

TEST(Foils, FoilCoefficientsAreContinuousAcrossTheStall)
{
    const FFoilParams P;
    for (const double Edge : {0.35, 0.52})
    {
        const FFoilCoefficients Below = FoilCoefficients(Edge - 1e-9, 1.5, P);
        const FFoilCoefficients Above = FoilCoefficients(Edge + 1e-9, 1.5, P);
        EXPECT_NEAR(Below.Lift, Above.Lift, 1e-7);
        EXPECT_NEAR(Below.Drag, Above.Drag, 1e-7);
    }
}

TEST(Foils, StallAngleIsHeldToItsRange)
{
    const struct
    {
        double Given;
        double Used;
    } Cases[] = {{2.0, 1.5}, {0.01, 0.05}, {-1.0, 0.05}, {std::numeric_limits<double>::quiet_NaN(), 0.05}};
    for (const auto& C : Cases)
    {
        FFoilParams Given, Used;
        Given.StallAngle = C.Given;
        Used.StallAngle = C.Used;
        for (const double Alpha : {0.03, 0.06, 0.15, 0.3, 1.0, 1.45, 1.52, 1.6})
        {
            const FFoilCoefficients A = FoilCoefficients(Alpha, 1.2, Given);
            const FFoilCoefficients B = FoilCoefficients(Alpha, 1.2, Used);
            EXPECT_EQ(A.Lift, B.Lift) << C.Given << " at " << Alpha;
            EXPECT_EQ(A.Drag, B.Drag) << C.Given << " at " << Alpha;
        }
    }
    // The stall flag uses the same held angle: a 2 rad stall angle still stalls above 1.5 rad of attack,
    // a 0.01 rad one already at 0.06 rad.
    FFoilParams Wide = Blade(), Narrow = Blade();
    Wide.StallAngle = 2.0;
    Narrow.StallAngle = 0.01;
    const FRigidBodyState S = Moving(2.0, 0.0);
    EXPECT_FALSE(ComputeRudderForce(Wide, S, CalmSea(), 0.5, 0.0).bStalled);
    EXPECT_TRUE(ComputeRudderForce(Narrow, S, CalmSea(), 0.06, 0.0).bStalled);
    EXPECT_FALSE(ComputeRudderForce(Narrow, S, CalmSea(), 0.04, 0.0).bStalled);
}

TEST(Foils, CentredRudderGoingAheadOnlyDrags)
{
    const FFoilParams P = Blade();
    const double U = 2.5;
    const FRudderLoads L = ComputeRudderForce(P, Moving(U, 0.0), CalmSea(), FHullWaveGrid{}, 0.0, 0.0);
    EXPECT_EQ(L.ImmersedFraction, 1.0);
    EXPECT_EQ(L.AngleOfAttack, 0.0);
    EXPECT_FALSE(L.bStalled);
    const double Drag = 512.5 * 1.0 * 0.01 * (0.8 * U) * (0.8 * U); // the wake slows the inflow to 0.8 u
    EXPECT_NEAR(L.Wrench.Force.X, -Drag, 1e-9);
    EXPECT_NEAR(L.Wrench.Force.Y, 0.0, 1e-12);
    EXPECT_NEAR(L.Wrench.Force.Z, 0.0, 1e-12);
    // Acting at the centre of pressure, a quarter chord (1/1.5/4 m) behind the hinge, 1.25 m down.
    const FPoint3 Cp{-5.0 - 1.0 / 1.5 / 4.0, 0.0, -1.25};
    const FPoint3 M = Vec3::Cross(Cp, L.Wrench.Force);
    EXPECT_NEAR(L.Wrench.Moment.Y, M.Y, 1e-9);
}

TEST(Foils, RudderGoingAsternTreatsReversedFlowAsFromAhead)
{
    const FRudderLoads L = ComputeRudderForce(Blade(), Moving(-1.5, 0.0), CalmSea(), 0.0, 0.0);
    EXPECT_EQ(L.AngleOfAttack, 0.0);
    EXPECT_FALSE(L.bStalled);
    // No wake going astern: the full speed reaches the blade, and the drag points forward.
    EXPECT_NEAR(L.Wrench.Force.X, 512.5 * 0.01 * 1.5 * 1.5, 1e-9);
}

TEST(Foils, PositiveRudderTurnsTheBoatToPort)
{
    const double Delta = 0.2;
    const FRudderLoads L = ComputeRudderForce(Blade(), Moving(3.0, 0.0), CalmSea(), Delta, 0.0);
    EXPECT_NEAR(L.AngleOfAttack, -Delta, 1e-12);
    EXPECT_LT(L.Wrench.Force.Y, 0.0);  // the stern is pushed to starboard
    EXPECT_GT(L.Wrench.Moment.Z, 0.0); // yawing to port
    // Heading north the same loads turn into world axes: the body's starboard is world east.
    FRigidBodyState North = Moving(0.0, 3.0);
    North.Orientation = Yaw(Pi / 2);
    const FRudderLoads N = ComputeRudderForce(Blade(), North, CalmSea(), Delta, 0.0);
    EXPECT_NEAR(N.Wrench.Force.X, -L.Wrench.Force.Y, 1e-9);
    EXPECT_NEAR(N.Wrench.Force.Y, L.Wrench.Force.X, 1e-9);
    EXPECT_NEAR(N.Wrench.Moment.Z, L.Wrench.Moment.Z, 1e-9);
    // Hard over the blade stalls.
    EXPECT_TRUE(ComputeRudderForce(Blade(), Moving(3.0, 0.0), CalmSea(), 0.6, 0.0).bStalled);
}

TEST(Foils, RudderImmersion)
{
    const struct
    {
        const char* Name;
        double RootZ, TipZ;
        double Fraction;
    } Cases[] = {
        {"fully immersed", -2.0, -0.5, 1.0},
        {"out of the water", 0.5, 2.0, 0.0},
        {"root wet, tip dry", -1.5, 0.5, 0.75},
        {"tip wet, root dry", 1.0, -3.0, 0.75},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FRudderLoads L = ComputeRudderForce(Blade(C.RootZ, C.TipZ), Moving(2.0, 0.3), CalmSea(), 0.1, 0.0);
        EXPECT_DOUBLE_EQ(L.ImmersedFraction, C.Fraction);
        EXPECT_EQ(Vec3::Length(L.Wrench.Force) > 0.0, C.Fraction > 0.0);
    }
    // A blade with no span or no area gives nothing.
    EXPECT_EQ(Vec3::Length(ComputeRudderForce(Blade(-1.0, -1.0), Moving(2, 0), CalmSea(), 0.1, 0.0).Wrench.Force), 0.0);
    FFoilParams NoArea = Blade();
    NoArea.Area = 0.0;
    EXPECT_EQ(ComputeRudderForce(NoArea, Moving(2, 0), CalmSea(), 0.1, 0.0).ImmersedFraction, 0.0);
    // At rest there is no inflow and no load, but the immersion is kept.
    const FRudderLoads Rest = ComputeRudderForce(Blade(), Moving(0, 0), CalmSea(), 0.3, 0.0);
    EXPECT_EQ(Rest.ImmersedFraction, 1.0);
    EXPECT_EQ(Vec3::Length(Rest.Wrench.Force), 0.0);
}

struct FSailCase
{
    const char* Name;
    double WindAngle; // where the apparent wind comes from, body axes: 0 ahead, positive from port
    double Sheet;
    bool bRaised;
    EMainsailState State;
    double Boom;
    double Alpha;
    double Lift;
    double Drag;
};

TEST(Foils, SailStatesAndCoefficients)
{
    FMainsailParams P;
    P.Area = 110.0;
    P.CentreOfEffort = {0.3, 0.0, 7.0};
    const double V = 8.0;
    const double Quarter = 45 * Deg;
    const FSailCase Cases[] = {
        {"lowered", 60 * Deg, 0.5, false, EMainsailState::Lowered, 0.0, 0.0, 0.0, 0.0},
        {"sheet eased dead downwind", Pi, 1.0, true, EMainsailState::Stalled, -85 * Deg, 95 * Deg,
         -1.336901521971921 * (5 * Deg), 1.2 * std::sin(95 * Deg) * std::sin(95 * Deg) + 0.05},
        {"hauled in, wind 4 degrees off the bow", 4 * Deg, 0.0, true, EMainsailState::Luffing, -4 * Deg, 0.0, 0.0, 0.1},
        {"beam reach from port, sheet half out", 90 * Deg, 0.5, true, EMainsailState::Stalled, -Quarter, Quarter,
         (Pi / 2 - Quarter) * 1.336901521971921, 1.2 * 0.5 + 0.05},
        {"close reach from starboard, drawing", -60 * Deg, 35.0 / 80.0, true, EMainsailState::Drawing, 40 * Deg,
         20 * Deg, 1.4 * std::sin(60 * Deg), 1.2 * std::sin(20 * Deg) * std::sin(20 * Deg) + 0.05},
        {"hauled in on a run", 170 * Deg, 0.0, true, EMainsailState::Stalled, -5 * Deg, 165 * Deg,
         -1.4 * std::sin(3 * (15 * Deg)), 1.2 * std::sin(165 * Deg) * std::sin(165 * Deg) + 0.05},
        {"hauled in, wind nearly astern", -179 * Deg, 0.0, true, EMainsailState::Stalled, 5 * Deg, 174 * Deg,
         -1.4 * std::sin(3 * (6 * Deg)), 1.2 * std::sin(174 * Deg) * std::sin(174 * Deg) + 0.05},
    };
    for (const FSailCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The air moves towards where the wind goes.
        const FPoint3 Wind{-V * std::cos(C.WindAngle), -V * std::sin(C.WindAngle), 0.0};
        const FSailLoads L = ComputeSailForceInWind(P, FRigidBodyState{}, Wind, C.bRaised, C.Sheet);
        EXPECT_EQ(L.State, static_cast<int32_t>(C.State));
        EXPECT_NEAR(L.ApparentWindSpeed, V, 1e-12);
        EXPECT_NEAR(L.ApparentWindAngle, C.WindAngle, 1e-12);
        EXPECT_NEAR(L.BoomAngle, C.Boom, 1e-12);
        EXPECT_NEAR(L.AngleOfAttack, C.Alpha, 1e-12);
        // Project the force back on the wind: drag along it, lift square to it towards the boom's side.
        const double Q = 110.0 * 0.6125 * V * V;
        const FPoint3 Along{Wind.X / V, Wind.Y / V, 0.0};
        const double Side = C.Boom < 0 ? -1.0 : 1.0;
        const FPoint3 Lift{-Along.Y * -Side, Along.X * -Side, 0.0};
        EXPECT_NEAR(Vec3::Dot(L.Wrench.Force, Along), Q * C.Drag, 1e-9 * Q);
        EXPECT_NEAR(Vec3::Dot(L.Wrench.Force, Lift), Q * C.Lift, 1e-9 * Q);
        const FPoint3 M = Vec3::Cross(P.CentreOfEffort, L.Wrench.Force);
        EXPECT_NEAR(L.Wrench.Moment.X, M.X, 1e-9 * Q);
        EXPECT_NEAR(L.Wrench.Moment.Z, M.Z, 1e-9 * Q);
    }
}

TEST(Foils, SailDrivesTheBoatForwardOnAReach)
{
    FMainsailParams P;
    P.Area = 110.0;
    P.CentreOfEffort = {0.0, 0.0, 7.0};
    // Wind from port abeam: forward drive, pushed to starboard and heeled to starboard.
    const FSailLoads L = ComputeSailForceInWind(P, FRigidBodyState{}, {0.0, -6.0, 0.0}, true, 0.5);
    EXPECT_GT(L.Wrench.Force.X, 0.0);
    EXPECT_LT(L.Wrench.Force.Y, 0.0);
    EXPECT_GT(L.Wrench.Moment.X, 0.0);
    EXPECT_LT(L.BoomAngle, 0.0);
    // The same wind from starboard mirrors it.
    const FSailLoads R = ComputeSailForceInWind(P, FRigidBodyState{}, {0.0, 6.0, 0.0}, true, 0.5);
    EXPECT_EQ(R.Wrench.Force.X, L.Wrench.Force.X);
    EXPECT_EQ(R.Wrench.Force.Y, -L.Wrench.Force.Y);
    EXPECT_EQ(R.BoomAngle, -L.BoomAngle);
}

TEST(Foils, SailInTheSeasWind)
{
    FMainsailParams P;
    P.Area = 110.0;
    P.CentreOfEffort = {0.0, 0.0, 7.0};
    // 6 m/s from the north; the boat heads north (body x is world y) and makes 2 m/s.
    const FSeaState Sea({6.0, 0.0, 1, 0.7}, {});
    FRigidBodyState S;
    S.Orientation = Yaw(Pi / 2);
    S.Velocity = {0.0, 2.0, 0.0};
    const FSailLoads Ahead = ComputeSailForce(P, S, Sea, true, 0.5, 0.0);
    EXPECT_NEAR(Ahead.ApparentWindSpeed, 8.0, 1e-12);
    EXPECT_NEAR(Ahead.ApparentWindAngle, 0.0, 1e-12);
    EXPECT_EQ(Ahead.State, static_cast<int32_t>(EMainsailState::Luffing));
    // Lowered, the apparent wind is still reported.
    const FSailLoads Down = ComputeSailForce(P, S, Sea, false, 0.5, 0.0);
    EXPECT_EQ(Down.State, static_cast<int32_t>(EMainsailState::Lowered));
    EXPECT_NEAR(Down.ApparentWindSpeed, 8.0, 1e-12);
    EXPECT_EQ(Vec3::Length(Down.Wrench.Force), 0.0);
    EXPECT_EQ(Down.BoomAngle, 0.0);
    // Heading east with the wind from the north: wind from port abeam.
    S.Orientation = Yaw(0.0);
    S.Velocity = {};
    const FSailLoads Beam = ComputeSailForce(P, S, Sea, true, 0.5, 0.0);
    EXPECT_NEAR(Beam.ApparentWindAngle, Pi / 2, 1e-12);
    EXPECT_LT(Beam.BoomAngle, 0.0);
    EXPECT_GT(Beam.Wrench.Force.X, 0.0);
    // No wind at all: raised but luffing, with no force.
    const FSeaState Still({0.0, 0.0, 1, 0.7}, {});
    const FSailLoads None = ComputeSailForce(P, FRigidBodyState{}, Still, true, 0.5, 0.0);
    EXPECT_EQ(None.State, static_cast<int32_t>(EMainsailState::Luffing));
    EXPECT_EQ(None.ApparentWindAngle, 0.0);
    EXPECT_EQ(Vec3::Length(None.Wrench.Force), 0.0);
}
