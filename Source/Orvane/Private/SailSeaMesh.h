#pragma once

// The sea surface mesh: a flat grid at z = 0 of nested square rings around the sea actor's origin,
// 0.5 m cells in the innermost ring and twice the cell size in each further one, stitched without
// T-junctions, with a skirt out to 50 km. The sea material displaces it; it is built once.

#include "CoreMinimal.h"

struct FSailSeaMesh
{
    TArray<FVector> Vertices; // engine cm, relative to the sea actor, every z 0
    TArray<int32> Triangles;  // three vertex indices per triangle, each facing +z
};

// Spacing of the lattice on which every vertex of the rings lies, cm.
inline constexpr double SeaLatticeSpacing = 50.0;
// Rings of the mesh, the innermost first.
inline constexpr int32 SeaRingCount = 8;

// 232897 vertices and 465024 triangles.
FSailSeaMesh BuildSeaMesh();
