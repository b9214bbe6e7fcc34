#include "Engine/GameLoop.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/Canvas.h"
#include "Engine/Screenshot.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "LogCapture.h"
#include "Misc/ConfigFile.h"
#include "ProbeClasses.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const TCHAR* const TestLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/EngineOnly.level");
const TCHAR* const ProbeLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/ProbeGame.level");
const TCHAR* const ProbeArmLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/ProbeArmGame.level");

// Frame hooks that record what the loop asks of them in the probe event log. With a canvas they stand
// for a renderer; without one, for the headless run (which gives the HUD no drawer either).
class FRecordingHooks : public IFrameHooks, public ICanvasDrawer
{
public:
    explicit FRecordingHooks(bool bInCanvas) : bCanvas(bInCanvas) {}
    void EvaluateInput(UWorld& World, float DeltaSeconds) override
    {
        ProbeEvents().push_back("EvaluateInput");
        InputDeltas.push_back({DeltaSeconds, World.GetDeltaSeconds()});
    }
    void DrawScene(UWorld& /*World*/, const FMinimalViewInfo& /*View*/) override
    {
        ProbeEvents().push_back("DrawScene");
    }
    ICanvasDrawer* GetCanvasDrawer() override { return bCanvas ? this : nullptr; }
    bool GetViewSize(FIntPoint& OutSize) const override
    {
        OutSize = ViewSize;
        return ViewSize.X > 0;
    }
    void Present() override { ProbeEvents().push_back("Present"); }
    void DrawTile(const FCanvasTileItem& /*Item*/) override {}
    void DrawText(const FCanvasTextItem& /*Item*/) override {}

    // Per input step: the delta handed to it and the world's delta that a handler reads.
    std::vector<std::pair<float, float>> InputDeltas;
    // The view's size as a window gives it (0 x 0: no view, as headless).
    FIntPoint ViewSize;

private:
    bool bCanvas;
};

FVector PlayerCameraLocation(const FGameLoop& Loop)
{
    return Loop.GetWorld()->GetFirstPlayerController()->PlayerCameraManager->GetCameraLocation();
}

// Records the real time of the world when the probe command runs, and how often it ran.
struct FCommandProbe
{
    FCommandProbe()
    {
        Command = IConsoleManager::Get().RegisterConsoleCommand(
            TEXT("test.RecordTime"), TEXT("test"),
            FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([this](const TArray<FString>&, UWorld* World) {
                ++Runs;
                bSawWorldBegunPlay = World && World->HasBegunPlay();
                TimeAtRun = World ? World->GetRealTimeSeconds() : -1.0;
            }));
    }
    ~FCommandProbe() { IConsoleManager::Get().UnregisterConsoleObject(Command); }

    IConsoleObject* Command = nullptr;
    int Runs = 0;
    bool bSawWorldBegunPlay = false;
    double TimeAtRun = -1.0;
};

FGameLoopOptions OptionsFor(const FString& CommandLine)
{
    return FGameLoopOptions::FromCommandLine(*CommandLine, FConfigFile());
}

TEST(GameLoopTest, CommandLineIsRead)
{
    const FGameLoopOptions Options =
        OptionsFor(FString(TestLevel) + TEXT(" -NullRHI -benchmark -fps=25 -QuitAfter=2 -ResX=800 -ResY=600 "
                                             "-ExecCmds=\"a 1, b,c\""));
    EXPECT_EQ(Options.MapName, FString(TestLevel));
    EXPECT_TRUE(Options.bNullRHI);
    EXPECT_TRUE(Options.bBenchmark);
    EXPECT_EQ(Options.BenchmarkFps, 25.0);
    EXPECT_EQ(Options.QuitAfterSeconds, 2.0);
    EXPECT_EQ(Options.ResX, 800);
    EXPECT_EQ(Options.ResY, 600);
    const TArray<FString> Expected = {TEXT("a 1"), TEXT("b"), TEXT("c")};
    EXPECT_EQ(Options.ExecCmds, Expected);
    EXPECT_EQ(OptionsFor(TEXT("-benchmark -fps=-3")).BenchmarkFps, 60.0) << "a bad rate keeps the default";
}

// The game loop's warnings among the lines a capture heard, without their category and verbosity.
TArray<FString> GameLoopWarnings(const FLogCapture& Capture)
{
    const FString Prefix = TEXT("LogGameLoop: Warning: ");
    TArray<FString> Warnings;
    for (const FString& Line : Capture.Lines)
    {
        if (Line.StartsWith(Prefix, ESearchCase::CaseSensitive))
        {
            Warnings.Add(Line.Mid(Prefix.Len()));
        }
    }
    return Warnings;
}

