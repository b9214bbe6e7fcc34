/*
 * Translates SDL events into device events and keeps the game controllers open while they are
 * connected. Translate is the entry point: it picks a key through the KeyFrom functions, then
 * appends presses, releases, axis values, deltas or text to the caller's array. Two maps hold the
 * state between calls. Controllers owns the open handles and filters out events from devices not
 * opened here, while HeldKeys remembers keyboard keys and mouse buttons that are down, so that a
 * loss of focus can release them.
 */
#include "SdlInputDevices.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogInputDevices, Log, All);

FSdlInputDevices::~FSdlInputDevices()
{
    // Handles are closed before the subsystem that they belong to is shut down.
    for (auto& [InstanceId, Controller] : Controllers)
    {
        SDL_GameControllerClose(Controller);
    }
    Controllers.clear();
    if (bInitialized)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool FSdlInputDevices::Initialize()
{
    // SDL counts subsystem starts, so a second call must not start it again: the destructor quits
    // it only once.
    if (bInitialized)
    {
        return true;
    }
    // On failure bInitialized stays false, so a later call tries again and the destructor does not
    // quit a subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        UE_LOG(LogInputDevices, Warning, TEXT("Game controllers are not available: %s"), SDL_GetError());
        return false;
    }
    bInitialized = true;
    return true;
}

bool FSdlInputDevices::SetMouseCaptured(bool bCaptured)
{
    return SDL_SetRelativeMouseMode(bCaptured ? SDL_TRUE : SDL_FALSE) == 0;
}

FKey FSdlInputDevices::KeyFromKeyboard(const SDL_Keysym& Keysym)
{
    // Tested before the key code, because this key is chosen by its position and may type another
    // character on some layouts.
    if (Keysym.scancode == SDL_SCANCODE_GRAVE)
    {
        return EKeys::Tilde;
    }
    const SDL_Keycode Code = Keysym.sym;
    // SDL's letter codes are consecutive character codes, so the offset from SDLK_a is the table
    // index: SDLK_c gives 2, which is EKeys::C. The table must stay in alphabetical order.
    if (Code >= SDLK_a && Code <= SDLK_z)
    {
        static const FKey* const Letters[] = {
            &EKeys::A, &EKeys::B, &EKeys::C, &EKeys::D, &EKeys::E, &EKeys::F, &EKeys::G, &EKeys::H, &EKeys::I,
            &EKeys::J, &EKeys::K, &EKeys::L, &EKeys::M, &EKeys::N, &EKeys::O, &EKeys::P, &EKeys::Q, &EKeys::R,
            &EKeys::S, &EKeys::T, &EKeys::U, &EKeys::V, &EKeys::W, &EKeys::X, &EKeys::Y, &EKeys::Z};
        return *Letters[Code - SDLK_a];
    }
    // Covers the digit characters only; keypad digits have codes of their own and end as Invalid.
    if (Code >= SDLK_0 && Code <= SDLK_9)
    {
        static const FKey* const Digits[] = {&EKeys::Zero, &EKeys::One, &EKeys::Two,   &EKeys::Three, &EKeys::Four,
                                             &EKeys::Five, &EKeys::Six, &EKeys::Seven, &EKeys::Eight, &EKeys::Nine};
        return *Digits[Code - SDLK_0];
    }
    switch (Code)
    {
    case SDLK_TAB:
        return EKeys::Tab;
    case SDLK_BACKSPACE:
        return EKeys::BackSpace;
    // Both Enter keys become one FKey, so they share a single entry in HeldKeys.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return EKeys::Enter;
    case SDLK_ESCAPE:
        return EKeys::Escape;
    case SDLK_SPACE:
        return EKeys::SpaceBar;
    case SDLK_DELETE:
        return EKeys::Delete;
    case SDLK_INSERT:
        return EKeys::Insert;
    case SDLK_PAGEUP:
        return EKeys::PageUp;
    case SDLK_PAGEDOWN:
        return EKeys::PageDown;
    case SDLK_HOME:
        return EKeys::Home;
    case SDLK_END:
        return EKeys::End;
    case SDLK_LEFT:
        return EKeys::Left;
    case SDLK_RIGHT:
        return EKeys::Right;
    case SDLK_UP:
        return EKeys::Up;
    case SDLK_DOWN:
        return EKeys::Down;
    case SDLK_LEFTBRACKET:
        return EKeys::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return EKeys::RightBracket;
    // Reached when the layout puts the backquote on some key other than the grave position, so
    // that key gives Tilde as well.
    case SDLK_BACKQUOTE:
        return EKeys::Tilde;
    case SDLK_LSHIFT:
        return EKeys::LeftShift;
    case SDLK_RSHIFT:
        return EKeys::RightShift;
    case SDLK_LCTRL:
        return EKeys::LeftControl;
    case SDLK_RCTRL:
        return EKeys::RightControl;
    case SDLK_LALT:
        return EKeys::LeftAlt;
    case SDLK_RALT:
        return EKeys::RightAlt;
    // Invalid is the signal for "not mapped"; KeyChanged drops it without an event.
    default:
        return EKeys::Invalid;
    }
}

