#include "SailBoatPawn.h"

#include "SailGameState.h"
#include "SailRigDraw.h"

ASailBoatPawn::ASailBoatPawn(const FObjectInitializer& ObjectInitializer) : APawn(ObjectInitializer)
{
    ZeroRigGeometry(Rig);
    PrimaryActorTick.bCanEverTick = true;
    CameraPitch = -15.0;
}

ASailBoatPawn::~ASailBoatPawn() = default;

void ASailBoatPawn::FFallbackSeaDeleter::operator()(FSeaHandle* Sea) const
{
    DestroySea(*Sea);
    delete Sea;
}

void ASailBoatPawn::BeginPlay()
{
    Super::BeginPlay();
}

void ASailBoatPawn::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void ASailBoatPawn::UpdateDisplay(double /*DeltaSeconds*/) {}
void ASailBoatPawn::OnReset() {}
void ASailBoatPawn::RefreshSeaSettings() {}

FSeaHandle& ASailBoatPawn::GetSea()
{
    ASailGameState* GameState = GetSailGameState(this);
    return GameState ? GameState->GetSea() : GetFallbackSea();
}

FSailWorldClock& ASailBoatPawn::GetWorldClock()
{
    ASailGameState* GameState = GetSailGameState(this);
    return GameState ? GameState->GetClock() : OwnClock;
}

FSeaHandle& ASailBoatPawn::GetFallbackSea()
{
    if (!FallbackSea)
    {
        FallbackSea.reset(new FSeaHandle());
        CreateSea(*FallbackSea, SeaSettings);
    }
    return *FallbackSea;
}

FSeaStats ASailBoatPawn::ReadSeaStats()
{
    return GetSeaStats(GetSea());
}

FBoatTelemetry ASailBoatPawn::ReadTelemetry()
{
    return GetBoatTelemetry(Driver.Boat, GetSea());
}

void ASailBoatPawn::LogTelemetry() {}
