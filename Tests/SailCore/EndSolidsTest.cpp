/*
 * Checks the triangles that close the hull at its two ends, the sternpost aft and the stem
 * forward. DefaultEnds lofts the lower hull from the lines table, and the tests pass its end
 * sections to AddSternpost and AddStem, then check triangle counts, degenerate triangles, bounds
 * and the returned top point.
 */
#include "EndSolids.h"

#include "MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// LowerTable and Lower are the same lofted grid, first in the frame of the lines table and then in
// the model frame; AddSternpost needs the end section in both.
struct FEnds
{
    FLinesToModel Transform;
    FHullSectionList Sections;
    FSectionGrid LowerTable;
    FSectionGrid Lower;
};

FEnds DefaultEnds()
{
    const FHullLinesTable& T = GetHullLinesTable();
    FEnds E;
    E.Transform = MakeLinesToModel(T);
    E.Sections = BuildHullSections(T, E.Transform, 16, 5);
    // The transform must be ready before this, as the sections and the later conversion both use
    // it.
    E.LowerTable = LoftSections(E.Sections.Sections, ELoftPart::Lower, 16, 34);
    E.Lower = SectionsToModelFrame(E.LowerTable, E.Transform);
    return E;
}

TEST(EndSolids, SternpostTriangles)
{
    const FEnds E = DefaultEnds();
    FTriangleList List;
    AddSternpost(List, GetHullLinesTable(), E.Transform, E.Lower[0], E.LowerTable[0]);
    EXPECT_EQ(List.size(), 119u);
    EXPECT_EQ(MeshChecks::DegenerateCount(List), 0);
    // The post is no wider than the aft end section and reaches no further forward.
    const MeshChecks::FBounds B = MeshChecks::BoundsOf(List);
    // EndX starts at minus infinity because the aft end may lie at negative x; a start at 0 could
    // hide that.
    double EndY = 0.0, EndX = -INFINITY;
    for (const FPoint3& P : E.Lower[0])
    {
        EndY = std::max(EndY, P.Y);
        EndX = std::max(EndX, P.X);
    }
    // Exact equality: the two sides must mirror each other to the bit.
    EXPECT_EQ(B.Min.Y, -B.Max.Y);
    EXPECT_LE(B.Max.Y, EndY);
    EXPECT_LE(B.Max.X, EndX);
}

TEST(EndSolids, HeadOffTheProfileMakesTheWholeProfileTheAftFace)
{
    const FEnds E = DefaultEnds();
    // A copy, so that changing the head index leaves the shared table as it is for other tests.
    FHullLinesTable Table = GetHullLinesTable();
    FTriangleList Default;
    AddSternpost(Default, Table, E.Transform, E.Lower[0], E.LowerTable[0]);
    for (const int32_t Head : {-1, 15, 99})
    {
        Table.RudderHeadIndex = Head;
        FTriangleList List;
        AddSternpost(List, Table, E.Transform, E.Lower[0], E.LowerTable[0]);
        EXPECT_EQ(MeshChecks::DegenerateCount(List), 0) << Head;
        // With the head at 10.64 every point of the aft end is below it and gets a full ring.
        EXPECT_GT(List.size(), Default.size()) << Head;
    }
}

TEST(EndSolids, StemLineAndStem)
{
    const FEnds E = DefaultEnds();
    const FPolylineSplit Line = BuildStemLine(GetHullLinesTable(), E.Sections.ForwardDeckZ);
    // Asserted, not expected, because front() and back() below are undefined on an empty list.
    ASSERT_FALSE(Line.Below.empty());
    ASSERT_FALSE(Line.Above.empty());
    EXPECT_EQ(Line.Below.front().Y, 0.33);
    EXPECT_DOUBLE_EQ(Line.Below.back().Z, 4.31);
    EXPECT_EQ(Line.Above.back().Z, 10.07);
    EXPECT_EQ(Line.Above.back().Y, 0.44);

    FTriangleList List;
    const FPoint3 Top = AddStem(List, E.Transform, E.Lower[34], Line.Below);
    // Row 34 is the forward end section, matching the 34 given to LoftSections.
    EXPECT_EQ(List.size(), 91u);
    EXPECT_EQ(MeshChecks::DegenerateCount(List), 0);
    const FPoint3 Expected = ToModelFrame(E.Transform, Line.Below.back());
    EXPECT_NEAR(Top.X, Expected.X, 1e-12);
    EXPECT_NEAR(Top.Y, Expected.Y, 1e-12);
    EXPECT_NEAR(Top.Z, Expected.Z, 1e-12);
}

TEST(EndSolids, StemOfAShortSectionMakesNothing)
{
    const FLinesToModel M = MakeLinesToModel(GetHullLinesTable());
    FTriangleList List;
    // The line is usable in both calls; sections of no points and of one point must each add
    // nothing.
    AddStem(List, M, {}, {{0, 0, 0}, {0, 0, 1}});
    AddStem(List, M, {{1, 0, 0}}, {{0, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(List.empty());
}
} // namespace
