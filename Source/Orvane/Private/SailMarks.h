#pragma once

// Geometry of the course marks: where the 27 buoys stand, and the island's ground mesh sampled from
// the simulation core's seabed, so the drawn island is the ground the boat can run aground on.

#include "CoreMinimal.h"
#include "SailCore.h"

struct FSailIslandMesh
{
    TArray<FVector> Vertices;          // engine cm
    TArray<int32> Triangles;           // three vertex indices per triangle, each facing up
    TArray<FVector> Normals;           // engine unit vectors, one per vertex
    TArray<FLinearColor> VertexColors; // one per vertex: sea floor, beach, grass or rock
};

// Grid step of the drawn island, m.
inline constexpr double IslandMeshStep = 5.0;

// 27 buoy positions (x, y), metres, core frame: 21 along the course line 15 m north of the x axis from
// x = 15 m every 25 m, then 6 on a ring at 1.6 times the island's shoreline semi-axes.
TArray<FVector2D> ComputeBuoyPositions(const FIslandDesc& Island);

// The ground over the rectangle around the island's outer ellipse, on a grid of about Step metres.
// Empty when Step is not a positive finite number or so small that the mesh would not fit in 32-bit
// indices.
FSailIslandMesh BuildIslandMesh(const FSeaHandle& Sea, double Step);
