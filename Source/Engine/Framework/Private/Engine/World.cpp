/*
 * Runs a world from creation to teardown: it owns the actors and subsystems, starts play, ticks
 * them each frame and deletes them. CreateWorld builds the subsystems, SpawnActor adds actors, and
 * Tick sorts the actors by prerequisite, ticks them, then ticks the subsystems. Two flags steer
 * the rest: bTicking holds back deletion while a frame walks its actor list, and bCleanedUp turns
 * away spawning, begin-play and ticking once CleanupWorld has started.
 */
#include "Engine/World.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "Subsystems/WorldSubsystem.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

IMPLEMENT_OBJECT_CLASS(UWorld, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

UWorld::UWorld() = default;

UWorld::~UWorld()
{
    CleanupWorld();
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, FName WorldName)
{
    UWorld* World = NewObject<UWorld>(GetTransientPackage(), WorldName.IsNone() ? FName(TEXT("World")) : WorldName);
    // Must be set before CreateSubsystems, which passes it to ShouldRunInWorld.
    World->WorldType = InWorldType;
    World->CreateSubsystems();
    return World;
}

void UWorld::CreateSubsystems()
{
    for (UClass* Class : UClass::GetDerivedClasses(UWorldSubsystem::StaticClass()))
    {
        if (!Class->CanConstruct())
        {
            continue;
        }
        // ShouldRunInWorld is asked of an instance, so one is made first and deleted again if it
        // declines.
        UWorldSubsystem* Subsystem = NewObject<UWorldSubsystem>(this, Class);
        if (Subsystem && Subsystem->ShouldRunInWorld(WorldType))
        {
            Subsystems.Add(Subsystem);
        }
        else
        {
            delete Subsystem;
        }
    }
    // Initialize runs only after the list is complete, so a subsystem can look up any other here,
    // though that one may not be initialized yet.
    for (UWorldSubsystem* Subsystem : Subsystems)
    {
        Subsystem->Initialize();
    }
}

// Matches derived classes too and returns the first match in creation order, or null.
UWorldSubsystem* UWorld::GetSubsystemBase(UClass* SubsystemClass) const
{
    for (UWorldSubsystem* Subsystem : Subsystems)
    {
        if (Subsystem->IsA(SubsystemClass))
        {
            return Subsystem;
        }
    }
    return nullptr;
}

// Returns null after cleanup, for a class that is not an actor class, or when construction fails.
// Otherwise the actor is placed, registered and, if play has begun, started before it is returned.
AActor* UWorld::SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters)
{
    if (bCleanedUp)
    {
        return nullptr;
    }
    if (!Class || !Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogWorld, Error, TEXT("SpawnActor: %s is not an actor class"), Class ? *Class->GetName() : TEXT("None"));
        return nullptr;
    }
    AActor* Actor = static_cast<AActor*>(StaticConstructObject(Class, this, Parameters.Name));
    if (!Actor)
    {
        return nullptr;
    }
    Actor->SetOwner(Parameters.Owner);
    Actors.Add(Actor);
    // Placed before its components register, so they register at the final position. Without a
    // root component the transform has no effect.
    if (USceneComponent* Root = Actor->GetRootComponent())
    {
        Root->SetWorldTransform(Transform);
    }
    Actor->RegisterAllComponents();
    // Before play begins, UWorld::BeginPlay starts the actor instead. A deferred actor is left out
    // of the tick order until its DispatchBeginPlay has run.
    if (bBegunPlay && !Parameters.bDeferBeginPlay)
    {
        Actor->DispatchBeginPlay();
    }
    return Actor;
}

// Ends play, unregisters the components and removes the world's references before the actor is
// deleted. False means nothing was done: the actor is null, belongs to another world or is already
// waiting for deletion.
bool UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor || Actor->GetWorld() != this || PendingDelete.Contains(Actor))
    {
        return false;
    }
    Actor->DispatchEndPlay(EEndPlayReason::Destroyed);
    Actor->UnregisterAllComponents();
    ForgetActor(Actor);
    PendingDelete.Add(Actor);
    // Outside a tick the actor is gone when this returns, so the caller's pointer is dead. During
    // a tick it stays allocated until the frame ends, because the tick order still points to it.
    if (!bTicking)
    {
        DeletePendingActors();
    }
    return true;
}

// Clears the pointers to the actor held by the spawn list, the last tick order, the other actors'
// prerequisites and the role members, which would dangle after deletion.
void UWorld::ForgetActor(AActor* Actor)
{
    Actors.RemoveSingle(Actor);
    LastTickOrder.Remove(Actor);
    for (AActor* Other : Actors)
    {
        Other->ForgetTickPrerequisite(Actor);
    }
    ForgetActorRoles(Actor);
}

