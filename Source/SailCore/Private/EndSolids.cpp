// The sternpost and stem: rings of points, one per point of the end section, joined ring to ring
// with mirrored quads so that both sides and the faces across the centreline close the hull.
#include "EndSolids.h"

#include <algorithm>
#include <array>

namespace
{
// The stern profile from the heel up to the rudder head, which the post's aft face follows; the
// whole profile when the head is not on it.
FLineSpan SternpostAftFace(const FHullLinesTable& Table)
{
    const FLineSpan& Profile = Table.SternProfile;
    const int32_t Head = Table.RudderHeadIndex;
    if (Head >= 0 && static_cast<uint64_t>(Head) < Table.RudderOutline.Count)
    {
        const FLinePoint& H = Table.RudderOutline[static_cast<uint64_t>(Head)];
        for (uint64_t I = 0; I < Profile.Count; ++I)
        {
            if (Profile[I].U == H.U && Profile[I].V == H.V)
            {
                return FLineSpan{Profile.Points, I + 1};
            }
        }
    }
    return Profile;
}
} // namespace

void AddSternpost(FTriangleList& List, const FHullLinesTable& Table, const FLinesToModel& Transform,
                  const FPolyline& ModelPoints, const FPolyline& TablePoints)
{
    const FLineSpan AftFace = SternpostAftFace(Table);
    const double HeadZ = AftFace.Last().V;
    const double RabbetTopZ = Table.SternpostRabbet[0].V;
    const double AftEdgeStart = Table.AftEdgeLower[0].U;

    using FRing = std::array<FPoint3, 4>;
    std::vector<FRing> Rings;
    const std::size_t Count = std::min(ModelPoints.size(), TablePoints.size());
    for (std::size_t I = 0; I < Count; ++I)
    {
        const FPoint3& P = ModelPoints[I];
        const FPoint3& T = TablePoints[I];
        if (I == 0)
        {
            Rings.push_back({P, P, P, P});
            continue;
        }
        if (I == 1)
        {
            Rings.push_back({P, P, P, ModelPoints[0]});
            continue;
        }
        if (T.Z > HeadZ)
        {
            // Above the rudder head the hull is closed straight across the centreline.
            Rings.push_back({P, P, P, P});
            continue;
        }
        // Low down the post is as wide as the hull; higher up it has its own half-siding.
        const double H = T.Z - Table.BaseZ0 - T.X * Table.BaseSlope;
        const double W = H < AftEdgeStart ? T.Y : Table.SternpostHalfSiding;
        const double InnerX = T.Z > RabbetTopZ ? T.X : InterpolateXAtHeight(Table.SternpostInnerLine, T.Z);
        FPoint3 Inner = P;
        if (H >= AftEdgeStart && T.Y > W)
        {
            // The hull point drawn in to the post's half-breadth and towards its inner line by the
            // same fraction.
            const double Fraction = (T.Y - W) / T.Y;
            Inner =
                ToModelFrame(Transform, FPoint3{T.X + (InnerX - T.X) * Fraction, T.Y * ((W - T.Y) / T.Y) + T.Y, T.Z});
        }
        const FPoint3 Aft = ToModelFrame(Transform, FPoint3{InterpolateXAtHeight(AftFace, T.Z), W, T.Z});
        Rings.push_back({P, Inner, Aft, Aft});
    }
    for (std::size_t I = 0; I + 1 < Rings.size(); ++I)
    {
        const FRing& R = Rings[I];
        const FRing& S = Rings[I + 1];
        for (std::size_t K = 0; K < 3; ++K)
        {
            AddMirroredQuad(List, R[K], R[K + 1], S[K + 1], S[K]);
        }
        AddQuad(List, R[3], Mirror(R[3]), Mirror(S[3]), S[3]);
    }
}

FPolylineSplit BuildStemLine(const FHullLinesTable& Table, double ForwardDeckZ)
{
    const FLinePoint& KeelTop = Table.Stations[Table.Stations.Count - 1].Offsets[2];
    FPolyline Line;
    for (uint64_t I = 0; I < Table.StemFace.Count; ++I)
    {
        const FLinePoint& P = Table.StemFace[I];
        const double H = P.V - Table.BaseZ0 - P.U * Table.BaseSlope;
        const double HalfBreadth = H > KeelTop.U ? Table.StemHalfSiding : KeelTop.V;
        if (Line.empty() || P.V > Line.back().Z)
        {
            Line.push_back(FPoint3{P.U, HalfBreadth, P.V});
        }
    }
    return SplitPolylineAtHeight(Line, ForwardDeckZ);
}

FPoint3 AddStem(FTriangleList& List, const FLinesToModel& Transform, const FPolyline& ForwardEnd,
                const FPolyline& StemBelow)
{
    if (ForwardEnd.size() < 2)
    {
        return ForwardEnd.empty() ? FPoint3{} : ForwardEnd[0];
    }
    const std::size_t N = ForwardEnd.size() - 1;
    // N points from the keel to the deck line at equal arc steps; the first, at the keel, is not
    // used: the keel corner comes from the hull section.
    const FPolyline Stem = ResampleByArcLength(StemBelow, static_cast<int32_t>(N) - 1);
    const auto StemPoint = [&](std::size_t K) { return ToModelFrame(Transform, Stem[K - 1]); };

    using FRing = std::array<FPoint3, 3>;
    std::vector<FRing> Rings;
    Rings.push_back({ForwardEnd[0], ForwardEnd[0], ForwardEnd[0]});
    Rings.push_back({ForwardEnd[0], ForwardEnd[1], ForwardEnd[1]});
    for (std::size_t K = 2; K <= N; ++K)
    {
        const FPoint3 S = StemPoint(K);
        Rings.push_back({S, S, ForwardEnd[K]});
    }
    for (std::size_t I = 0; I + 1 < Rings.size(); ++I)
    {
        const FRing& R = Rings[I];
        const FRing& S = Rings[I + 1];
        for (std::size_t Q = 0; Q < 2; ++Q)
        {
            AddMirroredQuad(List, R[Q], R[Q + 1], S[Q + 1], S[Q]);
        }
        AddQuad(List, Mirror(R[0]), R[0], S[0], Mirror(S[0]));
    }
    const FPoint3 Top = Rings.back()[0];
    AddQuad(List, ForwardEnd[N], Mirror(ForwardEnd[N]), Mirror(Top), Top);
    return Top;
}
