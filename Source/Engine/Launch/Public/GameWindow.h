#pragma once

// The SDL2 window with its OpenGL 3.3 core context. The same path serves a visible window and the
// offscreen mode (SDL's "offscreen" video driver: an EGL context with no display), so what the renderer
// draws offscreen is what a window shows. Sizes are in pixels of the drawable. A visible window can be
// resized (by the user or the window manager); the offscreen view keeps its size.

#include "CoreMinimal.h"
#include "Misc/App.h"

struct SDL_Window;

struct FGameWindowSettings
{
    // The starting size.
    int32 Width = 1280;
    int32 Height = 720;
    FString Title = FApp::GetProjectName();
    // Render without a display through SDL's offscreen driver.
    bool bOffscreen = false;
    // Create the window hidden (tests that need a context but no visible window).
    bool bHidden = false;
    // Wait for the display's vertical blank when presenting.
    bool bVSync = false;
};

class FGameWindow
{
public:
    FGameWindow() = default;
    ~FGameWindow();
    FGameWindow(const FGameWindow&) = delete;
    FGameWindow& operator=(const FGameWindow&) = delete;

    // Starts SDL's video subsystem, opens the window and makes its GL context current. False with the
    // reason in OutError when any step fails; nothing is left open then.
    bool Create(const FGameWindowSettings& Settings, FString& OutError);
    void Destroy();

    bool IsOpen() const { return Window != nullptr; }
    bool IsOffscreen() const { return bOffscreen; }
    // True while the window is minimised (a visible window only; the offscreen one never is).
    bool IsMinimized() const;
    // The drawable's size now: it follows a resize, and may be 0 while the window is minimised.
    int32 GetWidth() const;
    int32 GetHeight() const;
    // SDL's name of the video driver in use ("x11", "wayland", "offscreen"); empty when closed.
    FString GetVideoDriver() const;

    // Shows the back buffer.
    void Present();

private:
    SDL_Window* Window = nullptr;
    void* Context = nullptr;
    bool bOffscreen = false;
    bool bStartedVideo = false;
};
