#pragma once

// APawn: an actor a controller possesses. Possession sets Controller (keeping the one before in
// PreviousController), then NotifyControllerChanged; a player controller of a local player then makes
// (or clears) the pawn's input component and hands it to BindPlayerInput. Unpossession, also when the
// pawn or its controller is destroyed, sets PreviousController to the controller that leaves and
// Controller to null, then NotifyControllerChanged. A pawn taken over by another controller is told
// twice: unpossessed by the old one (old -> null), then possessed by the new one (null -> new).
// In a game world's start the pawn is possessed before any actor begins play (Engine/GameWorld.h), so
// NotifyControllerChanged and BindPlayerInput come before the pawn's BeginPlay.

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class AController;
class UInputComponent;

class APawn : public AActor
{
    DECLARE_OBJECT_CLASS(APawn, AActor)
public:
    APawn();
    explicit APawn(const FObjectInitializer& ObjectInitializer);

    AController* Controller = nullptr;
    AController* PreviousController = nullptr;

    AController* GetController() const { return Controller; }
    // Controlled by a player controller of a local player.
    bool IsLocallyControlled() const;

    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();
    // After every change of Controller.
    virtual void NotifyControllerChanged() {}
    // The player's input component, once per possession by a player controller; does nothing here.
    virtual void BindPlayerInput(UInputComponent* PlayerInputComponent);

    void EndPlay(EEndPlayReason::Type EndPlayReason) override;
};
