// Section polylines of the hull lines, their resampling and the loft along the boat.
#include "Lofting.h"

#include <algorithm>
#include <cmath>

namespace
{
// Height above the base line of a table point (x, z).
double HeightAt(const FHullLinesTable& Table, double X, double Z)
{
    // Undoes the shift that StationPolyline applies when it turns offsets heights into table z.
    // The offset curves are searched by this height, not by z.
    return Z - Table.BaseZ0 - X * Table.BaseSlope;
}

FLineSpan SpanFrom(const FLineSpan& Curve, uint64_t First)
{
    // A start at or past the end gives an empty span, for which InterpolateAlong returns 0.
    return First < Curve.Count ? FLineSpan{Curve.Points + First, Curve.Count - First} : FLineSpan{};
}

// Appends P when the section is still being started (its first two points) or when P rises above
// the last point appended; a point that does not rise is dropped.
void AppendRising(FPolyline& Points, const FPoint3& P)
{
    if (Points.size() < 2 || P.Z > Points.back().Z)
    {
        Points.push_back(P);
    }
}

FPoint3 Lerp(const FPoint3& P, const FPoint3& Q, double T)
{
    return FPoint3{P.X + (Q.X - P.X) * T, P.Y + (Q.Y - P.Y) * T, P.Z + (Q.Z - P.Z) * T};
}

double Distance(const FPoint3& P, const FPoint3& Q)
{
    const double Dx = Q.X - P.X, Dy = Q.Y - P.Y, Dz = Q.Z - P.Z;
    return std::sqrt(Dx * Dx + Dy * Dy + Dz * Dz);
}

// Piecewise-linear interpolation over a curve; Key picks the searched coordinate, Value the other.
template <typename FKey, typename FValue>
double InterpolateAlong(const FLineSpan& Curve, double Q, FKey Key, FValue Value)
{
    if (Curve.Count == 0)
    {
        return 0.0;
    }
    // The first segment whose keys enclose Q wins, so keys may rise, fall or double back. Segments
    // with equal keys are skipped, as they would divide by zero. Keys 0 to 2 with values 1 to 3
    // give 1.5 at Q = 0.5.
    for (uint64_t I = 0; I + 1 < Curve.Count; ++I)
    {
        const double K0 = Key(Curve[I]), K1 = Key(Curve[I + 1]);
        if (K0 == K1)
        {
            continue;
        }
        if (std::min(K0, K1) <= Q && Q <= std::max(K0, K1))
        {
            const double V0 = Value(Curve[I]), V1 = Value(Curve[I + 1]);
            return V0 + (V1 - V0) * (Q - K0) / (K1 - K0);
        }
    }
    // Q lies outside the curve, or the curve is a single point: the value of the end with the
    // nearer key is held instead of extrapolating, and a tie goes to the first point.
    const FLinePoint& First = Curve[0];
    const FLinePoint& Last = Curve.Last();
    return std::abs(Q - Key(First)) <= std::abs(Q - Key(Last)) ? Value(First) : Value(Last);
}

FPolyline StationPolyline(const FHullLinesTable& Table, const FHullStation& Station)
{
    FPolyline Points;
    Points.reserve(Station.Offsets.Count);
    for (uint64_t I = 0; I < Station.Offsets.Count; ++I)
    {
        const FLinePoint& O = Station.Offsets[I];
        // An offset's U is its height above the sloping base line and V its half-breadth, so the
        // slope at this station is added back to get z.
        Points.push_back(FPoint3{Station.X, O.V, Table.BaseSlope * Station.X + (O.U + Table.BaseZ0)});
    }
    return Points;
}

// The deck height over x as the two parallel arrays EvaluatePchip takes. Its search needs Knots in
// ascending order, so the table's deck line must run forward.
struct FDeckLine
{
    std::vector<double> Knots;
    std::vector<double> Heights;
};

FDeckLine MakeDeckLine(const FHullLinesTable& Table)
{
    FDeckLine Deck;
    for (uint64_t I = 0; I < Table.DeckLine.Count; ++I)
    {
        Deck.Knots.push_back(Table.DeckLine[I].U);
        Deck.Heights.push_back(Table.DeckLine[I].V);
    }
    return Deck;
}

// Each section gets LowerIntervals + 1 points below the deck and UpperIntervals + 1 above.
// LoftSections joins points of equal index, so these counts have to match across the sections.
FLoftSection MakeLoftSection(double V, const FPolylineSplit& Split, int32_t LowerIntervals, int32_t UpperIntervals)
{
    return FLoftSection{V, ResampleKeepingKeel(Split.Below, LowerIntervals),
                        ResampleByArcLength(Split.Above, UpperIntervals)};
}
} // namespace

