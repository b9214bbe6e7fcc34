#include "SailIsland.h"

ASailIsland::ASailIsland(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
}

void ASailIsland::BeginPlay()
{
    Super::BeginPlay();
}

void ASailIsland::BuildIsland(const FSeaHandle& /*Sea*/) {}

UStaticMeshComponent* MakeIslandPart(AActor& /*Owner*/, USceneComponent* /*Parent*/, const TCHAR* /*Name*/,
                                     UStaticMesh* /*Mesh*/)
{
    return nullptr;
}
