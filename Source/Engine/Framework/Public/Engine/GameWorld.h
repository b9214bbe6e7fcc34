#pragma once

// Start-up of a game world from a level, in this order: the world (with its subsystems); the game mode
// (the level's, else GameModeClass); the game state of the game mode's GameStateClass; the level's
// placed actors in file order; the player controller with its local player (and the local player's
// subsystems), its camera manager and its HUD; the default pawn at the first player start's transform
// (the origin without one); possession (NotifyControllerChanged, then the input component handed to
// BindPlayerInput). Then every actor begins play once, in that order of spawning, so the game state
// exists (and World->GetGameState answers it) before any other actor begins play, and the pawn begins
// play possessed, with its input bound and its controller's HUD and camera manager in place. Every
// actor is the authority (ROLE_Authority): the world is a standalone game.

#include "CoreMinimal.h"
#include "Engine/WorldTypes.h"

class UClass;
class UWorld;
struct FLevelDesc;

UWorld* StartGameWorld(const FLevelDesc& Level, UClass* GameModeClass, EWorldType::Type WorldType = EWorldType::Game);
