/*
 * Builds and prepares triangle lists for drawing: simple box and hull shapes, conversion to the
 * engine's frame, normals, and colours per corner. A list holds three consecutive points per
 * triangle with no shared vertices, so a corner's index divided by 3 gives its triangle. The
 * shapes are wound by the right-hand rule, while the normals here are taken with the opposite
 * cross product. The mirror in ToEngineLocation reverses the winding, so shapes must pass through
 * ToEnginePoints before their normals point outwards.
 */
#include "SailHullDraw.h"

#include "SailConversions.h"

#include <algorithm>
#include <cmath>

TArray<FVector> ToEngineTriangles(const FPoint3* Points, int32 Count, bool bSwapSecondAndThird)
{
    TArray<FVector> Result;
    if (Points == nullptr || Count <= 0)
    {
        return Result;
    }
    Result.Reserve(Count);
    // Stops before an incomplete triangle, so 7 points give 6. Swapping the last two corners
    // undoes the reversal of winding that the mirror causes.
    for (int32 I = 0; I + 2 < Count; I += 3)
    {
        Result.Add(ToEngineLocation(Points[I]));
        Result.Add(ToEngineLocation(Points[bSwapSecondAndThird ? I + 2 : I + 1]));
        Result.Add(ToEngineLocation(Points[bSwapSecondAndThird ? I + 1 : I + 2]));
    }
    return Result;
}

// Keeps the order of the points, so the mirror turns each triangle's winding round.
TArray<FVector> ToEnginePoints(const TArray<FVector>& Points)
{
    TArray<FVector> Result;
    Result.Reserve(Points.Num());
    for (const FVector& P : Points)
    {
        Result.Add(ToEngineLocation(FPoint3{P.X, P.Y, P.Z}));
    }
    return Result;
}

// Computes V x U, whose length is twice the triangle's area. The mirrored corners (0,0,0),
// (1,0,0), (0,-1,0) give (0,0,1), so a face that was counter-clockwise from above before the
// mirror points up.
FVector TriangleAreaNormal(const TArray<FVector>& Points, int32 CornerIndex)
{
    // Comparing with Num() - 3 also covers short lists and cannot overflow for a large index.
    if (CornerIndex < 0 || CornerIndex > Points.Num() - 3)
    {
        return FVector::ZeroVector;
    }
    const FVector U = Points[CornerIndex + 1] - Points[CornerIndex];
    const FVector V = Points[CornerIndex + 2] - Points[CornerIndex];
    return {V.Y * U.Z - V.Z * U.Y, V.Z * U.X - V.X * U.Z, V.X * U.Y - V.Y * U.X};
}

FVector TriangleFaceNormal(const TArray<FVector>& Points, int32 CornerIndex)
{
    // Must precede the rounding below: -1 - (-1 % 3) is 0, which would quietly pick the first
    // triangle.
    if (CornerIndex < 0)
    {
        return FVector::ZeroVector;
    }
    // Any corner of a triangle will do: index 7 is rounded down to 6.
    return TriangleAreaNormal(Points, CornerIndex - CornerIndex % 3).GetSafeNormal();
}

FVector FaceNormal(const FVector& A, const FVector& B, const FVector& C)
{
    // The same orientation as TriangleAreaNormal, C side first, but with unit length.
    return ((C - A) ^ (B - A)).GetSafeNormal();
}

namespace
{
// Exact lexicographic order of positions: x, then y, then z, no tolerance.
bool PointLess(const FVector& A, const FVector& B)
{
    // Zero and minus zero compare equal, so corners that differ only in a zero's sign still count
    // as one point.
    if (A.X != B.X)
    {
        return A.X < B.X;
    }
    if (A.Y != B.Y)
    {
        return A.Y < B.Y;
    }
    return A.Z < B.Z;
}

FVector DivideByLength(const FVector& V)
{
    // No tolerance, so even a very short vector is brought to unit length; a zero or NaN length
    // gives the zero vector.
    const double Length = V.Size();
    return Length > 0.0 ? FVector(V.X / Length, V.Y / Length, V.Z / Length) : FVector::ZeroVector;
}
} // namespace

