/*
 * Runs a game from its options to its exit status. Options come from the engine config and then
 * the command line, which wins. Start loads the level, makes the engine, canvas, console commands
 * and world, and runs the startup commands; RunFrame then takes events, input, world tick, camera,
 * drawing and HUD in a fixed order until a quit, a stop signal or the time limit ends the run.
 * Shutdown takes everything down again, also after a start that failed halfway.
 */
#include "Engine/GameLoop.h"

#include "Assets/TextFile.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/Screenshot.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "HAL/StopRequest.h"
#include "Misc/App.h"
#include "Misc/CommandLineSwitches.h"
#include "Misc/ConfigFile.h"
#include "Misc/MessageText.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "UObject/AssetLoading.h"

#include <limits>
#include <map>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogGameLoop, Log, All);

namespace
{
const TCHAR* const MapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");
const TCHAR* const InputSection = TEXT("/Script/Engine.InputSettings");
const TCHAR* const UserSettingsSection = TEXT("/Script/Engine.GameUserSettings");

// Null both when nothing is configured and when the name is not registered; only the second is
// worth a warning.
UClass* ConfiguredClass(const FConfigFile& Config, const TCHAR* Section, const TCHAR* Key)
{
    FString ClassName;
    if (!Config.GetString(Section, Key, ClassName) || ClassName.IsEmpty())
    {
        return nullptr;
    }
    UClass* Class = UClass::FindClass(ClassName);
    if (!Class)
    {
        UE_LOG(LogGameLoop, Warning, TEXT("%s=%s names no registered class"), Key, *ShowForMessage(ClassName));
    }
    return Class;
}

// A view size: a whole number of pixels from 1 to the largest view. Else a warning that starts with
// Where and the size stays.
void ReadViewSize(const FString& Text, const FString& Where, int32& InOutSize)
{
    int32 Size = 0;
    // Both ends are allowed, and text such as "800.5" or "800x" is refused by the whole-number
    // parser. InOutSize is written only on success, so the warning below can name the size that
    // stays in use.
    if (ParseWholeNumber(Text, Size) && Size >= 1 && Size <= FGameLoopOptions::MaxViewSize)
    {
        InOutSize = Size;
        return;
    }
    UE_LOG(LogGameLoop, Warning, TEXT("%s%s is no view size: it needs a whole number of pixels from 1 to %d; using %d"),
           *Where, *ShowForMessage(Text), FGameLoopOptions::MaxViewSize, InOutSize);
}

void ReadConfiguredViewSize(const FConfigFile& Config, const TCHAR* Key, int32& InOutSize)
{
    FString Text;
    if (Config.GetString(UserSettingsSection, Key, Text))
    {
        ReadViewSize(Text, FString::Printf(TEXT("%s: %s="), *Config.GetLocation(UserSettingsSection, Key), Key),
                     InOutSize);
    }
}

void ReadSwitchedViewSize(const TArray<FString>& Arguments, const FCommandLineSwitch& Switch, int32& InOutSize)
{
    FString Text;
    if (FParse::Value(Arguments, Switch.Token, Text))
    {
        ReadViewSize(Text, Switch.Token, InOutSize);
    }
}

// Actors receive a frame's time in single precision: it must be a positive, finite float there.
bool IsUsableFrameRate(double Fps)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(Fps > 0.0) || !FMath::IsFinite(Fps))
    {
        return false;
    }
    // The frame time is tested after narrowing to float. 60 gives about 0.0167 and passes; 1e39
    // gives 1e-39, below the smallest normal float of about 1.2e-38, and is refused.
    const float FrameSeconds = static_cast<float>(1.0 / Fps);
    return FrameSeconds >= std::numeric_limits<float>::min() && FMath::IsFinite(FrameSeconds);
}

// The -fps= value into InOutFps when one is given and usable; false (InOutFps kept) when the one given
// (OutText) is no usable frame rate.
bool ReadBenchmarkFps(const TArray<FString>& Arguments, FString& OutText, double& InOutFps)
{
    if (!FParse::Value(Arguments, EngineSwitches::Fps.Token, OutText))
    {
        // No -fps= value is no error: OutText and InOutFps stay as they were.
        return true;
    }
    double Fps = 0.0;
    if (!ParseWholeNumber(OutText, Fps) || !IsUsableFrameRate(Fps))
    {
        return false;
    }
    InOutFps = Fps;
    return true;
}

