/*
 * Runs real SDL events through the whole input path and checks which of the test pawn's handlers
 * are called. The device layer translates an SDL event into device events, routing gives these to
 * the console or the player's input, and one processing step turns the resulting key state into
 * handler calls. Separate tests check the key and axis translation without starting SDL. The last
 * test drives the input pump with no world at all.
 */
#include "SdlInputDevices.h"
#include "HAL/IConsoleManager.h"
#include "InWindowConsole.h"
#include "InputEventRouting.h"
#include "InputTestPawn.h"
#include "PlayerInputPump.h"
#include "SdlTestEvents.h"

#include <cstring>

namespace
{
using FCalls = std::vector<std::string>;

SDL_Event TextEvent(const char* Text)
{
    SDL_Event Event{};
    Event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short, so the text stays terminated; a
    // longer text is cut off.
    std::strncpy(Event.text.text, Text, sizeof(Event.text.text) - 1);
    return Event;
}

SDL_Event FocusLostEvent()
{
    SDL_Event Event{};
    Event.type = SDL_WINDOWEVENT;
    Event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return Event;
}

// SDL with its event queue and game controllers but no display; SDL's events pushed or made by a
// virtual controller run through the devices, the console and the player's input as in a frame.
class SdlInputDevicesTest : public InputPlayerTest
{
protected:
    // The base fixture goes first, since it makes the controller and the pawn that are joined at
    // the end.
    void SetUp() override
    {
        InputPlayerTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_TRUE(Devices.Initialize());
        // Drops whatever starting SDL has queued, so the first frame sees just the test's own
        // events.
        FlushEvents();
        // Possession brings in the mapping and the handlers; without it the frames below would
        // record nothing.
        Controller->Possess(Pawn);
    }
    void TearDown() override
    {
        // Still set when a test stopped before detaching its controller, which would otherwise
        // stay plugged in for the next test.
        if (VirtualIndex >= 0)
        {
            SDL_JoystickDetachVirtual(VirtualIndex);
        }
        InputPlayerTest::TearDown();
    }

    void FlushEvents()
    {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Pushes the events, then runs one frame: poll, translate, route, process.
    FCalls SdlFrame(std::initializer_list<SDL_Event> Pushed)
    {
        // Taken by value because SDL_PushEvent needs a pointer to a non-const event. SDL keeps its
        // own copy in the queue.
        for (SDL_Event Event : Pushed)
        {
            EXPECT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
        }
        // Also updates the joysticks, which is when values set on a virtual controller turn into
        // events.
        SDL_PumpEvents();
        SDL_Event Event;
        // The queue is emptied before input is processed, so several events in one frame lead to
        // one round of handler calls.
        while (SDL_PollEvent(&Event))
        {
            TArray<FInputDeviceEvent> Translated;
            Devices.Translate(Event, Translated);
            for (const FInputDeviceEvent& DeviceEvent : Translated)
            {
                // The console gets its chance before the player's input, which is how an open
                // console keeps typed keys away from the pawn.
                RouteInputEvent(DeviceEvent, Console, Input, nullptr);
            }
        }
        // Keeps just the calls that come out of ProcessInput below.
        Pawn->Calls.clear();
        Input->ProcessInput(1.0f / 60.0f);
        return Pawn->Calls;
    }

    // The caller closes the returned joystick. VirtualIndex remembers the device so that it can be
    // detached later.
    SDL_Joystick* AttachVirtualController()
    {
        VirtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(VirtualIndex, 0) << SDL_GetError();
        SDL_Joystick* Joystick = SDL_JoystickOpen(VirtualIndex);
        // SDL's virtual controller maps a trigger's full joystick range to 0..1: rest is the minimum.
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        return Joystick;
    }

    FSdlInputDevices Devices;
    FInWindowConsole Console;
    // Negative while no virtual controller is attached.
    int VirtualIndex = -1;
};

TEST(SdlKeyTranslationTest, KeysByLayoutAndTheConsoleKeyByPosition)
{
    // The key normally follows the typed symbol, but the grave position always gives Tilde,
    // whatever symbol the layout puts there. Keypad Enter counts as Enter, and a key with no
    // counterpart, such as F7 here, gives Invalid.
    const struct
    {
        SDL_Keycode Code;
        SDL_Scancode Scancode;
        FKey Expected;
    } Cases[] = {
        {SDLK_a, SDL_SCANCODE_A, EKeys::A},
        // An AZERTY keyboard: the key that types "a" is A, wherever it is.
        {SDLK_a, SDL_SCANCODE_Q, EKeys::A},
        {SDLK_1, SDL_SCANCODE_1, EKeys::One},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, EKeys::PageUp},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, EKeys::RightBracket},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, EKeys::BackSpace},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, EKeys::Enter},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, EKeys::Tilde},
        // A German keyboard's key left of 1 types "^"; it is still the console key.
        {SDLK_CARET, SDL_SCANCODE_GRAVE, EKeys::Tilde},
        {SDLK_F7, SDL_SCANCODE_F7, EKeys::Invalid},
    };
    for (const auto& Case : Cases)
    {
        SDL_Keysym Keysym{};
        Keysym.sym = Case.Code;
        Keysym.scancode = Case.Scancode;
        EXPECT_EQ(FSdlInputDevices::KeyFromKeyboard(Keysym), Case.Expected) << SDL_GetKeyName(Case.Code);
    }
}

