/*
 * Checks the geometry that turns a hull into something the engine can draw. Points come as
 * triangle lists, three in a row to a face, and go from the core's right-handed frame to the
 * engine's by a scale of 100 and a mirrored Y. From the converted list come a normal and a colour
 * for each corner, and indices that simply count up. The tests also cover the vector helpers
 * beneath this and the box and hull shapes made for testing, and feed in leftover points, faces
 * without area and broken coordinates.
 */
#include "SailHullDraw.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace
{
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// Compares each component on its own; a NaN in any of them fails, since no comparison with NaN
// holds.
void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Seven points: two whole triangles and one point left over.
const FPoint3 CoreTriangles[] = {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0},  {7.0, 8.0, 9.5}, {-1.0, 0.5, 0.0},
                                 {0.0, 0.0, 0.0}, {2.0, -3.0, 1.0}, {9.0, 9.0, 9.0}};

TEST(EngineTriangles, ConvertsWholeTrianglesAndDropsTheRest)
{
    // The seventh point is dropped, leaving six. The first, (1, 2, 3), becomes (100, -200, 300).
    const TArray<FVector> Plain = ToEngineTriangles(CoreTriangles, 7, false);
    ASSERT_EQ(Plain.Num(), 6);
    EXPECT_EQ(Plain[0], FVector(100.0, -200.0, 300.0));
    EXPECT_EQ(Plain[1], FVector(400.0, -500.0, 600.0));
    EXPECT_EQ(Plain[5], FVector(200.0, 300.0, 100.0));
    // Swapping exchanges the second and third corner of each triangle, which turns the face the
    // other way; the first corner stays.
    const TArray<FVector> Swapped = ToEngineTriangles(CoreTriangles, 7, true);
    ASSERT_EQ(Swapped.Num(), 6);
    EXPECT_EQ(Swapped[0], Plain[0]);
    EXPECT_EQ(Swapped[1], Plain[2]);
    EXPECT_EQ(Swapped[2], Plain[1]);
    EXPECT_EQ(Swapped[4], Plain[5]);
}

TEST(EngineTriangles, NoPointsOrNoCountGiveNothing)
{
    EXPECT_EQ(ToEngineTriangles(CoreTriangles, 0, false).Num(), 0);
    EXPECT_EQ(ToEngineTriangles(CoreTriangles, -3, false).Num(), 0);
    // Two points make no whole triangle, so the result is empty, as it is for a null pointer with
    // a positive count.
    EXPECT_EQ(ToEngineTriangles(CoreTriangles, 2, true).Num(), 0);
    EXPECT_EQ(ToEngineTriangles(nullptr, 6, false).Num(), 0);
}

// Two triangles sharing the edge from (0, 0, 0) to (0, 100, 0): the first flat, facing up in the
// engine's winding; the second folded down about the edge by the crease angle.
TArray<FVector> Crease(double CreaseDeg)
{
    const double A = CreaseDeg * UE_PI / 180.0;
    // The folded point stays 100 from the shared edge at every angle, so both triangles have the
    // same shape and size and a shared normal lies midway between the faces. At 0 degrees it is
    // (100, 50, 0), flat with the first triangle; at 90 it is straight below the edge.
    const FVector Fold(100.0 * std::cos(A), 50.0, -100.0 * std::sin(A));
    return {FVector(0.0, 0.0, 0.0), FVector(-100.0, 50.0, 0.0), FVector(0.0, 100.0, 0.0),
            FVector(0.0, 0.0, 0.0), FVector(0.0, 100.0, 0.0),   Fold};
}

struct FCreaseCase
{
    double CreaseDeg;
    bool bShared;
};

class CreaseWeld : public testing::TestWithParam<FCreaseCase>
{
};