// Sorts the corners by position so that coinciding ones form a run, then gives each corner the sum
// of the area normals in its run whose faces lie within the smoothing angle of its own face. Large
// faces therefore weigh more. Points must coincide exactly to be smoothed together.
TArray<FVector> ComputeCornerNormals(const TArray<FVector>& Points, double SmoothingAngleDeg)
{
    const int32 TriangleCount = Points.Num() / 3;
    const int32 CornerCount = TriangleCount * 3;

    TArray<FVector> Raw;
    TArray<FVector> Unit;
    Raw.Reserve(TriangleCount);
    Unit.Reserve(TriangleCount);
    for (int32 T = 0; T < TriangleCount; ++T)
    {
        const FVector N = TriangleAreaNormal(Points, 3 * T);
        const double Length = N.Size();
        Raw.Add(N);
        // Raw carries the area as weight for the sum; Unit serves the angle test alone.
        Unit.Add(Length > 0.0 ? N * (1.0 / Length) : FVector::ZeroVector);
    }

    TArray<int32> Order = MakeSequentialIndices(CornerCount);
    // A merge sort stays within the array even when a coordinate is not a number (the order is then
    // not strict weak); any order of equal points is acceptable.
    Order.StableSort([&Points](int32 A, int32 B) { return PointLess(Points[A], Points[B]); });

    TArray<FVector> Result;
    // Sized to all points, so leftover points after the last whole triangle keep a zero normal.
    Result.Init(FVector::ZeroVector, Points.Num());
    // Comparing cosines saves an acos per pair. At 30 degrees the limit is 0.866: faces 25 degrees
    // apart (0.906) blend, faces at right angles (0) keep a hard edge.
    const double CosLimit = std::cos(SmoothingAngleDeg * 0.017453292519943295);
    for (int32 RunStart = 0; RunStart < CornerCount;)
    {
        const FVector& RunPoint = Points[Order[RunStart]];
        int32 RunEnd = RunStart + 1;
        // In sorted order "not less" means equal. RunEnd starts one past RunStart, so the outer
        // loop moves on even with NaN coordinates.
        while (RunEnd < CornerCount && !PointLess(RunPoint, Points[Order[RunEnd]]))
        {
            ++RunEnd;
        }
        for (int32 M = RunStart; M < RunEnd; ++M)
        {
            const int32 OwnTriangle = Order[M] / 3;
            FVector Sum = FVector::ZeroVector;
            for (int32 K = RunStart; K < RunEnd; ++K)
            {
                const int32 Triangle = Order[K] / 3;
                // The own triangle is admitted by index, since rounding could put its dot product
                // with itself just under a limit of 1. Others are compared with this face only, so
                // corners at one point can get different normals.
                if (Triangle == OwnTriangle || (Unit[Triangle] | Unit[OwnTriangle]) >= CosLimit)
                {
                    Sum += Raw[Triangle];
                }
            }
            // Dividing (not multiplying by the reciprocal) keeps a corner among flat faces exactly (0, 0, 1).
            Result[Order[M]] = DivideByLength(Sum);
        }
        RunStart = RunEnd;
    }
    return Result;
}

// The deck is decided for a whole triangle, the bottom for each corner, so a side triangle
// crossing z = 0 has corners of both colours. The normal's sign matters, so the points must
// already be mirrored.
TArray<FLinearColor> ComputeHullVertexColors(const TArray<FVector>& Points)
{
    TArray<FLinearColor> Result;
    Result.Init(HullPaintColor, Points.Num());
    for (int32 I = 0; I + 2 < Points.Num(); I += 3)
    {
        const FVector Raw = TriangleAreaNormal(Points, I);
        const double Length = Raw.Size();
        const double UnitZ = Length > 0.0 ? Raw.Z / Length : 0.0;
        for (int32 Corner = I; Corner < I + 3; ++Corner)
        {
            // Above 0.9 means within about 26 degrees of straight up. Tested first, so such a face
            // keeps the deck colour even below z = 0.
            if (UnitZ > 0.9)
            {
                Result[Corner] = HullDeckColor;
            }
            else if (Points[Corner].Z < 0.0)
            {
                Result[Corner] = HullBottomColor;
            }
        }
    }
    return Result;
}

