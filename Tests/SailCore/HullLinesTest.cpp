/*
 * Pins the curves and stations that GetHullLinesTable returns to literal values and to one
 * another. A case table gives the point count and end points of the curves, and the other tests
 * check that heights rise, how each station's offsets are laid out, and where two curves share a
 * point. Stored values are compared exactly, while figures that come out of arithmetic get a
 * tolerance.
 */
#include "HullLines.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FCurveCase
{
    const char* Name;
    FLineSpan Curve;
    uint64_t Count;
    FLinePoint First, Last;
};

TEST(HullLines, CurvesHaveTheirPointsAndEnds)
{
    const FHullLinesTable& T = GetHullLinesTable();
    const FCurveCase Cases[] = {
        {"StemFace", T.StemFace, 54, {17.1, -9.64}, {22.1, 10.07}},
        {"SternProfile", T.SternProfile, 29, {-32.79, -9.64}, {-37.65, 10.64}},
        {"Sheer", T.Sheer, 20, {-36.95, 9.83}, {20.67, 9}},
        {"RudderOutline", T.RudderOutline, 15, {-32.79, -9.64}, {-33.96, 4.51}},
        {"StemRabbet", T.StemRabbet, 28, {12.75, -8.26}, {20.53, 8.09}},
        {"SternpostInnerLine", T.SternpostInnerLine, 20, {-33.2, 3.95}, {-30.69, -8.27}},
        {"SternpostRabbet", T.SternpostRabbet, 21, {-32.61, 3.62}, {-30.36, -8.05}},
        {"AftEdgeLower", T.AftEdgeLower, 18, {-0.77, 0.46}, {3.6, 6.92}},
        {"AftEdgeCounter", T.AftEdgeCounter, 10, {3.65, 6.92}, {6, 5.85}},
        {"AftEdgeTransom", T.AftEdgeTransom, 13, {6.15, 5.85}, {9.78, 5.43}},
        {"TransomCrown", T.TransomCrown, 10, {9.78, 5.43}, {10.53, 0}},
        {"TransomLowerEdge", T.TransomLowerEdge, 9, {6, 5.85}, {6.43, 0}},
        {"CounterRabbet", T.CounterRabbet, 9, {-36.65, 6.38}, {-32.61, 3.62}},
        {"TransomSideEdge", T.TransomSideEdge, 9, {-36.95, 9.83}, {-35.88, 6.04}},
        {"DeckLine", T.DeckLine, 18, {-30.2, 5.23}, {16.45, 4.31}},
    };
    for (const FCurveCase& C : Cases)
    {
        // An assertion, so that a curve of the wrong length, above all an empty one, ends the test
        // before its first and last points are read.
        ASSERT_EQ(C.Curve.Count, C.Count) << C.Name;
        EXPECT_EQ(C.Curve[0].U, C.First.U) << C.Name;
        EXPECT_EQ(C.Curve[0].V, C.First.V) << C.Name;
        EXPECT_EQ(C.Curve.Last().U, C.Last.U) << C.Name;
        EXPECT_EQ(C.Curve.Last().V, C.Last.V) << C.Name;
    }
}

TEST(HullLines, RisingCurvesRise)
{
    const FHullLinesTable& T = GetHullLinesTable();
    for (const FLineSpan* Curve : {&T.StemFace, &T.StemRabbet})
    {
        for (uint64_t I = 1; I < Curve->Count; ++I)
        {
            // Strict, so two neighbouring points at equal height fail and each height belongs to
            // one point of the curve.
            EXPECT_GT((*Curve)[I].V, (*Curve)[I - 1].V) << I;
        }
    }
}

TEST(HullLines, StationsRunAftToForwardOnTheDeckLine)
{
    const FHullLinesTable& T = GetHullLinesTable();
    // The loop indexes Labels and DeckLine by station number, and both hold 18 entries, so a
    // longer list has to stop here.
    ASSERT_EQ(T.Stations.Count, 18u);
    const char* Labels[] = {"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "M", "A", "B", "C", "D", "E", "F"};
    for (uint64_t I = 0; I < T.Stations.Count; ++I)
    {
        const FHullStation& S = T.Stations[I];
        const std::string Label = S.Label;
        EXPECT_EQ(Label, Labels[I]);
        EXPECT_EQ(S.X, T.DeckLine[I].U) << Label;
        const bool bTall = Label == "11" || Label == "10" || Label == "9" || Label == "E" || Label == "F";
        EXPECT_EQ(S.Offsets.Count, bTall ? 20u : 19u) << Label;
        // Keel bottom on the centreline, its corner, the keel top, then rising heights.
        EXPECT_EQ(S.Offsets[0].U, -9.64) << Label;
        EXPECT_EQ(S.Offsets[0].V, 0.0) << Label;
        EXPECT_EQ(S.Offsets[1].U, -9.64) << Label;
        EXPECT_EQ(S.Offsets[1].V, S.Offsets[2].V) << Label;
        // Offsets 0 and 1 share the height -9.64, so the strict rise can start only at 2, where
        // the keel top is compared with the keel bottom.
        for (uint64_t K = 2; K < S.Offsets.Count; ++K)
        {
            EXPECT_GT(S.Offsets[K].U, S.Offsets[K - 1].U) << Label << " " << K;
        }
        if (I > 0)
        {
            EXPECT_GT(S.X, T.Stations[I - 1].X);
        }
    }
    // Station M is the origin of X, so with the strict order above the eleven numbered stations
    // have negative X and the lettered ones after it positive X.
    EXPECT_EQ(T.Stations[11].X, 0.0);
}

TEST(HullLines, LengthEndsAndRudderHead)
{
    const FHullLinesTable& T = GetHullLinesTable();
    EXPECT_DOUBLE_EQ(T.StemFace.Last().U - T.SternProfile.Last().U, 59.75);
    // Index 14 is the last of the 15 RudderOutline points, (-33.96, 4.51), and SternProfile must
    // hold that same point at index 11.
    ASSERT_EQ(T.RudderHeadIndex, 14);
    EXPECT_EQ(T.SternProfile[11].U, T.RudderOutline[14].U);
    EXPECT_EQ(T.SternProfile[11].V, T.RudderOutline[14].V);
    // Both ends of the design waterline lie on z = -0.0434 x.
    EXPECT_NEAR(T.WaterlineAft.V, -0.0434 * T.WaterlineAft.U, 1e-15);
    EXPECT_NEAR(T.WaterlineFwd.V, -0.0434 * T.WaterlineFwd.U, 1e-15);
    // Curves that meet must store the same corner to the bit, here (-36.95, 9.83), so moving the
    // end of one means moving the other.
    EXPECT_EQ(T.TransomSideEdge[0].U, T.Sheer[0].U);
    EXPECT_EQ(T.TransomSideEdge[0].V, T.Sheer[0].V);
    EXPECT_EQ(T.CounterRabbet.Last().U, T.SternpostRabbet[0].U);
    EXPECT_EQ(T.CounterRabbet.Last().V, T.SternpostRabbet[0].V);
}
} // namespace
