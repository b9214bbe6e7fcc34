// The rudder, a low-aspect-ratio foil whose immersed part is found in the waves, and the mainsail,
// whose boom the sheet lets out. Body axes: x forward, y to port, z up; points relative to the centre
// of gravity. Wrenches are in world axes about the centre of gravity.
#pragma once

#include "BoatDefinition.h"
#include "HullWaveGrid.h"
#include "RigidBody.h"
#include "SeaState.h"

#include <array>
#include <cstdint>

struct FFoilCoefficients
{
    double Lift = 0.0;
    double Drag = 0.0;
};

struct FRudderLoads
{
    FWrench Wrench;
    double AngleOfAttack = 0.0; // rad
    bool bStalled = false;
    double ImmersedFraction = 0.0; // share of the hinge line below the surface, 0 to 1
};

struct FSailLoads
{
    FWrench Wrench;
    int32_t State = 0;              // an EMainsailState
    double AngleOfAttack = 0.0;     // rad
    double BoomAngle = 0.0;         // rad from the centre line; negative with the boom out to starboard
    double ApparentWindSpeed = 0.0; // horizontal, m/s
    double ApparentWindAngle = 0.0; // (-pi, pi], body axes: 0 from ahead, positive from port
};

// Finite-wing lift slope with induced drag up to the stall, blended past it into a flat plate.
// Alpha is the angle of attack (rad), AspectRatio that of the immersed blade.
FFoilCoefficients FoilCoefficients(double Alpha, double AspectRatio, const FFoilParams& Params);
double FoilLiftCoefficient(double Alpha, double AspectRatio, const FFoilParams& Params);
double FoilDragCoefficient(double Alpha, double AspectRatio, const FFoilParams& Params);

// World positions of the root and the tip of the hinge line: the points where the rudder reads the
// wave grid.
std::array<FPoint3, 2> RudderGridPoints(const FFoilParams& Params, const FRigidBodyState& State);

// Rudder angle Delta in rad; positive swings the trailing edge to port and turns the boat to port.
// Grid is the wave grid built for this step.
FRudderLoads ComputeRudderForce(const FFoilParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                                const FHullWaveGrid& Grid, double Delta, double T);
// Builds its own grid over the two ends of the hinge line.
FRudderLoads ComputeRudderForce(const FFoilParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                                double Delta, double T);

// Sheet 0 hauled in to 1 eased; T is passed on to the apparent wind, which is steady.
FSailLoads ComputeSailForce(const FMainsailParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                            bool bRaised, double Sheet, double T);
// The same for a given apparent wind at the centre of effort (body axes, m/s).
FSailLoads ComputeSailForceInWind(const FMainsailParams& Params, const FRigidBodyState& State,
                                  const FPoint3& ApparentWind, bool bRaised, double Sheet);