FKey FSdlInputDevices::KeyFromControllerButton(uint8 Button)
{
    // Face buttons are named by position, so a binding does not depend on the letter printed on
    // the button.
    switch (Button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return EKeys::Gamepad_FaceButton_Bottom;
    case SDL_CONTROLLER_BUTTON_B:
        return EKeys::Gamepad_FaceButton_Right;
    case SDL_CONTROLLER_BUTTON_X:
        return EKeys::Gamepad_FaceButton_Left;
    case SDL_CONTROLLER_BUTTON_Y:
        return EKeys::Gamepad_FaceButton_Top;
    case SDL_CONTROLLER_BUTTON_BACK:
        return EKeys::Gamepad_Special_Left;
    case SDL_CONTROLLER_BUTTON_START:
        return EKeys::Gamepad_Special_Right;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return EKeys::Gamepad_LeftThumbstick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return EKeys::Gamepad_RightThumbstick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return EKeys::Gamepad_LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return EKeys::Gamepad_RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return EKeys::Gamepad_DPad_Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return EKeys::Gamepad_DPad_Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return EKeys::Gamepad_DPad_Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return EKeys::Gamepad_DPad_Right;
    default:
        return EKeys::Invalid;
    }
}

FKey FSdlInputDevices::KeyFromControllerAxis(uint8 Axis)
{
    switch (Axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return EKeys::Gamepad_LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return EKeys::Gamepad_LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return EKeys::Gamepad_RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return EKeys::Gamepad_RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return EKeys::Gamepad_LeftTriggerAxis;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return EKeys::Gamepad_RightTriggerAxis;
    // Translate checks for Invalid and drops the motion of axes not listed here.
    default:
        return EKeys::Invalid;
    }
}

FKey FSdlInputDevices::KeyFromMouseButton(uint8 Button)
{
    switch (Button)
    {
    case SDL_BUTTON_LEFT:
        return EKeys::LeftMouseButton;
    case SDL_BUTTON_RIGHT:
        return EKeys::RightMouseButton;
    case SDL_BUTTON_MIDDLE:
        return EKeys::MiddleMouseButton;
    default:
        return EKeys::Invalid;
    }
}

float FSdlInputDevices::ControllerAxisValue(uint8 Axis, int16 RawValue)
{
    // 32767 is full deflection; -32768 is clamped so both directions reach exactly 1.
    const float Value = std::clamp(static_cast<float>(RawValue) / 32767.0f, -1.0f, 1.0f);
    switch (Axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY:
        // SDL's stick Y grows downwards and is flipped to up positive: a raw -32768 is clamped to
        // -1 and becomes 1.
        return -Value;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        // Keeps triggers in 0..1 should a negative raw value arrive.
        return std::max(Value, 0.0f);
    default:
        return Value;
    }
}

void FSdlInputDevices::OpenController(int32 DeviceIndex)
{
    // A device index shifts as devices come and go, while the instance id stays with the device
    // until it is removed. Later events carry the instance id, so it is the map's key.
    const SDL_JoystickID InstanceId = SDL_JoystickGetDeviceInstanceID(DeviceIndex);
    // The duplicate check matters because SDL counts opens of the same device, and CloseController
    // closes it once.
    if (InstanceId < 0 || Controllers.count(InstanceId) != 0 || !SDL_IsGameController(DeviceIndex))
    {
        return;
    }
    SDL_GameController* Handle = SDL_GameControllerOpen(DeviceIndex);
    if (!Handle)
    {
        UE_LOG(LogInputDevices, Warning, TEXT("A game controller could not be opened: %s"), SDL_GetError());
        return;
    }
    // From here the map owns the handle, until CloseController or the destructor closes it.
    Controllers[InstanceId] = Handle;
    // SDL returns null for a controller without a known name, hence the fallback below.
    const char* Name = SDL_GameControllerName(Handle);
    UE_LOG(LogInputDevices, Log, TEXT("Game controller connected: %s"), Name ? Name : "unnamed");
}

void FSdlInputDevices::CloseController(SDL_JoystickID InstanceId)
{
    // SDL itself recentres the axes and lets go of the buttons of a removed controller, in events
    // queued before its removal.
    const auto Found = Controllers.find(InstanceId);
    // A removal can concern a device that was never opened, such as one whose opening failed.
    if (Found == Controllers.end())
    {
        return;
    }
    SDL_GameControllerClose(Found->second);
    Controllers.erase(Found);
    UE_LOG(LogInputDevices, Log, TEXT("Game controller disconnected"));
}

