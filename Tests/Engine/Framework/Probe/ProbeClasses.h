#pragma once

// Probe classes of the framework tests: they record what happens to them in one event log.

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Subsystems/WorldSubsystem.h"

#include <functional>
#include <string>
#include <vector>

class UMaterialInterface;

std::vector<std::string>& ProbeEvents();
void RecordProbeEvent(const std::string& What, const UObject* Object);

class AProbeActor : public AActor
{
    DECLARE_OBJECT_CLASS(AProbeActor, AActor)
public:
    AProbeActor();
    ~AProbeActor() override;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    UMaterialInterface* ProbeMaterial = nullptr;
    // Set by a test: added as a tick prerequisite during this actor's begin-play.
    AActor* PrerequisiteToAddInBeginPlay = nullptr;
    // Set by a test: added as a tick prerequisite during this actor's next tick.
    AActor* PrerequisiteToAddInTick = nullptr;
    // Set by a test: destroyed during this actor's next tick.
    AActor* ActorToDestroyInTick = nullptr;
    // Set by a test: run once, during this actor's next tick.
    std::function<void(AProbeActor&)> RunInNextTick;
    // What begin-play found: the world's game state.
    AGameStateBase* GameStateAtBeginPlay = nullptr;
};

class AProbeGameState : public AGameStateBase
{
    DECLARE_OBJECT_CLASS(AProbeGameState, AGameStateBase)
public:
    AProbeGameState();
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    TArray<float> TickDeltas;
};

class AProbePawn : public APawn
{
    DECLARE_OBJECT_CLASS(AProbePawn, APawn)
public:
    AProbePawn();
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void NotifyControllerChanged() override;
    void BindPlayerInput(UInputComponent* PlayerInputComponent) override;

    UInputComponent* BoundInput = nullptr;
    // Each controller change as "NotifyControllerChanged <previous> -> <current>" (object names).
    std::vector<std::string> ControllerChanges;
    // What begin-play found: the world's game state and the player controller's HUD.
    AGameStateBase* GameStateAtBeginPlay = nullptr;
    AHUD* HUDAtBeginPlay = nullptr;
    // Per tick: the delta, the player controller's HUD and its camera manager's camera location, read
    // before the pawn moves on by StepPerTick (cm).
    TArray<float> TickDeltas;
    TArray<AHUD*> HUDInTicks;
    TArray<FVector> CameraInTicks;
    FVector StepPerTick = FVector::ZeroVector;
};

class USpringArmComponent;

// A pawn whose camera sits at the end of a spring arm (absolute rotation, no collision test). Each of
// its ticks k = 1, 2, ... sets the arm's length to 1000 + 100 k cm, its offset to (0, 0, 10 k) cm and
// its yaw to 90 k degrees.
class AProbeArmPawn : public APawn
{
    DECLARE_OBJECT_CLASS(AProbeArmPawn, APawn)
public:
    AProbeArmPawn();
    void Tick(float DeltaSeconds) override;

    USpringArmComponent* Arm = nullptr;
    int32 Ticks = 0;
};

class AProbeArmGameMode : public AGameModeBase
{
    DECLARE_OBJECT_CLASS(AProbeArmGameMode, AGameModeBase)
public:
    AProbeArmGameMode();
};

// Records each draw with the canvas it was given, as "DrawHUD:ProbeHUD <ClipX>x<ClipY>".
class AProbeHUD : public AHUD
{
    DECLARE_OBJECT_CLASS(AProbeHUD, AHUD)
public:
    AProbeHUD() = default;
    void DrawHUD() override;
};

class AProbeGameMode : public AGameModeBase
{
    DECLARE_OBJECT_CLASS(AProbeGameMode, AGameModeBase)
public:
    AProbeGameMode();
    void BeginPlay() override;
};

class UProbeGameSubsystem : public UTickableWorldSubsystem
{
    DECLARE_OBJECT_CLASS(UProbeGameSubsystem, UTickableWorldSubsystem)
public:
    UProbeGameSubsystem() = default;
    bool ShouldRunInWorld(EWorldType::Type WorldType) const override;
    void Initialize() override;
    void Deinitialize() override;
    void Tick(float DeltaTime) override;
    TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(UProbeGameSubsystem, STATGROUP_Tickables); }

    int32 TickCount = 0;
    double LastRealTime = -1.0;
};