void UWorld::ForgetActorRoles(AActor* Actor)
{
    PlayerControllers.RemoveAll(
        [Actor](APlayerController* Controller) { return static_cast<AActor*>(Controller) == Actor; });
    if (static_cast<UObject*>(GameState) == Actor)
    {
        GameState = nullptr;
    }
    if (static_cast<UObject*>(AuthorityGameMode) == Actor)
    {
        AuthorityGameMode = nullptr;
    }
}

void UWorld::DeletePendingActors()
{
    // Moved out first, so a destroy request made by a destructor starts a fresh list instead of
    // changing the one being walked.
    TArray<AActor*> Doomed = std::move(PendingDelete);
    PendingDelete = TArray<AActor*>();
    for (AActor* Actor : Doomed)
    {
        delete Actor;
    }
}

void UWorld::BeginPlay()
{
    if (bBegunPlay || bCleanedUp)
    {
        return;
    }
    // Set before the walk, so SpawnActor starts an actor made inside a BeginPlay; when the walk
    // reaches it, DispatchBeginPlay returns early. One spawned as deferred is started by the walk.
    bBegunPlay = true;
    TimeSeconds = 0.0;
    RealTimeSeconds = 0.0;
    // Actors spawned during begin-play begin at their spawn; the index walk sees them once.
    for (int32 Index = 0; Index < Actors.Num(); ++Index)
    {
        Actors[Index]->DispatchBeginPlay();
    }
}

// Adds each actor after its prerequisites. With spawn order A, B, C and A depending on C, visiting
// A adds C and then A, B follows, and C is skipped as Done: the result is C, A, B.
void UWorld::ComputeTickOrder(TArray<AActor*>& OutOrder) const
{
    enum class EMark : uint8
    {
        None,
        Visiting,
        Done
    };
    TMap<const AActor*, EMark> Marks;
    auto CanTick = [](const AActor* Actor) {
        return Actor->HasActorBegunPlay() && !Actor->IsActorBeingDestroyed() && Actor->IsActorTickEnabled();
    };
    // Depth first from each actor in spawn order: its prerequisites go before it.
    auto Visit = [&](auto& Self, AActor* Actor) -> void {
        EMark& Mark = Marks.FindOrAdd(Actor, EMark::None);
        if (Mark == EMark::Done)
        {
            return;
        }
        // Reached again while still being visited. If A and B need each other, A visits B, B finds
        // A here and is added first, so the order is B, A.
        if (Mark == EMark::Visiting)
        {
            UE_LOG(LogWorld, Warning, TEXT("Tick prerequisites of %s form a cycle; it is broken there"),
                   *Actor->GetName());
            return;
        }
        Mark = EMark::Visiting;
        const TArray<AActor*> Prerequisites = Actor->GetTickPrerequisites();
        for (AActor* Prerequisite : Prerequisites)
        {
            // A prerequisite that is not in this world or cannot tick does not hold the actor
            // back, and no ordering is passed on through it. Membership is tested first, so
            // CanTick only touches listed actors.
            if (Actors.Contains(Prerequisite) && CanTick(Prerequisite))
            {
                Self(Self, Prerequisite);
            }
        }
        // Looked up again because the nested visits may have added entries and moved the map's
        // storage, leaving Mark dangling.
        Marks.FindOrAdd(Actor) = EMark::Done;
        OutOrder.Add(Actor);
    };
    OutOrder.Reset();
    for (AActor* Actor : Actors)
    {
        if (CanTick(Actor))
        {
            Visit(Visit, Actor);
        }
    }
}

void UWorld::Tick(double DeltaSeconds)
{
    if (bCleanedUp)
    {
        return;
    }
    AgeDebugLines(DeltaSeconds);
    DeltaTimeSeconds = static_cast<float>(DeltaSeconds);
    TimeSeconds += DeltaSeconds;
    RealTimeSeconds += DeltaSeconds;

    TArray<AActor*> Order;
    ComputeTickOrder(Order);
    // From here to the reset below, DestroyActor only queues, which keeps the pointers in Order
    // valid.
    bTicking = true;
    for (AActor* Actor : Order)
    {
        // Destroyed earlier in this frame: still allocated (deletion waits), but no longer ticking.
        if (!PendingDelete.Contains(Actor) && Actor->HasActorBegunPlay())
        {
            Actor->Tick(DeltaTimeSeconds);
        }
    }
    for (int32 Index = 0; Index < Subsystems.Num(); ++Index)
    {
        // Not every subsystem ticks; the cast picks those that also implement FTickableGameObject.
        if (FTickableGameObject* Tickable = dynamic_cast<FTickableGameObject*>(Subsystems[Index]);
            Tickable && Tickable->IsTickable())
        {
            Tickable->Tick(DeltaTimeSeconds);
        }
    }
    bTicking = false;
    // Filtered before the deletion below, so the stored order keeps no pointer to a deleted actor.
    LastTickOrder = Order.FilterByPredicate([this](AActor* Actor) { return !PendingDelete.Contains(Actor); });
    DeletePendingActors();
    // Marks the lines present at the end of this tick, so that the next AgeDebugLines may age or
    // drop them.
    for (FDebugLine& Line : DebugLines)
    {
        Line.bFrameTicked = true;
    }
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    // AddUnique appends, so this is the controller that has been listed longest.
    return PlayerControllers.IsEmpty() ? nullptr : PlayerControllers[0];
}