double DrawnLength(const FHullLinesTable& Table)
{
    return Table.StemFace.Last().U - Table.SternProfile.Last().U;
}

// Builds the rotation that levels the drawn waterline and the scale that makes the drawn length
// 12.192. The two waterline points must differ in U, because the slope divides by that distance.
FLinesToModel MakeLinesToModel(const FHullLinesTable& Table)
{
    const double Dx = Table.WaterlineFwd.U - Table.WaterlineAft.U;
    const double Dz = Table.WaterlineFwd.V - Table.WaterlineAft.V;
    const double Trim = std::atan2(Dz, Dx);
    FLinesToModel Transform;
    Transform.Scale = 12.192 / DrawnLength(Table);
    Transform.CosTrim = std::cos(Trim);
    Transform.SinTrim = std::sin(Trim);
    Transform.WaterlineSlope = Dz / Dx;
    Transform.WaterlineZ0 = Table.WaterlineAft.V - Transform.WaterlineSlope * Table.WaterlineAft.U;
    return Transform;
}

FPoint3 ToModelFrame(const FLinesToModel& Transform, const FPoint3& P)
{
    // W is the height above the waterline's level at x = 0. For a point on the sloping waterline W
    // equals x * tan(trim), so W * cos - x * sin vanishes and model z is 0.
    const double W = P.Z - Transform.WaterlineZ0;
    return FPoint3{(P.X * Transform.CosTrim + W * Transform.SinTrim) * Transform.Scale, P.Y * Transform.Scale,
                   (W * Transform.CosTrim - P.X * Transform.SinTrim) * Transform.Scale};
}

// Walks the stern outline from the heel upwards: sternpost, counter, then transom. AppendRising
// drops whatever does not climb, so z rises strictly from the second point on and overlaps between
// the curves vanish. The table must supply at least two offsets for station 0 and non-empty stern
// profile, lower aft edge and transom edge.
FPolyline BuildAftEndSection(const FHullLinesTable& Table)
{
    const FLinePoint& Heel = Table.SternProfile[0];
    const FLineSpan& Station0 = Table.Stations[0].Offsets;
    // Leaves out the first two offsets, the keel's centre and corner, so that widths are
    // interpolated along the sides only.
    const FLineSpan Station0Sides = SpanFrom(Station0, 2);
    FPolyline Points;
    AppendRising(Points, FPoint3{Heel.U, 0.0, Heel.V});
    AppendRising(Points, FPoint3{Heel.U, Station0[1].V, Heel.V});

    // Up the sternpost rabbet: as wide as the post high up, as the first station low down, and
    // never narrower than the aft edge where that curve begins.
    const double AftEdgeStart = Table.AftEdgeLower[0].U;
    // Walks the curve from its last point to its first. The decrement inside the test lets the
    // unsigned index reach 0 without wrapping round.
    for (uint64_t I = Table.SternpostRabbet.Count; I-- > 0;)
    {
        const FLinePoint& P = Table.SternpostRabbet[I];
        const double H = HeightAt(Table, P.U, P.V);
        double B = H >= -3.0 ? Table.SternpostHalfSiding : InterpolateOffset(Station0Sides, H);
        if (H >= AftEdgeStart)
        {
            B = std::max(B, InterpolateOffset(Table.AftEdgeLower, H));
        }
        AppendRising(Points, FPoint3{P.U, B, P.V});
    }
    // Along the counter, below the transom's side edge.
    const double TransomFootZ = Table.TransomSideEdge.Last().V;
    for (uint64_t I = Table.CounterRabbet.Count; I-- > 0;)
    {
        const FLinePoint& P = Table.CounterRabbet[I];
        // Such points are left to the transom loop. If one were appended here, AppendRising would
        // then drop the transom points below it.
        if (P.V >= TransomFootZ)
        {
            continue;
        }
        AppendRising(Points, FPoint3{P.U, InterpolateOffset(Table.AftEdgeCounter, HeightAt(Table, P.U, P.V)), P.V});
    }
    // Up the transom's side edge to the sheer.
    for (uint64_t I = Table.TransomSideEdge.Count; I-- > 0;)
    {
        const FLinePoint& P = Table.TransomSideEdge[I];
        AppendRising(Points, FPoint3{P.U, InterpolateOffset(Table.AftEdgeTransom, HeightAt(Table, P.U, P.V)), P.V});
    }
    return Points;
}

