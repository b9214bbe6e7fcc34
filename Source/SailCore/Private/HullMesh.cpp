// The hull generator: loft, closed hull with deck lid and end solids, open topsides, rig points.
#include "HullMesh.h"

#include "EndSolids.h"
#include "HullLines.h"
#include "Hydrostatics.h"
#include "Lofting.h"

#include <algorithm>
#include <cmath>

namespace
{
// 6 table units scaled to metres is 1.7759999999999998 of this unit.
constexpr double CgDropTableUnits = 41.18918918918919;

void ComputeRudderAndMast(const FHullLinesTable& Table, const FLinesToModel& Transform, FHullGeometry& Geometry)
{
    for (uint64_t I = 0; I < Table.RudderOutline.Count; ++I)
    {
        const FLinePoint& P = Table.RudderOutline[I];
        Geometry.RudderOutline.push_back(ToModelFrame(Transform, FPoint3{P.U, 0.0, P.V}));
    }
    const std::vector<FPoint3>& Outline = Geometry.RudderOutline;
    if (!Outline.empty())
    {
        const int32_t LastIndex = static_cast<int32_t>(Outline.size()) - 1;
        Geometry.RudderHeel = Outline[0];
        Geometry.RudderHead =
            Outline[static_cast<std::size_t>(std::min(LastIndex, std::max(0, Table.RudderHeadIndex)))];
        // Shoelace area in the x-z plane; the hinge line from the head back to the heel closes it.
        double Sum = 0.0;
        for (std::size_t I = 0; I < Outline.size(); ++I)
        {
            const FPoint3& P = Outline[I];
            const FPoint3& Q = Outline[(I + 1) % Outline.size()];
            Sum += Q.Z * P.X - Q.X * P.Z;
        }
        Geometry.RudderArea = std::abs(Sum) / 2.0;
    }
    Geometry.MastFoot = ToModelFrame(Transform, FPoint3{Table.MastFootX, 0.0, Table.MastFootZ});
}

// The stern profile from its first point at the transom's lower edge up: the transom's centreline.
FLineSpan TransomCentreline(const FHullLinesTable& Table)
{
    const FLineSpan& Profile = Table.SternProfile;
    const double LowerEdgeHeight = Table.TransomLowerEdge.Last().U;
    for (uint64_t I = 0; I < Profile.Count; ++I)
    {
        const double H = Profile[I].V - Table.BaseZ0 - Profile[I].U * Table.BaseSlope;
        if (H >= LowerEdgeHeight)
        {
            return FLineSpan{Profile.Points + I, Profile.Count - I};
        }
    }
    return FLineSpan{Profile.Points + (Profile.Count - 1), 1};
}

struct FLoftGrids
{
    FSectionGrid Lower;      // model frame
    FSectionGrid Upper;      // model frame
    FSectionGrid LowerTable; // table units
    FSectionGrid UpperTable; // table units
};

void AddTopsides(FTriangleList& List, const FHullLinesTable& Table, const FLinesToModel& Transform,
                 const FLoftGrids& Grids, const FPolyline& StemAbove, const FPoint3& StemTop)
{
    const FSectionGrid& Upper = Grids.Upper;
    const std::size_t Nb = Upper.size() - 1;
    const std::size_t U = Upper[0].size() - 1;

    for (std::size_t J = 0; J < Nb; ++J)
    {
        for (std::size_t I = 0; I < U; ++I)
        {
            AddMirroredQuad(List, Upper[J][I], Upper[J][I + 1], Upper[J + 1][I + 1], Upper[J + 1][I]);
        }
    }

    // Transom face: each point of the aft end above the deck paired with the transom's centreline
    // at its height (below the transom's side edge, straight across at its own x).
    const FLineSpan Centreline = TransomCentreline(Table);
    const double SideEdgeFootZ = Table.TransomSideEdge.Last().V;
    std::vector<FPointPair> Transom;
    for (std::size_t I = 0; I < U; ++I)
    {
        const FPoint3& P = Upper[0][I];
        const FPoint3& T = Grids.UpperTable[0][I];
        FPoint3 C = P;
        if (I > 0)
        {
            const double X = T.Z >= SideEdgeFootZ ? InterpolateXAtHeight(Centreline, T.Z) : T.X;
            C = ToModelFrame(Transform, FPoint3{X, 0.0, T.Z});
        }
        Transom.push_back(FPointPair{P, C});
    }
    AddPairStrip(List, Transom, false);

    // Crown fan under the transom's top edge, from the sheer corner to the centreline.
    if (!Transom.empty())
    {
        const FPoint3& CornerTable = Grids.UpperTable[0][U];
        const FLinePoint& Top = Table.SternProfile.Last();
        std::vector<FPoint3> Crown;
        Crown.push_back(Upper[0][U]);
        for (uint64_t I = 1; I + 1 < Table.TransomCrown.Count; ++I)
        {
            const double H = Table.TransomCrown[I].U;
            const double B = Table.TransomCrown[I].V;
            const double X = (1.0 - B / CornerTable.Y) * (Top.U - CornerTable.X) + CornerTable.X;
            Crown.push_back(ToModelFrame(Transform, FPoint3{X, B, Table.BaseZ0 + H + X * Table.BaseSlope}));
        }
        Crown.push_back(ToModelFrame(Transform, FPoint3{Top.U, 0.0, Top.V}));
        const FPoint3& Apex = Transom.back().B;
        const FPoint3& Hull = Transom.back().A;
        for (std::size_t K = Crown.size() - 1; K >= 1; --K)
        {
            AddTriangle(List, Apex, Crown[K], Crown[K - 1]);
            AddTriangle(List, Apex, Mirror(Crown[K - 1]), Mirror(Crown[K]));
        }
        AddTriangle(List, Apex, Crown[0], Hull);
        AddTriangle(List, Apex, Mirror(Hull), Mirror(Crown[0]));
    }

    // Stem head: the stem line above the deck paired with the forward end of the topsides.
    const FPolyline Head = ResampleByArcLength(StemAbove, static_cast<int32_t>(U));
    std::vector<FPointPair> Pairs;
    for (std::size_t K = 0; K <= U; ++K)
    {
        const FPoint3 A = K == 0 ? StemTop : ToModelFrame(Transform, Head[K]);
        Pairs.push_back(FPointPair{A, Upper[Nb][K]});
    }
    AddPairStrip(List, Pairs, true);
    const FPointPair& Cap = Pairs.back();
    AddQuad(List, Cap.B, Mirror(Cap.B), Mirror(Cap.A), Cap.A);
}
} // namespace

