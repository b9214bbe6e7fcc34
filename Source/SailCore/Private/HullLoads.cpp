// Resistance, wave drift, damping, wave inertia and seabed contact.
#include "HullLoads.h"

#include "Island.h"
#include "WaveKinematics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double DegToRad = 0.017453292519943295;
constexpr double TwoPi = 6.283185307179586;
} // namespace

// The difference is taken in world axes and only then turned into body axes. The sign is medium
// minus point, the opposite of WaterRelativeVelocity, so wind from ahead has a negative X here.
FPoint3 ApparentWindAt(const FRigidBodyState& State, const FSeaState& Sea, const FPoint3& P)
{
    return InverseRotateVector(State.Orientation, Vec3::Sub(ComputeWindVector(Sea), PointVelocity(State, P)));
}

// Point minus water: a positive X means the point moves forward through the water, the sign
// ComputeHullResistance relies on.
FPoint3 WaterRelativeVelocity(const FRigidBodyState& State, const FPoint3& P, const FPoint3& WaterVelocity)
{
    return InverseRotateVector(State.Orientation, Vec3::Sub(PointVelocity(State, P), WaterVelocity));
}

FPoint3 WaterRelativeVelocityAt(const FRigidBodyState& State, const FSeaState& Sea, const FPoint3& P, double T)
{
    // The waves are read at a world position, so the body point is turned and shifted first.
    const FPoint3 World = Vec3::Add(State.Position, RotateVector(State.Orientation, P));
    return WaterRelativeVelocity(State, P, ComputeOrbitalVelocity(Sea, World, T));
}

double FrictionCoefficient(double Reynolds)
{
    // The floor keeps the denominator at 3 squared or more, for a coefficient of at most 0.075 / 9
    // = 0.0083; without it a Reynolds number of 100 would divide by zero. At 1e7 the result is
    // 0.075 / 25 = 0.003.
    const double D = std::log10(std::max(Reynolds, 100000.0)) - 2.0;
    return 0.075 / (D * D);
}

double ResiduaryFactor(double Froude, const FResistanceParams& Params)
{
    // Leaves before the division by Froude squared below; the negated test also catches NaN.
    if (!(Froude > 0.0))
    {
        return 0.0;
    }
    // Both branches give 1 at the knee Fn = 0.3987 and meet there with the same slope: below it the
    // factor falls to 0 with the speed, above it it grows as a power of Fn.
    const double Lambda = std::log(Params.ResiduaryBase);
    // At Fn = 0.3 the exponent is 0.20746 / 0.09 - 1.30507 = 1, so the factor there is
    // ResiduaryBase itself. The base must lie between 0 and 1: its logarithm is then negative,
    // which makes the factor rise with speed in both branches.
    const double R = Froude > 0.3987
                         ? std::pow(Froude * 2.508151492350138, Lambda * -2.6101448499884503)
                         : std::exp((-1.3050724249942252 + 0.20745651824948025 / (Froude * Froude)) * Lambda);
    return R * Params.ResiduaryCoeff;
}

FResistanceComponents ComputeResistanceComponents(double U, double WettedArea, const FResistanceParams& Params)
{
    // Both parts are magnitudes, the same ahead and astern; ComputeHullResistance puts the
    // direction back.
    const double Speed = std::fabs(U);
    const double Reynolds = Params.WaterlineLength * Speed * 840336.1344537815; // 1 / nu, nu = 1.19e-6 m^2/s
    FResistanceComponents R;
    R.Friction = FrictionCoefficient(Reynolds) * WettedArea * (U * U * (1.0 + Params.FormFactor) * 512.5);
    const double Froude = Speed / std::sqrt(9.80665 * Params.WaterlineLength);
    // 10051.81625 is 1025 times the 9.80665 above, and 512.5 is half of 1025, so these constants
    // must change together, along with the cap in ComputeWaveDrift.
    R.Residuary = Params.DisplacedVolume * 10051.81625 * ResiduaryFactor(Froude, Params);
    return R;
}

double ComputeTotalResistance(double U, double WettedArea, const FResistanceParams& Params)
{
    const FResistanceComponents R = ComputeResistanceComponents(U, WettedArea, Params);
    return R.Friction + R.Residuary;
}

FWrench ComputeHullResistance(const FResistanceParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                              const FPressureLoads& Pressure, double T)
{
    if (!(Pressure.WettedArea > 0.0))
    {
        return {};
    }
    // WettedCentroid is an arm from the centre of gravity in world axes: turned into body axes to
    // find the velocity, but used unturned in the cross product below.
    const FPoint3 Centroid = InverseRotateVector(State.Orientation, Pressure.WettedCentroid);
    const double U = WaterRelativeVelocityAt(State, Sea, Centroid, T).X;
    const double X = ComputeTotalResistance(U, Pressure.WettedArea, Params);
    // At U = 0 neither side is chosen and the force is zero.
    const double Fx = U > 0.0 ? -X : (U < 0.0 ? X : 0.0);
    const FPoint3 F = RotateVector(State.Orientation, {Fx, 0.0, 0.0});
    return {F, Vec3::Cross(Pressure.WettedCentroid, F)};
}