TEST_P(CreaseWeld, SharesAcrossGentleCreasesOnly)
{
    const FCreaseCase Case = GetParam();
    const TArray<FVector> Points = Crease(Case.CreaseDeg);
    const TArray<FVector> Normals = ComputeCornerNormals(Points, 40.0);
    ASSERT_EQ(Normals.Num(), 6);
    // Checks the test's own shape first: the half-angle below is measured from this upward face.
    ExpectNear(TriangleFaceNormal(Points, 0), {0.0, 0.0, 1.0}, 1e-12);
    // Corners 0 and 3, and 2 and 4, sit at the same points, the ends of the shared edge.
    for (const auto& [First, Second] : {std::pair{0, 3}, std::pair{2, 4}})
    {
        if (Case.bShared)
        {
            ExpectNear(Normals[First], Normals[Second], 1e-12);
            // Midway between the two faces: a crease of 30 degrees tilts the shared normal by 15.
            EXPECT_NEAR(AngleBetweenDegrees(Normals[First], TriangleFaceNormal(Points, 0)), Case.CreaseDeg / 2, 1e-9);
        }
        else
        {
            // Past the limit, corners at the same point keep separate normals, which draws a hard
            // edge. The index given to TriangleFaceNormal is a corner's, so 3, 4 and 5 all name
            // the second face.
            ExpectNear(Normals[First], TriangleFaceNormal(Points, First), 1e-12);
            ExpectNear(Normals[Second], TriangleFaceNormal(Points, Second), 1e-12);
        }
    }
    // The corners that are no other triangle's keep their own face's normal.
    ExpectNear(Normals[1], TriangleFaceNormal(Points, 1), 1e-12);
    ExpectNear(Normals[5], TriangleFaceNormal(Points, 5), 1e-12);
}

// 39 and 41 stand on either side of the 40 degree limit that the test passes.
INSTANTIATE_TEST_SUITE_P(Angles, CreaseWeld,
                         testing::Values(FCreaseCase{10.0, true}, FCreaseCase{30.0, true}, FCreaseCase{39.0, true},
                                         FCreaseCase{41.0, false}, FCreaseCase{50.0, false}, FCreaseCase{90.0, false}));

TEST(CornerNormals, FlatFacesGiveExactlyUp)
{
    // Three upward faces of different sizes round (0, 0, 5), in the engine's winding.
    const TArray<FVector> Points{{0.0, 0.0, 5.0}, {0.0, 100.0, 5.0},  {100.0, 0.0, 5.0},
                                 {0.0, 0.0, 5.0}, {-100.0, 0.0, 5.0}, {0.0, 100.0, 5.0},
                                 {0.0, 0.0, 5.0}, {0.0, -30.0, 5.0},  {-30.0, 0.0, 5.0}};
    // Averaging faces of unequal size must leave no rounding error, so the result is compared
    // exactly: two of the faces have an area of 5000, the third 450.
    const TArray<FVector> Normals = ComputeCornerNormals(Points, 40.0);
    for (const int32 Corner : {0, 3, 6})
    {
        EXPECT_EQ(Normals[Corner], FVector(0.0, 0.0, 1.0));
    }
}

TEST(CornerNormals, TrailingAndDegenerateCornersGetZero)
{
    TArray<FVector> Points = Crease(20.0);
    // Corners 6 to 8 lie on one line and so have no face normal; corner 9 begins a triangle that
    // is never completed. Each still gets an entry, so normals and points stay matched by index.
    Points.Append({FVector(1.0, 1.0, 1.0), FVector(2.0, 2.0, 2.0), FVector(3.0, 3.0, 3.0), FVector(4.0, 0.0, 0.0)});
    const TArray<FVector> Normals = ComputeCornerNormals(Points, 40.0);
    ASSERT_EQ(Normals.Num(), 10);
    for (const int32 Corner : {6, 7, 8, 9})
    {
        EXPECT_EQ(Normals[Corner], FVector::ZeroVector) << Corner;
    }
}

TEST(CornerNormals, BrokenCoordinatesStayWithinTheirCorners)
{
    TArray<FVector> Points = Crease(20.0);
    // The broken triangle stands between two good creases, and one corner before it and one after
    // it are checked. Its middle corner is at the origin, where both creases have corners too.
    Points.Append({FVector(Nan, 0.0, 0.0), FVector(0.0, 0.0, 0.0), FVector(0.0, Nan, 1.0)});
    Points.Append(Crease(60.0));
    const TArray<FVector> Normals = ComputeCornerNormals(Points, 40.0);
    ASSERT_EQ(Normals.Num(), 15);
    EXPECT_FALSE(Normals[2].ContainsNaN());
    EXPECT_FALSE(Normals[14].ContainsNaN());
}

