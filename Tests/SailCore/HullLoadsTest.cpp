#include "HullLoads.h"

#include "BoatDefinition.h"
#include "CoreTestFixtures.h"
#include "Island.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double Pi = std::acos(-1.0);

void ExpectNear(const FPoint3& A, const FPoint3& B, double Tol)
{
    EXPECT_NEAR(A.X, B.X, Tol);
    EXPECT_NEAR(A.Y, B.Y, Tol);
    EXPECT_NEAR(A.Z, B.Z, Tol);
}

FResistanceParams DefaultResistance()
{
    FResistanceParams P;
    P.WaterlineLength = 11.28;
    P.DisplacedVolume = 34.77;
    return P;
}
} // namespace

struct FResistanceCase
{
    const char* Name;
    double U;
    double Friction;
    double Residuary;
    double Tol;
};

TEST(HullLoads, ResistanceComponents)
{
    const FResistanceParams P = DefaultResistance();
    const double S = 66.44;
    const double Knee = 0.3987 * std::sqrt(9.80665 * 11.28);
    const FResistanceCase Cases[] = {
        {"at rest", 0.0, 0.0, 0.0, 0.0},
        // Below Re = 1e5 the friction line is taken at 1e5: Cf = 0.075 / 9.
        {"creeping", 0.005, 0.075 / 9.0 * S * 0.005 * 0.005 * 1.3 * 512.5, 0.0, 1e-12},
        {"3 m/s", 3.0, 1004.5207729294993, 397.83529484204513, 1e-6},
        {"3 m/s astern", -3.0, 1004.5207729294993, 397.83529484204513, 1e-6},
        {"at the knee", Knee, -1.0, 34.77 * RhoG * 0.02, 1e-6},
        {"past the knee", 5.0, -1.0, 34.77 * RhoG * 0.05757759639574692, 1e-6},
    };
    for (const FResistanceCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FResistanceComponents R = ComputeResistanceComponents(C.U, S, P);
        if (C.Friction >= 0.0)
        {
            EXPECT_NEAR(R.Friction, C.Friction, C.Tol * std::max(1.0, C.Friction));
        }
        EXPECT_NEAR(R.Residuary, C.Residuary, C.Tol * std::max(1.0, C.Residuary));
        EXPECT_GE(R.Friction, 0.0);
        EXPECT_GE(R.Residuary, 0.0);
        EXPECT_EQ(ComputeTotalResistance(C.U, S, P), R.Friction + R.Residuary);
    }
    EXPECT_EQ(FrictionCoefficient(50.0), 0.075 / 9.0);
    EXPECT_EQ(ResiduaryFactor(0.0, P), 0.0);
}

TEST(HullLoads, ResiduaryBranchesMeetWithTheSameSlope)
{
    const FResistanceParams P = DefaultResistance();
    const double H = 1e-5;
    const double Below = (ResiduaryFactor(0.3987, P) - ResiduaryFactor(0.3987 - H, P)) / H;
    const double Above = (ResiduaryFactor(0.3987 + H, P) - ResiduaryFactor(0.3987 + 1e-15, P)) / H;
    EXPECT_NEAR(ResiduaryFactor(0.3987, P), 0.02, 1e-15);
    EXPECT_NEAR(ResiduaryFactor(0.3987 + 1e-15, P), 0.02, 1e-13);
    EXPECT_NEAR(Below, Above, 1e-3 * Above);
    // Above the knee the factor grows as Fn^6.01 with the default base.
    EXPECT_NEAR(ResiduaryFactor(0.7974, P) / ResiduaryFactor(0.3987 + 1e-15, P), std::pow(2.0, 6.0101), 0.01);
}

