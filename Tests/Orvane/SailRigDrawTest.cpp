/*
 * Checks the geometry that turns a rig description into drawable parts. The rig is given in metres
 * with y to port, and the results are in centimetres with y to starboard. Cylinder placement is
 * tested first as plain arithmetic on a box and two end points, and at the end through a mesh
 * component; between them come the rig points, the sail and outline triangles and the rudder. A
 * recurring rule is that input from which no placement follows leaves the previous transform
 * untouched.
 */
#include "SailRigDraw.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Compares each component on its own, so the tolerance bounds the error per axis and not the
// distance. Failures do not stop the test.
void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

struct FCylinderCase
{
    const char* Name;
    FBox Bounds;
    FVector A;
    FVector B;
    double Diameter;
};

// The engine's cylinder is 100 cm across and tall; the off-centre box checks the anchor arithmetic.
const FBox CentredCylinder(FVector(-50.0, -50.0, -50.0), FVector(50.0, 50.0, 50.0));
// The centre is (20, -10, 25) and the size 20 x 40 x 40. The unequal x and y extents need separate
// scales: a diameter of 12 takes 0.6 in x and 0.3 in y.
const FBox OffCentreBox(FVector(10.0, -30.0, 5.0), FVector(30.0, 10.0, 45.0));

// The last case leans by only 1e-5 of its length, where the axis is almost parallel to world up
// and their cross product is close to zero.
const FCylinderCase PlacedCases[] = {
    {"mast straight up", CentredCylinder, {120.0, 0.0, 40.0}, {120.0, 0.0, 1140.0}, 25.0},
    {"boom aft and to port", CentredCylinder, {120.0, 0.0, 140.0}, {-250.0, -90.0, 140.0}, 15.0},
    {"stock raked down", OffCentreBox, {-590.0, 0.0, 0.0}, {-620.0, 0.0, -180.0}, 12.0},
    {"straight down", OffCentreBox, {0.0, 0.0, 100.0}, {0.0, 0.0, -300.0}, 80.0},
    {"just off vertical", CentredCylinder, {0.0, 0.0, 0.0}, {0.001, 0.0, 100.0}, 8.0},
};

class CylinderPlacement : public testing::TestWithParam<FCylinderCase>
{
};

