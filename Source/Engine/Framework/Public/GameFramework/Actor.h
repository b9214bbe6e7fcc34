#pragma once

// AActor: an object placed in a world, with components, a root component that gives its transform, a
// per-frame tick and begin-play.
//
// Life of an actor: constructed by UWorld::SpawnActor (its components made in the constructor with
// CreateDefaultSubobject), its components registered with the world, its root placed at the spawn
// transform, then BeginPlay once (when the world has begun play, at once; otherwise when it does).
// Every frame after that, Tick when PrimaryActorTick.bCanEverTick is set, after every tick
// prerequisite has ticked in the same frame. Destroy ends play at once; the object itself is deleted
// after the current tick (or at once when no tick is running) and its destructor then runs.

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

class USceneComponent;
class UInputComponent;
class UWorld;

struct FActorTickFunction
{
    // The actor ticks at all; set in the constructor.
    bool bCanEverTick = false;
    // Whether ticking is enabled when the actor begins play.
    bool bStartWithTickEnabled = true;

    bool IsTickFunctionEnabled() const { return bCanEverTick && bTickEnabled; }

private:
    friend class AActor;
    bool bTickEnabled = true;
};

class AActor : public UObject
{
    DECLARE_OBJECT_CLASS(AActor, UObject)
public:
    AActor();
    explicit AActor(const FObjectInitializer& ObjectInitializer);
    ~AActor() override;

    FActorTickFunction PrimaryActorTick;

    // The input component handed to a pawn by its player controller (null otherwise).
    UInputComponent* InputComponent = nullptr;

    virtual void BeginPlay();
    virtual void EndPlay(EEndPlayReason::Type EndPlayReason);
    virtual void Tick(float DeltaSeconds);

    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    bool IsActorBeingDestroyed() const { return bBeingDestroyed; }
    // Ends play and removes the actor from its world; the object is deleted after the current tick.
    bool Destroy();

    UWorld* GetWorld() const override;

    USceneComponent* GetRootComponent() const { return RootComponent; }
    bool SetRootComponent(USceneComponent* NewRootComponent);

    // From the root component; the origin and no rotation without one.
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FTransform GetActorTransform() const;

    // Moves without sweeping: the result is true whenever there is a root component.
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);

    // Every actor starts as ROLE_Authority: a standalone game has no other machine to defer to.
    ENetRole GetLocalRole() const { return Role; }
    void SetRole(ENetRole InRole) { Role = InRole; }
    bool HasAuthority() const { return Role == ROLE_Authority; }

    // This actor ticks after PrerequisiteActor in every frame from the next order computation on (a
    // frame's order is fixed when the frame's ticking starts, so one added during a tick counts from
    // the next frame).
    void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
    void RemoveTickPrerequisiteActor(AActor* PrerequisiteActor);
    const TArray<AActor*>& GetTickPrerequisites() const { return TickPrerequisites; }
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

    AActor* GetOwner() const { return Owner; }
    void SetOwner(AActor* NewOwner) { Owner = NewOwner; }

    // Components held by this actor, in order of construction.
    const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
    template <typename T> T* FindComponentByClass() const
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (T* Typed = Cast<T>(Component))
            {
                return Typed;
            }
        }
        return nullptr;
    }

    // Registers every component not yet registered with the actor's world.
    void RegisterAllComponents();
    void UnregisterAllComponents();

    // Engine use: the world calls these.
    void DispatchBeginPlay();
    void DispatchEndPlay(EEndPlayReason::Type Reason);
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);
    void ForgetTickPrerequisite(AActor* GoneActor) { TickPrerequisites.Remove(GoneActor); }

protected:
    USceneComponent* RootComponent = nullptr;

private:
    void InitialiseActor();

    TArray<UActorComponent*> OwnedComponents;
    TArray<AActor*> TickPrerequisites;
    AActor* Owner = nullptr;
    ENetRole Role = ROLE_Authority;
    bool bActorHasBegunPlay = false;
    bool bBeingDestroyed = false;
};
