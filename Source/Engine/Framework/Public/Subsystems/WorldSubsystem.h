#pragma once

// World subsystems: one object of each registered (non-abstract) class derived from UWorldSubsystem is
// made with every world whose type it answers true for in ShouldRunInWorld; Initialize runs after all of
// the world's subsystems are made, Deinitialize when the world ends, newest first.

#include "CoreMinimal.h"
#include "Engine/WorldTypes.h"
#include "Tickable.h"
#include "UObject/Object.h"

class UWorld;

class UWorldSubsystem : public UObject
{
    DECLARE_OBJECT_CLASS(UWorldSubsystem, UObject)
public:
    UWorldSubsystem() = default;

    virtual bool ShouldRunInWorld(EWorldType::Type WorldType) const;
    virtual void Initialize();
    virtual void Deinitialize();
    bool IsInitialized() const { return bInitialized; }

private:
    bool bInitialized = false;
};

class UTickableWorldSubsystem : public UWorldSubsystem, public FTickableGameObject
{
    DECLARE_OBJECT_CLASS(UTickableWorldSubsystem, UWorldSubsystem)
public:
    UTickableWorldSubsystem() = default;

    void Tick(float DeltaTime) override;
    TStatId GetStatId() const override = 0;
    bool IsTickable() const override { return IsInitialized(); }
};