void FSdlInputDevices::ReleaseHeldKeys(TArray<FInputDeviceEvent>& OutEvents)
{
    for (const auto& [Index, Key] : HeldKeys)
    {
        OutEvents.Add(FInputDeviceEvent::Released(Key));
    }
    // Emptied after the releases, so a second loss of focus does not release the same keys again.
    HeldKeys.clear();
}

void FSdlInputDevices::KeyChanged(const FKey& Key, bool bDown, bool bRepeat, TArray<FInputDeviceEvent>& OutEvents)
{
    if (!Key.IsValid())
    {
        return;
    }
    // The name's index gives the map a plain integer to order by, and the FKey is stored beside it
    // for ReleaseHeldKeys.
    const uint32 Index = Key.GetFName().GetComparisonIndex();
    if (!bDown)
    {
        // Erasing a missing key does nothing, and Released is sent regardless, so a key-up that
        // follows a focus release yields a second Released.
        HeldKeys.erase(Index);
        OutEvents.Add(FInputDeviceEvent::Released(Key));
    }
    else
    {
        // A repeat overwrites the existing entry, so a held key has one entry however long it is
        // down.
        HeldKeys.insert_or_assign(Index, Key);
        OutEvents.Add(bRepeat ? FInputDeviceEvent::Repeat(Key) : FInputDeviceEvent::Pressed(Key));
    }
}

void FSdlInputDevices::Translate(const SDL_Event& Event, TArray<FInputDeviceEvent>& OutEvents)
{
    switch (Event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The repeat flag has an effect only on key-down; KeyChanged ignores it for a release.
        KeyChanged(KeyFromKeyboard(Event.key.keysym), Event.type == SDL_KEYDOWN, Event.key.repeat != 0, OutEvents);
        return;
    case SDL_TEXTINPUT:
        OutEvents.Add(FInputDeviceEvent::TypedText(FString(Event.text.text)));
        return;
    case SDL_MOUSEMOTION:
        // Screen y grows downwards; the engine's mouse Y is up positive.
        if (Event.motion.xrel != 0)
        {
            OutEvents.Add(FInputDeviceEvent::Delta(EKeys::MouseX, static_cast<float>(Event.motion.xrel)));
        }
        if (Event.motion.yrel != 0)
        {
            // Moving the mouse up by 5 arrives as yrel -5 and is sent as MouseY +5.
            OutEvents.Add(FInputDeviceEvent::Delta(EKeys::MouseY, static_cast<float>(-Event.motion.yrel)));
        }
        return;
    case SDL_MOUSEWHEEL: {
        // With a flipped direction SDL reports the opposite sign, so y = -1 counts as +1 notch.
        // Horizontal scrolling is not read.
        const int32 Notches = Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Event.wheel.y : Event.wheel.y;
        if (Notches != 0)
        {
            OutEvents.Add(FInputDeviceEvent::Delta(EKeys::MouseWheelAxis, static_cast<float>(Notches)));
        }
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        KeyChanged(KeyFromMouseButton(Event.button.button), Event.type == SDL_MOUSEBUTTONDOWN, false, OutEvents);
        return;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, "which" is a device index; for a removed one, below, it is an
        // instance id. The two must not be swapped.
        OpenController(Event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(Event.cdevice.which);
        return;
    case SDL_CONTROLLERAXISMOTION: {
        const FKey Key = KeyFromControllerAxis(Event.caxis.axis);
        // Motion counts only from controllers that OpenController has accepted.
        if (Key.IsValid() && Controllers.count(Event.caxis.which) != 0)
        {
            OutEvents.Add(FInputDeviceEvent::Axis(Key, ControllerAxisValue(Event.caxis.axis, Event.caxis.value)));
        }
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const FKey Key = KeyFromControllerButton(Event.cbutton.button);
        if (!Key.IsValid() || Controllers.count(Event.cbutton.which) == 0)
        {
            return;
        }
        // Controller buttons bypass KeyChanged, so they are not in HeldKeys and a loss of focus
        // does not release them.
        OutEvents.Add(Event.type == SDL_CONTROLLERBUTTONDOWN ? FInputDeviceEvent::Pressed(Key)
                                                             : FInputDeviceEvent::Released(Key));
        return;
    }
    case SDL_WINDOWEVENT:
        if (Event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            // One window event can thus append many releases, one for each held key.
            ReleaseHeldKeys(OutEvents);
        }
        return;
    default:
        return;
    }
}
