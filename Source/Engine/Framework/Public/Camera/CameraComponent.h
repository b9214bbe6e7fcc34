#pragma once

// UCameraComponent: a view from the component's world transform (x forward).

#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

class UCameraComponent : public USceneComponent
{
    DECLARE_OBJECT_CLASS(UCameraComponent, USceneComponent)
public:
    UCameraComponent() = default;

    // Horizontal field of view, degrees.
    float FieldOfView = 90.0f;

    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView) const;
};
