// Pressure integration over the hull mesh.
#include "HullPressure.h"

#include <cmath>

namespace
{
struct FCorner
{
    FPoint3 P;  // world axes from the centre of gravity, m
    double S;   // immersion, m
    double H;   // head, m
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
    FPoint3 CornerSum;  // area-weighted sum of corner positions
};

// Exact force and moment about the origin of a pressure rho g h varying linearly over the flat
// triangle (A, B, C) with outward corner order and the heads Ha, Hb, Hc at its corners.
// Wet triangles pass their corners where they lie: copying them into a piece first made the loads
// wait on the fresh stores and cost a third of the boat's step.
inline void Accumulate(FPressureSums& Sums, const FPoint3& A, const FPoint3& B, const FPoint3& C, double Ha,
                       double Hb, double Hc)
{
    const FPoint3 N = Vec3::Cross(Vec3::Sub(B, A), Vec3::Sub(C, A));  // twice the outward area vector
    const double H = Ha + Hb + Hc;
    const double F = -1675.3027083333332 * H;  // rho g / 6
    Sums.Force = Vec3::Add(Sums.Force, {F * N.X, F * N.Y, F * N.Z});
    const FPoint3 W{Ha * A.X + Hb * B.X + Hc * C.X + H * (A.X + B.X + C.X),
                    Ha * A.Y + Hb * B.Y + Hc * C.Y + H * (A.Y + B.Y + C.Y),
                    Ha * A.Z + Hb * B.Z + Hc * C.Z + H * (A.Z + B.Z + C.Z)};
    Sums.Moment = Vec3::Add(Sums.Moment, Vec3::Scale(Vec3::Cross(W, N), -418.8256770833333));  // rho g / 24
    const double HalfArea = Vec3::Length(N) / 2.0;
    Sums.Area += HalfArea;
    Sums.CornerSum = Vec3::Add(Sums.CornerSum, Vec3::Scale(Vec3::Add(Vec3::Add(A, B), C), HalfArea));
}

inline void Accumulate(FPressureSums& Sums, const FPiece& T)
{
    Accumulate(Sums, T.A, T.B, T.C, T.Ha, T.Hb, T.Hc);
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
}  // namespace

double HorizontalHeading(const FQuatWXYZ& Orientation)
{
    const FPoint3 E = RotateVector(Orientation, {1.0, 0.0, 0.0});
    return std::atan2(E.Y, E.X);
}

FPressureLoads ComputeHullPressure(const FIndexedMesh& Mesh, const FRigidBodyState& State, const FSeaState& Sea,
                                   double T, bool bExact, FPressureWorkspace& Workspace)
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
        BuildHullWaveGrid(Workspace.Grid, Sea, T, Workspace.VertexPoints, HorizontalHeading(State.Orientation));
        SampleHullWaveGrid(Workspace.Grid, Workspace.VertexPoints, Workspace.VertexHeads);
    }

    FPressureSums Sums;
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
            Accumulate(Sums, Offsets[Tri[0]], Offsets[Tri[1]], Offsets[Tri[2]], H0.Head, H1.Head, H2.Head);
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
            Accumulate(Sums, Pieces[K]);
        }
    }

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

FPressureLoads ComputeHullPressure(const FTriangleList& Triangles, const FRigidBodyState& State,
                                   const FSeaState& Sea, double T)
{
    FPressureWorkspace Workspace;
    return ComputeHullPressure(BuildIndexedMesh(Triangles), State, Sea, T, false, Workspace);
}
