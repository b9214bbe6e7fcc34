#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

// Where the player's pawn is spawned: the start's location and rotation.
class APlayerStart : public AActor
{
    DECLARE_OBJECT_CLASS(APlayerStart, AActor)
public:
    APlayerStart();
};
