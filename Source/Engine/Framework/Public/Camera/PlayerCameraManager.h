#pragma once

// APlayerCameraManager: computes the view of its player controller once per frame, after the world
// tick: the first active camera component of the controller's pawn, else the pawn's location with the
// control rotation, else the manager's own location. GetCameraLocation answers the view as last
// computed: read during a tick, the view of the frame before (in the first frame, the view as the
// game's start left it; Engine/GameLoop.h).

#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APlayerController;

class APlayerCameraManager : public AActor
{
    DECLARE_OBJECT_CLASS(APlayerCameraManager, AActor)
public:
    APlayerCameraManager() = default;

    APlayerController* PCOwner = nullptr;

    virtual void UpdateCamera(float DeltaTime);
    FVector GetCameraLocation() const { return CameraCachePOV.Location; }
    const FMinimalViewInfo& GetCameraCacheView() const { return CameraCachePOV; }

private:
    FMinimalViewInfo CameraCachePOV;
};
