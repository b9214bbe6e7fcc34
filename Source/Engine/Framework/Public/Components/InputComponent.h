#pragma once

// UInputComponent: the input component a player controller hands to its pawn (APawn::BindPlayerInput).
// Its class comes from Config/DefaultInput.ini (DefaultInputComponentClass); the input library derives
// the enhanced input component from it. This base binds nothing.

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

class UInputComponent : public UActorComponent
{
    DECLARE_OBJECT_CLASS(UInputComponent, UActorComponent)
public:
    UInputComponent() = default;

    // Higher priorities take input first.
    int32 Priority = 0;

    // Drops every binding; the player controller calls it before handing the component to a pawn
    // again, so a second possession does not bind every handler twice.
    virtual void ClearBindings() {}
};
