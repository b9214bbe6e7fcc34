/*
 * Checks the steps that turn a table of hull lines into lofted grids of points, from single
 * lookups up to the full chain. The table yields two end sections; these are split at deck height,
 * resampled to fixed point counts and placed by a parameter running from 0 aft to 1 forward, and
 * lofting then fills a regular grid between them. Only after that are points moved into the model
 * frame, where the waterline lies at height 0. Many expected numbers are pinned to the built-in
 * table, so changing its data means changing them too. The remaining tests feed empty, level,
 * repeated or NaN input and expect defined results.
 */
#include "Lofting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool IsFinite(const FPoint3& P)
{
    return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z);
}

// With Tol 0 the coordinates must match exactly, which the tests use for points that should be
// passed through rather than recomputed. A NaN coordinate fails at any tolerance.
void ExpectPoint(const FPoint3& P, const FPoint3& Q, double Tol, const char* What)
{
    EXPECT_NEAR(P.X, Q.X, Tol) << What;
    EXPECT_NEAR(P.Y, Q.Y, Tol) << What;
    EXPECT_NEAR(P.Z, Q.Z, Tol) << What;
}

TEST(Lofting, LevelAndScaleTransform)
{
    const FLinesToModel M = MakeLinesToModel(GetHullLinesTable());
    // The trim angle is the arctangent of the waterline slope: with m = -0.0434, the cosine is 1 /
    // sqrt(1 + m * m) = 0.99906 and the sine is m times that, -0.04336.
    EXPECT_DOUBLE_EQ(M.CosTrim, 0.99905954833951);
    EXPECT_DOUBLE_EQ(M.SinTrim, -0.043359184397934736);
    EXPECT_DOUBLE_EQ(std::atan2(M.SinTrim, M.CosTrim), -0.04337278191885151);
    EXPECT_DOUBLE_EQ(M.Scale, 0.20405020920502093);
    EXPECT_NEAR(M.WaterlineSlope, -0.0434, 1e-15);
    EXPECT_NEAR(M.WaterlineZ0, 0.0, 1e-15);

    // Trim turns points in the X-Z plane only, so a purely sideways offset is scaled and picks up
    // no X or Z, not even a rounding error.
    const FPoint3 Side = ToModelFrame(M, {0, 3, 0});
    EXPECT_EQ(Side.X, 0.0);
    EXPECT_EQ(Side.Y, 3 * M.Scale);
    EXPECT_EQ(Side.Z, 0.0);
    const FHullLinesTable& T = GetHullLinesTable();
    // Levelling means that both ends of the drawn waterline land at model height 0. Their U is the
    // X and their V the Z of the lines frame.
    for (const FLinePoint& End : {T.WaterlineAft, T.WaterlineFwd})
    {
        EXPECT_NEAR(ToModelFrame(M, {End.U, 0, End.V}).Z, 0.0, 1e-14) << End.U;
    }
}

TEST(Lofting, EndSections)
{
    const FHullLinesTable& T = GetHullLinesTable();
    const FPolyline Aft = BuildAftEndSection(T);
    const FPolyline Forward = BuildForwardEndSection(T);
    ASSERT_EQ(Aft.size(), 38u);
    ASSERT_EQ(Forward.size(), 23u);
    ExpectPoint(Aft.front(), {-32.79, 0, -9.64}, 0, "aft heel");
    ExpectPoint(Aft[1], {-32.79, 0.37, -9.64}, 0, "aft keel corner");
    ExpectPoint(Aft.back(), {-36.95, 5.43, 9.83}, 0, "aft top");
    ExpectPoint(Forward[1], {17.1, 0.33, -9.64}, 0, "stem foot corner");
    ExpectPoint(Forward.back(), {20.541818181818186, 0.44, 9}, 1e-14, "stem head");
    // The walk starts at 2 because points 0 and 1, the centre and corner of the keel bottom, share
    // one height. From point 1 upward the height must strictly rise.
    for (const FPolyline* Section : {&Aft, &Forward})
    {
        for (std::size_t I = 2; I < Section->size(); ++I)
        {
            EXPECT_GT((*Section)[I].Z, (*Section)[I - 1].Z) << I;
        }
    }
}

