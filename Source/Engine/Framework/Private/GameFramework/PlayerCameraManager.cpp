/*
 * Computes the camera view each update from the first camera component of the controlled pawn, or
 * from the pawn's location and the control rotation if it has none.
 */
#include "Camera/PlayerCameraManager.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_OBJECT_CLASS(APlayerCameraManager, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
    APawn* Target = PCOwner ? PCOwner->GetPawn() : nullptr;
    if (!Target)
    {
        // Without a pawn the manager's own transform is used. Only location and rotation are
        // written; other view fields keep their last values.
        CameraCachePOV.Location = GetActorLocation();
        CameraCachePOV.Rotation = GetActorRotation();
        return;
    }
    for (UActorComponent* Component : Target->GetComponents())
    {
        if (UCameraComponent* Camera = Cast<UCameraComponent>(Component))
        {
            Camera->GetCameraView(DeltaTime, CameraCachePOV);
            return;
        }
    }
    CameraCachePOV.Location = Target->GetActorLocation();
    CameraCachePOV.Rotation = PCOwner->GetControlRotation();
}
