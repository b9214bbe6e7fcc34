#pragma once

// The hidden offscreen window (and its GL context) that every render test draws in.

#include "GameWindow.h"

#include <gtest/gtest.h>

inline ::testing::AssertionResult OpenOffscreenWindow(FGameWindow& Window, int32 Size)
{
    FGameWindowSettings Settings;
    Settings.Width = Size;
    Settings.Height = Size;
    Settings.bOffscreen = true;
    Settings.bHidden = true;
    FString Error;
    if (Window.Create(Settings, Error))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << *Error;
}
