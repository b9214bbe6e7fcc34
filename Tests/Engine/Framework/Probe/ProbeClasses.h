#pragma once

// Probe classes of the framework tests: they record what happens to them in one event log.

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "Subsystems/WorldSubsystem.h"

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
    // Set by a test: added as a tick prerequisite during this actor's next tick.
    AActor* PrerequisiteToAddInTick = nullptr;
    // Set by a test: destroyed during this actor's next tick.
    AActor* ActorToDestroyInTick = nullptr;
};

class AProbeGameState : public AGameStateBase
{
    DECLARE_OBJECT_CLASS(AProbeGameState, AGameStateBase)
public:
    AProbeGameState();
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};

class AProbePawn : public APawn
{
    DECLARE_OBJECT_CLASS(AProbePawn, APawn)
public:
    AProbePawn();
    void BeginPlay() override;
    void NotifyControllerChanged() override;
    void BindPlayerInput(UInputComponent* PlayerInputComponent) override;

    UInputComponent* BoundInput = nullptr;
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
    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;
    void Tick(float DeltaTime) override;
    TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(UProbeGameSubsystem, STATGROUP_Tickables); }

    int32 TickCount = 0;
    double LastRealTime = -1.0;
};
