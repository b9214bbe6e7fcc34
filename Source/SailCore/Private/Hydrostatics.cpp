// Hydrostatics by clipping each triangle at the waterline and summing tetrahedra with their apex
// on the waterline. Measuring z from the waterline is what makes the open wet surface enough: the
// waterplane lid that would close it lies in the plane of the apex and adds nothing to the volume
// sums, and the projected sums equal the waterplane integrals because wet surface and waterplane
// share one boundary.
#include "Hydrostatics.h"

#include "BoatDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Sums the three corners undivided. Callers divide by 3 for a triangle centroid, or by 4 for a
// tetrahedron whose fourth corner is the origin.
FPoint3 Add3(const FPoint3& A, const FPoint3& B, const FPoint3& C)
{
    return FPoint3{A.X + B.X + C.X, A.Y + B.Y + C.Y, A.Z + B.Z + C.Z};
}

// P + (Q - P) * T, all three coordinates.
FPoint3 Lerp(const FPoint3& P, const FPoint3& Q, double T)
{
    return FPoint3{P.X + (Q.X - P.X) * T, P.Y + (Q.Y - P.Y) * T, P.Z + (Q.Z - P.Z) * T};
}

// Gives A . (B x C), six times the signed volume of the tetrahedron from the origin to the
// triangle. Corners (1,0,0), (0,1,0), (0,0,1) give 1, a volume of 1/6. The sign follows the corner
// order, so consistently outward triangles of a closed hull sum to its volume wherever the origin
// lies.
double TripleProduct(const FPoint3& A, const FPoint3& B, const FPoint3& C)
{
    return A.X * (B.Y * C.Z - B.Z * C.Y) + A.Y * (B.Z * C.X - B.X * C.Z) + A.Z * (B.X * C.Y - B.Y * C.X);
}

// Clips a triangle (corners relative to the waterline) at depth 0, keeping the corner order, and
// hands each wet piece to Accumulate and each waterline crossing point to Cross.
template <typename FAccumulate, typename FCross>
void ClipAtWaterline(const FPoint3 (&P)[3], FAccumulate&& Accumulate, FCross&& Cross)
{
    const double D[3] = {-P[0].Z, -P[1].Z, -P[2].Z};
    // Zero depth counts as wet, so in the mixed cases below the wet depth is >= 0 and the dry one
    // < 0. Each divisor D[wet] - D[dry] is therefore strictly positive. With no wet corner nothing
    // is emitted.
    const bool bWet[3] = {D[0] >= 0.0, D[1] >= 0.0, D[2] >= 0.0};
    const int WetCount = int(bWet[0]) + int(bWet[1]) + int(bWet[2]);
    if (WetCount == 3)
    {
        Accumulate(P[0], P[1], P[2]);
    }
    else if (WetCount == 1)
    {
        // N1 and N2 follow W cyclically, so (W, P1, P2) keeps the triangle's orientation and the
        // signed sums keep their sign. Depths 1 and -3 put the crossing at 1 / (1 + 3) = 0.25 of
        // the way from the wet corner. A corner that only touches the waterline gives T = 0 and a
        // piece of zero area, yet still reports its crossings.
        const int W = bWet[0] ? 0 : (bWet[1] ? 1 : 2);
        const int N1 = (W + 1) % 3, N2 = (W + 2) % 3;
        const FPoint3 P1 = Lerp(P[W], P[N1], D[W] / (D[W] - D[N1]));
        const FPoint3 P2 = Lerp(P[W], P[N2], D[W] / (D[W] - D[N2]));
        Cross(P1);
        Cross(P2);
        Accumulate(P[W], P1, P2);
    }
    else if (WetCount == 2)
    {
        // The wet part is the quadrilateral N1, N2, PA, PB, split along N1-PA into two pieces in
        // the original corner order. Both branches interpolate from the wet corner towards the dry
        // one, so two triangles sharing an edge compute the same crossing point and leave no gap.
        const int Dry = !bWet[0] ? 0 : (!bWet[1] ? 1 : 2);
        const int N1 = (Dry + 1) % 3, N2 = (Dry + 2) % 3;
        const FPoint3 PA = Lerp(P[N2], P[Dry], D[N2] / (D[N2] - D[Dry]));
        const FPoint3 PB = Lerp(P[N1], P[Dry], D[N1] / (D[N1] - D[Dry]));
        Cross(PA);
        Cross(PB);
        Accumulate(P[N1], P[N2], PA);
        Accumulate(P[N1], PA, PB);
    }
}

void RelativeCorners(const FHullTriangle& T, double WaterlineZ, FPoint3 (&P)[3])
{
    P[0] = FPoint3{T.A.X, T.A.Y, T.A.Z - WaterlineZ};
    P[1] = FPoint3{T.B.X, T.B.Y, T.B.Z - WaterlineZ};
    P[2] = FPoint3{T.C.X, T.C.Y, T.C.Z - WaterlineZ};
}

