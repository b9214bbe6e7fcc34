#pragma once

// APawn: an actor a controller possesses. Possession sets Controller (keeping the one before in
// PreviousController), then NotifyControllerChanged; a player controller then makes an input component
// and hands it to BindPlayerInput.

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
