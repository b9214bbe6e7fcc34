#include "Engine/GameLoop.h"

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
#include "Misc/App.h"
#include "Misc/ConfigFile.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "UObject/AssetLoading.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameLoop, Log, All);

namespace
{
const TCHAR* const MapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");
const TCHAR* const InputSection = TEXT("/Script/Engine.InputSettings");
const TCHAR* const UserSettingsSection = TEXT("/Script/Engine.GameUserSettings");

FConfigFile ReadConfig(const TCHAR* FileName)
{
    FConfigFile Config;
    const FString Path = FPaths::ProjectConfigDir() + FileName;
    if (!Config.Read(Path))
    {
        UE_LOG(LogGameLoop, Warning, TEXT("Cannot read %s; using the built-in defaults"), *Path);
    }
    return Config;
}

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
        UE_LOG(LogGameLoop, Warning, TEXT("%s=%s names no registered class"), Key, *ClassName);
    }
    return Class;
}

// The first word of the command line when it is not a switch.
FString MapFromCommandLine(const TCHAR* CommandLine)
{
    FString Line = FString(CommandLine).TrimStart();
    if (Line.IsEmpty() || Line[0] == '-')
    {
        return FString();
    }
    TArray<FString> Words;
    Line.ParseIntoArrayWS(Words);
    return Words.IsEmpty() ? FString() : Words[0];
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
    Controller->PlayerCameraManager->UpdateCamera(DeltaSeconds);
    return Controller->PlayerCameraManager->GetCameraCacheView();
}
} // namespace

FGameLoopOptions FGameLoopOptions::FromCommandLine(const TCHAR* CommandLine, const FConfigFile& EngineConfig)
{
    FGameLoopOptions Options;
    Options.MapName = MapFromCommandLine(CommandLine);
    if (Options.MapName.IsEmpty())
    {
        EngineConfig.GetString(MapsSection, TEXT("GameDefaultMap"), Options.MapName);
    }
    FString Number;
    if (EngineConfig.GetString(UserSettingsSection, TEXT("ResolutionSizeX"), Number))
    {
        LexTryParseString(Options.ResX, Number);
    }
    if (EngineConfig.GetString(UserSettingsSection, TEXT("ResolutionSizeY"), Number))
    {
        LexTryParseString(Options.ResY, Number);
    }
    FParse::Value(CommandLine, TEXT("-ResX="), Options.ResX);
    FParse::Value(CommandLine, TEXT("-ResY="), Options.ResY);

    FString Commands;
    if (FParse::Value(CommandLine, TEXT("-ExecCmds="), Commands))
    {
        TArray<FString> Parts;
        Commands.ParseIntoArray(Parts, TEXT(","), true);
        for (const FString& Part : Parts)
        {
            const FString Command = Part.TrimStartAndEnd();
            if (!Command.IsEmpty())
            {
                Options.ExecCmds.Add(Command);
            }
        }
    }
    Options.bBenchmark = FParse::Param(CommandLine, TEXT("benchmark"));
    double Fps = 0.0;
    if (FParse::Value(CommandLine, TEXT("-fps="), Fps))
    {
        if (FMath::IsFinite(Fps) && Fps > 0.0)
        {
            Options.BenchmarkFps = Fps;
        }
        else
        {
            UE_LOG(LogGameLoop, Warning, TEXT("-fps needs a positive number; using %g"), Options.BenchmarkFps);
        }
    }
    Options.bNullRHI = FParse::Param(CommandLine, TEXT("NullRHI"));
    double QuitAfter = 0.0;
    if (FParse::Value(CommandLine, TEXT("-QuitAfter="), QuitAfter) && FMath::IsFinite(QuitAfter) && QuitAfter > 0.0)
    {
        Options.QuitAfterSeconds = QuitAfter;
    }
    Options.ResX = FMath::Max(Options.ResX, 1);
    Options.ResY = FMath::Max(Options.ResY, 1);
    return Options;
}

FGameLoop::~FGameLoop()
{
    Shutdown();
}

bool FGameLoop::Start(const FGameLoopOptions& InOptions, FString& OutError)
{
    Options = InOptions;
    const FConfigFile EngineConfig = ReadConfig(TEXT("DefaultEngine.ini"));
    const FConfigFile InputConfig = ReadConfig(TEXT("DefaultInput.ini"));
    APlayerController::SetDefaultInputComponentClass(
        ConfiguredClass(InputConfig, InputSection, TEXT("DefaultInputComponentClass")));

    FLevelDesc Level;
    const FString LevelPath = GetLevelFilePath(Options.MapName);
    if (Options.MapName.IsEmpty() || !LoadLevelFile(LevelPath, Level, OutError))
    {
        if (Options.MapName.IsEmpty())
        {
            OutError = TEXT("No map: name one on the command line or set GameDefaultMap in Config/DefaultEngine.ini");
        }
        return false;
    }
    UE_LOG(LogGameLoop, Log, TEXT("Loading level %s"), *LevelPath);

    if (!GEngine)
    {
        GEngine = NewObject<UEngine>(GetTransientPackage(), TEXT("Engine"));
    }
    Canvas = NewObject<UCanvas>(GetTransientPackage(), TEXT("Canvas"));
    IConsoleManager& Console = IConsoleManager::Get();
    auto Quit = FConsoleCommandDelegate::CreateLambda([this] { RequestExit(); });
    QuitCommand = Console.RegisterConsoleCommand(TEXT("quit"), TEXT("Ends the game after the current frame."), Quit);
    ExitCommand = Console.RegisterConsoleCommand(TEXT("exit"), TEXT("Ends the game after the current frame."), Quit);

    FApp::SetDeltaTime(Options.bBenchmark ? 1.0 / Options.BenchmarkFps : 0.0);
    FApp::SetCurrentTime(0.0);
    World = StartGameWorld(Level, ConfiguredClass(EngineConfig, MapsSection, TEXT("GlobalDefaultGameMode")));
    bStarted = World != nullptr;
    if (!World)
    {
        OutError = TEXT("The game world could not be started");
        return false;
    }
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
    UE_LOG(LogGameLoop, Log, TEXT("Command: %s"), *Command);
    if (!IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, World))
    {
        UE_LOG(LogGameLoop, Warning, TEXT("Unknown command: %s"), *Command);
    }
}