// The volume sum of ComputeHydrostatics without its moments and areas, cheap enough for the many
// evaluations of the bisection in FindWaterlineForVolume.
double VolumeBelow(const FTriangleList& List, double WaterlineZ)
{
    double SumDet = 0.0;
    for (const FHullTriangle& T : List)
    {
        FPoint3 P[3];
        RelativeCorners(T, WaterlineZ, P);
        ClipAtWaterline(
            P, [&](const FPoint3& A, const FPoint3& B, const FPoint3& C) { SumDet += TripleProduct(A, B, C); },
            [](const FPoint3&) {});
    }
    return SumDet / 6.0;
}

double MinCornerZ(const FHullTriangle& T)
{
    return std::min({T.A.Z, T.B.Z, T.C.Z});
}

double MaxCornerZ(const FHullTriangle& T)
{
    return std::max({T.A.Z, T.B.Z, T.C.Z});
}
} // namespace

FHydrostatics ComputeHydrostatics(const FTriangleList& List, double WaterlineZ)
{
    // Everything is summed with z measured from the waterline while x and y stay in the hull
    // frame, so WaterlineZ is added back only to the heights of the centroids.
    double SumDet = 0.0;
    FPoint3 VolumeMoment;
    double A = 0.0, Mx = 0.0, My = 0.0, Qx = 0.0, Qy = 0.0;
    double WetArea = 0.0;
    FPoint3 WetMoment;
    double LatArea = 0.0;
    FPoint3 LatMoment;
    double LineMinX = Infinity, LineMaxX = -Infinity, LineMinY = Infinity, LineMaxY = -Infinity;
    double WetMinX = Infinity, WetMaxX = -Infinity;
    double Lowest = Infinity;
    bool bCrossed = false;

    const auto Accumulate = [&](const FPoint3& Pa, const FPoint3& Pb, const FPoint3& Pc) {
        const double Det = TripleProduct(Pa, Pb, Pc);
        const FPoint3 Sum = Add3(Pa, Pb, Pc);
        SumDet += Det;
        // A tetrahedron with its apex at the origin has its centroid at Sum / 4. The factor 4 and
        // the factor 6 of the volume are left to the final division by 4 * SumDet.
        VolumeMoment.X += Det * Sum.X;
        VolumeMoment.Y += Det * Sum.Y;
        VolumeMoment.Z += Det * Sum.Z;

        // Signed area seen from above; negative for the downward-facing wet surface.
        const double S = 0.5 * ((Pb.X - Pa.X) * (Pc.Y - Pa.Y) - (Pc.X - Pa.X) * (Pb.Y - Pa.Y));
        // Downward-facing pieces add area and upward-facing ones subtract it, so surface lying
        // above other wet surface cancels and the waterplane remains.
        A += -S;
        Mx += -S * Sum.X / 3.0;
        My += -S * Sum.Y / 3.0;
        const double Xab = Pa.X + Pb.X, Xbc = Pb.X + Pc.X, Xca = Pc.X + Pa.X;
        const double Yab = Pa.Y + Pb.Y, Ybc = Pb.Y + Pc.Y, Yca = Pc.Y + Pa.Y;
        // Exact integral of x^2 over the projected triangle. Corners at x = 0, 0, 1 with area 0.5
        // give (0 + 1 + 1) * 0.5 / 12 = 1/12.
        Qx += -S * (Xab * Xab + Xbc * Xbc + Xca * Xca) / 12.0;
        Qy += -S * (Yab * Yab + Ybc * Ybc + Yca * Yca) / 12.0;

        const double Ux = Pb.X - Pa.X, Uy = Pb.Y - Pa.Y, Uz = Pb.Z - Pa.Z;
        const double Vx = Pc.X - Pa.X, Vy = Pc.Y - Pa.Y, Vz = Pc.Z - Pa.Z;
        const double Nx = Uy * Vz - Uz * Vy, Ny = Uz * Vx - Ux * Vz, Nz = Ux * Vy - Uy * Vx;
        const double W = std::sqrt(Nx * Nx + Ny * Ny + Nz * Nz) / 2.0;
        WetArea += W;
        WetMoment.X += W * Sum.X / 3.0;
        WetMoment.Y += W * Sum.Y / 3.0;
        WetMoment.Z += W * Sum.Z / 3.0;

        // Projection on the centre plane, port side only (outward normals facing +y).
        const double L = 0.5 * ((Pb.Z - Pa.Z) * (Pc.X - Pa.X) - (Pc.Z - Pa.Z) * (Pb.X - Pa.X));
        // The sign test drops starboard pieces, which would otherwise cancel the port ones in the
        // projection.
        if (L > 0.0)
        {
            LatArea += L;
            LatMoment.X += L * Sum.X / 3.0;
            LatMoment.Y += L * Sum.Y / 3.0;
            LatMoment.Z += L * Sum.Z / 3.0;
        }
        // Taken over clipped pieces, so the extent includes the waterline crossings but no dry
        // corner.
        WetMinX = std::min({WetMinX, Pa.X, Pb.X, Pc.X});
        WetMaxX = std::max({WetMaxX, Pa.X, Pb.X, Pc.X});
    };
    const auto Cross = [&](const FPoint3& P) {
        bCrossed = true;
        LineMinX = std::min(LineMinX, P.X);
        LineMaxX = std::max(LineMaxX, P.X);
        LineMinY = std::min(LineMinY, P.Y);
        LineMaxY = std::max(LineMaxY, P.Y);
    };

    for (const FHullTriangle& T : List)
    {
        Lowest = std::min(Lowest, MinCornerZ(T));
        FPoint3 P[3];
        RelativeCorners(T, WaterlineZ, P);
        ClipAtWaterline(P, Accumulate, Cross);
    }

    FHydrostatics H;
    H.Volume = SumDet / 6.0;
    // The negated test also catches a volume that is not a number. The returned record is all
    // defaults, its WaterlineZ included.
    if (!(H.Volume > 0.0))
    {
        return FHydrostatics{};
    }
    H.CentreOfBuoyancy = FPoint3{VolumeMoment.X / (4.0 * SumDet), VolumeMoment.Y / (4.0 * SumDet),
                                 VolumeMoment.Z / (4.0 * SumDet) + WaterlineZ};
    // A hull wholly under water leaves A as a rounding residue about zero. Requiring a crossing
    // keeps that residue from being divided by, and the waterplane fields stay zero, which puts
    // both metacentres at the centre of buoyancy.
    if (bCrossed && A > 0.0)
    {
        H.WaterplaneArea = A;
        H.FlotationX = Mx / A;
        H.FlotationY = My / A;
        // Parallel-axis shift from the hull frame's axes to the waterplane centroid. With area 2,
        // centroid at x = 3 and Qx = 20, the longitudinal moment is 20 - 2 * 9 = 2.
        H.WaterplaneInertiaT = Qy - A * H.FlotationY * H.FlotationY;
        H.WaterplaneInertiaL = Qx - A * H.FlotationX * H.FlotationX;
        H.WaterlineLength = LineMaxX - LineMinX;
        H.WaterlineBeam = LineMaxY - LineMinY;
    }
    H.WaterlineZ = WaterlineZ;
    H.MetacentreZT = H.WaterplaneInertiaT / H.Volume + H.CentreOfBuoyancy.Z;
    H.MetacentreZL = H.WaterplaneInertiaL / H.Volume + H.CentreOfBuoyancy.Z;
    if (WetArea > 0.0)
    {
        H.WettedArea = WetArea;
        H.WettedCentroid = FPoint3{WetMoment.X / WetArea, WetMoment.Y / WetArea, WetMoment.Z / WetArea + WaterlineZ};
    }
    if (LatArea > 0.0)
    {
        H.LateralArea = LatArea;
        H.LateralCentroid = FPoint3{LatMoment.X / LatArea, 0.0, LatMoment.Z / LatArea + WaterlineZ};
    }
    H.WetMinX = WetMinX;
    H.WetMaxX = WetMaxX;
    H.Draft = WaterlineZ - Lowest;
    return H;
}

