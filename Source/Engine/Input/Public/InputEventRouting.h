#pragma once

// The frame's device events go to the in-window console first and, when it does not take them, to the
// local player's input. When the console opens, the game's held keyboard keys are released so that no
// key stays down while the console has the keyboard.

#include "CoreMinimal.h"
#include "InputDeviceEvent.h"

class FInWindowConsole;
class UEnhancedInputLocalPlayerSubsystem;
class UWorld;

// Player may be null (no local player yet): the console still works.
void RouteInputEvent(const FInputDeviceEvent& Event, FInWindowConsole& Console,
                     UEnhancedInputLocalPlayerSubsystem* Player, UWorld* World);
