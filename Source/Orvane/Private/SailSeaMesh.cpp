#include "SailSeaMesh.h"

#include <unordered_map>

namespace
{
// Cells of a ring along each axis, and the half of it that the next finer ring fills.
constexpr int32 RingHalfCells = 96;
constexpr int32 HoleHalfCells = 48;
constexpr int32 SkirtRimVertices = 8 * RingHalfCells;
// The skirt's far edge at 50 km: the rim of the outermost ring (6144 m) scaled out.
constexpr double SkirtScale = 8.138020833333334;

bool InHole(int32 Cell)
{
    return Cell >= -HoleHalfCells && Cell < HoleHalfCells;
}

class FSailSeaMeshBuilder
{
public:
    FSailSeaMeshBuilder()
    {
        Mesh.Vertices.Reserve(232897);
        Mesh.Triangles.Reserve(3 * 465024);
        VertexMap.reserve(232897 - SkirtRimVertices);
    }

    FSailSeaMesh Build()
    {
        for (int32 Ring = 0; Ring < SeaRingCount; ++Ring)
        {
            AddSeaRing(Ring);
        }
        AddSeaSkirt();
        return std::move(Mesh);
    }

private:
    // X in the upper 32 bits, Y as an unsigned 32-bit value in the lower; built on unsigned values,
    // since shifting a negative signed value is not portable arithmetic.
    static int64 LatticeKey(int32 X, int32 Y)
    {
        return static_cast<int64>((static_cast<uint64>(static_cast<uint32>(X)) << 32) |
                                  static_cast<uint64>(static_cast<uint32>(Y)));
    }

    int32 FindOrAddVertex(int32 X, int32 Y)
    {
        const auto [It, bAdded] = VertexMap.try_emplace(LatticeKey(X, Y), Mesh.Vertices.Num());
        if (bAdded)
        {
            Mesh.Vertices.Add(FVector(X * SeaLatticeSpacing, Y * SeaLatticeSpacing, 0.0));
        }
        return It->second;
    }

    // Takes a triangle counter-clockwise seen from +z and stores it in the engine's winding.
    void PushSeaTriangle(int32 First, int32 Second, int32 Third) { Mesh.Triangles.Append({First, Third, Second}); }

    // The hole side of a cell of ring 1 or further: the edge K_s - K_(s+1) that lies on the border of
    // the finer ring inside, or -1. Cells touching the hole only at a corner have none.
    static int32 HoleSide(int32 T, int32 H)
    {
        if (InHole(T) && H == HoleHalfCells)
        {
            return 0;
        }
        if (InHole(H) && T == -HoleHalfCells - 1)
        {
            return 1;
        }
        if (InHole(T) && H == -HoleHalfCells - 1)
        {
            return 2;
        }
        if (InHole(H) && T == HoleHalfCells)
        {
            return 3;
        }
        return -1;
    }

    void AddSeaRing(int32 Ring)
    {
        const int32 CellSize = 1 << Ring;
        for (int32 H = -RingHalfCells; H < RingHalfCells; ++H)
        {
            for (int32 T = -RingHalfCells; T < RingHalfCells; ++T)
            {
                if (Ring >= 1 && InHole(T) && InHole(H))
                {
                    continue;
                }
                const int32 CornerX[4] = {T * CellSize, (T + 1) * CellSize, (T + 1) * CellSize, T * CellSize};
                const int32 CornerY[4] = {H * CellSize, H * CellSize, (H + 1) * CellSize, (H + 1) * CellSize};
                int32 K[4];
                for (int32 C = 0; C < 4; ++C)
                {
                    K[C] = FindOrAddVertex(CornerX[C], CornerY[C]);
                }
                const int32 Side = Ring >= 1 ? HoleSide(T, H) : -1;
                if (Side < 0)
                {
                    PushSeaTriangle(K[0], K[1], K[2]);
                    PushSeaTriangle(K[0], K[2], K[3]);
                    continue;
                }
                // Fan from the midpoint of the hole-side edge, a vertex of the finer ring already, so
                // both rings share every vertex along their border.
                const int32 S0 = Side;
                const int32 S1 = (Side + 1) % 4;
                const int32 S2 = (Side + 2) % 4;
                const int32 S3 = (Side + 3) % 4;
                const int32 M = FindOrAddVertex((CornerX[S0] + CornerX[S1]) / 2, (CornerY[S0] + CornerY[S1]) / 2);
                PushSeaTriangle(M, K[S1], K[S2]);
                PushSeaTriangle(M, K[S2], K[S3]);
                PushSeaTriangle(M, K[S3], K[S0]);
            }
        }
    }

    void AddSeaSkirt()
    {
        const int32 Step = 1 << (SeaRingCount - 1);
        const int32 R = RingHalfCells * Step;
        int32 Rim[SkirtRimVertices];
        int32 Count = 0;
        // Counter-clockwise seen from +z from the corner (-R, -R), each corner once.
        for (int32 X = -R; X < R; X += Step)
        {
            Rim[Count++] = FindOrAddVertex(X, -R);
        }
        for (int32 Y = -R; Y < R; Y += Step)
        {
            Rim[Count++] = FindOrAddVertex(R, Y);
        }
        for (int32 X = R; X > -R; X -= Step)
        {
            Rim[Count++] = FindOrAddVertex(X, R);
        }
        for (int32 Y = R; Y > -R; Y -= Step)
        {
            Rim[Count++] = FindOrAddVertex(-R, Y);
        }
        int32 Far[SkirtRimVertices];
        for (int32 B = 0; B < SkirtRimVertices; ++B)
        {
            Far[B] = Mesh.Vertices.Add(Mesh.Vertices[Rim[B]] * SkirtScale);
        }
        for (int32 B = 0; B < SkirtRimVertices; ++B)
        {
            const int32 B1 = (B + 1) % SkirtRimVertices;
            PushSeaTriangle(Far[B], Far[B1], Rim[B1]);
            PushSeaTriangle(Far[B], Rim[B1], Rim[B]);
        }
    }

    FSailSeaMesh Mesh;
    std::unordered_map<int64, int32> VertexMap;
};
} // namespace

FSailSeaMesh BuildSeaMesh()
{
    return FSailSeaMeshBuilder().Build();
}
