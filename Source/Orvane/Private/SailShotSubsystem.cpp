#include "SailShotSubsystem.h"

void USailShotSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
}

void USailShotSubsystem::Deinitialize()
{
    Super::Deinitialize();
}

bool USailShotSubsystem::ShouldRunInWorld(EWorldType::Type WorldType) const
{
    return WorldType == EWorldType::Game || WorldType == EWorldType::PIE;
}

void USailShotSubsystem::Tick(float DeltaTime)
{
    Super::Tick(DeltaTime);
}

void USailShotSubsystem::Schedule(double /*Seconds*/, const FString& /*Name*/) {}
void USailShotSubsystem::OnShotProcessed() {}

void HandleShotAtCommand(const TArray<FString>& /*Args*/, UWorld* /*World*/) {}
