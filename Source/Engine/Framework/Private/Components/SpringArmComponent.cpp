/*
 * Computes where the end of the arm lies and answers for it as a socket: GetSocketTransform
 * intercepts SocketName and leaves other names to USceneComponent.
 */
#include "GameFramework/SpringArmComponent.h"

IMPLEMENT_OBJECT_CLASS(USpringArmComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

const FName USpringArmComponent::SocketName(TEXT("SpringEndpoint"));

FTransform USpringArmComponent::GetEndTransform() const
{
    const FTransform Arm = GetComponentTransform();
    const FQuat Rotation = Arm.GetRotation();
    // TargetOffset is added along world axes, not turned with the arm. Unrotated at the origin,
    // offset (0, 0, 50) and length 300 give the end (-300, 0, 50).
    const FVector Pivot = Arm.GetLocation() + TargetOffset;
    const FVector End = Pivot - Rotation.GetForwardVector() * static_cast<double>(TargetArmLength);
    return FTransform(Rotation, End, Arm.GetScale3D());
}

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    if (!(InSocketName == SocketName))
    {
        return USceneComponent::GetSocketTransform(InSocketName, TransformSpace);
    }
    const FTransform End = GetEndTransform();
    return TransformSpace == RTS_Component ? End.GetRelativeTransform(GetComponentTransform()) : End;
}
