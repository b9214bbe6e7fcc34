#include "RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double Dt = 1.0 / 120.0;
const double Pi = std::acos(-1.0);

FQuatWXYZ AboutZ(double Angle)
{
    return {std::cos(Angle * 0.5), 0.0, 0.0, std::sin(Angle * 0.5)};
}

void ExpectNear(const FPoint3& Actual, const FPoint3& Expected, double Tol)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tol);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tol);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tol);
}

void ExpectNear(const FQuatWXYZ& Actual, const FQuatWXYZ& Expected, double Tol)
{
    EXPECT_NEAR(Actual.W, Expected.W, Tol);
    EXPECT_NEAR(Actual.X, Expected.X, Tol);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tol);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tol);
}
} // namespace

struct FRotateCase
{
    FQuatWXYZ Q;
    FPoint3 V;
    FPoint3 Expected;
};

TEST(RigidBody, RotateVectorTurnsBodyIntoWorld)
{
    const double H = std::sqrt(0.5);
    const FRotateCase Cases[] = {
        {{H, 0, 0, H}, {1, 0, 0}, {0, 1, 0}},                                         // 90 degrees about z
        {{H, 0, 0, H}, {0, 1, 0}, {-1, 0, 0}},  {{H, H, 0, 0}, {0, 1, 0}, {0, 0, 1}}, // 90 degrees about x
        {{H, 0, H, 0}, {0, 0, 1}, {1, 0, 0}},                                         // 90 degrees about y
        {{0, 1, 0, 0}, {1, 2, 3}, {1, -2, -3}},                                       // half turn about x
        {{1, 0, 0, 0}, {4, -5, 6}, {4, -5, 6}},
    };
    for (const FRotateCase& C : Cases)
    {
        ExpectNear(RotateVector(C.Q, C.V), C.Expected, 1e-15);
        ExpectNear(InverseRotateVector(C.Q, C.Expected), C.V, 1e-15);
    }
}

TEST(RigidBody, QuatMultiplyComposesRotationsLeftAfterRight)
{
    const double H = std::sqrt(0.5);
    const FQuatWXYZ Yaw{H, 0, 0, H};
    const FQuatWXYZ Roll{H, H, 0, 0};
    // (yaw * roll) applies the roll first: body y goes to world z, then stays there under yaw.
    const FQuatWXYZ Both = QuatMultiply(Yaw, Roll);
    ExpectNear(RotateVector(Both, {0, 1, 0}), {0, 0, 1}, 1e-15);
    ExpectNear(RotateVector(Both, {0, 0, 1}), {1, 0, 0}, 1e-15);
    const FQuatWXYZ P = QuatMultiply({1, 2, 3, 4}, {5, 6, 7, 8});
    EXPECT_EQ(P.W, -60.0);
    EXPECT_EQ(P.X, 12.0);
    EXPECT_EQ(P.Y, 30.0);
    EXPECT_EQ(P.Z, 24.0);
}

TEST(RigidBody, WrenchHelpers)
{
    const FWrench W = WrenchFromForceAtPoint({0, 0, 10}, {2, 0, 0});
    ExpectNear(W.Force, {0, 0, 10}, 0.0);
    ExpectNear(W.Moment, {0, -20, 0}, 0.0); // an upward force ahead of the centre pitches the bow up
    const FWrench S = AddWrench(W, {{1, 2, 3}, {4, 5, 6}});
    ExpectNear(S.Force, {1, 2, 13}, 0.0);
    ExpectNear(S.Moment, {4, -15, 6}, 0.0);
    EXPECT_TRUE(IsFiniteWrench(S));
    const double Nan = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    for (int I = 0; I < 6; ++I)
    {
        FWrench Bad = S;
        double* Slots[] = {&Bad.Force.X, &Bad.Force.Y, &Bad.Force.Z, &Bad.Moment.X, &Bad.Moment.Y, &Bad.Moment.Z};
        *Slots[I] = (I % 2) ? Inf : Nan;
        EXPECT_FALSE(IsFiniteWrench(Bad)) << I;
    }
}

TEST(RigidBody, PointVelocityAddsRotationInWorldAxes)
{
    FRigidBodyState S;
    S.Orientation = AboutZ(Pi / 2); // body x points to world y
    S.Velocity = {1, 0, 0};
    S.AngularVelocity = {0, 0, 2}; // yawing to port at 2 rad/s
    // Body point 1 m ahead moves to body +y at 2 m/s, which is world -x.
    ExpectNear(PointVelocity(S, {1, 0, 0}), {-1, 0, 0}, 1e-15);
    ExpectNear(PointVelocity(S, {0, 0, 0}), {1, 0, 0}, 0.0);
}

