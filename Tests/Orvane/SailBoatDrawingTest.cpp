#include "SailPawnTestWorld.h"

#include "Camera/CameraComponent.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/SpringArmComponent.h"
#include "Materials/MaterialInterface.h"
#include "SailHullDraw.h"
#include "SailRigDraw.h"
#include "UObject/AssetLoading.h"

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace
{
constexpr double FrameSeconds = 1.0 / 60.0;

template <typename T> T* Part(const ASailBoatPawn& Pawn, const TCHAR* Name)
{
    return Cast<T>(Pawn.FindInnerObject(FName(Name)));
}

// A body-frame point (m) in the pawn's frame (cm).
FVector BodyToPawn(double X, double Y, double Z)
{
    return FVector(X * 100.0, -Y * 100.0, Z * 100.0);
}
FVector BodyToPawn(const FPoint3& P)
{
    return BodyToPawn(P.X, P.Y, P.Z);
}

// Where a spar's mesh puts its bottom and top centres in the pawn's frame.
void SparEnds(const UStaticMeshComponent& Spar, FVector& OutBottom, FVector& OutTop)
{
    const FBox Box = Spar.GetStaticMesh()->GetBoundingBox();
    const FVector Centre = Box.GetCenter();
    const FTransform Relative = Spar.GetRelativeTransform();
    OutBottom = Relative.TransformPosition(FVector(Centre.X, Centre.Y, Box.Min.Z));
    OutTop = Relative.TransformPosition(FVector(Centre.X, Centre.Y, Box.Max.Z));
}

void ExpectNearPoint(const FVector& Actual, const FVector& Expected, double Tolerance, const char* What)
{
    EXPECT_NEAR((Actual - Expected).Size(), 0.0, Tolerance) << What;
}

TArray<FVector> SectionPositions(const UProceduralMeshComponent& Mesh, int32 Section)
{
    TArray<FVector> Positions;
    if (const FProcMeshSection* Found = Mesh.GetProcMeshSection(Section))
    {
        for (const FProcMeshVertex& Vertex : Found->ProcVertexBuffer)
        {
            Positions.Add(Vertex.Position);
        }
    }
    return Positions;
}

struct FPartCase
{
    const TCHAR* Name;
    UClass* (*Class)();
};

// The pawn's parts under their names, each drawn only (no collision) and carried by the boat's root.
TEST(PawnParts, PartsAreMadeUnderTheirNamesOnTheBoatsRoot)
{
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    USceneComponent* Root = Part<USceneComponent>(*Pawn, TEXT("BoatRoot"));
    ASSERT_NE(Root, nullptr);
    EXPECT_EQ(Pawn->GetRootComponent(), Root);

    const FPartCase Parts[] = {
        {TEXT("Hull"), &UProceduralMeshComponent::StaticClass},
        {TEXT("Mast"), &UStaticMeshComponent::StaticClass},
        {TEXT("Boom"), &UStaticMeshComponent::StaticClass},
        {TEXT("Mainsail"), &UProceduralMeshComponent::StaticClass},
        {TEXT("Rudder"), &UProceduralMeshComponent::StaticClass},
        {TEXT("RudderStock"), &UStaticMeshComponent::StaticClass},
        {TEXT("Tiller"), &UStaticMeshComponent::StaticClass},
    };
    UObject* Cylinder = StaticLoadObject(UStaticMesh::StaticClass(), TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    for (const FPartCase& Case : Parts)
    {
        UPrimitiveComponent* Component = Part<UPrimitiveComponent>(*Pawn, Case.Name);
        ASSERT_NE(Component, nullptr) << Case.Name;
        EXPECT_TRUE(Component->IsA(Case.Class())) << Case.Name;
        EXPECT_EQ(Component->GetAttachParent(), Root) << Case.Name;
        EXPECT_EQ(Component->GetCollisionProfileName(), FName(TEXT("NoCollision"))) << Case.Name;
        if (UStaticMeshComponent* Spar = Cast<UStaticMeshComponent>(Component))
        {
            EXPECT_EQ(Spar->GetStaticMesh(), Cylinder) << Case.Name;
        }
    }

    UObject* BoatMaterial = StaticLoadObject(UMaterialInterface::StaticClass(), TEXT("/Game/Materials/M_Boat.M_Boat"));
    ASSERT_NE(BoatMaterial, nullptr);
    EXPECT_EQ(Pawn->GetHullMesh()->GetMaterial(0), BoatMaterial);
    EXPECT_EQ(Pawn->GetHullMesh()->GetMaterial(1), BoatMaterial);
    EXPECT_EQ(Part<UPrimitiveComponent>(*Pawn, TEXT("Rudder"))->GetMaterial(0), BoatMaterial);
    EXPECT_EQ(Part<UPrimitiveComponent>(*Pawn, TEXT("Mainsail"))->GetMaterial(0), nullptr);

    USpringArmComponent* Arm = Pawn->GetCameraArm();
    ASSERT_EQ(Part<USpringArmComponent>(*Pawn, TEXT("CameraArm")), Arm);
    EXPECT_EQ(Arm->GetAttachParent(), Root);
    EXPECT_TRUE(Arm->IsUsingAbsoluteRotation());
    EXPECT_FALSE(Arm->bDoCollisionTest);
    EXPECT_EQ(Arm->TargetArmLength, 3500.0f);
    EXPECT_EQ(Arm->GetRelativeRotation(), FRotator(-15.0, 0.0, 0.0));
    UCameraComponent* Camera = Pawn->GetCamera();
    ASSERT_EQ(Part<UCameraComponent>(*Pawn, TEXT("Camera")), Camera);
    EXPECT_EQ(Camera->GetAttachParent(), Arm);
    EXPECT_EQ(Camera->GetAttachSocketName(), USpringArmComponent::SocketName);
    EXPECT_EQ(Pawn->CameraPitch, -15.0);
    EXPECT_EQ(Pawn->CameraYawOffset, 0.0);
    EXPECT_EQ(Pawn->CameraRise, 0.0);
}

// The hull's two sections: the closed hull, and the topsides drawn from both sides. The closed hull
// and the topsides' outer faces are welded as one surface, so a corner on their seam carries the same
// normal in both sections.
TEST(PawnHull, HullSectionsHoldTheBoatsListsWithNormalsSharedAcrossTheSeam)
{
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    const UProceduralMeshComponent* Hull = Pawn->GetHullMesh();
    ASSERT_EQ(Hull->GetNumSections(), 2);
    const FProcMeshSection& Closed = *Hull->GetProcMeshSection(0);
    const FProcMeshSection& Topsides = *Hull->GetProcMeshSection(1);
    const int32 HullCount = GetHullVertexCount(Pawn->Driver.Boat);
    const int32 TopsidesCount = GetTopsidesVertexCount(Pawn->Driver.Boat);
    ASSERT_GT(HullCount, 0);
    ASSERT_GT(TopsidesCount, 0);
    ASSERT_EQ(Closed.ProcVertexBuffer.Num(), HullCount);
    ASSERT_EQ(Topsides.ProcVertexBuffer.Num(), 2 * TopsidesCount);
    EXPECT_EQ(Closed.ProcIndexBuffer.Num(), HullCount);
    EXPECT_EQ(Topsides.ProcIndexBuffer.Num(), 2 * TopsidesCount);
    EXPECT_EQ(Topsides.ProcIndexBuffer.Last(), static_cast<uint32>(2 * TopsidesCount - 1));

    const FPoint3* HullPoints = GetHullVertices(Pawn->Driver.Boat);
    const FPoint3* TopsidesPoints = GetTopsidesVertices(Pawn->Driver.Boat);
    for (int32 Index = 0; Index < HullCount; Index += 97)
    {
        EXPECT_EQ(Closed.ProcVertexBuffer[Index].Position, BodyToPawn(HullPoints[Index])) << Index;
    }
    for (int32 Index = 0; Index < TopsidesCount; Index += 3)
    {
        // Outer faces in the list's own winding, the inner ones with the second and third corners swapped.
        EXPECT_EQ(Topsides.ProcVertexBuffer[Index + 1].Position, BodyToPawn(TopsidesPoints[Index + 1]));
        EXPECT_EQ(Topsides.ProcVertexBuffer[TopsidesCount + Index + 1].Position, BodyToPawn(TopsidesPoints[Index + 2]));
        EXPECT_EQ(Topsides.ProcVertexBuffer[Index].Color, HullPaintColor);
        EXPECT_EQ(Topsides.ProcVertexBuffer[TopsidesCount + Index].Color, HullInnerColor);
    }

    int32 UnitNormals = 0;
    for (const FProcMeshSection* Section : {&Closed, &Topsides})
    {
        for (const FProcMeshVertex& Vertex : Section->ProcVertexBuffer)
        {
            UnitNormals += std::fabs(Vertex.Normal.Size() - 1.0) < 1e-9;
        }
    }
    EXPECT_EQ(UnitNormals, HullCount + 2 * TopsidesCount) << "the boat's lists have no degenerate triangle";

    // Seam corners: a closed-hull corner and an outer topsides corner at one point, on faces that
    // meet within the smoothing angle, share one normal.
    std::map<std::tuple<double, double, double>, TArray<int32>> ClosedAt;
    for (int32 Index = 0; Index < HullCount; ++Index)
    {
        const FVector& P = Closed.ProcVertexBuffer[Index].Position;
        ClosedAt[{P.X, P.Y, P.Z}].Add(Index);
    }
    int32 SharedSeamNormals = 0;
    for (int32 Index = 0; Index < TopsidesCount; ++Index)
    {
        const FProcMeshVertex& Outer = Topsides.ProcVertexBuffer[Index];
        const auto Found = ClosedAt.find({Outer.Position.X, Outer.Position.Y, Outer.Position.Z});
        if (Found == ClosedAt.end())
        {
            continue;
        }
        for (const int32 ClosedIndex : Found->second)
        {
            SharedSeamNormals += (Closed.ProcVertexBuffer[ClosedIndex].Normal - Outer.Normal).Size() < 1e-12;
        }
    }
    EXPECT_GT(SharedSeamNormals, 10);
}

// Mast and stock stand where the rig puts them; boom and sail follow the newest boom angle every
// frame, and blade and tiller the rudder angle.
TEST(PawnRig, SparsAndSailFollowTheBoomAndRudderAngles)
{
    FSailPawnTestWorld Test;
    // Heading east with the wind from the north: a beam reach, the sail drawing.
    ASailBoatPawn* Pawn = Test.SpawnPawn(FVector::ZeroVector, FRotator(0.0, 0.0, 0.0));
    Test.BeginPlay();
    const FRigGeometry& Rig = Pawn->Rig;
    ASSERT_GT(Rig.MastHeight, 0.0);
    ASSERT_GT(Rig.OutlineCount, 2);

    FVector Bottom;
    FVector Top;
    SparEnds(*Part<UStaticMeshComponent>(*Pawn, TEXT("Mast")), Bottom, Top);
    ExpectNearPoint(Bottom, BodyToPawn(Rig.MastX, Rig.MastY, Rig.MastFootZ), 1e-7, "mast foot");
    ExpectNearPoint(Top, BodyToPawn(Rig.MastX, Rig.MastY, Rig.MastFootZ + Rig.MastHeight), 1e-7, "mast head");
    SparEnds(*Part<UStaticMeshComponent>(*Pawn, TEXT("RudderStock")), Bottom, Top);
    ExpectNearPoint(Bottom, BodyToPawn(Rig.RudderTip), 1e-7, "stock at the rudder head");
    ExpectNearPoint(Top, BodyToPawn(Rig.TillerRoot), 1e-7, "stock at the tiller root");

    Pawn->Controls.Sheet = 1.0;
    Test.TickFrames(150, FrameSeconds);
    Pawn->Controls.RudderAngle = 0.3;
    Test.TickFrames(10, FrameSeconds);
    const FBoatTelemetry Telemetry = Pawn->ReadTelemetry();
    ASSERT_GT(std::fabs(Telemetry.BoomAngleDeg), 20.0) << "the eased boom is well out";
    ASSERT_GT(Telemetry.RudderDeg, 10.0);

    // The boom from the gooseneck along its angle: positive to port, which is the pawn frame's -y.
    const double Theta = Telemetry.BoomAngleDeg * std::numbers::pi / 180.0;
    const FVector Gooseneck = BodyToPawn(Rig.MastX, Rig.MastY, Rig.BoomZ);
    const FVector BoomEnd = Gooseneck + FVector(-std::cos(Theta), -std::sin(Theta), 0.0) * (100.0 * Rig.BoomLength);
    SparEnds(*Part<UStaticMeshComponent>(*Pawn, TEXT("Boom")), Bottom, Top);
    ExpectNearPoint(Bottom, Gooseneck, 1e-7, "boom at the gooseneck");
    ExpectNearPoint(Top, BoomEnd, 1e-7, "boom end");

    const TArray<FVector> Sail = SectionPositions(*Part<UProceduralMeshComponent>(*Pawn, TEXT("Mainsail")), 0);
    ASSERT_EQ(Sail.Num(), 6);
    ExpectNearPoint(Sail[0], BodyToPawn(Rig.MastX, Rig.MastY, Rig.MastFootZ + Rig.MastHeight), 1e-7, "sail head");
    ExpectNearPoint(Sail[1], BoomEnd, 1e-7, "sail clew");
    ExpectNearPoint(Sail[2], Gooseneck, 1e-7, "sail tack");

    // The blade turns about the hinge: its points keep their distance from the hinge line, and the
    // tiller, forward of the hinge, swings to starboard (+y) for a positive angle.
    const FVector HingeA = BodyToPawn(Rig.RudderRoot);
    const FVector HingeB = BodyToPawn(Rig.RudderTip);
    const TArray<FVector> Blade = SectionPositions(*Part<UProceduralMeshComponent>(*Pawn, TEXT("Rudder")), 0);
    ASSERT_EQ(Blade.Num(), 6 * (Rig.OutlineCount - 2));
    const FVector Corner = Blade[1];
    const FPoint3& Outline1 = Rig.Outline[1];
    EXPECT_NEAR(DistanceFromLine(Corner, HingeA, HingeB), DistanceFromLine(BodyToPawn(Outline1), HingeA, HingeB), 1e-7);
    EXPECT_GT((Corner - BodyToPawn(Outline1)).Size(), 1.0) << "the blade has turned";

    SparEnds(*Part<UStaticMeshComponent>(*Pawn, TEXT("Tiller")), Bottom, Top);
    const FVector RestingEnd = BodyToPawn(Rig.TillerEnd);
    ExpectNearPoint(Bottom, BodyToPawn(Rig.TillerRoot), 1e-7, "tiller root on the hinge");
    EXPECT_NEAR((Top - Bottom).Size(), (RestingEnd - Bottom).Size(), 1e-7) << "tiller length";
    EXPECT_GT(Top.Y - RestingEnd.Y, 10.0) << "tiller end to starboard";
}

} // namespace
