#include "Engine/GameLoop.h"
#include "Engine/Screenshot.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigFile.h"
#include "ProbeClasses.h"

#include <gtest/gtest.h>

namespace
{
const TCHAR* const TestLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/EngineOnly.level");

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
    const FGameLoopOptions Options = OptionsFor(FString(TestLevel) +
                                                TEXT(" -NullRHI -benchmark -fps=25 -QuitAfter=2 -ResX=800 -ResY=600 "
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
    FScreenshotAnswers()
        : Handle(FScreenshotRequest::OnScreenshotRequestProcessed().AddLambda([this] { ++Count; }))
    {
    }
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

TEST(GameLoopTest, BadLevelFailsToStartWithTheLineNamed)
{
    FGameLoop Loop;
    FString Error;
    EXPECT_FALSE(Loop.Start(OptionsFor(TEXT(FRAMEWORK_TEST_DATA_DIR "/Broken.level -NullRHI")), Error));
    EXPECT_TRUE(Error.EndsWith(TEXT("Broken.level:2: \"Boat\" is not an actor class"))) << *Error;
    Loop.Shutdown();
}
} // namespace
