/*
 * Offers each input event to the console first and passes on to the player only what the console
 * leaves.
 */
#include "InputEventRouting.h"

#include "EnhancedInputSubsystems.h"
#include "InWindowConsole.h"

void RouteInputEvent(const FInputDeviceEvent& Event, FInWindowConsole& Console,
                     UEnhancedInputLocalPlayerSubsystem* Player, UWorld* World)
{
    const bool bWasOpen = Console.IsOpen();
    const bool bTaken = Console.HandleEvent(Event, World);
    if (!Player)
    {
        return;
    }
    if (!bWasOpen && Console.IsOpen())
    {
        // The open console takes later key releases, so without this held keys would stay down.
        Player->GetKeyState().ReleaseKeyboard();
    }
    if (!bTaken)
    {
        Player->InputDeviceEvent(Event);
    }
}
