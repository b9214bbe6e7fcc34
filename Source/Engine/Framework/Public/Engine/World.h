#pragma once

// UWorld: the actors of one game (or editor) world, ticked in order, its time, its world subsystems,
// the game mode and game state, and what the renderer draws: the registered primitive components and
// the debug lines.
//
// Tick order in a frame: the order is computed when the frame's ticking starts, from the actors that
// have begun play and can tick: in order of spawning, except that an actor ticks after all its tick
// prerequisites (a cycle is broken where it closes, with a warning). Then the tickable world
// subsystems, in order of creation. Actors destroyed during the tick are skipped and deleted after it.
// So a prerequisite added in begin-play (which runs before the actor's first frame) orders every frame
// the actor ticks, and one added during a tick orders the frames after it. Every actor and subsystem
// of a frame is given the same delta, the frame's in single precision (GetDeltaSeconds).

#include "CoreMinimal.h"
#include "Engine/WorldTypes.h"
#include "UObject/Object.h"

class AActor;
class AGameModeBase;
class AGameStateBase;
class APlayerController;
class UPrimitiveComponent;
class UWorldSubsystem;

struct FActorSpawnParameters
{
    FName Name;
    AActor* Owner = nullptr;
    // Spawn without running begin-play even when the world has begun play (the world runs it later).
    bool bDeferBeginPlay = false;
};

// A debug line in world space (cm); a lifetime below 0 draws it for one frame only. A line's frame is
// the one whose world tick comes next after it was added, or is running: it is in that frame's scene and
// goes at the following tick. So a one-frame line drawn during a tick, or before it in the same frame
// (an input handler), shows in this frame's scene; one drawn after the scene (the HUD) in the next.
// A timed line loses world time from the end of its frame's tick on.
struct FDebugLine
{
    FVector Start;
    FVector End;
    FColor Color;
    float Thickness = 0.0f;
    uint8 DepthPriority = 0;
    bool bPersistent = false;
    // Seconds of world time left; below 0 for one frame.
    float RemainingLifeTime = -1.0f;
    // Engine use: the tick of the line's frame has ended.
    bool bFrameTicked = false;
};

class UWorld : public UObject
{
    DECLARE_OBJECT_CLASS(UWorld, UObject)
public:
    UWorld();
    ~UWorld() override;

    // A world of the type, held by the transient package; its subsystems are made and initialised.
    static UWorld* CreateWorld(EWorldType::Type InWorldType, FName WorldName = NAME_None);

    EWorldType::Type WorldType = EWorldType::None;

    // Actors. The class must derive from T; null (with an error) otherwise.
    AActor* SpawnActor(UClass* Class, const FTransform& Transform,
                       const FActorSpawnParameters& Parameters = FActorSpawnParameters());
    template <typename T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& Parameters = FActorSpawnParameters())
    {
        return Cast<T>(
            SpawnActor(Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr, Transform, Parameters));
    }
    template <typename T>
    T* SpawnActor(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator,
                  const FActorSpawnParameters& Parameters = FActorSpawnParameters())
    {
        return SpawnActor<T>(T::StaticClass(), FTransform(Rotation, Location), Parameters);
    }
    // Ends the actor's play and removes it; deleted after the current tick.
    bool DestroyActor(AActor* Actor);
    // Live actors in order of spawning.
    const TArray<AActor*>& GetActors() const { return Actors; }

    // Begin-play of every actor spawned so far, in order of spawning, once.
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }

    // One frame: the last frame's one-frame debug lines and expired timed ones go, time advances by
    // DeltaSeconds, actors tick in tick order, then the tickable subsystems (see FDebugLine).
    // Times add up in double precision, so frames of exactly 1/N s keep the world clock exact.
    void Tick(double DeltaSeconds);
    // The actors in the order the last frame ticked them (for tests and tools).
    const TArray<AActor*>& GetLastTickOrder() const { return LastTickOrder; }

    // The current frame's delta, seconds in single precision: set by Tick, and by the frame loop before
    // the frame's input handlers run (SetFrameDelta), so that they read the same delta as the ticks.
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    // Engine use: the frame loop announces the frame's delta before its input step.
    void SetFrameDelta(double DeltaSeconds) { DeltaTimeSeconds = static_cast<float>(DeltaSeconds); }
    // Seconds of game time and of real time since the world began play.
    double GetTimeSeconds() const { return TimeSeconds; }
    double GetRealTimeSeconds() const { return RealTimeSeconds; }

    AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
    void SetGameMode(AGameModeBase* GameMode) { AuthorityGameMode = GameMode; }
    AGameStateBase* GetGameState() const { return GameState; }
    template <typename T> T* GetGameState() const { return Cast<T>(GetGameStateObject()); }
    void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }

    APlayerController* GetFirstPlayerController() const;
    void AddPlayerController(APlayerController* Controller);

    // World subsystems.
    UWorldSubsystem* GetSubsystemBase(UClass* SubsystemClass) const;
    template <typename T> T* GetSubsystem() const { return static_cast<T*>(GetSubsystemBase(T::StaticClass())); }

    // What the renderer draws.
    const TArray<UPrimitiveComponent*>& GetRegisteredPrimitives() const { return RegisteredPrimitives; }
    void RegisterPrimitive(UPrimitiveComponent* Primitive);
    void UnregisterPrimitive(UPrimitiveComponent* Primitive);
    const TArray<FDebugLine>& GetDebugLines() const { return DebugLines; }
    void AddDebugLine(const FDebugLine& Line);
    void FlushPersistentDebugLines();

    // Ends play of every actor, deinitialises the subsystems and deletes the actors (also run by the
    // destructor).
    void CleanupWorld();

    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

private:
    UObject* GetGameStateObject() const;
    void CreateSubsystems();
    void AgeDebugLines(double DeltaSeconds);
    void ComputeTickOrder(TArray<AActor*>& OutOrder) const;
    void DeletePendingActors();
    void ForgetActor(AActor* Actor);
    // Drops the actor from the player controllers, the game state and the game mode.
    void ForgetActorRoles(AActor* Actor);

    TArray<AActor*> Actors;
    TArray<AActor*> PendingDelete;
    TArray<AActor*> LastTickOrder;
    TArray<APlayerController*> PlayerControllers;
    TArray<UWorldSubsystem*> Subsystems;
    TArray<UPrimitiveComponent*> RegisteredPrimitives;
    TArray<FDebugLine> DebugLines;
    AGameModeBase* AuthorityGameMode = nullptr;
    AGameStateBase* GameState = nullptr;
    float DeltaTimeSeconds = 0.0f;
    double TimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    bool bBegunPlay = false;
    bool bTicking = false;
    bool bCleanedUp = false;
};
