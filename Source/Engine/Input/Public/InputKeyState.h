#pragma once

// FInputKeyState: the value of every key of one player, fed by device events and read once per frame
// by the input evaluation. Digital keys are 1 while held; axes hold their last position; per-frame keys
// (mouse movement, wheel) sum the frame's deltas and start again at zero after EndFrame.
//
// A frame reads the keys at one instant, but a quick tap goes down and up within a few milliseconds,
// well inside a frame. So a digital key is read as the frames should see its events, not as it is at
// that instant:
//  - a press since the last frame is seen as held by the next frame, even when the key is already up
//    again; the frame after then sees it up (so a tap gives one Started, one frame of Triggered, then
//    Completed);
//  - the events of one frame keep their order: down-up-down is seen held and stays held; up-down of a
//    held key is seen held throughout (no Completed);
//  - a tap seen by one frame and a new press before the next: that next frame still sees the key up,
//    and the new press is seen by the frame after, so two quick taps act twice (a third press while
//    one still waits joins it: at most one press every other frame is told apart).
// Two flags per key carry this (bPressUnseen, bReleaseUnseen); EndFrame moves them on.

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

    // The key's value as this frame sees it: Axis2D for two-dimensional keys (made of their two axes),
    // Axis1D otherwise (digital keys 0 or 1).
    FInputActionValue GetValue(const FKey& Key) const;
    float GetAxis(const FKey& Key) const;
    bool IsActuated(const FKey& Key) const { return GetValue(Key).IsNonZero(); }

    // Releases every keyboard key (the console has taken the keyboard), presses not yet seen included.
    void ReleaseKeyboard();
    // Releases every key and axis of the game controllers (the last controller went away).
    void ReleaseGamepad();
    // The frame has read the keys: the per-frame keys start the next frame at zero, and the presses
    // and releases this frame saw are done with.
    void EndFrame();

private:
    struct FEntry
    {
        FKey Key;
        // Digital keys: whether the key is down now; axes: their position; per-frame keys: the sum.
        float Value = 0.0f;
        // A press that no frame has seen yet.
        bool bPressUnseen = false;
        // The last frame saw a press whose key was already up: the next frame sees it up, whatever
        // presses come meanwhile (they wait for the frame after).
        bool bReleaseUnseen = false;
    };
    static float SeenValue(const FEntry& Entry);
    template <typename Predicate> void ReleaseKeys(Predicate&& bSelect);

    // By the key name's comparison index.
    std::unordered_map<uint32, FEntry> Entries;
};
