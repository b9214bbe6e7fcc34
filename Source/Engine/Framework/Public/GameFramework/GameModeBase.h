#pragma once

// AGameModeBase: names the classes a game world starts with: the pawn each player gets, the HUD, the
// game state and the player controller.

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APawn;
class AHUD;
class AGameStateBase;
class APlayerController;

class AGameModeBase : public AActor
{
    DECLARE_OBJECT_CLASS(AGameModeBase, AActor)
public:
    AGameModeBase();
    explicit AGameModeBase(const FObjectInitializer& ObjectInitializer);

    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<AGameStateBase> GameStateClass;
    TSubclassOf<APlayerController> PlayerControllerClass;

    AGameStateBase* GameState = nullptr;

private:
    void SetDefaultClasses();
};