double FindWaterlineForVolume(const FTriangleList& List, double TargetVolume)
{
    if (List.empty())
    {
        return 0.0;
    }
    double Lowest = Infinity, Highest = -Infinity;
    for (const FHullTriangle& T : List)
    {
        Lowest = std::min(Lowest, MinCornerZ(T));
        Highest = std::max(Highest, MaxCornerZ(T));
    }
    // A target of zero, below zero or not a number gives the lowest corner, and one at or beyond
    // the enclosed volume gives the highest. The bisection below thus starts with a root inside
    // its bracket.
    if (!(TargetVolume > 0.0))
    {
        return Lowest;
    }
    if (TargetVolume >= ComputeEnclosedVolume(List))
    {
        return Highest;
    }
    double Lo = Lowest, Hi = Highest;
    for (int Iteration = 0; Iteration < 200; ++Iteration)
    {
        // Volume grows with the waterline, so Lo stays where too little is displaced and Hi where
        // enough is. A 3 m bracket gets below 1e-12 after 42 halvings; the test on Mid ends the
        // loop if rounding leaves no number between the ends.
        const double Mid = (Hi + Lo) * 0.5;
        if (Hi - Lo <= 1e-12 || !(Mid > Lo && Mid < Hi))
        {
            break;
        }
        if (VolumeBelow(List, Mid) >= TargetVolume)
        {
            Hi = Mid;
        }
        else
        {
            Lo = Mid;
        }
    }
    return (Hi + Lo) * 0.5;
}

