#pragma once

// The window's input: SDL events go to the input devices, the in-window console and the first local
// player (FPlayerInputPump of the input library); the open console is drawn over the HUD. Events are
// held until the frame's input evaluation, where the world is known, and routed there in SDL's order.

#include "CoreMinimal.h"
#include "InputEventSink.h"
#include "PlayerInputPump.h"

#include <memory>

class FPlayerInputSink : public IInputEventSink
{
public:
    FPlayerInputSink();
    ~FPlayerInputSink() override;
    FPlayerInputSink(const FPlayerInputSink&) = delete;
    FPlayerInputSink& operator=(const FPlayerInputSink&) = delete;

    void OnViewOpened(const FGameWindow& Window) override;
    void HandleEvent(const SDL_Event& Event) override;
    void EvaluateInput(UWorld& World, float DeltaSeconds) override;
    void DrawOverlay(UCanvas& Canvas) override;

    FPlayerInputPump& GetPump() { return Pump; }

private:
    struct FHeldEvents;

    FPlayerInputPump Pump;
    // The frame's events, until EvaluateInput knows the world.
    std::unique_ptr<FHeldEvents> Held;
};