TEST(SdlKeyTranslationTest, ControllerAxesAreUpPositiveAndReachFullDeflection)
{
    // SDL counts stick Y downwards, so LEFTY at 32767 becomes -1. Dividing -32768 by 32767 gives
    // slightly less than -1 and has to be clamped, and a trigger below 0 reads as 0.
    const struct
    {
        uint8 Axis;
        int16 Raw;
        float Expected;
    } Cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},    {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, 0.0f},        {SDL_CONTROLLER_AXIS_LEFTY, 32767, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, 1.0f},  {SDL_CONTROLLER_AXIS_RIGHTX, 16384, 16384.0f / 32767.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 0.0f},  {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -5, 0.0f},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_FLOAT_EQ(FSdlInputDevices::ControllerAxisValue(Case.Axis, Case.Raw), Case.Expected)
            << "axis " << int(Case.Axis) << " raw " << Case.Raw;
    }
}

TEST_F(SdlInputDevicesTest, KeyboardEventsDriveActionsAndRepeatsDoNotRestartThem)
{
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)}), (FCalls{"steer started", "steer 1"}));
    // The final argument marks the press as a repeat: the action goes on without a second start.
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true)}), FCalls{"steer 1"});
    // A is still held, so 1 and -1 add up to 0 and Steer ends. Releasing A in the next frame
    // leaves D alone, which starts it again at -1.
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D)}), FCalls{"steer completed"});
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A)}), (FCalls{"steer started", "steer -1"}));
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D)}), FCalls{"steer completed"});
}

TEST_F(SdlInputDevicesTest, MouseMovementIsPerFrameAndUpPositive)
{
    // The two movements add up before the handler runs: X is 5 - 1 = 4, and Y is 3 + 1 = 4, turned
    // round because SDL counts downwards.
    EXPECT_EQ(SdlFrame({MakeMouseMotionEvent(5, 3), MakeMouseMotionEvent(-1, 1), MakeMouseWheelEvent(1, false)}),
              (FCalls{"orbit 4 -4", "zoom 1"}));
    // Without new events the deltas are gone, so neither Orbit nor Zoom is called.
    EXPECT_EQ(SdlFrame({}), FCalls{});
    EXPECT_EQ(SdlFrame({MakeMouseWheelEvent(2, false)}), FCalls{"zoom 2"});
    // With the flag set, the wheel reports the opposite direction and the same step gives -1.
    EXPECT_EQ(SdlFrame({MakeMouseWheelEvent(1, true)}), FCalls{"zoom -1"});
}

TEST_F(SdlInputDevicesTest, LosingTheFocusReleasesHeldKeys)
{
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)}), (FCalls{"steer started", "steer 1"}));
    // No key-up event is sent; losing the focus alone has to end the action.
    EXPECT_EQ(SdlFrame({FocusLostEvent()}), FCalls{"steer completed"});
}

TEST_F(SdlInputDevicesTest, TheConsoleTakesTheKeyboardAndRunsTheTypedLine)
{
    int32 Runs = 0;
    // The lambda holds a reference to Runs, so the command must not outlive this test.
    IConsoleCommand* Command = IConsoleManager::Get().RegisterConsoleCommand(
        TEXT("test.SdlConsole"), TEXT(""), FConsoleCommandDelegate::CreateLambda([&Runs] { ++Runs; }));

    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)}), (FCalls{"steer started", "steer 1"}));
    // Opening the console releases the held A. The backquote typed by the same key press must stay
    // out of the input line, or the command typed next would not be found.
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE), TextEvent("`")}),
              FCalls{"steer completed"});
    EXPECT_TRUE(Console.IsOpen());
    // D goes down while the console is open and must not steer. Return runs the line, as the count
    // below shows.
    EXPECT_EQ(SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_t, SDL_SCANCODE_T), TextEvent("test.SdlConsole"),
                        MakeKeyEvent(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D),
                        MakeKeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN)}),
              FCalls{});
    EXPECT_EQ(Runs, 1);
    // The first key press closes the console, so the release and new press of D after it reach the
    // pawn within the same frame. A stays released, since Steer is -1 and not 0.
    EXPECT_EQ(
        SdlFrame({MakeKeyEvent(SDL_KEYDOWN, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE), TextEvent("`"),
                  MakeKeyEvent(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D), MakeKeyEvent(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D)}),
        (FCalls{"steer started", "steer -1"}));
    EXPECT_FALSE(Console.IsOpen());
    // Removed before Runs goes out of scope.
    IConsoleManager::Get().UnregisterConsoleObject(Command);
}

