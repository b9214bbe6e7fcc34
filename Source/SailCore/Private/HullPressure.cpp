// Pressure integration over the hull mesh.
#include "HullPressure.h"

#include <algorithm>
#include <cmath>

namespace
{
struct FCorner
{
    FPoint3 P; // world axes from the centre of gravity, m
    double S;  // immersion, m
    double H;  // head, m
};

// A wet piece of a triangle: corners in outward order and their heads.
struct FPiece
{
    FPoint3 A, B, C;
    double Ha, Hb, Hc;
};

struct FPressureSums
{
    FPoint3 Force;
    FPoint3 Moment;
    double Area = 0.0;
    FPoint3 CornerSum; // area-weighted sum of corner positions
};

// Wet triangles and pieces wait here in mesh order and are integrated a batch at a time: the terms
// of one triangle do not depend on another's, so the compiler can work on two triangles per
// instruction, and only the sums then run triangle by triangle in the order of the mesh.
constexpr int PieceBatchSize = 16;

struct FPieceBatch
{
    // Corners in outward order (A, B, C) and their heads, world axes from the centre of gravity, m.
    double Ax[PieceBatchSize], Ay[PieceBatchSize], Az[PieceBatchSize];
    double Bx[PieceBatchSize], By[PieceBatchSize], Bz[PieceBatchSize];
    double Cx[PieceBatchSize], Cy[PieceBatchSize], Cz[PieceBatchSize];
    double Ha[PieceBatchSize], Hb[PieceBatchSize], Hc[PieceBatchSize];
    int Count = 0;
};

// Each piece's own terms: force, moment, the squared length of twice its area vector and the sum of
// its corners.
struct FPieceTerms
{
    double Fx[PieceBatchSize], Fy[PieceBatchSize], Fz[PieceBatchSize];
    double Mx[PieceBatchSize], My[PieceBatchSize], Mz[PieceBatchSize];
    double Length2[PieceBatchSize];
    double Sx[PieceBatchSize], Sy[PieceBatchSize], Sz[PieceBatchSize];
};

// Exact force and moment about the origin of a pressure rho g h varying linearly over each flat
// triangle of the batch; slots past Count hold earlier or zero corners and are never summed.
void ComputePieceTerms(const FPieceBatch& P, FPieceTerms& Out)
{
    for (int L = 0; L < PieceBatchSize; ++L)
    {
        // N is twice the outward area vector: (B - A) x (C - A).
        const double Ux = P.Bx[L] - P.Ax[L], Uy = P.By[L] - P.Ay[L], Uz = P.Bz[L] - P.Az[L];
        const double Vx = P.Cx[L] - P.Ax[L], Vy = P.Cy[L] - P.Ay[L], Vz = P.Cz[L] - P.Az[L];
        const double Nx = Uy * Vz - Uz * Vy;
        const double Ny = Uz * Vx - Ux * Vz;
        const double Nz = Ux * Vy - Uy * Vx;
        const double H = P.Ha[L] + P.Hb[L] + P.Hc[L];
        const double F = -1675.3027083333332 * H; // rho g / 6
        Out.Fx[L] = F * Nx;
        Out.Fy[L] = F * Ny;
        Out.Fz[L] = F * Nz;
        const double Sx = P.Ax[L] + P.Bx[L] + P.Cx[L];
        const double Sy = P.Ay[L] + P.By[L] + P.Cy[L];
        const double Sz = P.Az[L] + P.Bz[L] + P.Cz[L];
        const double Wx = P.Ha[L] * P.Ax[L] + P.Hb[L] * P.Bx[L] + P.Hc[L] * P.Cx[L] + H * Sx;
        const double Wy = P.Ha[L] * P.Ay[L] + P.Hb[L] * P.By[L] + P.Hc[L] * P.Cy[L] + H * Sy;
        const double Wz = P.Ha[L] * P.Az[L] + P.Hb[L] * P.Bz[L] + P.Hc[L] * P.Cz[L] + H * Sz;
        Out.Mx[L] = (Wy * Nz - Wz * Ny) * -418.8256770833333; // rho g / 24
        Out.My[L] = (Wz * Nx - Wx * Nz) * -418.8256770833333;
        Out.Mz[L] = (Wx * Ny - Wy * Nx) * -418.8256770833333;
        Out.Length2[L] = Nx * Nx + Ny * Ny + Nz * Nz;
        Out.Sx[L] = Sx;
        Out.Sy[L] = Sy;
        Out.Sz[L] = Sz;
    }
}

// Integrates the waiting pieces into the sums, in the order they were added, and empties the batch.
void FlushPieces(FPieceBatch& Batch, FPressureSums& Sums)
{
    FPieceTerms Terms;
    ComputePieceTerms(Batch, Terms);
    for (int L = 0; L < Batch.Count; ++L)
    {
        Sums.Force = Vec3::Add(Sums.Force, {Terms.Fx[L], Terms.Fy[L], Terms.Fz[L]});
        Sums.Moment = Vec3::Add(Sums.Moment, {Terms.Mx[L], Terms.My[L], Terms.Mz[L]});
        const double HalfArea = std::sqrt(Terms.Length2[L]) / 2.0;
        Sums.Area += HalfArea;
        Sums.CornerSum = Vec3::Add(Sums.CornerSum, Vec3::Scale({Terms.Sx[L], Terms.Sy[L], Terms.Sz[L]}, HalfArea));
    }
    Batch.Count = 0;
}

// Queues the triangle (A, B, C) with the heads Ha, Hb, Hc, integrating the batch once it is full.
inline void AddPiece(FPieceBatch& Batch, FPressureSums& Sums, const FPoint3& A, const FPoint3& B, const FPoint3& C,
                     double Ha, double Hb, double Hc)
{
    const int L = Batch.Count;
    Batch.Ax[L] = A.X;
    Batch.Ay[L] = A.Y;
    Batch.Az[L] = A.Z;
    Batch.Bx[L] = B.X;
    Batch.By[L] = B.Y;
    Batch.Bz[L] = B.Z;
    Batch.Cx[L] = C.X;
    Batch.Cy[L] = C.Y;
    Batch.Cz[L] = C.Z;
    Batch.Ha[L] = Ha;
    Batch.Hb[L] = Hb;
    Batch.Hc[L] = Hc;
    if (++Batch.Count == PieceBatchSize)
    {
        FlushPieces(Batch, Sums);
    }
}

// The point where the edge from the wet corner Wet to Other crosses the surface (s = 0).
FPoint3 SurfaceCrossing(const FCorner& Wet, const FCorner& Other)
{
    const double Den = Wet.S - Other.S;
    return {Wet.P.X + (Other.P.X - Wet.P.X) * Wet.S / Den, Wet.P.Y + (Other.P.Y - Wet.P.Y) * Wet.S / Den,
            Wet.P.Z + (Other.P.Z - Wet.P.Z) * Wet.S / Den};
}

// The wet part (s >= 0) of a triangle as 0 to 2 pieces, corner order preserved; the new corners lie
// on the surface, where the head is 0.
int ClipWet(const FCorner (&C)[3], FPiece (&Out)[2])
{
    const bool Wet[3] = {C[0].S >= 0.0, C[1].S >= 0.0, C[2].S >= 0.0};
    const int WetCount = int{Wet[0]} + int{Wet[1]} + int{Wet[2]};
    if (WetCount == 3)
    {
        Out[0] = {C[0].P, C[1].P, C[2].P, C[0].H, C[1].H, C[2].H};
        return 1;
    }
    if (WetCount == 1)
    {
        const int W = Wet[0] ? 0 : (Wet[1] ? 1 : 2);
        const FCorner& Cw = C[W];
        const FCorner& N1 = C[(W + 1) % 3];
        const FCorner& N2 = C[(W + 2) % 3];
        Out[0] = {Cw.P, SurfaceCrossing(Cw, N1), SurfaceCrossing(Cw, N2), Cw.H, 0.0, 0.0};
        return 1;
    }
    if (WetCount == 2)
    {
        const int D = !Wet[0] ? 0 : (!Wet[1] ? 1 : 2);
        const FCorner& Cd = C[D];
        const FCorner& N1 = C[(D + 1) % 3];
        const FCorner& N2 = C[(D + 2) % 3];
        const FPoint3 Pa = SurfaceCrossing(N2, Cd);
        const FPoint3 Pb = SurfaceCrossing(N1, Cd);
        Out[0] = {N1.P, N2.P, Pa, N1.H, N2.H, 0.0};
        Out[1] = {N1.P, Pa, Pb, N1.H, 0.0, 0.0};
        return 2;
    }
    return 0;
}
} // namespace

