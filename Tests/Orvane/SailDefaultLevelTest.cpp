// The game's default level (Content/Maps/Orvane.level) spawns its world actors without a warning or an
// error, each with the material the level gives it; a camera pawn takes the place of the boat.

#include "SailBuoys.h"
#include "SailIsland.h"
#include "SailSeaSurface.h"
#include "SailTestWorld.h"

#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

namespace
{
// Collects log lines only while it is in scope, because the constructor and destructor add and
// remove it as an output device.
struct FWarningCapture : FOutputDevice
{
    FWarningCapture() { FLogOutput::Get().AddOutputDevice(this); }
    ~FWarningCapture() override { FLogOutput::Get().RemoveOutputDevice(this); }
    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName&) override
    {
        // Smaller verbosity values are more severe, so this keeps warnings, errors and fatal
        // messages and drops display and log lines.
        if (Verbosity <= ELogVerbosity::Warning)
        {
            Lines.Add(FString(Text));
        }
    }
    TArray<FString> Lines;
};

UMaterialInterface* Material(const TCHAR* Path)
{
    return LoadObject<UMaterialInterface>(nullptr, Path);
}

TEST(DefaultLevel, SpawnsTheSeaTheIslandAndTheBuoysWithTheirMaterials)
{
    FLevelDesc Level;
    FString Error;
    ASSERT_TRUE(LoadLevelFile(GetLevelFilePath(TEXT("/Game/Maps/Orvane")), Level, Error)) << *Error;
    ASSERT_EQ(Level.GameModeClass, nullptr) << "the configured game mode, ASailGameMode, is the level's";
    // Must exist before the world starts, or warnings logged while the actors spawn would be
    // missed.
    FWarningCapture Warnings;
    UWorld* World = StartGameWorld(Level, ASailWorldTestGameMode::StaticClass());
    ASSERT_NE(World, nullptr);
    // Three frames, 0.05 s in all, so that warnings from ticking count as well as those from
    // spawning.
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        World->Tick(1.0 / 60.0);
    }
    // The message is evaluated only when the check fails, and then there is at least one line, so
    // index 0 is in range.
    EXPECT_TRUE(Warnings.Lines.IsEmpty()) << *Warnings.Lines[0];

    const ASailSeaSurface* Sea = nullptr;
    const ASailIsland* Island = nullptr;
    const ASailBuoys* Buoys = nullptr;
    for (AActor* Actor : World->GetActors())
    {
        // Keeps the first actor of each class: a failed cast gives null, so the search goes on
        // until one matches.
        Sea = Sea ? Sea : Cast<ASailSeaSurface>(Actor);
        Island = Island ? Island : Cast<ASailIsland>(Actor);
        Buoys = Buoys ? Buoys : Cast<ASailBuoys>(Actor);
    }
    ASSERT_NE(Sea, nullptr);
    ASSERT_NE(Island, nullptr);
    ASSERT_NE(Buoys, nullptr);
    const UMaterialInstanceDynamic* SeaMaterial = Cast<UMaterialInstanceDynamic>(Sea->GetSurface()->GetMaterial(0));
    ASSERT_NE(SeaMaterial, nullptr);
    // The sea draws with a dynamic instance, so the level's material is found as its parent, not
    // on the component itself.
    EXPECT_EQ(SeaMaterial->GetParent(), Material(TEXT("/Game/Materials/M_Sea.M_Sea")));
    const UProceduralMeshComponent* Ground = Island->FindComponentByClass<UProceduralMeshComponent>();
    ASSERT_NE(Ground, nullptr);
    EXPECT_EQ(Ground->GetMaterial(0), Material(TEXT("/Game/Materials/M_Island.M_Island")));
    int32 StoneParts = 0, BuoyParts = 0;
    for (UActorComponent* Component : Island->GetComponents())
    {
        const UStaticMeshComponent* Part = Cast<UStaticMeshComponent>(Component);
        // Adds 1 for a match and 0 otherwise; a component that is not a static mesh stops at the
        // null check.
        StoneParts += Part && Part->GetMaterial(0) == Material(TEXT("/Game/Materials/M_Stone.M_Stone"));
    }
    for (UActorComponent* Component : Buoys->GetComponents())
    {
        const UStaticMeshComponent* Part = Cast<UStaticMeshComponent>(Component);
        BuoyParts += Part && Part->GetMaterial(0) == Material(TEXT("/Game/Materials/M_Buoy.M_Buoy"));
    }
    EXPECT_EQ(StoneParts, 2);
    EXPECT_EQ(BuoyParts, 54);
    // The checks above read actors of this world, so they all come before it is deleted.
    delete World;
    PurgeTransientPackage();
}
} // namespace
