#include "SailSeaSurface.h"

#include "SailGameState.h"

ASailSeaSurface::ASailSeaSurface(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void ASailSeaSurface::BeginPlay()
{
    Super::BeginPlay();
}

void ASailSeaSurface::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void ASailSeaSurface::UploadWaveTexture() {}

void DrawWaveProbes(const AActor& /*Actor*/, const ASailGameState& /*GameState*/) {}