FWrench ComputeWaveDrift(const FLinearDamping& Damping, const FDriftParams& Params, const FRigidBodyState& State,
                         const FSeaState& Sea, const FPoint3& WaterVelocity)
{
    const double Tp = Sea.Stats.PeakPeriod;
    if (Sea.Primary.empty() || !(Tp > 0.0))
    {
        return {};
    }
    const double OmegaP = TwoPi / Tp;
    // For Tp = 5 s, OmegaP is 1.257 and Kp 0.161, the same as 1.257 squared over 9.80665.
    const double Kp = OmegaP * 0.6407065926875729 / Tp; // omega^2 / g
    // The sine goes with world X and the cosine with world Y, so 0 degrees is wind from +Y and 90
    // from +X.
    const double Beta = Sea.Settings.WindFromDeg * DegToRad;
    const double SinB = std::sin(Beta);
    const double CosB = std::cos(Beta);
    // Heading into the waves raises the encounter frequency.
    const double OmegaE = std::fabs(OmegaP + Kp * (State.Velocity.X * SinB + State.Velocity.Y * CosB));
    const double Q = State.AngularVelocity.Y;
    // The power the heave and pitch damping would absorb.
    const double Power = Damping.Heave * (WaterVelocity.Z * WaterVelocity.Z) + Damping.Pitch * (Q * Q);
    const double Cap = Params.MaxForceFraction * 10051.81625 * Params.DisplacedVolume;
    // Running with the waves at OmegaP / Kp, 7.8 m/s for Tp = 5 s, brings OmegaE to zero. The
    // floor on the divisor, which needs a positive MinEncounterFactor, and then the cap keep the
    // force finite.
    const double Rd = std::min(Kp * Power / std::max(Params.MinEncounterFactor * OmegaP, OmegaE), Cap);
    return {{-Rd * SinB, -Rd * CosB, 0.0}, {}};
}

FWrench ComputeWaveDriftAt(const FLinearDamping& Damping, const FDriftParams& Params, const FRigidBodyState& State,
                           const FSeaState& Sea, double T)
{
    return ComputeWaveDrift(Damping, Params, State, Sea, WaterRelativeVelocityAt(State, Sea, {}, T));
}

// Heave is damped against the moving water, roll and pitch against the body's own rates; yaw gets
// no moment here.
FWrench ComputeDampingWrench(const FLinearDamping& Damping, const FRigidBodyState& State, const FPoint3& WaterVelocity)
{
    const FPoint3& W = State.AngularVelocity;
    return {RotateVector(State.Orientation, {0.0, 0.0, -Damping.Heave * WaterVelocity.Z}),
            RotateVector(State.Orientation, {-Damping.Roll * W.X, -Damping.Pitch * W.Y, 0.0})};
}

FWrench ComputeDampingWrenchAt(const FLinearDamping& Damping, const FRigidBodyState& State, const FSeaState& Sea,
                               double T)
{
    return ComputeDampingWrench(Damping, State, WaterRelativeVelocityAt(State, Sea, {}, T));
}

// The acceleration is split in body axes because the added masses belong to them. Its sideways
// part is dropped, and the force acts at the centre of gravity, so there is no moment.
FWrench ComputeWaveInertiaForce(const FAddedMass& Added, const FRigidBodyState& State, const FPoint3& Acceleration)
{
    const FPoint3 A = InverseRotateVector(State.Orientation, Acceleration);
    return {RotateVector(State.Orientation, {Added.Surge * A.X, 0.0, Added.Heave * A.Z}), {}};
}

FWrench ComputeWaveInertiaForceAt(const FAddedMass& Added, const FRigidBodyState& State, const FSeaState& Sea, double T)
{
    return ComputeWaveInertiaForce(Added, State, ComputeOrbitalAcceleration(Sea, State.Position, T));
}

// Each vertex is its own spring, so the total stiffness grows with the number of vertices
// touching: a finer mesh makes the ground harder for the same Params.
FContactLoads ComputeSeabedContact(const FContactParams& Params, const FIndexedMesh& Mesh, const FRigidBodyState& State,
                                   const FSeaState& /*Sea: the ground is fixed*/)
{
    FContactLoads Loads;
    for (const FPoint3& P : Mesh.Vertices)
    {
        const FPoint3 R = RotateVector(State.Orientation, P);
        const FPoint3 World = Vec3::Add(State.Position, R);
        const double H = SeabedHeight(World.X, World.Y);
        if (!(World.Z < H))
        {
            continue;
        }
        const FPoint3 N = SeabedNormal(World.X, World.Y);
        // Turns the vertical gap into the distance square to the slope, treating the ground as
        // flat near the point: a gap of 0.10 m with N.Z = 0.8 gives 0.08 m.
        const double Penetration = (H - World.Z) * N.Z;
        const FPoint3 V = PointVelocity(State, P);
        const double Vn = Vec3::Dot(V, N);
        // Vn is negative while the vertex sinks in, so damping then adds to the spring. With
        // stiffness 1000, damping 100 and 0.02 m of penetration, leaving at 0.1 m/s gives 20 - 10
        // = 10 N; at 0.3 m/s it gives -10 N and the vertex is skipped.
        const double Normal = Params.Stiffness * Penetration - Params.Damping * Vn;
        if (!(Normal > 0.0))
        {
            continue; // the damper never pulls
        }
        // Full Coulomb friction above MinSlipSpeed, fading linearly to 0 with the sliding speed below it.
        const FPoint3 Vt = Vec3::Sub(V, Vec3::Scale(N, Vn));
        // MinSlipSpeed must be positive, or a vertex with no sliding speed divides zero by zero.
        const double Slip = std::max(Params.MinSlipSpeed, Vec3::Length(Vt));
        const double Mu = -Params.Friction * Normal;
        const FPoint3 F{Normal * N.X + Mu * Vt.X / Slip, Normal * N.Y + Mu * Vt.Y / Slip,
                        Normal * N.Z + Mu * Vt.Z / Slip};
        Loads.Wrench = AddWrench(Loads.Wrench, {F, Vec3::Cross(R, F)});
        ++Loads.ContactCount;
        Loads.NormalForceSum += Normal;
    }
    return Loads;
}
