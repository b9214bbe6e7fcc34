#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"

class AController : public AActor
{
    DECLARE_OBJECT_CLASS(AController, AActor)
public:
    AController() = default;

    APawn* GetPawn() const { return Pawn; }
    template <typename T> T* GetPawn() const { return Cast<T>(Pawn); }

    // Leaves the current pawn, then possesses InPawn (unpossessing it from any other controller).
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();

    FRotator GetControlRotation() const { return ControlRotation; }

    virtual bool IsLocalController() const { return false; }

    // A controller that is destroyed first lets its pawn go (as a destroyed pawn leaves its
    // controller), so the pawn is told and never holds a deleted controller.
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

protected:
    // After possession (the pawn has been told); the player controller hands over input here.
    virtual void OnPossess(APawn* InPawn) { (void)InPawn; }

    APawn* Pawn = nullptr;

private:
    FRotator ControlRotation = FRotator::ZeroRotator;
};
