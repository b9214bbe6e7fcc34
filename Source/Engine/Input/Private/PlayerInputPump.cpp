/*
 * Carries SDL events to the console and the first player's input, and runs that player's
 * evaluation once per call of EvaluateInput. HandleEvent translates one SDL event into any number
 * of device events, routes them in order, then brings the mouse capture in line with the console.
 * Without a world, controller or subsystem, events are still routed, with a null player, and
 * evaluation is skipped.
 */
#include "PlayerInputPump.h"

#include "Engine/World.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/PlayerController.h"
#include "InputEventRouting.h"
#include "SdlInputDevices.h"

FPlayerInputPump::FPlayerInputPump() : Devices(std::make_unique<FSdlInputDevices>()) {}

FPlayerInputPump::~FPlayerInputPump() = default;

void FPlayerInputPump::Initialize()
{
    Devices->Initialize();
}

int32 FPlayerInputPump::GetNumControllers() const
{
    return Devices->GetNumControllers();
}

UEnhancedInputLocalPlayerSubsystem* FPlayerInputPump::FindPlayerInput(const UWorld* World)
{
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    return Controller ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Controller->Player) : nullptr;
}

void FPlayerInputPump::HandleEvent(const SDL_Event& Event, UWorld* World)
{
    // Translate appends, so events left from the previous call would be routed again without this
    // reset.
    Pending.Reset();
    Devices->Translate(Event, Pending);
    UEnhancedInputLocalPlayerSubsystem* Player = FindPlayerInput(World);
    for (const FInputDeviceEvent& DeviceEvent : Pending)
    {
        RouteInputEvent(DeviceEvent, Console, Player, World);
    }
    // Comes after the routing because an event may just have opened or closed the console.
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
    // SDL is called only when the wanted state changes, not for each event.
    if (bWanted != bMouseCaptured)
    {
        bMouseCaptured = bWanted;
        FSdlInputDevices::SetMouseCaptured(bWanted);
    }
}
