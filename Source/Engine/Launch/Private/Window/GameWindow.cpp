#include "GameWindow.h"

#include "RuntimeDirectory.h"

#include <SDL.h>

FGameWindow::~FGameWindow()
{
    Destroy();
}

bool FGameWindow::Create(const FGameWindowSettings& Settings, FString& OutError)
{
    Destroy();
    if (Settings.Width <= 0 || Settings.Height <= 0)
    {
        OutError = FString::Printf(TEXT("window size %dx%d is not positive"), Settings.Width, Settings.Height);
        return false;
    }
    if (Settings.bOffscreen)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    EnsureRuntimeDirectory();
    // SDL would otherwise turn SIGINT and SIGTERM into a closed window; the program's own handlers
    // (HAL/StopRequest.h) tell a stopped run from a finished one. SDL reads it when its events start, as the
    // video starts them here (the game controllers start after the window).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        OutError = FString::Printf(TEXT("SDL video: %s"), SDL_GetError());
        return false;
    }
    bStartedVideo = true;
    bOffscreen = Settings.bOffscreen || SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window's needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 Flags = SDL_WINDOW_OPENGL;
    // A window takes a drag of its edge, a maximise or a tiling desktop's size; the offscreen view
    // keeps the size it was made with.
    if (!bOffscreen)
    {
        Flags |= SDL_WINDOW_RESIZABLE;
    }
    if (Settings.bHidden)
    {
        Flags |= SDL_WINDOW_HIDDEN;
    }
    Window = SDL_CreateWindow(*Settings.Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Settings.Width,
                              Settings.Height, Flags);
    if (!Window)
    {
        OutError = FString::Printf(TEXT("SDL window: %s"), SDL_GetError());
        Destroy();
        return false;
    }
    Context = SDL_GL_CreateContext(Window);
    if (!Context)
    {
        OutError = FString::Printf(TEXT("OpenGL 3.3 core context: %s"), SDL_GetError());
        Destroy();
        return false;
    }
    SDL_GL_SetSwapInterval(Settings.bVSync ? 1 : 0);
    return true;
}

void FGameWindow::Destroy()
{
    // Each handle is cleared once released, so repeated calls do nothing.
    if (Context)
    {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(Context));
        Context = nullptr;
    }
    if (Window)
    {
        SDL_DestroyWindow(Window);
        Window = nullptr;
    }
    if (bStartedVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        bStartedVideo = false;
    }
}

bool FGameWindow::IsMinimized() const
{
    return Window && !bOffscreen && (SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) != 0;
}

FString FGameWindow::GetVideoDriver() const
{
    const char* Driver = Window ? SDL_GetCurrentVideoDriver() : nullptr;
    return Driver ? FString(Driver) : FString();
}

int32 FGameWindow::GetWidth() const
{
    int W = 0, H = 0;
    if (Window)
    {
        // Asks for drawable pixels, the unit of GL viewports; the result stays 0 while no window
        // is open.
        SDL_GL_GetDrawableSize(Window, &W, &H);
    }
    return W;
}

int32 FGameWindow::GetHeight() const
{
    int W = 0, H = 0;
    if (Window)
    {
        SDL_GL_GetDrawableSize(Window, &W, &H);
    }
    return H;
}

void FGameWindow::Present()
{
    if (Window)
    {
        SDL_GL_SwapWindow(Window);
    }
}