TEST(HullColors, DeckUnderwaterAndPaintPerCorner)
{
    const TArray<FVector> Points{// a deck face at the waterline: deck colour even below z = 0
                                 {0.0, 0.0, -1.0},
                                 {-100.0, 0.0, -1.0},
                                 {0.0, 100.0, -1.0},
                                 // a side face across the waterline: per corner
                                 {0.0, 0.0, -50.0},
                                 {0.0, 0.0, 50.0},
                                 {100.0, 0.0, 0.0},
                                 // a trailing point
                                 {0.0, 0.0, -10.0}};
    // The first face points up and takes the deck colour whatever its height. On the side face
    // each corner goes by its own z: -50 is bottom, 50 is paint, and exactly 0 counts as paint.
    // The trailing point belongs to no face and gets paint even at -10.
    const TArray<FLinearColor> Colors = ComputeHullVertexColors(Points);
    ASSERT_EQ(Colors.Num(), 7);
    for (int32 I = 0; I < 3; ++I)
    {
        EXPECT_EQ(Colors[I], HullDeckColor);
    }
    EXPECT_EQ(Colors[3], HullBottomColor);
    EXPECT_EQ(Colors[4], HullPaintColor);
    EXPECT_EQ(Colors[5], HullPaintColor);
    EXPECT_EQ(Colors[6], HullPaintColor);
    EXPECT_EQ(ComputeHullVertexColors({FVector(0.0, 0.0, -5.0), FVector(1.0, 0.0, -5.0)}).Num(), 2);
}

TEST(SequentialIndices, CountsUpFromZero)
{
    // Each corner has its own vertex in a triangle list, so its index is its position. A count of
    // zero or less gives an empty list.
    EXPECT_EQ(MakeSequentialIndices(4), TArray<int32>({0, 1, 2, 3}));
    EXPECT_EQ(MakeSequentialIndices(0).Num(), 0);
    EXPECT_EQ(MakeSequentialIndices(-2).Num(), 0);
}

