#include "Components/SceneComponent.h"

IMPLEMENT_OBJECT_CLASS(USceneComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform = {
    EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, false};
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform = {
    EAttachmentRule::KeepWorld, EAttachmentRule::KeepWorld, EAttachmentRule::KeepWorld, false};
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale = {
    EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false};
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale = {
    EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, false};

USceneComponent::USceneComponent() = default;

USceneComponent::~USceneComponent()
{
    DetachFromParent();
    for (USceneComponent* Child : AttachChildren)
    {
        Child->AttachParent = nullptr;
    }
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    AttachToComponent(InParent, FAttachmentTransformRules::KeepRelativeTransform, InSocketName);
}

bool USceneComponent::AttachToComponent(USceneComponent* InParent, const FAttachmentTransformRules& Rules,
                                        FName InSocketName)
{
    for (const USceneComponent* Ancestor = InParent; Ancestor; Ancestor = Ancestor->AttachParent)
    {
        if (Ancestor == this)
        {
            UE_LOG(LogObject, Warning, TEXT("Cannot attach %s below itself"), *GetPathName());
            return false;
        }
    }
    const FTransform OldWorld = GetComponentTransform();
    DetachFromParent();
    AttachParent = InParent;
    AttachSocketName = InSocketName;
    if (!InParent)
    {
        return true;
    }
    InParent->AttachChildren.Add(this);

    const FTransform ParentWorld = GetParentSocketTransform();
    const FTransform KeptRelative = OldWorld.GetRelativeTransform(ParentWorld);
    auto Pick = [](EAttachmentRule Rule, auto Relative, auto World, auto Snap) {
        switch (Rule)
        {
        case EAttachmentRule::KeepWorld:
            return World;
        case EAttachmentRule::SnapToTarget:
            return Snap;
        default:
            return Relative;
        }
    };
    RelativeLocation = Pick(Rules.LocationRule, RelativeLocation, KeptRelative.GetLocation(), FVector::ZeroVector);
    RelativeRotation = Pick(Rules.RotationRule, RelativeRotation, KeptRelative.Rotator(), FRotator::ZeroRotator);
    RelativeScale3D = Pick(Rules.ScaleRule, RelativeScale3D, KeptRelative.GetScale3D(), FVector::OneVector);
    return true;
}

void USceneComponent::DetachFromParent()
{
    if (AttachParent)
    {
        AttachParent->AttachChildren.RemoveSingle(this);
        AttachParent = nullptr;
        AttachSocketName = NAME_None;
    }
}

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
    RelativeLocation = NewLocation;
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool, FHitResult*, ETeleportType)
{
    RelativeRotation = NewRotation;
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
    RelativeRotation = NewRotation.Rotator();
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool,
                                                     FHitResult*, ETeleportType)
{
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
    RelativeScale3D = NewScale3D;
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool, FHitResult*, ETeleportType)
{
    RelativeLocation = NewTransform.GetLocation();
    RelativeRotation = NewTransform.Rotator();
    RelativeScale3D = NewTransform.GetScale3D();
}

FTransform USceneComponent::GetParentSocketTransform() const
{
    return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName) : FTransform::Identity;
}

FTransform USceneComponent::GetComponentTransform() const
{
    if (!AttachParent)
    {
        return GetRelativeTransform();
    }
    const FTransform Parent = GetParentSocketTransform();
    const FVector Location = bAbsoluteLocation ? RelativeLocation : Parent.TransformPosition(RelativeLocation);
    const FQuat Rotation = bAbsoluteRotation ? RelativeRotation.Quaternion()
                                             : Parent.GetRotation() * RelativeRotation.Quaternion();
    const FVector Scale = bAbsoluteScale ? RelativeScale3D : Parent.GetScale3D() * RelativeScale3D;
    return FTransform(Rotation, Location, Scale);
}

void USceneComponent::SetWorldTransformInternal(const FTransform& NewWorld)
{
    if (!AttachParent)
    {
        SetRelativeTransform(NewWorld);
        return;
    }
    const FTransform Parent = GetParentSocketTransform();
    RelativeLocation = bAbsoluteLocation ? NewWorld.GetLocation() : Parent.InverseTransformPosition(NewWorld.GetLocation());
    RelativeRotation = bAbsoluteRotation ? NewWorld.Rotator()
                                         : (Parent.GetRotation().Inverse() * NewWorld.GetRotation()).Rotator();
    const FVector ParentScale = Parent.GetScale3D();
    const FVector SafeParentScale(ParentScale.X != 0.0 ? ParentScale.X : 1.0, ParentScale.Y != 0.0 ? ParentScale.Y : 1.0,
                                  ParentScale.Z != 0.0 ? ParentScale.Z : 1.0);
    RelativeScale3D = bAbsoluteScale ? NewWorld.GetScale3D() : NewWorld.GetScale3D() / SafeParentScale;
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
    FTransform World = GetComponentTransform();
    World.SetLocation(NewLocation);
    SetWorldTransformInternal(World);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool, FHitResult*, ETeleportType)
{
    SetWorldRotation(NewRotation.Quaternion());
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
    FTransform World = GetComponentTransform();
    World.SetRotation(NewRotation);
    SetWorldTransformInternal(World);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool,
                                                  FHitResult*, ETeleportType)
{
    FTransform World = GetComponentTransform();
    World.SetLocation(NewLocation);
    World.SetRotation(NewRotation);
    SetWorldTransformInternal(World);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool, FHitResult*, ETeleportType)
{
    SetWorldTransformInternal(NewTransform);
}

FTransform USceneComponent::GetSocketTransform(FName /*InSocketName*/, ERelativeTransformSpace TransformSpace) const
{
    return TransformSpace == RTS_Component ? FTransform::Identity : GetComponentTransform();
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    bVisible = bNewVisibility;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            Child->SetVisibility(bNewVisibility, true);
        }
    }
}

bool USceneComponent::IsVisible() const
{
    return bVisible && !bHiddenInGame;
}

void USceneComponent::SetPreviousTransformOverride(const FTransform& Transform)
{
    PreviousTransformOverride = Transform;
    bHasPreviousTransformOverride = true;
}

bool USceneComponent::GetPreviousTransformOverride(FTransform& OutTransform) const
{
    if (bHasPreviousTransformOverride)
    {
        OutTransform = PreviousTransformOverride;
    }
    return bHasPreviousTransformOverride;
}

FMotionVectorSimulation& FMotionVectorSimulation::Get()
{
    static FMotionVectorSimulation Instance;
    return Instance;
}

void FMotionVectorSimulation::SetPreviousTransform(USceneComponent* Component, const FTransform& PreviousTransform)
{
    if (Component)
    {
        Component->SetPreviousTransformOverride(PreviousTransform);
    }
}