TEST(GameLoopTest, SwitchesThatCannotBeMeantWarnAndKeepTheDefault)
{
    struct FCase
    {
        const char* CommandLine;
        double Fps;
        double QuitAfter;
        int32 ResX;
        int32 ResY;
        const char* Warning; // the start of the one warning, or null for none
    };
    const FCase Cases[] = {
        {"-QuitAfter=0", 60.0, 0.0, 1280, 720, nullptr},
        {"-QuitAfter=1e6", 60.0, 1e6, 1280, 720, nullptr},
        {"-QuitAfter=nan", 60.0, -1.0, 1280, 720, "-QuitAfter=nan needs a number of seconds, 0 or more"},
        {"-QuitAfter=-1", 60.0, -1.0, 1280, 720, "-QuitAfter=-1 needs a number of seconds, 0 or more"},
        {"-QuitAfter=soon", 60.0, -1.0, 1280, 720, "-QuitAfter=soon needs a number of seconds, 0 or more"},
        {"-QuitAfter=1e308", 60.0, -1.0, 1280, 720,
         "-QuitAfter=1e308 lies beyond what the clock reaches in frames of 1e-06 s"},
        {"-benchmark -QuitAfter=1e16", 60.0, -1.0, 1280, 720,
         "-QuitAfter=1e16 lies beyond what the clock reaches in frames of 0.0166667 s"},
        {"-benchmark -fps=1e37 -QuitAfter=1", 1e37, -1.0, 1280, 720,
         "-QuitAfter=1 lies beyond what the clock reaches in frames of 1e-37 s"},
        {"-benchmark -fps=0.5", 0.5, -1.0, 1280, 720, nullptr},
        {"-benchmark -fps=1e308", 60.0, -1.0, 1280, 720, "-fps=1e308 is no usable frame rate"},
        {"-benchmark -fps=1e-300", 60.0, -1.0, 1280, 720, "-fps=1e-300 is no usable frame rate"},
        {"-benchmark -fps=inf", 60.0, -1.0, 1280, 720, "-fps=inf is no usable frame rate"},
        {"-benchmark -fps=0", 60.0, -1.0, 1280, 720, "-fps=0 is no usable frame rate"},
        {"-benchmark -fps=30fps", 60.0, -1.0, 1280, 720, "-fps=30fps is no usable frame rate"},
        {"-ResX=1 -ResY=16384", 60.0, -1.0, 1, 16384, nullptr},
        {"-ResX=0", 60.0, -1.0, 1280, 720,
         "-ResX=0 is no view size: it needs a whole number of pixels from 1 to 16384; using 1280"},
        {"-ResX=-5", 60.0, -1.0, 1280, 720, "-ResX=-5 is no view size"},
        {"-ResX=abc", 60.0, -1.0, 1280, 720, "-ResX=abc is no view size"},
        {"-ResX=12.5", 60.0, -1.0, 1280, 720, "-ResX=12.5 is no view size"},
        {"-ResY=99999999999", 60.0, -1.0, 1280, 720,
         "-ResY=99999999999 is no view size: it needs a whole number of pixels from 1 to 16384; using 720"},
        {"-ResY=16385", 60.0, -1.0, 1280, 720, "-ResY=16385 is no view size"},
    };
    for (const FCase& Case : Cases)
    {
        FLogCapture Capture;
        const FGameLoopOptions Options = OptionsFor(FString(Case.CommandLine));
        const TArray<FString> Warnings = GameLoopWarnings(Capture);
        EXPECT_EQ(Options.BenchmarkFps, Case.Fps) << Case.CommandLine;
        EXPECT_EQ(Options.QuitAfterSeconds, Case.QuitAfter) << Case.CommandLine;
        EXPECT_EQ(Options.ResX, Case.ResX) << Case.CommandLine;
        EXPECT_EQ(Options.ResY, Case.ResY) << Case.CommandLine;
        ASSERT_EQ(Warnings.Num(), Case.Warning ? 1 : 0) << Case.CommandLine;
        if (Case.Warning)
        {
            EXPECT_TRUE(Warnings[0].StartsWith(FString(Case.Warning))) << *Warnings[0];
        }
    }
}

