#pragma once

// Scheduled screenshots: sail.ShotAt <seconds> <name> asks for a picture of the game's view when the
// world's real time reaches the seconds. The requests are held by a world subsystem of game (and Play In
// Editor) worlds, which hands the engine one request at a time and logs whether the file was written.

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "SailShotRules.h"
#include "Subsystems/WorldSubsystem.h"

class USailShotSubsystem : public UTickableWorldSubsystem
{
    DECLARE_OBJECT_CLASS(USailShotSubsystem, UTickableWorldSubsystem)
public:
    USailShotSubsystem() = default;

    void Initialize() override;
    void Deinitialize() override;
    // Game and Play In Editor worlds only.
    bool ShouldRunInWorld(EWorldType::Type WorldType) const override;
    void Tick(float DeltaTime) override;
    TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(USailShotSubsystem, STATGROUP_Tickables); }

    // Inserts a request after every request due at the same time or earlier, and logs it.
    void Schedule(double Seconds, const FString& Name);
    // The engine's notification that a screenshot was processed.
    void OnShotProcessed();
    int32 GetPendingCount() const { return Pending.Num(); }

private:
    // Sorted by Seconds; among equal times in the order scheduled.
    TArray<FSailShotRequest> Pending;
    // The picture handed to the engine and not yet reported; empty when none is in flight.
    FString CurrentPath;
    FDelegateHandle ProcessedHandle;
};

// The handler of sail.ShotAt: schedules the request in the world's subsystem, or warns.
void HandleShotAtCommand(const TArray<FString>& Args, UWorld* World);
