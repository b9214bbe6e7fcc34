#include "GameFramework/GameModeBase.h"

#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Components/SceneComponent.h"
#include "GameFramework/PlayerStart.h"

IMPLEMENT_OBJECT_CLASS(AGameModeBase, TEXT("Game"), CLASS_Config, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(AGameStateBase, TEXT("Game"), CLASS_Config, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(APlayerStart, TEXT("Engine"), CLASS_None, EClassPlaceable::Placeable)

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
    DefaultPawnClass = APawn::StaticClass();
    HUDClass = AHUD::StaticClass();
    GameStateClass = AGameStateBase::StaticClass();
    PlayerControllerClass = APlayerController::StaticClass();
}

APlayerStart::APlayerStart()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}
