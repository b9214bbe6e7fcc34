#pragma once

// SDL events as a window would deliver them, for tests that push them into SDL's queue or hand them to
// the input devices directly.

#include "CoreMinimal.h"

#include <SDL.h>

inline SDL_Event MakeKeyEvent(Uint32 Type, SDL_Keycode Code, SDL_Scancode Scancode, bool bRepeat = false)
{
    SDL_Event Event{};
    Event.type = Type;
    Event.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Event.key.repeat = bRepeat ? 1 : 0;
    Event.key.keysym.sym = Code;
    Event.key.keysym.scancode = Scancode;
    return Event;
}

inline SDL_Event MakeMouseMotionEvent(int32 XRel, int32 YRel)
{
    SDL_Event Event{};
    Event.type = SDL_MOUSEMOTION;
    Event.motion.xrel = XRel;
    Event.motion.yrel = YRel;
    return Event;
}

inline SDL_Event MakeMouseWheelEvent(int32 Notches, bool bFlipped = false)
{
    SDL_Event Event{};
    Event.type = SDL_MOUSEWHEEL;
    Event.wheel.y = Notches;
    Event.wheel.direction = bFlipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return Event;
}
