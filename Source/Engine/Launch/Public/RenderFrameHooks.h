#pragma once

// The frame loop's window and renderer: FRenderFrameHooks opens the window (or the offscreen context),
// draws the world through FWorldRenderer, writes screenshots, draws the HUD canvas and presents, and
// passes the window's events to an input sink. RunGameWithRenderer is the executable's game run.
//
// Render modes, from the command line:
//   -NullRHI     no window and no rendering; the world still ticks and screenshot requests are
//                answered (no file written)
//   -Offscreen   renders exactly as the window does, without a display (SDL's offscreen driver; also
//                chosen when SDL_VIDEODRIVER=offscreen): screenshots are written
//   (neither)    a window of -ResX x -ResY pixels (Config/DefaultEngine.ini's resolution by default);
//                -windowed is accepted: the window is always windowed

#include "CoreMinimal.h"
#include "Engine/GameLoop.h"
#include "GameWindow.h"

#include <memory>

class FWorldRenderer;
class IInputEventSink;
class UPackage;

enum class ERenderMode : uint8
{
    Null,
    Window,
    Offscreen
};

ERenderMode RenderModeFromCommandLine(const TCHAR* CommandLine);

class FRenderFrameHooks : public IFrameHooks
{
public:
    // Input may be null: then only the window's quit event is heeded.
    explicit FRenderFrameHooks(IInputEventSink* InInput);
    ~FRenderFrameHooks() override;
    FRenderFrameHooks(const FRenderFrameHooks&) = delete;
    FRenderFrameHooks& operator=(const FRenderFrameHooks&) = delete;

    // Opens the window (Mode Window or Offscreen) of Width x Height pixels and the renderer of the same
    // size. False with the reason when either fails; nothing stays open then.
    bool Initialize(ERenderMode Mode, int32 Width, int32 Height, FString& OutError);

    bool PollEvents() override;
    void EvaluateInput(UWorld& World, float DeltaSeconds) override;
    ITextureUploader* GetTextureUploader() override;
    void DrawScene(UWorld& World, const FMinimalViewInfo& View) override;
    // False (with a warning) when the window is minimised or the file cannot be written.
    bool CaptureScreenshot(const FString& Path) override;
    // Opens the frame's canvas pass; it is closed at Present.
    ICanvasDrawer* GetCanvasDrawer() override;
    void Present() override;

    const FGameWindow& GetWindow() const { return Window; }
    int64 GetPresentedFrameCount() const { return PresentedFrames; }

private:
    void BeginCanvas();

    // Declared before the renderer: the GL context outlives the renderer's GPU objects.
    FGameWindow Window;
    std::unique_ptr<FWorldRenderer> Renderer;
    IInputEventSink* Input = nullptr;
    // Holds the canvas of the input sink's overlay.
    UPackage* OverlayPackage = nullptr;
    class UCanvas* OverlayCanvas = nullptr;
    bool bCanvasOpen = false;
    int64 PresentedFrames = 0;
};

// The game run from a command line with the render mode it names: the exit status (1 when the window
// or the renderer cannot be made, with the reason in the log).
int32 RunGameWithRenderer(const TCHAR* CommandLine, IInputEventSink* Input);
