#pragma once

// Classes of the launch tests' level (Data/LaunchScene.level): a camera pawn at the player start
// looking along +x, a basic-shape cylinder, a procedural square, a HUD that draws a text and a tile,
// and a world subsystem that takes one screenshot when the world's real time reaches a set moment.

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Subsystems/WorldSubsystem.h"

class UMaterialInterface;

// What the screenshot subsystem is asked to do and what happened (one run at a time).
struct FLaunchTestShot
{
    FString Path;
    double Seconds = 0.0;
    int32 Notifications = 0;
    bool bFileAtNotification = false;
    // The file read back as a whole PNG when the notification arrived: its size (0 x 0 when it did not).
    int32 WidthAtNotification = 0;
    int32 HeightAtNotification = 0;
    // The HUD's text box of the last frame drawn (pixels, top-left origin).
    FVector2D TextPosition = FVector2D(0, 0);
    FVector2D TextSize = FVector2D(0, 0);
};
FLaunchTestShot& LaunchTestShot();

class ALaunchTestGameMode : public AGameModeBase
{
    DECLARE_OBJECT_CLASS(ALaunchTestGameMode, AGameModeBase)
public:
    ALaunchTestGameMode();
};

class ALaunchTestPawn : public APawn
{
    DECLARE_OBJECT_CLASS(ALaunchTestPawn, APawn)
public:
    ALaunchTestPawn();
};

class ALaunchTestShapeActor : public AActor
{
    DECLARE_OBJECT_CLASS(ALaunchTestShapeActor, AActor)
public:
    ALaunchTestShapeActor();
    void BeginPlay() override;

    UMaterialInterface* ShapeMaterial = nullptr;
};

// A 100 cm square in the actor's y-z plane facing -x, green vertex colours.
class ALaunchTestSectionActor : public AActor
{
    DECLARE_OBJECT_CLASS(ALaunchTestSectionActor, AActor)
public:
    ALaunchTestSectionActor();
    void BeginPlay() override;

    UMaterialInterface* SectionMaterial = nullptr;
};

// Text "Orvane 45°" at (8, 8) in white with a black shadow, and an opaque red tile of 10 x 10 pixels
// 4 pixels in from the bottom-right corner.
class ALaunchTestHUD : public AHUD
{
    DECLARE_OBJECT_CLASS(ALaunchTestHUD, AHUD)
public:
    ALaunchTestHUD() = default;
    void DrawHUD() override;
};

class ULaunchTestShotSubsystem : public UTickableWorldSubsystem
{
    DECLARE_OBJECT_CLASS(ULaunchTestShotSubsystem, UTickableWorldSubsystem)
public:
    ULaunchTestShotSubsystem() = default;
    bool ShouldRunInWorld(EWorldType::Type WorldType) const override;
    void Initialize() override;
    void Deinitialize() override;
    void Tick(float DeltaTime) override;
    TStatId GetStatId() const override
    {
        RETURN_QUICK_DECLARE_CYCLE_STAT(ULaunchTestShotSubsystem, STATGROUP_Tickables);
    }

private:
    void OnProcessed();

    bool bRequested = false;
    FDelegateHandle ProcessedHandle;
};