// The counterpart at the bow: foot of the stem, then up the rabbet to the sheer. It reads offsets
// 1 and 2 of the last station, which therefore needs at least three.
FPolyline BuildForwardEndSection(const FHullLinesTable& Table)
{
    const FLinePoint& Foot = Table.StemFace[0];
    const FHullStation& Last = Table.Stations[Table.Stations.Count - 1];
    const FLinePoint& KeelTop = Last.Offsets[2];
    // Above the top of the keel the section is as wide as the stem; at or below it, as wide as the
    // keel top.
    const auto HalfBreadthAt = [&](double H) { return H > KeelTop.U ? Table.StemHalfSiding : KeelTop.V; };
    FPolyline Points;
    AppendRising(Points, FPoint3{Foot.U, 0.0, Foot.V});
    AppendRising(Points, FPoint3{Foot.U, Last.Offsets[1].V, Foot.V});
    for (uint64_t I = 0; I < Table.StemRabbet.Count; ++I)
    {
        const FLinePoint& P = Table.StemRabbet[I];
        // Rabbet points at or aft of the last station are left out, so the end section stays
        // forward of that station apart from its foot.
        if (P.U > Last.X)
        {
            AppendRising(Points, FPoint3{P.U, HalfBreadthAt(HeightAt(Table, P.U, P.V)), P.V});
        }
    }
    // The rabbet's last segment extended to the height of the sheer at the stem head.
    if (Table.StemRabbet.Count >= 2)
    {
        const FLinePoint& P1 = Table.StemRabbet.Last();
        const FLinePoint& P0 = Table.StemRabbet[Table.StemRabbet.Count - 2];
        // From (10, 4) and (11, 6) a sheer height of 8 extends the segment to x = 11 + 2 * 1 / 2 =
        // 12. If the rabbet already reaches the sheer, AppendRising discards the extra point.
        const double Zt = Table.Sheer.Last().V;
        // A level last segment gives no direction to extend along: keep its x.
        const double X = P1.V != P0.V ? P1.U + (Zt - P1.V) * (P1.U - P0.U) / (P1.V - P0.V) : P1.U;
        AppendRising(Points, FPoint3{X, HalfBreadthAt(HeightAt(Table, X, Zt)), Zt});
    }
    return Points;
}

// Cuts a polyline at the first point, after the start, that reaches Zc. Both halves hold the cut
// point, so the lower and upper lofts meet along a common edge.
FPolylineSplit SplitPolylineAtHeight(const FPolyline& Points, double Zc)
{
    FPolylineSplit Split;
    if (Points.empty())
    {
        return Split;
    }
    std::size_t I = 1;
    while (I < Points.size() && !(Zc <= Points[I].Z))
    {
        ++I;
    }
    // The line never reaches Zc: all of it is the lower part, and the upper part is its last point
    // alone, which resampling repeats to the full count.
    if (I >= Points.size())
    {
        Split.Below = Points;
        Split.Above.push_back(Points.back());
        return Split;
    }
    Split.Below.assign(Points.begin(), Points.begin() + static_cast<std::ptrdiff_t>(I));
    const FPoint3& P0 = Points[I - 1];
    const FPoint3& P1 = Points[I];
    // A point at the height, or a level segment (no height to interpolate over), splits at point I.
    if (P1.Z == Zc || P1.Z == P0.Z)
    {
        Split.Below.push_back(P1);
        Split.Above.push_back(P1);
        Split.Above.insert(Split.Above.end(), Points.begin() + static_cast<std::ptrdiff_t>(I + 1), Points.end());
        return Split;
    }
    const double T = (Zc - P0.Z) / (P1.Z - P0.Z);
    const FPoint3 Cut{P0.X + (P1.X - P0.X) * T, P0.Y + T * (P1.Y - P0.Y), P0.Z + (P1.Z - P0.Z) * T};
    Split.Below.push_back(Cut);
    Split.Above.push_back(Cut);
    Split.Above.insert(Split.Above.end(), Points.begin() + static_cast<std::ptrdiff_t>(I), Points.end());
    return Split;
}

