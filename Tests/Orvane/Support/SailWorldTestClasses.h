#pragma once

// Classes of the game's world tests and benchmarks: a game mode with the game's game state and a camera
// pawn in place of the boat.

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"

// The game's game state, no HUD, and ASailWorldTestCameraPawn as every player's pawn.
class ASailWorldTestGameMode : public AGameModeBase
{
    DECLARE_OBJECT_CLASS(ASailWorldTestGameMode, AGameModeBase)
public:
    ASailWorldTestGameMode();
};

// A pawn that is only a camera: the view is its root's world transform.
class ASailWorldTestCameraPawn : public APawn
{
    DECLARE_OBJECT_CLASS(ASailWorldTestCameraPawn, APawn)
public:
    ASailWorldTestCameraPawn();
};
