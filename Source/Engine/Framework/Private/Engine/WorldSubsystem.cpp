/*
 * Gives world subsystems their defaults: they run in game, PIE and editor worlds, Initialize and
 * Deinitialize only switch bInitialized, and the tickable variant has an empty Tick to override.
 */
#include "Subsystems/WorldSubsystem.h"

IMPLEMENT_OBJECT_CLASS(UWorldSubsystem, TEXT("Engine"), CLASS_Abstract, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UTickableWorldSubsystem, TEXT("Engine"), CLASS_Abstract, EClassPlaceable::NotPlaceable)

bool UWorldSubsystem::ShouldRunInWorld(EWorldType::Type WorldType) const
{
    return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::Editor;
}

void UWorldSubsystem::Initialize()
{
    bInitialized = true;
}

void UWorldSubsystem::Deinitialize()
{
    bInitialized = false;
}

void UTickableWorldSubsystem::Tick(float /*DeltaTime*/) {}