TEST(HullLoads, HullResistanceOpposesTheMotion)
{
    const FResistanceParams P = DefaultResistance();
    FPressureLoads Wet;
    Wet.WettedArea = 66.44;
    Wet.WettedCentroid = {0.5, 0.0, -0.6};
    const struct
    {
        const char* Name;
        double Heading;
        double Speed; // along the bow, m/s
    } Cases[] = {
        {"ahead, heading east", 0.0, 3.0}, {"astern, heading east", 0.0, -2.0}, {"ahead, heading north", Pi / 2, 3.0}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FRigidBodyState S;
        S.Orientation = Yaw(C.Heading);
        S.Velocity = RotateVector(S.Orientation, {C.Speed, 0.0, 0.0});
        FPressureLoads L = Wet;
        L.WettedCentroid = RotateVector(S.Orientation, Wet.WettedCentroid);
        const FWrench W = ComputeHullResistance(P, S, CalmSea(), L, 0.0);
        const FPoint3 Expected =
            RotateVector(S.Orientation, {-std::copysign(ComputeTotalResistance(C.Speed, 66.44, P), C.Speed), 0, 0});
        ExpectNear(W.Force, Expected, 1e-9);
        ExpectNear(W.Moment, Vec3::Cross(L.WettedCentroid, W.Force), 1e-9);
    }
    // Out of the water, or at rest, there is none.
    FRigidBodyState Moving;
    Moving.Velocity = {3, 0, 0};
    EXPECT_EQ(Vec3::Length(ComputeHullResistance(P, Moving, CalmSea(), FPressureLoads{}, 0.0).Force), 0.0);
    EXPECT_EQ(Vec3::Length(ComputeHullResistance(P, FRigidBodyState{}, CalmSea(), Wet, 0.0).Force), 0.0);
}

TEST(HullLoads, VelocitiesThroughWaterAndAir)
{
    FRigidBodyState S;
    S.Orientation = Yaw(Pi / 2); // heading north
    S.Velocity = {0.0, 3.0, 0.0};
    S.AngularVelocity = {0.0, 0.0, 0.5};
    // A point 4 m aft swings to starboard (body -y) at 2 m/s while the boat yaws to port.
    ExpectNear(WaterRelativeVelocity(S, {-4, 0, 0}, {0, 0, 0}), {3, -2, 0}, 1e-12);
    ExpectNear(WaterRelativeVelocity(S, {0, 0, 0}, {0, 1, 0}), {2, 0, 0}, 1e-12);
    ExpectNear(WaterRelativeVelocityAt(S, CalmSea(), {-4, 0, 0}, 3.0), {3, -2, 0}, 1e-12);
    // In waves the orbital velocity at the point's world position is taken off.
    const FPoint3 P{1.0, 0.5, -1.0};
    const FPoint3 World = Vec3::Add(S.Position, RotateVector(S.Orientation, P));
    const FPoint3 Orbital = ComputeOrbitalVelocity(DefaultSea(), World, 6.0);
    ExpectNear(WaterRelativeVelocityAt(S, DefaultSea(), P, 6.0), WaterRelativeVelocity(S, P, Orbital), 0.0);
    // 6 m/s from the north while sailing north at 3 m/s: 9 m/s from ahead.
    ExpectNear(ApparentWindAt(S, FSeaState({6.0, 0.0, 1, 0.7}, {}), {0, 0, 0}), {-9, 0, 0}, 1e-12);
}

TEST(HullLoads, WaveDrift)
{
    FLinearDamping D;
    D.Heave = 77480.0;
    D.Pitch = 522700.0;
    FDriftParams P;
    P.DisplacedVolume = 34.77;
    const FSeaState& Sea = DefaultSea(); // wind from the north: the waves travel south
    const double Tp = Sea.Stats.PeakPeriod;
    const double OmegaP = 2 * Pi / Tp;
    const double Kp = OmegaP * OmegaP / 9.80665;
    FRigidBodyState S;
    S.AngularVelocity = {0.0, 0.1, 0.0};
    const FPoint3 W{0.0, 0.0, 0.2};
    const double Power = 77480.0 * 0.04 + 522700.0 * 0.01;
    const FWrench Drift = ComputeWaveDrift(D, P, S, Sea, W);
    EXPECT_NEAR(Drift.Force.X, 0.0, 1e-9);
    EXPECT_NEAR(Drift.Force.Y, -Kp * Power / OmegaP, 1e-9 * Kp * Power);
    EXPECT_EQ(Drift.Force.Z, 0.0);
    EXPECT_EQ(Vec3::Length(Drift.Moment), 0.0);
    // Sailing north into the waves raises the encounter frequency and lowers the drift.
    S.Velocity = {0.0, 2.0, 0.0};
    EXPECT_NEAR(ComputeWaveDrift(D, P, S, Sea, W).Force.Y, -Kp * Power / (OmegaP + Kp * 2.0), 1e-9 * Kp * Power);
    // Running with them fast, the encounter frequency is held at 0.3 of the peak.
    S.Velocity = {0.0, -OmegaP / Kp, 0.0};
    EXPECT_NEAR(ComputeWaveDrift(D, P, S, Sea, W).Force.Y, -Kp * Power / (0.3 * OmegaP), 1e-9 * Kp * Power);
    // Violent motion is capped at 0.05 rho g V.
    EXPECT_NEAR(ComputeWaveDrift(D, P, S, Sea, {0, 0, 50.0}).Force.Y, -0.05 * RhoG * 34.77, 1e-6);
    // At rest, or in a calm sea, nothing.
    EXPECT_EQ(Vec3::Length(ComputeWaveDrift(D, P, FRigidBodyState{}, Sea, {}).Force), 0.0);
    EXPECT_EQ(Vec3::Length(ComputeWaveDrift(D, P, S, CalmSea(), W).Force), 0.0);
}

