// The controls as a player works them: keyboard, mouse, wheel and a game controller's events pushed into
// SDL (the controller is SDL's virtual one) reach the game's window, the input sink, the player's
// input and the boat's handlers, frame by frame at 60 frames a second.

#include "SailPawnTestWorld.h"
#include "SailPlayerView.h"

#include "GameFramework/SpringArmComponent.h"
#include "HAL/IConsoleManager.h"
#include "Misc/Paths.h"
#include "SailControlSteps.h"
#include "TestScratchDirectory.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace
{
constexpr double DegToRad = std::numbers::pi / 180.0;
// The handlers' frame time is the frame's delta in single precision.
constexpr double FrameSeconds = static_cast<float>(1.0 / 60.0);

class SailBoatInputView : public SailPlayerView
{
protected:
    // Holds a key for a number of frames, the press in the first, the release after the last.
    void HoldKey(SDL_Keycode Code, SDL_Scancode Scancode, int32 Frames)
    {
        View.Frame({SailKeyDown(Code, Scancode)});
        View.Frames(Frames - 1);
        View.Frame({SailKeyUp(Code, Scancode)});
    }
    void TapKey(SDL_Keycode Code, SDL_Scancode Scancode) { HoldKey(Code, Scancode, 1); }
};

TEST_F(SailBoatInputView, SteeringKeysTurnTheRudderTwentyDegreesASecondUpToThirtyFive)
{
    HoldKey(SDLK_a, SDL_SCANCODE_A, 60);
    EXPECT_NEAR(Pawn().Controls.RudderAngle, 60 * FrameSeconds * 20.0 * DegToRad, 1e-12) << "one second of A";
    EXPECT_NEAR(Pawn().Controls.RudderAngle, 20.0 * DegToRad, 1e-6);
    // The rudder stays where the keys left it; the boat's own rudder follows at the next tick.
    View.Frame();
    EXPECT_NEAR(Pawn().ReadTelemetry().RudderDeg, 20.0, 1e-5);

    HoldKey(SDLK_a, SDL_SCANCODE_A, 60);
    EXPECT_EQ(Pawn().Controls.RudderAngle, MaxRudderRad) << "stops at 35 degrees";

    // D turns the other way; A and D held together cancel.
    HoldKey(SDLK_d, SDL_SCANCODE_D, 30);
    EXPECT_NEAR(Pawn().Controls.RudderAngle, MaxRudderRad - 30 * FrameSeconds * 20.0 * DegToRad, 1e-12);
    const double Before = Pawn().Controls.RudderAngle;
    View.Frame({SailKeyDown(SDLK_a, SDL_SCANCODE_A), SailKeyDown(SDLK_d, SDL_SCANCODE_D)});
    View.Frames(10);
    View.Frame({SailKeyUp(SDLK_a, SDL_SCANCODE_A), SailKeyUp(SDLK_d, SDL_SCANCODE_D)});
    EXPECT_EQ(Pawn().Controls.RudderAngle, Before);

    // X centres the rudder.
    TapKey(SDLK_x, SDL_SCANCODE_X);
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);
}

TEST_F(SailBoatInputView, SheetKeysEaseAndHaulAQuarterASecondWithinTheEnds)
{
    ASSERT_EQ(Pawn().Controls.Sheet, 0.5);
    HoldKey(SDLK_s, SDL_SCANCODE_S, 60);
    EXPECT_NEAR(Pawn().Controls.Sheet, 0.5 + 60 * FrameSeconds * 0.25, 1e-12);
    HoldKey(SDLK_s, SDL_SCANCODE_S, 120);
    EXPECT_EQ(Pawn().Controls.Sheet, 1.0) << "never past eased";
    HoldKey(SDLK_w, SDL_SCANCODE_W, 30);
    EXPECT_NEAR(Pawn().Controls.Sheet, 1.0 - 30 * FrameSeconds * 0.25, 1e-12);
    HoldKey(SDLK_w, SDL_SCANCODE_W, 300);
    EXPECT_EQ(Pawn().Controls.Sheet, 0.0) << "never past hauled in";
    View.Frame();
    EXPECT_EQ(Pawn().ReadTelemetry().Sheet, 0.0);
}

TEST_F(SailBoatInputView, TheSailKeyLowersAndRaisesTheSail)
{
    ASSERT_TRUE(Pawn().Controls.bSailUp);
    TapKey(SDLK_1, SDL_SCANCODE_1);
    EXPECT_FALSE(Pawn().Controls.bSailUp);
    View.Frames(2);
    EXPECT_EQ(Pawn().ReadTelemetry().MainsailState, 0) << "lowered";
    // Held, it acts once.
    HoldKey(SDLK_1, SDL_SCANCODE_1, 20);
    EXPECT_TRUE(Pawn().Controls.bSailUp);
    View.Frames(2);
    EXPECT_NE(Pawn().ReadTelemetry().MainsailState, 0);
}

