#pragma once

// USpringArmComponent: holds its children at a distance behind a pivot. Its socket ("SpringEndpoint")
// lies at pivot + TargetOffset - rotation * forward * TargetArmLength, with the pivot the arm's world
// location, TargetOffset added in world space without turning, and the rotation the arm's world
// rotation; the socket's rotation is the arm's. There is no lag, and no collision test is made (the
// flag is kept).

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

class USpringArmComponent : public USceneComponent
{
    DECLARE_OBJECT_CLASS(USpringArmComponent, USceneComponent)
public:
    USpringArmComponent() = default;

    static const FName SocketName;

    // Arm length, cm.
    float TargetArmLength = 300.0f;
    // Offset of the pivot in world space, cm.
    FVector TargetOffset = FVector::ZeroVector;
    // Offset of the socket in the arm's frame at its end, cm.
    bool bDoCollisionTest = true;

    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    bool DoesSocketExist(FName InSocketName) const override { return InSocketName == SocketName; }
    // The socket's world transform.
    FTransform GetEndTransform() const;
};