double FindWaterlineCrossing(const FPolyline& Points, const FLinesToModel& Transform)
{
    if (Points.empty())
    {
        return 0.0;
    }
    // Height above the design waterline, table units.
    const auto D = [&](const FPoint3& P) { return (-Transform.WaterlineZ0 - P.X * Transform.WaterlineSlope) + P.Z; };
    for (std::size_t I = 1; I < Points.size(); ++I)
    {
        const double D0 = D(Points[I - 1]), D1 = D(Points[I]);
        // Takes the first upward crossing only. D0 <= 0 < D1 makes D0 - D1 strictly negative; D0 =
        // -1 and D1 = 3 give the fraction 0.25. A line that never crosses falls back to the x of
        // its first point.
        if (D0 <= 0.0 && D1 > 0.0)
        {
            return (Points[I].X - Points[I - 1].X) * D0 / (D0 - D1) + Points[I - 1].X;
        }
    }
    return Points[0].X;
}

// Returns K + 1 points at equal distances along the line, with both ends copied exactly when K is
// at least 1. An empty line gives K + 1 zero points and a single point gives K + 1 copies, so
// callers can rely on the count.
FPolyline ResampleByArcLength(const FPolyline& Points, int32_t K)
{
    if (K < 0)
    {
        return {};
    }
    const std::size_t N = Points.size();
    FPolyline Out(static_cast<std::size_t>(K) + 1, N > 0 ? Points[0] : FPoint3{});
    if (N <= 1)
    {
        return Out;
    }
    std::vector<double> Cumulative(N, 0.0);
    for (std::size_t I = 1; I < N; ++I)
    {
        Cumulative[I] = Cumulative[I - 1] + Distance(Points[I - 1], Points[I]);
    }
    const double Total = Cumulative[N - 1];
    // S is the segment's end point and only moves forward, because the targets grow with Q.
    // Segments of length 1 and 3 with K = 2 give a target of 2, found in the second segment at (2
    // - 1) / 3. A segment of zero length uses F = 0 to avoid dividing by it.
    std::size_t S = 1;
    for (int32_t Q = 1; Q < K; ++Q)
    {
        const double Target = (Q * Total) / K;
        while (S + 1 < N && Target > Cumulative[S])
        {
            ++S;
        }
        const double Segment = Cumulative[S] - Cumulative[S - 1];
        const double F = Segment > 0.0 ? (Target - Cumulative[S - 1]) / Segment : 0.0;
        Out[static_cast<std::size_t>(Q)] = Lerp(Points[S - 1], Points[S], F);
    }
    Out[static_cast<std::size_t>(K)] = Points[N - 1];
    return Out;
}

// Returns N + 1 points, as ResampleByArcLength would, but with the first corners unmoved. For N =
// 10, M is 3: two points are kept and the tail from the third onwards is resampled into 8
// intervals, 9 points, making 11.
FPolyline ResampleKeepingKeel(const FPolyline& Points, int32_t N)
{
    if (N < 0)
    {
        return {};
    }
    // The keel's centre and corner points stay where they are (m - 1 of them); a short polyline
    // repeats its last point instead of reading past its end.
    const int32_t M = std::max(1, std::min(N, 3));
    const std::size_t Kept = static_cast<std::size_t>(M - 1);
    const std::size_t Last = Points.empty() ? 0 : Points.size() - 1;
    FPolyline Out;
    Out.reserve(static_cast<std::size_t>(N) + 1);
    for (std::size_t I = 0; I < Kept; ++I)
    {
        Out.push_back(Points.empty() ? FPoint3{} : Points[std::min(I, Last)]);
    }
    const std::size_t TailStart = std::min(Kept, Last);
    // An empty polyline gives an empty tail, which resampling turns into zero points, so the count
    // still holds.
    const FPolyline Tail(Points.begin() + static_cast<std::ptrdiff_t>(Points.empty() ? 0 : TailStart), Points.end());
    const FPolyline Resampled = ResampleByArcLength(Tail, N - M + 1);
    Out.insert(Out.end(), Resampled.begin(), Resampled.end());
    return Out;
}