TEST_F(SailBoatInputView, WindAndSeaKeysStepTheConsoleValuesAndTheSeaFollows)
{
    FScopedConsoleValue Speed(TEXT("sail.WindSpeed"), TEXT("6"));
    FScopedConsoleValue From(TEXT("sail.WindFrom"), TEXT("0"));
    FScopedConsoleValue Factor(TEXT("sail.SeaFactor"), TEXT("0.7"));
    View.Frame();
    const struct
    {
        SDL_Keycode Code;
        SDL_Scancode Scancode;
        const TCHAR* Console;
        const char* Expected;
        double FSeaSettings::*Field;
        double Sea;
    } Cases[] = {
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, TEXT("sail.WindSpeed"), "7", &FSeaSettings::WindSpeed, 7.0},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, TEXT("sail.WindSpeed"), "6", &FSeaSettings::WindSpeed, 6.0},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, TEXT("sail.WindSpeed"), "5", &FSeaSettings::WindSpeed, 5.0},
        {SDLK_END, SDL_SCANCODE_END, TEXT("sail.WindFrom"), "10", &FSeaSettings::WindFromDeg, 10.0},
        {SDLK_HOME, SDL_SCANCODE_HOME, TEXT("sail.WindFrom"), "0", &FSeaSettings::WindFromDeg, 0.0},
        {SDLK_HOME, SDL_SCANCODE_HOME, TEXT("sail.WindFrom"), "350", &FSeaSettings::WindFromDeg, 350.0},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, TEXT("sail.SeaFactor"), "0.8", &FSeaSettings::SeaFactor, 0.8},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, TEXT("sail.SeaFactor"), "0.7", &FSeaSettings::SeaFactor, 0.7},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, TEXT("sail.SeaFactor"), "0.6", &FSeaSettings::SeaFactor, 0.6},
    };
    for (const auto& Case : Cases)
    {
        // The key's frame writes the console value; the game state applies it to the sea in that
        // frame's tick, after the input.
        View.Frame({SailKeyDown(Case.Code, Case.Scancode)});
        EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(Case.Console)->GetString().ToStdString(), Case.Expected)
            << SDL_GetKeyName(Case.Code);
        EXPECT_EQ(View.GetGameState()->ReadSeaSettings().*Case.Field, Case.Sea) << SDL_GetKeyName(Case.Code);
        EXPECT_EQ(Pawn().SeaSettings.*Case.Field, Case.Sea) << SDL_GetKeyName(Case.Code) << ": the pawn's copy";
        View.Frame({SailKeyUp(Case.Code, Case.Scancode)});
    }
}

TEST_F(SailBoatInputView, TabAndHFlipTheHudsFlags)
{
    ASailHUD& Hud = *View.GetHud();
    TapKey(SDLK_TAB, SDL_SCANCODE_TAB);
    EXPECT_FALSE(Hud.bShowInstruments);
    EXPECT_TRUE(Hud.bShowHelp);
    TapKey(SDLK_h, SDL_SCANCODE_H);
    EXPECT_FALSE(Hud.bShowHelp);
    TapKey(SDLK_TAB, SDL_SCANCODE_TAB);
    TapKey(SDLK_h, SDL_SCANCODE_H);
    EXPECT_TRUE(Hud.bShowInstruments);
    EXPECT_TRUE(Hud.bShowHelp);
}

TEST_F(SailBoatInputView, BackspacePutsTheBoatBackAtTheStartWithTheRudderCentred)
{
    FScopedConsoleValue From(TEXT("sail.WindFrom"), TEXT("90"));
    View.Frame({SailKeyDown(SDLK_a, SDL_SCANCODE_A)});
    View.Frames(239);
    View.Frame({SailKeyUp(SDLK_a, SDL_SCANCODE_A)});
    const FBoatTelemetry Sailed = Pawn().ReadTelemetry();
    ASSERT_GT(Sailed.SimTime, 3.9);
    const FBoatPlacement Start = Pawn().StartPlacement;
    const FBoatPose Away = GetBoatPose(Pawn().Driver.Boat);
    ASSERT_GT(std::hypot(Away.X - Start.X, Away.Y - Start.Y), 0.01) << "the boat has moved";

    TapKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);
    const FBoatPose Back = GetBoatPose(Pawn().Driver.Boat);
    EXPECT_LT(std::hypot(Back.X - Start.X, Back.Y - Start.Y), 0.01);
    EXPECT_LT(Pawn().ReadTelemetry().SimTime, 0.05) << "simulated time starts again";
}