// Why a -QuitAfter= value (Text) cannot end a run whose frames are FrameSeconds long; empty when it can.
FString QuitAfterProblem(const FString& Text, double FrameSeconds, double& OutSeconds)
{
    if (Text.IsEmpty())
    {
        return TEXT("no value");
    }
    double Seconds = 0.0;
    if (!ParseWholeNumber(Text, Seconds))
    {
        // Written as a number, it can only be beyond what a double holds ("1e999").
        return IsDecimalNumber(Text) ? TEXT("out of range") : TEXT("not a number");
    }
    // Zero is allowed and ends the run after its first frame.
    if (Seconds < 0.0)
    {
        return TEXT("below 0");
    }
    // The clock reaches S only while a frame still adds to it there.
    if (Seconds + FrameSeconds == Seconds)
    {
        // Doubles near 1e15 are 0.125 apart, so adding a frame of 1/60 s there rounds back to the
        // same number and the clock would stand still.
        return FString::Printf(TEXT("beyond what the clock reaches in frames of %g s"), FrameSeconds);
    }
    OutSeconds = Seconds;
    return FString();
}

// The player's view, computed by the first player controller's camera manager (the default view
// without one).
FMinimalViewInfo UpdatePlayerView(const UWorld& World, float DeltaSeconds)
{
    APlayerController* Controller = World.GetFirstPlayerController();
    if (!Controller || !Controller->PlayerCameraManager)
    {
        return FMinimalViewInfo();
    }
    // The update must come before the read, or the cached view would still be that of the previous
    // update.
    Controller->PlayerCameraManager->UpdateCamera(DeltaSeconds);
    return Controller->PlayerCameraManager->GetCameraCacheView();
}
} // namespace

FGameLoopOptions FGameLoopOptions::FromCommandLine(const TArray<FString>& Arguments, const FConfigFile& EngineConfig)
{
    FGameLoopOptions Options;
    Options.MapName = FindMapArgument(Arguments);
    if (Options.MapName.IsEmpty())
    {
        // The result can be ignored: without the key MapName stays empty, and Start reports that
        // as an error.
        EngineConfig.GetString(MapsSection, TEXT("GameDefaultMap"), Options.MapName);
    }
    ReadConfiguredViewSize(EngineConfig, TEXT("ResolutionSizeX"), Options.ResX);
    ReadConfiguredViewSize(EngineConfig, TEXT("ResolutionSizeY"), Options.ResY);
    // The switches are read after the config, so they win, and a bad switch leaves the configured
    // size in place.
    ReadSwitchedViewSize(Arguments, EngineSwitches::ResX, Options.ResX);
    ReadSwitchedViewSize(Arguments, EngineSwitches::ResY, Options.ResY);

    FString Commands;
    if (FParse::Value(Arguments, EngineSwitches::ExecCmds.Token, Commands))
    {
        Options.ExecCmds = SplitExecCmds(Commands);
    }
    Options.bBenchmark = FParse::Param(Arguments, EngineSwitches::Benchmark.ParamName());
    FString Text;
    if (!ReadBenchmarkFps(Arguments, Text, Options.BenchmarkFps))
    {
        UE_LOG(LogGameLoop, Warning,
               TEXT("-fps=%s is no usable frame rate: a frame of 1/N s must be above 0 and finite in single "
                    "precision (N from about 3e-39 to 8.5e37); using %g"),
               *ShowForMessage(Text), Options.BenchmarkFps);
    }
    Options.bNullRHI = FParse::Param(Arguments, EngineSwitches::NullRHI.ParamName());
    FString Error;
    // A bad value is logged here but does not stop the options from being made; QuitAfterSeconds
    // is then -1, which means no time limit.
    if (!ReadQuitAfter(Arguments, Options.QuitAfterSeconds, Error))
    {
        UE_LOG(LogGameLoop, Error, TEXT("%s"), *Error);
    }
    return Options;
}

