// The buoys actor in headless worlds: 27 buoys of two parts where the course needs them, riding at the
// sea height of the world clock's display time, and still without the game's game state.

#include "SailBuoys.h"
#include "SailGameState.h"
#include "SailMarks.h"
#include "SailTestWorld.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Materials/MaterialInterface.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

namespace
{
// A placed basic shape's axis, world cm: the centres of its bottom and top faces.
struct FAxis
{
    FVector Foot;
    FVector Head;
    FVector Size; // the scaled mesh's extent along its own axes
};

FAxis AxisOf(const UStaticMeshComponent& Part)
{
    const FBox Box = Part.GetStaticMesh()->GetBoundingBox();
    const FTransform Transform = Part.GetComponentTransform();
    const FVector Centre = Box.GetCenter();
    return {Transform.TransformPosition(FVector(Centre.X, Centre.Y, Box.Min.Z)),
            Transform.TransformPosition(FVector(Centre.X, Centre.Y, Box.Max.Z)),
            Box.GetSize() * Transform.GetScale3D()};
}

TArray<UStaticMeshComponent*> PartsOf(const ASailBuoys& Buoys)
{
    TArray<UStaticMeshComponent*> Parts;
    for (UActorComponent* Component : Buoys.GetComponents())
    {
        if (UStaticMeshComponent* Part = Cast<UStaticMeshComponent>(Component))
        {
            Parts.Add(Part);
        }
    }
    return Parts;
}

const TCHAR* const BuoysActor = TEXT("Actor SailBuoys 0 0 0");
const TCHAR* const BuoysMaterial = TEXT("Property BuoyMaterial /Game/Materials/M_Buoy.M_Buoy");

// Every buoy's body spans 0.4 m below to 1.2 m above the sea height at time T (null sea: still water),
// 0.8 m across, under a cone to 1.8 m.
void ExpectBuoysAt(const ASailBuoys& Buoys, const FSeaHandle* Sea, double T, const char* When)
{
    FSeaHandle Default;
    CreateDefaultSea(Default);
    const TArray<FVector2D> Positions = ComputeBuoyPositions(GetIslandDesc(Default));
    DestroySea(Default);
    const TArray<UStaticMeshComponent*> Parts = PartsOf(Buoys);
    ASSERT_EQ(Parts.Num(), 54) << When;
    for (int32 I = 0; I < 27; ++I)
    {
        const double Z = Sea ? 100.0 * SampleSeaElevation(*Sea, Positions[I].X, Positions[I].Y, T) : 0.0;
        const FVector P(100.0 * Positions[I].X, -100.0 * Positions[I].Y, Z);
        const FAxis Body = AxisOf(*Parts[2 * I]);
        const FAxis Top = AxisOf(*Parts[2 * I + 1]);
        EXPECT_TRUE(Body.Foot.Equals(P + FVector(0, 0, -40), 1e-6)) << When << " buoy " << I << *Body.Foot.ToString();
        EXPECT_TRUE(Body.Head.Equals(P + FVector(0, 0, 120), 1e-6)) << When << " buoy " << I;
        EXPECT_TRUE(Top.Foot.Equals(P + FVector(0, 0, 120), 1e-6)) << When << " buoy " << I;
        EXPECT_TRUE(Top.Head.Equals(P + FVector(0, 0, 180), 1e-6)) << When << " buoy " << I;
        EXPECT_TRUE(Body.Size.Equals(FVector(80, 80, 160), 1e-6)) << When << " buoy " << I;
        EXPECT_TRUE(Top.Size.Equals(FVector(80, 80, 60), 1e-6)) << When << " buoy " << I;
    }
}

TEST(BuoysWorld, SetsOutTwentySevenBuoysOfTwoNamedParts)
{
    FSailTestWorld Test({BuoysActor, BuoysMaterial});
    const ASailBuoys* Buoys = Test.Find<ASailBuoys>();
    ASSERT_NE(Buoys, nullptr);
    const TArray<UStaticMeshComponent*> Parts = PartsOf(*Buoys);
    ASSERT_EQ(Parts.Num(), 54);
    const UStaticMesh* Cylinder = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    const UStaticMesh* Cone = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cone.Cone"));
    const UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Materials/M_Buoy.M_Buoy"));
    ASSERT_NE(Material, nullptr);
    for (int32 I = 0; I < 27; ++I)
    {
        const UStaticMeshComponent* Body = Parts[2 * I];
        const UStaticMeshComponent* Top = Parts[2 * I + 1];
        EXPECT_EQ(Body->GetName(), FString::Printf(TEXT("Buoy%02dBody"), I));
        EXPECT_EQ(Top->GetName(), FString::Printf(TEXT("Buoy%02dTop"), I));
        EXPECT_EQ(Body->GetStaticMesh(), Cylinder);
        EXPECT_EQ(Top->GetStaticMesh(), Cone);
        for (const UStaticMeshComponent* Part : {Body, Top})
        {
            EXPECT_EQ(Part->GetMaterial(0), Material) << *Part->GetName();
            EXPECT_EQ(Part->GetCollisionProfileName(), FName(TEXT("NoCollision"))) << *Part->GetName();
            EXPECT_EQ(Part->GetAttachParent(), Buoys->GetRootComponent()) << *Part->GetName();
            EXPECT_TRUE(Part->IsRegistered()) << *Part->GetName();
            EXPECT_TRUE(Test.World->GetRegisteredPrimitives().Contains(const_cast<UStaticMeshComponent*>(Part)))
                << "drawn: " << *Part->GetName();
        }
    }
    ExpectBuoysAt(*Buoys, nullptr, 0.0, "before the first tick");
}

// The buoys move with the sea at the display time, the instant the boat and the waves are drawn at:
// on a fresh clock, half a step in, and ten hours in.
TEST(BuoysWorld, RideAtTheSeaHeightOfTheDisplayTime)
{
    FSailTestWorld Test({BuoysActor});
    ASailBuoys* Buoys = Test.Find<ASailBuoys>();
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(Buoys, nullptr);
    ASSERT_NE(GameState, nullptr);
    EXPECT_TRUE(Buoys->GetTickPrerequisites().Contains(GameState));
    for (const double Delta : {1.0 / 240.0, 0.0125})
    {
        Test.RunFrame(Delta);
        ExpectBuoysAt(*Buoys, &GameState->GetSea(), GameState->GetClock().DisplayTime(), "a frame in");
    }
    GameState->GetClock().Steps = 36000 * 120;
    Test.RunFrame(1.0 / 60.0);
    EXPECT_GT(GameState->GetClock().DisplayTime(), 36000.0);
    ExpectBuoysAt(*Buoys, &GameState->GetSea(), GameState->GetClock().DisplayTime(), "ten hours in");
    const TArray<AActor*>& Order = Test.World->GetLastTickOrder();
    EXPECT_LT(Order.IndexOfByKey(GameState), Order.IndexOfByKey(Buoys));
}

TEST(BuoysWorld, StayStillWithoutTheGamesGameState)
{
    FSailTestWorld Test({TEXT("GameMode GameModeBase"), BuoysActor});
    const ASailBuoys* Buoys = Test.Find<ASailBuoys>();
    ASSERT_NE(Buoys, nullptr);
    ASSERT_EQ(Test.GetGameState(), nullptr);
    for (int32 Frame = 0; Frame < 5; ++Frame)
    {
        Test.RunFrame(0.1);
    }
    ExpectBuoysAt(*Buoys, nullptr, 0.0, "built from a default sea, never moved");
    EXPECT_TRUE(Buoys->GetTickPrerequisites().IsEmpty());
}
} // namespace
