#include "Components/StaticMeshComponent.h"
#include "Engine/GameLoop.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "Misc/ConfigFile.h"
#include "UObject/ConstructorHelpers.h"

#include <gtest/gtest.h>

// An actor that finds its assets the way the game's actors do: finders made once per program, in the
// constructor, one of which misses.
class AFinderProbeActor : public AActor
{
    DECLARE_OBJECT_CLASS(AFinderProbeActor, AActor)
public:
    AFinderProbeActor()
    {
        static ConstructorHelpers::FObjectFinder<UStaticMesh> Cylinder(TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
        static ConstructorHelpers::FObjectFinder<UMaterialInterface> Material(
            TEXT("/Engine/EngineMaterials/DefaultMaterial"));
        static ConstructorHelpers::FObjectFinder<UMaterialInterface> Missing(
            TEXT("/Game/Materials/M_NoSuchMaterial.M_NoSuchMaterial"));
        Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
        RootComponent = Mesh;
        Mesh->SetStaticMesh(Cylinder.Object);
        FoundMaterial = Material.Object;
        bMissingWasNull = !Missing.Succeeded() && Missing.Object == nullptr;
    }

    UStaticMeshComponent* Mesh = nullptr;
    UMaterialInterface* FoundMaterial = nullptr;
    bool bMissingWasNull = false;
};
IMPLEMENT_OBJECT_CLASS(AFinderProbeActor, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable)

namespace
{
AFinderProbeActor* FindProbe(const FGameLoop& Loop)
{
    for (AActor* Actor : Loop.GetWorld()->GetActors())
    {
        if (AFinderProbeActor* Probe = Cast<AFinderProbeActor>(Actor))
        {
            return Probe;
        }
    }
    return nullptr;
}

// Every game loop empties the asset cache when it shuts down; the finders' assets must outlive that,
// since the next loop's actors get them from the same finders. Under AddressSanitizer a freed asset
// is a use after free here.
TEST(AssetFinderLifetimeTest, AssetsOfPerProgramFindersOutliveEveryGameLoop)
{
    const TArray<FString> Arguments = {TEXT(FRAMEWORK_TEST_DATA_DIR "/FinderProbe.level"), TEXT("-NullRHI")};
    UStaticMesh* FirstMesh = nullptr;
    UMaterialInterface* FirstMaterial = nullptr;
    for (int32 Run = 0; Run < 3; ++Run)
    {
        FGameLoop Loop;
        FString Error;
        ASSERT_TRUE(Loop.Start(FGameLoopOptions::FromCommandLine(Arguments, FConfigFile()), Error)) << *Error;
        IFrameHooks Headless;
        Loop.RunFrame(Headless, 0.1);
        const AFinderProbeActor* Probe = FindProbe(Loop);
        ASSERT_NE(Probe, nullptr) << "run " << Run;
        UStaticMesh* Mesh = Probe->Mesh->GetStaticMesh();
        ASSERT_NE(Mesh, nullptr) << "run " << Run;
        EXPECT_NEAR(Mesh->GetBoundingBox().GetSize().Z, 100.0, 1e-9) << "run " << Run;
        EXPECT_EQ(Mesh->Indices.Num() % 3, 0) << "run " << Run;
        ASSERT_NE(Probe->FoundMaterial, nullptr);
        EXPECT_EQ(Probe->FoundMaterial->GetShaderName(), FString(TEXT("Default"))) << "run " << Run;
        EXPECT_TRUE(Probe->bMissingWasNull) << "a miss leaves null and construction goes on";
        // A lookup by path gets the object the finder holds, not a second copy.
        EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cylinder.Cylinder")), Mesh);
        if (Run == 0)
        {
            FirstMesh = Mesh;
            FirstMaterial = Probe->FoundMaterial;
        }
        EXPECT_EQ(Mesh, FirstMesh) << "run " << Run;
        EXPECT_EQ(Probe->FoundMaterial, FirstMaterial) << "run " << Run;
        Loop.Shutdown();
    }
}

TEST(AssetFinderLifetimeTest, AFinderHoldsItsAssetThroughAnEmptyingOfTheCache)
{
    const TCHAR* Path = TEXT("/Engine/BasicShapes/Cone.Cone");
    {
        ConstructorHelpers::FObjectFinder<UStaticMesh> Finder(Path);
        ASSERT_TRUE(Finder.Succeeded());
        EmptyAssetCache();
        EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, Path), Finder.Object) << "held through the emptying";
        EXPECT_NEAR(Finder.Object->GetBoundingBox().GetSize().X, 100.0, 1e-9);
    }
    // Released: the next emptying destroys the cone and a new lookup builds it again.
    EmptyAssetCache();
    UStaticMesh* Again = LoadObject<UStaticMesh>(nullptr, Path);
    ASSERT_NE(Again, nullptr);
    EXPECT_NEAR(Again->GetBoundingBox().GetSize().X, 100.0, 1e-9);
}
} // namespace
