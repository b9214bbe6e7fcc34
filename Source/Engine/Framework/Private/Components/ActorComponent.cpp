/*
 * Ties a component to its owning actor and, while registered, to a world. The constructor finds
 * the owner among its outers, RegisterComponent takes the world from that owner, and the
 * destructor undoes both.
 */
#include "Components/ActorComponent.h"

#include "GameFramework/Actor.h"

IMPLEMENT_OBJECT_CLASS(UActorComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

UActorComponent::UActorComponent()
{
    Owner = GetTypedOuter<AActor>();
    if (Owner)
    {
        Owner->AddOwnedComponent(this);
    }
}

UActorComponent::~UActorComponent()
{
    UnregisterComponent();
    if (Owner)
    {
        Owner->RemoveOwnedComponent(this);
    }
}

UWorld* UActorComponent::GetWorld() const
{
    return RegisteredWorld ? RegisteredWorld : UObject::GetWorld();
}

void UActorComponent::RegisterComponent()
{
    if (RegisteredWorld)
    {
        return;
    }
    RegisteredWorld = Owner ? Owner->GetWorld() : nullptr;
    if (RegisteredWorld)
    {
        OnRegister();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (RegisteredWorld)
    {
        // Called before the world is cleared, because overrides still reach it through
        // GetRegisteredWorld.
        OnUnregister();
        RegisteredWorld = nullptr;
    }
}