TEST(RigidBody, StateAtRestWithZeroWrenchIsUnchanged)
{
    FRigidBodyState S;
    S.Position = {3, -4, 0.5};
    S.Orientation = AboutZ(0.7);
    const FRigidBodyState Before = S;
    IntegrateRigidBody(S, {1000, 10, 20, 30}, {50, 60, 70, 1, 2, 3}, {}, Dt);
    EXPECT_EQ(S.Position.X, Before.Position.X);
    EXPECT_EQ(S.Position.Y, Before.Position.Y);
    EXPECT_EQ(S.Position.Z, Before.Position.Z);
    ExpectNear(S.Orientation, Before.Orientation, 1e-16);
    ExpectNear(S.Velocity, {}, 0.0);
    ExpectNear(S.AngularVelocity, {}, 0.0);
}

TEST(RigidBody, ConstantForceFromRest)
{
    FRigidBodyState S;
    IntegrateRigidBody(S, {1000, 1, 1, 1}, {}, {{1000, 0, 0}, {}}, Dt);
    EXPECT_DOUBLE_EQ(S.Velocity.X, 1.0 / 120.0);
    EXPECT_DOUBLE_EQ(S.Position.X, 1.0 / 14400.0); // semi-implicit: the new velocity moves the position
    EXPECT_EQ(S.Velocity.Y, 0.0);
    EXPECT_EQ(S.Position.Z, 0.0);
    ExpectNear(S.Orientation, {1, 0, 0, 0}, 0.0);
}

struct FAddedMassCase
{
    const char* Name;
    FQuatWXYZ Orientation;
    FPoint3 Velocity;
    FPoint3 AngularVelocity;
    FAddedMass Added;
    FPoint3 Force;
    FPoint3 ExpectedDeltaVelocity; // world frame, m/s per step
};

TEST(RigidBody, AddedMassActsPerBodyAxis)
{
    const FAddedMassCase Cases[] = {
        {"surge added mass divides surge",
         {1, 0, 0, 0},
         {},
         {},
         {1000, 0, 0, 0, 0, 0},
         {1200, 0, 0},
         {Dt * 1200 / 2000, 0, 0}},
        // Yawed 90 degrees: a world x force is a body -y force and feels the sway mass, not the surge mass.
        {"world x is body sway when yawed",
         AboutZ(Pi / 2),
         {},
         {},
         {1000, 3000, 0, 0, 0, 0},
         {1200, 0, 0},
         {Dt * 1200 / 4000, 0, 0}},
        {"heave added mass", {1, 0, 0, 0}, {}, {}, {0, 0, 500, 0, 0, 0}, {0, 0, -900}, {0, 0, Dt * -900 / 1500}},
        // omega (0,0,1) x v_b (0,1,0) = (-1,0,0): the surge added mass adds 500 * -1 N along body x.
        {"surge added mass sees omega x v",
         {1, 0, 0, 0},
         {0, 1, 0},
         {0, 0, 1},
         {500, 0, 0, 0, 0, 0},
         {0, 0, 0},
         {Dt * -500 / 1500, 0, 0}},
    };
    for (const FAddedMassCase& C : Cases)
    {
        FRigidBodyState S;
        S.Orientation = C.Orientation;
        S.Velocity = C.Velocity;
        S.AngularVelocity = C.AngularVelocity;
        IntegrateRigidBody(S, {1000, 100, 100, 100}, C.Added, {C.Force, {}}, Dt);
        SCOPED_TRACE(C.Name);
        ExpectNear(Vec3::Sub(S.Velocity, C.Velocity), C.ExpectedDeltaVelocity, 1e-15);
    }
}

TEST(RigidBody, SpinAboutSymmetryAxisIsSteady)
{
    FRigidBodyState S;
    S.AngularVelocity = {0, 0, 1};
    IntegrateRigidBody(S, {1000, 200, 200, 500}, {}, {}, Dt);
    ExpectNear(S.AngularVelocity, {0, 0, 1}, 0.0);
    ExpectNear(S.Orientation, AboutZ(Dt), 1e-15);
}

