#pragma once

// Small records and enumerations shared by actors and components.

#include "CoreTypes.h"

// How an actor is replicated; a standalone game has the authority over every actor.
enum ENetRole : uint8
{
    ROLE_SimulatedProxy,
    ROLE_Authority,
};

// Whether a move is a teleport (no velocity from it); nothing here simulates physics, so moves behave
// alike either way.
enum class ETeleportType : uint8
{
    None
};

namespace EComponentMobility
{
enum Type : uint8
{
    Movable
};
} // namespace EComponentMobility

namespace EEndPlayReason
{
enum Type : uint8
{
    Destroyed,
    Quit
};
} // namespace EEndPlayReason

// The result of a swept move; moves here never sweep, so it stays empty.
struct FHitResult
{
};

enum ERelativeTransformSpace : uint8
{
    RTS_World,
    RTS_Component
};
