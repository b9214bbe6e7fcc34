/*
 * Owns the shared sea from constructor to destructor and feeds it from three console variables. On
 * the authority, BeginPlay and then each Tick read the variables, sanitise them together with the
 * sea's current settings and reconfigure the sea. The step functions write the variables alone, so
 * a step reaches the sea through the next ApplyConsoleValues.
 */
#include "SailGameState.h"

#include "Engine/World.h"
#include "SailConsoleValues.h"

ASailGameState::ASailGameState(const FObjectInitializer& ObjectInitializer) : AGameStateBase(ObjectInitializer)
{
    CreateDefaultSea(Sea);
    PrimaryActorTick.bCanEverTick = true;
}

ASailGameState::~ASailGameState()
{
    DestroySea(Sea);
}

void ASailGameState::BeginPlay()
{
    Super::BeginPlay();
    // Applied here as well as in Tick, so the sea follows the console before this actor first
    // ticks.
    if (HasAuthority())
    {
        ApplyConsoleValues();
    }
}

void ASailGameState::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (HasAuthority())
    {
        ApplyConsoleValues();
    }
    Clock.Advance(static_cast<double>(DeltaSeconds));
}

bool ASailGameState::ApplyConsoleValues()
{
    const FSeaSettings Current = GetSeaSettings(Sea);
    const double SeaFactor = CVarSailSeaFactor.GetValueOnGameThread();
    const double WindFrom = CVarSailWindFrom.GetValueOnGameThread();
    const double WindSpeed = CVarSailWindSpeed.GetValueOnGameThread();
    return ReconfigureSea(Sea, SanitiseSeaSettings(Current, WindSpeed, WindFrom, SeaFactor));
}

void ASailGameState::StepSeaFactorKey(double Step)
{
    // Steps from the console value, with the sea's present factor passed beside it.
    const double Value = StepSeaFactor(CVarSailSeaFactor.GetValueOnGameThread(), GetSeaSettings(Sea).SeaFactor, Step);
    SetConsoleFloat(*CVarSailSeaFactor, Value);
}

void ASailGameState::StepWindFromKey(double Step)
{
    const double Value = StepWindFrom(CVarSailWindFrom.GetValueOnGameThread(), GetSeaSettings(Sea).WindFromDeg, Step);
    SetConsoleFloat(*CVarSailWindFrom, Value);
}

void ASailGameState::StepWindSpeedKey(double Step)
{
    const double Value = StepWindSpeed(CVarSailWindSpeed.GetValueOnGameThread(), GetSeaSettings(Sea).WindSpeed, Step);
    SetConsoleFloat(*CVarSailWindSpeed, Value);
}

FSeaSettings ASailGameState::ReadSeaSettings() const
{
    return GetSeaSettings(Sea);
}

ASailGameState* GetSailGameState(const AActor* Actor)
{
    // A null Actor counts as having no world, so callers need not test it first.
    const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    return World ? World->GetGameState<ASailGameState>() : nullptr;
}