TEST(GameLoopTest, ConfiguredViewSizesThatCannotBeMeantAreNamedByFileAndLine)
{
    FConfigFile Config;
    Config.ParseLines(
        {TEXT("[/Script/Engine.GameUserSettings]"), TEXT("ResolutionSizeX=800"), TEXT("ResolutionSizeY=-100")},
        TEXT("Test.ini"));
    FLogCapture Capture;
    const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(TEXT("-ResX=wide"), Config);
    EXPECT_EQ(Options.ResX, 800) << "the command line's default is the configured size";
    EXPECT_EQ(Options.ResY, 720);
    const TArray<FString> Expected = {
        TEXT("Test.ini:3: ResolutionSizeY=-100 is no view size: it needs a whole number of pixels from 1 to 16384; "
             "using 720"),
        TEXT("-ResX=wide is no view size: it needs a whole number of pixels from 1 to 16384; using 800")};
    EXPECT_EQ(GameLoopWarnings(Capture), Expected);
}

TEST(GameLoopTest, QuitAfterZeroQuitsAfterTheFirstFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(TestLevel) + TEXT(" -NullRHI -benchmark -QuitAfter=0")), Error))
        << *Error;
    IFrameHooks Headless;
    Loop.Run(Headless);
    EXPECT_EQ(Loop.GetFrameCount(), 1);
    Loop.Shutdown();
}

TEST(GameLoopTest, ExecCmdsRunOnceAfterBeginPlayBeforeTheFirstFrame)
{
    FCommandProbe Probe;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(TestLevel) + TEXT(" -NullRHI -ExecCmds=\"test.RecordTime\"")), Error))
        << *Error;
    EXPECT_EQ(Probe.Runs, 1);
    EXPECT_TRUE(Probe.bSawWorldBegunPlay);
    EXPECT_EQ(Probe.TimeAtRun, 0.0);
    IFrameHooks Headless;
    Loop.RunFrame(Headless, 0.5);
    EXPECT_EQ(Probe.Runs, 1);
    Loop.Shutdown();
}

// The console manager answers an unknown command with its warning; the loop adds none of its own and
// goes on to the next command.
TEST(GameLoopTest, UnknownExecCmdIsWarnedOfOnceAndTheNextCommandRuns)
{
    FCommandProbe Probe;
    FGameLoop Loop;
    FString Error;
    FLogCapture Capture;
    ASSERT_TRUE(Loop.Start(
        OptionsFor(FString(TestLevel) + TEXT(" -NullRHI -ExecCmds=\"no.such.thing 1, test.RecordTime\"")), Error))
        << *Error;
    EXPECT_EQ(Probe.Runs, 1);
    // What the log says from the first command on.
    TArray<FString> CommandLines = Capture.Lines;
    const int32 First = CommandLines.IndexOfByPredicate([](const FString& Line) {
        return Line.StartsWith(TEXT("LogGameLoop: Command: "), ESearchCase::CaseSensitive);
    });
    ASSERT_NE(First, INDEX_NONE) << *FString::Join(Capture.Lines, TEXT("\n"));
    CommandLines.RemoveAt(0, First);
    EXPECT_EQ(FString::Join(CommandLines, TEXT("\n")).ToStdString(),
              "LogGameLoop: Command: no.such.thing 1\n"
              "LogConsoleResponse: Warning: Command not recognized: no.such.thing 1\n"
              "LogGameLoop: Command: test.RecordTime");
    Loop.Shutdown();
}

TEST(GameLoopTest, BenchmarkFramesAdvanceTimeExactlyAndQuitAfterTheTime)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(TestLevel) + TEXT(" -NullRHI -benchmark -fps=50 -QuitAfter=2")), Error));
    IFrameHooks Headless;
    Loop.Run(Headless);
    EXPECT_EQ(Loop.GetFrameCount(), 100);
    EXPECT_NEAR(Loop.GetWorld()->GetRealTimeSeconds(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Loop.GetWorld()->GetDeltaSeconds(), 0.02f);
    Loop.Shutdown();
}

TEST(GameLoopTest, QuitCommandEndsTheLoopAfterTheFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(TestLevel) + TEXT(" -NullRHI")), Error));
    IFrameHooks Headless;
    EXPECT_TRUE(Loop.RunFrame(Headless, 0.1));
    Loop.ExecuteCommand(TEXT("quit"));
    EXPECT_FALSE(Loop.RunFrame(Headless, 0.1));
    EXPECT_EQ(Loop.GetFrameCount(), 1);
    Loop.Shutdown();
    EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("quit")), nullptr) << "unregistered at shutdown";
}

