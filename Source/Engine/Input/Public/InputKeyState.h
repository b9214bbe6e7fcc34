#pragma once

// FInputKeyState: the value of every key of one player, fed by device events and read once per frame
// by the input evaluation. Digital keys are 1 while held; axes hold their last position; per-frame keys
// (mouse movement, wheel) sum the frame's deltas and start again at zero after EndFrame.

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "InputCoreTypes.h"
#include "InputDeviceEvent.h"

#include <unordered_map>

class FInputKeyState
{
public:
    // Takes a device event; text and events of unknown keys are ignored, non-finite values count as 0.
    void Apply(const FInputDeviceEvent& Event);

    // The key's value this frame: Axis2D for two-dimensional keys (made of their two axes), Axis1D
    // otherwise (digital keys 0 or 1).
    FInputActionValue GetValue(const FKey& Key) const;
    float GetAxis(const FKey& Key) const;
    bool IsActuated(const FKey& Key) const { return GetValue(Key).IsNonZero(); }

    // Releases every keyboard key (the console has taken the keyboard).
    void ReleaseKeyboard();
    // Releases every key and axis of the game controllers (the last controller went away).
    void ReleaseGamepad();
    // The per-frame keys start the next frame at zero.
    void EndFrame();

private:
    struct FEntry
    {
        FKey Key;
        float Value = 0.0f;
    };
    template <typename Predicate> void ZeroKeys(Predicate&& bSelect);

    // By the key name's comparison index.
    std::unordered_map<uint32, FEntry> Entries;
};
