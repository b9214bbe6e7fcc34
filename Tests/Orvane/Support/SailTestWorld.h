#pragma once

// A game world for the world tests, started from level lines with the test game mode and stepped frame
// by frame as the game loop steps it (the world's tick, then the camera).

#include "CoreMinimal.h"
#include "SailWorldTestClasses.h"

class ASailGameState;
class UWorld;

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
    template <typename T> T* Find() const { return static_cast<T*>(FindActor(T::StaticClass())); }
    ASailGameState* GetGameState() const;
    APawn* GetPlayerPawn() const;

private:
    AActor* FindActor(UClass* Class) const;
};