// Counts the engine's screenshot answers while it lives.
struct FScreenshotAnswers
{
    FScreenshotAnswers() : Handle(FScreenshotRequest::OnScreenshotRequestProcessed().AddLambda([this] { ++Count; })) {}
    ~FScreenshotAnswers() { FScreenshotRequest::OnScreenshotRequestProcessed().Remove(Handle); }

    int Count = 0;
    FDelegateHandle Handle;
};

TEST(GameLoopTest, HeadlessScreenshotRequestIsAnsweredExactlyOnce)
{
    FScreenshotAnswers Answers;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(TestLevel) + TEXT(" -NullRHI")), Error));
    IFrameHooks Headless;
    FScreenshotRequest::RequestScreenshot(TEXT("/tmp/never.png"), false, false);
    EXPECT_TRUE(FScreenshotRequest::IsScreenshotRequested());
    Loop.RunFrame(Headless, 0.1);
    Loop.RunFrame(Headless, 0.1);
    EXPECT_EQ(Answers.Count, 1);
    EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
    Loop.Shutdown();
}

// Hooks that write nothing and record the paths they were asked to write.
struct FRecordingShotHooks : IFrameHooks
{
    bool CaptureScreenshot(const FString& Path) override
    {
        Paths.Add(Path);
        return false;
    }
    TArray<FString> Paths;
};

TEST(GameLoopTest, EveryRequestIsAnsweredOnceAndTheFrameWritesThePathAsGiven)
{
    FScreenshotAnswers Answers;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(TestLevel) + TEXT(" -NullRHI")), Error));
    FRecordingShotHooks Hooks;

    // A request replaced before the frame takes it is answered at once; the newer one by the frame.
    FScreenshotRequest::RequestScreenshot(TEXT("/tmp/replaced.png"), false, false);
    EXPECT_EQ(Answers.Count, 0);
    const FString Kept = TEXT("/tmp/a dir \xC3\xA9/no extension");
    FScreenshotRequest::RequestScreenshot(Kept, false, false);
    EXPECT_EQ(Answers.Count, 1) << "the replaced request";
    Loop.RunFrame(Hooks, 0.1);
    EXPECT_EQ(Answers.Count, 2);
    ASSERT_EQ(Hooks.Paths.Num(), 1);
    EXPECT_EQ(Hooks.Paths[0], Kept) << "neither normalised nor given an extension";

    const FString Relative = TEXT("relative/Shot.png");
    FScreenshotRequest::RequestScreenshot(Relative, false, false);
    Loop.RunFrame(Hooks, 0.1);
    Loop.RunFrame(Hooks, 0.1);
    EXPECT_EQ(Answers.Count, 3);
    ASSERT_EQ(Hooks.Paths.Num(), 2);
    EXPECT_EQ(Hooks.Paths[1], Relative);
    Loop.Shutdown();
}

TEST(GameLoopTest, InputThenTicksThenSceneThenTheHudOncePerRenderedFrame)
{
    struct FCase
    {
        bool bCanvas;
        std::vector<std::string> Frame;
    };
    const FCase Cases[] = {
        {true,
         {"EvaluateInput", "Tick:ProbeGameState", "Tick:ProbePawn", "Tick:ProbeGameSubsystem", "DrawScene",
          "DrawHUD:ProbeHUD 320x200", "Present"}},
        {false,
         {"EvaluateInput", "Tick:ProbeGameState", "Tick:ProbePawn", "Tick:ProbeGameSubsystem", "DrawScene", "Present"}},
    };
    for (const FCase& Case : Cases)
    {
        FGameLoop Loop;
        FString Error;
        ASSERT_TRUE(Loop.Start(OptionsFor(FString(ProbeLevel) + TEXT(" -ResX=320 -ResY=200")), Error)) << *Error;
        FRecordingHooks Hooks(Case.bCanvas);
        for (int32 Frame = 0; Frame < 2; ++Frame)
        {
            ProbeEvents().clear();
            Loop.RunFrame(Hooks, 1.0 / 30.0);
            EXPECT_EQ(ProbeEvents(), Case.Frame) << "canvas " << Case.bCanvas << ", frame " << Frame;
        }
        Loop.Shutdown();
    }
}

