/*
 * Links a controller to at most one pawn; Possess releases both sides' old partners before it sets
 * the new link and calls the hooks.
 */
#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"

IMPLEMENT_OBJECT_CLASS(AController, TEXT("Game"), CLASS_Config, EClassPlaceable::NotPlaceable)

void AController::Possess(APawn* InPawn)
{
    if (InPawn == Pawn)
    {
        return;
    }
    UnPossess();
    if (!InPawn)
    {
        return;
    }
    if (InPawn->Controller)
    {
        InPawn->Controller->UnPossess();
    }
    Pawn = InPawn;
    ControlRotation = InPawn->GetActorRotation();
    InPawn->PossessedBy(this);
    OnPossess(InPawn);
}

void AController::UnPossess()
{
    APawn* Old = Pawn;
    // Cleared before the pawn is told, so a nested UnPossess finds nothing to release.
    Pawn = nullptr;
    if (Old)
    {
        Old->UnPossessed();
    }
}

void AController::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (EndPlayReason == EEndPlayReason::Destroyed)
    {
        UnPossess();
    }
    AActor::EndPlay(EndPlayReason);
}
