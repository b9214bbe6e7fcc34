#pragma once

// USceneComponent: a component with a transform relative to the component it is attached to (or to
// the world, for a root). Its world transform is computed from the chain of parents when asked for, so
// it always reflects the current relative transforms and socket positions.
//
// World transform of an attached component, with P the parent's socket transform in world space:
//   location = absolute location ? relative location : P applied to the relative location
//   rotation = absolute rotation ? relative rotation : P.rotation * relative rotation
//   scale    = absolute scale    ? relative scale    : P.scale * relative scale
// Units: centimetres and degrees, in the engine's left-handed frame (x forward, y right, z up).

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class USceneComponent : public UActorComponent
{
    DECLARE_OBJECT_CLASS(USceneComponent, UActorComponent)
public:
    USceneComponent();
    ~USceneComponent() override;

    // Attaches to InParent (at its socket InSocketName), keeping the relative transform; at any time, in
    // constructors or later. Attaching below itself is refused with a warning.
    void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
    void DetachFromParent();
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }

    const FVector& GetRelativeLocation() const { return RelativeLocation; }
    const FRotator& GetRelativeRotation() const { return RelativeRotation; }
    FTransform GetRelativeTransform() const;

    void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                                        FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

    // World-space setters: the relative transform is set so that the world transform becomes the one
    // given.
    void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);

    FTransform GetComponentTransform() const;
    FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
    FRotator GetComponentRotation() const { return GetComponentTransform().Rotator(); }
    FQuat GetComponentQuat() const { return GetComponentTransform().GetRotation(); }
    FVector GetComponentScale() const { return GetComponentTransform().GetScale3D(); }
    FVector GetForwardVector() const { return GetComponentQuat().GetForwardVector(); }

    // The transform of a named socket; a component without sockets answers with its own transform.
    virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
    FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }
    virtual bool DoesSocketExist(FName /*InSocketName*/) const { return false; }

    void SetUsingAbsoluteRotation(bool bInAbsolute) { bAbsoluteRotation = bInAbsolute; }
    bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }

    EComponentMobility::Type Mobility = EComponentMobility::Movable;
    void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }

    // Visibility is each component's own: SetVisibility with propagation sets the flag on every
    // descendant too. A component is drawn when it is visible and not hidden in game.
    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    bool GetVisibleFlag() const { return bVisible; }
    bool IsVisible() const;
    void SetHiddenInGame(bool bNewHidden) { bHiddenInGame = bNewHidden; }

    // The world transform the renderer takes as last frame's for motion vectors, when one was given
    // for the current frame (the renderer may ignore it).
    void SetPreviousTransformOverride(const FTransform& Transform);
    bool GetPreviousTransformOverride(FTransform& OutTransform) const;
    void ClearPreviousTransformOverride() { bHasPreviousTransformOverride = false; }

protected:
    FTransform GetParentSocketTransform() const;

private:
    void SetWorldTransformInternal(const FTransform& NewWorld);

    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    TArray<USceneComponent*> AttachChildren;
    FVector RelativeLocation = FVector::ZeroVector;
    FRotator RelativeRotation = FRotator::ZeroRotator;
    FVector RelativeScale3D = FVector::OneVector;
    bool bAbsoluteRotation = false;
    bool bVisible = true;
    bool bHiddenInGame = false;
    bool bHasPreviousTransformOverride = false;
    FTransform PreviousTransformOverride;
};

// The engine's store of previous transforms for motion vectors: a component given one here is drawn
// this frame as if it had moved from there.
class FMotionVectorSimulation
{
public:
    static FMotionVectorSimulation& Get();
    void SetPreviousTransform(USceneComponent* Component, const FTransform& PreviousTransform);
};
