/*
 * Checks the triangle-list helpers that build, mirror, move, measure and index meshes. Corner
 * order carries the meaning throughout: it sets the direction of a triangle's normal, and from
 * that the sign of enclosed volumes and area vectors. The tests therefore compare normals and
 * volumes as well as triangle counts. The box mesh serves as a closed body with known results, and
 * the generated test hull is put through the shared watertightness, degeneracy and bounds checks.
 */
#include "MeshUtils.h"

#include "MeshChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Exact comparison on purpose: +0 and -0 count as equal, and a NaN coordinate equals nothing.
bool SamePoint(const FPoint3& P, const FPoint3& Q)
{
    return P.X == Q.X && P.Y == Q.Y && P.Z == Q.Z;
}

// Cross product of the edges from A to B and from A to C, left unnormalised. Its length is twice
// the area, and swapping B and C flips its sign, so the tests read the winding from it.
FPoint3 Normal(const FHullTriangle& T)
{
    const double Ux = T.B.X - T.A.X, Uy = T.B.Y - T.A.Y, Uz = T.B.Z - T.A.Z;
    const double Vx = T.C.X - T.A.X, Vy = T.C.Y - T.A.Y, Vz = T.C.Z - T.A.Z;
    return FPoint3{Uy * Vz - Uz * Vy, Uz * Vx - Ux * Vz, Ux * Vy - Uy * Vx};
}

struct FTriangleCase
{
    const char* Name;
    FPoint3 A, B, C;
    bool bAppended;
};

TEST(MeshUtils, AddTriangleDropsDegenerateCorners)
{
    // Only a truly zero area is dropped. The tiny triangle has a cross product of 1e-18 and must
    // survive, so a coarse tolerance in AddTriangle would fail here. With an infinite corner,
    // infinity times 0 turns the cross product into NaN, which must be rejected too.
    const FTriangleCase Cases[] = {
        {"proper", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
        {"tiny but not zero", {0, 0, 0}, {1e-9, 0, 0}, {0, 1e-9, 0}, true},
        {"two equal corners", {0, 0, 0}, {1, 2, 3}, {1, 2, 3}, false},
        {"collinear corners", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, false},
        {"not-a-number corner", {0, 0, 0}, {1, 0, 0}, {0, NaN, 0}, false},
        {"infinite corner", {0, 0, 0}, {INFINITY, 0, 0}, {0, 1, 0}, false},
    };
    for (const FTriangleCase& Case : Cases)
    {
        FTriangleList List;
        AddTriangle(List, Case.A, Case.B, Case.C);
        EXPECT_EQ(List.size(), Case.bAppended ? 1u : 0u) << Case.Name;
    }
}

TEST(MeshUtils, MirroredQuadFacesOutwardOnBothSides)
{
    FTriangleList List;
    // With these corners the edges (0, 0, 1) and (1, 0, 1) give a normal along +y, so the order
    // passed in decides which way the port side faces.
    AddMirroredQuad(List, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0});
    ASSERT_EQ(List.size(), 4u);
    // Port side faces +y, its starboard image faces -y, and the image has mirrored corners.
    EXPECT_GT(Normal(List[0]).Y, 0.0);
    EXPECT_GT(Normal(List[1]).Y, 0.0);
    EXPECT_LT(Normal(List[2]).Y, 0.0);
    EXPECT_LT(Normal(List[3]).Y, 0.0);
    EXPECT_TRUE(SamePoint(List[2].A, Mirror(List[0].A)));
    // The second corner of the image is the mirror of the quad's fourth corner (1, 1, 0), not of
    // its second. Mirroring alone would turn the faces inward, so the corners are walked in
    // reverse.
    EXPECT_TRUE(SamePoint(List[2].B, FPoint3{1, -1, 0}));
}

