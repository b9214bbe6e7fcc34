// The boat object behind an FBoatHandle: everything the physics needs, relative to the centre of
// gravity, and the fixed step that gathers the forces and integrates them.
// Frames: world (x east, y north, z up) and body (x forward, y to port, z up), metres, seconds.
#pragma once

#include "BoatDefinition.h"
#include "HullLoads.h"
#include "HullPressure.h"
#include "MeshUtils.h"
#include "RigidBody.h"
#include "SailCore.h"
#include "SeaState.h"

#include <cstdint>
#include <vector>

// The double nearest 1/120 s: the length of one fixed step.
inline constexpr double StepSeconds = 0.008333333333333333;
// The rudder's travel either way, 35 degrees in radians.
inline constexpr double MaxRudderAngle = 0.6108652381980153;

struct FBoatSim
{
    FPoint3 CgOffset; // centre of gravity from the reference origin, body frame, m
    FMassProperties MassProps;
    FRigGeometry RigGeometry;              // body frame about the reference origin
    std::vector<FPoint3> HullVertices;     // closed hull list, three per triangle, about the reference origin
    std::vector<FPoint3> TopsidesVertices; // open topsides list, the same way
    FIndexedMesh PhysicsMesh;              // closed hull about the centre of gravity, shared vertices
    double MaxVertexDistance = 0.0;        // largest PhysicsMesh vertex distance from the centre of gravity, m
    FResistanceParams Resistance;
    FHullSections HullSections;    // about the centre of gravity
    FAddedMass AddedMass;          // at full immersion
    double WettedAreaAtRest = 0.0; // m^2, floating upright at the design waterline
    FLinearDamping Damping;
    FDriftParams Drift;
    FFoilParams Rudder;       // Root and Tip about the centre of gravity
    FMainsailParams Mainsail; // CentreOfEffort about the centre of gravity
    FContactParams Contact{200000.0, 17000.0, 0.6, 0.05};
    FPressureWorkspace PressureWorkspace; // rewritten every step; its storage is kept
    FBoatControls Controls{0.0, 0.5, true};
    FRigidBodyState State;       // at the centre of gravity
    int64_t StepCount = 0;       // steps since the last reset
    double WorldTime = 0.0;      // world time at which the next step starts, s
    bool bGrounded = false;      // a hull vertex touched the seabed in the last step
    bool bRudderStalled = false; // the rudder was stalled in the last step

    // At the world origin, level, at rest, at world time 0. The work arrays are sized here, so that
    // no step allocates.
    explicit FBoatSim(const FBoatDefinition& Definition);

    // Nothing changes if a placement value is not finite; a non-finite world time keeps WorldTime.
    void Reset(const FBoatPlacement& Placement, double NewWorldTime);
    // Finite values are stored clamped; others keep the stored ones; the sail flag is always stored.
    void SetControls(const FBoatControls& NewControls);
    // One step of StepSeconds from world time T through the sea; nothing happens when T is not finite.
    void Step(const FSeaState& Sea, double T);
    // The reference origin and the orientation.
    FBoatPose Pose() const;
    double SimulatedTime() const;
};
