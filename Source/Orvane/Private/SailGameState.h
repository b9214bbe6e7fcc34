#pragma once

// The game state: what every actor of a world shares, the one sea of the simulation core and the world
// clock. On the authority it applies the sea's console values (sail.WindSpeed, sail.WindFrom,
// sail.SeaFactor) every frame; the clock advances on every machine. Actors borrow the sea through
// GetSailGameState on each use and never keep it (a reconfiguration rebuilds its component lists).

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"
#include "SailCore.h"
#include "SailWorldClock.h"

class ASailGameState : public AGameStateBase
{
    DECLARE_OBJECT_CLASS(ASailGameState, AGameStateBase)
public:
    // Creates the default sea {6.0, 0, 1, 0.7}.
    explicit ASailGameState(const FObjectInitializer& ObjectInitializer);
    ~ASailGameState() override;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Brings the console values into range and reconfigures the sea with them; the result of the
    // reconfiguration (the core rebuilds only when the settings changed).
    bool ApplyConsoleValues();

    // The key steps of the sea's console values, which the pawn's input handlers call: each sets its
    // console variable to the stepped value (StepSeaFactor, StepWindFrom, StepWindSpeed: from the console
    // value, or the sea's own when that is not finite); the next tick on the authority applies it.
    void StepSeaFactorKey(double Step);
    void StepWindFromKey(double Step);
    void StepWindSpeedKey(double Step);

    FSeaHandle& GetSea() { return Sea; }
    const FSeaHandle& GetSea() const { return Sea; }
    FSailWorldClock& GetClock() { return Clock; }
    const FSailWorldClock& GetClock() const { return Clock; }
    FSeaSettings ReadSeaSettings() const;

private:
    FSeaHandle Sea;
    FSailWorldClock Clock;
};

// The game state of the actor's world when it is an ASailGameState; null without a world, without a
// game state or with one of another class.
ASailGameState* GetSailGameState(const AActor* Actor);
