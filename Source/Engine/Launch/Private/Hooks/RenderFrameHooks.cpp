/*
 * Ties the game loop to a window, a world renderer and an optional input sink, and picks the
 * render mode from the command line. Initialize opens the window, then the renderer; the drawing
 * methods test that renderer, so without it they do nothing or report failure. Each frame's canvas
 * is opened on first demand, shared by whoever draws on it, and closed by Present, which then
 * shows the frame. PollEvents passes SDL events to the sink and afterwards fits the view to the
 * window.
 */
#include "RenderFrameHooks.h"

#include "InputEventSink.h"
#include "WorldRenderer.h"

#include "Engine/Canvas.h"
#include "Misc/CommandLineSwitches.h"
#include "Misc/MessageText.h"
#include "Misc/Parse.h"
#include "UObject/Object.h"

#include <SDL.h>

DEFINE_LOG_CATEGORY_STATIC(LogLaunch, Log, All);

// NullRHI is tested first, so it wins when both switches are given; with neither, the mode is
// Window.
ERenderMode RenderModeFromCommandLine(const TArray<FString>& Arguments)
{
    if (FParse::Param(Arguments, EngineSwitches::NullRHI.ParamName()))
    {
        return ERenderMode::Null;
    }
    return FParse::Param(Arguments, EngineSwitches::Offscreen.ParamName()) ? ERenderMode::Offscreen
                                                                           : ERenderMode::Window;
}

FRenderFrameHooks::FRenderFrameHooks(IInputEventSink* InInput) : Input(InInput) {}

// The renderer goes before the window it presents through, the same order as in Initialize's
// failure path.
FRenderFrameHooks::~FRenderFrameHooks()
{
    Renderer.reset();
    delete OverlayPackage;
    Window.Destroy();
}

bool FRenderFrameHooks::Initialize(ERenderMode Mode, int32 Width, int32 Height, FString& OutError)
{
    FGameWindowSettings Settings;
    Settings.Width = Width;
    Settings.Height = Height;
    Settings.bOffscreen = Mode == ERenderMode::Offscreen;
    // A window waits for the display's refresh; offscreen frames run as fast as they draw.
    Settings.bVSync = Mode == ERenderMode::Window;
    if (!Window.Create(Settings, OutError))
    {
        return false;
    }
    Renderer = std::make_unique<FWorldRenderer>();
    if (!Renderer->Initialize(Width, Height, OutError))
    {
        // Undoes both steps, so a failed start leaves Renderer null, which the other methods
        // check.
        Renderer.reset();
        Window.Destroy();
        return false;
    }
    if (!OverlayPackage)
    {
        OverlayPackage = CreateRootPackage(TEXT("LaunchOverlay"));
        OverlayCanvas = NewObject<UCanvas>(OverlayPackage, TEXT("OverlayCanvas"));
    }
    // The window is asked, not Mode, because Create can succeed with an offscreen view although a
    // window was requested.
    if (Mode == ERenderMode::Window && Window.IsOffscreen())
    {
        UE_LOG(LogLaunch, Warning, TEXT("No display for a window: rendering offscreen"));
    }
    UE_LOG(LogLaunch, Log, TEXT("Opened %s of %dx%d pixels (video driver %s)"),
           Window.IsOffscreen() ? TEXT("an offscreen view") : TEXT("a window"), Window.GetWidth(), Window.GetHeight(),
           *Window.GetVideoDriver());
    if (Input)
    {
        Input->OnViewOpened(Window);
    }
    return true;
}

bool FRenderFrameHooks::PollEvents()
{
    bool bQuit = false;
    SDL_Event Event;
    while (SDL_PollEvent(&Event))
    {
        // The flag latches and the loop goes on, so events queued behind the quit, and the quit
        // itself, still reach the sink.
        bQuit = bQuit || Event.type == SDL_QUIT;
        if (Input)
        {
            Input->HandleEvent(Event);
        }
    }
    if (bQuit)
    {
        UE_LOG(LogLaunch, Log, TEXT("The window was closed"));
    }
    // Runs after the queue is drained, so several size changes in one poll cause at most one
    // resize.
    FollowWindowSize();
    return !bQuit;
}