TArray<int32> MakeSequentialIndices(int32 Count)
{
    TArray<int32> Result;
    Result.Reserve(Count);
    for (int32 I = 0; I < Count; ++I)
    {
        Result.Add(I);
    }
    return Result;
}

double AngleBetweenDegrees(const FVector& A, const FVector& B)
{
    const FVector UA = A.GetSafeNormal();
    const FVector UB = B.GetSafeNormal();
    const double Dot = UA.Y * UB.Y + UA.X * UB.X + UA.Z * UB.Z;
    // Rounding can push the dot product slightly past 1, where acos gives NaN. A zero vector
    // yields dot 0 and so reads as 90 degrees.
    return std::acos(FMath::Clamp(Dot, -1.0, 1.0)) * 57.29577951308232;
}

double DistanceFromLine(const FVector& P, const FVector& A, const FVector& B)
{
    const FVector Direction = (B - A).GetSafeNormal();
    // The cross product with a unit direction has the distance as its length. The line is endless,
    // not a segment; if A and B coincide the direction is zero and so is the result.
    return ((P - A) ^ Direction).Size();
}

void AppendTriangle(TArray<FVector>& List, const FVector& A, const FVector& B, const FVector& C)
{
    const double AreaSquared = ((B - A) ^ (C - A)).SizeSquared();
    // Written as a negation so that a NaN area is dropped along with a zero one. There is no
    // tolerance, so thin slivers stay.
    if (!(AreaSquared > 0.0))
    {
        return;
    }
    List.Add(A);
    List.Add(B);
    List.Add(C);
}

// Centred on the origin. A zero size is allowed: with SizeZ 0 the four side faces collapse and are
// dropped, leaving 12 points.
TArray<FVector> MakeBoxTriangles(double SizeX, double SizeY, double SizeZ)
{
    const double Hx = SizeX * 0.5;
    const double Hy = SizeY * 0.5;
    const double Hz = SizeZ * 0.5;
    const double Lx = SizeX * -0.5;
    const double Ly = SizeY * -0.5;
    const double Lz = SizeZ * -0.5;
    // Corner by signs: bit 2 for +x, bit 1 for +y, bit 0 for +z.
    const FVector C[8] = {{Lx, Ly, Lz}, {Lx, Ly, Hz}, {Lx, Hy, Lz}, {Lx, Hy, Hz},
                          {Hx, Ly, Lz}, {Hx, Ly, Hz}, {Hx, Hy, Lz}, {Hx, Hy, Hz}};
    // Faces +x, -x, +y, -y, +z, -z, two triangles each, counter-clockwise seen from outside.
    static constexpr int32 Corners[12][3] = {{4, 6, 7}, {4, 7, 5}, {0, 1, 3}, {0, 3, 2}, {2, 3, 7}, {2, 7, 6},
                                             {0, 4, 5}, {0, 5, 1}, {1, 5, 7}, {1, 7, 3}, {0, 2, 6}, {0, 6, 4}};
    TArray<FVector> Result;
    Result.Reserve(36);
    for (const auto& T : Corners)
    {
        AppendTriangle(Result, C[T[0]], C[T[1]], C[T[2]]);
    }
    return Result;
}