TEST(Lofting, StemHeadOfALevelRabbetEndKeepsItsX)
{
    // A copy, so that replacing the rabbet here leaves the shared table as it is for the other
    // tests.
    FHullLinesTable T = GetHullLinesTable();
    // The last two points have the same height 2, so a slope of X over height between them would
    // divide by zero. The head must then sit at height 9 directly above the last point, at X 20.
    const FLinePoint Rabbet[] = {{17.0, -6.0}, {19.0, 2.0}, {20.0, 2.0}};
    T.StemRabbet = FLineSpan{Rabbet, 3};
    const FPolyline Forward = BuildForwardEndSection(T);
    ASSERT_EQ(Forward.size(), 5u);
    EXPECT_EQ(Forward.back().X, 20.0);
    EXPECT_EQ(Forward.back().Z, 9.0);
}

TEST(Lofting, SectionParameterFromTheWaterlineCrossings)
{
    const FHullLinesTable& T = GetHullLinesTable();
    const FLinesToModel M = MakeLinesToModel(T);
    // The cut heights 5.23 and 4.31 are the deck heights at the aft and forward ends. Only the
    // part below the deck is searched for the waterline.
    const double Ha = FindWaterlineCrossing(SplitPolylineAtHeight(BuildAftEndSection(T), 5.23).Below, M);
    const double Hf = FindWaterlineCrossing(SplitPolylineAtHeight(BuildForwardEndSection(T), 4.31).Below, M);
    EXPECT_DOUBLE_EQ(Ha, -32.37135607761532);
    EXPECT_DOUBLE_EQ(Hf, 19.898903304722374);

    // 16 and 5 are numbers of steps, so each section has 17 lower and 6 upper points. Equal counts
    // in all sections are what lets lofting join points of the same index.
    const FHullSectionList S = BuildHullSections(T, M, 16, 5);
    ASSERT_EQ(S.Sections.size(), 20u);
    EXPECT_DOUBLE_EQ(S.ForwardDeckZ, 4.31);
    EXPECT_EQ(S.Sections.front().V, 0.0);
    EXPECT_EQ(S.Sections.back().V, 1.0);
    EXPECT_DOUBLE_EQ(S.Sections[1].V, 0.04154094705619592);
    EXPECT_DOUBLE_EQ(S.Sections[12].V, 0.6193073548924021);
    EXPECT_DOUBLE_EQ(S.Sections[18].V, 0.9340178651210641);
    for (const FLoftSection& Section : S.Sections)
    {
        ASSERT_EQ(Section.Lower.size(), 17u);
        ASSERT_EQ(Section.Upper.size(), 6u);
        // The deck-line point is shared by the two parts.
        EXPECT_EQ(Section.Lower.back().Z, Section.Upper.front().Z);
        EXPECT_EQ(Section.Lower.back().Y, Section.Upper.front().Y);
    }
}

TEST(Lofting, WaterlineCrossingWithoutRiseTakesTheFirstPoint)
{
    const FLinesToModel M = MakeLinesToModel(GetHullLinesTable());
    // The heights go from -3 up to -2 and down to -5, staying below the waterline near 0. With no
    // crossing to interpolate, the X of the first point is returned, and 0 for an empty list.
    EXPECT_EQ(FindWaterlineCrossing({{2, 0, -3}, {3, 0, -2}, {4, 0, -5}}, M), 2.0);
    EXPECT_EQ(FindWaterlineCrossing({}, M), 0.0);
}

TEST(Lofting, PchipOverTheDeckLine)
{
    const FHullLinesTable& T = GetHullLinesTable();
    std::vector<double> X, Z;
    for (uint64_t I = 0; I < T.DeckLine.Count; ++I)
    {
        X.push_back(T.DeckLine[I].U);
        Z.push_back(T.DeckLine[I].V);
    }
    EXPECT_EQ(EvaluatePchip(X, Z, -32.79), 5.23);
    EXPECT_EQ(EvaluatePchip(X, Z, 17.1), 4.31);
    // A NaN query must come back as an ordinary deck height instead of spreading NaN into the
    // sections.
    EXPECT_EQ(EvaluatePchip(X, Z, NaN), 5.23);
    for (std::size_t I = 0; I < X.size(); ++I)
    {
        EXPECT_DOUBLE_EQ(EvaluatePchip(X, Z, X[I]), Z[I]) << I;
    }
    // Monotone: between two knots the value stays between their values.
    for (std::size_t I = 0; I + 1 < X.size(); ++I)
    {
        // Midpoints are sampled because a plain cubic would be free to overshoot there. The 1e-12
        // slack covers rounding only.
        const double Mid = EvaluatePchip(X, Z, 0.5 * (X[I] + X[I + 1]));
        EXPECT_GE(Mid, std::min(Z[I], Z[I + 1]) - 1e-12) << I;
        EXPECT_LE(Mid, std::max(Z[I], Z[I + 1]) + 1e-12) << I;
    }
}