TEST(MeshUtils, MirroredQuadOnTheCentrelineGivesOpposedPairs)
{
    FTriangleList List;
    AddMirroredQuad(List, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    ASSERT_EQ(List.size(), 4u);
    for (int I = 0; I < 2; ++I)
    {
        const FPoint3 N = Normal(List[I]);
        const FPoint3 M = Normal(List[I + 2]);
        EXPECT_EQ(N.X + M.X, 0.0);
        EXPECT_EQ(N.Y + M.Y, 0.0);
        EXPECT_EQ(N.Z + M.Z, 0.0);
        EXPECT_NE(N.Y, 0.0);
    }
}

TEST(MeshUtils, PairStripCrossesTheCentrelineOnTheChosenMember)
{
    // Two pairs in the plane z = 0; the quad across the centreline joins the first or the second members.
    const std::vector<FPointPair> Pairs = {{{0, 1, 0}, {0, 2, 0}}, {{1, 1, 0}, {1, 2, 0}}};
    for (const bool bCrossFirst : {true, false})
    {
        FTriangleList List;
        AddPairStrip(List, Pairs, bCrossFirst);
        // Two neighbouring pairs give one quad per side, four triangles in all, plus two triangles
        // for the quad that spans the centreline.
        ASSERT_EQ(List.size(), 6u) << bCrossFirst;
        const double CrossY = bCrossFirst ? 1.0 : 2.0;
        // The crossing triangles come last in the list, so indices 4 and 5 pick them out. Their
        // corners lie at y = 1 and -1 when the first members are joined, at 2 and -2 otherwise.
        for (std::size_t I = 4; I < 6; ++I)
        {
            for (const FPoint3* P : {&List[I].A, &List[I].B, &List[I].C})
            {
                EXPECT_EQ(std::abs(P->Y), CrossY) << bCrossFirst;
            }
        }
    }
    FTriangleList Single;
    // Strips are built between neighbouring pairs, so a single pair or none adds nothing.
    AddPairStrip(Single, {Pairs[0]}, true);
    AddPairStrip(Single, {}, false);
    EXPECT_TRUE(Single.empty());
}

TEST(MeshUtils, EnclosedVolumeOfBoxAndItsReverse)
{
    const FTriangleList Box = MakeBoxMesh(2, 3, 4);
    ASSERT_EQ(Box.size(), 12u);
    // The volume is signed: 2 * 3 * 4 = 24 with faces turned outward, and -24 once the winding of
    // each triangle is reversed.
    EXPECT_DOUBLE_EQ(ComputeEnclosedVolume(Box), 24.0);
    FTriangleList Reversed;
    for (const FHullTriangle& T : Box)
    {
        Reversed.push_back({T.A, T.C, T.B});
    }
    EXPECT_DOUBLE_EQ(ComputeEnclosedVolume(Reversed), -24.0);
    EXPECT_EQ(MeshChecks::WatertightFault(Box), "");
    EXPECT_EQ(ComputeEnclosedVolume({}), 0.0);
}

TEST(MeshUtils, BoxWithAZeroSizeKeepsOnlyTheFacesThatRemain)
{
    const FTriangleList Flat = MakeBoxMesh(2, 3, 0);
    // The four side faces shrink to lines and are dropped. Top and bottom remain with two
    // triangles each, lying in one plane and facing opposite ways, so their volume is 0.
    ASSERT_EQ(Flat.size(), 4u);
    for (const FHullTriangle& T : Flat)
    {
        EXPECT_NE(Normal(T).Z, 0.0);
    }
    EXPECT_EQ(ComputeEnclosedVolume(Flat), 0.0);
}

TEST(MeshUtils, AreaVectorOfClosedListVanishes)
{
    // Over a closed surface the outward areas cancel, so a remainder would point to a missing or
    // flipped face.
    const FPoint3 Closed = ComputeMeshAreaVector(MakeBoxMesh(1, 2, 3));
    EXPECT_NEAR(Closed.X, 0.0, 1e-15);
    EXPECT_NEAR(Closed.Y, 0.0, 1e-15);
    EXPECT_NEAR(Closed.Z, 0.0, 1e-15);
    FTriangleList One;
    AddTriangle(One, {0, 0, 0}, {2, 0, 0}, {0, 3, 0});
    const FPoint3 Up = ComputeMeshAreaVector(One);
    // Legs of 2 and 3 give an area of 3, and the counter-clockwise order points it along +z.
    EXPECT_EQ(Up.Z, 3.0);
    EXPECT_EQ(Up.X, 0.0);
}

TEST(MeshUtils, TranslateMovesEveryCornerInOrder)
{
    const FTriangleList Box = MakeBoxMesh(1, 1, 1);
    const FTriangleList Same = TranslateTriangles(Box, {0, 0, 0});
    const FTriangleList Moved = TranslateTriangles(Box, {1, -2, 0.5});
    ASSERT_EQ(Same.size(), Box.size());
    ASSERT_EQ(Moved.size(), Box.size());
    for (std::size_t I = 0; I < Box.size(); ++I)
    {
        EXPECT_TRUE(SamePoint(Same[I].A, Box[I].A) && SamePoint(Same[I].B, Box[I].B) && SamePoint(Same[I].C, Box[I].C));
        // Exact comparison works because the corners at plus or minus 0.5 and the offsets are all
        // represented without rounding.
        EXPECT_TRUE(SamePoint(Moved[I].C, FPoint3{Box[I].C.X + 1, Box[I].C.Y - 2, Box[I].C.Z + 0.5}));
    }
}

TEST(MeshUtils, IndexedMeshSharesEqualPositions)
{
    const FTriangleList Box = MakeBoxMesh(1, 1, 1);
    const FIndexedMesh Mesh = BuildIndexedMesh(Box);
    // The 12 triangles have 36 corners between them, which merge into the 8 corners of the box.
    ASSERT_EQ(Mesh.Vertices.size(), 8u);
    ASSERT_EQ(Mesh.Triangles.size(), 12u);
    EXPECT_TRUE(SamePoint(Mesh.Vertices[0], FPoint3{0.5, -0.5, -0.5}));
    for (std::size_t I = 0; I < Box.size(); ++I)
    {
        // Looking the indices up again must return the corners in their original order, since a
        // changed order could flip a face.
        EXPECT_TRUE(SamePoint(Mesh.Vertices[Mesh.Triangles[I][0]], Box[I].A));
        EXPECT_TRUE(SamePoint(Mesh.Vertices[Mesh.Triangles[I][1]], Box[I].B));
        EXPECT_TRUE(SamePoint(Mesh.Vertices[Mesh.Triangles[I][2]], Box[I].C));
    }
    // A centreline corner and its mirror image (y = -0) are one vertex.
    FTriangleList Centre;
    AddTriangle(Centre, {0, 0.0, 0}, {1, 1, 0}, {0, 1, 1});
    AddTriangle(Centre, {0, -0.0, 0}, {0, -1, 1}, {1, -1, 0});
    // Six corners go in and five vertices come out. Comparing the bits of the coordinates would
    // keep 0.0 and -0.0 apart and leave a seam along the centreline.
    EXPECT_EQ(BuildIndexedMesh(Centre).Vertices.size(), 5u);
    EXPECT_TRUE(BuildIndexedMesh({}).Vertices.empty());
}

// One set of hull dimensions and grid counts; bEmpty marks input that must yield no mesh at all
// rather than a partial one.
struct FTestHullCase
{
    double Length, Beam, Draft, Freeboard;
    int32_t Stations, Levels;
    bool bEmpty;
};

TEST(MeshUtils, TestHullIsClosedOrEmptyForBadDimensions)
{
    // Two stations with one level is the smallest grid expected to work. The rejected rows each
    // spoil one value: no levels, negative draft, one station, NaN length, zero beam or infinite
    // freeboard.
    const FTestHullCase Cases[] = {
        {12.2, 5.1, 2, 1.2, 40, 12, false}, {10, 3, 1, 1, 2, 1, false},   {8, 2, 1, 0.5, 7, 3, false},
        {10, 3, 1, 1, 40, 0, true},         {10, 3, -1, 1, 40, 12, true}, {10, 3, 1, 1, 1, 12, true},
        {NaN, 3, 1, 1, 40, 12, true},       {10, 0, 1, 1, 40, 12, true},  {10, 3, 1, INFINITY, 40, 12, true},
    };
    for (const FTestHullCase& Case : Cases)
    {
        const FTriangleList Hull =
            MakeTestHullMesh(Case.Length, Case.Beam, Case.Draft, Case.Freeboard, Case.Stations, Case.Levels);
        EXPECT_EQ(Hull.empty(), Case.bEmpty) << Case.Length << " " << Case.Stations << " " << Case.Levels;
        if (Hull.empty())
        {
            continue;
        }
        EXPECT_EQ(MeshChecks::WatertightFault(Hull), "") << Case.Stations << " " << Case.Levels;
        EXPECT_EQ(MeshChecks::DegenerateCount(Hull), 0);
        // An upper bound on the size, not an exact count: 40 stations and 12 levels allow (4 * 12
        // + 14) * 40 = 2480 triangles.
        EXPECT_LE(Hull.size(), static_cast<std::size_t>((4 * Case.Levels + 14) * Case.Stations));
        // Above the waterline the sides are vertical over the parabolic waterplane (area 2/3 L B).
        const double Topsides = 2.0 / 3.0 * Case.Length * Case.Beam * Case.Freeboard;
        // For the first case the topsides hold 2 / 3 * 12.2 * 5.1 * 1.2 = 49.8, so at least 44.8
        // is required. Flat facets cut inside the parabola and lose some volume, while the part
        // under water adds to it. The positive sign also shows that the faces point outward.
        EXPECT_GT(ComputeEnclosedVolume(Hull), 0.9 * Topsides);
        const MeshChecks::FBounds Bounds = MeshChecks::BoundsOf(Hull);
        // The waterline is at z = 0, so the keel reaches down to minus the draft and the deck up
        // to the freeboard. Equal reach in y shows that both sides match.
        EXPECT_DOUBLE_EQ(Bounds.Min.Z, -Case.Draft);
        EXPECT_DOUBLE_EQ(Bounds.Max.Z, Case.Freeboard);
        EXPECT_DOUBLE_EQ(Bounds.Max.Y, -Bounds.Min.Y);
    }
}
} // namespace
