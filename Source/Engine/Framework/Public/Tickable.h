#pragma once

// FTickableGameObject: something outside the actor list that ticks once per frame with the world
// (world subsystems that are tickable tick after every actor, in order of creation).

#include "CoreTypes.h"
#include "Stats/Stats.h"

class FTickableGameObject
{
public:
    virtual ~FTickableGameObject() = default;
    virtual void Tick(float DeltaTime) = 0;
    virtual TStatId GetStatId() const = 0;
    virtual bool IsTickable() const { return true; }
};