bool FGameLoop::RunFrame(IFrameHooks& Hooks, double DeltaSeconds)
{
    if (!World || bExitRequested)
    {
        return false;
    }
    if (!Hooks.PollEvents())
    {
        RequestExit();
        return false;
    }
    AppTime += DeltaSeconds;
    FApp::SetDeltaTime(DeltaSeconds);
    FApp::SetCurrentTime(AppTime);

    World->SetFrameDelta(DeltaSeconds);
    Hooks.EvaluateInput(*World, static_cast<float>(DeltaSeconds));
    World->Tick(DeltaSeconds);

    const FMinimalViewInfo View = UpdatePlayerView(*World, static_cast<float>(DeltaSeconds));
    ProcessPendingTextureUploads(Hooks.GetTextureUploader());
    Hooks.DrawScene(*World, View);
    if (FScreenshotRequest::IsScreenshotRequested())
    {
        const FString Path = FScreenshotRequest::GetFilename();
        if (!Hooks.CaptureScreenshot(Path))
        {
            UE_LOG(LogGameLoop, Log, TEXT("No picture written for %s (%s)"), *Path,
                   Options.bNullRHI ? TEXT("no rendering") : TEXT("capture failed"));
        }
        FScreenshotRequest::NotifyProcessed();
    }
    // Without a renderer there is no canvas to draw on, and the HUD is not drawn at all.
    APlayerController* Controller = World->GetFirstPlayerController();
    ICanvasDrawer* Drawer = Controller && Controller->MyHUD ? Hooks.GetCanvasDrawer() : nullptr;
    if (Drawer)
    {
        Canvas->ClipX = static_cast<float>(Options.ResX);
        Canvas->ClipY = static_cast<float>(Options.ResY);
        Canvas->SetDrawer(Drawer);
        Controller->MyHUD->PostRender(Canvas);
        Canvas->SetDrawer(nullptr);
    }
    Hooks.Present();
    ++FrameCount;

    if (Options.QuitAfterSeconds > 0.0 && World->GetRealTimeSeconds() >= Options.QuitAfterSeconds - 1e-9)
    {
        RequestExit();
    }
    return !bExitRequested;
}

void FGameLoop::Run(IFrameHooks& Hooks)
{
    const double FixedDelta = 1.0 / Options.BenchmarkFps;
    double Last = FPlatformTime::Seconds();
    bool bRunning = !bExitRequested;
    while (bRunning)
    {
        double Delta = FixedDelta;
        if (!Options.bBenchmark)
        {
            const double Now = FPlatformTime::Seconds();
            // A zero-length frame still advances a little, so time always moves on.
            Delta = FMath::Max(Now - Last, 1e-6);
            Last = Now;
        }
        bRunning = RunFrame(Hooks, Delta);
    }
}

void FGameLoop::Shutdown()
{
    if (!bStarted && !World && !QuitCommand)
    {
        return;
    }
    delete World;
    World = nullptr;
    FScreenshotRequest::Reset();
    DiscardPendingTextureUploads();
    if (QuitCommand)
    {
        IConsoleManager::Get().UnregisterConsoleObject(QuitCommand);
        IConsoleManager::Get().UnregisterConsoleObject(ExitCommand);
        QuitCommand = nullptr;
        ExitCommand = nullptr;
    }
    delete Canvas;
    Canvas = nullptr;
    if (GEngine)
    {
        delete GEngine;
        GEngine = nullptr;
    }
    PurgeTransientPackage();
    EmptyAssetCache();
    bStarted = false;
}

int32 RunGameFromCommandLine(const TCHAR* CommandLine, IFrameHooks* Hooks)
{
    const FConfigFile EngineConfig = ReadConfig(TEXT("DefaultEngine.ini"));
    const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(CommandLine, EngineConfig);
    IFrameHooks Headless;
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
        UE_LOG(LogGameLoop, Log, TEXT("Quit after %lld frames, %.3f s of world time"),
               static_cast<long long>(Loop.GetFrameCount()), Loop.GetWorld()->GetRealTimeSeconds());
    }
    else
    {
        UE_LOG(LogGameLoop, Error, TEXT("%s"), *Error);
        ExitStatus = 1;
    }
    Loop.Shutdown();
    return ExitStatus;
}
