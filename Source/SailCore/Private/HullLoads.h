// The hull's resistance, the mean wave drift, linear damping of heave, pitch and roll, the inertia
// force of the waves on the added mass, and seabed contact; and the velocities they share.
// Body axes: x forward, y to port, z up. Every load is an FWrench in world axes about the centre of
// gravity (N, N m); body points are relative to the centre of gravity, metres.
#pragma once

#include "BoatDefinition.h"
#include "HullPressure.h"
#include "MeshUtils.h"
#include "RigidBody.h"
#include "SeaState.h"

#include <cstdint>

struct FContactParams
{
    double Stiffness = 0.0;    // N/m of penetration
    double Damping = 0.0;      // N s/m of normal velocity
    double Friction = 0.0;     // Coulomb coefficient
    double MinSlipSpeed = 0.0; // sliding speed below which friction fades linearly to 0, m/s
};

struct FResistanceComponents
{
    double Friction = 0.0;  // N, not negative
    double Residuary = 0.0; // N, not negative
};

struct FContactLoads
{
    FWrench Wrench;
    int32_t ContactCount = 0;    // hull vertices pressed into the seabed
    double NormalForceSum = 0.0; // N
};

// Apparent wind (m/s, body axes) at the body point P: the true wind less the point's own velocity.
FPoint3 ApparentWindAt(const FRigidBodyState& State, const FSeaState& Sea, const FPoint3& P);
// Velocity of the body point P through water moving at WaterVelocity (world axes); body axes, m/s.
FPoint3 WaterRelativeVelocity(const FRigidBodyState& State, const FPoint3& P, const FPoint3& WaterVelocity);
// The same with the waves' orbital velocity at the point's world position and time T.
FPoint3 WaterRelativeVelocityAt(const FRigidBodyState& State, const FSeaState& Sea, const FPoint3& P, double T);

// Friction (ITTC 1957 line with a form factor) and residuary resistance at the speed U (m/s) with
// the wetted area S (m^2).
FResistanceComponents ComputeResistanceComponents(double U, double WettedArea, const FResistanceParams& Params);
double ComputeTotalResistance(double U, double WettedArea, const FResistanceParams& Params);
// ITTC 1957 friction coefficient; Reynolds numbers below 1e5 count as 1e5.
double FrictionCoefficient(double Reynolds);
// Residuary factor for the Froude number Fn, ResiduaryCoeff at the knee Fn = 0.3987.
double ResiduaryFactor(double Froude, const FResistanceParams& Params);
// Resistance along body x at the wetted centroid of this step's pressure loads, against the motion.
FWrench ComputeHullResistance(const FResistanceParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                              const FPressureLoads& Pressure, double T);

// Mean drift force along the waves' travel; WaterVelocity is the centre of gravity's velocity
// through the water in body axes.
FWrench ComputeWaveDrift(const FLinearDamping& Damping, const FDriftParams& Params, const FRigidBodyState& State,
                         const FSeaState& Sea, const FPoint3& WaterVelocity);
FWrench ComputeWaveDriftAt(const FLinearDamping& Damping, const FDriftParams& Params, const FRigidBodyState& State,
                           const FSeaState& Sea, double T);

// Linear damping of heave (from the relative velocity in body axes) and of roll and pitch rates.
FWrench ComputeDampingWrench(const FLinearDamping& Damping, const FRigidBodyState& State, const FPoint3& WaterVelocity);
FWrench ComputeDampingWrenchAt(const FLinearDamping& Damping, const FRigidBodyState& State, const FSeaState& Sea,
                               double T);

// Surge and heave added mass driven by the orbital acceleration (world axes, m/s^2) at the centre of gravity.
FWrench ComputeWaveInertiaForce(const FAddedMass& Added, const FRigidBodyState& State, const FPoint3& Acceleration);
FWrench ComputeWaveInertiaForceAt(const FAddedMass& Added, const FRigidBodyState& State, const FSeaState& Sea,
                                  double T);

// Spring, damper and friction at every vertex of the hull mesh (body axes about the centre of gravity)
// that lies below the ground.
FContactLoads ComputeSeabedContact(const FContactParams& Params, const FIndexedMesh& Mesh, const FRigidBodyState& State,
                                   const FSeaState& Sea);
