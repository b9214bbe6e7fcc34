#pragma once

// The two control tables: what the player can do (actions) and which inputs drive each action (keys).
// The input set-up builds its actions and key mappings from them and the key help list is generated
// from them, so the bindings and the on-screen help cannot disagree. Nothing else names a key.

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "InputCoreTypes.h"

#include <span>

// The 14 actions, numbered in the order of the action table.
enum class ESailAction : uint8
{
    SteerKeys,
    SteerStick,
    CentreRudder,
    Mainsheet,
    Mainsail,
    WindSpeed,
    WindDirection,
    SeaFactor,
    Instruments,
    Help,
    Reset,
    OrbitMouse,
    OrbitStick,
    Zoom,
};

inline constexpr int32 SailActionCount = 14;

// One row of the action table.
struct FSailActionDef
{
    ESailAction Action;
    // The name of the engine input action made from the row.
    const TCHAR* Name;
    EInputActionValueType ValueType;
    // The action adds up all its mapped inputs, so two opposite keys held together cancel; otherwise
    // the input of the largest size wins.
    bool bCumulative;
    // The help text shown for the action in the key list.
    const TCHAR* Help;
};

// One row of the key table.
struct FSailKeyBinding
{
    ESailAction Action;
    // A copy of one of the engine's predefined keys (EKeys::A, EKeys::Gamepad_LeftX).
    FKey Key;
    // The key as the help list names it.
    const TCHAR* Label;
    // The mapping inverts the key's value.
    bool bNegate;
    // The mapping applies the engine's dead zone with its default settings.
    bool bDeadZone;
};

// The 14 rows of the action table; row i has Action i.
std::span<const FSailActionDef> GetSailActionDefs();
// The 23 rows of the key table, grouped by action in action order; within an action, the order of the
// labels in the help list. Filled on the first call; later calls return the same storage.
std::span<const FSailKeyBinding> GetSailKeyBindings();
// The labels of every key-table row of Action, in table order; empty for an action no row carries.
TArray<FString> GetKeyLabelsForAction(ESailAction Action);
