/*
 * Creates, starts and shuts down the subsystems of one local player. InitializeSubsystems makes an
 * object of each constructible subsystem class with the player as outer, GetSubsystemBase searches
 * the resulting list, and the destructor shuts them down in reverse order.
 */
#include "Engine/LocalPlayer.h"

IMPLEMENT_OBJECT_CLASS(ULocalPlayerSubsystem, TEXT("Engine"), CLASS_Abstract, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(ULocalPlayer, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(GetOuter());
}

ULocalPlayer::~ULocalPlayer()
{
    DeinitializeSubsystems();
}

void ULocalPlayer::InitializeSubsystems()
{
    if (bSubsystemsInitialized)
    {
        return;
    }
    // DeinitializeSubsystems leaves this set, so a later call builds nothing.
    bSubsystemsInitialized = true;
    for (UClass* Class : UClass::GetDerivedClasses(ULocalPlayerSubsystem::StaticClass()))
    {
        if (Class->CanConstruct())
        {
            if (ULocalPlayerSubsystem* Subsystem = NewObject<ULocalPlayerSubsystem>(this, Class))
            {
                Subsystems.Add(Subsystem);
            }
        }
    }
    // A second pass, so that Initialize can already find the other subsystems through
    // GetSubsystemBase.
    for (ULocalPlayerSubsystem* Subsystem : Subsystems)
    {
        Subsystem->Initialize();
    }
}

void ULocalPlayer::DeinitializeSubsystems()
{
    for (int32 Index = Subsystems.Num() - 1; Index >= 0; --Index)
    {
        Subsystems[Index]->Deinitialize();
    }
    // Only the pointers go here; the objects are inners of the player and are deleted by ~UObject.
    Subsystems.Empty();
}

ULocalPlayerSubsystem* ULocalPlayer::GetSubsystemBase(UClass* SubsystemClass) const
{
    for (ULocalPlayerSubsystem* Subsystem : Subsystems)
    {
        if (Subsystem->IsA(SubsystemClass))
        {
            return Subsystem;
        }
    }
    return nullptr;
}