// The bottom face's centre goes to A, the top face's centre to B, and the box's x and y extents
// become the diameter, at right angles to the axis.
TEST_P(CylinderPlacement, SpansFromAToBAtTheDiameter)
{
    const FCylinderCase& Case = GetParam();
    FTransform Transform;
    // The checks below mean nothing for a transform that was not written, so a refusal ends the
    // test here.
    ASSERT_TRUE(ComputeCylinderTransform(Case.Bounds, Case.A, Case.B, Case.Diameter, Transform));
    const FVector Centre = Case.Bounds.GetCenter();
    ExpectNear(Transform.TransformPosition({Centre.X, Centre.Y, Case.Bounds.Min.Z}), Case.A, 1e-9);
    ExpectNear(Transform.TransformPosition({Centre.X, Centre.Y, Case.Bounds.Max.Z}), Case.B, 1e-9);
    const FVector Size = Case.Bounds.GetSize();
    // TransformVector applies scale and rotation but no translation, so the full x and y extents
    // of the box become vectors whose lengths are the drawn diameters.
    const FVector Across = Transform.TransformVector({Size.X, 0.0, 0.0});
    const FVector Along = Transform.TransformVector({0.0, Size.Y, 0.0});
    EXPECT_NEAR(Across.Size(), Case.Diameter, 1e-9);
    EXPECT_NEAR(Along.Size(), Case.Diameter, 1e-9);
    // The operator | is the dot product; zero means that the cross-section is at right angles to
    // the span and the cylinder is not sheared or tilted.
    EXPECT_NEAR(Across | (Case.B - Case.A), 0.0, 1e-9);
    EXPECT_NEAR(Along | (Case.B - Case.A), 0.0, 1e-9);
    EXPECT_NEAR(Transform.GetRotation().Size(), 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, CylinderPlacement, testing::ValuesIn(PlacedCases));

// World up is parallel to a vertical axis and their cross product vanishes, so another reference
// is needed to fix the turn about the axis.
TEST(CylinderPlacementReference, StraightUpTakesWorldXAsReference)
{
    FTransform Transform;
    ASSERT_TRUE(ComputeCylinderTransform(CentredCylinder, {0.0, 0.0, 0.0}, {0.0, 0.0, 100.0}, 10.0, Transform));
    // Local x is (world x) x (axis) = -y; local y is (axis) x (local x) = +x.
    ExpectNear(Transform.GetRotation().GetAxisX(), {0.0, -1.0, 0.0}, 1e-12);
    ExpectNear(Transform.GetRotation().GetAxisY(), {1.0, 0.0, 0.0}, 1e-12);
}

TEST(CylinderPlacementReference, SlopingAxisTakesWorldUpAsReference)
{
    FTransform Transform;
    ASSERT_TRUE(ComputeCylinderTransform(CentredCylinder, {0.0, 0.0, 0.0}, {100.0, 0.0, 0.0}, 10.0, Transform));
    // Local x is (world up) x (axis) = +y.
    ExpectNear(Transform.GetRotation().GetAxisX(), {0.0, 1.0, 0.0}, 1e-12);
}

// End A is the same point, (10, 20, 30), in each case, so only B and the bounds are listed.
struct FRefusedCase
{
    const char* Name;
    FBox Bounds;
    FVector B;
};

// The first four cases have a sound mesh and a bad end B; the last three have a sound span of 270
// cm and a bad box. A box without z extent cannot be scaled to any length.
const FRefusedCase RefusedCases[] = {
    {"both ends at one point", CentredCylinder, {10.0, 20.0, 30.0}},
    {"ends closer than 1e-4 cm", CentredCylinder, {10.0, 20.0, 30.00005}},
    {"an end not a number", CentredCylinder, {Nan, 20.0, 30.0}},
    {"an end at infinity", CentredCylinder, {10.0, Inf, 30.0}},
    {"an empty mesh", FBox(ForceInit), {10.0, 20.0, 300.0}},
    {"a mesh flat along z", FBox(FVector(-50.0, -50.0, 0.0), FVector(50.0, 50.0, 0.0)), {10.0, 20.0, 300.0}},
    {"a mesh with a broken extent", FBox(FVector(-50.0, Nan, 0.0), FVector(50.0, 50.0, 100.0)), {10.0, 20.0, 300.0}},
};

class CylinderRefused : public testing::TestWithParam<FRefusedCase>
{
};

TEST_P(CylinderRefused, LeavesTheTransformAsItWas)
{
    const FRefusedCase& Case = GetParam();
    // Rotation, translation and scale all differ from the identity, so a partial write or a reset
    // to the default would show in the exact comparison.
    const FTransform Before(FQuat(FVector(0.0, 0.0, 1.0), 0.3), FVector(1.0, 2.0, 3.0), FVector(2.0, 2.0, 2.0));
    FTransform Transform = Before;
    EXPECT_FALSE(ComputeCylinderTransform(Case.Bounds, {10.0, 20.0, 30.0}, Case.B, 25.0, Transform)) << Case.Name;
    EXPECT_TRUE(Transform.Equals(Before, 0.0)) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CylinderRefused, testing::ValuesIn(RefusedCases));

// A rig with a mast and a boom only, in metres; the rudder, tiller and outline stay zero. The mast
// stands slightly off the centre line so that a wrong sign in y shows.
FRigGeometry MakeRig()
{
    FRigGeometry Rig;
    ZeroRigGeometry(Rig);
    Rig.MastX = 1.2;
    Rig.MastY = 0.1;
    Rig.MastFootZ = 0.4;
    Rig.MastHeight = 10.0;
    Rig.BoomZ = 1.4;
    Rig.BoomLength = 3.7;
    return Rig;
}

// The boom end is the gooseneck plus 370 cm in the direction of the angle. At 0 degrees x is 120 -
// 370 = -250; at 90 degrees y is -10 - 370 = -380; at -30 degrees the boom lies on the other side,
// at y = -10 + 185 = 175.
TEST(RigPoints, BoomPointsAftAtZeroAndSwingsToPort)
{
    const FRigGeometry Rig = MakeRig();
    const FSailRigPoints Amidships = ComputeRigPoints(Rig, 0.0);
    ExpectNear(Amidships.MastFoot, {120.0, -10.0, 40.0}, 1e-9);
    ExpectNear(Amidships.MastHead, {120.0, -10.0, 1040.0}, 1e-9);
    ExpectNear(Amidships.Gooseneck, {120.0, -10.0, 140.0}, 1e-9);
    ExpectNear(Amidships.BoomEnd, {-250.0, -10.0, 140.0}, 1e-9);
    // Port is the body frame's +y, the engine's -y.
    const FSailRigPoints ToPort = ComputeRigPoints(Rig, 90.0);
    ExpectNear(ToPort.BoomEnd, {120.0, -380.0, 140.0}, 1e-9);
    EXPECT_GT(ComputeRigPoints(Rig, -30.0).BoomEnd.Y, -10.0);
}

TEST(SailTriangles, AppendsBothSidesWithOpposedNormals)
{
    const FSailRigPoints Points = ComputeRigPoints(MakeRig(), 25.0);
    // One element is already present in each array, so a count of 7 shows that the six new entries
    // are appended and the old one is kept.
    TArray<FVector> Vertices{FVector(7.0)};
    TArray<FVector> Normals{FVector(7.0)};
    BuildSailTriangles(Points, Vertices, Normals);
    ASSERT_EQ(Vertices.Num(), 7);
    ASSERT_EQ(Normals.Num(), 7);
    // The operator ^ is the cross product. The second triangle swaps its last two corners, which
    // reverses the winding and so the normal.
    const FVector N = ((Points.Gooseneck - Points.MastHead) ^ (Points.BoomEnd - Points.MastHead)).GetSafeNormal();
    const FVector Expected[6] = {Points.MastHead, Points.BoomEnd,   Points.Gooseneck,
                                 Points.MastHead, Points.Gooseneck, Points.BoomEnd};
    for (int32 I = 0; I < 6; ++I)
    {
        EXPECT_EQ(Vertices[I + 1], Expected[I]);
        ExpectNear(Normals[I + 1], I < 3 ? N : -N, 1e-12);
    }
}

TEST(OutlineMesh, FansFromTheFirstPointOnBothSides)
{
    // Four points make two triangles, (0, 1, 2) and (0, 2, 3). Each is written front then back, so
    // 2 * 2 * 3 = 12 vertices result: 6 to 8 are the second front, 9 to 11 its back with the last
    // two corners swapped.
    const TArray<FVector> Outline{{0.0, 0.0, 0.0}, {-70.0, 0.0, 0.0}, {-80.0, 0.0, 170.0}, {0.0, 0.0, 180.0}};
    // The arrays start with unequal, stale contents; a count of exactly 12 shows that
    // OutlineToMesh replaces them, where BuildSailTriangles appends.
    TArray<FVector> Vertices{FVector(1.0), FVector(2.0)};
    TArray<FVector> Normals{FVector(1.0)};
    OutlineToMesh(Outline, Vertices, Normals);
    ASSERT_EQ(Vertices.Num(), 12);
    ASSERT_EQ(Normals.Num(), 12);
    EXPECT_EQ(Vertices[6], Outline[0]);
    EXPECT_EQ(Vertices[7], Outline[2]);
    EXPECT_EQ(Vertices[8], Outline[3]);
    EXPECT_EQ(Vertices[10], Outline[3]);
    // The blade lies in the x-z plane: its faces look along -y and +y.
    ExpectNear(Normals[0], {0.0, -1.0, 0.0}, 1e-12);
    ExpectNear(Normals[5], {0.0, 1.0, 0.0}, 1e-12);
}

// Too few points for a triangle must also clear what an earlier outline left in the arrays, or the
// old blade would still be drawn.
TEST(OutlineMesh, FewerThanThreePointsEmptyBothArrays)
{
    for (const int32 Count : {0, 1, 2})
    {
        TArray<FVector> Outline;
        for (int32 I = 0; I < Count; ++I)
        {
            Outline.Add(FVector(I, 0.0, 0.0));
        }
        TArray<FVector> Vertices{FVector(1.0)};
        TArray<FVector> Normals{FVector(1.0)};
        OutlineToMesh(Outline, Vertices, Normals);
        EXPECT_EQ(Vertices.Num(), 0) << Count;
        EXPECT_EQ(Normals.Num(), 0) << Count;
    }
}

// The outline block has room for 16 points, so a count of 20 is cut to 16 and a count of -3 is
// taken as 0; no element outside the block may be read.
TEST(RudderDrawing, OutlineCountIsHeldWithinTheBlock)
{
    struct FCase
    {
        int32 OutlineCount;
        int32 Expected;
    };
    for (const FCase Case : {FCase{-3, 0}, FCase{0, 0}, FCase{5, 5}, FCase{16, 16}, FCase{20, 16}})
    {
        FRigGeometry Rig;
        ZeroRigGeometry(Rig);
        Rig.RudderRoot = {-5.9, 0.0, -1.8};
        Rig.RudderTip = {-5.9, 0.0, 0.0};
        Rig.OutlineCount = Case.OutlineCount;
        for (int32 I = 0; I < 16; ++I)
        {
            // Each point has its own height, so the last z tells which point was kept last. The
            // hinge is vertical and turning about it leaves z alone: a count of 5 ends at -140 cm,
            // a count of 16 at -30 cm.
            Rig.Outline[I] = {-5.9 - 0.05 * I, 0.0, -1.8 + 0.1 * I};
        }
        const FSailRudderDrawing Drawing = ComputeRudderDrawing(Rig, 0.3);
        ASSERT_EQ(Drawing.BladePoints.Num(), Case.Expected) << Case.OutlineCount;
        if (Case.Expected > 0)
        {
            // The last point kept is outline point Expected - 1, turned.
            const FPoint3& Last = Rig.Outline[Case.Expected - 1];
            EXPECT_NEAR(Drawing.BladePoints.Last().Z, 100.0 * Last.Z, 1e-9);
        }
    }
}

// Root and tip coincide, so the hinge has no direction to normalise. The results must stay finite,
// and no point may leave the centre plane although the rudder angle is 0.4.
TEST(RudderDrawing, HingeOfNoLengthDoesNotTurn)
{
    FRigGeometry Rig;
    ZeroRigGeometry(Rig);
    Rig.RudderRoot = {-5.9, 0.0, -1.8};
    Rig.RudderTip = Rig.RudderRoot;
    Rig.OutlineCount = 1;
    Rig.Outline[0] = {-6.5, 0.0, -1.0};
    Rig.TillerRoot = {-5.9, 0.0, 0.9};
    Rig.TillerEnd = {-4.3, 0.0, 0.9};
    const FSailRudderDrawing Drawing = ComputeRudderDrawing(Rig, 0.4);
    // Without an axis only the cosine term moves a point: towards the pivot, never to a side.
    EXPECT_EQ(Drawing.BladePoints[0].Y, 0.0);
    EXPECT_EQ(Drawing.TillerEnd.Y, 0.0);
    EXPECT_FALSE(Drawing.TillerEnd.ContainsNaN());
    ExpectNear(Drawing.Heel, {-590.0, 0.0, -180.0}, 1e-9);
}

// Each field is given a non-zero value beforehand, so one that ZeroRigGeometry passed over would
// keep it and fail. A field added to the struct has to be set and checked here as well.
TEST(RigGeometry, ZeroClearsEveryField)
{
    FRigGeometry Rig = MakeRig();
    Rig.RudderRoot = {1.0, 2.0, 3.0};
    Rig.RudderTip = {1.0, 2.0, 3.0};
    Rig.OutlineCount = 16;
    for (FPoint3& P : Rig.Outline)
    {
        P = {1.0, 2.0, 3.0};
    }
    Rig.TillerRoot = {4.0, 5.0, 6.0};
    Rig.TillerEnd = {4.0, 5.0, 6.0};
    ZeroRigGeometry(Rig);
    const double Lengths[] = {Rig.MastX, Rig.MastY, Rig.MastFootZ, Rig.MastHeight, Rig.BoomZ, Rig.BoomLength};
    for (const double L : Lengths)
    {
        EXPECT_EQ(L, 0.0);
    }
    EXPECT_EQ(Rig.OutlineCount, 0);
    TArray<FPoint3> Points{Rig.RudderRoot, Rig.RudderTip, Rig.TillerRoot, Rig.TillerEnd};
    // Four named points and the 16 of the outline are checked together, whatever OutlineCount
    // says.
    Points.Append(Rig.Outline, 16);
    for (const FPoint3& P : Points)
    {
        EXPECT_TRUE(P.X == 0.0 && P.Y == 0.0 && P.Z == 0.0);
    }
}
// Through a component: a sound span sets its relative transform, the mesh's bottom centre at A and its
// top centre at B; without a mesh, for a mesh without extent and for ends that coincide or are not
// finite, the component keeps the transform it had.
TEST(PlaceCylinderBetween, SetsSoundSpansAndKeepsTheLastTransformOtherwise)
{
    // The objects of the test are made inside this package, which is deleted as the last step,
    // once the placed component has been read.
    UPackage* Package = CreateRootPackage(FName(TEXT("SparTest")));
    UStaticMesh* Cylinder = static_cast<UStaticMesh*>(
        StaticLoadObject(UStaticMesh::StaticClass(), TEXT("/Engine/BasicShapes/Cylinder.Cylinder")));
    ASSERT_NE(Cylinder, nullptr);
    UStaticMesh* Flat = NewObject<UStaticMesh>(Package, TEXT("Flat"));
    // A triangle in the plane z = 0 has width but no height, which stands for a mesh without
    // extent along the cylinder's axis.
    Flat->Positions = {FVector(0.0, 0.0, 0.0), FVector(10.0, 0.0, 0.0), FVector(0.0, 10.0, 0.0)};
    Flat->Indices = {0, 1, 2};
    Flat->Build();

    const FTransform Before(FQuat(FVector(0.0, 1.0, 0.0), 0.4), FVector(5.0, -7.0, 9.0), FVector(2.0, 3.0, 4.0));
    struct FCase
    {
        const char* Name;
        UStaticMesh* Mesh;
        FVector A;
        FVector B;
    };
    // In the last case both ends are finite, but their difference of 3.4e308 exceeds the largest
    // double, about 1.8e308, and becomes infinite. Checking only the end points would let it
    // through.
    const FCase Kept[] = {
        {"no mesh", nullptr, {0.0, 0.0, 0.0}, {0.0, 0.0, 100.0}},
        {"flat mesh", Flat, {0.0, 0.0, 0.0}, {0.0, 0.0, 100.0}},
        {"ends coincide", Cylinder, {30.0, 40.0, 50.0}, {30.0, 40.0, 50.0}},
        {"ends nearer than 1e-4 cm", Cylinder, {30.0, 40.0, 50.0}, {30.0, 40.0, 50.00009}},
        {"end not a number", Cylinder, {0.0, 0.0, 0.0}, {Nan, 0.0, 100.0}},
        {"end at infinity", Cylinder, {0.0, Inf, 0.0}, {0.0, 0.0, 100.0}},
        {"span overflows", Cylinder, {-1.7e308, 0.0, 0.0}, {1.7e308, 0.0, 0.0}},
    };
    for (const FCase& Case : Kept)
    {
        UStaticMeshComponent* Spar = NewObject<UStaticMeshComponent>(Package, FName(Case.Name));
        Spar->SetStaticMesh(Case.Mesh);
        Spar->SetRelativeTransform(Before);
        // The transform is read back before the call, so the exact comparison covers only what
        // PlaceCylinderBetween does and not how the component stores Before.
        const FTransform Set = Spar->GetRelativeTransform();
        PlaceCylinderBetween(Spar, Case.A, Case.B, 10.0);
        const FTransform After = Spar->GetRelativeTransform();
        EXPECT_EQ(After.GetLocation(), Set.GetLocation()) << Case.Name;
        EXPECT_EQ(After.GetRotation(), Set.GetRotation()) << Case.Name;
        EXPECT_EQ(After.GetScale3D(), Set.GetScale3D()) << Case.Name;
    }
    // A null component must be accepted without effect; the check is that the call returns.
    PlaceCylinderBetween(nullptr, FVector::ZeroVector, FVector(0.0, 0.0, 100.0), 10.0);

    UStaticMeshComponent* Spar = NewObject<UStaticMeshComponent>(Package, TEXT("Placed"));
    Spar->SetStaticMesh(Cylinder);
    Spar->SetRelativeTransform(Before);
    const FVector A(120.0, 0.0, 140.0);
    const FVector B(-250.0, -90.0, 140.0);
    // The component still holds the rotation and uneven scale of Before, which must be replaced
    // and not combined with the new placement.
    PlaceCylinderBetween(Spar, A, B, 15.0);
    const FBox Box = Cylinder->GetBoundingBox();
    const FTransform Placed = Spar->GetRelativeTransform();
    ExpectNear(Placed.TransformPosition({Box.GetCenter().X, Box.GetCenter().Y, Box.Min.Z}), A, 1e-7);
    ExpectNear(Placed.TransformPosition({Box.GetCenter().X, Box.GetCenter().Y, Box.Max.Z}), B, 1e-7);
    EXPECT_NEAR(Placed.TransformVector({Box.GetSize().X, 0.0, 0.0}).Size(), 15.0, 1e-7);
    delete Package;
}
} // namespace
