/*
 * The constructor fills three class slots with static classes; the base game mode creates the
 * objects from them.
 */
#include "SailGameMode.h"

#include "SailBoatPawn.h"
#include "SailGameState.h"
#include "SailHUD.h"

ASailGameMode::ASailGameMode(const FObjectInitializer& ObjectInitializer) : AGameModeBase(ObjectInitializer)
{
    DefaultPawnClass = ASailBoatPawn::StaticClass();
    HUDClass = ASailHUD::StaticClass();
    GameStateClass = ASailGameState::StaticClass();
}
