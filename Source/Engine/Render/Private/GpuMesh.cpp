/*
 * Holds a triangle mesh on the GPU together with a CPU copy of its vertices and indices. Create
 * interleaves the vertex data, drops triangles with bad indices, cuts the index list into chunks
 * and uploads both buffers. PrepareForHeavyVertex is an optional later step that works from the
 * CPU copy: it reorders the triangles for the vertex cache, rebuilds the chunks and puts positions
 * and normals into textures. Release returns the object to its empty state and runs before each
 * Create and on destruction. All of this but the sorting and chunking needs a current GL context.
 */
#include "GpuMesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
// Interleaved vertex: position 3, normal 3, colour 4, texture coordinates 2 floats.
constexpr int32 FloatsPerVertex = 12;

// Sort key of one triangle, compared in the order level, strip, row, X. Triangle is its place in
// the input list, which breaks ties and finds its indices again.
struct FTriangleKey
{
    int32 Level;
    int64 Strip;
    int64 Row;
    float X;
    int32 Triangle;
};
} // namespace

// Sorts triangles of similar size into vertical strips and walks each strip row by row. Vertices
// shared by two neighbouring rows then come up again after a short run, while they may still be in
// the vertex cache. PositionStride is counted in floats, and each index must refer to an existing
// position.
void OrderTrianglesInStrips(const float* Positions, int32 PositionStride, TArray<uint32>& Indices, int32 StripCells)
{
    const int32 TriangleCount = Indices.Num() / 3;
    if (TriangleCount < 2 || StripCells <= 0)
    {
        return;
    }
    // First pass: each triangle's size class (the power of two at or above its largest edge extent in
    // x-y) and centre; the cell size of a class is the smallest extent met in it, so a strip of a
    // regular grid is exactly StripCells cells wide.
    std::vector<FTriangleKey> Keys(static_cast<size_t>(TriangleCount));
    std::vector<float> CentreY(static_cast<size_t>(TriangleCount));
    std::unordered_map<int32, float> CellOfLevel;
    for (int32 T = 0; T < TriangleCount; ++T)
    {
        const float* P[3];
        for (int32 K = 0; K < 3; ++K)
        {
            P[K] = Positions + static_cast<size_t>(Indices[T * 3 + K]) * PositionStride;
        }
        float Size = 0.0f;
        for (int32 K = 0; K < 3; ++K)
        {
            const float* A = P[K];
            const float* B = P[(K + 1) % 3];
            Size = std::max({Size, std::fabs(A[0] - B[0]), std::fabs(A[1] - B[1])});
        }
        FTriangleKey& Key = Keys[static_cast<size_t>(T)];
        Key.Triangle = T;
        Key.X = (P[0][0] + P[1][0] + P[2][0]) / 3.0f;
        CentreY[static_cast<size_t>(T)] = (P[0][1] + P[1][1] + P[2][1]) / 3.0f;
        // These values cannot be turned into a strip or row number, and a NaN in the key would
        // break the strict ordering std::sort relies on.
        if (!(Size > 0.0f) || !std::isfinite(Size) || !std::isfinite(Key.X) ||
            !std::isfinite(CentreY[static_cast<size_t>(T)]))
        {
            Key.Level = std::numeric_limits<int32>::max(); // degenerate or vertical: last, in list order
            Key.X = 0.0f;
            continue;
        }
        // Extents above 2 and up to 4 share level 2: 3 gives ceil(1.58) = 2, 4 gives 2, and 5
        // gives 3.
        Key.Level = static_cast<int32>(std::ceil(std::log2(Size)));
        auto Found = CellOfLevel.find(Key.Level);
        if (Found == CellOfLevel.end() || Size < Found->second)
        {
            CellOfLevel[Key.Level] = Size;
        }
    }
    // Needs a second pass, because the smallest extent of a level is known only after all
    // triangles have been seen.
    for (FTriangleKey& Key : Keys)
    {
        if (Key.Level == std::numeric_limits<int32>::max())
        {
            Key.Strip = Key.Row = 0;
            continue;
        }
        const double Cell = CellOfLevel[Key.Level];
        // With a cell of 1 and 24 cells per strip, a centre at (30.3, 5.6) falls in strip 1, row
        // 5. Floor instead of truncation keeps the strips on both sides of zero apart: -0.5 goes
        // to strip -1, not 0.
        Key.Strip = static_cast<int64>(std::floor(Key.X / (Cell * StripCells)));
        Key.Row = static_cast<int64>(std::floor(CentreY[static_cast<size_t>(Key.Triangle)] / Cell));
    }
    std::sort(Keys.begin(), Keys.end(), [](const FTriangleKey& A, const FTriangleKey& B) {
        if (A.Level != B.Level)
            return A.Level < B.Level;
        if (A.Strip != B.Strip)
            return A.Strip < B.Strip;
        if (A.Row != B.Row)
            return A.Row < B.Row;
        if (A.X != B.X)
            return A.X < B.X;
        // Makes the order total, so equal keys keep their input order although std::sort is not
        // stable.
        return A.Triangle < B.Triangle;
    });
    TArray<uint32> Sorted;
    Sorted.Reserve(Indices.Num());
    for (const FTriangleKey& Key : Keys)
    {
        for (int32 K = 0; K < 3; ++K)
        {
            Sorted.Add(Indices[Key.Triangle * 3 + K]);
        }
    }
    // One or two leftover indices that form no triangle are kept at the end, so the list keeps its
    // length.
    for (int32 I = TriangleCount * 3; I < Indices.Num(); ++I)
    {
        Sorted.Add(Indices[I]);
    }
    Indices = std::move(Sorted);
}

