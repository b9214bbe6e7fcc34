/*
 * Checks the triangle lists and the rudder, mast and tiller points that GenerateHullMeshes builds
 * from two interval counts. Most tests read one shared 34 by 16 hull, comparing it with recorded
 * figures, with its own mirror image and with a second build. The rest vary the counts, down to
 * values too small to give a mesh, or call PlaceTillerRoot directly on a plain box whose answer
 * can be worked out by hand.
 */
#include "HullMesh.h"

#include "Hydrostatics.h"
#include "MeshChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace
{
const FHullGeometry& DefaultGeometry()
{
    // Built on the first call and kept for the rest of the run; callers get a const reference, so
    // no test can alter the hull another one reads.
    static const FHullGeometry Geometry = GenerateHullMeshes(34, 16);
    return Geometry;
}

void ExpectPoint(const FPoint3& P, const FPoint3& Q, double Tol, const char* What)
{
    EXPECT_NEAR(P.X, Q.X, Tol) << What;
    EXPECT_NEAR(P.Y, Q.Y, Tol) << What;
    EXPECT_NEAR(P.Z, Q.Z, Tol) << What;
}

TEST(HullMesh, DefaultListsHaveTheirCounts)
{
    const FHullGeometry& G = DefaultGeometry();
    EXPECT_EQ(G.HullTriangles.size(), 2454u);
    EXPECT_EQ(G.TopsidesTriangles.size(), 747u);
    EXPECT_EQ(MeshChecks::DegenerateCount(G.HullTriangles), 0);
    EXPECT_EQ(MeshChecks::DegenerateCount(G.TopsidesTriangles), 0);
}

TEST(HullMesh, ClosedListIsWatertightAndEnclosesTheHull)
{
    const FHullGeometry& G = DefaultGeometry();
    EXPECT_EQ(MeshChecks::WatertightFault(G.HullTriangles), "");
    // Volume has a meaning only for a closed surface, hence the watertight check first. The
    // tolerances here are half a unit in the last digit written: 0.005 for 68.58 and 5e-5 for the
    // four-decimal bounds.
    EXPECT_NEAR(ComputeEnclosedVolume(G.HullTriangles), 68.58, 0.005);
    const MeshChecks::FBounds B = MeshChecks::BoundsOf(G.HullTriangles);
    EXPECT_NEAR(B.Min.X, -7.0842, 5e-5);
    EXPECT_NEAR(B.Max.X, 4.4311, 5e-5);
    EXPECT_NEAR(B.Min.Z, -2.2553, 5e-5);
    EXPECT_NEAR(B.Max.Z, 1.0726, 5e-5);
    EXPECT_NEAR(B.Max.Y, 2.3464, 5e-5);
    EXPECT_EQ(B.Min.Y, -B.Max.Y);
    const MeshChecks::FBounds Top = MeshChecks::BoundsOf(G.TopsidesTriangles);
    EXPECT_NEAR(Top.Min.X, -7.7694, 5e-5);
    EXPECT_NEAR(Top.Max.Z, 2.2484, 5e-5);
    EXPECT_EQ(Top.Min.Y, -Top.Max.Y);
}

TEST(HullMesh, HullBelowTheDeckHasItsStarboardImage)
{
    const FHullGeometry& G = DefaultGeometry();
    using FKey = std::tuple<MeshChecks::FKey, MeshChecks::FKey, MeshChecks::FKey>;
    // The key keeps the corner order, so two triangles with the same corners but opposite winding
    // get different keys.
    std::map<FKey, int> Triangles;
    for (const FHullTriangle& T : G.HullTriangles)
    {
        ++Triangles[{MeshChecks::KeyOf(T.A), MeshChecks::KeyOf(T.B), MeshChecks::KeyOf(T.C)}];
    }
    // Faces on one side (the lid and the faces across the centreline are split along one diagonal
    // and have no image) come in mirrored pairs with reversed corner order.
    int OffCentre = 0;
    for (const FHullTriangle& T : G.HullTriangles)
    {
        // One corner on the centreline is enough to make both flags false, and the triangle is
        // then skipped.
        const bool bPort = T.A.Y > 0.0 && T.B.Y > 0.0 && T.C.Y > 0.0;
        const bool bStarboard = T.A.Y < 0.0 && T.B.Y < 0.0 && T.C.Y < 0.0;
        if (!bPort && !bStarboard)
        {
            continue;
        }
        ++OffCentre;
        // Mirroring reverses the winding, so B and C change places while A stays first. The
        // generator must therefore start both triangles of a pair at matching corners, or the
        // lookup finds nothing.
        const FKey Image{MeshChecks::KeyOf(Mirror(T.A)), MeshChecks::KeyOf(Mirror(T.C)),
                         MeshChecks::KeyOf(Mirror(T.B))};
        EXPECT_EQ(Triangles.count(Image), 1u);
    }
    // Keeps the loop from passing merely because it skipped nearly everything.
    EXPECT_GT(OffCentre, 2000);
}

TEST(HullMesh, RudderMastAndTiller)
{
    const FHullGeometry& G = DefaultGeometry();
    ASSERT_EQ(G.RudderOutline.size(), 15u);
    // Near 6.6 neighbouring doubles lie about 9e-16 apart, so 1e-15 leaves room for a single
    // rounding step there. The tiller points are written to six decimals and get 1e-6.
    ExpectPoint(G.RudderHeel, {-6.599224555640987, 0, -2.255302013651463}, 1e-15, "heel");
    ExpectPoint(G.RudderHead, {-6.9629302048220305, 0, 0.6189415534254815}, 1e-15, "head");
    EXPECT_DOUBLE_EQ(G.RudderArea, 1.4963466740804652);
    ExpectPoint(G.MastFoot, {0.6014443946913179, 0, 0.8246900375213333}, 1e-15, "mast foot");
    ExpectPoint(G.TillerRoot, {-7.056946, 0, 1.361916}, 1e-6, "tiller root");
    ExpectPoint(G.TillerEnd, {-5.456946, 0, 1.361916}, 1e-6, "tiller end");
    EXPECT_DOUBLE_EQ(G.CgDropUnit, 0.6893588148818275);
    // The tiller root is on the hinge line, 0.6 m above the top of the hull at its x.
    const FStationCut Cut = StationCut(G.HullTriangles, G.TillerRoot.X, 0.0);
    // The hull top is taken at the root's own X, not at the rudder head's, because the raked hinge
    // line shifts X as it climbs. ZMax may be read only when the cut was found.
    ASSERT_TRUE(Cut.bFound);
    EXPECT_NEAR(G.TillerRoot.Z, Cut.ZMax + 0.6, 1e-9);
}

TEST(HullMesh, SameArgumentsGiveTheSameBits)
{
    const FHullGeometry Again = GenerateHullMeshes(34, 16);
    const FHullGeometry& G = DefaultGeometry();
    ASSERT_EQ(Again.HullTriangles.size(), G.HullTriangles.size());
    ASSERT_EQ(Again.TopsidesTriangles.size(), G.TopsidesTriangles.size());
    // A byte comparison also tells 0.0 from -0.0, which == would not. It reads the length of G's
    // list from both arrays, so the sizes are asserted first.
    EXPECT_EQ(
        std::memcmp(Again.HullTriangles.data(), G.HullTriangles.data(), G.HullTriangles.size() * sizeof(FHullTriangle)),
        0);
    EXPECT_EQ(std::memcmp(Again.TopsidesTriangles.data(), G.TopsidesTriangles.data(),
                          G.TopsidesTriangles.size() * sizeof(FHullTriangle)),
              0);
}

struct FSizeCase
{
    int32_t Sections, Lower;
};

TEST(HullMesh, OtherSizesStayClosed)
{
    // Two by two is the smallest mesh there is: the next test shows that a count of 1 in either
    // place gives no triangles.
    const FSizeCase Cases[] = {{2, 2}, {10, 6}, {20, 9}, {50, 24}};
    for (const FSizeCase& C : Cases)
    {
        const FHullGeometry G = GenerateHullMeshes(C.Sections, C.Lower);
        SCOPED_TRACE(testing::Message() << C.Sections << " x " << C.Lower);
        EXPECT_EQ(MeshChecks::WatertightFault(G.HullTriangles), "");
        EXPECT_EQ(MeshChecks::DegenerateCount(G.HullTriangles), 0);
        EXPECT_EQ(MeshChecks::DegenerateCount(G.TopsidesTriangles), 0);
        // The range is wide because flat facets follow the curved hull less closely when there are
        // few of them; the 34 by 16 hull encloses 68.58.
        EXPECT_GT(ComputeEnclosedVolume(G.HullTriangles), 40.0);
        EXPECT_LT(ComputeEnclosedVolume(G.HullTriangles), 72.0);
    }
}

TEST(HullMesh, TooFewIntervalsGiveNoListsButTheRig)
{
    // One count below 2 is enough to empty both lists. The rudder and mast points do not depend on
    // the mesh and stay the same, but the tiller is placed against the hull triangles and so
    // remains at the origin.
    for (const FSizeCase& C : {FSizeCase{1, 16}, FSizeCase{34, 1}, FSizeCase{0, 0}, FSizeCase{-3, 16}})
    {
        const FHullGeometry G = GenerateHullMeshes(C.Sections, C.Lower);
        EXPECT_TRUE(G.HullTriangles.empty());
        EXPECT_TRUE(G.TopsidesTriangles.empty());
        EXPECT_EQ(G.RudderOutline.size(), 15u);
        EXPECT_EQ(G.RudderArea, DefaultGeometry().RudderArea);
        ExpectPoint(G.MastFoot, DefaultGeometry().MastFoot, 0, "mast foot");
        ExpectPoint(G.TillerRoot, {0, 0, 0}, 0, "tiller root");
        ExpectPoint(G.TillerEnd, {0, 0, 0}, 0, "tiller end");
    }
}

struct FTillerCase
{
    const char* Name;
    FPoint3 Heel, Head;
};

TEST(HullMesh, TillerKeepsTheHeadWithoutAUsableHingeLine)
{
    const FTriangleList Box = MakeBoxMesh(4, 2, 2);
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // None of these lines can be followed upwards: the height difference is zero or not a number,
    // or the heel is infinitely far away. With a tolerance of 0 the head must come back unchanged,
    // and a result that is not a number fails as well.
    const FTillerCase Cases[] = {
        {"level hinge line", {-1, 0, 0.5}, {1, 0, 0.5}},
        {"heel and head equal", {0, 0, 0.5}, {0, 0, 0.5}},
        {"not-a-number heel", {0, 0, NaN}, {0, 0, 0.5}},
        {"infinite heel", {-INFINITY, 0, 0}, {0, 0, 0.5}},
    };
    for (const FTillerCase& C : Cases)
    {
        ExpectPoint(PlaceTillerRoot(Box, C.Heel, C.Head), C.Head, 0, C.Name);
    }
    // Outside the hull there is nothing to clear: the head itself.
    ExpectPoint(PlaceTillerRoot(Box, {5, 0, -1}, {6, 0, 1}), {6, 0, 1}, 0, "head outside the hull");
    // A raked hinge line over the box: 0.6 m above its top, on the line.
    const FPoint3 Root = PlaceTillerRoot(Box, {0, 0, -1}, {-0.5, 0, 0});
    // The box top is at 1, so the root goes to 1 + 0.6 = 1.6. The line runs 0.5 aft for each metre
    // up from Z = -1, which gives X = -0.5 * 2.6 = -1.3, still over the box.
    EXPECT_NEAR(Root.Z, 1.6, 1e-12);
    EXPECT_NEAR(Root.X, -1.3, 1e-12);
}
} // namespace
