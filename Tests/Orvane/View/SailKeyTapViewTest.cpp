// Quick taps as a player makes them: a key or button goes down and up again between two frames (the
// events in SDL's queue before one frame), and the game still answers it once: HUD flags, sail, rudder
// and reset, through the window's input sink, the player's input and the boat's handlers.

#include "SailPlayerView.h"

#include "SailControlSteps.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The handlers' frame time is the frame's delta in single precision.
constexpr double FrameSeconds = static_cast<float>(1.0 / 60.0);

// A key or button to tap: a keyboard key, or the game controller's A button.
struct FTapKey
{
    const char* Name;
    SDL_Keycode Code = SDLK_UNKNOWN;
    SDL_Scancode Scancode = SDL_SCANCODE_UNKNOWN;
    bool bControllerA = false;
};

class SailKeyTapView : public SailPlayerView
{
protected:
    // The batch of one frame: 'd' down, 'u' up, in order. Keyboard keys are pushed as the window's
    // events; the controller's button is set on the virtual device and SDL's joystick update run
    // after each change, so that both changes are in SDL's queue before the frame reads it.
    bool RunFrame(const FTapKey& Key, const std::string& Steps)
    {
        for (const char Step : Steps)
        {
            if (Key.bControllerA)
            {
                SDL_JoystickSetVirtualButton(Joystick, SDL_CONTROLLER_BUTTON_A,
                                             Step == 'd' ? SDL_PRESSED : SDL_RELEASED);
                SDL_JoystickUpdate();
                continue;
            }
            SDL_Event Event = MakeKeyEvent(Step == 'd' ? SDL_KEYDOWN : SDL_KEYUP, Key.Code, Key.Scancode);
            EXPECT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
        }
        return View.Frame();
    }
};

// What one key's action did in a frame, seen in the game: Before runs ahead of the frame, Acted after.
struct FTapEffect
{
    FTapKey Key;
    std::function<void(ASailBoatPawn&, ASailHUD&)> Before;
    std::function<bool(ASailBoatPawn&, ASailHUD&)> Acted;
};