FGpuMesh::~FGpuMesh()
{
    Release();
}

// Replaces whatever the mesh held before. The arrays filled here stay in memory because
// PrepareForHeavyVertex reads them later.
void FGpuMesh::Create(const FGpuMeshData& Data)
{
    Release();
    VertexCount = Data.Positions.Num();
    PositionsAndNormals.Reserve(VertexCount * FloatsPerVertex);
    for (int32 I = 0; I < VertexCount; ++I)
    {
        const FVector& P = Data.Positions[I];
        // Normals, colours and texture coordinates are used only when there is one per vertex;
        // otherwise each vertex gets +Z, opaque white or (0, 0).
        const FVector N = Data.Normals.Num() == VertexCount ? Data.Normals[I] : FVector(0, 0, 1);
        const FLinearColor C = Data.Colors.Num() == VertexCount ? Data.Colors[I] : FLinearColor(1, 1, 1, 1);
        const FVector2D UV = Data.UVs.Num() == VertexCount ? Data.UVs[I] : FVector2D(0, 0);
        const float Vertex[FloatsPerVertex] = {static_cast<float>(P.X),
                                               static_cast<float>(P.Y),
                                               static_cast<float>(P.Z),
                                               static_cast<float>(N.X),
                                               static_cast<float>(N.Y),
                                               static_cast<float>(N.Z),
                                               C.R,
                                               C.G,
                                               C.B,
                                               C.A,
                                               static_cast<float>(UV.X),
                                               static_cast<float>(UV.Y)};
        for (float F : Vertex)
        {
            PositionsAndNormals.Add(F);
        }
    }
    const int32 TriangleCount = Data.Indices.Num() / 3;
    IndexList.Reserve(TriangleCount * 3);
    for (int32 T = 0; T < TriangleCount; ++T)
    {
        const int32 A = Data.Indices[T * 3], B = Data.Indices[T * 3 + 1], C = Data.Indices[T * 3 + 2];
        // A triangle with an index outside the vertex range is dropped as a whole. BuildChunks and
        // OrderTrianglesInStrips use the indices unchecked and depend on this.
        if (A < 0 || B < 0 || C < 0 || A >= VertexCount || B >= VertexCount || C >= VertexCount)
        {
            continue;
        }
        IndexList.Add(static_cast<uint32>(A));
        IndexList.Add(static_cast<uint32>(B));
        IndexList.Add(static_cast<uint32>(C));
    }
    // Counts the indices that were kept, which can be fewer than the caller passed.
    IndexCount = IndexList.Num();
    // Reads both PositionsAndNormals and IndexList, so it has to come after they are filled.
    BuildChunks();

    GLuint Names[2] = {0, 0};
    glGenVertexArrays(1, Names);
    VertexArray = Names[0];
    glGenBuffers(2, Names);
    VertexBuffer = Names[0];
    IndexBuffer = Names[1];
    // Bound before the index buffer, because the vertex array object records the element buffer
    // binding.
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(PositionsAndNormals.Num() * sizeof(float)),
                 PositionsAndNormals.GetData(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(IndexList.Num() * sizeof(uint32)),
                 IndexList.GetData(), GL_STATIC_DRAW);
    const GLsizei Stride = FloatsPerVertex * sizeof(float);
    const GLint Sizes[4] = {3, 3, 4, 2};
    // Offsets in floats, each the sum of the sizes before it: 0, 3, 3 + 3 = 6, 6 + 4 = 10. Texture
    // coordinates thus start at byte 40 of a 48-byte vertex.
    const int32 Offsets[4] = {0, 3, 6, 10};
    for (GLuint Location = 0; Location < 4; ++Location)
    {
        glEnableVertexAttribArray(Location);
        glVertexAttribPointer(Location, Sizes[Location], GL_FLOAT, GL_FALSE, Stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(Offsets[Location] * sizeof(float))));
    }
    // The vertex array is unbound first and keeps its index buffer. The array buffer can go as
    // well, since glVertexAttribPointer has already captured it for each attribute.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// May be called repeatedly: the names are set to 0 afterwards, and GL ignores 0 when deleting.
