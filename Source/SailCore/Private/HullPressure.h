// Water pressure on the hull, waves included, integrated over its triangle mesh as it lies in the sea:
// each triangle is clipped where the immersion changes sign and the wet pieces are integrated exactly
// for a head that varies linearly over each piece. Also the wetted area and its centroid.
#pragma once

#include "HullWaveGrid.h"
#include "MeshUtils.h"
#include "RigidBody.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <span>
#include <vector>

// Per-vertex work arrays and the step's wave grid, owned by the boat and reused every step: they are
// resized, never shrunk, so steady stepping allocates nothing.
struct FPressureWorkspace
{
    std::vector<FPoint3> VertexOffsets;      // R v for each mesh vertex: world axes from the centre of gravity, m
    std::vector<FPoint3> VertexPoints;       // world positions of the vertices, m
    std::vector<FImmersionHead> VertexHeads; // immersion and head of each vertex, m
    std::vector<FGridCell> VertexCells;      // each vertex's cell in the wave grid
    FHullWaveGrid Grid;
};

struct FPressureLoads
{
    FWrench Wrench;          // world axes, about the centre of gravity
    double WettedArea = 0.0; // m^2
    FPoint3 WettedCentroid;  // centroid of the wet surface from the centre of gravity, world axes, m
};

// Mesh vertices are relative to the centre of gravity in body axes, triangles in outward corner order.
// With bExact the heads come from ExactPressureHead and the workspace's grid is left untouched;
// otherwise the grid is rebuilt around the vertices for time T and sampled, and stays valid for the
// other loads of the same step.
FPressureLoads ComputeHullPressure(const FIndexedMesh& Mesh, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T, bool bExact, FPressureWorkspace& Workspace);
// The grid form for a caller that reads the grid afterwards at OtherReadPoints only (world frame):
// the grid then holds the cells of the vertices and of those points, and no others.
FPressureLoads ComputeHullPressure(const FIndexedMesh& Mesh, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T, FPressureWorkspace& Workspace, std::span<const FPoint3> OtherReadPoints);
// Indexes the list and runs the grid form with a fresh workspace.
FPressureLoads ComputeHullPressure(const FTriangleList& Triangles, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T);

// Heading angle of the body's forward axis in the horizontal plane, radians from world +x to +y.
double HorizontalHeading(const FQuatWXYZ& Orientation);