TEST(Lofting, PchipDegenerateInputs)
{
    EXPECT_EQ(EvaluatePchip({}, {}, 1.0), 0.0);
    // A single knot acts as a constant, whatever the query.
    EXPECT_EQ(EvaluatePchip({1.0}, {7.0}, 3.0), 7.0);
    // The shorter of the two lists decides.
    EXPECT_EQ(EvaluatePchip({0.0, 1.0, 2.0}, {4.0, 6.0}, 5.0), 6.0);
    // Exact cubic Hermite reproduction of a straight line.
    EXPECT_DOUBLE_EQ(EvaluatePchip({0.0, 1.0, 3.0}, {1.0, 3.0, 7.0}, 2.0), 5.0);
}

// One knot slope to check: T holds the knot positions, Y the values there, and Index picks the
// knot whose slope is expected.
struct FSlopeCase
{
    const char* Name;
    std::vector<double> T, Y;
    int32_t Index;
    double Slope;
};

TEST(Lofting, PchipSlopes)
{
    // Interior slopes are a harmonic mean of the two neighbouring secants, each weighted by the
    // spacings. For knots 0, 1, 3 with values 0, 1, 5 the secants are 1 and 2, the weights 2 * 2 +
    // 1 = 5 and 2 + 2 * 1 = 4, giving 9 / (5 / 1 + 4 / 2) = 9 / 7. Where the secants differ in
    // sign or one is flat the slope is 0, which keeps the curve from overshooting.
    const FSlopeCase Cases[] = {
        {"first knot: one-sided secant", {0, 1, 3}, {0, 2, 3}, 0, 2.0},
        {"last knot: one-sided secant", {0, 1, 3}, {0, 2, 3}, 2, 0.5},
        {"opposite secants", {0, 1, 2}, {0, 1, 0}, 1, 0.0},
        {"flat neighbour", {0, 1, 2}, {0, 1, 1}, 1, 0.0},
        {"weighted harmonic mean", {0, 1, 2}, {0, 1, 3}, 1, 4.0 / 3.0},
        {"unequal spacing", {0, 1, 3}, {0, 1, 5}, 1, 3.0 * 3.0 / (5.0 / 1.0 + 4.0 / 2.0)},
        {"too few knots", {0}, {1}, 0, 0.0},
    };
    for (const FSlopeCase& C : Cases)
    {
        EXPECT_DOUBLE_EQ(PchipSlope(C.T, C.Y, C.Index), C.Slope) << C.Name;
    }
}

TEST(Lofting, PiecewiseLinearLookups)
{
    // Two points share U = 2, so the curve jumps from 14 to 20 there. A query at 2 gets 14 from
    // the segment that ends there, while 3 lies halfway from 20 to 18 and gets 19.
    const FLinePoint Points[] = {{0, 10}, {2, 14}, {2, 20}, {4, 18}};
    const FLineSpan Curve{Points, 4};
    struct FCase
    {
        double U, V;
    };
    // A segment of equal U is passed over; outside the curve the nearer end, the first on a tie.
    const FCase Cases[] = {{0, 10}, {1, 12}, {2, 14}, {3, 19}, {4, 18}, {-5, 10}, {9, 18}};
    for (const FCase& C : Cases)
    {
        EXPECT_DOUBLE_EQ(InterpolateOffset(Curve, C.U), C.V) << C.U;
    }
    // Both ends hold 5, so this pins a finite answer for a NaN query without depending on which
    // end is chosen.
    const FLinePoint Tie[] = {{0, 5}, {1, 5}};
    EXPECT_EQ(InterpolateOffset(FLineSpan{Tie, 2}, NaN), 5.0);
    const FLinePoint Ends[] = {{3, 0}, {7, 2}};
    // The lookup runs the other way here, from V to U: height 1 is halfway between 0 and 2, hence
    // halfway between 3 and 7. Height -1 is below the curve and takes the nearer end.
    EXPECT_EQ(InterpolateXAtHeight(FLineSpan{Ends, 2}, 1.0), 5.0);
    EXPECT_EQ(InterpolateXAtHeight(FLineSpan{Ends, 2}, -1.0), 3.0);
    EXPECT_EQ(InterpolateOffset(FLineSpan{}, 1.0), 0.0);
}

