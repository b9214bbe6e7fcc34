#pragma once

// Where the window's events go: the input devices and the in-window console take them from here. The
// frame hooks tell it when the view is open, hand over every SDL event in the order SDL delivers it, then ask for the
// frame's input evaluation, then let the sink draw over the HUD. Without a sink (null) events other than quitting are
// dropped and nothing is evaluated.

#include "CoreMinimal.h"

union SDL_Event;
class FGameWindow;
class UCanvas;
class UWorld;

class IInputEventSink
{
public:
    virtual ~IInputEventSink() = default;
    // Once, when the window (or offscreen view) is open and before the first frame.
    virtual void OnViewOpened(const FGameWindow& /*Window*/) {}
    // Each event of the frame, before EvaluateInput (SDL_QUIT too: the loop ends after this frame).
    virtual void HandleEvent(const SDL_Event& Event) = 0;
    // Once a frame after the events, before the world ticks: action values, triggers and handlers.
    virtual void EvaluateInput(UWorld& World, float DeltaSeconds) = 0;
    // Drawn after the HUD on the frame's canvas (window pixels, origin top-left): the in-window console.
    virtual void DrawOverlay(UCanvas& /*Canvas*/) {}
};