TEST_F(SailKeyTapView, TapsBetweenTwoFramesActOnceEachInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(PlugController());
    bool bInstruments = false;
    bool bHelp = false;
    bool bSailUp = false;
    double SimTime = 0.0;
    const FTapEffect Effects[] = {
        {{"Tab", SDLK_TAB, SDL_SCANCODE_TAB},
         [&](ASailBoatPawn&, ASailHUD& Hud) { bInstruments = Hud.bShowInstruments; },
         [&](ASailBoatPawn&, ASailHUD& Hud) { return Hud.bShowInstruments != bInstruments; }},
        {{"H", SDLK_h, SDL_SCANCODE_H},
         [&](ASailBoatPawn&, ASailHUD& Hud) { bHelp = Hud.bShowHelp; },
         [&](ASailBoatPawn&, ASailHUD& Hud) { return Hud.bShowHelp != bHelp; }},
        {{"1", SDLK_1, SDL_SCANCODE_1},
         [&](ASailBoatPawn& Boat, ASailHUD&) { bSailUp = Boat.Controls.bSailUp; },
         [&](ASailBoatPawn& Boat, ASailHUD&) { return Boat.Controls.bSailUp != bSailUp; }},
        {{"A button", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, true},
         [&](ASailBoatPawn& Boat, ASailHUD&) { bSailUp = Boat.Controls.bSailUp; },
         [&](ASailBoatPawn& Boat, ASailHUD&) { return Boat.Controls.bSailUp != bSailUp; }},
        {{"X", SDLK_x, SDL_SCANCODE_X},
         [](ASailBoatPawn& Boat, ASailHUD&) { Boat.Controls.RudderAngle = 0.2; },
         [](ASailBoatPawn& Boat, ASailHUD&) { return Boat.Controls.RudderAngle == 0.0; }},
        // The reset starts simulated time again and centres the rudder.
        {{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
         [&](ASailBoatPawn& Boat, ASailHUD&) {
             Boat.Controls.RudderAngle = 0.2;
             SimTime = Boat.ReadTelemetry().SimTime;
         },
         [&](ASailBoatPawn& Boat, ASailHUD&) {
             return Boat.ReadTelemetry().SimTime < SimTime && Boat.Controls.RudderAngle == 0.0;
         }},
    };
    // Each frame's batch and whether the action acted in that frame.
    const struct
    {
        const char* Name;
        std::vector<std::pair<std::string, bool>> Frames;
    } Sequences[] = {
        {"tap", {{"du", true}, {"", false}, {"", false}}},
        {"down-up-down ends held", {{"dud", true}, {"", false}, {"u", false}, {"", false}}},
        {"up-down of a held key stays held", {{"d", true}, {"ud", false}, {"", false}, {"u", false}}},
        {"taps on two frames in a row", {{"du", true}, {"du", false}, {"", true}, {"", false}}},
        {"a tap, a frame, a tap", {{"du", true}, {"", false}, {"du", true}, {"", false}}},
    };
    for (const FTapEffect& Effect : Effects)
    {
        for (const auto& Sequence : Sequences)
        {
            int32 FrameIndex = 0;
            for (const auto& [Steps, bActs] : Sequence.Frames)
            {
                Effect.Before(Pawn(), *View.GetHud());
                ASSERT_TRUE(RunFrame(Effect.Key, Steps));
                EXPECT_EQ(Effect.Acted(Pawn(), *View.GetHud()), bActs)
                    << Effect.Key.Name << ": " << Sequence.Name << ", frame " << FrameIndex;
                ++FrameIndex;
            }
        }
    }
}

TEST_F(SailKeyTapView, ASteeringKeyTapMovesTheRudderOneFramesStep)
{
    const double Step = StepRudderByKeys(0.0, 1.0, FrameSeconds);
    ASSERT_GT(Step, 0.0);
    View.Frame({SailKeyDown(SDLK_a, SDL_SCANCODE_A), SailKeyUp(SDLK_a, SDL_SCANCODE_A)});
    EXPECT_EQ(Pawn().Controls.RudderAngle, Step);
    View.Frames(3);
    EXPECT_EQ(Pawn().Controls.RudderAngle, Step) << "the tap acts for one frame only";

    // D turns the other way by as much.
    View.Frame({SailKeyDown(SDLK_d, SDL_SCANCODE_D), SailKeyUp(SDLK_d, SDL_SCANCODE_D)});
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);
    View.Frame();

    // A held with a tap of D in its first frame: the two cancel in that frame, A alone turns in the next.
    View.Frame(
        {SailKeyDown(SDLK_a, SDL_SCANCODE_A), SailKeyDown(SDLK_d, SDL_SCANCODE_D), SailKeyUp(SDLK_d, SDL_SCANCODE_D)});
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);
    View.Frame();
    EXPECT_EQ(Pawn().Controls.RudderAngle, Step);
    View.Frame({SailKeyUp(SDLK_a, SDL_SCANCODE_A)});
    EXPECT_EQ(Pawn().Controls.RudderAngle, Step);
}

TEST_F(SailKeyTapView, ABackspaceTapPutsTheSailedBoatBackAtTheStart)
{
    View.Frame({SailKeyDown(SDLK_a, SDL_SCANCODE_A)});
    View.Frames(239);
    View.Frame({SailKeyUp(SDLK_a, SDL_SCANCODE_A)});
    const FBoatPlacement Start = Pawn().StartPlacement;
    const FBoatPose Away = GetBoatPose(Pawn().Driver.Boat);
    ASSERT_GT(std::hypot(Away.X - Start.X, Away.Y - Start.Y), 0.01) << "the boat has moved";
    ASSERT_NE(Pawn().Controls.RudderAngle, 0.0);

    View.Frame(
        {SailKeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), SailKeyUp(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)});
    EXPECT_EQ(Pawn().Controls.RudderAngle, 0.0);
    const FBoatPose Back = GetBoatPose(Pawn().Driver.Boat);
    EXPECT_LT(std::hypot(Back.X - Start.X, Back.Y - Start.Y), 0.01);
    EXPECT_LT(Pawn().ReadTelemetry().SimTime, 0.05) << "simulated time starts again";
}
} // namespace