bool FGameLoopOptions::ReadQuitAfter(const TArray<FString>& Arguments, double& OutSeconds, FString& OutError)
{
    // Set before anything can fail, so OutSeconds is -1 both without the switch and after an
    // error.
    OutSeconds = -1.0;
    FString Text;
    if (!FParse::Value(Arguments, EngineSwitches::QuitAfter.Token, Text))
    {
        return true;
    }
    // The shorter the frame, the sooner a large clock value swallows it, so an ordinary run is
    // judged by the shortest frame Run may produce. A benchmark has one fixed frame length, which
    // is used instead.
    double FrameSeconds = MinFrameSeconds;
    if (FParse::Param(Arguments, EngineSwitches::Benchmark.ParamName()))
    {
        double Fps = FGameLoopOptions().BenchmarkFps;
        FString FpsText;
        // The result is ignored because an unusable rate leaves Fps at the default, the same rate
        // FromCommandLine falls back to after its warning.
        ReadBenchmarkFps(Arguments, FpsText, Fps);
        FrameSeconds = 1.0 / Fps;
    }
    const FString Problem = QuitAfterProblem(Text, FrameSeconds, OutSeconds);
    if (Problem.IsEmpty())
    {
        return true;
    }
    OutError = FString::Printf(TEXT("%s%s: %s; it needs the seconds after which the run ends, 0 or more"),
                               EngineSwitches::QuitAfter.Token, *ShowForMessage(Text), *Problem);
    return false;
}

const FConfigFile& GetProjectConfig(const TCHAR* FileName)
{
    // A map whose entries stay where they are: callers hold references to several at once.
    static std::map<std::string, FConfigFile>* Configs = new std::map<std::string, FConfigFile>;
    const FString Path = FPaths::ProjectConfigDir() + FileName;
    // Only the first request for a path adds an entry and reads the file. A failed read leaves its
    // entry too, so the warning comes once and later calls get the empty config.
    const auto [Entry, bNew] = Configs->try_emplace(Path.ToStdString());
    FString Reason;
    if (bNew && !Entry->second.Read(Path, Reason))
    {
        UE_LOG(LogGameLoop, Warning, TEXT("Cannot read %s: %s; using the built-in defaults"), *ShowPathForMessage(Path),
               *Reason);
    }
    return Entry->second;
}

FGameLoopOptions ReadGameLoopOptions(const TArray<FString>& Arguments)
{
    return FGameLoopOptions::FromCommandLine(Arguments, GetProjectConfig(TEXT("DefaultEngine.ini")));
}

FGameLoop::~FGameLoop()
{
    // Does nothing when Shutdown was already called, as RunGame does.
    Shutdown();
}

bool FGameLoop::Start(const FGameLoopOptions& InOptions, FString& OutError)
{
    Options = InOptions;
    const FConfigFile& EngineConfig = GetProjectConfig(TEXT("DefaultEngine.ini"));
    const FConfigFile& InputConfig = GetProjectConfig(TEXT("DefaultInput.ini"));
    // Done before the world is started, so that controllers made during the start can find it.
    // Null is passed when no class is configured.
    APlayerController::SetDefaultInputComponentClass(
        ConfiguredClass(InputConfig, InputSection, TEXT("DefaultInputComponentClass")));

    FLevelDesc Level;
    if (Options.MapName.IsEmpty())
    {
        OutError = TEXT("No map: name one on the command line or set GameDefaultMap in Config/DefaultEngine.ini");
        return false;
    }
    // The level is read before the engine, canvas, commands and world are made, so a bad map
    // leaves none of them to take down.
    if (!LoadMapLevel(Options.MapName, Level, OutError))
    {
        return false;
    }
    UE_LOG(LogGameLoop, Log, TEXT("Loading level %s"), *ShowPathForMessage(GetLevelFilePath(Options.MapName)));

    if (!GEngine)
    {
        GEngine = NewObject<UEngine>(GetTransientPackage(), TEXT("Engine"));
    }
    Canvas = NewObject<UCanvas>(GetTransientPackage(), TEXT("Canvas"));
    IConsoleManager& Console = IConsoleManager::Get();
    // The commands hold a pointer to this loop, so they must be unregistered before it is
    // destroyed; Shutdown does that.
    auto Quit = FConsoleCommandDelegate::CreateLambda([this] { RequestExit(); });
    QuitCommand = Console.RegisterConsoleCommand(TEXT("quit"), TEXT("Ends the game after the current frame."), Quit);
    ExitCommand = Console.RegisterConsoleCommand(TEXT("exit"), TEXT("Ends the game after the current frame."), Quit);

    // Set before the world starts, so code run during the start sees the fixed frame length of a
    // benchmark, or 0 when frames follow the real clock.
    FApp::SetDeltaTime(Options.bBenchmark ? 1.0 / Options.BenchmarkFps : 0.0);
    World = StartGameWorld(Level, ConfiguredClass(EngineConfig, MapsSection, TEXT("GlobalDefaultGameMode")));
    bStarted = World != nullptr;
    if (!World)
    {
        OutError = TEXT("The game world could not be started");
        return false;
    }
    // The commands run against the world, so it has to exist by now. A "quit" among them only sets
    // the exit flag; the start still succeeds and Run then draws no frame.
    for (const FString& Command : Options.ExecCmds)
    {
        ExecuteCommand(Command);
    }
    // So that the first frame's ticks read the view as the start left it, as later frames read the
    // view of the frame before.
    UpdatePlayerView(*World, 0.0f);
    return true;
}

