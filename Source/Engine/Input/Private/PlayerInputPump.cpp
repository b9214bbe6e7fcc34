#include "PlayerInputPump.h"

#include "EnhancedInputSubsystems.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "InputEventRouting.h"

UEnhancedInputLocalPlayerSubsystem* FPlayerInputPump::FindPlayerInput(const UWorld* World)
{
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    return Controller ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->Player) : nullptr;
}

void FPlayerInputPump::HandleEvent(const SDL_Event& Event, UWorld* World)
{
    Pending.Reset();
    Devices.Translate(Event, Pending);
    UEnhancedInputLocalPlayerSubsystem* Player = FindPlayerInput(World);
    for (const FInputDeviceEvent& DeviceEvent : Pending)
    {
        RouteInputEvent(DeviceEvent, Console, Player, World);
    }
    UpdateMouseCapture();
}

void FPlayerInputPump::EvaluateInput(UWorld& World, float DeltaSeconds)
{
    if (UEnhancedInputLocalPlayerSubsystem* Player = FindPlayerInput(&World))
    {
        Player->ProcessInput(DeltaSeconds);
    }
}

void FPlayerInputPump::UpdateMouseCapture()
{
    const bool bWanted = bCaptureWhilePlaying && !Console.IsOpen();
    if (bWanted != bMouseCaptured)
    {
        bMouseCaptured = bWanted;
        FSdlInputDevices::SetMouseCaptured(bWanted);
    }
}