TEST(HullLoads, DampingActsOnHeaveRollAndPitchOnly)
{
    const FLinearDamping D{1000.0, 3000.0, 2000.0}; // heave, pitch, roll
    const struct
    {
        const char* Name;
        FQuatWXYZ Orientation;
        FPoint3 Relative;
        FPoint3 Rates;
        FPoint3 Force;
        FPoint3 Moment;
    } Cases[] = {
        {"level", {1, 0, 0, 0}, {4, 5, 0.5}, {0.1, 0.2, 0.7}, {0, 0, -500}, {-200, -600, 0}},
        {"heading north", Yaw(Pi / 2), {4, 5, 0.5}, {0.1, 0.2, 0.7}, {0, 0, -500}, {600, -200, 0}},
        // Rolled a quarter turn: body z lies along world -y.
        {"on its side", {std::sqrt(0.5), std::sqrt(0.5), 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1000, 0}, {0, 0, 0}},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FRigidBodyState S;
        S.Orientation = C.Orientation;
        S.AngularVelocity = C.Rates;
        const FWrench W = ComputeDampingWrench(D, S, C.Relative);
        ExpectNear(W.Force, C.Force, 1e-9);
        ExpectNear(W.Moment, C.Moment, 1e-9);
    }
}

TEST(HullLoads, WaveInertiaDrivesSurgeAndHeaveAddedMass)
{
    FAddedMass A;
    A.Surge = 1800.0;
    A.Sway = 70000.0;
    A.Heave = 61000.0;
    FRigidBodyState S;
    ExpectNear(ComputeWaveInertiaForce(A, S, {0.5, 0.3, -0.2}).Force, {900, 0, -12200}, 1e-9);
    // Heading north, a world east acceleration is sideways to the boat: no sway term.
    S.Orientation = Yaw(Pi / 2);
    ExpectNear(ComputeWaveInertiaForce(A, S, {0.5, 0.0, 0.0}).Force, {0, 0, 0}, 1e-9);
    ExpectNear(ComputeWaveInertiaForce(A, S, {0.0, 0.5, 0.0}).Force, {0, 900, 0}, 1e-9);
    EXPECT_EQ(Vec3::Length(ComputeWaveInertiaForce(A, S, {1, 2, 3}).Moment), 0.0);
    // The sampling form takes the acceleration at the centre of gravity.
    S.Position = {3.0, -2.0, -0.5};
    const FPoint3 Acc = ComputeOrbitalAcceleration(DefaultSea(), S.Position, 4.0);
    ExpectNear(ComputeWaveInertiaForceAt(A, S, DefaultSea(), 4.0).Force, ComputeWaveInertiaForce(A, S, Acc).Force, 0.0);
}

struct FContactCase
{
    const char* Name;
    FPoint3 Velocity; // world, m/s
    double Depth;     // below the seabed, m
    int Count;
    double Normal;           // N
    double FrictionFraction; // of the full Coulomb friction
};