void FGameLoop::ExecuteCommand(const FString& Command)
{
    UE_LOG(LogGameLoop, Log, TEXT("Command: %s"), *ShowForMessage(Command, MaxShownCommandBytes));
    // A line that names no console object is answered, with a warning, by the console manager itself.
    IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, World);
}

bool FGameLoop::IsEndRequested()
{
    // The first signal seen is kept and not asked for again, so the one that ended the run is the
    // one RunGame reports.
    if (StopSignal == 0)
    {
        StopSignal = FStopRequest::GetSignal();
    }
    return bExitRequested || StopSignal != 0;
}

bool FGameLoop::RunFrame(IFrameHooks& Hooks, double DeltaSeconds)
{
    // A stop requested during the start (level load, -ExecCmds) ends the run before its first frame.
    if (!World || IsEndRequested())
    {
        return false;
    }
    // A false here ends the run before the world moves, and the frame is not counted.
    if (!Hooks.PollEvents())
    {
        RequestExit();
        return false;
    }
    // The new frame time is in place before input and tick, so both work with this frame's length
    // and not the last one's.
    FApp::SetDeltaTime(DeltaSeconds);

    World->SetFrameDelta(DeltaSeconds);
    Hooks.EvaluateInput(*World, static_cast<float>(DeltaSeconds));
    World->Tick(DeltaSeconds);

    // The camera follows the tick, so the view is taken from where this frame has moved the
    // actors. Waiting textures are handed over next, before the scene that may show them is drawn.
    const FMinimalViewInfo View = UpdatePlayerView(*World, static_cast<float>(DeltaSeconds));
    ProcessPendingTextureUploads(Hooks.GetTextureUploader());
    Hooks.DrawScene(*World, View);
    // The picture is asked for after the scene and before the HUD is drawn.
    if (FScreenshotRequest::IsScreenshotRequested())
    {
        const FString Path = FScreenshotRequest::GetFilename();
        if (!Hooks.CaptureScreenshot(Path))
        {
            UE_LOG(LogGameLoop, Log, TEXT("No picture written for %s (%s)"), *ShowPathForMessage(Path),
                   Options.bNullRHI ? TEXT("no rendering") : TEXT("capture failed"));
        }
        // Also called when the capture failed, or the same request would come up again in the next
        // frame.
        FScreenshotRequest::NotifyProcessed();
    }
    // Without a renderer there is no canvas to draw on, and the HUD is not drawn at all.
    APlayerController* Controller = World->GetFirstPlayerController();
    ICanvasDrawer* Drawer = Controller && Controller->MyHUD ? Hooks.GetCanvasDrawer() : nullptr;
    if (Drawer)
    {
        FIntPoint ViewSize;
        if (!Hooks.GetViewSize(ViewSize))
        {
            // When the hooks know no view size, the HUD is laid out for the size in the options.
            ViewSize = FIntPoint(Options.ResX, Options.ResY);
        }
        Canvas->ClipX = static_cast<float>(ViewSize.X);
        Canvas->ClipY = static_cast<float>(ViewSize.Y);
        Canvas->SetDrawer(Drawer);
        Controller->MyHUD->PostRender(Canvas);
        // The drawer comes from the hooks, so the canvas keeps it only while the HUD is drawn.
        Canvas->SetDrawer(nullptr);
    }
    Hooks.Present();
    ++FrameCount;

    // The small tolerance makes up for rounding in summed frame times: ten steps of 0.1 s add up
    // to 0.9999999999999999, which must still count as 1 s. The test comes after the frame is
    // presented, so the frame that reaches the limit is shown and counted.
    if (Options.QuitAfterSeconds >= 0.0 && World->GetRealTimeSeconds() >= Options.QuitAfterSeconds - 1e-9)
    {
        RequestExit();
    }
    return !IsEndRequested();
}