void FRenderFrameHooks::FollowWindowSize()
{
    if (!Renderer || Window.IsOffscreen())
    {
        return;
    }
    const FIntPoint Size(Window.GetWidth(), Window.GetHeight());
    // A minimised window has no pixels: the view stays as it was until the window is shown again.
    if (Size.X <= 0 || Size.Y <= 0 || (Size.X == Renderer->GetWidth() && Size.Y == Renderer->GetHeight()))
    {
        return;
    }
    FString Error;
    if (Renderer->Resize(Size.X, Size.Y, Error))
    {
        // Forgetting the refused size lets a later refusal of that same size be logged again.
        RefusedSize = FIntPoint();
        UE_LOG(LogLaunch, Log, TEXT("View resized to %d x %d"), Size.X, Size.Y);
    }
    else if (!(Size == RefusedSize))
    {
        // Resize is tried again on every poll while the sizes differ; remembering the size keeps
        // the warning to one per refused size instead of one per frame.
        RefusedSize = Size;
        UE_LOG(LogLaunch, Warning, TEXT("The view cannot take the window's size %d x %d (%s): it stays %d x %d"),
               Size.X, Size.Y, *Error, Renderer->GetWidth(), Renderer->GetHeight());
    }
}

void FRenderFrameHooks::EvaluateInput(UWorld& World, float DeltaSeconds)
{
    if (Input)
    {
        Input->EvaluateInput(World, DeltaSeconds);
    }
}

ITextureUploader* FRenderFrameHooks::GetTextureUploader()
{
    return Renderer.get();
}

// Gives the renderer's size, which differs from the window's while that is minimised or its size
// was refused. OutSize is untouched on false.
bool FRenderFrameHooks::GetViewSize(FIntPoint& OutSize) const
{
    if (!Renderer)
    {
        return false;
    }
    OutSize = FIntPoint(Renderer->GetWidth(), Renderer->GetHeight());
    return true;
}

void FRenderFrameHooks::DrawScene(UWorld& World, const FMinimalViewInfo& View)
{
    if (Renderer)
    {
        Renderer->DrawScene(World, View);
    }
}

bool FRenderFrameHooks::CaptureScreenshot(const FString& Path)
{
    FString Error = TEXT("no renderer");
    if (Window.IsMinimized())
    {
        Error = TEXT("the window is minimised");
    }
    else if (Renderer && Renderer->CaptureScreenshot(Path, Error))
    {
        return true;
    }
    UE_LOG(LogLaunch, Warning, TEXT("Screenshot %s not written: %s"), *ShowPathForMessage(Path), *Error);
    return false;
}

// Does nothing while the canvas is open, so repeated calls in a frame share one canvas until
// Present closes it.
void FRenderFrameHooks::BeginCanvas()
{
    if (!bCanvasOpen && Renderer)
    {
        Renderer->BeginCanvas(*OverlayCanvas);
        bCanvasOpen = true;
    }
}

ICanvasDrawer* FRenderFrameHooks::GetCanvasDrawer()
{
    BeginCanvas();
    return bCanvasOpen ? Renderer.get() : nullptr;
}

void FRenderFrameHooks::Present()
{
    if (!Renderer)
    {
        return;
    }
    if (Input)
    {
        // Opens the canvas if nobody asked for a drawer this frame; the overlay comes last, over
        // what was already drawn.
        BeginCanvas();
        Input->DrawOverlay(*OverlayCanvas);
    }
    if (bCanvasOpen)
    {
        Renderer->EndCanvas(*OverlayCanvas);
        bCanvasOpen = false;
    }
    Renderer->Present(Window.GetWidth(), Window.GetHeight());
    Window.Present();
    if (PresentedFrames++ == 0)
    {
        UE_LOG(LogLaunch, Log, TEXT("Presented the first frame"));
    }
}

int32 RunGameWithRenderer(const TArray<FString>& Arguments, IInputEventSink* Input)
{
    const ERenderMode Mode = RenderModeFromCommandLine(Arguments);
    const FGameLoopOptions Options = ReadGameLoopOptions(Arguments);
    if (Mode == ERenderMode::Null)
    {
        // Without hooks the sink is never called in this mode.
        return RunGame(Options, nullptr);
    }
    FRenderFrameHooks Hooks(Input);
    FString Error;
    if (!Hooks.Initialize(Mode, Options.ResX, Options.ResY, Error))
    {
        UE_LOG(LogLaunch, Error,
               TEXT("Cannot open the %s: %s (-NullRHI runs without rendering, -Offscreen without a display)"),
               Mode == ERenderMode::Offscreen ? TEXT("offscreen view") : TEXT("window"), *Error);
        return 1;
    }
    return RunGame(Options, &Hooks);
}
