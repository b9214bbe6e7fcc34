// Rigid-body state, wrenches and mass records shared by every force of the boat.
// Frames: world (x east, y north, z up) and body (x forward, y to port, z up), metres; the state
// refers to the centre of gravity and its orientation turns body vectors into world vectors.
#pragma once

#include "SailCore.h"

#include <cmath>

struct FRigidBodyState
{
    FPoint3 Position;        // centre of gravity, world frame, m
    FQuatWXYZ Orientation;   // unit quaternion, body to world
    FPoint3 Velocity;        // velocity of the centre of gravity, world frame, m/s
    FPoint3 AngularVelocity; // body frame, rad/s
};

// A force and its moment about the centre of gravity, both in world axes.
struct FWrench
{
    FPoint3 Force;  // N
    FPoint3 Moment; // N m
};

// Rigid mass and the principal moments of inertia about body axes through the centre of gravity.
struct FMassProperties
{
    double Mass = 0.0; // kg
    double Ixx = 0.0;  // kg m^2
    double Iyy = 0.0;
    double Izz = 0.0;
};

// Added mass along the body axes (kg) and added inertia about them (kg m^2).
struct FAddedMass
{
    double Surge = 0.0;
    double Sway = 0.0;
    double Heave = 0.0;
    double Roll = 0.0;
    double Pitch = 0.0;
    double Yaw = 0.0;
};

// Small vector operations on FPoint3, kept in their own namespace so they cannot clash with helpers
// of other units. Every operation evaluates its terms in the order written: results are bit-exact.
namespace Vec3
{
inline FPoint3 Add(const FPoint3& A, const FPoint3& B)
{
    return {A.X + B.X, A.Y + B.Y, A.Z + B.Z};
}
inline FPoint3 Sub(const FPoint3& A, const FPoint3& B)
{
    return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}
inline FPoint3 Scale(const FPoint3& A, double S)
{
    return {A.X * S, A.Y * S, A.Z * S};
}
inline double Dot(const FPoint3& A, const FPoint3& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
inline FPoint3 Cross(const FPoint3& A, const FPoint3& B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
inline double Length(const FPoint3& A)
{
    return std::sqrt(A.X * A.X + A.Y * A.Y + A.Z * A.Z);
}
} // namespace Vec3

// Component-wise sum of two wrenches.
FWrench AddWrench(const FWrench& A, const FWrench& B);
// Force acting at a point; Lever is the world vector from the centre of gravity to that point.
FWrench WrenchFromForceAtPoint(const FPoint3& Force, const FPoint3& Lever);
bool IsFiniteWrench(const FWrench& Wrench);

// q v q*: turns a body vector into the world frame for the orientation Q. Inline: the hull turns
// every mesh vertex with it each step.
inline FPoint3 RotateVector(const FQuatWXYZ& Q, const FPoint3& V)
{
    // With t = 2 (q x v): v + w t + q x t, the expanded form of q v q*.
    const FPoint3 QV{Q.X, Q.Y, Q.Z};
    const FPoint3 T = Vec3::Scale(Vec3::Cross(QV, V), 2.0);
    const FPoint3 U = Vec3::Cross(QV, T);
    return {V.X + Q.W * T.X + U.X, V.Y + Q.W * T.Y + U.Y, V.Z + Q.W * T.Z + U.Z};
}
// q* v q: turns a world vector into the body frame for the orientation Q.
FPoint3 InverseRotateVector(const FQuatWXYZ& Q, const FPoint3& V);
// Hamilton product A (x) B.
FQuatWXYZ QuatMultiply(const FQuatWXYZ& A, const FQuatWXYZ& B);
// World velocity (m/s) of the body-fixed point at R from the centre of gravity, R in body axes.
FPoint3 PointVelocity(const FRigidBodyState& State, const FPoint3& R);

// One semi-implicit Euler step of dt seconds with per-axis added mass and Euler's equations; the
// wrench is the total in world axes about the centre of gravity. Inputs are not tested.
void IntegrateRigidBody(FRigidBodyState& State, const FMassProperties& Mass, const FAddedMass& Added,
                        const FWrench& Total, double Dt);
// The orientation after turning for Dt seconds at the body-frame angular velocity Omega (rad/s).
FQuatWXYZ IntegrateOrientation(const FQuatWXYZ& Q, const FPoint3& Omega, double Dt);
// The same step without added mass.
void IntegrateRigidBodyPlain(FRigidBodyState& State, const FMassProperties& Mass, const FWrench& Total, double Dt);
