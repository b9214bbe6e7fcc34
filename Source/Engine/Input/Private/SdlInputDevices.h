#pragma once

// FSdlInputDevices: turns SDL's keyboard, mouse and game-controller events into device-neutral input
// events (InputDeviceEvent.h), and opens and closes game controllers as they come and go. Keys by
// layout: a letter key is the key that types the letter; the console key is the key left of 1
// (scancode "grave") on every layout. Value conventions: InputCoreTypes.h.

#include "CoreMinimal.h"
#include "InputDeviceEvent.h"

#include <SDL.h>

#include <map>

class FSdlInputDevices
{
public:
    FSdlInputDevices() = default;
    ~FSdlInputDevices();
    FSdlInputDevices(const FSdlInputDevices&) = delete;
    FSdlInputDevices& operator=(const FSdlInputDevices&) = delete;

    // Starts SDL's game-controller subsystem; controllers already connected then arrive as
    // SDL_CONTROLLERDEVICEADDED events. False (with a warning) when SDL cannot start it.
    bool Initialize();

    // Appends the device events made from Event (none for events that are not input). Game controllers
    // are opened on SDL_CONTROLLERDEVICEADDED and closed on SDL_CONTROLLERDEVICEREMOVED; losing the
    // keyboard focus releases the held keyboard keys and mouse buttons (their key-up events go to the
    // window that has the focus, never to this one).
    void Translate(const SDL_Event& Event, TArray<FInputDeviceEvent>& OutEvents);

    int32 GetNumControllers() const { return static_cast<int32>(Controllers.size()); }

    // Relative mouse mode while playing: the pointer is hidden and held, and motion keeps coming at the
    // window's edges. False when the platform refuses it.
    static bool SetMouseCaptured(bool bCaptured);

    static FKey KeyFromKeyboard(const SDL_Keysym& Keysym);
    static FKey KeyFromControllerButton(uint8 Button);
    static FKey KeyFromControllerAxis(uint8 Axis);
    static FKey KeyFromMouseButton(uint8 Button);
    // SDL's axis range -32768..32767 (sticks, down positive) or 0..32767 (triggers) to the engine's.
    static float ControllerAxisValue(uint8 Axis, int16 RawValue);

private:
    void OpenController(int32 DeviceIndex);
    void CloseController(SDL_JoystickID InstanceId);
    void ReleaseHeldKeys(TArray<FInputDeviceEvent>& OutEvents);
    // A keyboard key or mouse button went down (bRepeat: the keyboard's repeat while held) or up, noted in
    // HeldKeys for ReleaseHeldKeys. An invalid key makes no event.
    void KeyChanged(const FKey& Key, bool bDown, bool bRepeat, TArray<FInputDeviceEvent>& OutEvents);

    bool bInitialized = false;
    std::map<SDL_JoystickID, SDL_GameController*> Controllers;
    // Name indices of held keyboard keys and mouse buttons, with their keys.
    std::map<uint32, FKey> HeldKeys;
};
