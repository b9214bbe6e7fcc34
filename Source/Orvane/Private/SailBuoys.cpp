#include "SailBuoys.h"

ASailBuoys::ASailBuoys(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void ASailBuoys::BeginPlay()
{
    Super::BeginPlay();
}

void ASailBuoys::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void ASailBuoys::AddBuoyPart(const FString& /*Name*/, UStaticMesh* /*Mesh*/, const FVector& /*From*/,
                             const FVector& /*To*/, double /*Diameter*/)
{
}
