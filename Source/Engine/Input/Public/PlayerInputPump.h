#pragma once

// FPlayerInputPump: the input half of a windowed frame. The window's event loop hands it every SDL
// event (HandleEvent); EvaluateInput then runs the first local player's input for the frame, before
// the world ticks. It owns the game controllers and the in-window console, and keeps the mouse in
// relative mode while the game has it (the console open lets the pointer go). SDL's devices are read
// in the input library's private units; this header names SDL's event type only.

#include "CoreMinimal.h"
#include "InWindowConsole.h"

#include <memory>

union SDL_Event;
class FSdlInputDevices;
class UWorld;
class UEnhancedInputLocalPlayerSubsystem;

class FPlayerInputPump
{
public:
    FPlayerInputPump();
    ~FPlayerInputPump();
    FPlayerInputPump(const FPlayerInputPump&) = delete;
    FPlayerInputPump& operator=(const FPlayerInputPump&) = delete;

    // Starts the game controllers (a failure is logged; keyboard and mouse still work).
    void Initialize();

    void HandleEvent(const SDL_Event& Event, UWorld* World);
    void EvaluateInput(UWorld& World, float DeltaSeconds);

    // Whether the mouse should be captured while the console is closed (a windowed game: yes).
    void SetCaptureMouseWhilePlaying(bool bCapture)
    {
        bCaptureWhilePlaying = bCapture;
        UpdateMouseCapture();
    }

    FInWindowConsole& GetConsole() { return Console; }
    // The game controllers open now.
    int32 GetNumControllers() const;

    // The input subsystem of the world's first local player; null when there is none.
    static UEnhancedInputLocalPlayerSubsystem* FindPlayerInput(const UWorld* World);

private:
    void UpdateMouseCapture();

    std::unique_ptr<FSdlInputDevices> Devices;
    FInWindowConsole Console;
    TArray<FInputDeviceEvent> Pending;
    bool bCaptureWhilePlaying = false;
    bool bMouseCaptured = false;
};
