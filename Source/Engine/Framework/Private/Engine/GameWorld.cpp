/*
 * Builds a playable world from a parsed level. StartGameWorld spawns the game mode and game state,
 * then the level's actors, then the player with camera manager and HUD, and finally the pawn,
 * before play begins. The order carries dependencies: the game mode names the classes of what
 * follows, and the pawn's place is looked up among the level's actors.
 */
#include "Engine/GameWorld.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/LevelFile.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameWorld, Log, All);

namespace
{
FTransform FindPlayerStart(const UWorld& World)
{
    // The first start in the world's actor order wins; further ones are ignored.
    for (AActor* Actor : World.GetActors())
    {
        if (Actor->IsA<APlayerStart>())
        {
            return Actor->GetActorTransform();
        }
    }
    UE_LOG(LogGameWorld, Warning, TEXT("The level has no PlayerStart; the pawn starts at the origin"));
    return FTransform::Identity;
}

// Returns null if the controller cannot be spawned. A missing camera manager or HUD is tolerated
// and leaves that pointer empty.
APlayerController* SpawnPlayer(UWorld& World, AGameModeBase& GameMode)
{
    UClass* ControllerClass =
        GameMode.PlayerControllerClass ? GameMode.PlayerControllerClass.Get() : APlayerController::StaticClass();
    APlayerController* Controller = World.SpawnActor<APlayerController>(ControllerClass, FTransform::Identity);
    if (!Controller)
    {
        return nullptr;
    }
    World.AddPlayerController(Controller);
    ULocalPlayer* Player = NewObject<ULocalPlayer>(&World, TEXT("LocalPlayer"));
    // Both directions are linked before the subsystems initialize, so that they can already reach
    // the controller through the player.
    Player->PlayerController = Controller;
    Controller->Player = Player;
    Player->InitializeSubsystems();

    FActorSpawnParameters OwnedByController;
    OwnedByController.Owner = Controller;
    if (Controller->PlayerCameraManagerClass)
    {
        Controller->PlayerCameraManager = World.SpawnActor<APlayerCameraManager>(
            Controller->PlayerCameraManagerClass, FTransform::Identity, OwnedByController);
        if (Controller->PlayerCameraManager)
        {
            Controller->PlayerCameraManager->PCOwner = Controller;
        }
    }
    if (GameMode.HUDClass)
    {
        Controller->MyHUD = World.SpawnActor<AHUD>(GameMode.HUDClass, FTransform::Identity, OwnedByController);
        if (Controller->MyHUD)
        {
            Controller->MyHUD->PlayerOwner = Controller;
        }
    }
    return Controller;
}
} // namespace

UWorld* StartGameWorld(const FLevelDesc& Level, UClass* GameModeClass, EWorldType::Type WorldType)
{
    UWorld* World = UWorld::CreateWorld(WorldType);
    // The class named in the level beats the configured one. A configured class that is no game
    // mode is treated like a missing one.
    UClass* ModeClass = Level.GameModeClass ? Level.GameModeClass : GameModeClass;
    if (!ModeClass || !ModeClass->IsChildOf(AGameModeBase::StaticClass()))
    {
        UE_LOG(LogGameWorld, Warning, TEXT("No game mode class is configured; using GameModeBase"));
        ModeClass = AGameModeBase::StaticClass();
    }
    AGameModeBase* GameMode = World->SpawnActor<AGameModeBase>(ModeClass, FTransform::Identity);
    if (!GameMode)
    {
        // The world is not handed out on failure, so it has to be deleted here; on success the
        // caller takes it over.
        delete World;
        return nullptr;
    }
    World->SetGameMode(GameMode);
    UClass* StateClass = GameMode->GameStateClass ? GameMode->GameStateClass.Get() : AGameStateBase::StaticClass();
    GameMode->GameState = World->SpawnActor<AGameStateBase>(StateClass, FTransform::Identity);
    if (GameMode->GameState)
    {
        GameMode->GameState->AuthorityGameMode = GameMode;
    }
    World->SetGameState(GameMode->GameState);

    // Has to come before FindPlayerStart, which would otherwise find none of the level's starts
    // and fall back to the origin.
    SpawnLevelActors(*World, Level);

    APlayerController* Controller = SpawnPlayer(*World, *GameMode);
    // Without a controller there is nobody to possess a pawn, so none is spawned.
    if (Controller && GameMode->DefaultPawnClass)
    {
        if (APawn* Pawn = World->SpawnActor<APawn>(GameMode->DefaultPawnClass, FindPlayerStart(*World)))
        {
            Controller->Possess(Pawn);
        }
    }
    // Comes last so that actors begin play with the game state, player and pawn already in place.
    World->BeginPlay();
    return World;
}
