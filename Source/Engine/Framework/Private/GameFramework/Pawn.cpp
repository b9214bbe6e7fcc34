/*
 * Keeps the pawn's side of possession: AController calls PossessedBy and UnPossessed, which record
 * the old and new controller and report a change.
 */
#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"

IMPLEMENT_OBJECT_CLASS(APawn, TEXT("Game"), CLASS_Config, EClassPlaceable::Placeable)

APawn::APawn() = default;

APawn::APawn(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

void APawn::PossessedBy(AController* NewController)
{
    // When a pawn passes from one controller to another, UnPossessed has already cleared
    // Controller, so this stores null and the change is reported twice.
    PreviousController = Controller;
    Controller = NewController;
    if (PreviousController != Controller)
    {
        NotifyControllerChanged();
    }
}

void APawn::UnPossessed()
{
    PreviousController = Controller;
    Controller = nullptr;
    if (PreviousController)
    {
        NotifyControllerChanged();
    }
}

void APawn::BindPlayerInput(UInputComponent* /*PlayerInputComponent*/) {}

void APawn::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (Controller && EndPlayReason == EEndPlayReason::Destroyed)
    {
        Controller->UnPossess();
    }
    AActor::EndPlay(EndPlayReason);
}
