/*
 * Sets the classes a game mode uses for pawn, HUD, game state and player controller, from either
 * constructor.
 */
#include "GameFramework/GameModeBase.h"

#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_OBJECT_CLASS(AGameModeBase, TEXT("Game"), CLASS_Config, EClassPlaceable::NotPlaceable)

AGameModeBase::AGameModeBase()
{
    SetDefaultClasses();
}

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    SetDefaultClasses();
}

void AGameModeBase::SetDefaultClasses()
{
    // Derived constructors run later and can replace these defaults.
    DefaultPawnClass = APawn::StaticClass();
    HUDClass = AHUD::StaticClass();
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
}
