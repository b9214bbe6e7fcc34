#pragma once

// FInputDeviceEvent: one device-neutral input event, as the platform layer makes it from the window
// system's events (keyboard, mouse, game controllers) and hands it to the player's input and the
// in-window console.

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

enum class EInputDeviceEventType : uint8
{
    // A digital key or button went down, or was held long enough to repeat (the console's editing keys
    // repeat; the game sees a held key, not its repeats).
    Pressed,
    Repeat,
    Released,
    // An absolute axis position (sticks -1..1, triggers 0..1).
    Axis,
    // Movement to add to a per-frame key (mouse axes, wheel notches).
    Delta,
    // Typed text, UTF-8, for the console's line.
    Text,
};

struct FInputDeviceEvent
{
    EInputDeviceEventType Type = EInputDeviceEventType::Pressed;
    FKey Key;
    float Value = 0.0f;
    FString Text;

    static FInputDeviceEvent Pressed(const FKey& InKey) { return {EInputDeviceEventType::Pressed, InKey, 1.0f, {}}; }
    static FInputDeviceEvent Repeat(const FKey& InKey) { return {EInputDeviceEventType::Repeat, InKey, 1.0f, {}}; }
    static FInputDeviceEvent Released(const FKey& InKey) { return {EInputDeviceEventType::Released, InKey, 0.0f, {}}; }
    static FInputDeviceEvent Axis(const FKey& InKey, float InValue)
    {
        return {EInputDeviceEventType::Axis, InKey, InValue, {}};
    }
    static FInputDeviceEvent Delta(const FKey& InKey, float InValue)
    {
        return {EInputDeviceEventType::Delta, InKey, InValue, {}};
    }
    static FInputDeviceEvent TypedText(const FString& InText)
    {
        return {EInputDeviceEventType::Text, EKeys::Invalid, 0.0f, InText};
    }
};
