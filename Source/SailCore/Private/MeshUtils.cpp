// Emitters, measures and test shapes of hull triangle lists.
#include "MeshUtils.h"

#include <cmath>
#include <map>
#include <tuple>

FPoint3 Mirror(const FPoint3& P)
{
    // A centreline point with y = 0 becomes y = -0, which still compares equal to 0, so both sides
    // can meet in one vertex in BuildIndexedMesh.
    return FPoint3{P.X, -P.Y, P.Z};
}

void AddTriangle(FTriangleList& List, const FPoint3& A, const FPoint3& B, const FPoint3& C)
{
    const double Ux = B.X - A.X, Uy = B.Y - A.Y, Uz = B.Z - A.Z;
    const double Vx = C.X - A.X, Vy = C.Y - A.Y, Vz = C.Z - A.Z;
    const double Nx = Uy * Vz - Uz * Vy;
    const double Ny = Uz * Vx - Ux * Vz;
    const double Nz = Ux * Vy - Uy * Vx;
    const double LengthSquared = Nx * Nx + Ny * Ny + Nz * Nz;
    // The test is for exactly zero, so thin slivers stay and only collapsed triangles go. Emitters
    // rely on this: they pass quads with coinciding corners and let the empty half vanish here. A
    // NaN in any corner reaches the normal and drops the triangle too.
    if (LengthSquared == 0.0 || std::isnan(LengthSquared))
    {
        return;
    }
    List.push_back(FHullTriangle{A, B, C});
}

void AddQuad(FTriangleList& List, const FPoint3& A, const FPoint3& B, const FPoint3& C, const FPoint3& D)
{
    // Both halves share the diagonal A-C. If A and B coincide the first is dropped and the second
    // still covers the remaining triangle.
    AddTriangle(List, A, B, C);
    AddTriangle(List, A, C, D);
}

void AddMirroredQuad(FTriangleList& List, const FPoint3& A, const FPoint3& B, const FPoint3& C, const FPoint3& D)
{
    AddQuad(List, A, B, C, D);
    // Starting the reversed order at A again keeps the diagonal on A-C, so the starboard triangles
    // are exact mirror images of the port ones.
    AddQuad(List, Mirror(A), Mirror(D), Mirror(C), Mirror(B));
}

void AddPairStrip(FTriangleList& List, const std::vector<FPointPair>& Pairs, bool bCrossFirst)
{
    // Written as I + 1 < size because the size is unsigned: an empty list would wrap with size -
    // 1. Fewer than two pairs emit nothing.
    for (std::size_t I = 0; I + 1 < Pairs.size(); ++I)
    {
        const FPointPair& P = Pairs[I];
        const FPointPair& Q = Pairs[I + 1];
        AddMirroredQuad(List, P.A, P.B, Q.B, Q.A);
        // The crossing quad runs along its shared edge opposite to the side quad, which keeps the
        // facing consistent. Where that edge already lies on the centreline the quad has no area
        // and AddTriangle drops it.
        if (bCrossFirst)
        {
            AddQuad(List, Mirror(P.A), P.A, Q.A, Mirror(Q.A));
        }
        else
        {
            AddQuad(List, P.B, Mirror(P.B), Mirror(Q.B), Q.B);
        }
    }
}

double ComputeEnclosedVolume(const FTriangleList& List)
{
    double Sum = 0.0;
    for (const FHullTriangle& T : List)
    {
        const FPoint3& A = T.A;
        const FPoint3& B = T.B;
        const FPoint3& C = T.C;
        // Six times the signed volume of the tetrahedron from the origin to the triangle. Parts
        // outside the body cancel between near and far faces, so for a closed list the origin's
        // place does not matter; a list facing inward gives a negative result.
        Sum += (B.Z * C.X - C.Z * B.X) * A.Y + (C.Z * B.Y - B.Z * C.Y) * A.X + (B.X * C.Y - B.Y * C.X) * A.Z;
    }
    return Sum * 0.16666666666666666;
}

