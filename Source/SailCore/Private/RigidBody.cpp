// Rigid-body operations and the fixed-step integrator of the boat.
#include "RigidBody.h"

#include <cmath>

FWrench AddWrench(const FWrench& A, const FWrench& B)
{
    return {Vec3::Add(A.Force, B.Force), Vec3::Add(A.Moment, B.Moment)};
}

FWrench WrenchFromForceAtPoint(const FPoint3& Force, const FPoint3& Lever)
{
    return {Force, Vec3::Cross(Lever, Force)};
}

bool IsFiniteWrench(const FWrench& Wrench)
{
    return std::isfinite(Wrench.Force.X) && std::isfinite(Wrench.Force.Y) && std::isfinite(Wrench.Force.Z) &&
           std::isfinite(Wrench.Moment.X) && std::isfinite(Wrench.Moment.Y) && std::isfinite(Wrench.Moment.Z);
}

FPoint3 InverseRotateVector(const FQuatWXYZ& Q, const FPoint3& V)
{
    return RotateVector({Q.W, -Q.X, -Q.Y, -Q.Z}, V);
}

FQuatWXYZ QuatMultiply(const FQuatWXYZ& A, const FQuatWXYZ& B)
{
    return {A.W * B.W - A.X * B.X - A.Y * B.Y - A.Z * B.Z, A.W * B.X + A.X * B.W + A.Y * B.Z - A.Z * B.Y,
            A.W * B.Y - A.X * B.Z + A.Y * B.W + A.Z * B.X, A.W * B.Z + A.X * B.Y - A.Y * B.X + A.Z * B.W};
}

FPoint3 PointVelocity(const FRigidBodyState& State, const FPoint3& R)
{
    return Vec3::Add(State.Velocity, RotateVector(State.Orientation, Vec3::Cross(State.AngularVelocity, R)));
}

FQuatWXYZ IntegrateOrientation(const FQuatWXYZ& Q, const FPoint3& Omega, double Dt)
{
    const double D = Vec3::Length(Omega);
    const double Half = D * 0.5 * Dt;
    // Below 1e-12 rad/s sin(d h)/d is taken at its limit h, avoiding 0/0.
    const double S = D >= 1e-12 ? std::sin(Half) / D : Dt * 0.5;
    const FQuatWXYZ Delta{std::cos(Half), Omega.X * S, Omega.Y * S, Omega.Z * S};
    // The angular velocity is in body axes, so the increment multiplies on the right.
    const FQuatWXYZ N = QuatMultiply(Q, Delta);
    const double Norm = std::sqrt(N.W * N.W + N.X * N.X + N.Y * N.Y + N.Z * N.Z);
    if (!(Norm >= 1e-12))
    {
        return {};
    }
    const double Inv = 1.0 / Norm;
    return {N.W * Inv, N.X * Inv, N.Y * Inv, N.Z * Inv};
}

namespace
{
// Euler's equations about the principal axes; the gyroscopic term uses the rigid inertia and the
// angular velocity from before the step for all three axes.
FPoint3 UpdateAngularVelocity(const FPoint3& W, const FPoint3& MomentBody, const FMassProperties& Mass, double AddRoll,
                              double AddPitch, double AddYaw, double Dt)
{
    const double GyroX = (Mass.Izz - Mass.Iyy) * W.Y * W.Z;
    const double GyroY = (Mass.Ixx - Mass.Izz) * W.Z * W.X;
    const double GyroZ = (Mass.Iyy - Mass.Ixx) * W.X * W.Y;
    return {W.X + Dt * (MomentBody.X - GyroX) / (Mass.Ixx + AddRoll),
            W.Y + Dt * (MomentBody.Y - GyroY) / (Mass.Iyy + AddPitch),
            W.Z + Dt * (MomentBody.Z - GyroZ) / (Mass.Izz + AddYaw)};
}

void AdvancePose(FRigidBodyState& State, double Dt)
{
    State.Position = Vec3::Add(State.Position, Vec3::Scale(State.Velocity, Dt));
    State.Orientation = IntegrateOrientation(State.Orientation, State.AngularVelocity, Dt);
}
} // namespace

void IntegrateRigidBody(FRigidBodyState& State, const FMassProperties& Mass, const FAddedMass& Added,
                        const FWrench& Total, double Dt)
{
    // Semi-implicit Euler: velocities first, then the pose with the new velocities.
    const FQuatWXYZ& Q = State.Orientation;
    const FPoint3 ForceBody = InverseRotateVector(Q, Total.Force);
    const FPoint3 VelBody = InverseRotateVector(Q, State.Velocity);
    const FPoint3 W = State.AngularVelocity;
    // Added mass sees the body-frame rate of change of the velocity: its share of omega x v stays.
    const FPoint3 Coriolis = Vec3::Cross(W, VelBody);
    const FPoint3 AccelBody{(ForceBody.X + Added.Surge * Coriolis.X) / (Mass.Mass + Added.Surge),
                            (ForceBody.Y + Added.Sway * Coriolis.Y) / (Mass.Mass + Added.Sway),
                            (ForceBody.Z + Added.Heave * Coriolis.Z) / (Mass.Mass + Added.Heave)};
    State.Velocity = Vec3::Add(State.Velocity, Vec3::Scale(RotateVector(Q, AccelBody), Dt));

    const FPoint3 MomentBody = InverseRotateVector(Q, Total.Moment);
    State.AngularVelocity = UpdateAngularVelocity(W, MomentBody, Mass, Added.Roll, Added.Pitch, Added.Yaw, Dt);
    AdvancePose(State, Dt);
}

void IntegrateRigidBodyPlain(FRigidBodyState& State, const FMassProperties& Mass, const FWrench& Total, double Dt)
{
    const FPoint3& F = Total.Force;
    State.Velocity = Vec3::Add(State.Velocity, {Dt * F.X / Mass.Mass, Dt * F.Y / Mass.Mass, Dt * F.Z / Mass.Mass});
    const FPoint3 MomentBody = InverseRotateVector(State.Orientation, Total.Moment);
    State.AngularVelocity = UpdateAngularVelocity(State.AngularVelocity, MomentBody, Mass, 0.0, 0.0, 0.0, Dt);
    AdvancePose(State, Dt);
}