TEST_F(SailBoatInputView, MouseWheelAndRightStickSwingAndZoomTheCamera)
{
    ASSERT_EQ(Pawn().CameraYawOffset, 0.0);
    ASSERT_EQ(Pawn().CameraPitch, -15.0);
    // Up is positive: a pointer moved down (positive in SDL) lowers the pitch.
    View.Frame({MakeMouseMotionEvent(10, 20)});
    EXPECT_NEAR(Pawn().CameraYawOffset, 1.5, 1e-9);
    EXPECT_NEAR(Pawn().CameraPitch, -18.0, 1e-9);
    View.Frame();
    EXPECT_NEAR(Pawn().CameraYawOffset, 1.5, 1e-9) << "movement counts in its own frame only";

    USpringArmComponent* Arm = Pawn().GetCameraArm();
    ASSERT_EQ(Arm->TargetArmLength, 3500.0f);
    View.Frame({MakeMouseWheelEvent(1)});
    EXPECT_FLOAT_EQ(Arm->TargetArmLength, static_cast<float>(3500.0 / 1.1));
    View.Frame({MakeMouseWheelEvent(-2)});
    EXPECT_FLOAT_EQ(Arm->TargetArmLength, static_cast<float>(3500.0 / 1.1 * 1.21));
    for (int32 Notch = 0; Notch < 40; ++Notch)
    {
        View.Frame({MakeMouseWheelEvent(1)});
    }
    EXPECT_EQ(Arm->TargetArmLength, 800.0f);

    // The right stick at full deflection swings the camera 90 degrees a second.
    ASSERT_NO_FATAL_FAILURE(PlugController());
    SDL_Joystick* Pad = Joystick;
    const double Yaw = Pawn().CameraYawOffset;
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
    View.Frames(30);
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    View.Frame();
    EXPECT_NEAR(Pawn().CameraYawOffset, Yaw + 30 * 90.0 * FrameSeconds, 1e-3);
}

TEST_F(SailBoatInputView, AGameControllerSteersTrimsAndRaisesTheSail)
{
    ASSERT_NO_FATAL_FAILURE(PlugController());
    SDL_Joystick* Pad = Joystick;
    // Full left stick is full rudder to port; part way, the dead zone rescales it; back in the dead
    // zone the action completes and the rudder centres.
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    View.Frame();
    EXPECT_EQ(Pawn().Controls.RudderAngle, MaxRudderRad);
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    View.Frame();
    EXPECT_NEAR(Pawn().Controls.RudderAngle, -((16384.0 / 32767.0 - 0.2) / 0.8) * MaxRudderRad, 1e-6) << "to starboard";
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    View.Frame();
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);

    // The right trigger eases, the left one hauls in.
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    View.Frames(60);
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    View.Frame();
    EXPECT_NEAR(Pawn().Controls.Sheet, 0.75, 1e-6);
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
    View.Frames(120);
    SDL_JoystickSetVirtualAxis(Pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    View.Frame();
    EXPECT_NEAR(Pawn().Controls.Sheet, 0.25, 1e-6);

    // The A button lowers the sail; a stick click centres the rudder.
    SDL_JoystickSetVirtualButton(Pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    View.Frame();
    SDL_JoystickSetVirtualButton(Pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    View.Frame();
    EXPECT_FALSE(Pawn().Controls.bSailUp);
    Pawn().Controls.RudderAngle = 0.2;
    SDL_JoystickSetVirtualButton(Pad, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_PRESSED);
    View.Frame();
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);
}

// A project whose input configuration selects the plain input component: the boat reports it through
// the ensure mechanism, binds nothing, and the game runs on without controls.
TEST(SailBoatInputViewConfig, APlainInputComponentIsReportedAndTheGameRunsWithoutControls)
{
    const std::filesystem::path Project = ProgramScratchDirectory() / "OrvanePlainInputProject";
    std::filesystem::create_directories(Project / "Config");
    std::ofstream(Project / "Config" / "DefaultInput.ini")
        << "[/Script/Engine.InputSettings]\nDefaultInputComponentClass=/Script/Engine.InputComponent\n";
    const FString PreviousProject = FPaths::ProjectDir();
    FPaths::SetProjectDir(FString(Project.string().c_str()));

    FLogLines Log;
    {
        FSailGameView View;
        ASSERT_TRUE(View.Start(320, 240));
        ASailBoatPawn& Pawn = *View.GetPawn();
        EXPECT_TRUE(Log.Has(ELogVerbosity::Error, "Ensure condition failed: Input "));
        EXPECT_TRUE(
            Log.Has(ELogVerbosity::Error,
                    "Config/DefaultInput.ini must select EnhancedInputComponent as DefaultInputComponentClass"));
        View.Frame({SailKeyDown(SDLK_a, SDL_SCANCODE_A), SailKeyDown(SDLK_TAB, SDL_SCANCODE_TAB)});
        View.Frames(30);
        EXPECT_EQ(Pawn.Controls.RudderAngle, 0.0);
        EXPECT_TRUE(View.GetHud()->bShowInstruments);
        EXPECT_GT(Pawn.ReadTelemetry().SimTime, 0.4) << "the boat still sails";
    }
    FPaths::SetProjectDir(PreviousProject);
    std::filesystem::remove_all(Project);
}
} // namespace
