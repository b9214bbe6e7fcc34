#pragma once

// The frame loop's window and renderer: FRenderFrameHooks opens the window (or the offscreen context),
// draws the world through FWorldRenderer, writes screenshots, draws the HUD canvas and presents, and
// passes the window's events to an input sink. RunGameWithRenderer is the executable's game run.
//
// A window's size may change while it runs (a drag of its edge, a maximise, a tiling window manager):
// after each frame's events the view takes the window's drawable size, so the scene's viewport and
// aspect ratio, the HUD's canvas (ClipX x ClipY) and screenshots are of the new size from that frame
// on, and "View resized to W x H" is logged once per change. A minimised window (no pixels) keeps the
// view as it was; for a size the GPU cannot draw the view keeps its size (the frame is then scaled to
// the window) with one warning for that size.
//
// Render modes, from the command line:
//   -NullRHI     no window and no rendering; the world still ticks and screenshot requests are
//                answered (no file written)
//   -Offscreen   renders exactly as the window does, without a display (SDL's offscreen driver; also
//                chosen when SDL_VIDEODRIVER=offscreen): screenshots are written
//   (neither)    a window opened at -ResX x -ResY pixels (Config/DefaultEngine.ini's resolution by
//                default), which can then be resized; -windowed is accepted: the window is always windowed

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

ERenderMode RenderModeFromCommandLine(const TArray<FString>& Arguments);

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

    // Also where the view follows the window's size.
    bool PollEvents() override;
    void EvaluateInput(UWorld& World, float DeltaSeconds) override;
    ITextureUploader* GetTextureUploader() override;
    // The renderer's view: the window's drawable size as of this frame's events.
    bool GetViewSize(FIntPoint& OutSize) const override;
    void DrawScene(UWorld& World, const FMinimalViewInfo& View) override;
    // False (with a warning) when the window is minimised or the file cannot be written.
    bool CaptureScreenshot(const FString& Path) override;
    // Opens the frame's canvas pass; it is closed at Present.
    ICanvasDrawer* GetCanvasDrawer() override;
    void Present() override;

    const FGameWindow& GetWindow() const { return Window; }
    int64 GetPresentedFrameCount() const { return PresentedFrames; }

private:
    void FollowWindowSize();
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
    // The last window size the view could not take, so that it is warned about once.
    FIntPoint RefusedSize;
};

// The game run from a command line with the render mode it names: the exit status (1 when the window
// or the renderer cannot be made, with the reason in the log).
int32 RunGameWithRenderer(const TArray<FString>& Arguments, IInputEventSink* Input);
