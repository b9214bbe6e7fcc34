#pragma once

// The fixture of the suites that play the game in its offscreen view: the view started on the game's
// test level with the boat pawn possessed, and SDL's virtual game controller on request (unplugged
// again at the end).

#include "SailGameView.h"

class SailPlayerView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(View.Start(320, 240));
        ASSERT_NE(View.GetPawn(), nullptr);
        View.Frame();
    }
    void TearDown() override
    {
        if (Joystick)
        {
            SDL_JoystickClose(Joystick);
            SDL_JoystickDetachVirtual(VirtualIndex);
        }
    }

    // SDL's virtual game controller, plugged in and seen by the game (in Joystick); triggers at rest.
    void PlugController()
    {
        // SDL holds a controller's events back from a program whose window lacks the keyboard focus,
        // which the offscreen view never has.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        VirtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(VirtualIndex, 0) << SDL_GetError();
        Joystick = SDL_JoystickOpen(VirtualIndex);
        ASSERT_NE(Joystick, nullptr) << SDL_GetError();
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        View.Frame();
        ASSERT_EQ(View.GetInput().GetPump().GetNumControllers(), 1);
    }

    ASailBoatPawn& Pawn() const { return *View.GetPawn(); }

    FSailGameView View;
    SDL_Joystick* Joystick = nullptr;
    int VirtualIndex = -1;
};