TEST(RigidBody, GyroscopicTermsUseRigidInertiaAndOldRates)
{
    // Unequal inertias and a rate off every axis: each axis is coupled to the other two.
    const FMassProperties M{1000, 1, 2, 3};
    const FAddedMass A{0, 0, 0, 1, 2, 3}; // doubles every divisor, leaves the gyroscopic term alone
    const FPoint3 W0{1, 2, 3};
    const double H = 0.01;
    const struct
    {
        FAddedMass Added;
        FPoint3 Moment;
        FPoint3 Expected;
    } Cases[] = {
        {{}, {}, {1 - H * 6, 2 + H * 6 / 2, 3 - H * 2 / 3}},
        {A, {}, {1 - H * 6 / 2, 2 + H * 6 / 4, 3 - H * 2 / 6}},
        {{}, {1, -4, 6}, {1 + H * (1 - 6), 2 + H * (-4 + 6) / 2, 3 + H * (6 - 2) / 3}},
    };
    for (const auto& C : Cases)
    {
        FRigidBodyState S;
        S.AngularVelocity = W0;
        IntegrateRigidBody(S, M, C.Added, {{}, C.Moment}, H);
        ExpectNear(S.AngularVelocity, C.Expected, 1e-15);
        // The orientation turns with the new rate.
        ExpectNear(S.Orientation, IntegrateOrientation({1, 0, 0, 0}, S.AngularVelocity, H), 0.0);
    }
}

TEST(RigidBody, MomentIsTakenIntoBodyAxes)
{
    // Yawed 90 degrees, a world x moment is a body -y moment: it acts on pitch, divided by Iyy.
    FRigidBodyState S;
    S.Orientation = AboutZ(Pi / 2);
    IntegrateRigidBody(S, {1000, 10, 40, 90}, {}, {{}, {80, 0, 0}}, 0.5);
    ExpectNear(S.AngularVelocity, {0, -1, 0}, 1e-15);
}

TEST(RigidBody, IntegrateOrientationEdgeCases)
{
    ExpectNear(IntegrateOrientation({2, 0, 0, 0}, {}, Dt), {1, 0, 0, 0}, 0.0);
    ExpectNear(IntegrateOrientation({1, 1, 1, 1}, {}, Dt), {0.5, 0.5, 0.5, 0.5}, 1e-16);
    ExpectNear(IntegrateOrientation({0, 0, 0, 0}, {1, 2, 3}, Dt), {1, 0, 0, 0}, 0.0);
    // A quarter turn about body x from a yawed start stays a body-frame turn (right multiplication).
    const FQuatWXYZ Q = IntegrateOrientation(AboutZ(Pi / 2), {Pi / 2, 0, 0}, 1.0);
    ExpectNear(RotateVector(Q, {0, 1, 0}), {0, 0, 1}, 1e-15);
    ExpectNear(RotateVector(Q, {1, 0, 0}), {0, 1, 0}, 1e-15);
    // A rate below the small-angle threshold still turns by the first-order increment.
    const FQuatWXYZ Tiny = IntegrateOrientation({1, 0, 0, 0}, {0, 0, 1e-13}, 2.0);
    EXPECT_DOUBLE_EQ(Tiny.Z, 1e-13);
}

TEST(RigidBody, PlainStepIgnoresAddedMassAndWorksInWorldAxes)
{
    FRigidBodyState S;
    S.Orientation = AboutZ(Pi / 2);
    S.AngularVelocity = {1, 2, 3};
    IntegrateRigidBodyPlain(S, {1000, 1, 2, 3}, {{500, -250, 100}, {}}, 0.01);
    ExpectNear(S.Velocity, {0.005, -0.0025, 0.001}, 1e-17);
    ExpectNear(S.Position, {0.00005, -0.000025, 0.00001}, 1e-19);
    ExpectNear(S.AngularVelocity, {1 - 0.01 * 6, 2 + 0.01 * 6 / 2, 3 - 0.01 * 2 / 3}, 1e-15);
}

TEST(RigidBody, NonFiniteWrenchPropagates)
{
    FRigidBodyState S;
    IntegrateRigidBody(S, {1000, 1, 1, 1}, {}, {{std::numeric_limits<double>::quiet_NaN(), 0, 0}, {}}, Dt);
    EXPECT_TRUE(std::isnan(S.Velocity.X));
    EXPECT_TRUE(std::isnan(S.Position.X));
}