void UWorld::AddPlayerController(APlayerController* Controller)
{
    if (Controller)
    {
        PlayerControllers.AddUnique(Controller);
    }
}

UObject* UWorld::GetGameStateObject() const
{
    return GameState;
}

void UWorld::RegisterPrimitive(UPrimitiveComponent* Primitive)
{
    // A component registers once until it unregisters (UActorComponent keeps the world it is
    // registered with), so no search for it is needed.
    RegisteredPrimitives.Add(Primitive);
}

void UWorld::UnregisterPrimitive(UPrimitiveComponent* Primitive)
{
    // Newest first at the world's end: the search starts at the end.
    const int32 Index = RegisteredPrimitives.FindLast(Primitive);
    if (Index != INDEX_NONE)
    {
        RegisteredPrimitives.RemoveAt(Index);
    }
}

void UWorld::AddDebugLine(const FDebugLine& Line)
{
    DebugLines.Add(Line);
}

void UWorld::FlushPersistentDebugLines()
{
    DebugLines.RemoveAll([](const FDebugLine& Line) { return Line.bPersistent; });
}

void UWorld::AgeDebugLines(double DeltaSeconds)
{
    // One-frame lines of the frame before go; timed ones lose the frame's time. Lines added since the
    // last tick ended belong to this frame and are left alone.
    DebugLines.RemoveAll([DeltaSeconds](FDebugLine& Line) {
        if (Line.bPersistent || !Line.bFrameTicked)
        {
            return false;
        }
        // A negative lifetime marks a one-frame line.
        if (Line.RemainingLifeTime < 0.0f)
        {
            return true;
        }
        // A line with 0.05 s left, added before a tick of 0.02 s, is untouched by that tick; the
        // next two leave 0.03 and 0.01, and the one after removes it.
        Line.RemainingLifeTime -= static_cast<float>(DeltaSeconds);
        return Line.RemainingLifeTime <= 0.0f;
    });
}

void UWorld::CleanupWorld()
{
    if (bCleanedUp)
    {
        return;
    }
    // Set first, so actors ending play can no longer spawn others and a repeated call, such as the
    // destructor's, does nothing.
    bCleanedUp = true;
    // Play ends in spawn order; actors are then deleted newest first, so the game state (spawned
    // early) outlives the actors that borrowed from it.
    const TArray<AActor*> Ending = Actors;
    for (AActor* Actor : Ending)
    {
        Actor->DispatchEndPlay(EEndPlayReason::Quit);
    }
    // Subsystems shut down newest first, after play has ended but before the remaining actors are
    // deleted.
    for (int32 Index = Subsystems.Num() - 1; Index >= 0; --Index)
    {
        Subsystems[Index]->Deinitialize();
    }
    // Every actor goes, so the lists are not searched for each one (that would cost the square of
    // the count): the tick order and the prerequisites are dropped at once, the actors popped.
    LastTickOrder.Empty();
    for (AActor* Actor : Actors)
    {
        // Walks a copy, since ForgetTickPrerequisite changes the actor's own list.
        const TArray<AActor*> Prerequisites = Actor->GetTickPrerequisites();
        for (AActor* Prerequisite : Prerequisites)
        {
            Actor->ForgetTickPrerequisite(Prerequisite);
        }
    }
    while (!Actors.IsEmpty())
    {
        AActor* Newest = Actors.Pop();
        Newest->UnregisterAllComponents();
        ForgetActorRoles(Newest);
        delete Newest;
    }
    DeletePendingActors();
    Subsystems.Empty();
    PlayerControllers.Empty();
    DebugLines.Empty();
    // Deletes the subsystem objects, whose pointers were dropped above, while the UWorld members
    // still exist for their destructors.
    DestroyInnerObjects();
}
