/*
 * Builds a game world from level lines parsed in memory, steps it and finds objects in it. If
 * parsing fails, World stays null: the game state and pawn getters then return null, but RunFrame
 * and FindActor need a world.
 */
#include "SailTestWorld.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "SailGameState.h"

#include <gtest/gtest.h>

FSailTestWorld::FSailTestWorld(const TArray<FString>& LevelLines)
{
    FLevelDesc Level;
    FString Error;
    if (!ParseLevel(LevelLines, TEXT("Test.level"), Level, Error))
    {
        // Recorded without stopping the test, as a constructor cannot use a fatal assertion.
        ADD_FAILURE() << *Error;
        return;
    }
    World = StartGameWorld(Level, ASailWorldTestGameMode::StaticClass());
    EXPECT_NE(World, nullptr);
}

FSailTestWorld::~FSailTestWorld()
{
    // Deleting null does nothing, so a failed parse needs no special case.
    delete World;
    PurgeTransientPackage();
}

void FSailTestWorld::RunFrame(double DeltaSeconds)
{
    World->Tick(DeltaSeconds);
    APlayerController* Controller = World->GetFirstPlayerController();
    if (Controller && Controller->PlayerCameraManager)
    {
        Controller->PlayerCameraManager->UpdateCamera(static_cast<float>(DeltaSeconds));
    }
}

ASailGameState* FSailTestWorld::GetGameState() const
{
    return World ? World->GetGameState<ASailGameState>() : nullptr;
}

APawn* FSailTestWorld::GetPlayerPawn() const
{
    APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    return Controller ? Controller->GetPawn() : nullptr;
}

AActor* FSailTestWorld::FindActor(UClass* Class) const
{
    for (AActor* Actor : World->GetActors())
    {
        // IsA also accepts derived classes, and this check is what makes the cast in Find valid.
        if (Actor->IsA(Class))
        {
            return Actor;
        }
    }
    return nullptr;
}