// Clearing PositionTexture also lets PrepareForHeavyVertex run again on the next mesh.
void FGpuMesh::Release()
{
    if (VertexArray)
    {
        GLuint Name = VertexArray;
        glDeleteVertexArrays(1, &Name);
    }
    const GLuint Buffers[2] = {VertexBuffer, IndexBuffer};
    if (VertexBuffer || IndexBuffer)
    {
        glDeleteBuffers(2, Buffers);
    }
    const GLuint Textures[2] = {PositionTexture, NormalTexture};
    if (PositionTexture || NormalTexture)
    {
        glDeleteTextures(2, Textures);
    }
    VertexArray = VertexBuffer = IndexBuffer = PositionTexture = NormalTexture = 0;
    VertexCount = IndexCount = 0;
    PositionsAndNormals.Empty();
    IndexList.Empty();
    Chunks.Empty();
}

// Cuts IndexList into consecutive runs of ChunkTriangles triangles, the last one possibly shorter.
// If ChunkTriangles were 4, ten triangles would give chunks of 12, 12 and 6 indices. Must run
// again whenever the order of IndexList changes.
void FGpuMesh::BuildChunks()
{
    Chunks.Empty();
    const int32 ChunkIndices = ChunkTriangles * 3;
    for (int32 First = 0; First < IndexList.Num(); First += ChunkIndices)
    {
        FGpuMeshChunk& Chunk = Chunks.Emplace_GetRef();
        Chunk.FirstIndex = First;
        Chunk.IndexCount = FMath::Min(ChunkIndices, IndexList.Num() - First);
        std::vector<int32> Vertices;
        for (int32 I = First; I < First + Chunk.IndexCount; ++I)
        {
            const float* P = PositionsAndNormals.GetData() + static_cast<size_t>(IndexList[I]) * FloatsPerVertex;
            Chunk.Bounds += FVector(P[0], P[1], P[2]);
            Vertices.push_back(static_cast<int32>(IndexList[I]));
        }
        // std::unique removes only adjacent duplicates, so the list is sorted first. Each chunk
        // then names a shared vertex once, in ascending order.
        std::sort(Vertices.begin(), Vertices.end());
        Vertices.erase(std::unique(Vertices.begin(), Vertices.end()), Vertices.end());
        Chunk.Vertices.Reserve(static_cast<int32>(Vertices.size()));
        for (const int32 Vertex : Vertices)
        {
            Chunk.Vertices.Add(Vertex);
        }
    }
}

int32 FGpuMesh::GetVertexTextureHeight() const
{
    // Rounds up to whole rows: at a width of 1024, 1025 vertices would need 2. An empty mesh still
    // gets one row, as a texture of height 0 has no storage.
    return FMath::Max((VertexCount + VertexTextureWidth - 1) / VertexTextureWidth, 1);
}

// Does its work once per Create: a second call, or a call on an empty mesh, returns at once.
void FGpuMesh::PrepareForHeavyVertex()
{
    if (PositionTexture || !VertexArray)
    {
        return;
    }
    // Rows of 24 cells: the middle of the 16 to 32 that keep the vertex cache warm on a grid.
    OrderTrianglesInStrips(PositionsAndNormals.GetData(), FloatsPerVertex, IndexList, 24);
    // The chunks are index ranges, and after sorting those ranges hold other triangles, so bounds
    // and vertex lists are computed anew.
    BuildChunks();
    // Binding the vertex array also brings back its index buffer as the upload target. Sorting
    // keeps the number of indices, so the new list fits the existing storage exactly.
    glBindVertexArray(VertexArray);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(IndexList.Num() * sizeof(uint32)),
                    IndexList.GetData());
    glBindVertexArray(0);

    const int32 Height = GetVertexTextureHeight();
    const size_t Texels = static_cast<size_t>(VertexTextureWidth) * Height;
    std::vector<float> Position(Texels * 4, 0.0f), Normal(Texels * 4, 0.0f);
    for (int32 I = 0; I < VertexCount; ++I)
    {
        const float* V = PositionsAndNormals.GetData() + static_cast<size_t>(I) * FloatsPerVertex;
        for (int32 K = 0; K < 3; ++K)
        {
            Position[static_cast<size_t>(I) * 4 + K] = V[K];
            Normal[static_cast<size_t>(I) * 4 + K] = V[3 + K];
        }
    }
    GLuint Names[2] = {0, 0};
    glGenTextures(2, Names);
    PositionTexture = Names[0];
    NormalTexture = Names[1];
    for (int32 K = 0; K < 2; ++K)
    {
        glBindTexture(GL_TEXTURE_2D, Names[K]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, VertexTextureWidth, Height, 0, GL_RGBA, GL_FLOAT,
                     K == 0 ? Position.data() : Normal.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