double InterpolateOffset(const FLineSpan& Curve, double Uq)
{
    return InterpolateAlong(
        Curve, Uq, [](const FLinePoint& P) { return P.U; }, [](const FLinePoint& P) { return P.V; });
}

double InterpolateXAtHeight(const FLineSpan& Curve, double Zq)
{
    return InterpolateAlong(
        Curve, Zq, [](const FLinePoint& P) { return P.V; }, [](const FLinePoint& P) { return P.U; });
}

double PchipSlope(const std::vector<double>& Knots, const std::vector<double>& Values, int32_t Index)
{
    const int32_t N = static_cast<int32_t>(std::min(Knots.size(), Values.size()));
    if (N < 2 || Index < 0 || Index >= N)
    {
        return 0.0;
    }
    const auto& T = Knots;
    const auto& Y = Values;
    // The end knots have one neighbour and take the plain slope of their only interval.
    if (Index == 0)
    {
        return (Y[1] - Y[0]) / (T[1] - T[0]);
    }
    if (Index == N - 1)
    {
        return (Y[N - 1] - Y[N - 2]) / (T[N - 1] - T[N - 2]);
    }
    const double Hl = T[Index] - T[Index - 1];
    const double Hr = T[Index + 1] - T[Index];
    const double Dl = (Y[Index] - Y[Index - 1]) / Hl;
    const double Dr = (Y[Index + 1] - Y[Index]) / Hr;
    // Slopes of opposite sign, or a flat side, mean a local extreme or a level stretch. A zero
    // tangent there keeps the curve from overshooting the data.
    if (!(Dr * Dl > 0.0))
    {
        return 0.0;
    }
    // A weighted harmonic mean, which leans towards the gentler side. With equal spacing and
    // slopes 1 and 3 it gives 6 / (3 + 1) = 1.5, where the plain mean would be 2.
    return 3.0 * (Hl + Hr) / ((Hl + 2.0 * Hr) / Dl + (2.0 * Hl + Hr) / Dr);
}

double EvaluatePchip(const std::vector<double>& Knots, const std::vector<double>& Values, double X)
{
    const std::size_t N = std::min(Knots.size(), Values.size());
    if (N == 0)
    {
        return 0.0;
    }
    // Outside the knots the end values are held. The negated comparison also sends an X that is
    // not a number to the first value.
    if (N == 1 || !(X > Knots[0]))
    {
        return Values[0];
    }
    if (X >= Knots[N - 1])
    {
        return Values[N - 1];
    }
    // Finds the first knot beyond X. The tests above leave X strictly between the first and last
    // knots, so with ascending knots K runs from 1 to N - 1 and H is positive even where knots
    // repeat.
    const std::size_t K = static_cast<std::size_t>(
        std::upper_bound(Knots.begin(), Knots.begin() + static_cast<std::ptrdiff_t>(N), X) - Knots.begin());
    const double H = Knots[K] - Knots[K - 1];
    const double S = (X - Knots[K - 1]) / H;
    const double S2 = S * S;
    const double S3 = S2 * S;
    const double M0 = PchipSlope(Knots, Values, static_cast<int32_t>(K - 1));
    const double M1 = PchipSlope(Knots, Values, static_cast<int32_t>(K));
    // Cubic Hermite form: values and tangents are matched at both knots. Halfway along, each value
    // weighs 0.5 and the tangents add H * (M0 - M1) / 8.
    return Values[K - 1] * (2.0 * S3 - 3.0 * S2 + 1.0) + Values[K] * (3.0 * S2 - 2.0 * S3) +
           H * M0 * (S3 - 2.0 * S2 + S) + H * M1 * (S3 - S2);
}

