/*
 * Keeps a tree of components and works out world transforms from it. Only the relative location,
 * rotation and scale are stored: GetComponentTransform combines them with the parent's transform
 * at each call, and the world setters convert the other way. Moving a parent therefore moves its
 * children with no update step. AttachParent and the parent's AttachChildren mirror each other and
 * must change together.
 */
#include "Components/SceneComponent.h"

IMPLEMENT_OBJECT_CLASS(USceneComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

USceneComponent::USceneComponent() = default;

USceneComponent::~USceneComponent()
{
    DetachFromParent();
    // Children are cut loose, not destroyed. Their relative values stay, and from now on count as
    // world values.
    for (USceneComponent* Child : AttachChildren)
    {
        Child->AttachParent = nullptr;
    }
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
    // The walk starts at InParent itself, so attaching a component to itself is refused as well as
    // to a descendant. A cycle would make GetComponentTransform recurse without end. The check
    // comes before the detach, so a refused call keeps the old attachment.
    for (const USceneComponent* Ancestor = InParent; Ancestor; Ancestor = Ancestor->AttachParent)
    {
        if (Ancestor == this)
        {
            UE_LOG(LogObject, Warning, TEXT("Cannot attach %s below itself"), *GetPathName());
            return;
        }
    }
    // The relative values are not converted, so the component's place in the world follows the new
    // parent. A null InParent amounts to a plain detach.
    DetachFromParent();
    AttachParent = InParent;
    AttachSocketName = InSocketName;
    if (InParent)
    {
        InParent->AttachChildren.Add(this);
    }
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
    // Stored as a rotator, whichever form the caller uses.
    RelativeRotation = NewRotation.Rotator();
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool,
                                                     FHitResult*, ETeleportType)
{
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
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
    // Scales, rotates, then translates. Under an unrotated parent at (100, 0, 0) with scale 2, a
    // relative location of (10, 0, 0) gives 100 + 2 * 10 = 120 on X.
    const FVector Location = Parent.TransformPosition(RelativeLocation);
    // The right-hand quaternion applies first: the component's own rotation, then the parent's. An
    // absolute rotation leaves out the parent's, yet the location above still turns with the
    // parent.
    const FQuat Rotation =
        bAbsoluteRotation ? RelativeRotation.Quaternion() : Parent.GetRotation() * RelativeRotation.Quaternion();
    const FVector Scale = Parent.GetScale3D() * RelativeScale3D;
    return FTransform(Rotation, Location, Scale);
}

// The inverse of GetComponentTransform. The two must stay in step, including the case of absolute
// rotation, or a world value that is set would not read back.
void USceneComponent::SetWorldTransformInternal(const FTransform& NewWorld)
{
    if (!AttachParent)
    {
        SetRelativeTransform(NewWorld);
        return;
    }
    const FTransform Parent = GetParentSocketTransform();
    // With the parent at 100 and scale 2, world X 120 gives (120 - 100) / 2 = 10.
    RelativeLocation = Parent.InverseTransformPosition(NewWorld.GetLocation());
    RelativeRotation =
        bAbsoluteRotation ? NewWorld.Rotator() : (Parent.GetRotation().Inverse() * NewWorld.GetRotation()).Rotator();
    const FVector ParentScale = Parent.GetScale3D();
    // Avoids a division by zero where the parent's scale is 0. Such an axis still reads back as
    // world scale 0, because GetComponentTransform multiplies by the parent's scale.
    const FVector SafeParentScale(ParentScale.X != 0.0 ? ParentScale.X : 1.0,
                                  ParentScale.Y != 0.0 ? ParentScale.Y : 1.0,
                                  ParentScale.Z != 0.0 ? ParentScale.Z : 1.0);
    RelativeScale3D = NewWorld.GetScale3D() / SafeParentScale;
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
    // Starts from the current world transform, so that world rotation and scale are carried over
    // when only the location changes.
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
    // Sets both before converting, so the relative values are worked out once.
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
    // The socket name is ignored: a socket sits at the component's own origin. That is the
    // identity in component space; any other space gets the world transform.
    return TransformSpace == RTS_Component ? FTransform::Identity : GetComponentTransform();
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    bVisible = bNewVisibility;
    if (bPropagateToChildren)
    {
        for (USceneComponent* Child : AttachChildren)
        {
            // Passes true on, so the change reaches the whole subtree and overwrites what the
            // children had set themselves.
            Child->SetVisibility(bNewVisibility, true);
        }
    }
}

bool USceneComponent::IsVisible() const
{
    // Looks at this component's own flags only; a hidden parent does not hide its children here.
    return bVisible && !bHiddenInGame;
}

void USceneComponent::SetPreviousTransformOverride(const FTransform& Transform)
{
    PreviousTransformOverride = Transform;
    bHasPreviousTransformOverride = true;
}

bool USceneComponent::GetPreviousTransformOverride(FTransform& OutTransform) const
{
    // OutTransform is left untouched when no override is set. Reading does not clear the override.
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
    // A null component is ignored.
    if (Component)
    {
        Component->SetPreviousTransformOverride(PreviousTransform);
    }
}
