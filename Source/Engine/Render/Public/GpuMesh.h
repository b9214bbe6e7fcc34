#pragma once

// Triangle geometry on the GPU: positions and normals in the mesh's own frame (centimetres), linear
// vertex colours, texture coordinates and 32-bit indices. The front face of a triangle (A, B, C) is the
// side towards which (C - A) x (B - A) points; back faces are culled.

#include "CoreMinimal.h"

struct FGpuMeshData
{
    TArray<FVector> Positions;
    // One per position, or empty: then (0, 0, 1).
    TArray<FVector> Normals;
    // Linear colours, one per position, or empty: then white.
    TArray<FLinearColor> Colors;
    // One per position, or empty: then (0, 0).
    TArray<FVector2D> UVs;
    // Three per triangle; a triangle with an index outside the positions is dropped.
    TArray<int32> Indices;
};

// A run of whole triangles of a mesh's index list and the box of their corners (the mesh's frame, cm).
// A mesh is drawn by the runs that can be in view, so the parts of a large mesh behind or beside the
// camera cost no triangle set-up.
struct FGpuMeshChunk
{
    int32 FirstIndex = 0;
    int32 IndexCount = 0;
    FBox Bounds = FBox(ForceInit);
    // The vertices its triangles use, each once, in increasing order.
    TArray<int32> Vertices;
};

class FGpuMesh
{
public:
    FGpuMesh() = default;
    ~FGpuMesh();
    FGpuMesh(const FGpuMesh&) = delete;
    FGpuMesh& operator=(const FGpuMesh&) = delete;

    // Needs a current GL context. An empty mesh is valid and draws nothing.
    void Create(const FGpuMeshData& Data);
    void Release();

    int32 GetVertexCount() const { return VertexCount; }
    int32 GetIndexCount() const { return IndexCount; }

    // Consecutive runs of ChunkTriangles triangles (the last may be shorter), in index order; kept in
    // step with the triangle order (see PrepareForHeavyVertex).
    const TArray<FGpuMeshChunk>& GetChunks() const { return Chunks; }
    static constexpr int32 ChunkTriangles = 128;

    // Reorders the triangles, once, for meshes whose vertex stage runs in the pre-pass (see
    // OrderTrianglesInStrips) and keeps the positions and normals in float textures that the pre-pass
    // reads: texel i of the row-major texture of width VertexTextureWidth is vertex i.
    void PrepareForHeavyVertex();

    static constexpr int32 VertexTextureWidth = 1024;

    uint32 GetVertexArray() const { return VertexArray; }
    uint32 GetPositionTexture() const { return PositionTexture; }
    uint32 GetNormalTexture() const { return NormalTexture; }
    int32 GetVertexTextureHeight() const;

private:
    void BuildChunks();

    uint32 VertexArray = 0;
    uint32 VertexBuffer = 0;
    uint32 IndexBuffer = 0;
    uint32 PositionTexture = 0;
    uint32 NormalTexture = 0;
    int32 VertexCount = 0;
    int32 IndexCount = 0;
    // Kept for the heavy-vertex preparation, which needs the triangles and vertices once more.
    TArray<float> PositionsAndNormals;
    TArray<uint32> IndexList;
    TArray<FGpuMeshChunk> Chunks;
};

// Sorts whole triangles so that a grid mesh is walked in vertical strips: triangles are grouped by
// their size class (power of two of their extent in the mesh's x-y plane), then by a strip StripCells
// cells wide along x, then by rows along y, then along x; triangles with no x-y extent come last. Vertices shared
// between neighbouring rows are then met again soon, which keeps the post-transform vertex cache hit rate high.
// Indices: three per triangle; trailing indices that make no triangle are kept at the end.
void OrderTrianglesInStrips(const float* Positions, int32 PositionStride, TArray<uint32>& Indices, int32 StripCells);