// Turns the lines table into sections split at the deck, each tagged with its parameter along the
// boat. Both end sections are built first, because their waterline crossings set the scale on
// which the stations between them are placed.
FHullSectionList BuildHullSections(const FHullLinesTable& Table, const FLinesToModel& Transform, int32_t LowerIntervals,
                                   int32_t UpperIntervals)
{
    const FDeckLine Deck = MakeDeckLine(Table);
    const FPolyline Aft = BuildAftEndSection(Table);
    const FPolyline Forward = BuildForwardEndSection(Table);
    // Each end section is cut at one deck height, read at the x of its foot. The first point
    // exists because AppendRising accepts the first two unconditionally.
    const FPolylineSplit AftSplit = SplitPolylineAtHeight(Aft, EvaluatePchip(Deck.Knots, Deck.Heights, Aft[0].X));
    const double ForwardDeckZ = EvaluatePchip(Deck.Knots, Deck.Heights, Forward[0].X);
    const FPolylineSplit ForwardSplit = SplitPolylineAtHeight(Forward, ForwardDeckZ);

    // The section parameter runs from the aft to the forward crossing of the design waterline.
    const double Ha = FindWaterlineCrossing(AftSplit.Below, Transform);
    const double Hf = FindWaterlineCrossing(ForwardSplit.Below, Transform);

    FHullSectionList Result;
    Result.ForwardDeckZ = ForwardDeckZ;
    Result.Sections.push_back(MakeLoftSection(0.0, AftSplit, LowerIntervals, UpperIntervals));
    for (uint64_t I = 0; I < Table.Stations.Count; ++I)
    {
        const FHullStation& Station = Table.Stations[I];
        // With crossings at 2 and 42, a station at x = 12 gets V = 0.25. The crossings must
        // differ, and stations must be listed from aft forward for the parameters to ascend as
        // EvaluatePchip needs.
        const double V = (Station.X - Ha) / (Hf - Ha);
        // The end sections already hold 0 and 1, so a station at or beyond them would repeat or
        // disorder the knots.
        if (!(V > 0.0 && V < 1.0))
        {
            continue;
        }
        const FPolylineSplit Split =
            SplitPolylineAtHeight(StationPolyline(Table, Station), EvaluatePchip(Deck.Knots, Deck.Heights, Station.X));
        Result.Sections.push_back(MakeLoftSection(V, Split, LowerIntervals, UpperIntervals));
    }
    Result.Sections.push_back(MakeLoftSection(1.0, ForwardSplit, LowerIntervals, UpperIntervals));
    return Result;
}

// Lofts one part by taking the points of equal index from the sections and running a curve through
// them lengthwise. The result is indexed by section first and point second. No sections at all
// gives a grid of zero points.
FSectionGrid LoftSections(const std::vector<FLoftSection>& Sections, ELoftPart Part, int32_t Intervals,
                          int32_t SectionIntervals)
{
    // At least one section interval is required because V divides by SectionIntervals below.
    if (Intervals < 0 || SectionIntervals < 1)
    {
        return {};
    }
    const std::size_t PointCount = static_cast<std::size_t>(Intervals) + 1;
    FSectionGrid Grid(static_cast<std::size_t>(SectionIntervals) + 1, FPolyline(PointCount));
    std::vector<double> Knots, Xs, Ys, Zs;
    for (const FLoftSection& Section : Sections)
    {
        Knots.push_back(Section.V);
    }
    for (std::size_t I = 0; I < PointCount; ++I)
    {
        Xs.clear();
        Ys.clear();
        Zs.clear();
        for (const FLoftSection& Section : Sections)
        {
            const FPolyline& Points = Part == ELoftPart::Lower ? Section.Lower : Section.Upper;
            // A section with too few points contributes the origin rather than being read past its
            // end, so equal counts matter for the shape.
            const FPoint3 P = I < Points.size() ? Points[I] : FPoint3{};
            Xs.push_back(P.X);
            Ys.push_back(P.Y);
            Zs.push_back(P.Z);
        }
        for (int32_t J = 0; J <= SectionIntervals; ++J)
        {
            // V is exactly 0 at the first row and 1 at the last, where EvaluatePchip returns the
            // end values, so the end sections come through unchanged.
            const double V = static_cast<double>(J) / SectionIntervals;
            Grid[static_cast<std::size_t>(J)][I] =
                FPoint3{EvaluatePchip(Knots, Xs, V), EvaluatePchip(Knots, Ys, V), EvaluatePchip(Knots, Zs, V)};
        }
    }
    return Grid;
}

// Only the returned copy is in the model frame; the argument stays in table units.
FSectionGrid SectionsToModelFrame(const FSectionGrid& Sections, const FLinesToModel& Transform)
{
    FSectionGrid Model = Sections;
    for (FPolyline& Section : Model)
    {
        for (FPoint3& P : Section)
        {
            P = ToModelFrame(Transform, P);
        }
    }
    return Model;
}
