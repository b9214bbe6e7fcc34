#include "PlayerInputSink.h"

#include "GameWindow.h"
#include "InWindowConsoleDrawing.h"

#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/Font.h"

void FPlayerInputSink::OnViewOpened(const FGameWindow& Window)
{
    Pump.Initialize();
    // The mouse steers the camera while playing in a window; an offscreen view has no pointer.
    Pump.SetCaptureMouseWhilePlaying(!Window.IsOffscreen());
}

void FPlayerInputSink::HandleEvent(const SDL_Event& Event)
{
    Events.Add(Event);
}

void FPlayerInputSink::EvaluateInput(UWorld& World, float DeltaSeconds)
{
    for (const SDL_Event& Event : Events)
    {
        Pump.HandleEvent(Event, &World);
    }
    Events.Reset();
    Pump.EvaluateInput(World, DeltaSeconds);
}

void FPlayerInputSink::DrawOverlay(UCanvas& Canvas)
{
    if (const UFont* Font = GEngine ? GEngine->GetMediumFont() : nullptr)
    {
        DrawInWindowConsole(Canvas, *Font, Pump.GetConsole());
    }
}
