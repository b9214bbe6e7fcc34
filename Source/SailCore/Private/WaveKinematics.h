// Linear deep-water waves summed over a component list: surface elevation and slope, orbital velocity
// and acceleration with the exponential decay measured from the instantaneous surface ("stretching"),
// and the immersion and pressure head of a point. The sea forms always use the sea's primary list.
// World frame: x east, y north, z up, metres, seconds; results start from zero and sum in list order.
#pragma once

#include "SailCore.h"

#include <span>

struct FSeaState;

struct FOrbitalKinematics
{
    FPoint3 Velocity;     // m/s, world frame
    FPoint3 Acceleration; // m/s^2, world frame; zero when not requested
};

// Immersion of a point and its water pressure as a head.
struct FImmersionHead
{
    double Immersion = 0.0; // surface elevation minus z, m (positive below the surface)
    double Head = 0.0;      // pressure / (rho g), m of water, never negative
};

// Surface elevation (m) at world (X, Y) and time T.
double ComputeElevation(std::span<const FWaveComponent> Components, double X, double Y, double T);
double ComputeElevation(const FSeaState& Sea, double X, double Y, double T);

// Velocity and, when bWithAcceleration, the local acceleration at a fixed world point; above the
// surface the water moves as at the surface below it.
FOrbitalKinematics ComputeOrbitalKinematics(std::span<const FWaveComponent> Components, const FPoint3& Point, double T,
                                            bool bWithAcceleration);

FPoint3 ComputeOrbitalVelocity(const FSeaState& Sea, const FPoint3& Point, double T);
FOrbitalKinematics ComputeOrbitalMotion(const FSeaState& Sea, const FPoint3& Point, double T);
FPoint3 ComputeOrbitalAcceleration(const FSeaState& Sea, const FPoint3& Point, double T);

// (d eta / dx, d eta / dy, 0) at world (X, Y) and time T.
FPoint3 ComputeSurfaceSlope(const FSeaState& Sea, double X, double Y, double T);

// Exact immersion and head: the hydrostatic depth below still water plus the surface elevations
// decayed to the point's depth below the instantaneous surface; head 0 above the surface.
FImmersionHead ExactPressureHead(const FSeaState& Sea, const FPoint3& Point, double T);