// For a closed list the sum is zero up to rounding, because opposite faces cancel. What remains
// for an open list is the opposite of the area vector that would close it.
FPoint3 ComputeMeshAreaVector(const FTriangleList& List)
{
    FPoint3 Sum;
    for (const FHullTriangle& T : List)
    {
        const double Ux = T.B.X - T.A.X, Uy = T.B.Y - T.A.Y, Uz = T.B.Z - T.A.Z;
        const double Vx = T.C.X - T.A.X, Vy = T.C.Y - T.A.Y, Vz = T.C.Z - T.A.Z;
        Sum.X += 0.5 * (Uy * Vz - Uz * Vy);
        Sum.Y += 0.5 * (Uz * Vx - Ux * Vz);
        Sum.Z += 0.5 * (Ux * Vy - Uy * Vx);
    }
    return Sum;
}

FTriangleList TranslateTriangles(const FTriangleList& List, const FPoint3& Offset)
{
    const auto Move = [&Offset](const FPoint3& P) { return FPoint3{P.X + Offset.X, P.Y + Offset.Y, P.Z + Offset.Z}; };
    FTriangleList Result;
    Result.reserve(List.size());
    for (const FHullTriangle& T : List)
    {
        // Pushed directly instead of through AddTriangle, so no triangle can be dropped and entry
        // i of the result matches entry i of List.
        Result.push_back(FHullTriangle{Move(T.A), Move(T.B), Move(T.C)});
    }
    return Result;
}

FIndexedMesh BuildIndexedMesh(const FTriangleList& List)
{
    // Exact lexicographic order by x, y, z: 0 and -0 compare equal, so a centreline corner and its
    // mirror image share one vertex.
    const auto Less = [](const FPoint3& L, const FPoint3& R) {
        // NaN would compare as equivalent to any number and break the ordering the map needs, so
        // corners must be free of NaN, as AddTriangle ensures for lists built with it.
        return std::tie(L.X, L.Y, L.Z) < std::tie(R.X, R.Y, R.Z);
    };
    std::map<FPoint3, int32_t, decltype(Less)> Index(Less);
    FIndexedMesh Mesh;
    Mesh.Triangles.reserve(List.size());
    const auto Lookup = [&](const FPoint3& P) {
        // The vertex count is the index a new position would get; a known position keeps its first
        // index. Triangles (P, Q, R) and (P, R, S) give vertices P, Q, R, S and indices {0, 1, 2},
        // {0, 2, 3}.
        const auto [It, bInserted] = Index.try_emplace(P, static_cast<int32_t>(Mesh.Vertices.size()));
        if (bInserted)
        {
            Mesh.Vertices.push_back(P);
        }
        return It->second;
    };
    for (const FHullTriangle& T : List)
    {
        const int32_t A = Lookup(T.A);
        const int32_t B = Lookup(T.B);
        const int32_t C = Lookup(T.C);
        Mesh.Triangles.push_back({A, B, C});
    }
    return Mesh;
}

FTriangleList MakeBoxMesh(double SizeX, double SizeY, double SizeZ)
{
    const double Hx = SizeX * 0.5, Hy = SizeY * 0.5, Hz = SizeZ * 0.5;
    // Sign triples of the corners, two outward-facing triangles per face: +x, -x, +y, -y, +z, -z.
    static constexpr int Signs[12][3][3] = {
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}},    {{1, -1, -1}, {1, 1, 1}, {1, -1, 1}},
        {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}}, {{-1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}},
        {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},    {{-1, 1, -1}, {1, 1, 1}, {1, 1, -1}},
        {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}, {{-1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}},    {{-1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}, {{-1, -1, -1}, {1, 1, -1}, {1, -1, -1}},
    };
    const auto Corner = [&](const int(&S)[3]) { return FPoint3{S[0] * Hx, S[1] * Hy, S[2] * Hz}; };
    FTriangleList List;
    for (const auto& T : Signs)
    {
        // A zero size leaves just the two faces across that axis, since the other four collapse to
        // lines.
        AddTriangle(List, Corner(T[0]), Corner(T[1]), Corner(T[2]));
    }
    return List;
}