TEST(VectorHelpers, AnglesAndDistances)
{
    struct FAngleCase
    {
        FVector A;
        FVector B;
        double Expected;
    };
    // Length does not matter, only direction. A zero vector has no direction and gives 90 degrees,
    // not NaN.
    const FAngleCase Angles[] = {{{1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, 90.0},
                                 {{2.0, 0.0, 0.0}, {5.0, 0.0, 0.0}, 0.0},
                                 {{1.0, 1.0, 0.0}, {-3.0, -3.0, 0.0}, 180.0},
                                 {{0.0, 0.0, 1.0}, {1.0, 0.0, 1.0}, 45.0}};
    for (const FAngleCase& Case : Angles)
    {
        EXPECT_NEAR(AngleBetweenDegrees(Case.A, Case.B), Case.Expected, 1e-9);
    }
    // The distance is to the endless line, not the stretch between the two points: z = 7 lies
    // beyond the end at 5, yet the result is the sideways distance, the root of 9 + 16. Two equal
    // points define no line and give 0.
    EXPECT_NEAR(DistanceFromLine({3.0, 4.0, 7.0}, {0.0, 0.0, -1.0}, {0.0, 0.0, 5.0}), 5.0, 1e-12);
    EXPECT_EQ(DistanceFromLine({3.0, 4.0, 7.0}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}), 0.0);
    // The engine's winding: from the origin, Y and then X gives a face looking up.
    ExpectNear(FaceNormal({0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0}), {0.0, 0.0, 1.0}, 1e-15);
    EXPECT_EQ(FaceNormal({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {2.0, 2.0, 2.0}), FVector::ZeroVector);
}

TEST(AppendTriangle, DropsTrianglesWithoutArea)
{
    TArray<FVector> List;
    // Corners on one line, a repeated corner and a NaN are each refused whole, so the list stays a
    // multiple of three.
    AppendTriangle(List, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {3.0, 3.0, 3.0});
    AppendTriangle(List, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    AppendTriangle(List, {Nan, 0.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0});
    EXPECT_EQ(List.Num(), 0);
    AppendTriangle(List, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {1.0, 0.0, 0.0});
    EXPECT_EQ(List.Num(), 3);
}

TEST(TestShapes, BoxFacesLookOutwards)
{
    // In the core's right-handed frame a counter-clockwise face looks along (B - A) x (C - A).
    const TArray<FVector> Box = MakeBoxTriangles(4.0, 2.0, 2.0);
    ASSERT_EQ(Box.Num(), 36);
    for (int32 I = 0; I < 36; I += 3)
    {
        const FVector Outward = (Box[I + 1] - Box[I]) ^ (Box[I + 2] - Box[I]);
        // The box surrounds the origin, so the vector to a face's centre points outwards and its
        // dot product with the face's normal must be positive.
        const FVector Centre = (Box[I] + Box[I + 1] + Box[I + 2]) * (1.0 / 3.0);
        EXPECT_GT(Outward | Centre, 0.0) << I / 3;
    }
}

TEST(TestShapes, SimpleHullCountsAndBounds)
{
    const TArray<FVector> Hull = MakeSimpleHullTriangles(12.2, 5.1, 2.0, 1.2, 40, 12);
    EXPECT_EQ(Hull.Num(), 7434);
    // Length and beam are halved about the origin, 12.2 to 6.1 and 5.1 to 2.55, while the last two
    // sizes reach 2.0 down and 1.2 up.
    const FBox Bounds(Hull);
    ExpectNear(Bounds.Min, {-6.1, -2.55, -2.0}, 1e-12);
    ExpectNear(Bounds.Max, {6.1, 2.55, 1.2}, 1e-12);
    EXPECT_EQ(MakeSimpleHullTriangles(12.2, 5.1, 2.0, 1.2, 0, 12).Num(), 0);
    EXPECT_EQ(MakeSimpleHullTriangles(12.2, 5.1, 2.0, 1.2, -4, 12).Num(), 0);
}

TEST(TestShapes, SimpleHullIsClosed)
{
    // Every edge of a closed surface is used once in each direction.
    const TArray<FVector> Hull = MakeSimpleHullTriangles(12.2, 5.1, 2.0, 1.2, 10, 4);
    // Exact keys; adding 0 turns -0 into +0, which compares equal to it.
    std::map<std::array<double, 6>, int32> Uses;
    // The order of the two points is kept, so the two directions of an edge count separately.
    const auto Key = [](const FVector& A, const FVector& B) {
        return std::array<double, 6>{A.X + 0.0, A.Y + 0.0, A.Z + 0.0, B.X + 0.0, B.Y + 0.0, B.Z + 0.0};
    };
    for (int32 I = 0; I < Hull.Num(); I += 3)
    {
        for (int32 K = 0; K < 3; ++K)
        {
            // The remainder closes the triangle: after corner 2 the edge runs back to corner 0.
            ++Uses[Key(Hull[I + K], Hull[I + (K + 1) % 3])];
        }
    }
    int32 Unpaired = 0;
    for (int32 I = 0; I < Hull.Num(); I += 3)
    {
        for (int32 K = 0; K < 3; ++K)
        {
            const auto Back = Uses.find(Key(Hull[I + (K + 1) % 3], Hull[I + K]));
            // A hole leaves an edge without its reverse, and a face turned the wrong way makes a
            // neighbour's direction occur twice; both count as unpaired.
            Unpaired += Back != Uses.end() && Back->second == 1 ? 0 : 1;
        }
    }
    EXPECT_EQ(Unpaired, 0);
}

TEST(EnginePoints, MirrorsAndScales)
{
    // Two points go in and two come out: unlike ToEngineTriangles, this does not drop points that
    // form no whole triangle.
    const TArray<FVector> Points = ToEnginePoints({FVector(1.0, 2.0, 3.0), FVector(-0.5, -0.25, 0.0)});
    ASSERT_EQ(Points.Num(), 2);
    EXPECT_EQ(Points[0], FVector(100.0, -200.0, 300.0));
    EXPECT_EQ(Points[1], FVector(-50.0, 25.0, 0.0));
}
} // namespace
