/*
 * SDL events are queued as they arrive and replayed in order once EvaluateInput supplies the
 * world, so the pump sees a whole frame's events just before it evaluates input. After that,
 * DrawOverlay reads the pump's console to paint it over the frame's canvas.
 */
#include "PlayerInputSink.h"

#include "GameWindow.h"
#include "InWindowConsoleDrawing.h"

#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/Font.h"

#include <SDL.h>

struct FPlayerInputSink::FHeldEvents
{
    TArray<SDL_Event> Events;
};

FPlayerInputSink::FPlayerInputSink() : Held(std::make_unique<FHeldEvents>()) {}

FPlayerInputSink::~FPlayerInputSink() = default;

void FPlayerInputSink::OnViewOpened(const FGameWindow& Window)
{
    Pump.Initialize();
    // The mouse steers the camera while playing in a window; an offscreen view has no pointer.
    Pump.SetCaptureMouseWhilePlaying(!Window.IsOffscreen());
}

void FPlayerInputSink::HandleEvent(const SDL_Event& Event)
{
    Held->Events.Add(Event);
}

void FPlayerInputSink::EvaluateInput(UWorld& World, float DeltaSeconds)
{
    for (const SDL_Event& Event : Held->Events)
    {
        Pump.HandleEvent(Event, &World);
    }
    // Emptied so that no event is routed a second time in the next frame.
    Held->Events.Reset();
    Pump.EvaluateInput(World, DeltaSeconds);
}

void FPlayerInputSink::DrawOverlay(UCanvas& Canvas)
{
    if (const UFont* Font = GEngine ? GEngine->GetMediumFont() : nullptr)
    {
        DrawInWindowConsole(Canvas, *Font, Pump.GetConsole());
    }
}
