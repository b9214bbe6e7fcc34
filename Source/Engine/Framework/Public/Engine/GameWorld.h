#pragma once

// Start-up of a game world from a level, in this order: the world (with its subsystems); the game mode
// (the level's, else GameModeClass); the game state of the game mode's GameStateClass; the level's
// placed actors in file order; the player controller with its local player (and the local player's
// subsystems), its camera manager and its HUD; the default pawn at the first player start's transform
// (the origin without one); possession (NotifyControllerChanged, then the input component handed to
// BindPlayerInput). Then every actor begins play once, in that order of spawning, so the game state
// exists before any other actor begins play.

#include "CoreMinimal.h"
#include "Engine/WorldTypes.h"

class UClass;
class UWorld;
struct FLevelDesc;

UWorld* StartGameWorld(const FLevelDesc& Level, UClass* GameModeClass, EWorldType::Type WorldType = EWorldType::Game);