// The split point belongs to both halves, so it is counted in BelowCount and in AboveCount and
// must be the last point below and the first above.
struct FSplitCase
{
    const char* Name;
    FPolyline Points;
    double Zc;
    std::size_t BelowCount, AboveCount;
    FPoint3 SplitPoint;
};

TEST(Lofting, SplitPolylineAtHeight)
{
    const FPolyline Line = {{0, 0, 0}, {0, 1, 2}, {2, 3, 4}, {4, 5, 6}};
    // The cut is made on the segment ending at the first point, from index 1 on, that reaches the
    // height. Height -1 therefore extends the first segment backwards: t = (-1 - 0) / (2 - 0) =
    // -0.5 gives (0, -0.5, -1). A cut exactly on a point reuses it without a duplicate, and a
    // level segment, having no rise to divide by, yields its end point.
    const FSplitCase Cases[] = {
        {"between points", Line, 3, 3, 3, {1, 2, 3}},
        {"on a point", Line, 4, 3, 2, {2, 3, 4}},
        {"above every point", Line, 9, 4, 1, {4, 5, 6}},
        {"point 0 is never tested", Line, -1, 2, 4, {0, -0.5, -1}},
        {"single point", {{1, 2, 3}}, 5, 1, 1, {1, 2, 3}},
        {"level first segment", {{0, 0, 5}, {1, 0, 5}, {2, 0, 8}}, 3, 2, 2, {1, 0, 5}},
        {"level segment at the height", {{0, 0, 1}, {1, 0, 3}, {2, 0, 3}}, 3, 2, 2, {1, 0, 3}},
    };
    for (const FSplitCase& C : Cases)
    {
        const FPolylineSplit S = SplitPolylineAtHeight(C.Points, C.Zc);
        // These counts are asserted, not just expected, because back() and front() below need
        // non-empty halves.
        ASSERT_EQ(S.Below.size(), C.BelowCount) << C.Name;
        ASSERT_EQ(S.Above.size(), C.AboveCount) << C.Name;
        ExpectPoint(S.Below.back(), C.SplitPoint, 1e-15, C.Name);
        ExpectPoint(S.Above.front(), C.SplitPoint, 1e-15, C.Name);
        for (const FPoint3& P : S.Below)
        {
            EXPECT_TRUE(IsFinite(P)) << C.Name;
        }
        for (const FPoint3& P : S.Above)
        {
            EXPECT_TRUE(IsFinite(P)) << C.Name;
        }
    }
    const FPolylineSplit Empty = SplitPolylineAtHeight({}, 1.0);
    EXPECT_TRUE(Empty.Below.empty());
    EXPECT_TRUE(Empty.Above.empty());
}

TEST(Lofting, ResampleByArcLength)
{
    const FPolyline Single = ResampleByArcLength({{1, 2, 3}}, 5);
    ASSERT_EQ(Single.size(), 6u);
    for (const FPoint3& P : Single)
    {
        ExpectPoint(P, {1, 2, 3}, 0, "single point");
    }
    // The count is again in steps: 4 steps give 5 points, each (1, 0, 2) further on.
    const FPolyline Two = ResampleByArcLength({{0, 0, 0}, {4, 0, 8}}, 4);
    ASSERT_EQ(Two.size(), 5u);
    for (int Q = 0; Q <= 4; ++Q)
    {
        ExpectPoint(Two[static_cast<std::size_t>(Q)], {Q * 1.0, 0, Q * 2.0}, 1e-15, "two points");
    }
    // Equal steps along a bent line, and a repeated point (a segment of no length) is harmless.
    const FPolyline Bent = ResampleByArcLength({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 3}}, 3);
    // The total length is 3 + 3 = 6, so three steps of 2 each put the points at lengths 2, 4 and
    // 6. Length 4 is 1 past the bend, hence (3, 0, 1).
    ASSERT_EQ(Bent.size(), 4u);
    ExpectPoint(Bent[1], {2, 0, 0}, 1e-15, "bent 1");
    ExpectPoint(Bent[2], {3, 0, 1}, 1e-15, "bent 2");
    ExpectPoint(Bent[3], {3, 0, 3}, 0, "bent 3");
    const FPolyline Collapsed = ResampleByArcLength({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 4);
    for (const FPoint3& P : Collapsed)
    {
        ExpectPoint(P, {1, 1, 1}, 0, "collapsed");
    }
    // Empty input still fills the requested n + 1 places, so callers can index the result by step.
    const FPolyline None = ResampleByArcLength({}, 3);
    ASSERT_EQ(None.size(), 4u);
    for (const FPoint3& P : None)
    {
        EXPECT_TRUE(IsFinite(P));
    }
    // Zero steps leave a single point, and a negative step count gives an empty list.
    ASSERT_EQ(ResampleByArcLength({{0, 0, 0}, {1, 0, 0}}, 0).size(), 1u);
    EXPECT_TRUE(ResampleByArcLength({{0, 0, 0}}, -1).empty());
}