// Builds a closed hull from bands between stations along x and levels in z, port and starboard
// together, then lays the deck on top. Levels is a divisor and must be at least 1.
TArray<FVector> MakeSimpleHullTriangles(double Length, double Beam, double Draft, double Freeboard, int32 Stations,
                                        int32 Levels)
{
    TArray<FVector> Result;
    if (Stations <= 0)
    {
        return Result;
    }
    const double S = static_cast<double>(Stations);
    const double N = static_cast<double>(Levels);
    // Level j: height and breadth factor; the keel at level 0, the waterline at N, the deck edge at N + 3.
    const auto LevelZ = [&](int32 J) {
        // With Levels 4 and Draft 0.8, level 2 lies at -0.4 and level 5 at a third of the
        // freeboard. Level 7 lands on the freeboard itself, where the deck must meet it.
        return J <= Levels ? (static_cast<double>(J - Levels) / N) * Draft
                           : (static_cast<double>(J - Levels) * 0.3333333333333333) * Freeboard;
    };
    // The square root makes each cross-section a parabola; it is 0 at the keel, where the two
    // sides join.
    const auto LevelBreadth = [&](int32 J) { return J <= Levels ? std::sqrt(static_cast<double>(J) / N) : 1.0; };
    // Station i spans x from XA to XB, half-breadths H0 and H1 at its ends (parabolic waterplane).
    struct FStationSpan
    {
        double XA, XB, H0, H1;
    };
    const auto StationSpan = [&](int32 Station) {
        // Runs from -1 to 1: of 4 stations over a length of 10, the first spans x -5 to -2.5, with
        // half-breadths 0 and 0.375 of the beam. A station's end repeats the next one's start, so
        // corners coincide for smoothing.
        const double T0 = static_cast<double>(2 * Station - Stations) / S;
        const double T1 = static_cast<double>(2 * Station - Stations + 2) / S;
        return FStationSpan{(Length * 0.5) * T0, (T1 * Length) * 0.5, ((1.0 - T0 * T0) * Beam) * 0.5,
                            ((1.0 - T1 * T1) * Beam) * 0.5};
    };

    for (int32 Station = 0; Station < Stations; ++Station)
    {
        const auto [XA, XB, H0, H1] = StationSpan(Station);
        // A middle station counts as fore: with 5 stations, index 2 gives 5 >= 5.
        const bool bForeHalf = 2 * Station + 1 >= Stations;
        // Each band reaches up to J + 1, so the last J of Levels + 2 ends at the deck edge.
        for (int32 J = 0; J <= Levels + 2; ++J)
        {
            for (const double W : {1.0, -1.0})
            {
                const FVector A(XA, (H0 * W) * LevelBreadth(J), LevelZ(J));
                const FVector B(XA, (H0 * W) * LevelBreadth(J + 1), LevelZ(J + 1));
                const FVector C(XB, (H1 * W) * LevelBreadth(J + 1), LevelZ(J + 1));
                const FVector D(XB, (H1 * W) * LevelBreadth(J), LevelZ(J));
                // The quad's diagonal turns at midships; the starboard side is the mirror image, wound back.
                const FVector AftHalf[2][3] = {{A, B, C}, {A, C, D}};
                const FVector ForeHalf[2][3] = {{A, B, D}, {D, B, C}};
                const auto& Tris = bForeHalf ? ForeHalf : AftHalf;
                for (const auto& T : Tris)
                {
                    // Negating y reverses the winding, so the other side swaps its last two
                    // corners to keep facing outwards.
                    if (W > 0.0)
                    {
                        AppendTriangle(Result, T[0], T[1], T[2]);
                    }
                    else
                    {
                        AppendTriangle(Result, T[0], T[2], T[1]);
                    }
                }
            }
        }
    }

    // The flat deck at the freeboard, two triangles a station.
    for (int32 Station = 0; Station < Stations; ++Station)
    {
        const auto [XA, XB, H0, H1] = StationSpan(Station);
        // At the pointed ends a half-breadth is 0, so one of the two triangles has no area and
        // AppendTriangle leaves it out.
        AppendTriangle(Result, {XA, -H0, Freeboard}, {XB, -H1, Freeboard}, {XB, H1, Freeboard});
        AppendTriangle(Result, {XA, -H0, Freeboard}, {XB, H1, Freeboard}, {XA, H0, Freeboard});
    }
    return Result;
}