TEST_F(SdlInputDevicesTest, AVirtualControllerIsHotPluggedAndDrivesActions)
{
    SDL_Joystick* Joystick = AttachVirtualController();
    ASSERT_NE(Joystick, nullptr);
    // This frame handles the plug-in event. The controller is counted afterwards, and at rest it
    // calls no handler.
    EXPECT_EQ(SdlFrame({}), FCalls{});
    EXPECT_EQ(Devices.GetNumControllers(), 1);

    // Fully left is -1, which the dead zone keeps and the negation turns into 1.
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(Joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_EQ(SdlFrame({}), (FCalls{"stick 1", "sail"}));

    // 3000 / 32767 is about 0.09, inside the dead zone of 0.2, so Stick ends although the axis is
    // not at 0.
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    // The right stick reads about (0.3, 0.4) with Y turned upwards. Its length 0.5 becomes 0.375,
    // giving (0.225, 0.3); the raw values are whole numbers, hence the tolerance.
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_RIGHTX, 9830);
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_RIGHTY, -13107);
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    // Look is called in this frame too, with digits that depend on rounding, so just the first
    // call is compared as text.
    EXPECT_EQ(SdlFrame({}).front(), "stick completed");
    const FVector2D Look = Input->GetActionValue(Pawn->Look).Get<FVector2D>();
    EXPECT_NEAR(Look.X, 0.225, 1e-4);
    EXPECT_NEAR(Look.Y, 0.3, 1e-4);
    EXPECT_FLOAT_EQ(Input->GetKeyState().GetAxis(EKeys::Gamepad_RightTriggerAxis), 1.0f);
    // The left trigger reads 0 because AttachVirtualController moved it to its minimum.
    EXPECT_FLOAT_EQ(Input->GetKeyState().GetAxis(EKeys::Gamepad_LeftTriggerAxis), 0.0f);

    // Unplugged while held: everything it held is let go.
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    // Centres the right stick so that Look stays silent and "stick 1" is the whole list. The
    // button and the right trigger stay held for the checks after unplugging.
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_RIGHTY, 0);
    EXPECT_EQ(SdlFrame({}), (FCalls{"stick 1"}));
    SDL_JoystickClose(Joystick);
    SDL_JoystickDetachVirtual(VirtualIndex);
    // Tells TearDown that there is nothing left to detach.
    VirtualIndex = -1;
    // Removing the device must release its keys, since no axis or button events were set to do it.
    EXPECT_EQ(SdlFrame({}), FCalls{"stick completed"});
    EXPECT_EQ(Devices.GetNumControllers(), 0);
    EXPECT_FALSE(Input->GetKeyState().IsActuated(EKeys::Gamepad_FaceButton_Bottom));
    EXPECT_FALSE(Input->GetKeyState().IsActuated(EKeys::Gamepad_RightTriggerAxis));
    EXPECT_FALSE(Input->GetKeyState().IsActuated(EKeys::Gamepad_Right2D));
}
} // namespace

namespace
{
TEST(PlayerInputPumpTest, WithoutAWorldTheConsoleStillWorks)
{
    // The pump owns its console, so neither the fixture nor SDL's queue is needed; null stands for
    // the absent world in these calls.
    FPlayerInputPump Pump;
    EXPECT_EQ(FPlayerInputPump::FindPlayerInput(nullptr), nullptr);
    Pump.HandleEvent(MakeKeyEvent(SDL_KEYDOWN, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE), nullptr);
    Pump.HandleEvent(TextEvent("`"), nullptr);
    Pump.HandleEvent(TextEvent("abc"), nullptr);
    EXPECT_TRUE(Pump.GetConsole().IsOpen());
    // The backquote that came with the opening key press is not part of the line.
    EXPECT_EQ(Pump.GetConsole().GetInputLine(), FString("abc"));
}
} // namespace
