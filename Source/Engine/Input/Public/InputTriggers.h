#pragma once

// ETriggerEvent: what happened to an input action in a frame. With no explicit trigger an action is
// Started on the first frame its value is non-zero, Triggered on every frame its value is non-zero
// (the first one included, after Started), and Completed on the frame its value returns to zero.
// The values are bits so that one frame's events fit in one mask.

#include "CoreTypes.h"

enum class ETriggerEvent : uint8
{
    None = 0,
    Triggered = 1 << 0,
    Started = 1 << 1,
    Completed = 1 << 2,
};
