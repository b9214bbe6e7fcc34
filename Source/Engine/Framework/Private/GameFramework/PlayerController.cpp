/*
 * Prepares a possessed pawn for local input. AController::Possess calls OnPossess once the pawn is
 * linked, and the pawn then binds its input to a component that is reused or newly made.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_OBJECT_CLASS(APlayerController, TEXT("Game"), CLASS_Config, EClassPlaceable::NotPlaceable)

APlayerController::APlayerController()
{
    PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
}

UClass*& APlayerController::DefaultInputComponentClass()
{
    static UClass* Class = nullptr;
    return Class;
}

UClass* APlayerController::GetDefaultInputComponentClass()
{
    UClass* Class = DefaultInputComponentClass();
    // Falls back to UInputComponent when the class is unset or not derived from it.
    return Class && Class->IsChildOf(UInputComponent::StaticClass()) ? Class : UInputComponent::StaticClass();
}

void APlayerController::OnPossess(APawn* InPawn)
{
    if (!IsLocalController())
    {
        return;
    }
    if (InPawn->InputComponent)
    {
        // A pawn possessed before keeps its component; its old bindings go, so that they do not
        // fire beside the new ones.
        InPawn->InputComponent->ClearBindings();
    }
    else
    {
        InPawn->InputComponent =
            NewObject<UInputComponent>(InPawn, GetDefaultInputComponentClass(), FName(TEXT("PawnInputComponent0")));
        if (InPawn->InputComponent)
        {
            InPawn->InputComponent->RegisterComponent();
        }
    }
    InPawn->BindPlayerInput(InPawn->InputComponent);
}
