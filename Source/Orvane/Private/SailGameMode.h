#pragma once

// The game mode: names the game's pawn, HUD and game state to the engine; every other class slot keeps
// the base's default.

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

class ASailGameMode : public AGameModeBase
{
    DECLARE_OBJECT_CLASS(ASailGameMode, AGameModeBase)
public:
    explicit ASailGameMode(const FObjectInitializer& ObjectInitializer);
};
