#pragma once

// UActorComponent: a part of an actor. A component made with the actor as its outer belongs to that
// actor (GetOwner). Components made in the actor's constructor are registered with the world when the
// actor is spawned; one made later must call RegisterComponent itself.

#include "CoreMinimal.h"
#include "UObject/Object.h"

class AActor;
class UWorld;

class UActorComponent : public UObject
{
    DECLARE_OBJECT_CLASS(UActorComponent, UObject)
public:
    UActorComponent();
    ~UActorComponent() override;

    AActor* GetOwner() const { return Owner; }
    UWorld* GetWorld() const override;

    // Registers with the owner's world (a component without an owner or world stays unregistered).
    void RegisterComponent();
    void UnregisterComponent();
    bool IsRegistered() const { return RegisteredWorld != nullptr; }

protected:
    // Called when the component joins and leaves a world's scene.
    virtual void OnRegister() {}
    virtual void OnUnregister() {}
    UWorld* GetRegisteredWorld() const { return RegisteredWorld; }

private:
    AActor* Owner = nullptr;
    UWorld* RegisteredWorld = nullptr;
};