TEST(HullLoads, SeabedContactOnOpenSeabed)
{
    const FContactParams C{200000.0, 17000.0, 0.6, 0.05};
    FIndexedMesh Mesh;
    Mesh.Vertices = {{1.0, 0.0, -1.0}};
    const FContactCase Cases[] = {
        {"pressed in, at rest", {0, 0, 0}, 0.01, 1, 2000.0, 0.0},
        {"sliding slowly", {0.025, 0, 0}, 0.01, 1, 2000.0, 0.5},
        {"sliding at 1 m/s", {1.0, 0, 0}, 0.01, 1, 2000.0, 1.0},
        {"sinking into it", {0, 0, -0.1}, 0.01, 1, 3700.0, 0.0},
        {"lifting off faster than the spring", {0, 0, 0.2}, 0.01, 0, 0.0, 0.0},
        {"exactly at the seabed", {0.5, 0, 0}, 0.0, 0, 0.0, 0.0},
        {"above the seabed", {0, 0, -1}, -0.5, 0, 0.0, 0.0},
    };
    for (const FContactCase& K : Cases)
    {
        SCOPED_TRACE(K.Name);
        FRigidBodyState S;
        S.Position = {1000.0, 0.0, -40.0 + 1.0 - K.Depth}; // the vertex lies 1 m below the centre of gravity
        S.Velocity = K.Velocity;
        const FContactLoads L = ComputeSeabedContact(C, Mesh, S, CalmSea());
        EXPECT_EQ(L.ContactCount, K.Count);
        EXPECT_NEAR(L.NormalForceSum, K.Normal, 1e-6);
        EXPECT_NEAR(L.Wrench.Force.Z, K.Normal, 1e-6);
        const double Slide = Vec3::Length({K.Velocity.X, K.Velocity.Y, 0.0});
        const double Friction = Slide > 0 ? -0.6 * K.Normal * K.FrictionFraction * K.Velocity.X / Slide : 0.0;
        EXPECT_NEAR(L.Wrench.Force.X, Friction, 1e-6);
        ExpectNear(L.Wrench.Moment, Vec3::Cross(Mesh.Vertices[0], L.Wrench.Force), 1e-6);
    }
}

TEST(HullLoads, SeabedContactOnTheIslandSlope)
{
    const FContactParams C{200000.0, 17000.0, 0.6, 0.05};
    FIndexedMesh Mesh;
    Mesh.Vertices = {{0.0, 0.0, 0.0}};
    // East of the summit, half way up the slope: the ground leans to the east.
    const double X = 578.0, Y = -250.0;
    const double H = SeabedHeight(X, Y);
    const FPoint3 N = SeabedNormal(X, Y);
    ASSERT_GT(N.X, 0.0);
    FRigidBodyState S;
    S.Position = {X, Y, H - 0.02};
    const FContactLoads L = ComputeSeabedContact(C, Mesh, S, CalmSea());
    ASSERT_EQ(L.ContactCount, 1);
    const double Normal = 200000.0 * 0.02 * N.Z; // penetration measured along the normal
    EXPECT_NEAR(L.NormalForceSum, Normal, 1e-6);
    ExpectNear(L.Wrench.Force, Vec3::Scale(N, Normal), 1e-6);
}

TEST(HullLoads, DefaultHullTouchesOnlyNearTheIsland)
{
    const FPoint3 Cg = DefaultBoat().Def.CentreOfGravity;
    const FIndexedMesh& Mesh = DefaultBoat().Mesh;
    const FContactParams C{200000.0, 17000.0, 0.6, 0.05};
    FRigidBodyState S;
    S.Position = Cg;
    const FContactLoads Open = ComputeSeabedContact(C, Mesh, S, CalmSea());
    EXPECT_EQ(Open.ContactCount, 0);
    EXPECT_EQ(Vec3::Length(Open.Wrench.Force), 0.0);
    // Inside the island the whole keel is under ground and is pushed up.
    S.Position = Vec3::Add({500.0, -250.0, 0.0}, Cg);
    const FContactLoads Aground = ComputeSeabedContact(C, Mesh, S, CalmSea());
    EXPECT_GT(Aground.ContactCount, 100);
    EXPECT_GT(Aground.Wrench.Force.Z, 0.0);
    EXPECT_NEAR(Aground.Wrench.Force.Z, Aground.NormalForceSum, 1e-6 * Aground.NormalForceSum);
}
