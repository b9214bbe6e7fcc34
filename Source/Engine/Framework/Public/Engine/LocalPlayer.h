#pragma once

// ULocalPlayer: a player on this machine. It holds one subsystem of every registered non-abstract class
// derived from ULocalPlayerSubsystem (the input library's enhanced input subsystem is one), made and
// initialised with the player and deinitialised when it goes.

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/Object.h"

class APlayerController;
class ULocalPlayer;

class ULocalPlayerSubsystem : public UObject
{
    DECLARE_OBJECT_CLASS(ULocalPlayerSubsystem, UObject)
public:
    ULocalPlayerSubsystem() = default;

    virtual void Initialize() {}
    virtual void Deinitialize() {}
    ULocalPlayer* GetLocalPlayer() const;
};

class ULocalPlayer : public UObject
{
    DECLARE_OBJECT_CLASS(ULocalPlayer, UObject)
public:
    ULocalPlayer() = default;
    ~ULocalPlayer() override;

    APlayerController* PlayerController = nullptr;

    // Makes and initialises the subsystems (once).
    void InitializeSubsystems();
    void DeinitializeSubsystems();

    ULocalPlayerSubsystem* GetSubsystemBase(UClass* SubsystemClass) const;
    template <typename T> T* GetSubsystem() const { return static_cast<T*>(GetSubsystemBase(T::StaticClass())); }
    template <typename T> static T* GetSubsystem(const ULocalPlayer* LocalPlayer)
    {
        return LocalPlayer ? LocalPlayer->GetSubsystem<T>() : nullptr;
    }

private:
    TArray<ULocalPlayerSubsystem*> Subsystems;
    bool bSubsystemsInitialized = false;
};