// A window resized between frames: each frame's HUD is drawn on a canvas of the view's size then, not
// of -ResX x -ResY.
TEST(GameLoopTest, TheHudsCanvasIsTheViewsSizeOfEachFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(ProbeLevel) + TEXT(" -ResX=320 -ResY=200")), Error)) << *Error;
    FRecordingHooks Hooks(true);
    const FIntPoint Sizes[] = {{320, 200}, {1280, 720}, {401, 903}};
    for (const FIntPoint& Size : Sizes)
    {
        Hooks.ViewSize = Size;
        ProbeEvents().clear();
        Loop.RunFrame(Hooks, 1.0 / 30.0);
        const std::string Expected = "DrawHUD:ProbeHUD " + std::to_string(Size.X) + "x" + std::to_string(Size.Y);
        EXPECT_NE(std::find(ProbeEvents().begin(), ProbeEvents().end(), Expected), ProbeEvents().end()) << Expected;
    }
    Loop.Shutdown();
}

TEST(GameLoopTest, InputHandlersReadTheDeltaOfTheirFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(ProbeLevel) + TEXT(" -NullRHI")), Error)) << *Error;
    FRecordingHooks Hooks(false);
    const double Deltas[] = {0.1, 0.25, 1.0 / 30.0};
    for (const double Delta : Deltas)
    {
        Loop.RunFrame(Hooks, Delta);
    }
    ASSERT_EQ(Hooks.InputDeltas.size(), 3u);
    for (size_t Frame = 0; Frame < 3; ++Frame)
    {
        const float Expected = static_cast<float>(Deltas[Frame]);
        EXPECT_EQ(Hooks.InputDeltas[Frame].first, Expected) << "frame " << Frame;
        EXPECT_EQ(Hooks.InputDeltas[Frame].second, Expected) << "frame " << Frame << ": not the frame before's";
    }
    AProbePawn* Pawn = Loop.GetWorld()->GetFirstPlayerController()->GetPawn<AProbePawn>();
    EXPECT_EQ(Pawn->TickDeltas, (TArray<float>{0.1f, 0.25f, static_cast<float>(1.0 / 30.0)}))
        << "the same as the ticks";
    Loop.Shutdown();
}

TEST(GameLoopTest, CameraReadInATickIsTheViewOfTheFrameBefore)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(ProbeLevel) + TEXT(" -NullRHI")), Error)) << *Error;
    AProbePawn* Pawn = Loop.GetWorld()->GetFirstPlayerController()->GetPawn<AProbePawn>();
    ASSERT_NE(Pawn, nullptr);
    Pawn->StepPerTick = FVector(10, 0, 0);
    IFrameHooks Headless;
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Loop.RunFrame(Headless, 1.0 / 30.0);
    }
    // The pawn has no camera: the view is its location, read before each tick's step.
    const FVector Expected[] = {FVector(100, 200, 50), FVector(110, 200, 50), FVector(120, 200, 50)};
    ASSERT_EQ(Pawn->CameraInTicks.Num(), 3);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        EXPECT_EQ(Pawn->CameraInTicks[Frame], Expected[Frame])
            << "frame " << Frame << ": " << *Pawn->CameraInTicks[Frame].ToString()
            << (Frame == 0 ? " (the first frame reads the view of the start, not the origin)" : "");
    }
    EXPECT_EQ(PlayerCameraLocation(Loop), FVector(130, 200, 50)) << "after the frame: this frame's view";
    Loop.Shutdown();
}

TEST(GameLoopTest, SpringArmChangesOfATickAreInThatFramesView)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor(FString(ProbeArmLevel) + TEXT(" -NullRHI")), Error)) << *Error;
    ASSERT_NE(Loop.GetWorld()->GetFirstPlayerController()->GetPawn<AProbeArmPawn>(), nullptr);
    // Tick k: length 1000 + 100 k, offset (0, 0, 10 k), yaw 90 k; the camera sits at
    // pivot + offset - length * forward(yaw).
    const FVector Expected[] = {FVector(0, -1100, 10), FVector(1200, 0, 20), FVector(0, 1300, 30)};
    IFrameHooks Headless;
    for (const FVector& View : Expected)
    {
        Loop.RunFrame(Headless, 1.0 / 30.0);
        const FVector Camera = PlayerCameraLocation(Loop);
        EXPECT_TRUE(Camera.Equals(View, 1e-6)) << *Camera.ToString() << " instead of " << *View.ToString();
    }
    Loop.Shutdown();
}

TEST(GameLoopTest, BadLevelFailsToStartWithTheLineNamed)
{
    FGameLoop Loop;
    FString Error;
    EXPECT_FALSE(Loop.Start(OptionsFor(TEXT(FRAMEWORK_TEST_DATA_DIR "/Broken.level -NullRHI")), Error));
    EXPECT_TRUE(Error.EndsWith(TEXT("Broken.level:2: \"Boat\" is not an actor class"))) << *Error;
    Loop.Shutdown();
}
} // namespace
