/*
 * Implements the base actor: its play state, its movement and its list of components. UWorld
 * drives it through DispatchBeginPlay, Tick and DispatchEndPlay, where the dispatch methods guard
 * the overridable BeginPlay and EndPlay with bActorHasBegunPlay. Location and rotation are not
 * stored here but read from and written to RootComponent. Components enter and leave
 * OwnedComponents through AddOwnedComponent and RemoveOwnedComponent, and are registered and
 * unregistered as a group.
 */
#include "GameFramework/Actor.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"

IMPLEMENT_OBJECT_CLASS(AActor, TEXT("Engine"), CLASS_None, EClassPlaceable::Placeable)

namespace
{
// Moves an actor by its root component. Nothing is swept, so the hit result is always empty; an actor
// without a root component cannot move.
template <typename FMove>
bool MoveRootComponent(USceneComponent* RootComponent, FHitResult* OutSweepHitResult, FMove&& Move)
{
    // Cleared even when the move fails, so the caller never reads an old hit.
    if (OutSweepHitResult)
    {
        *OutSweepHitResult = FHitResult();
    }
    if (!RootComponent)
    {
        return false;
    }
    Move(*RootComponent);
    return true;
}
} // namespace

AActor::AActor()
{
    InitialiseActor();
}

AActor::AActor(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
    InitialiseActor();
}

void AActor::InitialiseActor()
{
    PrimaryActorTick.bTickEnabled = PrimaryActorTick.bStartWithTickEnabled;
}

AActor::~AActor()
{
    UnregisterAllComponents();
    // Components call back into OwnedComponents while they are destroyed.
    DestroyInnerObjects();
}

void AActor::BeginPlay() {}

void AActor::EndPlay(EEndPlayReason::Type /*EndPlayReason*/) {}

void AActor::Tick(float /*DeltaSeconds*/) {}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || bBeingDestroyed)
    {
        return;
    }
    // Set before BeginPlay, so a dispatch from inside it returns at once.
    bActorHasBegunPlay = true;
    // Derived constructors run after InitialiseActor, so a bStartWithTickEnabled they clear takes
    // effect here. Both flags must be true, so a tick switched off before play stays off.
    PrimaryActorTick.bTickEnabled = PrimaryActorTick.bStartWithTickEnabled && PrimaryActorTick.bTickEnabled;
    BeginPlay();
}

void AActor::DispatchEndPlay(EEndPlayReason::Type Reason)
{
    if (bActorHasBegunPlay)
    {
        // Cleared before EndPlay, so a second dispatch from inside it does not run EndPlay again.
        bActorHasBegunPlay = false;
        EndPlay(Reason);
    }
}

// Returns false for an actor outside any world. After a true result outside a world tick the actor
// is already deleted and must not be touched.
bool AActor::Destroy()
{
    if (UWorld* World = GetWorld())
    {
        return World->DestroyActor(this);
    }
    return false;
}

UWorld* AActor::GetWorld() const
{
    return UObject::GetWorld();
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Only a component owned by this actor can be the root; null is accepted and leaves the actor
    // without one.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

FVector AActor::GetActorLocation() const
{
    // Without a root component the getters report the origin, no rotation and the identity
    // transform.
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

// The sweep and teleport arguments are ignored: the root is set straight to the target. False
// means there is no root to move.
bool AActor::SetActorLocation(const FVector& NewLocation, bool /*bSweep*/, FHitResult* OutSweepHitResult,
                              ETeleportType /*Teleport*/)
{
    return MoveRootComponent(RootComponent, OutSweepHitResult,
                             [&](USceneComponent& Root) { Root.SetWorldLocation(NewLocation); });
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
    return SetActorRotation(NewRotation.Quaternion(), Teleport);
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType /*Teleport*/)
{
    return MoveRootComponent(RootComponent, nullptr,
                             [&](USceneComponent& Root) { Root.SetWorldRotation(NewRotation); });
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool /*bSweep*/,
                                         FHitResult* OutSweepHitResult, ETeleportType /*Teleport*/)
{
    return MoveRootComponent(RootComponent, OutSweepHitResult, [&](USceneComponent& Root) {
        Root.SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion());
    });
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool /*bSweep*/, FHitResult* OutSweepHitResult,
                               ETeleportType /*Teleport*/)
{
    return MoveRootComponent(RootComponent, OutSweepHitResult,
                             [&](USceneComponent& Root) { Root.SetWorldTransform(NewTransform); });
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    // An actor that waited for itself would be a cycle in UWorld::ComputeTickOrder. Duplicates are
    // dropped by AddUnique.
    if (PrerequisiteActor && PrerequisiteActor != this)
    {
        TickPrerequisites.AddUnique(PrerequisiteActor);
    }
}

void AActor::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    TickPrerequisites.Remove(PrerequisiteActor);
}

void AActor::RegisterAllComponents()
{
    // Registration may make more components; walk by index.
    for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
    {
        // Skipping registered components lets this be called again to pick up only the new ones.
        if (!OwnedComponents[Index]->IsRegistered())
        {
            OwnedComponents[Index]->RegisterComponent();
        }
    }
}

void AActor::UnregisterAllComponents()
{
    // This walks the list itself, so unregistering must not add or remove owned components.
    for (UActorComponent* Component : OwnedComponents)
    {
        Component->UnregisterComponent();
    }
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.RemoveSingle(Component);
    // A component that leaves must not stay behind as a dangling root.
    if (RootComponent == Component)
    {
        RootComponent = nullptr;
    }
}
