#pragma once

// Classes and helpers of the game's world tests: a game mode with the game's game state and a camera
// pawn in place of the boat, and a world started from level lines and stepped frame by frame as the
// game loop steps it (the world's tick, then the camera).

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"

class ASailGameState;
class UWorld;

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

// A game world from level lines ("Actor ...", "Property ..."); the world, its player and its pawn are
// destroyed with it.
class FSailTestWorld
{
public:
    explicit FSailTestWorld(const TArray<FString>& LevelLines);
    ~FSailTestWorld();
    FSailTestWorld(const FSailTestWorld&) = delete;
    FSailTestWorld& operator=(const FSailTestWorld&) = delete;

    UWorld* World = nullptr;

    // One frame of the game loop without drawing: the world's tick, then the player's camera.
    void RunFrame(double DeltaSeconds);
    // The first placed actor of the class, or null.
    template <typename T>
    T* Find() const
    {
        return static_cast<T*>(FindActor(T::StaticClass()));
    }
    ASailGameState* GetGameState() const;
    APawn* GetPlayerPawn() const;

private:
    AActor* FindActor(UClass* Class) const;
};
