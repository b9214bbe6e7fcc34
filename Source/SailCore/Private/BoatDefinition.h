// Everything about the boat that does not change while it sails. Hull frame: x forward, y to port,
// z up, metres, origin where the design waterline (z = 0) crosses the midship station.
#pragma once

#include "HullMesh.h"
#include "Hydrostatics.h"
#include "MeshUtils.h"
#include "RigidBody.h"
#include "SailCore.h"

#include <cstdint>
#include <vector>

// Water density (kg/m^3), gravity (m/s^2) and derived factors of the hull's forces.
inline constexpr double WaterDensity = 1025.0;
inline constexpr double Gravity = 9.80665;
inline constexpr double WaterRhoG = 10051.81625;            // rho * g
inline constexpr double WaterHalfRho = 512.5;               // rho / 2
inline constexpr double WaterHalfRhoPi = 1610.066234964769; // rho * pi / 2

struct FResistanceParams
{
    double WaterlineLength = 1.0; // m
    double DisplacedVolume = 0.0; // m^3
    double FormFactor = 0.3;
    double ResiduaryCoeff = 0.02;
    double ResiduaryBase = 0.1;
};

// One transverse section of the hull.
struct FHullSection
{
    double X = 0.0;           // station position, m
    double ZMin = 0.0;        // lowest z of the hull there, m
    double ZMax = 0.0;        // highest z of the closed list there, m
    double HalfBreadth = 0.0; // half-breadth at z = 0 of the hull frame, m
};

struct FHullSections
{
    std::vector<FHullSection> Sections;
    double CrossFlowDrag = 1.0;         // cross-flow drag coefficient of the strip loads
    double MaxCrossFlowSlope = 0.36397; // largest cross-flow to forward speed ratio in the added-mass term
};

struct FLinearDamping
{
    double Heave = 0.0; // N s/m
    double Pitch = 0.0; // N m s/rad, about body y
    double Roll = 0.0;  // N m s/rad, about body x
};

struct FDriftParams
{
    double DisplacedVolume = 0.0;    // m^3
    double MinEncounterFactor = 0.3; // least encounter frequency, times the peak frequency
    double MaxForceFraction = 0.05;  // cap of the drift force, times rho g times the displaced volume
};

struct FFoilParams
{
    FPoint3 Root;                // lower end of the hinge line (heel)
    FPoint3 Tip;                 // upper end of the hinge line (head)
    double Area = 1.0;           // blade area, m^2
    double StallAngle = 0.35;    // angle of attack where attached flow ends, rad
    double StallBlend = 0.17;    // width of the blend to flat-plate flow, rad
    double ParasiticDrag = 0.01; // drag coefficient at zero lift
    double SpanEfficiency = 0.9;
    double FlatPlateDrag = 1.2;  // drag coefficient broadside to the flow
    double WakeFraction = 0.2;   // share of the forward inflow lost in the hull's wake
    double SideFlowFactor = 0.5; // share of the sideways inflow reaching the blade at full forward motion
};

struct FMainsailParams
{
    double Area = 0.0;      // m^2
    FPoint3 CentreOfEffort; // m
};

struct FBoatDefinition
{
    FTriangleList HullTriangles;     // closed hull list
    FTriangleList TopsidesTriangles; // open topsides list, drawing only
    FPoint3 CentreOfGravity;
    double Mass = 1.0; // kg
    double Ixx = 1.0;  // about the centre of gravity in body axes, kg m^2
    double Iyy = 1.0;
    double Izz = 1.0;
    FResistanceParams Resistance;
    FHullSections HullSections;
    FAddedMass AddedMass;
    FLinearDamping Damping;
    FDriftParams Drift;
    FFoilParams Rudder;
    FMainsailParams Mainsail;
    FRigGeometry Rig;
    FHydrostatics AtRest; // at the design waterline
};

FBoatDefinition BuildDefaultBoatDefinition();
// The drawing's rig and rudder block from the generator's points: mast 14 m, boom 1 m above the
// mast foot and 8 m long, the first 16 outline points at most.
FRigGeometry MakeRigGeometry(const FHullGeometry& Geometry);
// Count + 1 sections (Count held to 1 ... 32) evenly over the wet length at rest; none when the
// design waterline does not reach the hull.
FHullSections SampleHullSections(const FBoatDefinition& Definition, int32_t Count);
FAddedMass ComputeAddedMass(const std::vector<FHullSection>& Sections, const FPoint3& CentreOfGravity, double Mass);
// Critical-damping fractions ZetaHeavePitch (heave, pitch) and ZetaRoll (roll).
FLinearDamping ComputeDampingCoefficients(double Mass, double Ixx, double Iyy, double Izz, const FAddedMass& Added,
                                          const FHydrostatics& AtRest, double CentreOfGravityZ, double ZetaHeavePitch,
                                          double ZetaRoll);
// A copy with every X moved by Offset.X and every ZMin and ZMax by Offset.Z.
FHullSections OffsetHullSections(const FHullSections& Sections, const FPoint3& Offset);
