#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class AGameModeBase;

// The state every actor of a world shares; spawned by the game mode before any actor begins play.
class AGameStateBase : public AActor
{
    DECLARE_OBJECT_CLASS(AGameStateBase, AActor)
public:
    AGameStateBase() = default;
    explicit AGameStateBase(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}

    AGameModeBase* AuthorityGameMode = nullptr;
};
