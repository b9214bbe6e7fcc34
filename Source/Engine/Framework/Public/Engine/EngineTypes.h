#pragma once

// Small records and enumerations shared by actors and components.

#include "CoreTypes.h"

// How an actor is replicated; a standalone game has the authority over every actor.
enum ENetRole : uint8
{
    ROLE_None,
    ROLE_SimulatedProxy,
    ROLE_AutonomousProxy,
    ROLE_Authority,
};

// Whether a move is a teleport (no velocity from it); nothing here simulates physics, so moves behave
// alike either way.
enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics
};

namespace EComponentMobility
{
enum Type : uint8
{
    Static,
    Stationary,
    Movable
};
}

namespace EEndPlayReason
{
enum Type : uint8
{
    Destroyed,
    LevelTransition,
    EndPlayInEditor,
    RemovedFromWorld,
    Quit
};
}

// The result of a swept move; moves here never sweep, so it stays empty.
struct FHitResult
{
    bool bBlockingHit = false;
};

// What an attachment keeps of the attached component's transform.
enum class EAttachmentRule : uint8
{
    KeepRelative, // the relative transform stays as it is
    KeepWorld,    // the relative transform is set so that the world transform stays
    SnapToTarget  // the relative transform becomes the identity
};

struct FAttachmentTransformRules
{
    EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
    bool bWeldSimulatedBodies = false;

    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

enum ERelativeTransformSpace : uint8
{
    RTS_World,
    RTS_Actor,
    RTS_Component,
    RTS_ParentBoneSpace
};