TEST(Lofting, ResampleKeepingKeel)
{
    const FPolyline Section = {{0, 0, -10}, {0, 0.4, -10}, {0, 0.4, -8}, {0, 2, -4}, {0, 3, 0}};
    // The section is about 10.83 long, so 16 even steps of 0.68 would skip the keel corner at 0.4.
    // The first three points are kept instead, and the remaining 14 steps run from the keel top to
    // the deck.
    const FPolyline Out = ResampleKeepingKeel(Section, 16);
    ASSERT_EQ(Out.size(), 17u);
    ExpectPoint(Out[0], Section[0], 0, "keel centre");
    ExpectPoint(Out[1], Section[1], 0, "keel corner");
    ExpectPoint(Out[2], Section[2], 0, "keel top");
    ExpectPoint(Out[16], Section[4], 0, "deck");
    // Short polylines still give n + 1 finite points and never read past their end.
    for (std::size_t Count = 0; Count <= 3; ++Count)
    {
        const FPolyline Short(Section.begin(), Section.begin() + static_cast<std::ptrdiff_t>(Count));
        // With 1 or 2 steps there is no room for the three kept points plus a run to the deck, and
        // the size must still be n + 1.
        for (const int32_t N : {1, 2, 3, 16})
        {
            const FPolyline R = ResampleKeepingKeel(Short, N);
            ASSERT_EQ(R.size(), static_cast<std::size_t>(N) + 1) << Count << " " << N;
            for (const FPoint3& P : R)
            {
                EXPECT_TRUE(IsFinite(P)) << Count << " " << N;
            }
        }
    }
}

TEST(Lofting, LoftedGridsMatchTheEndSections)
{
    const FHullLinesTable& T = GetHullLinesTable();
    const FLinesToModel M = MakeLinesToModel(T);
    const FHullSectionList S = BuildHullSections(T, M, 16, 5);
    // 34 steps give 35 sections, indexed by section first and by point second.
    const FSectionGrid Lower = LoftSections(S.Sections, ELoftPart::Lower, 16, 34);
    const FSectionGrid Upper = LoftSections(S.Sections, ELoftPart::Upper, 5, 34);
    ASSERT_EQ(Lower.size(), 35u);
    ASSERT_EQ(Upper.size(), 35u);
    for (std::size_t I = 0; I < 17; ++I)
    {
        // The first and last grid rows must reproduce the end sections exactly, otherwise the
        // lofted surface would not meet them.
        ExpectPoint(Lower[0][I], S.Sections.front().Lower[I], 0, "aft lower");
        ExpectPoint(Lower[34][I], S.Sections.back().Lower[I], 0, "forward lower");
    }
    for (std::size_t I = 0; I < 6; ++I)
    {
        ExpectPoint(Upper[0][I], S.Sections.front().Upper[I], 0, "aft upper");
        ExpectPoint(Upper[34][I], S.Sections.back().Upper[I], 0, "forward upper");
    }
    const FSectionGrid LowerModel = SectionsToModelFrame(Lower, M);
    const FSectionGrid UpperModel = SectionsToModelFrame(Upper, M);
    ExpectPoint(LowerModel[0][0], ToModelFrame(M, {-32.79, 0, -9.64}), 0, "heel");
    ExpectPoint(UpperModel[0][5], ToModelFrame(M, {-36.95, 5.43, 9.83}), 1e-15, "transom corner");
    for (const FSectionGrid* Grid : {&LowerModel, &UpperModel})
    {
        for (const FPolyline& Section : *Grid)
        {
            for (const FPoint3& P : Section)
            {
                ASSERT_TRUE(IsFinite(P));
                // The grids describe one half of the hull, so no point may stray across the
                // centreline.
                EXPECT_GE(P.Y, 0.0);
            }
        }
    }
}
} // namespace