void FGameLoop::Run(IFrameHooks& Hooks)
{
    const double FixedDelta = 1.0 / Options.BenchmarkFps;
    // Taken just before the loop, so the time spent loading is not part of the first frame.
    double Last = FPlatformTime::Seconds();
    // Catches a quit from the startup commands; a stop signal is noticed by RunFrame before it
    // does any work.
    bool bRunning = !bExitRequested;
    while (bRunning)
    {
        double Delta = FixedDelta;
        if (!Options.bBenchmark)
        {
            const double Now = FPlatformTime::Seconds();
            // A zero-length frame still advances a little, so time always moves on.
            Delta = FMath::Max(Now - Last, FGameLoopOptions::MinFrameSeconds);
            Last = Now;
        }
        bRunning = RunFrame(Hooks, Delta);
    }
}

void FGameLoop::Shutdown()
{
    // The commands are tested as well because a start that fails at the world has neither bStarted
    // nor World set, yet has made the canvas and registered both commands. A second call finds all
    // three cleared and returns.
    if (!bStarted && !World && !QuitCommand)
    {
        return;
    }
    // The world goes first, while the engine, the canvas and the loaded assets still exist. The
    // requests and uploads it left behind are dropped next, so they do not reach a later run.
    delete World;
    World = nullptr;
    FScreenshotRequest::Reset();
    DiscardPendingTextureUploads();
    // Start registers the two commands together, so testing one is enough.
    if (QuitCommand)
    {
        IConsoleManager::Get().UnregisterConsoleObject(QuitCommand);
        IConsoleManager::Get().UnregisterConsoleObject(ExitCommand);
        QuitCommand = nullptr;
        ExitCommand = nullptr;
    }
    // The canvas and the engine were made in the transient package, so they are deleted and their
    // pointers cleared before that package is purged.
    delete Canvas;
    Canvas = nullptr;
    if (GEngine)
    {
        delete GEngine;
        GEngine = nullptr;
    }
    PurgeTransientPackage();
    // Comes after the world is gone. Assets that are still held stay loaded for the next run.
    EmptyAssetCache();
    bStarted = false;
}

int32 RunGame(const FGameLoopOptions& Options, IFrameHooks* Hooks)
{
    IFrameHooks Headless;
    // Plain IFrameHooks stand in for a renderer, both when -NullRHI is given and when the caller
    // passes no hooks. Only the second case gets a warning, since there a window was expected.
    IFrameHooks& FrameHooks = Hooks && !Options.bNullRHI ? *Hooks : Headless;
    if (!Options.bNullRHI && !Hooks)
    {
        UE_LOG(LogGameLoop, Warning, TEXT("No renderer in this build; running without a window"));
    }
    FGameLoop Loop;
    FString Error;
    int32 ExitStatus = 0;
    if (Loop.Start(Options, Error))
    {
        Loop.Run(FrameHooks);
        const long long Frames = static_cast<long long>(Loop.GetFrameCount());
        // The world is read here because Shutdown deletes it; a successful Start means it is not
        // null.
        const double WorldSeconds = Loop.GetWorld()->GetRealTimeSeconds();
        if (const int32 Signal = Loop.GetStopSignal())
        {
            // An error, so that it stands on standard error where the one who stopped the run looks.
            UE_LOG(LogGameLoop, Error, TEXT("Stopped by %s after %lld frames, %.3f s of world time"),
                   *FStopRequest::SignalName(Signal), Frames, WorldSeconds);
            ExitStatus = FStopRequest::ExitStatusFor(Signal);
        }
        else
        {
            UE_LOG(LogGameLoop, Log, TEXT("Quit after %lld frames, %.3f s of world time"), Frames, WorldSeconds);
        }
    }
    else
    {
        UE_LOG(LogGameLoop, Error, TEXT("%s"), *Error);
        ExitStatus = 1;
    }
    // Needed after a failed start too, which may have left a canvas and console commands behind.
    Loop.Shutdown();
    return ExitStatus;
}