double HorizontalHeading(const FQuatWXYZ& Orientation)
{
    const FPoint3 E = RotateVector(Orientation, {1.0, 0.0, 0.0});
    return std::atan2(E.Y, E.X);
}

namespace
{
// With OtherReadPoints null the grid is built whole; otherwise only the cells of the vertices and of
// those points are filled.
FPressureLoads IntegratePressure(const FIndexedMesh& Mesh, const FRigidBodyState& State, const FSeaState& Sea, double T,
                                 bool bExact, FPressureWorkspace& Workspace,
                                 const std::span<const FPoint3>* OtherReadPoints)
{
    const size_t N = Mesh.Vertices.size();
    Workspace.VertexOffsets.resize(N);
    Workspace.VertexPoints.resize(N);
    Workspace.VertexHeads.resize(N);
    for (size_t I = 0; I < N; ++I)
    {
        Workspace.VertexOffsets[I] = RotateVector(State.Orientation, Mesh.Vertices[I]);
        Workspace.VertexPoints[I] = Vec3::Add(State.Position, Workspace.VertexOffsets[I]);
    }
    if (bExact)
    {
        for (size_t I = 0; I < N; ++I)
        {
            Workspace.VertexHeads[I] = ExactPressureHead(Sea, Workspace.VertexPoints[I], T);
        }
    }
    else
    {
        // The vertices' cells depend on the layout only: located once, they mark the nodes to fill
        // and are then read.
        FHullWaveGrid& Grid = Workspace.Grid;
        Workspace.VertexCells.resize(N);
        LayOutHullWaveGrid(Grid, Workspace.VertexPoints, HorizontalHeading(State.Orientation));
        LocateInHullWaveGrid(Grid, Workspace.VertexPoints, Workspace.VertexCells);
        if (OtherReadPoints == nullptr)
        {
            for (int32_t J = 0; J < Grid.AcrossCount; ++J)
            {
                Grid.RowFirst[static_cast<size_t>(J)] = 0;
                Grid.RowEnd[static_cast<size_t>(J)] = Grid.AlongCount;
            }
        }
        else
        {
            MarkHullWaveGridCells(Grid, Workspace.VertexCells);
            const std::span<const FPoint3> Others = *OtherReadPoints;
            constexpr size_t Chunk = 32;
            for (size_t First = 0; First < Others.size(); First += Chunk)
            {
                FGridCell Cells[Chunk];
                const size_t Count = std::min(Chunk, Others.size() - First);
                LocateInHullWaveGrid(Grid, Others.subspan(First, Count), Cells);
                MarkHullWaveGridCells(Grid, std::span<const FGridCell>(Cells, Count));
            }
        }
        FillHullWaveGrid(Grid, Sea, T);
        ReadHullWaveGrid(Grid, Workspace.VertexPoints, Workspace.VertexCells, Workspace.VertexHeads);
    }

    FPressureSums Sums;
    // Zeroed so that the slots a last, part-filled batch leaves unused hold plain numbers.
    FPieceBatch Batch{};
    const FPoint3* const Offsets = Workspace.VertexOffsets.data();
    const FImmersionHead* const Heads = Workspace.VertexHeads.data();
    for (const auto& Tri : Mesh.Triangles)
    {
        const FImmersionHead& H0 = Heads[Tri[0]];
        const FImmersionHead& H1 = Heads[Tri[1]];
        const FImmersionHead& H2 = Heads[Tri[2]];
        // Most triangles are wholly wet or wholly dry; only those the surface crosses are clipped.
        const int WetCount = int{H0.Immersion >= 0.0} + int{H1.Immersion >= 0.0} + int{H2.Immersion >= 0.0};
        if (WetCount == 3)
        {
            AddPiece(Batch, Sums, Offsets[Tri[0]], Offsets[Tri[1]], Offsets[Tri[2]], H0.Head, H1.Head, H2.Head);
            continue;
        }
        if (WetCount == 0)
        {
            continue;
        }
        const FCorner C[3] = {{Offsets[Tri[0]], Heads[Tri[0]].Immersion, Heads[Tri[0]].Head},
                              {Offsets[Tri[1]], Heads[Tri[1]].Immersion, Heads[Tri[1]].Head},
                              {Offsets[Tri[2]], Heads[Tri[2]].Immersion, Heads[Tri[2]].Head}};
        FPiece Pieces[2];
        const int Count = ClipWet(C, Pieces);
        for (int K = 0; K < Count; ++K)
        {
            const FPiece& P = Pieces[K];
            AddPiece(Batch, Sums, P.A, P.B, P.C, P.Ha, P.Hb, P.Hc);
        }
    }
    FlushPieces(Batch, Sums);

    FPressureLoads Loads;
    Loads.Wrench = {Sums.Force, Sums.Moment};
    Loads.WettedArea = Sums.Area;
    if (Sums.Area > 0.0)
    {
        const double Div = 3.0 * Sums.Area;
        Loads.WettedCentroid = {Sums.CornerSum.X / Div, Sums.CornerSum.Y / Div, Sums.CornerSum.Z / Div};
    }
    return Loads;
}

} // namespace

FPressureLoads ComputeHullPressure(const FIndexedMesh& Mesh, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T, bool bExact, FPressureWorkspace& Workspace)
{
    return IntegratePressure(Mesh, State, Sea, T, bExact, Workspace, nullptr);
}

FPressureLoads ComputeHullPressure(const FIndexedMesh& Mesh, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T, FPressureWorkspace& Workspace, std::span<const FPoint3> OtherReadPoints)
{
    return IntegratePressure(Mesh, State, Sea, T, false, Workspace, &OtherReadPoints);
}

FPressureLoads ComputeHullPressure(const FTriangleList& Triangles, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T)
{
    FPressureWorkspace Workspace;
    return ComputeHullPressure(BuildIndexedMesh(Triangles), State, Sea, T, false, Workspace);
}
