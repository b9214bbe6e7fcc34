#pragma once

// UEnhancedInputLocalPlayerSubsystem: a local player's input. It holds the player's key state, fed by
// the platform layer's device events, and the mapping contexts added to it; once per frame, before the
// world ticks, ProcessInput evaluates every mapped action and calls the bindings of the enhanced input
// components of the player's controller and of its pawn.
//
// Evaluation of an action in a frame: for each mapping of it in the added contexts (higher priority
// first, then in order of adding; within a context in mapping order), the key's value is shaped to the
// action's value type, run through the mapping's modifiers in order, and combined into the action's
// value by its accumulation behaviour. The action's trigger events follow from whether that value is
// non-zero (InputTriggers.h). Keys are read as the frame sees them (InputKeyState.h: a tap between two
// frames counts), so a tap of one of an action's keys and a press of another in the next frame
// overlap, like two of its keys held together, and start the action once.

#include "CoreMinimal.h"
#include "Engine/LocalPlayer.h"
#include "InputActionValue.h"
#include "InputDeviceEvent.h"
#include "InputKeyState.h"

#include <unordered_set>
#include <vector>

class UInputAction;
class UInputMappingContext;
class UEnhancedInputComponent;

struct FModifyContextOptions
{
    // Keys of the context that are held when it is added are ignored by it until they are released,
    // so the key that caused the change does not act again at once.
    bool bIgnoreAllPressedKeysUntilRelease = true;
    // The engine evaluates the contexts anew every frame, so a change always applies from the next
    // evaluation; kept for callers that state it.
    bool bForceImmediately = false;
    // No user key settings exist; kept for callers that state it.
    bool bNotifyUserSettings = false;
};

class UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_OBJECT_CLASS(UEnhancedInputLocalPlayerSubsystem, ULocalPlayerSubsystem)
public:
    UEnhancedInputLocalPlayerSubsystem() = default;

    // Adding a context already added changes its priority (and ignores its held keys anew). The
    // context must outlive its membership: remove it before destroying it.
    void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                           const FModifyContextOptions& Options = FModifyContextOptions());
    void RemoveMappingContext(const UInputMappingContext* MappingContext,
                              const FModifyContextOptions& Options = FModifyContextOptions());
    bool HasMappingContext(const UInputMappingContext* MappingContext) const;

    void InputDeviceEvent(const FInputDeviceEvent& Event) { KeyState.Apply(Event); }
    FInputKeyState& GetKeyState() { return KeyState; }

    // Evaluates the actions with the current key state, calls the bindings, then starts the next frame
    // of the per-frame keys. DeltaSeconds: the frame's time step, given to the modifiers.
    void ProcessInput(float DeltaSeconds);

    // The action's value and events (ETriggerEvent bits) of the last ProcessInput; zero and none for an
    // action no added context maps.
    FInputActionValue GetActionValue(const UInputAction* Action) const;
    uint8 GetActionTriggerEvents(const UInputAction* Action) const;

private:
    struct FAddedContext
    {
        const UInputMappingContext* Context = nullptr;
        int32 Priority = 0;
        // Key name indices ignored by this context until released.
        std::unordered_set<uint32> HeldKeysIgnored;
    };

    struct FActionResult
    {
        const UInputAction* Action = nullptr;
        FInputActionValue Value;
        uint8 Events = 0;
        bool bActuated = false;
    };

    void EvaluateActions(float DeltaSeconds);
    FInputActionValue ReadMappedKey(FAddedContext& Added, const FKey& Key);
    static void CallBindings(const UEnhancedInputComponent* Component, const std::vector<FActionResult>& Frame);
    const FActionResult* FindResult(const UInputAction* Action) const;

    FInputKeyState KeyState;
    std::vector<FAddedContext> Contexts;
    // This frame's actions, in order of first mapping.
    std::vector<FActionResult> Results;
};
