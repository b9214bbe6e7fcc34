// The island actor in headless worlds: its ground is the core's seabed and its beacon stands on the
// summit, with or without the game's game state.

#include "SailIsland.h"
#include "SailGameState.h"
#include "SailMarks.h"
#include "SailTestWorld.h"

#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

namespace
{
// The result is null both when no component has this name and when the one that has it is of
// another class, so callers assert it before use.
template <typename T> T* ComponentNamed(const AActor& Actor, const TCHAR* Name)
{
    for (UActorComponent* Component : Actor.GetComponents())
    {
        if (Component->GetFName() == FName(Name))
        {
            return Cast<T>(Component);
        }
    }
    return nullptr;
}

// The centre of the bottom face and of the top face of a placed basic shape, world cm.
std::pair<FVector, FVector> AxisEnds(const UStaticMeshComponent& Part)
{
    // The ends come from the mesh's own box, so the result holds wherever the mesh has its pivot.
    const FBox Box = Part.GetStaticMesh()->GetBoundingBox();
    const FTransform Transform = Part.GetComponentTransform();
    const FVector Centre = Box.GetCenter();
    return {Transform.TransformPosition(FVector(Centre.X, Centre.Y, Box.Min.Z)),
            Transform.TransformPosition(FVector(Centre.X, Centre.Y, Box.Max.Z))};
}

// The parameter says which game state the level gets: with true no GameMode line is added, with
// false the level selects GameModeBase.
class IslandWorld : public ::testing::TestWithParam<bool>
{
};

// With the game's game state, and with another class, whose island comes from a temporary default sea.
TEST_P(IslandWorld, GroundIsTheSeabedAndTheBeaconStandsOnTheSummit)
{
    TArray<FString> Level = {TEXT("Actor SailIsland 0 0 0"),
                             TEXT("Property IslandMaterial /Game/Materials/M_Island.M_Island"),
                             TEXT("Property StoneMaterial /Game/Materials/M_Stone.M_Stone")};
    if (!GetParam())
    {
        Level.Insert(TEXT("GameMode GameModeBase"), 0);
    }
    FSailTestWorld Test(Level);
    const ASailIsland* Island = Test.Find<ASailIsland>();
    ASSERT_NE(Island, nullptr);
    // Confirms that the parameter produced the intended world; otherwise both runs could pass on
    // the same path.
    EXPECT_EQ(Test.GetGameState() != nullptr, GetParam());
    const UProceduralMeshComponent* Ground = ComponentNamed<UProceduralMeshComponent>(*Island, TEXT("Ground"));
    const UStaticMeshComponent* Tower = ComponentNamed<UStaticMeshComponent>(*Island, TEXT("BeaconTower"));
    const UStaticMeshComponent* Top = ComponentNamed<UStaticMeshComponent>(*Island, TEXT("BeaconTop"));
    ASSERT_NE(Ground, nullptr);
    ASSERT_NE(Tower, nullptr);
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Island->GetRootComponent(), Ground);
    EXPECT_EQ(Tower->GetAttachParent(), Ground);
    EXPECT_EQ(Top->GetAttachParent(), Ground);
    EXPECT_EQ(Tower->GetStaticMesh(), LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cylinder.Cylinder")));
    EXPECT_EQ(Top->GetStaticMesh(), LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cone.Cone")));
    // The casts give the braced list a single element type; with pointers of two classes the loop
    // could not deduce one.
    for (const UPrimitiveComponent* Part :
         {static_cast<const UPrimitiveComponent*>(Ground), static_cast<const UPrimitiveComponent*>(Tower),
          static_cast<const UPrimitiveComponent*>(Top)})
    {
        EXPECT_EQ(Part->GetCollisionProfileName(), FName(TEXT("NoCollision"))) << *Part->GetName();
        EXPECT_TRUE(Part->IsRegistered()) << *Part->GetName();
    }
    EXPECT_EQ(Ground->GetMaterial(0),
              LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Materials/M_Island.M_Island")));
    // Stone is asserted first: had it failed to load, two unset materials would compare equal to
    // it.
    const UMaterialInterface* Stone = LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Materials/M_Stone.M_Stone"));
    ASSERT_NE(Stone, nullptr);
    EXPECT_EQ(Tower->GetMaterial(0), Stone);
    EXPECT_EQ(Top->GetMaterial(0), Stone);

    // The ground section is the island mesh, vertex by vertex, with its normals and colours.
    FSeaHandle Sea;
    // This sea belongs to the test and gives the expected values apart from the actor. It is
    // destroyed only after the description and the summit height have been read from it.
    CreateDefaultSea(Sea);
    const FSailIslandMesh Mesh = BuildIslandMesh(Sea, IslandMeshStep);
    const FProcMeshSection* Section = Ground->GetProcMeshSection(0);
    ASSERT_NE(Section, nullptr);
    // 650 m by 450 m in 5 m cells is 130 by 90 cells: 131 * 91 = 11921 vertices and 6 * 130 * 90 =
    // 70200 indices. Both vertex counts are asserted before the loop, which uses one index for the
    // two meshes.
    ASSERT_EQ(Section->ProcVertexBuffer.Num(), 131 * 91);
    ASSERT_EQ(Mesh.Vertices.Num(), 131 * 91);
    EXPECT_EQ(Section->ProcIndexBuffer.Num(), 70200);
    // Mismatches are counted, each comparison adding 0 or 1, so a wrong mesh gives one failure per
    // property instead of thousands.
    int32 OffSeabed = 0, OtherNormal = 0, OtherColour = 0;
    double Highest = -1e9;
    for (int32 I = 0; I < Section->ProcVertexBuffer.Num(); ++I)
    {
        const FProcMeshVertex& V = Section->ProcVertexBuffer[I];
        // Engine positions are centimetres with y running south, while the sea takes metres with y
        // running north: the vertex at (17500, 47500) cm is sampled at (175, -475) m.
        OffSeabed += FMath::Abs(V.Position.Z -
                                100.0 * SampleSeabedHeight(Sea, V.Position.X * 0.01, V.Position.Y * -0.01)) > 1e-4;
        OtherNormal += !V.Normal.Equals(Mesh.Normals[I], 0.0);
        OtherColour += !V.Color.Equals(Mesh.VertexColors[I], 0.0f);
        Highest = FMath::Max(Highest, V.Position.Z);
    }
    EXPECT_EQ(OffSeabed, 0);
    EXPECT_EQ(OtherNormal, 0);
    EXPECT_EQ(OtherColour, 0);

    // A tower 10 m high and 4 m across on the summit under a cone 4 m high and 5 m across.
    const FIslandDesc Desc = GetIslandDesc(Sea);
    const FVector Summit(100.0 * Desc.CentreX, -100.0 * Desc.CentreY,
                         100.0 * SampleSeabedHeight(Sea, Desc.CentreX, Desc.CentreY));
    DestroySea(Sea);
    // A grid of 130 by 90 cells has a vertex at its exact middle, so a summit there is sampled
    // directly and not missed between vertices.
    EXPECT_NEAR(Summit.Z, Highest, 1e-6) << "the island's centre is its highest ground";
    const auto [TowerFoot, TowerHead] = AxisEnds(*Tower);
    const auto [TopFoot, TopApex] = AxisEnds(*Top);
    EXPECT_TRUE(TowerFoot.Equals(Summit, 1e-6)) << *TowerFoot.ToString();
    EXPECT_TRUE(TowerHead.Equals(Summit + FVector(0, 0, 1000), 1e-6)) << *TowerHead.ToString();
    EXPECT_TRUE(TopFoot.Equals(Summit + FVector(0, 0, 1000), 1e-6)) << *TopFoot.ToString();
    EXPECT_TRUE(TopApex.Equals(Summit + FVector(0, 0, 1400), 1e-6)) << *TopApex.ToString();
    // The box size times the scale is the size along the part's own axes: a mesh 100 cm each way
    // needs a scale of (4, 4, 10) to give 400 x 400 x 1000.
    const FVector TowerSize = Tower->GetStaticMesh()->GetBoundingBox().GetSize() * Tower->GetComponentScale();
    const FVector TopSize = Top->GetStaticMesh()->GetBoundingBox().GetSize() * Top->GetComponentScale();
    EXPECT_TRUE(TowerSize.Equals(FVector(400, 400, 1000), 1e-6)) << *TowerSize.ToString();
    EXPECT_TRUE(TopSize.Equals(FVector(500, 500, 400), 1e-6)) << *TopSize.ToString();
}

INSTANTIATE_TEST_SUITE_P(GameStates, IslandWorld, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& Info) {
    return Info.param ? std::string("SailGameState") : std::string("OtherGameState");
});

// Without the two Property lines the ground has no material set, yet its mesh must still be built
// in full.
TEST(IslandWorldWithoutMaterials, DrawsWithTheDefaults)
{
    FSailTestWorld Test({TEXT("Actor SailIsland 0 0 0")});
    const ASailIsland* Island = Test.Find<ASailIsland>();
    ASSERT_NE(Island, nullptr);
    const UProceduralMeshComponent* Ground = ComponentNamed<UProceduralMeshComponent>(*Island, TEXT("Ground"));
    ASSERT_NE(Ground, nullptr);
    EXPECT_EQ(Ground->GetMaterial(0), nullptr);
    ASSERT_NE(Ground->GetProcMeshSection(0), nullptr);
    EXPECT_EQ(Ground->GetProcMeshSection(0)->ProcVertexBuffer.Num(), 131 * 91);
}
} // namespace