FPoint3 PlaceTillerRoot(const FTriangleList& Hull, const FPoint3& Heel, const FPoint3& Head)
{
    const FPoint3 D{Head.X - Heel.X, Head.Y - Heel.Y, Head.Z - Heel.Z};
    // A hinge line without a usable height change cannot be followed upward: keep the head.
    if (!std::isfinite(D.X) || !std::isfinite(D.Y) || !std::isfinite(D.Z) || D.Z == 0.0)
    {
        return Head;
    }
    FPoint3 Root = Head;
    for (int Cut = 0; Cut < 100; ++Cut)
    {
        const FStationCut Station = StationCut(Hull, Root.X, 0.0);
        if (!Station.bFound)
        {
            break;
        }
        const double K = (Station.ZMax + 0.6 - Heel.Z) / D.Z;
        const FPoint3 Next{Heel.X + D.X * K, Heel.Y + D.Y * K, Heel.Z + D.Z * K};
        const double Change = std::abs(Next.Z - Root.Z);
        Root = Next;
        if (!(Change > 1e-13))
        {
            break;
        }
    }
    return Root;
}

FHullGeometry GenerateHullMeshes(int32_t SectionIntervals, int32_t LowerIntervals)
{
    const FHullLinesTable& Table = GetHullLinesTable();
    const FLinesToModel Transform = MakeLinesToModel(Table);
    FHullGeometry Geometry;
    Geometry.CgDropUnit = CgDropTableUnits / DrawnLength(Table);
    ComputeRudderAndMast(Table, Transform, Geometry);
    if (SectionIntervals < 2 || LowerIntervals < 2)
    {
        return Geometry;
    }

    const int32_t UpperIntervals = std::max(2, LowerIntervals / 3);
    const FHullSectionList Sections = BuildHullSections(Table, Transform, LowerIntervals, UpperIntervals);
    FLoftGrids Grids;
    Grids.LowerTable = LoftSections(Sections.Sections, ELoftPart::Lower, LowerIntervals, SectionIntervals);
    Grids.UpperTable = LoftSections(Sections.Sections, ELoftPart::Upper, UpperIntervals, SectionIntervals);
    Grids.Lower = SectionsToModelFrame(Grids.LowerTable, Transform);
    Grids.Upper = SectionsToModelFrame(Grids.UpperTable, Transform);
    const std::size_t Nb = static_cast<std::size_t>(SectionIntervals);
    const std::size_t N = static_cast<std::size_t>(LowerIntervals);
    for (std::size_t J = 0; J <= Nb; ++J)
    {
        // The two parts share the deck-line point exactly.
        Grids.Upper[J][0] = Grids.Lower[J][N];
    }

    // Hull below the deck line, band by band, each band followed by its strip of the deck lid.
    FTriangleList& Hull = Geometry.HullTriangles;
    const FSectionGrid& Lower = Grids.Lower;
    for (std::size_t J = 0; J < Nb; ++J)
    {
        for (std::size_t I = 0; I < N; ++I)
        {
            AddMirroredQuad(Hull, Lower[J][I], Lower[J][I + 1], Lower[J + 1][I + 1], Lower[J + 1][I]);
        }
        AddQuad(Hull, Lower[J][N], Mirror(Lower[J][N]), Mirror(Lower[J + 1][N]), Lower[J + 1][N]);
    }

    AddSternpost(Hull, Table, Transform, Lower[0], Grids.LowerTable[0]);
    const FPolylineSplit StemLine = BuildStemLine(Table, Sections.ForwardDeckZ);
    const FPoint3 StemTop = AddStem(Hull, Transform, Lower[Nb], StemLine.Below);

    AddTopsides(Geometry.TopsidesTriangles, Table, Transform, Grids, StemLine.Above, StemTop);

    Geometry.TillerRoot = PlaceTillerRoot(Hull, Geometry.RudderHeel, Geometry.RudderHead);
    Geometry.TillerEnd = FPoint3{Geometry.TillerRoot.X + 1.6, Geometry.TillerRoot.Y, Geometry.TillerRoot.Z};
    return Geometry;
}