FTriangleList MakeTestHullMesh(double Length, double Beam, double Draft, double Freeboard, int32_t StationCount,
                               int32_t LevelCount)
{
    FTriangleList List;
    const auto Valid = [](double V) { return std::isfinite(V) && V > 0.0; };
    if (!Valid(Length) || !Valid(Beam) || !Valid(Draft) || !Valid(Freeboard) || StationCount < 2 || LevelCount < 1)
    {
        return List;
    }
    const int32_t Nx = StationCount;
    const int32_t Nz = LevelCount;
    // Upper bound: each strip has Nz + 3 bands with two triangles on each of two sides, 4 Nz + 12,
    // plus two for the deck.
    List.reserve(static_cast<std::size_t>(4 * Nz + 14) * static_cast<std::size_t>(Nx));

    // Nz steps from -Draft to 0, then three to Freeboard. With Nz = 4, Draft 0.8 and Freeboard
    // 0.9, K = 2 gives -0.4 and K = 5 gives 0.3. The last level rounds to exactly Freeboard, so
    // the sides meet the deck corners.
    const auto LevelZ = [&](int32_t K) {
        return K <= Nz ? (static_cast<double>(K - Nz) / Nz) * Draft : (K - Nz) * 0.3333333333333333 * Freeboard;
    };
    // Zero at K = 0, so both sides meet in a keel line on the centreline and need no bottom.
    const auto LevelWidth = [&](int32_t K) { return K <= Nz ? std::sqrt(static_cast<double>(K) / Nz) : 1.0; };
    // R runs from -1 aft to 1 forward, and the half-breadth is zero at both. With Nx = 4, Length 8
    // and Beam 2, strip 1 has x from -2 to 0 and half-breadths 0.75 and 1. Integer numerators make
    // one strip's R1 identical to the next one's R0, leaving no cracks.
    const auto StripEnds = [&](int32_t I, double& X0, double& X1, double& B0, double& B1) {
        const double R0 = static_cast<double>(2 * I - Nx) / Nx;
        const double R1 = static_cast<double>(2 * I - Nx + 2) / Nx;
        X0 = R0 * Length / 2.0;
        X1 = R1 * Length / 2.0;
        B0 = (1.0 - R0 * R0) * Beam / 2.0;
        B1 = (1.0 - R1 * R1) * Beam / 2.0;
    };

    for (int32_t I = 0; I < Nx; ++I)
    {
        double X0, X1, B0, B1;
        StripEnds(I, X0, X1, B0, B1);
        // True when the strip's middle lies aft of x = 0; with an odd count the middle strip takes
        // the forward pattern.
        const bool bAftHalf = 2 * I + 1 < Nx;
        for (int32_t K = 0; K <= Nz + 2; ++K)
        {
            for (const double W : {1.0, -1.0})
            {
                const FPoint3 A0{X0, W * B0 * LevelWidth(K), LevelZ(K)};
                const FPoint3 A1{X0, W * B0 * LevelWidth(K + 1), LevelZ(K + 1)};
                const FPoint3 C0{X1, W * B1 * LevelWidth(K), LevelZ(K)};
                const FPoint3 C1{X1, W * B1 * LevelWidth(K + 1), LevelZ(K + 1)};
                // Diagonals mirror about x = 0; the starboard side swaps the last two corners.
                const FHullTriangle First = bAftHalf ? FHullTriangle{A0, A1, C1} : FHullTriangle{A0, A1, C0};
                const FHullTriangle Second = bAftHalf ? FHullTriangle{A0, C1, C0} : FHullTriangle{C0, A1, C1};
                for (const FHullTriangle& T : {First, Second})
                {
                    if (W > 0.0)
                    {
                        AddTriangle(List, T.A, T.B, T.C);
                    }
                    else
                    {
                        AddTriangle(List, T.A, T.C, T.B);
                    }
                }
            }
        }
    }
    for (int32_t I = 0; I < Nx; ++I)
    {
        double X0, X1, B0, B1;
        StripEnds(I, X0, X1, B0, B1);
        // The deck faces up and reuses the strip ends, so its edges match the top of the sides. At
        // the pointed ends one of the two triangles collapses and is dropped.
        AddTriangle(List, {X0, -B0, Freeboard}, {X1, -B1, Freeboard}, {X1, B1, Freeboard});
        AddTriangle(List, {X0, -B0, Freeboard}, {X1, B1, Freeboard}, {X0, B0, Freeboard});
    }
    return List;
}
