/*
 * Fills a view's location and rotation from the camera's world transform and its FOV from
 * FieldOfView, leaving other fields as they were.
 */
#include "Camera/CameraComponent.h"

IMPLEMENT_OBJECT_CLASS(UCameraComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

void UCameraComponent::GetCameraView(float /*DeltaTime*/, FMinimalViewInfo& DesiredView) const
{
    const FTransform World = GetComponentTransform();
    DesiredView.Location = World.GetLocation();
    DesiredView.Rotation = World.Rotator();
    DesiredView.FOV = FieldOfView;
}
