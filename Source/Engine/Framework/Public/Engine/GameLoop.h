#pragma once

// The frame loop of the running game, once per frame:
//   poll events -> input evaluation and handlers -> world tick (actors in tick order, then the tickable
//   world subsystems) -> camera -> pending texture uploads -> scene -> screenshot capture if one is
//   requested (scene only, no HUD) -> HUD -> present.
// The window, input and renderer take part through IFrameHooks; headless (-NullRHI) nothing is drawn
// and no picture is written, but everything ticks and every screenshot request is still answered.
//
// What the actors can rely on from this order:
// - The player's input handlers of a frame have run before any actor ticks in it. They read the
//   frame's delta from the world (GetDeltaSeconds), as the ticks do; the world's times still stand at
//   the frame before (they advance at the world tick).
// - The camera is computed after the world tick, so a camera location read during a tick (the camera
//   manager's GetCameraLocation) is the view of the frame before; in the first frame, the view as the
//   start (begin-play and -ExecCmds) left it. Changes an actor makes to its camera or spring arm in a
//   tick are in this frame's view.
// - The HUD's DrawHUD runs once per rendered frame, after every tick of the frame, with the frame's
//   canvas (ClipX x ClipY the view's size, which the hooks give: a window may have been resized since
//   the last frame); when the hooks give no canvas drawer (no renderer), the HUD is not drawn at all.
//
// Command line:
//   <map>                      the first word when it is no switch: "/Game/Maps/Name" or a .level file
//                              (else GameDefaultMap of Config/DefaultEngine.ini)
//   -ExecCmds="cmd1, cmd2"     console commands run once the world has begun play, before the first frame
//   -benchmark -fps=N          every frame advances world and real time by exactly 1/N s
//   -NullRHI                   no window, no rendering
//   -QuitAfter=S               quits after the first frame at which the world's real time reaches S seconds
//                              (within 1e-9 s, so -fps=50 -QuitAfter=1 runs exactly 50 frames; 0 quits
//                              after the first frame)
//   -ResX=W -ResY=H            the view's starting size (a window may be resized; also the headless
//                              canvas's)
// The console commands "quit" and "exit" end the loop after the current frame, and so does SIGINT,
// SIGTERM or SIGHUP (HAL/StopRequest.h); a signal during the start ends it before the first frame. The
// switches are those of Misc/CommandLineSwitches.h, whose start-up check names a mistyped, repeated or
// misplaced one.
//
// A value that cannot be meant is refused with a warning that names the switch (or the configuration's
// file and line), and the default stays:
//   -fps=N         a number whose frame of 1/N s is above 0 and finite in single precision, the
//                  precision in which actors receive it (N from about 3e-39 to 8.5e37)
//   -QuitAfter=S   a number of seconds, 0 or more, at which a frame still advances the clock (frames of
//                  1/N s in a benchmark, else of at least MinFrameSeconds); the default is never
//   -ResX, -ResY, and ResolutionSizeX, ResolutionSizeY of [/Script/Engine.GameUserSettings]:
//                  a whole number of pixels from 1 to MaxViewSize; the command line's default is the
//                  configuration's size, whose own default is 1280 x 720

#include "Camera/CameraTypes.h"
#include "CoreMinimal.h"

class ICanvasDrawer;
class ITextureUploader;
class UCanvas;
class UWorld;
class FConfigFile;

struct FGameLoopOptions
{
    FString MapName;
    TArray<FString> ExecCmds;
    bool bBenchmark = false;
    double BenchmarkFps = 60.0;
    bool bNullRHI = false;
    double QuitAfterSeconds = -1.0; // below 0: never
    int32 ResX = 1280;
    int32 ResY = 720;

    // The largest side of a view in pixels: the window layer opens none larger.
    static constexpr int32 MaxViewSize = 16384;
    // The shortest frame on measured time: a frame measured shorter (or backwards) advances this much.
    static constexpr double MinFrameSeconds = 1e-6;