FStationCut StationCut(const FTriangleList& List, double X, double Z)
{
    FStationCut Cut;
    // Interpolates from the corner aft of the plane whichever way the edge runs, so neighbouring
    // triangles agree on the point. A corner exactly on the plane is returned as it is, free of
    // rounding.
    const auto CutPoint = [X](const FPoint3& Inside, const FPoint3& Other) {
        if (Other.X == X)
        {
            return Other;
        }
        return Lerp(Inside, Other, (X - Inside.X) / (Other.X - Inside.X));
    };
    for (const FHullTriangle& T : List)
    {
        const FPoint3* Corners[3] = {&T.A, &T.B, &T.C};
        FPoint3 Points[3];
        int Count = 0;
        for (int E = 0; E < 3; ++E)
        {
            const FPoint3& P0 = *Corners[E];
            const FPoint3& P1 = *Corners[(E + 1) % 3];
            // The strict comparison puts a corner on the plane on the forward side. Going round
            // three corners the side changes either zero times or twice, so Count is 0 or 2, and a
            // triangle lying in the plane adds nothing.
            const bool bIn0 = P0.X < X, bIn1 = P1.X < X;
            if (bIn0 != bIn1)
            {
                Points[Count++] = bIn0 ? CutPoint(P0, P1) : CutPoint(P1, P0);
            }
        }
        if (Count != 2)
        {
            continue;
        }
        const FPoint3& P = Points[0];
        const FPoint3& Q = Points[1];
        if (!Cut.bFound)
        {
            Cut.bFound = true;
            Cut.ZMin = Cut.ZMax = P.Z;
        }
        Cut.ZMin = std::min({Cut.ZMin, P.Z, Q.Z});
        Cut.ZMax = std::max({Cut.ZMax, P.Z, Q.Z});
        // Ends exactly at height Z are taken here because the strict sign test below passes over
        // them. For a segment level with Z both ends count.
        if (P.Z == Z)
        {
            Cut.HalfBreadth = std::max(Cut.HalfBreadth, std::abs(P.Y));
        }
        if (Q.Z == Z)
        {
            Cut.HalfBreadth = std::max(Cut.HalfBreadth, std::abs(Q.Y));
        }
        const double Dp = P.Z - Z, Dq = Q.Z - Z;
        if ((Dp < 0.0 && Dq > 0.0) || (Dp > 0.0 && Dq < 0.0))
        {
            // With Dp = -1 and Dq = 3 the fraction is -1 / -4 = 0.25 from P to Q.
            const double Y = P.Y + (Q.Y - P.Y) * (Dp / (Dp - Dq));
            Cut.HalfBreadth = std::max(Cut.HalfBreadth, std::abs(Y));
        }
    }
    return Cut;
}

FLoadFraction SolveLoadFraction(const FBoatDefinition& Definition, double Load, double TargetHeight,
                                double ReferenceHeight, double Density)
{
    const FTriangleList& Hull = Definition.HullTriangles;
    FLoadFraction Result;
    // Runs fraction, load, waterline and buoyancy height in turn, fills Out and returns the
    // height's excess over the target. At F = 0 the buoyancy height is multiplied by zero, so the
    // height is ReferenceHeight.
    const auto Evaluate = [&](double F, FLoadFraction& Out) {
        Out.Fraction = F;
        Out.Load = F * Load;
        Out.WaterlineZ = FindWaterlineForVolume(Hull, Out.Load / Density);
        const double BuoyancyZ = ComputeHydrostatics(Hull, Out.WaterlineZ).CentreOfBuoyancy.Z;
        Out.Height = (1.0 - F) * ReferenceHeight + F * BuoyancyZ;
        return Out.Height - TargetHeight;
    };
    // The residual keeps its sign on the side of the root where the low end lies.
    double Lo = 0.0, Hi = 1.0;
    FLoadFraction Probe;
    const bool bLowPositive = Evaluate(Lo, Probe) > 0.0;
    // Sixty halvings take the unit interval down to the resolution of a double. If the residual
    // has the same sign all the way to 1, each step moves Lo and the fraction ends at practically
    // 1.
    for (int Halving = 0; Halving < 60; ++Halving)
    {
        const double Mid = (Lo + Hi) * 0.5;
        if ((Evaluate(Mid, Probe) > 0.0) == bLowPositive)
        {
            Lo = Mid;
        }
        else
        {
            Hi = Mid;
        }
    }
    // Probe was scratch space; this last call fills Result for the fraction finally chosen.
    Evaluate((Lo + Hi) * 0.5, Result);
    Result.bLowFraction = Result.Fraction <= 0.47;
    return Result;
}