    // From the program's arguments (FCommandLine); the map and resolution default from the engine
    // configuration. A -QuitAfter= that ReadQuitAfter refuses is logged as an error and never quits.
    static FGameLoopOptions FromCommandLine(const TArray<FString>& Arguments, const FConfigFile& EngineConfig);
    // The seconds of the arguments' -QuitAfter= (below 0 when none is given). False, with an error that
    // names the value, when it cannot end the run: not a number, out of range, below 0, or beyond what
    // the clock reaches in the run's frames.
    static bool ReadQuitAfter(const TArray<FString>& Arguments, double& OutSeconds, FString& OutError);
};

// What the window, input and renderer do in a frame; the defaults are the headless ones.
class IFrameHooks
{
public:
    virtual ~IFrameHooks() = default;
    // False when the window was closed: the loop ends.
    virtual bool PollEvents() { return true; }
    virtual void EvaluateInput(UWorld& /*World*/, float /*DeltaSeconds*/) {}
    virtual ITextureUploader* GetTextureUploader() { return nullptr; }
    // The size of the frame's view in pixels, which the HUD's canvas takes; false when there is no view
    // (headless), and the canvas is then -ResX x -ResY.
    virtual bool GetViewSize(FIntPoint& /*OutSize*/) const { return false; }
    virtual void DrawScene(UWorld& /*World*/, const FMinimalViewInfo& /*View*/) {}
    // Writes the scene drawn last as a PNG file; false when no picture was written.
    virtual bool CaptureScreenshot(const FString& /*Path*/) { return false; }
    // The drawer for the HUD's canvas this frame (null: no HUD is drawn).
    virtual ICanvasDrawer* GetCanvasDrawer() { return nullptr; }
    virtual void Present() {}
};

class FGameLoop
{
public:
    FGameLoop() = default;
    ~FGameLoop();
    FGameLoop(const FGameLoop&) = delete;
    FGameLoop& operator=(const FGameLoop&) = delete;

    // Reads the configuration, loads the level, starts the game world (begin-play) and runs the
    // -ExecCmds. False with a message when the level cannot be loaded.
    bool Start(const FGameLoopOptions& InOptions, FString& OutError);
    // One frame of DeltaSeconds; false once the loop should end: after a quit, or after the frame during
    // which a stop was requested (HAL/StopRequest.h), and at once when it was requested before.
    bool RunFrame(IFrameHooks& Hooks, double DeltaSeconds);
    // Frames until quit: benchmark frames of exactly 1/fps, otherwise measured time.
    void Run(IFrameHooks& Hooks);
    // Destroys the world (actors, then subsystems), the engine objects and the loaded assets that no
    // finder holds (UObject/AssetLoading.h).
    void Shutdown();

    void RequestExit() { bExitRequested = true; }
    bool IsExitRequested() const { return bExitRequested; }
    UWorld* GetWorld() const { return World; }
    int64 GetFrameCount() const { return FrameCount; }
    // The signal of the stop request that ends the loop, once the loop has seen it (at a frame's start
    // or end); 0 until then.
    int32 GetStopSignal() const { return StopSignal; }

    // Runs one console command line against the game world.
    void ExecuteCommand(const FString& Command);

private:
    // A quit, or a stop request, which is kept from the first frame boundary that sees it.
    bool IsEndRequested();

    FGameLoopOptions Options;
    UWorld* World = nullptr;
    UCanvas* Canvas = nullptr;
    class IConsoleObject* QuitCommand = nullptr;
    class IConsoleObject* ExitCommand = nullptr;
    int64 FrameCount = 0;
    int32 StopSignal = 0;
    bool bExitRequested = false;
    bool bStarted = false;
};

// The project's configuration file of that name (Config/<FileName>), read once in the program's life
// (so each of its bad lines is reported once) and empty when it cannot be read.
const FConfigFile& GetProjectConfig(const TCHAR* FileName);
// The options of the program's arguments with the project's DefaultEngine.ini.
FGameLoopOptions ReadGameLoopOptions(const TArray<FString>& Arguments);

// A whole game run (the executable's), ending with the line "Quit after N frames, S s of world time",
// or "Stopped by SIGTERM after N frames, S s of world time" (an error) when a signal stopped it. The exit
// status: 0, 1 when the game cannot start, FStopRequest::ExitStatusFor the signal when one stopped it.
// Hooks null or -NullRHI: headless.
int32 RunGame(const FGameLoopOptions& Options, IFrameHooks* Hooks);
